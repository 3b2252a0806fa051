// A vertical bar that shows a value against a maximum, with a text that rides
// a gap above the bar's top. The layout is computed once per size or property
// change; a transparent bar graph paints only the bar and the text.
#pragma once
#include "common.wx/widgets/bargraphlayout.h"

#include <wx/window.h>

namespace kqx
{
class BarGraphControl : public wxWindow
{
public:
    BarGraphControl();
    BarGraphControl(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "BarGraphControl");

    bool Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos, const wxSize& size,
                long style, const wxString& name);

    virtual void SetText(const wxString& text, bool refresh = true);
    virtual void SetMaxValue(int maximum, bool refresh = true);
    virtual void SetValue(int value, bool refresh = true);
    virtual void SetTextAlign(int flags, bool refresh = true);
    virtual void SetBorderHeight(int height, bool refresh = true);
    virtual void SetCenterGapHeight(int height, bool refresh = true);
    virtual void SetTextBorderWidth(int width, bool refresh = true);
    virtual void SetBarBorderWidth(int width, bool refresh = true);
    virtual void SetBarColour(const wxColour& colour, bool refresh = true);
    virtual void SetTextColour(const wxColour& colour, bool refresh = true);

    bool AcceptsFocus() const override { return false; }
    bool SetFont(const wxFont& font) override;
    bool HasTransparentBackground() override { return m_transparent; }

    // Draws the control as its paint does.
    void Draw(wxDC& dc);
    int GetValue() const { return m_settings.value; }
    bool IsLayoutValid() const { return m_layoutValid; }
    const BarGraphLayout& GetLayout() const { return m_layout; }

protected:
    virtual void OnPaint(wxPaintEvent& event);

private:
    bool CalcLayout(const wxRect& client, int textWidth, int textHeight);
    void Changed(bool refresh);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSize(wxSizeEvent& event);

    bool m_transparent = false;
    BarGraphSettings m_settings;
    wxColour m_textColour = *wxBLACK;
    wxColour m_barColour = wxColour(0, 0, 255);
    bool m_layoutValid = false;
    BarGraphLayout m_layout;
    int m_layoutTextHeight = 0;
    int m_layoutTextWidth = 0;
    // The label's extent in the control's font, measured once per text or font.
    wxSize m_textExtent;
    bool m_textExtentValid = false;

    wxDECLARE_DYNAMIC_CLASS(BarGraphControl);
    wxDECLARE_EVENT_TABLE();
};
}
