/*
 * Creates control items, either by element name or by parameter id. Each factory object enters
 * itself in one registry on construction, and CreateControlItem searches that list by name. For a
 * parameter id, ChooseControlItemType first derives the name from the document and fills in the
 * attributes, and the result goes through the same search. When that gives no item, the last
 * function supplies a dummy.
 */
#include "control/controlitemfactory.h"

#include "common.wx/parameters/parameterkeys.h"
#include "control/controlitem.h"
#include "control/controlitemdummy.h"
#include "core/inverterdocument.h"
#include "movrix/movrixvalueids.h"
#include "frames/displayconstants.h"

namespace
{
using namespace kqx::ParamKey;

std::vector<ControlItemFactory*>& Registry()
{
    // Factories are static objects in several source files, whose order of construction is not
    // fixed. A local static exists as soon as the first of them registers. The pointers are not
    // owned.
    static std::vector<ControlItemFactory*> registry;
    return registry;
}

const uint32_t SetpointControllerId = 0xD005B;
const uint32_t ClearOverridesId = 0xD005C;
const uint32_t PCSetpointId = 0xD005D;
const uint32_t PCOnOffId = 0xD005E;
const uint32_t SecondDataSetClass = 0x100000;
}

ControlItemFactory::ControlItemFactory(const wxString& elementName) : m_elementName(elementName)
{
    Registry().push_back(this);
}

const std::vector<ControlItemFactory*>& ControlItemFactory::GetRegistry()
{
    return Registry();
}

ControlItem* CreateControlItem(const wxString& elementName, const kq::PropertyMap& attributes,
                               InverterDocument* document, wxWindow* parent, wxWindowID id,
                               const wxPoint& position, const wxSize& size, long style, const wxString& name)
{
    // The comparison is exact and the first registered match wins; an unknown name gives a null
    // pointer.
    for (ControlItemFactory* factory : Registry())
    {
        if (factory->GetElementName() == elementName)
            return factory->Create(attributes, document, parent, id, position, size, style, name);
    }
    return nullptr;
}

// Returns an empty name when no item fits. The attributes stay untouched if the id is refused by
// the checks at the top, but a readable parameter of an unsupported type has them filled in and
// still gets an empty name.
wxString ChooseControlItemType(uint32_t id, InverterDocument* document, kq::PropertyMap& attributes)
{
    wxString displayed = Value;
    if (!document)
        return wxString();
    uint32_t pid = id;
    // The upper 16 bits tell the class: 0x100005 is masked to 0x100000 and matches, 0x70075 gives
    // 0x70000 and does not.
    if ((id & 0xFFFF0000) == SecondDataSetClass)
    {
        pid = NormaliseParameterId(id);
        displayed = Value2;
        if (document->GetParameterBool(pid, NoDataSet, false) || !document->IsDataSetSelectionOn())
            return wxString();
    }
    if (!document->HasParameter(pid) || !document->IsParameterReadable(pid))
        return wxString();
    const bool readonly = !document->IsParameterWritable(pid);
    // "valueid" keeps the id as asked for, while "paramobjid" gets the normalised one, under which
    // the document was queried.
    attributes.SetULong("valueid", id);
    attributes.SetULong("paramobjid", pid);
    attributes.SetString("displayed property", displayed);

    wxString type;
    bool setsReadonly = false;
    // The order decides: fixed ids come before error ids, and a value table before the plain
    // types, so a number with a value table becomes a choice and not an edit field.
    if (pid == SetpointControllerId)
        type = "ItemSetpointController";
    else if (pid == PCOnOffId)
        type = "ItemPCOnOff";
    else if (pid == PCSetpointId)
        type = "CtrlItemPCSetpoint";
    else if (pid == ClearOverridesId)
        type = "ControlItemPushButton";
    else if (IsErrorValueId(pid))
        type = "ListCtrlError";
    else if (document->HasParameterProperty(pid, ValueTable))
    {
        type = "ChoiceWithLabel";
        setsReadonly = true;
    }
    else if (document->HasParameterPropertyOfType(pid, displayed, kq::TvBool))
        type = "ItemWithLed";
    else if (document->HasParameterPropertyOfType(pid, displayed, kq::TvDouble) ||
             document->HasParameterPropertyOfType(pid, displayed, kq::TvLong) ||
             document->HasParameterPropertyOfType(pid, displayed, kq::TvULong) ||
             document->HasParameterPropertyOfType(pid, displayed, kq::TvString))
    {
        type = "EditwithLabel";
        setsReadonly = true;
    }
    // For the other types a "readonly" attribute from the caller is left as it is.
    if (setsReadonly)
        attributes.SetBool("readonly", readonly);
    return type;
}

// The attributes are taken by value because ChooseControlItemType writes into them.
ControlItem* CreateControlItemForParameter(uint32_t id, InverterDocument* document, kq::PropertyMap attributes,
                                           wxWindow* parent, wxWindowID windowId, const wxPoint& position,
                                           const wxSize& size, long style, const wxString& name)
{
    const wxString type = ChooseControlItemType(id, document, attributes);
    if (type.empty())
        return nullptr;
    return CreateControlItem(type, attributes, document, parent, windowId, position, size, style, name);
}

ControlItem* CreateControlItemForParameterOrDummy(uint32_t id, InverterDocument* document,
                                                  const kq::PropertyMap& attributes, wxWindow* parent,
                                                  wxWindowID windowId, const wxPoint& position, const wxSize& size,
                                                  long style, const wxString& name)
{
    if (ControlItem* item =
            CreateControlItemForParameter(id, document, attributes, parent, windowId, position, size, style, name))
        return item;
    // Starts from the caller's attributes again, so nothing set during the failed attempt reaches
    // the dummy, which gets just the id.
    kq::PropertyMap dummyAttributes(attributes);
    dummyAttributes.SetULong("valueid", id);
    return new ControlItemDummy(dummyAttributes, document, parent, windowId, position, size, style, name);
}
