/*
 * Checks the filters that decide which parameter objects a list shows, by id, group, version
 * window, group name or differing values. Make builds an object with just the properties a case
 * needs, and Passes runs it through a filter. Since Passes also asks a clone, each check made
 * through it covers the copying of the filter's settings as well.
 */
#include <gtest/gtest.h>

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/parameters/parameterobject.h"
#include "movrix/differentpropertyvaluesfilter.h"
#include "core/movrixactualvaluesfilter.h"
#include "movrix/movrixspfgroupfilter.h"
#include "movrix/movrixspfnativeidfilter.h"
#include "movrix/parametergroupnamefilter.h"
#include "nubraxo/nubraxoactualvaluesfilter.h"

#include <memory>

using kq::TypedValue;
using kqx::ParameterObject;

namespace
{
struct Property
{
    const wchar_t* key;
    TypedValue value;
};

// The object has no templates behind it, so a property that is not listed is really missing, and
// several cases depend on that.
ParameterObject Make(uint32_t id, std::initializer_list<Property> properties = {})
{
    ParameterObject parameter(id);
    for (const Property& property : properties)
        parameter.SetProperty(property.key, property.value, kq::CreateOrSet, nullptr);
    return parameter;
}

// The filter and its clone give the same answer.
bool Passes(const kqx::ParameterObjectFilter& filter, const ParameterObject& parameter)
{
    // The clone belongs to the caller, and the unique_ptr deletes it.
    const std::unique_ptr<kqx::ParameterObjectFilter> clone(filter.Clone());
    EXPECT_EQ(filter.Test(parameter), clone->Test(parameter));
    return filter.Test(parameter);
}
}

TEST(ParameterFilters, GroupsAndIds)
{
    // A group named twice does no harm. The group is the upper half of the id, so 0xE0001 belongs
    // to group 14.
    const MovrixSPFGroupFilter groups({2, 2, 14});
    EXPECT_TRUE(Passes(groups, Make(0x20005)));
    EXPECT_TRUE(Passes(groups, Make(0xE0001)));
    EXPECT_FALSE(Passes(groups, Make(0x60001)));
    EXPECT_TRUE(Passes(MovrixSPFGroupFilter(6), Make(0x60001)));

    // An empty list of ids passes nothing; it does not mean that there is no restriction.
    EXPECT_FALSE(Passes(MovrixSPFNativeIDFilter({}), Make(0x20005)));
    const MovrixSPFNativeIDFilter ids({0x20005, 0x70058, 0x20005});
    EXPECT_TRUE(Passes(ids, Make(0x70058)));
    EXPECT_FALSE(Passes(ids, Make(0x20006)));

    EXPECT_TRUE(Passes(NubraxoActualValuesFilter(), Make(0x6FFFF)));
    EXPECT_FALSE(Passes(NubraxoActualValuesFilter(), Make(0x70001)));
}

TEST(ParameterFilters, ActualValuesWithinTheirVersionWindow)
{
    const TypedValue position(3);
    struct Case
    {
        const char* name;
        uint32_t version;
        ParameterObject parameter;
        bool passes;
    } cases[] = {
        {"float value without window", 0x30056, Make(0x60049), true},
        {"32-bit value with a place", 0x30056, Make(0x70058, {{kqx::ParamKey::GroupIndex, position}}), true},
        {"32-bit value without a place", 0xFFFFFFFF, Make(0x70058), false},
        {"no actual value", 0xFFFFFFFF, Make(0x20001), false},
        {"no device version", 0xFFFFFFFF,
         Make(0x60049, {{kqx::ParamKey::MinVersionNumber, TypedValue(0x30100u)}}), true},
        {"above the maximum", 0x30056, Make(0x60049, {{kqx::ParamKey::MaxVersionNumber, TypedValue(0x30055u)}}),
         false},
        {"at the maximum", 0x30055, Make(0x60049, {{kqx::ParamKey::MaxVersionNumber, TypedValue(0x30055u)}}), true},
        {"below the minimum", 0x30055, Make(0x60049, {{kqx::ParamKey::MinVersionNumber, TypedValue(0x30056u)}}),
         false},
        {"minimum only, highest version", 0xFFFFFFFE,
         Make(0x60049, {{kqx::ParamKey::MinVersionNumber, TypedValue(0x30056u)}}), true},
        {"within both", 0x30052,
         Make(0x70075, {{kqx::ParamKey::GroupIndex, position},
                        {kqx::ParamKey::MinVersionNumber, TypedValue(0x30050u)},
                        {kqx::ParamKey::MaxVersionNumber, TypedValue(0x30059u)}}),
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.passes, Passes(MovrixActualValuesFilter(c.version), c.parameter));
    }
}

TEST(ParameterFilters, GroupNamesAndDifferingProperties)
{
    const ParameterGroupNameFilter names;
    EXPECT_TRUE(Passes(names, Make(0x20001, {{kqx::ParamKey::FilterGroup, TypedValue(31)}})));
    EXPECT_TRUE(Passes(names, Make(0x20001, {{kqx::ParamKey::FilterGroup, TypedValue(63)}})));
    EXPECT_FALSE(Passes(names, Make(0x20001, {{kqx::ParamKey::FilterGroup, TypedValue(34)}})));
    // A parameter without a FilterGroup is rejected, just like one with a group that is not a name
    // group.
    EXPECT_FALSE(Passes(names, Make(0x20001)));

    // With 0.01 as the last argument, 5.0 against 5.1 counts as different and 5.0 against 5.005
    // does not.
    const DifferentPropertyValuesFilter different(kqx::ParamKey::Value, kqx::ParamKey::CompareValue, 0.0, 0.01);
    EXPECT_TRUE(Passes(different, Make(0x20001, {{kqx::ParamKey::Value, TypedValue(5.0)},
                                                 {kqx::ParamKey::CompareValue, TypedValue(5.1)}})));
    EXPECT_FALSE(Passes(different, Make(0x20001, {{kqx::ParamKey::Value, TypedValue(5.0)},
                                                  {kqx::ParamKey::CompareValue, TypedValue(5.005)}})));
}
