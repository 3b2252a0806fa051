/*
 * Arranges the remote-control values of a document as columns of items and gaps. BuildGrid derives
 * the family from the document, lets Columns turn it into a plain list of entries, and then makes
 * a sizer from each list, leaving the items themselves to the caller's callback. Columns works on
 * ids alone and needs no window.
 */
#include "control/controllayout.h"

#include "common.wx/ui/kqxmessagebox.h"
#include "core/inverterdocument.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace
{
constexpr int SourceGap = 20;
constexpr int ColumnBorder = 10;

// Returns 0 for a family without a setpoint source, which Columns reads as "unknown family".
uint32_t SetpointSource(ControlLayout::Family family)
{
    switch (family)
    {
    case ControlLayout::Family::Movrix:
        return 0x20005;
    case ControlLayout::Family::NubraxoStandard:
        return 0x2000C;
    case ControlLayout::Family::NubraxoE:
        return 0x20070;
    case ControlLayout::Family::Other:
        break;
    }
    return 0;
}

// Measures a real text field, since its default height depends on the platform and font, and
// destroys it again. A field 24 pixels high gives a gap of 34.
int FieldGapHeight(wxWindow* window)
{
    auto* probe = new wxTextCtrl(window, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "text");
    const int height = probe->GetSize().GetHeight();
    probe->Destroy();
    return height + 10;
}
}

std::vector<ControlLayout::Column> ControlLayout::Columns(Family family, bool hasPCSetpoint, bool hasPCOnOff,
                                                          bool& unknownFamily)
{
    // Becomes true only when there is a PC setpoint without a known source; a document without
    // that setpoint reports nothing. For NubraxoE with both PC values the first column is 0xD005B,
    // 0x20070, 0xD005D, a gap, 0xD005E.
    unknownFamily = false;
    auto item = [](uint32_t id) { return Entry{Kind::Item, id}; };
    Column first{item(ControllerSetpointId)};
    if (hasPCSetpoint)
    {
        if (const uint32_t source = SetpointSource(family))
            first.push_back(item(source));
        else
            unknownFamily = true;
        first.push_back(item(PCSetpointId));
        first.push_back(Entry{Kind::Gap, 0});
    }
    if (hasPCOnOff)
    {
        if (family == Family::Movrix)
            first.push_back(item(0x20007));
        first.push_back(item(PCOnOffId));
    }
    return {
        first,
        {item(0xD000B), item(0xD000C), item(0xD000D), item(0xD000E)},
        {item(0xD0001), item(0xD0002), Entry{Kind::FieldGap, 0}, item(0xD0015)},
        {item(0xD001F), item(0xD0020), item(0xD0029), item(0xD002A)},
        {item(AllOffId)},
    };
}

ControlLayout::Family ControlLayout::FamilyOf(InverterDocument* document)
{
    if (!document)
        return Family::Other;
    if (document->IsMovrixDocument())
        return Family::Movrix;
    if (document->IsNubraxoVariantA())
        return Family::NubraxoStandard;
    if (document->IsNubraxoVariantB())
        return Family::NubraxoE;
    return Family::Other;
}

wxFlexGridSizer* ControlLayout::BuildGrid(wxWindow* window, InverterDocument* document, const AddItem& add)
{
    bool unknownFamily = false;
    const std::vector<Column> columns =
        Columns(FamilyOf(document), document && document->HasParameter(PCSetpointId),
                document && document->HasParameter(PCOnOffId), unknownFamily);
    if (unknownFamily)
        kqx::ReportDefaultCase(0, __FILE__, __LINE__);
    // Two columns filled row by row in list order: the first two lists stand side by side, and the
    // fifth is alone in the third row.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    for (const Column& entries : columns)
    {
        auto* column = new wxBoxSizer(wxVERTICAL);
        for (const Entry& entry : entries)
        {
            if (entry.kind == Kind::Gap)
                column->AddSpacer(SourceGap);
            else if (entry.kind == Kind::FieldGap)
                column->AddSpacer(FieldGapHeight(window));
            else
                add(column, entry.id);
        }
        grid->Add(column, 0, wxEXPAND | wxALL, ColumnBorder);
    }
    return grid;
}
