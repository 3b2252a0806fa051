/*
 * Paints a centre pane with a vertical gradient and, over it, a raised card behind the content,
 * and optionally puts the panel inside a scrolled window. With that wrapper there are two windows
 * to paint, and both paint events end in DrawBackground, which takes its measures from the pane
 * window. GetPaneWindow and Destroy then act for the wrapper, so the docking manager deals with
 * one window in either case. Create sets all this up and has to run before the panel is used.
 */
#include "frames/mainpanelwithgradient.h"

#include "common.wx/ui/kqxwindowgeometry.h"
#include "common.wx/widgets/drawing.h"
#include "common.wx/widgets/transparentstatictext.h"

#include <wx/dcclient.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

wxIMPLEMENT_ABSTRACT_CLASS(MainPanelWithGradient, MainPanel);

namespace
{
const int WrapperScrollRate = 20;
const int TitleSpace = 40;
}

const wxColour& MainPanelWithGradient::GetGradientTopColour()
{
    static const wxColour colour(220, 222, 226);
    return colour;
}

const wxColour& MainPanelWithGradient::GetGradientBottomColour()
{
    static const wxColour colour(238, 242, 245);
    return colour;
}

const wxColour& MainPanelWithGradient::GetCardColour()
{
    static const wxColour colour(232, 232, 232);
    return colour;
}

MainPanelWithGradient::MainPanelWithGradient(InverterDocument* document, wxWindow* parent, wxWindowID,
                                             int scrolled, const wxPoint&, const wxSize&, long,
                                             const wxString& name)
{
    Create(document, parent, scrolled, name);
}

bool MainPanelWithGradient::Create(InverterDocument* document, wxWindow* parent, int scrolled,
                                   const wxString& name)
{
    wxWindow* panelParent = parent;
    // Only the value 1 asks for a wrapper. It has to exist before the panel, which is created as
    // its child.
    if (scrolled == 1)
    {
        m_wrapper = new wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, PanelStyle, "panel");
        panelParent = m_wrapper;
    }
    if (!MainPanel::Create(document, panelParent, name))
        return false;
    m_scrolled = scrolled == 1 ? 1 : 0;
    m_contentSizer = nullptr;
    if (m_wrapper)
    {
        m_wrapper->SetScrollRate(WrapperScrollRate, WrapperScrollRate);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        // With proportion 0 and no expand flag the panel keeps its own size, so the wrapper
        // scrolls over it instead of squeezing it.
        sizer->Add(this, 0, 0, 0);
        m_wrapper->SetSizer(sizer);
        sizer->FitInside(m_wrapper);
        // The handler runs on this panel although the event belongs to the wrapper, which is why
        // the destructor has to unbind it.
        m_wrapper->Bind(wxEVT_PAINT, &MainPanelWithGradient::OnWrapperPaint, this);
    }
    // Also sets the card's fill: DrawBackground reads the background colour back when it paints
    // the card.
    SetBackgroundColour(GetCardColour());
    Bind(wxEVT_PAINT, &MainPanelWithGradient::OnPaint, this);
    return true;
}

MainPanelWithGradient::~MainPanelWithGradient()
{
    // The wrapper may outlive the panel when the panel alone is deleted.
    if (m_wrapper)
        m_wrapper->Unbind(wxEVT_PAINT, &MainPanelWithGradient::OnWrapperPaint, this);
}

wxWindow* MainPanelWithGradient::GetPaneWindow()
{
    if (m_scrolled == 1 && m_wrapper)
        return m_wrapper;
    return this;
}

bool MainPanelWithGradient::Destroy()
{
    // Destroying the wrapper takes the panel, its child, along; destroying the panel alone would
    // leave an empty wrapper in the pane.
    if (m_scrolled == 1 && m_wrapper)
        return m_wrapper->Destroy();
    return MainPanel::Destroy();
}

wxStaticText* MainPanelWithGradient::CreateTitleText(const wxString& title)
{
    auto* text = new kqx::TransparentStaticText(this, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, 0,
                                                "staticText");
    wxFont font = text->GetFont();
    // The cast drops the fraction: 9 points become 10.8 and then 10.
    font.SetPointSize(static_cast<int>(font.GetPointSize() * 1.2));
    font.SetWeight(wxFONTWEIGHT_BOLD);
    text->SetFont(font);
    return text;
}

wxBoxSizer* MainPanelWithGradient::CreateTitleHead(const wxString& title)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->AddSpacer(TitleSpace);
    wxStaticText* text = CreateTitleText(title);
    sizer->Add(text, 0, wxLEFT | wxRIGHT, TitleSpace);
    // Measured after CreateTitleText has set the larger bold font, so the gap below the title is
    // one line of that font.
    sizer->AddSpacer(kqx::GetTextExtent(text, "M").GetHeight());
    return sizer;
}

void MainPanelWithGradient::OnPaint(wxPaintEvent&)
{
    PaintGradient(this);
}

void MainPanelWithGradient::OnWrapperPaint(wxPaintEvent&)
{
    PaintGradient(m_wrapper);
}

void MainPanelWithGradient::PaintGradient(wxWindow* window)
{
    // A paint handler has to create a wxPaintDC for the window whose event it handles, otherwise
    // the area stays marked as needing a repaint.
    wxPaintDC dc(window);
    DrawBackground(dc, window);
}

void MainPanelWithGradient::DrawBackground(wxDC& dc, wxWindow* window)
{
    // Measured on the pane even when the panel inside a wrapper is being painted, so both windows
    // get a gradient of the same size.
    wxWindow* pane = GetPaneWindow();
    const wxPoint origin = pane->GetClientAreaOrigin();
    const wxSize size = pane->GetClientSize();
    dc.GradientFillLinear(wxRect(origin.x, origin.y, size.x, GradientHeight), GetGradientTopColour(),
                          GetGradientBottomColour(), wxDOWN);
    // A taller pane is filled below the gradient with its end colour. The fill starts on the
    // gradient's last row, so no gap can show, and the corner points are inclusive, hence the - 1.
    if (size.y > GradientHeight)
        dc.GradientFillLinear(wxRect(wxPoint(origin.x, origin.y + GradientHeight - 1),
                                     wxPoint(origin.x + size.x - 1, origin.y + size.y - 1)),
                              GetGradientBottomColour(), GetGradientBottomColour(), wxDOWN);
    // The card belongs to the panel alone, and Create leaves m_contentSizer null, so no card
    // appears until a content sizer is set.
    if (window != this || !m_contentSizer)
        return;
    const wxRect card(m_contentSizer->GetPosition(), m_contentSizer->GetSize());
    const wxColour background = GetBackgroundColour();
    dc.SetBrush(kqx::MakeBrush(background));
    dc.SetPen(kqx::MakePen(background));
    dc.DrawRectangle(card);
    // Drawn last, since the filled rectangle covers the same area and would hide the frame.
    kqx::DrawRaisedFrame(dc, card, 1);
}
