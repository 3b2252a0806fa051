// Checks on the value fields of control item rows that window tests share.
#pragma once
#include <string>
#include <vector>

class ControlItem;

namespace kqtest
{
// The texts (UTF-8) of the row items among the items whose value field is
// narrower than its text and unit, so that the field cuts them; empty when
// all show whole.
std::vector<std::string> CutValueTexts(const std::vector<ControlItem*>& items);
}
