// List objects: reads past the end, inserting (replacing, shifting, closing
// with null), deleting, refusing a list inside itself, and the conversions to
// and from chains.
#include <vector>

#include <gtest/gtest.h>

#include "vp_test_support.h"

using vp_test::Num;
using vp_test::ReportRecorder;

namespace {

// A list of numeric objects holding the given values.
VPObjectStruct *ListOf(const std::vector<double> &Values)
{
    // The list takes over each number appended to it, so a test that frees the list must not free
    // its elements as well.
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    for (double v : Values)
        VPListObjectAppend(list, Num(v));
    return list;
}

// Reads U.R of each element up to VPListObjectLength, so the elements must be numeric. The length
// stops at the first null, so anything stored beyond a gap does not show up here.
std::vector<double> ValuesOf(const VPObjectStruct *List)
{
    std::vector<double> values;
    for (int i = 0; i < VPListObjectLength(List); ++i)
        values.push_back(VPListObjectGet(List, i)->U.R);
    return values;
}

} // namespace

TEST(Lists, GetIsNullBeforeTheStartAtTheEndAndPastTheArray)
{
    VPObjectStruct *list = ListOf({1, 2, 3});
    EXPECT_EQ(VPListObjectGet(list, 2)->U.R, 3.0);
    // Index 3 is the slot of the closing null, so it gives the same answer as an index outside the
    // list.
    EXPECT_EQ(VPListObjectGet(list, 3), nullptr);
    EXPECT_EQ(VPListObjectGet(list, -1), nullptr);
    // ListMaxLen is the size of the array, not of the list, so this index is the first one with no
    // slot behind it.
    EXPECT_EQ(VPListObjectGet(list, list->U.Lst.ListMaxLen), nullptr);
    EXPECT_EQ(VPListObjectGet(list, 1 << 30), nullptr);
    VPFreeObject(list);
}

TEST(Lists, AppendGrowsTheArrayKeepingOrderAndAClosingNull)
{
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    std::vector<double> expected;
    for (int i = 0; i < 1000; ++i) {
        VPListObjectAppend(list, Num(i));
        expected.push_back(i);
    }
    EXPECT_EQ(ValuesOf(list), expected);
    // Strictly greater, because slot 1000 must exist to hold the closing null after elements 0 to
    // 999.
    EXPECT_GT(list->U.Lst.ListMaxLen, 1000);
    EXPECT_EQ(list->U.Lst.PObjList[1000], nullptr);
    VPObjectStruct *element = VPListObjectGet(list, 637);
    EXPECT_EQ(VPListObjectFind(list, element), 637);
    // The stranger holds 0, the same value as element 0, yet must not be found: the search
    // compares pointers, not values.
    VPObjectStruct *stranger = Num(0);
    EXPECT_EQ(VPListObjectFind(list, stranger), -1);
    VPListObjectAppend(list, nullptr); // nothing to append
    EXPECT_EQ(VPListObjectLength(list), 1000);
    VPFreeObject(stranger);
    VPFreeObject(list);
}

TEST(Lists, InsertReplacesWithoutFreeingAndPastTheEndLeavesAGap)
{
    VPObjectStruct *list = ListOf({0, 1});
    // Fetched before the insert, because afterwards the list no longer leads to this object and
    // the test could not free it.
    VPObjectStruct *replaced = VPListObjectGet(list, 1);
    VPListObjectInsert(list, 1, Num(10));
    EXPECT_EQ(ValuesOf(list), (std::vector<double>{0, 10}));
    VPFreeObject(replaced); // the caller's again

    // The list has two elements, so writing slot 4 leaves slots 2 and 3 null. The length still
    // ends at the first null and stays 2.
    VPListObjectInsert(list, 4, Num(40));
    EXPECT_EQ(VPListObjectLength(list), 2);
    EXPECT_EQ(VPListObjectGet(list, 2), nullptr);
    EXPECT_EQ(VPListObjectGet(list, 3), nullptr);
    VPListObjectInsert(list, 2, Num(20));
    // Filling slot 3 closes the gap, and the element stored earlier in slot 4 joins the list: the
    // length goes from 3 to 5 in one step.
    VPListObjectInsert(list, 3, Num(30));
    EXPECT_EQ(ValuesOf(list), (std::vector<double>{0, 10, 20, 30, 40}));

    // An element left past a gap still belongs to the list (ASan checks the leak).
    VPListObjectInsert(list, 9, Num(90));
    ReportRecorder reports;
    VPObjectStruct *refused = Num(-1);
    VPListObjectInsert(list, -1, refused);
    EXPECT_EQ(reports.Codes, std::vector<int>{VP_ERR_LIST_INDEX});
    // A refused insert does not take the object, so it is still the test's to free.
    VPFreeObject(refused);
    VPFreeObject(list);
}

TEST(Lists, InsertingNullEndsTheListAndHandsTheRestBack)
{
    VPObjectStruct *list = ListOf({0, 1, 2, 3});
    // Both pointers are taken while the elements can still be reached; once the list is cut short,
    // the caller owns them.
    VPObjectStruct *two = VPListObjectGet(list, 2), *three = VPListObjectGet(list, 3);
    VPListObjectInsert(list, 2, nullptr);
    EXPECT_EQ(ValuesOf(list), (std::vector<double>{0, 1}));
    // The dropped elements are not reachable any more, not even by index.
    EXPECT_EQ(VPListObjectGet(list, 3), nullptr);
    // Slot 2 held the null that ended the list. Had slot 3 kept its old element, filling slot 2
    // would bring it back and the values would be 0, 1, 5, 3.
    VPListObjectInsert(list, 2, Num(5));
    EXPECT_EQ(ValuesOf(list), (std::vector<double>{0, 1, 5}));
    VPFreeObject(two);
    VPFreeObject(three);
    VPListObjectInsert(list, 50, nullptr); // past the array: nothing to end
    EXPECT_EQ(VPListObjectLength(list), 3);
    VPFreeObject(list);
}

TEST(Lists, Insert2ShiftsTheLaterElements)
{
    struct Row {
        int Index;
        std::vector<double> Expected;
    };
    // Index 3 equals the length and appends. Index 7 is clamped to 3 and -4 to 0, unlike
    // VPListObjectInsert, which leaves a gap for the first kind and reports the second.
    const Row rows[] = {
        {0, {9, 0, 1, 2}}, {1, {0, 9, 1, 2}}, {3, {0, 1, 2, 9}},
        {7, {0, 1, 2, 9}}, {-4, {9, 0, 1, 2}}, // clamped to the list
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.Index);
        VPObjectStruct *list = ListOf({0, 1, 2});
        VPListObjectInsert2(list, r.Index, Num(9));
        EXPECT_EQ(ValuesOf(list), r.Expected);
        VPFreeObject(list);
    }
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    for (int i = 0; i < 100; ++i)
        VPListObjectInsert2(list, 0, Num(i)); // grows while shifting
    // Each insert at the front pushes the earlier ones back, so the order is reversed: 99 comes
    // first and 0 last.
    EXPECT_EQ(VPListObjectLength(list), 100);
    EXPECT_EQ(VPListObjectGet(list, 0)->U.R, 99.0);
    EXPECT_EQ(VPListObjectGet(list, 99)->U.R, 0.0);
    VPFreeObject(list);
}

TEST(Lists, DeleteByIndexOrIdentityShiftsDown)
{
    VPObjectStruct *list = ListOf({0, 1, 2, 3});
    VPObjectStruct *kept = VPListObjectGet(list, 1);
    // FALSE takes the element out without freeing it, so kept stays valid and can be appended
    // again below.
    VPListObjectDelete(list, 1, FALSE);
    EXPECT_EQ(ValuesOf(list), (std::vector<double>{0, 2, 3}));
    // Index 2 now names the value 3, since the first delete moved it down from index 3. TRUE frees
    // the element too.
    VPListObjectDelete(list, 2, TRUE);
    EXPECT_EQ(ValuesOf(list), (std::vector<double>{0, 2}));
    EXPECT_EQ(VPListObjectGet(list, 2), nullptr);

    // kept is not in the list at this point. TRUE must not free it when the search fails, because
    // the next line appends it.
    EXPECT_FALSE(VPListObjectDelete2(list, kept, TRUE));
    VPListObjectAppend(list, kept);
    // The list is 0, 2, 1 here, so removing its first element by pointer leaves 2, 1.
    EXPECT_TRUE(VPListObjectDelete2(list, VPListObjectGet(list, 0), TRUE));
    EXPECT_EQ(ValuesOf(list), (std::vector<double>{2, 1}));
    EXPECT_TRUE(VPListObjectDelete2(list, kept, FALSE));
    EXPECT_EQ(ValuesOf(list), (std::vector<double>{2}));

    ReportRecorder reports;
    // With one element left, index 1 is the closing null and not an element, so it is refused just
    // as -1 is.
    VPListObjectDelete(list, 1, TRUE);
    VPListObjectDelete(list, -1, TRUE);
    EXPECT_EQ(reports.Codes, (std::vector<int>{VP_ERR_LIST_INDEX, VP_ERR_LIST_INDEX}));
    EXPECT_EQ(VPListObjectLength(list), 1);
    VPFreeObject(kept);
    VPFreeObject(list);
}

TEST(Lists, AListIsNeverInsertedIntoItself)
{
    ReportRecorder reports;
    VPObjectStruct *outer = ListOf({1});
    VPObjectStruct *inner = ListOf({2});
    // outer now owns inner, which is why only outer is freed at the end.
    VPListObjectAppend(outer, inner);
    VPListObjectAppend(outer, outer);
    VPListObjectInsert(outer, 0, outer);
    VPListObjectInsert2(outer, 0, outer);
    // Comparing the two pointers is not enough here: the check has to look inside outer and find
    // inner among its elements.
    VPListObjectAppend(inner, outer); // would close a cycle through inner
    EXPECT_EQ(reports.Fatals.size(), 4u);
    EXPECT_NE(reports.Fatals[0].find("cannot be inserted into itself"), std::string::npos);
    // One fatal report for each of the four refused calls; the earlier append of inner is legal
    // and adds none.
    EXPECT_EQ(VPListObjectLength(outer), 2);
    EXPECT_EQ(VPListObjectGet(outer, 0)->U.R, 1.0);
    EXPECT_EQ(VPListObjectLength(inner), 1);
    VPFreeObject(outer);
}

TEST(Lists, CopiesAreDeepAndAListHoldingItselfStopsTheCopy)
{
    VPObjectStruct *inner = VPGenListObject("In", Num(1, "One"), nullptr);
    VPObjectStruct *list = VPGenListObject("Out", inner, nullptr);
    VPObjectStruct *copy = VPCopyObject(nullptr, list, TRUE);
    ASSERT_NE(copy, nullptr);
    VPObjectStruct *copyInner = VPListObjectGet(copy, 0);
    EXPECT_NE(copyInner, inner);
    EXPECT_STREQ(copyInner->ObjName, "In");
    // Changing the number two levels down in the copy must leave the original at 1, which a copy
    // of the outer level alone would not achieve.
    VPListObjectGet(copyInner, 0)->U.R = 5;
    EXPECT_EQ(VPListObjectGet(inner, 0)->U.R, 1.0);
    VPFreeObject(copy);

    // Only a direct write into the array can make a list hold itself.
    inner->U.Lst.PObjList[1] = list;
    ReportRecorder reports;
    // list holds inner and inner holds list, so following the elements never ends. The copy gives
    // up and returns null instead of a partial result.
    EXPECT_EQ(VPCopyObject(nullptr, list, TRUE), nullptr);
    ASSERT_FALSE(reports.Fatals.empty());
    EXPECT_EQ(reports.Fatals[0], "VPCopyObject: list nested too deep\n");
    // Puts the closing null back and so breaks the cycle, leaving a plain tree for VPFreeObject to
    // walk.
    inner->U.Lst.PObjList[1] = nullptr;
    VPFreeObject(list);
}

TEST(Lists, OperationsOnOtherKindsAreReportedAndChangeNothing)
{
    ReportRecorder reports;
    VPObjectStruct *num = Num(1);
    VPObjectStruct *element = Num(2);
    VPListObjectAppend(num, element);
    VPListObjectInsert(num, 0, element);
    VPListObjectInsert2(num, 0, element);
    VPListObjectDelete(num, 0, TRUE);
    EXPECT_FALSE(VPListObjectDelete2(num, element, TRUE));
    EXPECT_EQ(VPListObjectGet(num, 0), nullptr);
    EXPECT_EQ(VPListObjectLength(num), 0);
    EXPECT_EQ(VPListObjectFind(num, element), -1);
    EXPECT_EQ(VPAppendListObjects(num, num), nullptr);
    EXPECT_EQ(VPListObjToLinkedList(num), nullptr);
    EXPECT_EQ(VPListObjToLinkedList2(num), nullptr);
    // Eleven calls were made on the number and each reports exactly once, including
    // VPAppendListObjects, where both arguments are of the wrong kind.
    EXPECT_EQ(reports.Codes, std::vector<int>(11, VP_ERR_WRONG_OBJ_TYPE));
    EXPECT_EQ(num->U.R, 1.0);
    // Drops the eleven codes so that the next check sees only the report for the null list, which
    // has a code of its own.
    reports.Clear();
    VPListObjectAppend(nullptr, element);
    EXPECT_EQ(reports.Codes, std::vector<int>{VP_ERR_UNDEF_OBJECT});
    VPFreeObject(num);
    // No call accepted the element, so it is freed apart from num.
    VPFreeObject(element);
}

TEST(Lists, ConversionsBetweenListsAndChains)
{
    VPObjectStruct *a = ListOf({1, 2});
    VPObjectStruct *b = ListOf({3});
    VPObjectStruct *both = VPAppendListObjects(a, b);
    EXPECT_EQ(ValuesOf(both), (std::vector<double>{1, 2, 3}));
    // The joined list holds copies, so a, b and both each own their elements and are freed
    // separately.
    EXPECT_NE(VPListObjectGet(both, 2), VPListObjectGet(b, 0));

    VPObjectStruct *copies = VPListObjToLinkedList(both);
    ASSERT_NE(copies, nullptr);
    EXPECT_EQ(copies->U.R, 1.0);
    ASSERT_NE(copies->Pnext, nullptr);
    ASSERT_NE(copies->Pnext->Pnext, nullptr);
    EXPECT_EQ(copies->Pnext->Pnext->Pnext, nullptr);
    EXPECT_NE(copies, VPListObjectGet(both, 0));
    // The chain was made from copies as well, so the source list keeps its three elements.
    EXPECT_EQ(VPListObjectLength(both), 3);

    VPObjectStruct *list = VPObjLnkListToListObject(copies); // takes the chain
    EXPECT_EQ(ValuesOf(list), (std::vector<double>{1, 2, 3}));
    // The chain link is cleared when an object becomes an element; from then on only the array
    // leads from one element to the next.
    EXPECT_EQ(VPListObjectGet(list, 0)->Pnext, nullptr);

    VPObjectStruct *moved = VPListObjToLinkedList2(list);
    // This conversion moves the objects instead of copying them: the list is left empty and the
    // chain has to be freed on its own.
    EXPECT_EQ(VPListObjectLength(list), 0);
    EXPECT_EQ(moved->Pnext->Pnext->U.R, 3.0);
    // A null chain gives a real, empty list, which has to be freed like the others.
    VPObjectStruct *empty = VPObjLnkListToListObject(nullptr);
    EXPECT_EQ(VPListObjectLength(empty), 0);

    // copies is not in this loop: its objects went into list and from there into moved, which is
    // freed as a chain.
    for (VPObjectStruct *o : {a, b, both, list, empty})
        VPFreeObject(o);
    VPFreeObjectList(moved);
}

TEST(Lists, RecordChainsBecomeOneObjectPerRecord)
{
    CagdCrvStruct *crvs = BzrCrvNew(2, CAGD_PT_E2_TYPE);
    // The different lengths, 2 and 3, show below that the records keep their order.
    crvs->Pnext = BzrCrvNew(3, CAGD_PT_E2_TYPE);
    VPObjectStruct *list = VPLnkListToListObject(crvs, VP_OBJ_CURVE);
    ASSERT_EQ(VPListObjectLength(list), 2);
    VPObjectStruct *second = VPListObjectGet(list, 1);
    EXPECT_EQ(second->ObjType, VP_OBJ_CURVE);
    EXPECT_EQ(second->U.Crvs->Length, 3);
    // Each record is cut from its successor, so that every object owns exactly one curve.
    EXPECT_EQ(VPListObjectGet(list, 0)->U.Crvs->Pnext, nullptr);
    VPFreeObject(list);

    CagdCtlPtStruct *pts = CagdCtlPtNew(CAGD_PT_P2_TYPE);
    pts->Coords[1] = 4;
    AttrIDSetIntAttrib(&pts->Attr, 100, 6);
    pts->Pnext = CagdCtlPtNew(CAGD_PT_E3_TYPE);
    list = VPLnkListToListObject(pts, VP_OBJ_CTLPT);
    ASSERT_EQ(VPListObjectLength(list), 2);
    // A control point is stored inside the object itself and not through a pointer, so its type,
    // coordinates and attributes are each checked.
    const CagdCtlPtStruct &first = VPListObjectGet(list, 0)->U.CtlPt;
    EXPECT_EQ(first.PtType, CAGD_PT_P2_TYPE);
    EXPECT_EQ(first.Coords[1], 4.0);
    EXPECT_EQ(first.Pnext, nullptr);
    EXPECT_EQ(AttrIDGetIntAttrib(first.Attr, 100), 6);
    VPFreeObject(list);

    VPPolygonStruct *pls = VPAllocPolygon(0, VPAllocVertex2(nullptr), nullptr);
    // A polygon without vertices still counts as a record and gets its own object.
    pls->Pnext = VPAllocPolygon(0, nullptr, nullptr);
    list = VPLnkListToListObject(pls, VP_OBJ_POLY);
    EXPECT_EQ(VPListObjectLength(list), 2);
    EXPECT_TRUE(VP_IS_POLY_OBJ(VPListObjectGet(list, 1)));
    VPFreeObject(list);

    ReportRecorder reports;
    // The chain is null, but the kind is still checked: strings do not come as record chains, so
    // the result is null with a report, not an empty list.
    EXPECT_EQ(VPLnkListToListObject(nullptr, VP_OBJ_STRING), nullptr);
    EXPECT_EQ(reports.Codes, std::vector<int>{VP_ERR_WRONG_OBJ_TYPE});
}
