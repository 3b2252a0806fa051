/*
 * Starts a detached pthread and runs the owner's body on it. A small heap object carries the owner
 * pointer across; once the thread is created, that object belongs to Entry.
 */
#include "common.wx/threads/kqxlonelythread.h"

#include "common.wx/threads/thread.h"

#include <wx/thread.h>

#include <cerrno>
#include <pthread.h>

namespace kqx
{
int kqxLonelyThread::Run(Thread* owner, uint32_t stackSize)
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return wxTHREAD_NO_RESOURCE;
    int error = pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    if (error == 0 && stackSize != 0)
        error = pthread_attr_setstacksize(&attributes, stackSize);
    // Must be on the heap, since Run may return before the new thread reads it.
    auto* thread = new kqxLonelyThread(owner);
    pthread_t id;
    if (error == 0)
        error = pthread_create(&id, &attributes, &kqxLonelyThread::Entry, thread);
    pthread_attr_destroy(&attributes);
    if (error == 0)
        return wxTHREAD_NO_ERROR;
    // No thread was started, so Entry will not free it.
    delete thread;
    return error == EAGAIN ? wxTHREAD_NO_RESOURCE : wxTHREAD_MISC_ERROR;
}

void* kqxLonelyThread::Entry(void* self)
{
    auto* thread = static_cast<kqxLonelyThread*>(self);
    // The owner is copied out because the wrapper is deleted before the body starts, not after it.
    Thread* owner = thread->m_owner;
    thread->m_owner = nullptr;
    delete thread;
    if (owner)
        owner->Body();
    return nullptr;
}
}
