// A centre pane on a blue-grey gradient that fades to near-white over its top
// 400 pixels, optionally inside a scrolled wrapper window of its own, with a
// bold title and a raised light-grey card around the content that a derived
// panel names through m_contentSizer.
#pragma once
#include "frames/mainpanel.h"

class wxScrolledWindow;
class wxBoxSizer;
class wxSizer;
class wxStaticText;
class wxDC;

class MainPanelWithGradient : public MainPanel
{
public:
    // scrolled 1: the panel lives in a new wxScrolledWindow child of the
    // parent (named "panel"), which then is the pane window.
    MainPanelWithGradient(InverterDocument* document, wxWindow* parent, wxWindowID id, int scrolled,
                          const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = 0, const wxString& name = wxASCII_STR(wxPanelNameStr));
    ~MainPanelWithGradient() override;

    // The wrapper when there is one, else the panel.
    wxWindow* GetPaneWindow() override;
    // Destroys the wrapper (and with it the panel) when there is one.
    bool Destroy() override;

    // A bold title 1.2 times the normal size, without a background of its own;
    // the caller adds it to its sizer.
    wxStaticText* CreateTitleText(const wxString& title);
    // The head of a titled panel: a vertical sizer holding a 40-pixel spacer,
    // the title with 40 pixels left and right, and a spacer of the title's
    // letter height; the caller adds the content below.
    wxBoxSizer* CreateTitleHead(const wxString& title);

    // Draws the background of the panel or of its wrapper (the window being
    // painted) on the device context: the gradient band, the solid area below
    // it and, on the panel only, the raised card.
    void DrawBackground(wxDC& dc, wxWindow* window);

    bool IsScrolled() const { return m_scrolled == 1; }
    wxSizer* GetContentSizer() const { return m_contentSizer; }

    // The gradient's colours, the height of its band and the card's default colour.
    static const wxColour& GetGradientTopColour();
    static const wxColour& GetGradientBottomColour();
    static const wxColour& GetCardColour();
    static constexpr int GradientHeight = 400;

protected:
    MainPanelWithGradient() = default;
    bool Create(InverterDocument* document, wxWindow* parent, int scrolled, const wxString& name);

    int m_scrolled = 0;
    // Set by a derived panel: the sizer whose rectangle the raised card surrounds.
    wxSizer* m_contentSizer = nullptr;

private:
    // Paints the gradient on the panel or on its wrapper.
    void PaintGradient(wxWindow* window);
    void OnPaint(wxPaintEvent& event);
    void OnWrapperPaint(wxPaintEvent& event);

    wxScrolledWindow* m_wrapper = nullptr;

    wxDECLARE_ABSTRACT_CLASS(MainPanelWithGradient);
};
