// A fixed label, a language text, or the current text of one parameter
// property, in a font chosen by attributes on a transparent background. A
// text bound to a parameter follows the document's changes, fits its size to
// the text and keeps its anchor point. The item draws its text itself: a
// schematic holds many texts, and a window of its own for each made a
// schematic slow to open.
#pragma once
#include "control/controlitem.h"

#include <wx/font.h>

class ControlItemText : public ControlItem
{
public:
    ControlItemText(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent, wxWindowID id,
                    const wxPoint& position, const wxSize& size, long style, const wxString& name);

    bool AcceptsFocus() const override { return false; }
    bool NeedsCyclicUpdate() override { return false; }
    void Place(double scale, int originX, int originY) override;

    void UpdateFromDocument();
    wxString GetText() const;
    int GetTextPointSize() const;
    const wxFont& GetTextFont() const { return m_font; }

private:
    void OnNotified(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);
    void SetTextFont(const wxFont& font);
    void FitText();

    // Whether the item shows a text at all (an invalid one shows none).
    bool m_shown = false;
    wxString m_text;
    wxFont m_font;
    int m_baseFontSize = 0;
    uint32_t m_parameterId = 0;
    wxString m_property = "value";
    double m_scale = 1.0;

    wxDECLARE_ABSTRACT_CLASS(ControlItemText);
};
