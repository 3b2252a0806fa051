#include "support/valuefields.h"

#include "common.wx/widgets/choicectrl.h"
#include "common.wx/widgets/textwithunitctrl.h"
#include "control/controlitemwithchoice.h"
#include "control/controlitemwithedit.h"

namespace kqtest
{
namespace
{
int Width(const wxWindow* window, const wxString& text, const wxFont* font = nullptr)
{
    int width = 0;
    int height = 0;
    window->GetTextExtent(text, &width, &height, nullptr, nullptr, font);
    return width;
}
}

std::vector<std::string> CutValueTexts(const std::vector<ControlItem*>& items)
{
    std::vector<std::string> cut;
    for (ControlItem* item : items)
    {
        if (const auto* row = dynamic_cast<ControlItemWithEdit*>(item); row && row->GetValueCtrl())
        {
            const kqx::TextWithUnitCtrl* field = row->GetValueCtrl();
            if (Width(field, field->GetLabel()) + Width(field, field->GetShownUnit(), &field->GetTextFont()) >
                field->GetClientSize().GetWidth())
                cut.push_back((field->GetLabel() + field->GetShownUnit()).utf8_string());
        }
        if (const auto* row = dynamic_cast<ControlItemWithChoice*>(item); row && row->GetChoiceCtrl())
        {
            // The choice draws its text 3 pixels inside either edge.
            const kqx::ChoiceCtrl* field = row->GetChoiceCtrl();
            if (Width(field, field->GetText()) + 6 > field->GetClientSize().GetWidth())
                cut.push_back(field->GetText().utf8_string());
        }
    }
    return cut;
}
}
