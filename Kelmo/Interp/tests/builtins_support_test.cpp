// The list-argument check the kernel bindings use, and upper-casing names.
#include <gtest/gtest.h>

#include "InterpTestFixture.h"
#include "VornBuiltinsSupport.h"

namespace {

VPObjectStruct *NumberList(int Count)
{
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    for (int i = 0; i < Count; ++i)
        VPListObjectAppend(list, VPGenNUMValObject(i));
    // The members are the numbers 0 to Count - 1, and the caller frees the list.
    return list;
}

TEST_F(InterpTest, FetchTypedListParamsChecksCountAndTypes)
{
    VPObjectStruct *three = NumberList(3);
    // The types go by position, and the last entry accepts an object of any type.
    const int numbers[3] = {VP_OBJ_NUMERIC, VP_OBJ_NUMERIC, kFetchAnyType};

    // At least two: the first two are checked and returned, themselves.
    VPObjectStruct **two = FetchTypedListParams(three, numbers, -2, "F");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two[0], VPListObjectGet(three, 0));
    EXPECT_EQ(two[1], VPListObjectGet(three, 1));
    // The array is the caller's to delete, but its entries are the list's own members and must not
    // be freed through it.
    delete[] two;
    // A positive count asks for exactly that many members, a negative one for at least that many.
    VPObjectStruct **all = FetchTypedListParams(three, numbers, 3, "F");
    ASSERT_NE(all, nullptr);
    delete[] all;

    // Three members are too many for exactly 2 and too few for at least 4; the message gives the
    // size without its sign.
    const struct {
        int Count;
        const int *Types;
        const char *Message;
    } refused[] = {
        {2, numbers, "F: Expected a list of parameters of size 2."},
        {-4, numbers, "F: Expected a list of parameters of size 4."},
    };
    for (const auto &c : refused) {
        Host.Clear();
        EXPECT_EQ(FetchTypedListParams(three, c.Types, c.Count, "F"), nullptr);
        EXPECT_NE(Host.AllText().find(c.Message), std::string::npos) << Host.AllText();
    }
    const int points[1] = {VP_OBJ_POINT};
    Host.Clear();
    // The count is right here, but member 0 is a number where a point is asked for, so the type
    // check refuses it.
    EXPECT_EQ(FetchTypedListParams(three, points, -1, "G"), nullptr);
    EXPECT_NE(Host.AllText().find("G: list parameter 0 (first parameter index 0) is of type "),
              std::string::npos)
        << Host.AllText();
    VPObjectStruct *number = VPGenNUMValObject(1);
    Host.Clear();
    EXPECT_EQ(FetchTypedListParams(number, numbers, 1, "H"), nullptr);
    EXPECT_NE(Host.AllText().find("H: Expected a list object of parameters of size 1."),
              std::string::npos);
    VPFreeObject(number);
    VPFreeObject(three);
}

TEST(BuiltinSupport, UpperCaseObjectNamesReachesNestedMembers)
{
    VPObjectStruct *inner = VPGenLISTObject(nullptr);
    VPObjectStruct *leaf = VPGenNUMValObject(1);
    VPSetObjectName(leaf, "leaf");
    VPListObjectAppend(inner, leaf);
    VPSetObjectName(inner, "Inner");
    // Inner becomes a member of outer, which puts leaf two levels down. The names change in place,
    // so the pointers kept from before show the result.
    VPObjectStruct *outer = VPGenLISTObject(inner);
    VPSetObjectName(outer, "outer");
    EXPECT_EQ(UpperCaseObjectNames(outer), outer);
    EXPECT_STREQ(VPGetObjectName(outer), "OUTER");
    EXPECT_STREQ(VPGetObjectName(inner), "INNER");
    EXPECT_STREQ(VPGetObjectName(leaf), "LEAF");
    VPFreeObject(outer);
}

TEST(BuiltinSupport, PrimitiveResolutionIsEvenAndAtLeastTwo)
{
    const struct {
        double Resolution;
        // The fraction is dropped and an odd number goes down to the even one below, so 7.9
        // becomes 7 and then 6. Anything under 2, negative numbers included, gives 2, and 1e12,
        // far beyond an int, stops at 4096.
        int Expected;
    } cases[] = {{3, 2}, {5, 4}, {7, 6}, {7.9, 6}, {20, 20}, {-4, 2}, {0, 2}, {1e12, 4096}};
    for (const auto &c : cases)
        EXPECT_EQ(VornPrimResolutionOf(c.Resolution), c.Expected) << c.Resolution;
}

} // namespace
