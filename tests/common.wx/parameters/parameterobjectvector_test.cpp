/*
 * Checks the ordered set of parameters: lookup by id, property access by id and key, transfer of
 * whole parameters between sets, and formula variables bound to a set. The set keeps its
 * parameters in order of creation and caches a lookup, so several tests call Find around a change
 * or compare the complete id list. IdsOf and CreateAll keep those checks short. The last two tests
 * put ParameterObjectRPNCalcVar between a set and a formula: names become indices while parsing,
 * and indices become property reads and writes while evaluating.
 */
#include <gtest/gtest.h>

#include "common.wx/parameters/modifiedorcreatedcollector.h"
#include "common.wx/parameters/parameterobjectrpncalcvar.h"
#include "common.wx/parameters/parameterobjectvector.h"
#include "common.wx/formulas/rpncalc.h"

using kq::PropertyMap;
using kq::TypedValue;
using kqx::ParameterObjectVector;
using kqx::ValueIdList;

namespace
{
// Walks by position, so a comparison of the result covers the order as well as the content.
ValueIdList IdsOf(const ParameterObjectVector& set)
{
    ValueIdList ids;
    for (size_t i = 0; i < set.Size(); ++i)
        ids.push_back(set.GetIdAt(i));
    return ids;
}

// Gives each parameter a "value" entry, which a plain Create would not. The tests of modified
// marks need an entry to carry the mark.
void CreateAll(ParameterObjectVector& set, const ValueIdList& ids)
{
    for (uint32_t id : ids)
        set.CreateAndSetProperty(id, "value", TypedValue(static_cast<double>(id)), kq::CreateOrSet, nullptr);
}
}

TEST(ParameterObjectVector, CreateAppendsOnceAndTellsTheObserver)
{
    ParameterObjectVector set;
    kqx::ModifiedOrCreatedCollector collector;
    EXPECT_TRUE(set.Create(0x20002, &collector));
    EXPECT_TRUE(set.Create(0x20001, &collector));
    // The id exists, so the call returns false and the parameter keeps its first place.
    EXPECT_FALSE(set.Create(0x20002, &collector));
    EXPECT_EQ((ValueIdList{0x20002, 0x20001}), IdsOf(set));
    EXPECT_EQ((ValueIdList{0x20002, 0x20001}), collector.GetIds());
    // Two parameters occupy positions 0 and 1. Past the end the getters answer 0 and null.
    EXPECT_EQ(0u, set.GetIdAt(2));
    EXPECT_EQ(nullptr, set.GetAt(2));
}

// The cache must never answer for a parameter that is gone.
TEST(ParameterObjectVector, CacheFollowsCreateAndRemove)
{
    ParameterObjectVector set;
    // The set is still empty, so a cache that compared ids alone would take this for a hit.
    EXPECT_EQ(nullptr, set.Find(0xFFFFFFFF));  // the cache's initial id
    CreateAll(set, {0x20000, 0x700C2, 0x20001});
    // This hit puts 0x700C2 in the cache. Unless the removal below resets it, the next Find would
    // return a parameter that has left the set.
    ASSERT_NE(nullptr, set.Find(0x700C2));
    EXPECT_EQ(0x700C2u, set.Find(0x700C2)->GetId());
    set.RemoveActualValue700C2();
    EXPECT_EQ(nullptr, set.Find(0x700C2));
    EXPECT_EQ((ValueIdList{0x20000, 0x20001}), IdsOf(set));

    // Caches the parameter that DeleteAll is about to destroy.
    ASSERT_NE(nullptr, set.Find(0x20001));
    set.DeleteAll();
    EXPECT_EQ(nullptr, set.Find(0x20001));
    EXPECT_TRUE(set.Create(0x20001, nullptr));
    // A count of 0 proves that this is the new parameter, as the one from CreateAll had a "value".
    EXPECT_EQ(0u, set.Find(0x20001)->GetPropertyCount());

    // A lookup that misses leaves the cached hit in place.
    CreateAll(set, {0x30000});
    const kqx::ParameterObject* hit = set.Find(0x30000);
    EXPECT_EQ(nullptr, set.Find(0x40000));
    EXPECT_EQ(hit, set.Find(0x30000));
}

TEST(ParameterObjectVector, ReadsByIdAndKey)
{
    ParameterObjectVector set;
    set.CreateAndSetProperty(1, "long", TypedValue(42), kq::CreateOrSet, nullptr);
    set.SetProperty(1, "ulong", TypedValue(0x1234u), kq::CreateOrSet, nullptr);
    set.SetProperty(1, "double", TypedValue(2.5), kq::CreateOrSet, nullptr);
    set.SetProperty(1, "null", TypedValue(), kq::CreateOrSet, nullptr);
    set.SetProperty(1, "bool", TypedValue(true), kq::CreateOrSet, nullptr);

    EXPECT_EQ("42", set.GetString(1, "long", "d"));
    // A null value, a missing key and an unknown id lead to the same result: the caller's default.
    EXPECT_EQ("d", set.GetString(1, "null", "d"));
    EXPECT_EQ("d", set.GetString(1, "absent", "d"));
    EXPECT_EQ("d", set.GetString(2, "long", "d"));
    EXPECT_EQ(42, set.GetLong(1, "long", 0));
    EXPECT_EQ(-1, set.GetLong(2, "long", -1));
    // 0x1234 is cut to its low byte, 0x34.
    EXPECT_EQ(0x34, set.GetUChar(1, "ulong"));
    EXPECT_EQ(0u, set.GetULongOrZero(2, "ulong"));
    EXPECT_EQ(2.5, set.GetDouble(1, "double", 0));
    // 2.5 is exact in both float and double, so plain equality holds after the narrowing.
    EXPECT_EQ(2.5f, set.GetFloat(1, "double", 0));
    EXPECT_TRUE(set.GetBool(1, "bool", false));
    EXPECT_EQ(7.0, set.GetValue(2, "double", TypedValue(7.0)).ToDouble(0));
    EXPECT_TRUE(set.HasTypeName(1, "long", "long"));
    EXPECT_TRUE(set.HasType(1, "double", kq::TvDouble));
    EXPECT_FALSE(set.HasProperty(2, "long"));
    // An unknown id yields an empty map, so the result can be queried without looking for the
    // parameter first.
    EXPECT_TRUE(set.GetProperties(2).IsEmpty());
    EXPECT_TRUE(set.GetProperties(1).Has("long"));
    // The five entries are newly created, and a created entry does not count as modified.
    EXPECT_FALSE(set.IsAnyPropertyModified(1));
}

TEST(ParameterObjectVector, WritesByIdAndKey)
{
    ParameterObjectVector set;
    // SetProperty does not create parameters: with an unknown id it returns false and the set
    // stays as it was.
    EXPECT_FALSE(set.SetProperty(1, "value", TypedValue(1), kq::CreateOrSet, nullptr));
    EXPECT_FALSE(set.Has(1));
    EXPECT_TRUE(set.CreateAndSetProperty(1, "value", TypedValue(1), kq::CreateOrSet, nullptr));
    // An existing id: the property is set, the answer is still false.
    EXPECT_FALSE(set.CreateAndSetProperty(1, "value", TypedValue(2), kq::CreateOrSet, nullptr));
    EXPECT_EQ(2, set.GetLong(1, "value", 0));
    EXPECT_TRUE(set.IsPropertyModified(1, "value"));
    // One entry, "value", was modified by the second write, hence the count of 1.
    EXPECT_EQ(1u, set.ClearModified(1));
    EXPECT_FALSE(set.IsPropertyModified(1, "value"));
    // "*" addresses the parameter's entries without naming them. "value" is the sole entry here,
    // so clearing it below leaves no mark.
    set.MarkPropertyModified(1, "*");
    EXPECT_TRUE(set.IsAnyPropertyModified(1));
    set.ClearPropertyModified(1, "value");
    EXPECT_FALSE(set.IsAnyPropertyModified(1));

    // The target key comes before the source key.
    EXPECT_TRUE(set.CopyValue(1, "value_2", "value", kq::CreateOrSet));
    EXPECT_EQ(2, set.GetLong(1, "value_2", 0));
    PropertyMap out;
    EXPECT_TRUE(set.CopyPropertyToMap(out, "copied", 1, "value_2"));
    // Without a fourth argument the target key also names the source property.
    EXPECT_TRUE(set.CopyPropertyToMap(out, "value", 1));
    // An unknown id counts as success and leaves the map without the key, so true does not prove
    // that something was copied.
    EXPECT_TRUE(set.CopyPropertyToMap(out, "never", 9));
    EXPECT_EQ(2, out.GetLong("copied", 0));
    EXPECT_EQ(2, out.GetLong("value", 0));
    EXPECT_FALSE(out.Has("never"));

    set.SetProperty(1, "iptv default label", TypedValue("Speed"), kq::CreateOrSet, nullptr);
    EXPECT_TRUE(set.RenameDefaultLabelProperty(1, "label"));
    EXPECT_EQ("Speed", set.GetString(1, "label", ""));
    EXPECT_TRUE(set.RemoveProperty(1, "label"));
    EXPECT_FALSE(set.RemoveProperty(9, "label"));
    EXPECT_EQ(0u, set.MarkAllModified(9));

    PropertyMap source;
    source.SetString("table", "0:Off");
    // A key missing from the source is accepted, but a missing parameter is not: this copy does
    // not create id 9, whereas CreateAndSetProperties below does.
    EXPECT_TRUE(set.CopyPropertyFromMap(1, "missing", source));
    EXPECT_FALSE(set.CopyPropertyFromMap(9, "table", source));
    EXPECT_TRUE(set.CreateAndSetProperties(9, source, kq::CreateOrSet, nullptr));
    EXPECT_EQ("0:Off", set.GetString(9, "table", ""));
}

TEST(ParameterObjectVector, ModifiedStatesInLists)
{
    ParameterObjectVector set;
    CreateAll(set, {1, 2, 3});
    // Membership decides, not order: 3 stands before 1 here, against the order of the set.
    const ValueIdList some{3, 1};
    set.MarkAllModifiedInList(&some);
    EXPECT_TRUE(set.IsAnyPropertyModified(1));
    EXPECT_FALSE(set.IsAnyPropertyModified(2));
    // A null list stands for the whole set, so 2 is now marked as well.
    set.MarkAllModifiedInList(nullptr);
    EXPECT_TRUE(set.IsAnyPropertyModified(2));
    set.ClearModifiedInList(&some);
    EXPECT_FALSE(set.IsAnyPropertyModified(3));
    EXPECT_TRUE(set.IsAnyPropertyModified(2));
}

TEST(ParameterObjectVector, TakeParameters)
{
    ParameterObjectVector source, target;
    CreateAll(source, {0x20000, 0x20001, 0x20002});
    CreateAll(target, {0x50000});
    // Kept to show that the object itself moves: a copy would have another address.
    const kqx::ParameterObject* moved = source.Find(0x20001);
    source.Find(0x20001)->MarkModified("value");
    const ValueIdList one{0x20001};
    target.TakeParameters(source, &one);
    // 0x50000 is gone, since taking parameters replaces the target's content instead of adding to
    // it.
    EXPECT_EQ((ValueIdList{0x20001}), IdsOf(target));
    EXPECT_EQ(moved, target.Find(0x20001));
    EXPECT_TRUE(target.IsPropertyModified(0x20001, "value"));
    EXPECT_EQ((ValueIdList{0x20000, 0x20002}), IdsOf(source));
    // The earlier Find left this id in the source's cache. A stale entry would hand out a
    // parameter that now belongs to the target.
    EXPECT_EQ(nullptr, source.Find(0x20001));

    // A null list takes everything, and again the former content, here 0x20001, is replaced.
    target.TakeParameters(source, nullptr);
    EXPECT_EQ((ValueIdList{0x20000, 0x20002}), IdsOf(target));
    EXPECT_EQ(0u, source.Size());
    EXPECT_EQ(nullptr, source.Find(0x20000));

    // Source and target are the same set. Dropping the old content before taking the new would
    // lose both parameters.
    target.TakeParameters(target, nullptr);
    EXPECT_EQ(2u, target.Size());
}

TEST(ParameterObjectVector, AdoptAndCollect)
{
    ParameterObjectVector set;
    CreateAll(set, {5, 6, 7});
    auto duplicate = std::make_unique<kqx::ParameterObject>(6);
    // A refused parameter stays with the caller. The pointer is emptied on success, as with id 8
    // below, so ownership can be read from it afterwards.
    EXPECT_FALSE(set.Adopt(duplicate));
    EXPECT_NE(nullptr, duplicate);
    std::unique_ptr<kqx::ParameterObject> none;
    EXPECT_FALSE(set.Adopt(none));
    auto fresh = std::make_unique<kqx::ParameterObject>(8);
    EXPECT_TRUE(set.Adopt(fresh));
    EXPECT_EQ(nullptr, fresh);

    ValueIdList list{7, 1};
    set.CollectIds(list, nullptr);
    // Entries already in the list stay in front, even 1, which the set does not hold. 7 is not
    // repeated, and 5, 6 and 8 follow in set order.
    EXPECT_EQ((ValueIdList{7, 1, 5, 6, 8}), list);
}

TEST(ParameterObjectVector, RenameValueDefKeys)
{
    ParameterObjectVector set;
    set.CreateAndSetProperty(1, "value_def", TypedValue(1.5), kq::CreateOrSet, nullptr);
    set.CreateAndSetProperty(2, "value_def", TypedValue(2.5), kq::CreateOrSet, nullptr);
    set.SetProperty(2, "value_2", TypedValue(9.0), kq::CreateOrSet, nullptr);
    set.Create(3, nullptr);
    // Parameter 1 alone is counted. Parameter 2 already has a "value_2", so its 9.0 is kept and
    // "value_def" stays beside it; parameter 3 has neither key.
    EXPECT_EQ(1u, set.RenameValueDefKeys(nullptr));
    EXPECT_EQ(1.5, set.GetDouble(1, "value_2", 0));
    EXPECT_FALSE(set.HasProperty(1, "value_def"));
    EXPECT_EQ(9.0, set.GetDouble(2, "value_2", 0));
    EXPECT_TRUE(set.HasProperty(2, "value_def"));
}

TEST(ParameterObjectRPNCalcVar, VariableNames)
{
    ParameterObjectVector set;
    kqx::ParameterObjectRPNCalcVar variables(set);
    struct Case
    {
        const char* name;
        int32_t index;
        uint32_t id;
    };
    // The cases share one variables object, so their order matters: accepted names are numbered
    // from 0, and refused ones give -1. 131329 and 0x20101 are the same id in decimal and
    // hexadecimal, and "010" is read as octal, giving 8. 0x1FFFFFFFF needs 33 bits and does not
    // fit an id.
    const Case cases[] = {
        {"131329", 0, 131329}, {"0x20101:def_name", 1, 0x20101}, {"010", 2, 8},
        {"131329", 3, 131329},  // added again under a new index
        {"abc", -1, 0},         {"12x:value", -1, 0}, {":value", -1, 0}, {"0x1FFFFFFFF", -1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.index, variables.GetVariableIndex(c.name));
        if (c.index >= 0)
        {
            EXPECT_EQ(c.id, variables.GetParameterIdAt(static_cast<uint32_t>(c.index)));
        }
    }
    // Four names were accepted, so 4 is the first index past the end. It reads as 0 and refuses
    // writes.
    EXPECT_EQ(0u, variables.GetParameterIdAt(4));
    EXPECT_EQ(0.0, variables.GetVariableValue(4));
    EXPECT_FALSE(variables.SetVariableValue(4, 1.0));
    // Without the parameter nothing is read, written or created.
    EXPECT_EQ(0.0, variables.GetVariableValue(0));
    EXPECT_FALSE(variables.SetVariableValue(0, 1.0));
    EXPECT_FALSE(set.Has(131329));
}

// A formula reads one parameter's property and writes another's.
TEST(ParameterObjectRPNCalcVar, FormulaBoundToParameters)
{
    ParameterObjectVector set;
    set.CreateAndSetProperty(0x20001, "value", TypedValue(3.0), kq::CreateOrSet, nullptr);
    set.CreateAndSetProperty(0x20101, "def_name", TypedValue(4.0), kq::CreateOrSet, nullptr);
    set.CreateAndSetProperty(0x60001, "value", TypedValue(0.0), kq::CreateOrSet, nullptr);
    kqx::ParameterObjectRPNCalcVar variables(set);
    RPNCalc calc;
    // Parsing fixes the index of each name, so evaluation has to use the same variables object.
    // 131073 is 0x20001, and a name without a key means "value". The formula multiplies 3.0 by
    // 4.0, stores 12.0 in 0x60001 and reads it back as the result.
    ASSERT_TRUE(calc.Parse("pushvar 131073|pushvar 0x20101:def_name|*|popvar 0x60001|pushvar 0x60001", &variables));
    EXPECT_EQ(12.0, calc.Evaluate(&variables, nullptr));
    EXPECT_EQ(12.0, set.GetDouble(0x60001, "value", 0));
    EXPECT_TRUE(set.IsPropertyModified(0x60001, "value"));

    std::vector<uint32_t> read;
    calc.GetReadVariables(read);
    // The three pushvar steps are counted and the popvar is not. The entries are variable indices
    // rather than ids, so GetParameterIdAt has to translate them.
    ASSERT_EQ(3u, read.size());
    EXPECT_EQ(0x20001u, variables.GetParameterIdAt(read[0]));
    EXPECT_EQ(0x20101u, variables.GetParameterIdAt(read[1]));
}
