#include "common.wx/parameters/propertymapxml.h"

#include "common.wx/text/clocaleguard.h"
#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/files/kqxxmlparser.h"
#include "common.wx/parameters/propertymap.h"

namespace kq
{
using namespace kqx::StdText;

bool WritePropertyMapXml(XmlNode& parent, const PropertyMap& map)
{
    if (map.IsEmpty())
        return true;
    const CLocaleGuard numbers(LC_NUMERIC);
    XmlNode list = parent.AppendChild(XmlPropertyMap);
    for (size_t i = 0; const PropertyMapEntry* entry = map.GetAt(i); ++i)
    {
        XmlNode property = list.AppendChild(XmlProperty);
        property.AppendAttribute(XmlKey, entry->GetKey());
        property.AppendAttribute(XmlType, entry->GetTypeName());
        property.AppendAttribute(XmlValue, entry->GetValue().ToString());
    }
    return true;
}

int ReadPropertyMapXml(const XmlNode& element, PropertyMap& map)
{
    const XmlNode list = element.FindChild(XmlPropertyMap);
    if (list.IsEmpty())
        return 0;
    const CLocaleGuard numbers(LC_NUMERIC);
    const auto attribute = [](const XmlNode& node, const wchar_t* name) {
        const wxString* value = node.FindAttribute(name);
        return value ? *value : wxString();
    };
    int count = 0;
    int position = 0;
    for (XmlNode property = list.FindChild(XmlProperty, &position); !property.IsEmpty();
         property = list.FindChild(XmlProperty, &position))
    {
        ++count;
        // A refused entry (empty key, fixed type) is counted all the same.
        map.SetValue(attribute(property, XmlKey),
                     TypedValue(attribute(property, XmlType), attribute(property, XmlValue)), CreateOrSet);
    }
    return count;
}
}
