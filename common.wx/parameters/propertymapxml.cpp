#include "common.wx/parameters/propertymapxml.h"

#include "common.wx/text/clocaleguard.h"
#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/files/kqxxmlparser.h"
#include "common.wx/parameters/propertymap.h"
#include "common.wx/values/numberformat.h"

namespace kq
{
using namespace kqx::StdText;

namespace
{
// The value as the file keeps it: a double in the shortest text that reads
// back to the same bits (sixteen digits lost the last bit of some values, so
// that a reopened file no longer compared equal to the drive); every other
// value as its ToString text.
wxString ValueText(const TypedValue& value)
{
    return value.GetType() == TvDouble ? FormatDoubleRoundTrip(value.ToDouble(0.0)) : value.ToString();
}
}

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
        property.AppendAttribute(XmlValue, ValueText(entry->GetValue()));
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
