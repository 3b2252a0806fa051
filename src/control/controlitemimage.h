// A picture from a file, optionally clickable: its size follows the picture
// times "rescale", and every rescale of the schematic resamples the picture as
// loaded, never an already scaled copy.
#pragma once
#include "control/controlitemclickable.h"

#include <wx/image.h>

class ControlItemImage : public ControlItemClickable
{
public:
    ControlItemImage(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent, wxWindowID id,
                     const wxPoint& position, const wxSize& size, long style, const wxString& name);

    // The shown picture at that size, from the loaded one.
    void ScaleTo(int width, int height);
    const wxImage& GetShownImage() const { return m_shown; }

    // The picture file of "src" against the folder of "basepath"; a name
    // without extension takes the "png" file, else the "jpg" file, when one exists.
    static wxString ResolvePictureFile(const wxString& basePath, const wxString& source);

private:
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);

    wxImage m_loaded;
    wxImage m_shown;

    wxDECLARE_ABSTRACT_CLASS(ControlItemImage);
    wxDECLARE_EVENT_TABLE();
};
