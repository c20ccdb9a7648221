/*
 * Checks the text rules for object names that carry an id after "_@": cleaning a name, reading its
 * id, building a unique name, and shifting ids in kernel objects, nested lists and quoted texts.
 * The table tests run rows of input and expected result through one function and print the failing
 * input. The counter behind new ids keeps its value between calls, so the test that uses it reads
 * it first and expects results relative to that. Only the last test runs on the scene fixture,
 * because releasing ids needs a linked subtree.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "VrnDspDbAttributes.h"
#include "VrnDspDbNames.h"
#include "VrnDspDbTestFixture.h"
#include "vp.h"

namespace
{

// Replacement goes byte by byte: the two UTF-8 bytes of the accented letter become two
// underscores, so the length stays the same. The empty name is the exception and yields three
// question marks.
TEST(VrnDspDbNames, SanitizeKeepsLettersDigitsAtUnderscoreDash)
{
    struct Case {
        const char *Name;
        const char *Expected;
    } cases[] = {
        {"", "???"},
        {"my box.v2", "my_box_v2"},
        {"a@b_c-d9", "a@b_c-d9"},
        {"tab\there", "tab_here"},
        {"caf\xc3\xa9", "caf__"},
        {"x;y\"z", "x_y_z"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VrnDspDbSanitizeName(c.Name), c.Expected) << c.Name;
}

TEST(VrnDspDbNames, IdSyntaxTable)
{
    // An Id of -1 means the name carries none. An '@' may stand among the characters after the
    // marker but ends the number, so "Box_@0001@2" reads as 1, while a letter among the digits
    // rejects the name.
    struct Case {
        const char *Name;
        int64_t Id;
    } cases[] = {
        {"Box_@000012", 12},
        {"Box_@000012_more_text", 12},
        {"Box_@12345", 12345},          // five characters are enough
        {"Box_@0012", -1},              // four are not
        {"Box_@00a012", -1},            // a letter among the digits
        {"Box_@@@@@@", -1},             // no digits to read
        {"Box_@@00012", -1},            // "@%d" fails on the second '@'
        {"Box_@0001@2", 1},             // the digits up to the '@'
        {"Box", -1},
        {"Box_@1234567890123", 1234567890123},
        {"Box_@99999999999999999999999", -1}, // beyond 64 bits: no id
    };
    for (const Case &c : cases)
        EXPECT_EQ(VrnDspDbGetNameId(c.Name), c.Id) << c.Name;

    // The marker position is that of the '_' (index 3), and the run end is one past the last
    // digit: the digits fill indexes 5 to 10, so it is 11.
    size_t marker = 0, runEnd = 0;
    EXPECT_EQ(VrnDspDbGetNameIdAt("Box_@000012_tail", &marker, &runEnd), 12);
    EXPECT_EQ(marker, 3u);
    EXPECT_EQ(runEnd, 11u);
}

// An id already in the name is replaced where it stands and the tail is kept. Ids are padded to
// six digits but never cut. In "A_123456_654321", removing the first suffix leaves "A_654321" with
// the second one now at index 1; the search goes on from index 2 and misses it.
TEST(VrnDspDbNames, UniqueNameTable)
{
    struct Case {
        const char *Name;
        int64_t Id;
        const char *Expected;
    } cases[] = {
        {"Box_@000012_tail", 99, "Box_@000099_tail"},
        {"Box_@000012", 7, "Box_@000007"},
        {"Box_123456", 7, "Box_@000007"},          // an old six-digit suffix goes
        {"_123456", 7, "_123456_@000007"},         // not from the first character
        {"A_123456_654321", 5, "A_654321_@000005"}, // the search resumes one further
        {"Box_@0012", 5, "Box_@0012_@000005"},     // no id: marker appended
        {"", 3, "None_@000003"},
        {"Box", 1234567, "Box_@1234567"},          // all digits of a large id
    };
    for (const Case &c : cases)
        EXPECT_EQ(VrnDspDbMakeUniqueName(c.Name, c.Id, false), c.Expected) << c.Name;
}

TEST(VrnDspDbNames, NewAndTemporaryIdsFromTheCounter)
{
    // Passing 0 reads the counter without changing it, so the expectations hold whatever ids were
    // handed out before.
    int64_t counter = VrnDspDbSetIdCounter(0);
    EXPECT_EQ(VrnDspDbMakeUniqueName("P", -1, false), VrnDspDbMakeUniqueName("P", counter + 1, false));
    EXPECT_EQ(VrnDspDbSetIdCounter(0), counter + 1);

    // A temporary id is the offset plus the counter as it stood before the call, which still
    // advances it by one. Starting from 10, the new id above is 11, this one is 11 plus the
    // offset, and the counter ends at 12.
    std::string temporary = VrnDspDbMakeUniqueName("T", -1, true);
    EXPECT_EQ(VrnDspDbGetNameId(temporary.c_str()), counter + 1 + kVrnDspTemporaryIdOffset);
    EXPECT_EQ(VrnDspDbSetIdCounter(0), counter + 2);

    EXPECT_EQ(VrnDspDbSetIdCounter(-5), counter + 2); // only queries
    EXPECT_EQ(VrnDspDbSetIdCounter(counter + 50), counter + 50);
}

TEST(VrnDspDbNames, NamesHaveNoLengthLimit)
{
    std::string longName(700, 'q');
    std::string unique = VrnDspDbMakeUniqueName(longName.c_str(), 42, false);
    EXPECT_EQ(unique, longName + "_@000042");

    VPObjectStruct *object = VPGenStrObject("s", "text", nullptr);
    // The marker sits between two 700-character halves, so both the search and the rewrite have to
    // cope with long text on either side.
    std::string withId = longName + "_@000042_" + longName;
    VrnDspDbSetKernelObjName(object, withId.c_str());
    VrnDspDbShiftKernelIds(object, 8);
    EXPECT_EQ(std::string(VrnDspDbKernelObjName(object)), longName + "_@000050_" + longName);
    VPFreeObject(object);
}

TEST(VrnDspDbNames, SettingANameSanitisesAndRefusesWithoutObject)
{
    LogRecordingFrameServices log;
    VrnDspSetFrameServices(&log);
    EXPECT_EQ(VrnDspDbSetKernelObjName(nullptr, "x"), nullptr);
    EXPECT_TRUE(log.Has("Attempt to set a name to a NULL object ignored.\n", 2));

    VPObjectStruct *object = VPGenStrObject("old", "text", nullptr);
    EXPECT_STREQ(VrnDspDbSetKernelObjName(object, "new name"), "new_name");
    // An empty name clears the stored one: the object holds a null pointer afterwards, while the
    // caller still gets an empty string.
    EXPECT_STREQ(VrnDspDbSetKernelObjName(object, ""), "");
    EXPECT_EQ(object->ObjName, nullptr);
    VPFreeObject(object);
    // The recorder is a local variable, so it has to be uninstalled before it goes out of scope.
    VrnDspSetFrameServices(nullptr);
}

TEST(VrnDspDbNames, IdRangeAndShiftCoverNestedLists)
{
    VPObjectStruct *inner = VPGenListObject("Inner_@000017", nullptr, nullptr);
    VPListObjectAppend(inner, VPGenStrObject("Deep_@000009", "d", nullptr));
    VPObjectStruct *outer = VPGenListObject("Plain", nullptr, nullptr);
    VPListObjectAppend(outer, VPGenStrObject("A_@000005", "a", nullptr));
    VPListObjectAppend(outer, inner);

    // The starting zeros do not count towards the range: low comes out as 5. "Plain" has no id and
    // adds nothing, and the 17 comes from the nested list's own name.
    int64_t low = 0, high = 0;
    VrnDspDbGetIdRange(outer, &low, &high);
    EXPECT_EQ(low, 5);
    EXPECT_EQ(high, 17);

    VrnDspDbShiftKernelIds(outer, 100);
    EXPECT_STREQ(outer->ObjName, "Plain");
    EXPECT_STREQ(VPListObjectGet(outer, 0)->ObjName, "A_@000105");
    EXPECT_STREQ(inner->ObjName, "Inner_@000117");
    EXPECT_STREQ(VPListObjectGet(inner, 0)->ObjName, "Deep_@000109");

    // Widening keeps the bounds it is given.
    int64_t wideLow = 1, wideHigh = 1000;
    VrnDspDbWidenIdRange(outer, &wideLow, &wideHigh);
    EXPECT_EQ(wideLow, 1);
    EXPECT_EQ(wideHigh, 1000);
    VPFreeObject(outer);
}

TEST(VrnDspDbNames, ShiftingQuotedIdsInTexts)
{
    // Only ids inside quotes move, here 5 to 15 and 7 to 17; "c" has no id and stays as it is.
    EXPECT_EQ(VrnDspDbShiftQuotedIds("FX;O\"a_@000005\";LF2,\"b_@000007_x\",\"c\";", 10),
              "FX;O\"a_@000015\";LF2,\"b_@000017_x\",\"c\";");
    // An unmatched quote leaves the whole text alone.
    EXPECT_EQ(VrnDspDbShiftQuotedIds("O\"a_@000005\";O\"b_@000006", 10), "O\"a_@000005\";O\"b_@000006");
    // A shift that would leave the id range is refused for that name.
    std::string huge = "\"h_@" + std::to_string(std::numeric_limits<int64_t>::max() - 1) + "\"";
    EXPECT_EQ(VrnDspDbShiftQuotedIds(huge.c_str(), 10), huge);

    VPObjectStruct *object = VPGenStrObject("k", "v", nullptr);
    AttrIDSetObjectStrAttrib(object, VRN_DSP_ATTR_PARAMS, "FX;O\"k\";O\"p_@000002\";");
    AttrIDSetObjectStrAttrib(object, VRN_DSP_ATTR_DEPENDENTS, "\"d_@000003\"");
    // Both attributes that hold quoted names are shifted, and one the object lacks is not created.
    VrnDspDbShiftAttribIds(object, 40);
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(object, VRN_DSP_ATTR_PARAMS), "FX;O\"k\";O\"p_@000042\";");
    EXPECT_STREQ(AttrIDGetObjectStrAttrib(object, VRN_DSP_ATTR_DEPENDENTS), "\"d_@000043\"");
    EXPECT_EQ(AttrIDGetObjectStrAttrib(object, VRN_DSP_ATTR_AUX_PARAMS), nullptr);
    VPFreeObject(object);
}

using VrnDspDbNamesInScene = VrnDspDbTest;

TEST_F(VrnDspDbNamesInScene, ReleasingIdsGivesThePlaceholderToTheSubtree)
{
    auto *folder = new VrnDspDbObjectClass(VPGenListObject("Folder", nullptr, nullptr),
                                           kVrnDspDbKindGeometry, Geometry(), true, false);
    Geometry()->AddChild(folder, false);
    VrnDspDbObjectClass *point = AddPoint("Pt", folder);
    // Without a real id at the start, the -1 expected after unlinking would prove nothing.
    ASSERT_GT(point->UniqueId, 0);

    folder->Unlink();
    EXPECT_EQ(folder->UniqueId, -1);
    EXPECT_EQ(point->UniqueId, -1);
    EXPECT_EQ(folder->GetName(), "Folder_@999999");
    EXPECT_EQ(point->GetName(), "Pt_@999999");
    EXPECT_EQ(folder->Parent, nullptr);
    // Once unlinked, the folder is no longer reached from the geometry root, so the test frees it.
    delete folder;
}

} // namespace
