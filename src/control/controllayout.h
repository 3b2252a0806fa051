// The fixed layout of the control frame and the control pane: five columns of
// remote-control values in a grid of two columns. The setpoint source shown
// above the PC setpoint depends on the document's family.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

class InverterDocument;
class wxFlexGridSizer;
class wxSizer;
class wxWindow;

class ControlLayout
{
public:
    enum class Family
    {
        Movrix,
        NubraxoStandard,
        NubraxoE,
        Other
    };
    enum class Kind
    {
        Item,
        // A 20-pixel gap.
        Gap,
        // A gap as high as a text field plus 10 pixels.
        FieldGap
    };
    struct Entry
    {
        Kind kind;
        uint32_t id;
        bool operator==(const Entry& other) const { return kind == other.kind && id == other.id; }
    };
    using Column = std::vector<Entry>;

    static constexpr uint32_t ControllerSetpointId = 0xD005B;
    static constexpr uint32_t AllOffId = 0xD005C;
    static constexpr uint32_t PCSetpointId = 0xD005D;
    static constexpr uint32_t PCOnOffId = 0xD005E;

    // The five columns; unknownFamily tells that the family of a document with
    // the PC setpoint has no setpoint source (its item is left out).
    static std::vector<Column> Columns(Family family, bool hasPCSetpoint, bool hasPCOnOff, bool& unknownFamily);
    static Family FamilyOf(InverterDocument* document);

    // Makes the item for an id into a column; null when none fits.
    using AddItem = std::function<void(wxSizer* column, uint32_t id)>;
    // The grid of the document's columns; an unknown family reports the
    // internal error.
    static wxFlexGridSizer* BuildGrid(wxWindow* window, InverterDocument* document, const AddItem& add);
};
