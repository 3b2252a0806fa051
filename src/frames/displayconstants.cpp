/*
 * Supplies the shared colours, fonts, image paths and value-id arithmetic of the display. Colours
 * are made anew on each call, whereas the two modified-value fonts and the image paths are built
 * once, on first request, and then handed out by reference. The id helpers build on one another:
 * NormaliseParameterId goes through ChangeValueIdKind, which relies on MakeValueId.
 */
#include "frames/displayconstants.h"

#include "common.wx/system/resourcefolder.h"

#include <wx/image.h>
#include <wx/settings.h>

#include <mutex>

namespace
{
wxColour ColourFromHsv(double hueDegrees, double saturation, double value)
{
    // wxImage takes the hue as a fraction of the circle, so 231 degrees is passed as about 0.642.
    const wxImage::RGBValue rgb = wxImage::HSVtoRGB(wxImage::HSVValue(hueDegrees / 360.0, saturation, value));
    return wxColour(rgb.red, rgb.green, rgb.blue);
}

struct ParameterFonts
{
    wxFont modified;
    wxFont offlineModified;
};

const ParameterFonts& GetParameterFonts()
{
    static std::once_flag once;
    static ParameterFonts* fonts = nullptr;
    // Fonts need a running toolkit, so they are made on first use and not as globals at program
    // start. call_once keeps two threads from building them at the same time.
    std::call_once(once, [] {
        static ParameterFonts made;
        // Both fonts look alike; a modified value of either kind is told apart by its colour, red
        // or black.
        for (wxFont* font : {&made.modified, &made.offlineModified})
            *font = wxFont(wxFontInfo().Family(wxFONTFAMILY_DEFAULT).Italic().Bold());
        fonts = &made;
    });
    return *fonts;
}

struct DataSetImages
{
    wxString active;
    wxString inactive;
};

// The set must be 1 or 2, since set - 1 indexes both arrays without a check. Each set has its own
// flag, so asking for one does not resolve the other, but both paths of a set are found together.
const wxString& DataSetImage(int set, bool active)
{
    static std::once_flag once[2];
    static DataSetImages images[2];
    std::call_once(once[set - 1], [set] {
        const wxString base = wxString::Format("DataSet%d", set);
        images[set - 1].active = kq::GetResourceFilePath(base + ".png");
        images[set - 1].inactive = kq::GetResourceFilePath(base + "_inactive.png");
    });
    return active ? images[set - 1].active : images[set - 1].inactive;
}
}

wxColour GetTextColour() { return wxColour(0, 0, 0); }
wxColour GetGreyTextColour() { return wxColour(144, 144, 144); }
wxColour GetModifiedColour() { return wxColour(255, 0, 0); }
wxColour GetOfflineModifiedColour() { return wxColour(0, 0, 0); }
wxColour GetWhiteBackgroundColour() { return wxColour(255, 255, 255); }
wxColour GetReadOnlyBackgroundColour() { return wxColour(232, 232, 232); }
wxColour GetCompareValueColour() { return ColourFromHsv(231, 0.1, 1.0); }
wxColour GetCompareOtherColour() { return ColourFromHsv(42, 0.25, 1.0); }
wxColour GetDifferenceColour() { return wxColour(255, 216, 0); }
wxColour GetNoValueColour() { return wxColour(255, 246, 204); }
wxColour GetLimitErrorColour() { return wxColour(255, 0, 0); }
wxColour GetHighlightColour() { return wxColour(255, 255, 0); }

wxColour GetScopeChannelColour(int channel)
{
    switch (channel)
    {
    case 0: return wxColour(224, 0, 0);
    case 1: return wxColour(0, 0, 255);
    case 2: return wxColour(0, 224, 0);
    case 3: return wxColour(208, 176, 32);
    default: return *wxBLACK;
    }
}

const wxFont& GetNormalFont()
{
    return *wxNORMAL_FONT;
}

const wxFont& GetModifiedFont()
{
    return GetParameterFonts().modified;
}

const wxFont& GetOfflineModifiedFont()
{
    return GetParameterFonts().offlineModified;
}

const wxString& GetDataSet1ImageName(bool active)
{
    return DataSetImage(1, active);
}

const wxString& GetDataSet2ImageName(bool active)
{
    return DataSetImage(2, active);
}

uint32_t MakeValueId(uint32_t kind, uint32_t index)
{
    // The mask keeps an index wider than 16 bits from spilling into the kind: kind 2 with index
    // 0x10005 gives 0x00020005.
    return (kind << 16) | (index & 0xFFFFu);
}

uint32_t GetValueIdKind(uint32_t id)
{
    return id >> 16;
}

uint32_t ChangeValueIdKind(uint32_t id, uint32_t from, uint32_t to)
{
    // The whole id can be passed as the index because MakeValueId masks the old kind away:
    // 0x00100005 changed from 16 to 2 becomes 0x00020005.
    return GetValueIdKind(id) == from ? MakeValueId(to, id) : id;
}

uint32_t NormaliseParameterId(uint32_t id)
{
    return ChangeValueIdKind(id, 16, 2);
}
