/*
 * Shows a picture loaded once from disk and redrawn at whatever size the window gets. The
 * constructor resolves and loads the file, and only a successful load leads to SetValid. After
 * that each size event resamples the kept m_loaded into m_shown, and painting reads m_shown alone,
 * so repeated resizing does not add up losses.
 */
#include "control/controlitemimage.h"

#include "common.wx/files/combinefilename.h"
#include "common.wx/text/clocaleguard.h"
#include "control/controlitemfactory.h"
#include "control/controltexts.h"
#include "core/coretexts.h"

#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/log.h>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemImage, ControlItemClickable);

wxBEGIN_EVENT_TABLE(ControlItemImage, ControlItemClickable)
    EVT_SIZE(ControlItemImage::OnSize)
    EVT_PAINT(ControlItemImage::OnPaint)
wxEND_EVENT_TABLE()

wxString ControlItemImage::ResolvePictureFile(const wxString& basePath, const wxString& source)
{
    // A name that already has an extension is kept, even if no such file exists. For "pump" the
    // order is pump.png, pump.jpg, then plain "pump", which the constructor's existence test then
    // judges.
    wxFileName file(kq::CombineFileName(basePath, source));
    if (!file.HasExt())
    {
        file.SetExt("png");
        if (!file.FileExists())
        {
            file.SetExt("jpg");
            if (!file.FileExists())
                file.ClearExt();
        }
    }
    return file.GetFullPath();
}

ControlItemImage::ControlItemImage(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                                   wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                                   const wxString& name)
    : ControlItemClickable(attributes, document, parent, id, position, size, style | wxTRANSPARENT_WINDOW, name)
{
    const wxString source = attributes.GetText("src", wxString());
    const wxString path = ResolvePictureFile(attributes.GetText("basepath", wxString()), source);
    if (!wxFileName::FileExists(path))
    {
        SetErrorText(CoreText::ErrorCannotOpen.Format1(source));
        return;
    }
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    {
        // Keeps wxWidgets from logging its own load errors, since the failure is shown as the
        // item's error text.
        wxLogNull quiet;
        if (!m_loaded.LoadFile(path, wxBITMAP_TYPE_ANY) || !m_loaded.IsOk())
        {
            SetErrorText(ControlText::ErrorInvalidBitmap.Format1(source));
            return;
        }
    }
    kq::CLocaleGuard guard(LC_ALL);
    const double rescale = GetPropertyMap().GetDouble("rescale", 1.0);
    // The cast drops the fraction: 101 pixels at a rescale of 0.5 give 50.
    const int w = static_cast<int>(m_loaded.GetWidth() * rescale);
    const int h = static_cast<int>(m_loaded.GetHeight() * rescale);
    GetPropertyMap().SetLong("width", w);
    GetPropertyMap().SetLong("height", h);
    // Called directly because SetSize sends no size event when the size stays the same, and
    // m_shown would then stay empty.
    ScaleTo(w, h);
    SetSize(w, h);
    SetValid();
}

void ControlItemImage::ScaleTo(int width, int height)
{
    if (!m_loaded.IsOk() || width <= 0 || height <= 0)
        return;
    if (width == m_loaded.GetWidth() && height == m_loaded.GetHeight())
    {
        m_shown = m_loaded;
        return;
    }
    if (GetPropertyMap().GetText("scaling", wxString()) == "hq")
    {
        // Turns the mask into alpha first, so that bicubic resampling can blend the edges. It
        // changes m_loaded once; later calls find the alpha there.
        if (m_loaded.HasMask() && !m_loaded.HasAlpha())
            m_loaded.InitAlpha();
        m_shown = m_loaded.Scale(width, height, wxIMAGE_QUALITY_BICUBIC);
    }
    else
        m_shown = m_loaded.Scale(width, height, wxIMAGE_QUALITY_NORMAL);
}

void ControlItemImage::OnSize(wxSizeEvent& event)
{
    ScaleTo(event.GetSize().GetWidth(), event.GetSize().GetHeight());
    Refresh(false);
    event.Skip();
}

void ControlItemImage::OnPaint(wxPaintEvent&)
{
    // The paint DC must be created in every paint handler, even when there is nothing to draw.
    wxPaintDC dc(this);
    if (!IsTransparentBackground())
    {
        dc.SetBackground(wxBrush(GetBackgroundColour()));
        dc.Clear();
    }
    if (m_shown.IsOk())
        dc.DrawBitmap(wxBitmap(m_shown), 0, 0, true);
}

namespace
{
ControlItemFactoryOf<ControlItemImage> ImageFactory("Image");
}
