// The "Connect" pane: a card in the middle of the pane that tells which kind
// of device is being connected on which port while the connection is made.
#pragma once
#include "frames/mainpanel.h"

class wxScrolledWindow;

class MainPanelConnect : public MainPanel
{
public:
    MainPanelConnect() = default;
    // The card lives in a scrolled wrapper of its own, a new child of the parent.
    MainPanelConnect(InverterDocument* document, wxWindow* parent, wxWindowID id = wxID_ANY,
                     const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                     const wxString& name = wxASCII_STR(wxPanelNameStr));
    bool Create(InverterDocument* document, wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                const wxString& name = wxASCII_STR(wxPanelNameStr));

    void UpdateItems() override {}
    // The wrapper.
    wxWindow* GetPaneWindow() override;
    // Destroys the wrapper and with it the card.
    bool Destroy() override;

    // "Trying to connect to '<kind>' device on port '<port>' ..." for the
    // document; empty without one.
    static wxString MakeMessage(InverterDocument* document);

private:
    void LayOutCard();

    wxDECLARE_DYNAMIC_CLASS(MainPanelConnect);
};
