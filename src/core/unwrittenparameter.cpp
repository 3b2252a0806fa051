/*
 * Builds the line that tells the user why a write left a parameter unchanged: a caption, a blank
 * and the reason. ReasonOf chooses between just two of the four reasons, from the write level in
 * the parameter set; the other two have to be stored by whoever fills the struct. Describe picks
 * the caption by the class in the high 16 bits of the id.
 */
#include "core/unwrittenparameter.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/text/kqxrestext.h"
#include "core/coretexts.h"

#include <algorithm>

namespace
{
kqx::ResText ReasonAccessLevel("Application", "unwritten.level", "the access level may not change it");
kqx::ResText ReasonReadOnly("Application", "unwritten.readonly", "read-only on this drive");
kqx::ResText ReasonNotOnDrive("Application", "unwritten.notondrive", "not on this drive");
kqx::ResText ReasonOutsideLimits("Application", "unwritten.limits", "the value is outside the drive's limits");

const uint32_t ParameterClass = 2;
const uint32_t MmiClass = 14;
// A parameter without a write level: nobody may write it.
const long NoWriteLevel = 255;

wxString IndexText(uint32_t id)
{
    // The low 16 bits are shown as a signed number: 0x0005 gives "5" and 0xFFFF gives "-1".
    return wxString::Format("%d", static_cast<int>(static_cast<int16_t>(id & 0xFFFF)));
}
}

UnwrittenParameter::Reason UnwrittenParameter::ReasonOf(const kqx::ParameterObjectVector& set, uint32_t id, int level)
{
    // Write level 3 against level 2 gives AccessLevel, 3 against 3 gives ReadOnly. A parameter
    // without a write level counts as 255, so it ends as AccessLevel for lower levels.
    return set.GetLong(id, kqx::ParamKey::PwlWr, NoWriteLevel) > level ? AccessLevel : ReadOnly;
}

wxString UnwrittenParameter::Describe(const kqx::ParameterObjectVector& set) const
{
    wxString caption;
    switch (id >> 16)
    {
    case ParameterClass:
        caption = CoreText::ParameterCaption.Format2(set.GetString(id, kqx::ParamKey::MovrixId, IndexText(id)),
                                                     set.GetString(id, kqx::ParamKey::Label, "???"));
        break;
    case MmiClass: caption = CoreText::MmiDataCaption.Format1(IndexText(id)); break;
    default:
        // An id of another class with no label still gets a caption, its eight hex digits:
        // "#00050003:".
        caption = set.GetString(id, kqx::ParamKey::Label, wxString::Format("#%08lX", static_cast<unsigned long>(id))) +
                  ":";
        break;
    }
    return caption + " " + ReasonText(reason);
}

wxString UnwrittenParameter::ReasonText(Reason reason)
{
    switch (reason)
    {
    case AccessLevel: return ReasonAccessLevel.GetText();
    case ReadOnly: return ReasonReadOnly.GetText();
    case NotOnDrive: return ReasonNotOnDrive.GetText();
    case OutsideLimits: return ReasonOutsideLimits.GetText();
    }
    return wxString();
}
