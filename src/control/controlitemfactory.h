// Control items are made by element name through factories, one global
// object per item type that registers itself while the program's static data
// is initialised; and an item type is chosen for a value id from the
// parameter the document holds for it.
#pragma once
#include "common.wx/parameters/propertymap.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

class ControlItem;
class InverterDocument;
class wxWindow;

class ControlItemFactory
{
public:
    // Registers the factory under the element name (for the process's life).
    explicit ControlItemFactory(const wxString& elementName);
    virtual ~ControlItemFactory() = default;
    ControlItemFactory(const ControlItemFactory&) = delete;
    ControlItemFactory& operator=(const ControlItemFactory&) = delete;

    // A new item, owned by its parent window.
    virtual ControlItem* Create(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                                wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                                const wxString& name) = 0;
    const wxString& GetElementName() const { return m_elementName; }

    // The registered factories in registration order.
    static const std::vector<ControlItemFactory*>& GetRegistry();

private:
    wxString m_elementName;
};

// The factory of an item type whose constructor takes the eight arguments;
// the style bits are added to the caller's style.
template <class Item, long ExtraStyle = 0>
class ControlItemFactoryOf : public ControlItemFactory
{
public:
    using ControlItemFactory::ControlItemFactory;
    ControlItem* Create(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                        wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                        const wxString& name) override
    {
        return new Item(attributes, document, parent, id, position, size, style | ExtraStyle, name);
    }
};

// The item of the first factory whose name equals the element name exactly;
// null when no factory has that name.
ControlItem* CreateControlItem(const wxString& elementName, const kq::PropertyMap& attributes,
                               InverterDocument* document, wxWindow* parent, wxWindowID id = wxID_ANY,
                               const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                               long style = 0, const wxString& name = "ControlItem");

// The element name that the chooser picks for the value id, with the
// attributes it adds to its copy; empty when no item type fits (or no
// document, or the value is not readable).
wxString ChooseControlItemType(uint32_t id, InverterDocument* document, kq::PropertyMap& attributes);

// The item chosen for the value id (see ChooseControlItemType); null when none.
ControlItem* CreateControlItemForParameter(uint32_t id, InverterDocument* document, kq::PropertyMap attributes,
                                           wxWindow* parent, wxWindowID windowId = wxID_ANY,
                                           const wxPoint& position = wxDefaultPosition,
                                           const wxSize& size = wxDefaultSize, long style = 0,
                                           const wxString& name = "ControlItem");
// As above; a placeholder item ("Dummy", never valid) when no item type fits.
ControlItem* CreateControlItemForParameterOrDummy(uint32_t id, InverterDocument* document,
                                                  const kq::PropertyMap& attributes, wxWindow* parent,
                                                  wxWindowID windowId = wxID_ANY,
                                                  const wxPoint& position = wxDefaultPosition,
                                                  const wxSize& size = wxDefaultSize, long style = 0,
                                                  const wxString& name = "ControlItem");
