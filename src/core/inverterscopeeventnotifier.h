// How a communication thread reports oscilloscope events without touching a
// window or a document. Called on the communication thread.
#pragma once
#include <cstdint>

class InverterScopeEventNotifier
{
public:
    virtual ~InverterScopeEventNotifier() = default;

    // The start request was sent: 0 when the device accepted it, else the result code.
    virtual void OnScopeStarted(int32_t result) = 0;
    // The acquisition was stopped on request.
    virtual void OnScopeStopped(int32_t result) = 0;
    // A poll of the running acquisition failed.
    virtual void OnScopeError(int32_t code) = 0;
    // The link changed its state while the scope ran.
    virtual void OnLinkStateChanged(int32_t state) = 0;
    // The device-internal oscilloscope's state and configuration were read into the store.
    virtual void OnInternalScopeStateRead() = 0;
    // Its information block was read into the store.
    virtual void OnInternalScopeInfoRead() = 0;
};
