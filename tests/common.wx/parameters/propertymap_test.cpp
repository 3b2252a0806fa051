/*
 * Pins the behaviour of kq::HashText and of the insertion-ordered PropertyMap with its entries.
 * The tests fill a map through its setters or Add methods, call one operation, and compare the
 * result with a text dump of the map from Entries(), which shows order, type, value and state
 * together. In these dumps state 1 is Created, 2 Modified, 3 Clean and 4 ReadOnly; an absent key
 * reads as state 0. Expected values are mostly kept in case tables, with SCOPED_TRACE naming the
 * row that failed. The later tests cover copying between maps, comparison with tolerances, and
 * reading colours, sizes and positions from entries.
 */
#include <gtest/gtest.h>

#include "common.wx/text/hashtext.h"
#include "common.wx/parameters/propertymap.h"

#include <cmath>
#include <limits>

using kq::PropertyMap;
using kq::TypedValue;

namespace
{
// Every entry as "key=type:value@state;" in map order.
wxString Entries(const PropertyMap& map)
{
    wxString all;
    // GetAt returns null past the last entry, which ends the loop. An entry without a value prints
    // as "-", so a null can be told from an empty string.
    for (size_t i = 0; const kq::PropertyMapEntry* entry = map.GetAt(i); ++i)
        all << entry->GetKey() << '=' << entry->GetTypeName() << ':' << entry->GetText("-") << '@'
            << entry->GetState() << ';';
    return all;
}
}

// The hash starts at 0 and takes h = h * 65599 + unit for each UTF-16 unit, modulo 2^32. "AB"
// gives 65 * 65599 + 66 = 4264001. The result has to be the same whether wchar_t is 16 or 32 bits
// wide, hence the rows with a character outside the BMP.
TEST(HashText, OverUtf16CodeUnits)
{
    struct Case
    {
        const char* name;
        // A wxString rather than a const char*, since one row holds an embedded character 0 and
        // others hold characters beyond ASCII.
        wxString text;
        uint32_t hash;
    };
    // U+1F600 is the surrogate pair D83D DE00 in UTF-16.
    const uint32_t pair = (0xD83Du * 65599u + 0xDE00u);
    const Case cases[] = {
        {"empty", "", 0},
        {"one unit", "A", 65},
        {"two units", "AB", 65u * 65599u + 66u},
        {"BMP character above ASCII", wxString(wxUniChar(0x00E4)), 0xE4},
        {"non-BMP character counts as its two surrogates", wxString(wxUniChar(0x1F600)), pair},
        {"units after a non-BMP character", wxString(wxUniChar(0x1F600)) + "A", pair * 65599u + 65u},
        {"wraps modulo 2^32", "abcdefgh",
         [] {
             // uint32_t arithmetic wraps by definition, so this loop is the reference for long
             // keys. "ab" is still 6363201; the third letter already passes 2^32.
             uint32_t h = 0;
             for (const char c : std::string("abcdefgh"))
                 h = h * 65599u + static_cast<unsigned char>(c);
             return h;
         }()},
        {"stops at the first character 0", wxString("AB") + wxUniChar(0) + "C", 65u * 65599u + 66u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.hash, kq::HashText(c.text));
    }
}

// An entry made from a key alone is null and open to any type. Giving it a value, directly or as
// type name plus text, fixes the type. An unknown type name yields a null entry instead of an
// error.
TEST(PropertyMap, EntryConstructors)
{
    const kq::PropertyMapEntry bare("k");
    EXPECT_EQ(kq::TvNull, bare.GetTypeCode());
    EXPECT_EQ(kq::Created, bare.GetState());
    EXPECT_TRUE(bare.IsTypeChangeAllowed());
    EXPECT_EQ(kq::HashText("k"), bare.GetHash());

    const kq::PropertyMapEntry valued("k", TypedValue(5));
    EXPECT_EQ(kq::TvLong, valued.GetTypeCode());
    EXPECT_FALSE(valued.IsTypeChangeAllowed());

    const kq::PropertyMapEntry fromText("k", "double", "2.5");
    EXPECT_EQ(2.5, fromText.GetDoubleStrict(0));
    EXPECT_FALSE(fromText.IsTypeChangeAllowed());
    EXPECT_EQ(kq::TvNull, kq::PropertyMapEntry("k", "nosuchtype", "1").GetTypeCode());
}

// Each mode with the text "7" against an absent key and against a "long" 5.
TEST(PropertyMap, SetModes)
{
    // One row is one SetValue call. The result tells whether the mode was satisfied, not whether
    // something was written: mode 2 returns true for an absent key and adds nothing, while mode 1
    // returns false for the same map.
    struct Case
    {
        int mode;
        bool present;
        bool result;
        const char* entries;  // after the call
        bool changed;
    };
    const char* untouched = "k=long:5@1;";
    const char* created = "k=string:7@1;";
    const char* converted = "k=long:7@2;";
    // Modes 0, 1 and 2 convert the new value to the entry's type, so the text "7" becomes long 7
    // with state 2. Mode 8 toggles: it creates an absent entry and removes a present one. Modes 3,
    // 4, 9 and -1 have equal rows here because a string meets a long; SetModesWithTheSameType
    // shows that mode 3 does store a value of the matching type.
    const Case cases[] = {
        {0, false, true, created, true},     {0, true, true, converted, true},
        {1, false, false, "", false},        {1, true, true, converted, true},
        {2, false, true, "", false},         {2, true, true, converted, true},
        {3, false, true, created, true},     {3, true, false, untouched, false},
        {4, false, true, created, true},     {4, true, false, untouched, false},
        {5, false, true, created, true},     {5, true, true, untouched, false},
        {6, false, false, "", false},        {6, true, false, untouched, false},
        {7, false, true, "", false},         {7, true, false, untouched, false},
        {8, false, true, created, true},     {8, true, true, "", false},
        {9, false, true, created, true},     {9, true, false, untouched, false},
        {-1, false, true, created, true},    {-1, true, false, untouched, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.present ? " present" : " absent"));
        PropertyMap map;
        if (c.present)
            map.SetLong("k", 5);
        // The flag starts as false, so these rows cannot tell a call that leaves it alone from one
        // that writes false.
        bool changed = false;
        EXPECT_EQ(c.result, map.SetValue("k", TypedValue("7"), c.mode, &changed));
        EXPECT_EQ(c.entries, Entries(map));
        EXPECT_EQ(c.changed, changed);
    }
}

TEST(PropertyMap, SetModesWithTheSameType)
{
    // Unconverted modes store a value of the entry's own type.
    for (const int mode : {3, 6, 7})
    {
        SCOPED_TRACE(mode);
        PropertyMap map;
        map.SetLong("k", 5);
        EXPECT_TRUE(map.SetValue("k", TypedValue(9), mode));
        EXPECT_EQ("k=long:9@2;", Entries(map));
    }
    // A text that is no number leaves the entry in the converting modes.
    for (const int mode : {0, 1, 2})
    {
        SCOPED_TRACE(mode);
        PropertyMap map;
        map.SetLong("k", 5);
        EXPECT_FALSE(map.SetValue("k", TypedValue("x7"), mode));
        EXPECT_FALSE(map.SetValue("k", TypedValue(1e12), mode)) << "outside the 32-bit range";
        EXPECT_EQ("k=long:5@1;", Entries(map));
    }
}

// "*" stands for all entries in other calls, so it must not become a real key; "?" and the empty
// key are refused as well. Modes 2 and 7 return true for an ordinary absent key but false here, so
// the key check outranks the mode.
TEST(PropertyMap, ReservedKeysAreRefusedInEveryMode)
{
    for (const char* key : {"*", "?", ""})
        for (int mode = -1; mode <= 9; ++mode)
        {
            SCOPED_TRACE(testing::Message() << "'" << key << "' mode " << mode);
            PropertyMap map;
            map.SetLong("k", 5);
            bool changed = false;
            EXPECT_FALSE(map.SetValue(key, TypedValue(1), mode, &changed));
            EXPECT_EQ("k=long:5@1;", Entries(map));
            EXPECT_FALSE(changed);
        }
}

TEST(PropertyMap, EqualValueChangesNeitherStateNorFlag)
{
    PropertyMap map;
    map.SetDouble("d", 1.0);
    bool changed = false;
    EXPECT_TRUE(map.SetValue("d", TypedValue(1.0 + 1e-16), kq::CreateOrSet, &changed)) << "within the tolerance";
    EXPECT_EQ(kq::Created, map.GetState("d"));
    EXPECT_FALSE(changed);

    // From state 3 a counted write would show as state 2, which makes this a sharper check than
    // the one on a freshly created entry.
    map.MarkUnmodified("d");
    EXPECT_TRUE(map.SetValue("d", TypedValue(1.0), kq::CreateOrConvert, &changed));
    EXPECT_EQ(kq::Clean, map.GetState("d"));
    EXPECT_FALSE(changed);
}

// The first value fixes an entry's type. A setter of another type then returns false and changes
// nothing until SetTypeChangeAllowed opens the entry.
TEST(PropertyMap, TypeStaysUnlessItMayChange)
{
    PropertyMap map;
    EXPECT_TRUE(map.SetLong("a", 5));
    EXPECT_TRUE(map.IsCreated("a"));
    EXPECT_FALSE(map.SetDouble("a", 2.5));
    EXPECT_EQ("a=long:5@1;", Entries(map));

    // Returns the number of entries reached: 1 for a present key, 0 for an absent one.
    EXPECT_EQ(1u, map.SetTypeChangeAllowed("a", true));
    EXPECT_TRUE(map.IsTypeChangeAllowed("a"));
    EXPECT_TRUE(map.SetDouble("a", 2.5));
    EXPECT_EQ("a=double:2.5@2;", Entries(map));
    EXPECT_EQ(0u, map.SetTypeChangeAllowed("absent", true));
    EXPECT_FALSE(map.IsTypeChangeAllowed("absent"));
}

TEST(PropertyMap, StateTransitions)
{
    PropertyMap map;
    map.SetLong("a", 1);
    map.SetLong("b", 2);
    // Newly created entries do not count as modified.
    EXPECT_FALSE(map.HasModified());

    EXPECT_TRUE(map.SetLong("a", 10));
    EXPECT_TRUE(map.IsModified("a"));
    EXPECT_TRUE(map.HasModified());
    EXPECT_EQ(0u, map.MarkModified("a")) << "already modified";

    // Counts the entries whose state changes: "a" goes from 2 to 3 and "b" from 1 to 3. A second
    // call finds nothing left to change and returns 0.
    EXPECT_EQ(2u, map.MarkAllUnmodifiedCount());
    EXPECT_EQ(kq::Clean, map.GetState("a"));
    EXPECT_EQ(0u, map.MarkAllUnmodifiedCount());
    EXPECT_TRUE(map.SetLong("b", 20));
    // "b" is already modified through SetLong, so "a" alone is counted.
    EXPECT_EQ(1u, map.MarkAllModifiedCount());
    EXPECT_EQ("a=long:10@2;b=long:20@2;", Entries(map));

    // Read-only is entered and left only by writing the state.
    EXPECT_EQ(kq::Modified, map.SetState("a", kq::ReadOnly));
    // SetState returned the previous state, Modified. From here on neither MarkModified nor
    // MarkUnmodified moves the entry.
    EXPECT_TRUE(map.IsReadOnly("a"));
    EXPECT_EQ(0u, map.MarkModified("a"));
    map.MarkUnmodified("a");
    EXPECT_TRUE(map.IsReadOnly("a"));
    for (const int mode : {0, 1, 2, 3, 6, 7})
        EXPECT_FALSE(map.SetValue("a", TypedValue(11), mode)) << mode;
    EXPECT_EQ(10, map.GetLong("a", 0));
    // Read-only protects the value, not the key: the entry can be renamed and takes its state
    // along, as the compare below confirms.
    EXPECT_TRUE(map.RenameKey("a", "c"));
    EXPECT_TRUE(map.CompareAndSetState("c", kq::ReadOnly, kq::Clean));
    // The state is Clean by now, so the expected ReadOnly no longer matches and nothing is
    // written.
    EXPECT_FALSE(map.CompareAndSetState("c", kq::ReadOnly, kq::Created));
    // GetState gives 0 for an absent key, but expecting 0 does not match absence, and the call
    // fails.
    EXPECT_FALSE(map.CompareAndSetState("absent", 0, kq::Created));
    EXPECT_TRUE(map.SetLong("c", 12));

    map.SetState("b", kq::ReadOnly);
    EXPECT_TRUE(map.SetValue("b", TypedValue(1), kq::CreateOrRemove)) << "a read-only entry can be removed";
    EXPECT_FALSE(map.Has("b"));

    EXPECT_EQ(0, map.GetState("absent"));
    // Setting the state of an absent key returns 0 and must not create an entry.
    EXPECT_EQ(0, map.SetState("absent", kq::Modified));
    EXPECT_FALSE(map.Has("absent"));
}

TEST(PropertyMap, AllKeysOperations)
{
    PropertyMap map;
    map.SetLong("a", 1);
    map.SetString("b", "x");
    map.SetState("b", kq::ReadOnly);
    // With "*" the result is the number of entries visited, not changed: the read-only "b" is
    // counted but stays at state 4. For a single read-only key the same method returns 0.
    EXPECT_EQ(2u, map.MarkModified("*"));
    EXPECT_EQ("a=long:1@2;b=string:x@4;", Entries(map));
    map.MarkUnmodified("*");
    EXPECT_EQ("a=long:1@3;b=string:x@4;", Entries(map));
    // For "*" the result is the entry count, where a single key would give its previous state
    // (here 3 or 4). Writing the state also lifts read-only from "b".
    EXPECT_EQ(2, map.SetState("*", kq::Created));
    EXPECT_EQ("a=long:1@1;b=string:x@1;", Entries(map));
    // Both entries are at state 1 and so match the expected state; both move to 3.
    EXPECT_EQ(2u, map.CompareAndSetAllStates(kq::Created, kq::Clean));
    EXPECT_EQ(2u, map.SetTypeChangeAllowed("*", true));
    EXPECT_TRUE(map.IsTypeChangeAllowed("a") && map.IsTypeChangeAllowed("b"));
    // "x" has no number: one entry fails, the other converts.
    EXPECT_FALSE(map.ConvertType("*", kq::TvDouble));
    EXPECT_EQ("a=double:1@3;b=string:x@3;", Entries(map));
    // "b" is a string already, which counts as success, so the whole call returns true this time.
    // The states stay at 3 through both conversions.
    EXPECT_TRUE(map.ConvertType("*", kq::TvString));
    EXPECT_EQ("a=string:1@3;b=string:x@3;", Entries(map));
}

TEST(PropertyMap, ConvertType)
{
    struct Case
    {
        const char* name;
        const char* text;
        bool allowType;
        const char* typeName;
        bool result;
        const char* entries;
    };
    // Asking for the current type succeeds even when the type is fixed. 420 does not fit int8,
    // whose largest value is 127, so the string stays whole rather than being cut down.
    const Case cases[] = {
        {"same type counts as success", "42", false, "string", true, "k=string:42@3;"},
        {"type fixed", "42", false, "long", false, "k=string:42@3;"},
        {"converted, state kept", "42", true, "long", true, "k=long:42@3;"},
        {"a failed conversion keeps the value", "x", true, "long", false, "k=string:x@3;"},
        {"out of range keeps the value", "420", true, "int8", false, "k=string:420@3;"},
        {"unknown type name changes nothing", "42", true, "number", false, "k=string:42@3;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PropertyMap map;
        map.SetString("k", c.text);
        // State 3 makes a kept state visible: it differs both from the 1 of a new entry and from
        // the 2 left by a write.
        map.MarkUnmodified("k");
        map.SetTypeChangeAllowed("k", c.allowType);
        EXPECT_EQ(c.result, map.ConvertTypeByName("k", c.typeName));
        EXPECT_EQ(c.entries, Entries(map));
    }
    PropertyMap map;
    // With no entry to convert, ConvertType reports success.
    EXPECT_TRUE(map.ConvertType("absent", kq::TvLong));
}

// Resetting turns the entry into a null, which is a change of type, so it is refused while the
// type is fixed. Once allowed it leaves the state alone.
TEST(PropertyMap, ResetValue)
{
    kq::PropertyMapEntry fixed("k", TypedValue(5));
    EXPECT_FALSE(fixed.ResetValue());
    EXPECT_EQ(5, fixed.GetLong(0));
    fixed.SetTypeChangeAllowed(true);
    fixed.MarkUnmodified();
    EXPECT_TRUE(fixed.ResetValue());
    EXPECT_EQ(kq::TvNull, fixed.GetTypeCode());
    EXPECT_EQ(kq::Clean, fixed.GetState());
}

// Each getter on each kind of entry and on an absent key.
TEST(PropertyMap, TypedGettersWithDefaults)
{
    PropertyMap map;
    map.AddBool("bool", true);
    map.AddLong("long", -5);
    map.Add("ulong", TypedValue(7u));
    map.AddDouble("double", 2.5);
    map.Add("float", TypedValue(1.5f));
    map.AddString("digits", "12");
    map.AddString("word", "abc");
    map.Add("null", TypedValue());
    struct Case
    {
        // The default in each column differs from the values that column expects by conversion,
        // except for getBool, whose default true equals them; the checks after the loop use false
        // there.
        const char* key;
        int32_t getLong;         // default -1
        uint32_t getULong;       // default 99
        double getDouble;        // default -1
        bool getBool;            // default true
        const char* getText;     // default "def"
        const char* getString;   // default "def"
        int32_t getLongStrict;   // default -1
        uint32_t getULongStrict; // default 99
        double getDoubleStrict;  // default -1
        bool isBoolTrue;
    };
    // The plain getters convert: 2.5 reads as 3 and 1.5 as 2, halves rounding away from zero, and
    // text is parsed. -5 has no unsigned form, so GetULong gives its default 99. The strict
    // getters accept their exact type alone, so a float does not satisfy GetDoubleStrict. GetText
    // renders any value but null, while GetString wants a string entry.
    const Case cases[] = {
        {"bool", 1, 1, 1, true, "1", "def", -1, 99, -1, true},
        {"long", -5, 99, -5, true, "-5", "def", -5, 99, -1, false},
        {"ulong", 7, 7, 7, true, "7", "def", -1, 7, -1, false},
        {"double", 3, 3, 2.5, true, "2.5", "def", -1, 99, 2.5, false},
        {"float", 2, 2, 1.5, true, "1.5", "def", -1, 99, -1, false},
        {"digits", 12, 12, 12, true, "12", "12", -1, 99, -1, false},
        {"word", -1, 99, -1, true, "abc", "abc", -1, 99, -1, false},
        {"null", -1, 99, -1, true, "def", "def", -1, 99, -1, false},
        {"absent", -1, 99, -1, true, "def", "def", -1, 99, -1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.getLong, map.GetLong(c.key, -1));
        EXPECT_EQ(c.getULong, map.GetULong(c.key, 99));
        EXPECT_EQ(c.getDouble, map.GetDouble(c.key, -1));
        // GetFloat has no column of its own; it must equal the GetDouble result narrowed to float.
        EXPECT_EQ(static_cast<float>(c.getDouble), map.GetFloat(c.key, -1));
        EXPECT_EQ(c.getBool, map.GetBool(c.key, true));
        EXPECT_EQ(c.getText, map.GetText(c.key, "def"));
        EXPECT_EQ(c.getString, map.GetString(c.key, "def"));
        EXPECT_EQ(c.getLongStrict, map.GetLongStrict(c.key, -1));
        EXPECT_EQ(c.getULongStrict, map.GetULongStrict(c.key, 99));
        EXPECT_EQ(c.getDoubleStrict, map.GetDoubleStrict(c.key, -1));
        EXPECT_EQ(c.isBoolTrue, map.IsBoolTrue(c.key));
    }
    // A text that is no number gives the default, just as an absent key does.
    EXPECT_FALSE(map.GetBool("word", false));
    EXPECT_FALSE(map.GetBool("absent", false));
}

TEST(PropertyMap, ValuesAndTypes)
{
    PropertyMap map;
    map.AddLong("long", 3);
    EXPECT_EQ(kq::TvLong, map.GetTypeCode("long"));
    EXPECT_EQ("long", map.GetTypeName("long"));
    EXPECT_TRUE(map.HasType("long", kq::TvLong));
    EXPECT_TRUE(map.HasTypeName("long", "long"));
    EXPECT_FALSE(map.HasTypeName("long", "LONG")) << "exact text";
    EXPECT_EQ(0u, map.GetTypeCode("absent"));
    EXPECT_EQ("null", map.GetTypeName("absent"));
    // An absent key has the type name "null", yet HasType denies it even TvNull.
    EXPECT_FALSE(map.HasType("absent", kq::TvNull));

    EXPECT_EQ(&map.GetValue("long"), &map.Find("long")->GetValue()) << "the value itself";
    // GetValue returns a reference, so for an absent key it refers to a shared empty value;
    // GetValueCopy takes a default for that case.
    EXPECT_TRUE(map.GetValue("absent").IsSharedEmpty());
    EXPECT_EQ(3, map.GetValueCopy("long", TypedValue(9)).ToLong(0));
    EXPECT_EQ(9, map.GetValueCopy("absent", TypedValue(9)).ToLong(0));
}

TEST(PropertyMap, InsertionOrderRemoveAndRename)
{
    PropertyMap map;
    EXPECT_TRUE(map.IsEmpty());
    // A sorted map would give A, a, m, z; the dump must show the order of the calls.
    for (const char* key : {"z", "a", "m", "A"})
        EXPECT_TRUE(map.AddString(key, key));
    EXPECT_FALSE(map.AddLong("a", 1)) << "the key exists";
    EXPECT_EQ("z=string:z@1;a=string:a@1;m=string:m@1;A=string:A@1;", Entries(map)) << "letter case matters";

    EXPECT_TRUE(map.Remove("a"));
    EXPECT_FALSE(map.Remove("a"));
    EXPECT_EQ("z=string:z@1;m=string:m@1;A=string:A@1;", Entries(map));

    EXPECT_FALSE(map.RenameKey("z", "m")) << "the new key exists";
    EXPECT_FALSE(map.RenameKey("absent", "new"));
    // State 3 and the first place in the order are what the rename has to preserve.
    map.SetState("z", kq::Clean);
    EXPECT_TRUE(map.RenameKey("z", "zz"));
    EXPECT_EQ("zz=string:z@3;m=string:m@1;A=string:A@1;", Entries(map));
    // ASSERT rather than EXPECT, since the next check dereferences the pointer.
    ASSERT_NE(nullptr, map.Find("zz"));
    // The hash stored in the entry has to be recomputed from the new key.
    EXPECT_EQ(kq::HashText("zz"), map.Find("zz")->GetHash());
    EXPECT_FALSE(map.Has("z"));

    wxArrayString keys;
    keys.Add("before");
    // Keys are appended to what the array already holds, and the result counts the appended ones:
    // 3, with 4 in the array.
    EXPECT_EQ(3u, map.GetKeys(keys));
    EXPECT_EQ("before,zz,m,A", wxJoin(keys, ','));
    // The null past the end is what the loop in Entries() relies on.
    EXPECT_EQ(nullptr, map.GetAt(3));

    map.Clear();
    EXPECT_TRUE(map.IsEmpty());
}

TEST(PropertyMap, AddFromText)
{
    PropertyMap map;
    EXPECT_TRUE(map.AddFromText("n", "uint16", "65535"));
    // An unknown type name still adds the entry, as a null; the call fails when the key exists, as
    // the next check shows.
    EXPECT_TRUE(map.AddFromText("x", "unknown", "1"));
    EXPECT_FALSE(map.AddFromText("n", "long", "1"));
    EXPECT_EQ("n=uint16:65535@1;x=null:-@1;", Entries(map));
    EXPECT_FALSE(map.Find("n")->IsTypeChangeAllowed());
}

TEST(PropertyMap, CopyKeepsEverything)
{
    PropertyMap map;
    map.SetLong("a", 1);
    map.SetString("b", "x");
    map.SetState("b", kq::ReadOnly);
    map.SetTypeChangeAllowed("a", true);
    PropertyMap copy(map);
    EXPECT_EQ(Entries(map), Entries(copy));
    EXPECT_TRUE(copy.IsTypeChangeAllowed("a"));
    PropertyMap assigned;
    // Assignment replaces the whole content, so "old" must be gone afterwards.
    assigned.SetLong("old", 1);
    assigned = map;
    EXPECT_EQ(Entries(map), Entries(assigned));
    // Self-assignment must not clear the map before copying from it.
    assigned = assigned;
    EXPECT_EQ(Entries(map), Entries(assigned));
}

TEST(PropertyMap, SetFromOtherMaps)
{
    PropertyMap source;
    source.SetLong("a", 1);
    source.SetString("b", "x");

    PropertyMap map;
    // The target key comes first, then the source map and its key. The stored value keeps the
    // source's type.
    EXPECT_TRUE(map.SetFromOther("c", source, "a", kq::CreateOrSet));
    EXPECT_TRUE(map.SetFromOtherSameKey("b", source, kq::CreateOrSet));
    EXPECT_TRUE(map.SetFromOtherSameKey("absent", source, kq::CreateOrSet)) << "nothing to take";
    EXPECT_EQ("c=long:1@1;b=string:x@1;", Entries(map));

    EXPECT_FALSE(map.SetString("c", "2")) << "\"c\" is a \"long\"";
    EXPECT_FALSE(map.SetAll(source, kq::SetExisting)) << "\"a\" is absent here";
    // An empty source leaves nothing to fail, so even SetExisting succeeds.
    EXPECT_TRUE(map.SetAll(PropertyMap(), kq::SetExisting));
    // "b" holds an equal value and stays at state 1; "a" is new and goes to the end of the order.
    EXPECT_TRUE(map.SetAll(source, kq::CreateOrSet));
    EXPECT_EQ("c=long:1@1;b=string:x@1;a=long:1@1;", Entries(map));

    // Within one map.
    EXPECT_FALSE(map.CopyValue("x", "absent", kq::CreateOrSet));
    // CopyValue also takes the target key first, but unlike SetFromOther it fails when the source
    // key is absent. Copying an entry onto itself succeeds and leaves its state at 1.
    EXPECT_TRUE(map.CopyValue("a", "a", kq::CreateOrSet));
    EXPECT_TRUE(map.CopyValue("d", "b", kq::CreateOrSet));
    EXPECT_TRUE(map.SetFromOther("e", map, "a", kq::CreateOrSet));
    EXPECT_FALSE(map.SetFromOther("a", map, "b", kq::CreateOrConvert)) << "\"x\" to long fails";
    EXPECT_EQ("c=long:1@1;b=string:x@1;a=long:1@1;d=string:x@1;e=long:1@1;", Entries(map));
    // Removing entries while walking the live map would shift those not yet visited, so the source
    // has to be captured first.
    EXPECT_TRUE(map.SetAll(map, kq::CreateOrRemove)) << "removes each entry of its own snapshot";
    EXPECT_TRUE(map.IsEmpty());
}

TEST(PropertyMap, ValuesEqual)
{
    PropertyMap map;
    map.SetDouble("d1", 100.0);
    map.SetDouble("d2", 100.5);
    map.SetDouble("nan", std::nan(""));
    map.SetLong("l1", 5);
    map.SetLong("l2", 5);
    map.SetULong("u", 5);
    map.SetString("s1", "a");
    map.SetString("s2", "a");
    map.Add("n1", TypedValue());
    map.Add("n2", TypedValue());
    struct Case
    {
        const char* a;
        const char* b;
        double relative;
        double absolute;
        bool equal;
    };
    // d1 and d2 differ by 0.5. The absolute limit is inclusive: 0.5 passes, 0.4 does not. The
    // relative limit scales with the values: 0.005 * 100.5 = 0.5025 is enough, 0.004 * 100.5 =
    // 0.402 is not. NaN equals NaN and no number, however wide the tolerance. A long 5 and a ulong
    // 5 differ by type, and an absent key compares as null.
    const Case cases[] = {
        {"d1", "d2", 0.0, 0.5, true},          {"d1", "d2", 0.0, 0.4, false},
        {"d2", "d1", 0.005, 0.0, true},        {"d2", "d1", 0.004, 0.0, false},
        {"nan", "d1", 1.0, 1e300, false},      {"nan", "nan", 0.0, 0.0, true},
        {"l1", "l2", 0.0, 0.0, true},          {"l1", "u", 0.0, 0.0, false},
        {"s1", "s2", 0.0, 0.0, true},          {"n1", "n2", 0.0, 0.0, true},
        {"absent1", "absent2", 0.0, 0.0, true}, {"absent", "n1", 0.0, 0.0, true},
        {"absent", "l1", 0.0, 0.0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        EXPECT_EQ(c.equal, map.ValuesEqual(c.a, c.b, c.relative, c.absolute));
    }
}

TEST(PropertyMap, ToDebugText)
{
    PropertyMap map;
    map.SetLong("a", 5);
    map.Add("n", TypedValue());
    // The separator is used twice per line, between key and type and between type and value; a
    // null has empty text.
    EXPECT_EQ("'a' = 'long' = '5'\n'n' = 'null' = ''\n", map.ToDebugText(" = "));
}

TEST(PropertyMap, Colours)
{
    PropertyMap map;
    map.SetULong("red", 255);
    map.SetString("blue text", "16711680");
    map.SetString("word", "abc");
    map.Add("null", TypedValue());
    map.SetULong("argb", 0x80112233);
    const wxColour def(10, 20, 30, 40);
    struct Case
    {
        const char* key;
        wxColour colour;
    };
    // GetColour reads red from the lowest byte: 255 is pure red and 16711680 (0xFF0000) pure blue,
    // both opaque. "word" has a value but no number, so the default's red, green and blue come
    // back with alpha 255; null and absent return the default with its alpha of 40.
    const Case cases[] = {
        {"red", wxColour(255, 0, 0, 255)},
        {"blue text", wxColour(0, 0, 255, 255)},
        {"word", wxColour(10, 20, 30, 255)},
        {"null", def},
        {"absent", def},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        const wxColour got = map.GetColour(c.key, def);
        EXPECT_EQ(c.colour, got);
        EXPECT_EQ(c.colour.Alpha(), got.Alpha());
    }
    // ReadColour uses the opposite byte order, with alpha on top: 0x80112233 is alpha 0x80, red
    // 0x11, green 0x22, blue 0x33.
    const wxColour argb = kq::ReadColour(map, "argb");
    EXPECT_EQ(wxColour(0x11, 0x22, 0x33, 0x80), argb);
    EXPECT_EQ(0x80, argb.Alpha());
    const wxColour transparent = kq::ReadColour(map, "absent");
    EXPECT_EQ(wxColour(0, 0, 0, 0), transparent);
    EXPECT_EQ(0, transparent.Alpha());
}

TEST(PropertyMap, SizesPositionsAndPairs)
{
    PropertyMap map;
    EXPECT_EQ(wxSize(7, 8), kq::ReadScaledSize(map, wxSize(7, 8)));
    map.SetLong("width", 101);
    map.SetLong("y", -101);
    map.SetDouble("scaling factor", 0.5);
    // Width is 101 * 0.5 = 50.5, cut to 50. Height is absent, and its default is scaled as well: 8
    // * 0.5 = 4.
    EXPECT_EQ(wxSize(50, 4), kq::ReadScaledSize(map, wxSize(7, 8)));
    // Fractions are cut towards zero: the default x 7 gives 3.5 and then 3, and y gives -50.5 and
    // then -50, where rounding down would give -51.
    EXPECT_EQ(wxPoint(3, -50), kq::ReadScaledPosition(map, wxPoint(7, 8)));
    map.SetTypeChangeAllowed("scaling factor", true);
    map.SetDouble("scaling factor", 1e300);
    EXPECT_EQ(std::numeric_limits<int32_t>::max(), kq::ReadScaledSize(map, wxSize()).GetWidth()) << "held to 32 bits";
    // GetIntPair ignores the scaling factor, so 101 comes back as stored; "height" is absent and
    // takes the second default.
    EXPECT_EQ(std::make_pair(101, 9), map.GetIntPair({5, 9}, "width", "height"));
}
