/*
 * Shows a fixed-size card, centred in a scrolled window, with a title and, when there is a
 * document, a line naming its device kind and port. The panel creates that scrolled window itself
 * as its own parent, so the outer window is what it hands out as its pane and what it destroys.
 * Create builds the wrapper first, then the base panel inside it, and lays out the card last,
 * since the layout needs both the parent and the document.
 */
#include "shell/mainpanelconnect.h"

#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "common.wx/widgets/transparentstatictext.h"
#include "core/inverterdocument.h"
#include "frames/brandtexts.h"
#include "frames/paneltexts.h"

#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(MainPanelConnect, MainPanel);

namespace
{
const int ConnectScrollRate = 20;
// Room around the card's content.
const int ConnectCardMargin = 50;
}

MainPanelConnect::MainPanelConnect(InverterDocument* document, wxWindow* parent, wxWindowID id,
                                   const wxPoint& position, const wxSize& size, long style, const wxString& name)
{
    Create(document, parent, id, position, size, style, name);
}

// The id, position, size and style of the caller are ignored: the wrapper takes defaults and
// LayOutCard computes the size of the card.
bool MainPanelConnect::Create(InverterDocument* document, wxWindow* parent, wxWindowID, const wxPoint&,
                              const wxSize&, long, const wxString& name)
{
    auto* wrapper = new wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, PanelStyle, "panel");
    if (!MainPanel::Create(document, wrapper, name))
        return false;
    LayOutCard();
    return true;
}

wxWindow* MainPanelConnect::GetPaneWindow()
{
    return GetParent();
}

bool MainPanelConnect::Destroy()
{
    // Destroying the wrapper takes this panel with it as its child. Destroying the panel alone
    // would leave an empty scrolled window behind.
    if (wxWindow* wrapper = GetParent())
        return wrapper->Destroy();
    return MainPanel::Destroy();
}

wxString MainPanelConnect::MakeMessage(InverterDocument* document)
{
    // Without a document there is no device or port to name, so the text is empty.
    if (!document)
        return wxString();
    wxString kind;
    if (document->IsMovrixDocument())
        kind = BrandText::Device.GetText();
    else if (document->IsNubraxoDocument())
        kind = BrandText::Device2.GetText();
    else
    {
        kqx::ReportDefaultCase(0, "mainpanelconnect", 121);
        kind = "???";
    }
    return PanelText::ConnectText.Format2(kind, document->GetDevicePort().GetDisplayName());
}

void MainPanelConnect::LayOutCard()
{
    if (auto* wrapper = wxDynamicCast(GetParent(), wxScrolledWindow))
    {
        wrapper->SetScrollRate(ConnectScrollRate, ConnectScrollRate);
        wrapper->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE));
        auto* outer = new wxBoxSizer(wxVERTICAL);
        // The equal stretch spacers above and below share the free height, which centres the card
        // vertically; the alignment flag centres it horizontally.
        outer->AddStretchSpacer(1);
        outer->Add(this, 0, wxALIGN_CENTER, 0);
        outer->AddStretchSpacer(1);
        wrapper->SetSizer(outer);
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* title = new kqx::TransparentStaticText(this, wxID_ANY, PanelText::ConnectTitle.GetText(), wxDefaultPosition,
                                                 wxDefaultSize, 0, "staticText");
    wxFont font = title->GetFont();
    // The cast cuts off the fraction: a 9 point font gives 10.8 and becomes 10.
    font.SetPointSize(static_cast<int>(font.GetPointSize() * 1.2));
    font.SetWeight(wxFONTWEIGHT_BOLD);
    title->SetFont(font);
    // Measured after the larger bold font is set, so the margins grow with the title.
    const int m = kqx::GetTextExtent(title, "M").GetHeight();
    sizer->AddSpacer(m);
    sizer->Add(title, 0, wxLEFT | wxRIGHT, m);
    sizer->AddSpacer(m);
    if (m_document)
    {
        // "???" for a document of neither family, after the internal-error report.
        auto* line = new kqx::TransparentStaticText(this, wxID_ANY, MakeMessage(m_document), wxDefaultPosition,
                                                    wxDefaultSize, 0, "staticText");
        sizer->Add(line, 1, wxEXPAND | wxALL, m);
    }
    SetSizer(sizer);
    Layout();
    // Minimum and maximum are set to the same size, so the outer sizer can neither stretch nor
    // shrink the card. A content minimum of 200 by 60 gives a card of 250 by 110.
    const wxSize minimum = sizer->GetMinSize();
    const wxSize card(minimum.x + ConnectCardMargin, minimum.y + ConnectCardMargin);
    SetSize(card);
    SetMinSize(card);
    SetMaxSize(card);
    // Done last because the scrollable area is taken from the outer sizer, which must already know
    // the card's final size. Scroll bars then appear when the wrapper is smaller than the card.
    if (wxWindow* wrapper = GetParent(); wrapper && wrapper->GetSizer())
        wrapper->GetSizer()->FitInside(wrapper);
}
