// A self-drawn push button: a lighter upper third and a dark lower part, each
// a vertical gradient, a white bold label in the middle, and a flat, slightly
// shifted face while the mouse button is held on it. A press and release
// inside posts an ordinary button event. The task bar's groups use it as header.
#pragma once
#include <wx/window.h>

class wxGradientButton : public wxWindow
{
public:
    wxGradientButton();
    // The window id is always 6001; id, position and style are not used.
    wxGradientButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = 0);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos, const wxSize& size,
                long style);

    wxString GetLabel() const override { return m_label; }
    // The label as the face draws it: whole, or cut to the face's width with
    // an ellipsis at its end.
    wxString GetShownLabel() const;
    void SetLabel(const wxString& label) override;

    // The colours of the face: upper gradient from and to, lower gradient from
    // and to, and the two flat fills while pressed.
    void SetColours(const wxColour& topStart, const wxColour& topEnd, const wxColour& bottomStart,
                    const wxColour& bottomEnd, const wxColour& pressedTop, const wxColour& pressedBottom);
    bool IsPressed() const;

    // Draws the face as its paint does.
    void Draw(wxDC& dc);

    // The label's font: 8 points, bold, the face "Tahoma". Debian's Wine fonts
    // carry a metric-compatible Tahoma; it is made known to the toolkit once.
    static wxFont MakeLabelFont();

protected:
    wxSize DoGetBestSize() const override;

private:
    void InitColours();
    void InitAppearance();
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    wxString m_label;
    wxColour m_topStart;
    wxColour m_topEnd;
    wxColour m_bottomStart;
    wxColour m_bottomEnd;
    wxColour m_pressedTop;
    wxColour m_pressedBottom;

    wxDECLARE_DYNAMIC_CLASS(wxGradientButton);
    wxDECLARE_EVENT_TABLE();
};
