// The display palette that the parameter grid, the control items and the
// oscilloscope share: cell and text colours, the two value fonts, the
// oscilloscope channels' colours, the data-set tab images and the value-id
// helpers (kind in the high 16 bits, index in the low 16 bits).
#pragma once
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

#include <cstdint>

wxColour GetTextColour();
wxColour GetGreyTextColour();
wxColour GetModifiedColour();
wxColour GetOfflineModifiedColour();
wxColour GetWhiteBackgroundColour();
wxColour GetReadOnlyBackgroundColour();
wxColour GetCompareValueColour();
wxColour GetCompareOtherColour();
wxColour GetDifferenceColour();
wxColour GetNoValueColour();
wxColour GetLimitErrorColour();
wxColour GetHighlightColour();
// Channels 0 to 3; black for any other index.
wxColour GetScopeChannelColour(int channel);

// The stock normal font, and the italic bold fonts of modified values of a
// document bound to a device and of a file document; each the same object on
// every call, created once on first use.
const wxFont& GetNormalFont();
const wxFont& GetModifiedFont();
const wxFont& GetOfflineModifiedFont();

// Full paths of "DataSet1.png" / "DataSet1_inactive.png" and the same of the
// second data set in the resource folder.
const wxString& GetDataSet1ImageName(bool active);
const wxString& GetDataSet2ImageName(bool active);

uint32_t MakeValueId(uint32_t kind, uint32_t index);
uint32_t GetValueIdKind(uint32_t id);
// The id with the kind "to" when its kind is "from"; otherwise unchanged.
uint32_t ChangeValueIdKind(uint32_t id, uint32_t from, uint32_t to);
// Parameter ids of kind 16 become kind 2 with the same index.
uint32_t NormaliseParameterId(uint32_t id);
