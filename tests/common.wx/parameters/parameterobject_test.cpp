/*
 * Exercises single parameter objects, the filters that select them and the observers that collect
 * their ids. RecordingObserver turns notifications into one string, so a test can check their
 * number, order and keys in a single comparison. IdFilter gives the AND, OR and NOT combinators a
 * leaf whose answer is known. The last test feeds both collectors the same sequence of changes to
 * a set and compares the id lists they end up with.
 */
#include <gtest/gtest.h>

#include "common.wx/parameters/modifiedcreatedcollector.h"
#include "common.wx/parameters/modifiedorcreatedcollector.h"
#include "common.wx/parameters/parameterobject.h"
#include "common.wx/parameters/parameterobjectfilterand.h"
#include "common.wx/parameters/parameterobjectfilternot.h"
#include "common.wx/parameters/parameterobjectfilteror.h"
#include "common.wx/parameters/parameterobjectvector.h"

#include <memory>

using kq::PropertyMap;
using kq::TypedValue;
using kqx::ParameterObject;

namespace
{
// Records every notification as "name(id[,key]);".
class RecordingObserver : public kqx::ParameterObjectObserver
{
public:
    bool OnCreated(uint32_t id, ParameterObject*) override
    {
        log << wxString::Format("created(%x);", id);
        return true;
    }
    bool OnPropertyChanged(uint32_t id, ParameterObject*, const wxString& key) override
    {
        log << wxString::Format("changed(%x,", id) << key << ");";
        return true;
    }
    wxString log;
};

// Passes parameters whose id is the given one.
class IdFilter : public kqx::ParameterObjectFilter
{
public:
    explicit IdFilter(uint32_t id) : m_id(id) {}
    bool Test(const ParameterObject& parameter) const override { return parameter.GetId() == m_id; }
    // The caller owns the copy; the combinator test puts such clones in a unique_ptr.
    ParameterObjectFilter* Clone() const override { return new IdFilter(*this); }

private:
    uint32_t m_id;
};

// The lock on "b" comes last, once its text is in the map, so callers get one plain and one
// read-only entry.
PropertyMap TwoEntries()
{
    PropertyMap map;
    map.SetLong("a", 1);
    map.SetString("b", "x");
    map.SetState("b", kq::ReadOnly);
    return map;
}
}

TEST(ParameterObject, SetPropertyNotifiesOnlyRealChanges)
{
    ParameterObject parameter(0x20005);
    RecordingObserver observer;
    EXPECT_TRUE(parameter.SetProperty("value", TypedValue(5), kq::CreateOrSet, &observer));
    EXPECT_TRUE(parameter.SetProperty("value", TypedValue(5), kq::CreateOrSet, &observer));  // equal
    EXPECT_FALSE(parameter.SetProperty("value", TypedValue("text"), kq::CreateOrSet, &observer));  // type fixed
    EXPECT_TRUE(parameter.SetProperty("value", TypedValue(6), kq::CreateOrSet, &observer));
    // Four calls give two notifications: the first creates 5 and the last turns it into 6. The
    // equal value succeeds silently, and the refused text returns false, also silently.
    EXPECT_EQ("changed(20005,value);changed(20005,value);", observer.log);
    EXPECT_EQ(6, parameter.GetLong("value", 0));
}

TEST(ParameterObject, CopiesSetEntryStates)
{
    // Building from a map makes the entries newly created, so the read-only mark that TwoEntries()
    // puts on "b" is not carried over.
    const ParameterObject fromMap(1, TwoEntries());
    EXPECT_TRUE(fromMap.GetProperties().IsCreated("a"));
    EXPECT_TRUE(fromMap.GetProperties().IsCreated("b"));  // read-only in the source

    ParameterObject source(2, TwoEntries());
    // The constructor has just reset "b" to created, so the lock is set again to give the copy a
    // state to drop.
    source.GetProperties().SetState("b", kq::ReadOnly);
    const ParameterObject copy(source);
    EXPECT_EQ(2u, copy.GetId());
    EXPECT_TRUE(copy.GetProperties().IsCreated("b"));

    ParameterObject target(3);
    // Assignment also takes over the id, so 3 becomes 2. It leaves the entries modified, whereas
    // copy construction leaves "b" created.
    target = source;
    EXPECT_EQ(2u, target.GetId());
    EXPECT_TRUE(target.IsModified("a"));
    EXPECT_TRUE(target.IsModified("b"));
    EXPECT_EQ(2u, target.GetPropertyCount());
}

TEST(ParameterObject, CopyFromMaps)
{
    PropertyMap source;
    source.SetDouble("limit", 2.5);
    source.SetDouble("other", 7.0);
    ParameterObject parameter(1);
    // A key absent from the source counts as success here and creates no entry, whereas
    // CopyPropertyFrom below returns false for the same situation.
    EXPECT_TRUE(parameter.CopyPropertyFromMap("missing", source));
    EXPECT_FALSE(parameter.Has("missing"));
    EXPECT_FALSE(parameter.CopyPropertyFrom("x", source, "missing", kq::CreateOrSet, false, nullptr));
    EXPECT_TRUE(parameter.CopyPropertyFrom("limit", source, "", kq::CreateOrSet, false, nullptr));
    EXPECT_EQ(2.5, parameter.GetDouble("limit", 0));
    // The two keys may differ: the source's "other" is stored under "copy".
    EXPECT_TRUE(parameter.CopyPropertyFrom("copy", source, "other", kq::CreateOrSet, false, nullptr));
    EXPECT_EQ(7.0, parameter.GetDouble("copy", 0));

    EXPECT_TRUE(parameter.SetPropertiesFromMap(PropertyMap(), kq::CreateOrSet, nullptr));
    PropertyMap update;
    update.SetString("limit", "refused");  // "limit" is a double
    update.SetLong("fresh", 4);
    // One refused entry makes the result false but does not keep the others out: "fresh" becomes 4
    // while "limit" stays at 2.5.
    EXPECT_FALSE(parameter.SetPropertiesFromMap(update, kq::CreateOrSet, nullptr));
    EXPECT_EQ(4, parameter.GetLong("fresh", 0));
    EXPECT_EQ(2.5, parameter.GetDouble("limit", 0));
}

TEST(ParameterObject, TypeChangeFlagReturnsThePreviousOne)
{
    ParameterObject parameter(1);
    parameter.SetProperty("v", TypedValue(1), kq::CreateOrSet, nullptr);
    // The result is the flag as it was before the call, so false shows that a new entry starts
    // with its type fixed.
    EXPECT_FALSE(parameter.SetTypeChangeAllowed("v", true));
    EXPECT_TRUE(parameter.SetProperty("v", TypedValue("now text"), kq::CreateOrSet, nullptr));
    EXPECT_TRUE(parameter.SetTypeChangeAllowed("v", false));
    EXPECT_EQ(kq::TvString, parameter.GetTypeCode("v"));
}

TEST(ParameterObjectFilter, Combinators)
{
    const ParameterObject p1(1), p2(2);
    const IdFilter is1(1), is2(2);
    struct Case
    {
        const char* name;
        // Owned by the case, so the loop can destroy it before questioning the clone.
        std::unique_ptr<kqx::ParameterObjectFilter> filter;
        bool passes1;
        bool passes2;
    };
    // The two flags are the answers for p1 and p2. NOT without a child passes neither, whereas AND
    // and OR without children pass both. In the OR of NOT 1 and NOT 2, p1 fails the first child
    // but passes the second, and p2 the reverse, so both get through.
    Case cases[] = {
        {"NOT without child", std::make_unique<kqx::ParameterObjectFilterNOT>(), false, false},
        {"NOT", std::make_unique<kqx::ParameterObjectFilterNOT>(is1), false, true},
        {"AND without children", std::make_unique<kqx::ParameterObjectFilterAND>(), true, true},
        {"AND of a filter and its copy", std::make_unique<kqx::ParameterObjectFilterAND>(is1, IdFilter(is1)), true,
         false},
        {"AND of exclusive filters", std::make_unique<kqx::ParameterObjectFilterAND>(is1, is2), false, false},
        {"OR", std::make_unique<kqx::ParameterObjectFilterOR>(is1, is2), true, true},
        {"OR of NOT 1 and NOT 2",
         std::make_unique<kqx::ParameterObjectFilterOR>(kqx::ParameterObjectFilterNOT(is1),
                                                        kqx::ParameterObjectFilterNOT(is2)),
         true, true},
        {"OR without children", std::make_unique<kqx::ParameterObjectFilterOR>(), true, true},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.passes1, kqx::TestFilter(c.filter.get(), p1));
        EXPECT_EQ(c.passes2, kqx::TestFilter(c.filter.get(), p2));
        // A clone is deep: it outlives the original and answers the same.
        std::unique_ptr<kqx::ParameterObjectFilter> clone(kqx::CloneFilter(c.filter.get()));
        c.filter.reset();
        EXPECT_EQ(c.passes1, clone->Test(p1));
        EXPECT_EQ(c.passes2, clone->Test(p2));
    }
    // A null filter means no restriction, so the parameter passes.
    EXPECT_TRUE(kqx::TestFilter(nullptr, p1));
    EXPECT_EQ(nullptr, kqx::CloneFilter(nullptr));
}

TEST(ParameterObjectFilter, AssignmentReplacesChildren)
{
    const ParameterObject p1(1);
    // These children refuse p1, so the final check holds only if they are replaced. Were they
    // joined with the new ones, the AND would still fail on id 2.
    kqx::ParameterObjectFilterAND target(IdFilter(2), IdFilter(2));
    {
        // The source is destroyed at the end of this block, so the target has to own its children
        // by then.
        const kqx::ParameterObjectFilterAND source(IdFilter(1), IdFilter(1));
        target = source;
    }
    EXPECT_TRUE(target.Test(p1));
}

TEST(ParameterObjectCollectors, KeepEachIdOnceInFirstOrder)
{
    kqx::ParameterObjectVector set;
    kqx::ModifiedOrCreatedCollector either;
    kqx::ModifiedCreatedCollector both;
    // The casts give the braced list one element type, which it could not deduce from two
    // different collector classes.
    for (kqx::ParameterObjectObserver* observer : {static_cast<kqx::ParameterObjectObserver*>(&either),
                                                   static_cast<kqx::ParameterObjectObserver*>(&both)})
    {
        // Emptying the set lets the second round create the same ids again, so the second
        // collector hears of them as new too.
        set.DeleteAll();
        set.Create(0x20005, observer);
        set.SetProperty(0x20005, "value", TypedValue(1.0), kq::CreateOrSet, observer);
        set.SetProperty(0x20005, "unit", TypedValue("Hz"), kq::CreateOrSet, observer);
        set.CreateAndSetProperty(0x20001, "value", TypedValue(2.0), kq::CreateOrSet, observer);
        // This id is reported as modified without having been created, which is what makes the two
        // lists of the second collector differ.
        observer->OnModified(0x60001, nullptr);
    }
    EXPECT_EQ((kqx::ValueIdList{0x20005, 0x20001, 0x60001}), either.GetIds());
    EXPECT_EQ((kqx::ValueIdList{0x20005, 0x20001}), both.GetCreatedIds());
    EXPECT_EQ((kqx::ValueIdList{0x20005, 0x20001, 0x60001}), both.GetModifiedIds());
}
