// The XML form of a property map: one "property-map" child of the element that
// owns the map, holding one "property" element per entry with the attributes
// "key", "type" (the type name) and "value" (the value as text). Numbers are
// written and read with "." as decimal point whatever the user's locale.
#pragma once

class XmlNode;

namespace kq
{
class PropertyMap;

// Appends the "property-map" child with the entries in order; an empty map
// writes nothing. Always true.
bool WritePropertyMapXml(XmlNode& parent, const PropertyMap& map);
// Sets every "property" of the element's first "property-map" child into the
// map (created or set, no change mark); an unknown type gives a null value.
// Returns the number of "property" elements, also those the map refused.
int ReadPropertyMapXml(const XmlNode& element, PropertyMap& map);
}
