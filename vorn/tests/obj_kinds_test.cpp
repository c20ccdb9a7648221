// Every object kind through its named constructor, its copies and its wrapping
// from a chain of records: the per-kind wiring that the anonymous spellings and
// whole-chain copies alone would not show.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "vp_test_support.h"

using vp_test::Num;

namespace {

using Payload = decltype(VPObjectStruct::U);

// Hides the record type behind void *, so that one loop can run over records as different as
// curves and voxel models. A chain from MakeTwo has to be read as the type it was built with: pass
// it to the Wrap of the same case, or to a call given the same Kind, since nothing in the pointer
// says what it is.
struct FreeformCase {
    VPObjStructType Kind;
    std::function<void *()> MakeTwo;                  // a chain of two records
    std::function<VPObjectStruct *(void *)> Wrap;     // the named constructor, name "Chained"
    std::function<int(const VPObjectStruct *)> Count; // records the object holds
};

// Fills a case for record type T. Member points to the union field through which Count reaches the
// chain. T has to be named at the call, because it can't be deduced from a lambda passed as
// MakeOne. The functions capture by value, as they run after this call has returned.
template <typename T>
FreeformCase Case(VPObjStructType Kind, std::function<T *()> MakeOne,
                  VPObjectStruct *(*Named)(const char *, T *, VPObjectStruct *),
                  T *Payload::*Member)
{
    return {Kind,
            [=] {
                // MakeOne runs twice so that the chain holds two separate records. One record
                // linked to itself would leave the loop in Count without an end.
                T *first = MakeOne();
                first->Pnext = MakeOne();
                return static_cast<void *>(first);
            },
            [=](void *Chain) { return Named("Chained", static_cast<T *>(Chain), nullptr); },
            [=](const VPObjectStruct *Obj) {
                int count = 0;
                for (const T *r = Obj->U.*Member; r != nullptr; r = r->Pnext)
                    ++count;
                return count;
            }};
}

std::vector<FreeformCase> FreeformKinds()
{
    // Static because the lambdas below name these arrays without capturing them, and the tests run
    // those lambdas after this function has returned.
    static const int mvLengths[2] = {2, 3};
    static const int voxels[3] = {2, 2, 2};
    static const double lo[3] = {0, 0, 0}, hi[3] = {1, 1, 1};
    return {
        Case<CagdCrvStruct>(
            VP_OBJ_CURVE, [] { return BzrCrvNew(3, CAGD_PT_E2_TYPE); }, VPGenCrvObject,
            &Payload::Crvs),
        Case<CagdSrfStruct>(
            VP_OBJ_SURFACE, [] { return BzrSrfNew(2, 2, CAGD_PT_E3_TYPE); }, VPGenSrfObject,
            &Payload::Srfs),
        Case<TrimSrfStruct>(
            VP_OBJ_TRIMSRF,
            [] { return TrimSrfNew(BzrSrfNew(2, 2, CAGD_PT_E3_TYPE), nullptr, TRUE); },
            VPGenTrimSrfObject, &Payload::TrimSrfs),
        Case<TrivTVStruct>(
            VP_OBJ_TRIVAR, [] { return TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE); },
            VPGenTrivarObject, &Payload::Trivars),
        Case<TrngTriangSrfStruct>(
            VP_OBJ_TRISRF,
            [] { return TrngTriSrfNew(TRNG_TRISRF_BEZIER_TYPE, CAGD_PT_E3_TYPE, 3); },
            VPGenTriSrfObject, &Payload::TriSrfs),
        Case<MdlModelStruct>(
            VP_OBJ_MODEL, [] { return MdlModelNewFromSrf(BzrSrfNew(2, 2, CAGD_PT_E3_TYPE)); },
            VPGenModelObject, &Payload::Mdls),
        Case<MvarMVStruct>(
            VP_OBJ_MULTIVAR, [] { return MvarBzrMVNew(2, mvLengths, CAGD_PT_E2_TYPE); },
            VPGenMultiVarObject, &Payload::MultiVars),
        Case<VMdlVModelStruct>(
            VP_OBJ_VMODEL,
            [] { return VMdlVModelFromTV(TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE)); },
            VPGenVModelObject, &Payload::VMdls),
        Case<VMdlVoxelVModelStruct>(
            VP_OBJ_VXL_VMODEL,
            [] { return VMdlVoxelVModelNew(VMDL_VXL_PIXEL_UINT8, voxels, lo, hi); },
            VPGenVoxelVModelObject, &Payload::VxlVMdls),
    };
}

} // namespace

// Wraps a chain of two, then copies it with the last argument TRUE and again with FALSE. The
// expected counts of 2 and 1 show for each kind that the flag reaches the copying of its own
// record type.
TEST(ObjKinds, FreeformKindsCopyTheWholeChainOrItsFirstRecord)
{
    for (const FreeformCase &c : FreeformKinds()) {
        SCOPED_TRACE(VPGetObjectTypeAsString2(c.Kind));
        // The object takes over the chain, so freeing the object is the test's one release of both
        // records.
        VPObjectStruct *obj = c.Wrap(c.MakeTwo());
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->ObjType, c.Kind);
        EXPECT_STREQ(obj->ObjName, "Chained");
        EXPECT_EQ(c.Count(obj), 2);

        VPObjectStruct *whole = VPCopyObject(nullptr, obj, TRUE);
        VPObjectStruct *first = VPCopyObject(nullptr, obj, FALSE);
        ASSERT_NE(whole, nullptr);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(c.Count(whole), 2);
        EXPECT_EQ(c.Count(first), 1);
        // Counted again after both copies: a first-record copy that cut the source's chain and
        // left it cut would give 1 here.
        EXPECT_EQ(c.Count(obj), 2);
        for (VPObjectStruct *o : {obj, whole, first})
            VPFreeObject(o);
    }
}

// The chain goes straight into a list here, without a named constructor. Two linked records have
// to become two elements of the kind passed in.
TEST(ObjKinds, FreeformChainsBecomeListsOfOneRecordPerObject)
{
    for (const FreeformCase &c : FreeformKinds()) {
        SCOPED_TRACE(VPGetObjectTypeAsString2(c.Kind));
        VPObjectStruct *list = VPLnkListToListObject(c.MakeTwo(), c.Kind);
        // Asserted rather than expected, as the loop below dereferences elements 0 and 1.
        ASSERT_EQ(VPListObjectLength(list), 2);
        for (int i = 0; i < 2; ++i) {
            const VPObjectStruct *element = VPListObjectGet(list, i);
            EXPECT_EQ(element->ObjType, c.Kind);
            // Checks that the records were unlinked from each other. If the first kept its link it
            // would count 2, and the second record would belong to two elements.
            EXPECT_EQ(c.Count(element), 1);
        }
        VPFreeObject(list);
    }
}

// Runs the constructors with a real successor object and reads back kind, name and link; the
// second part checks which values land where.
TEST(ObjKinds, NamedConstructorsTakeTheNameTheLinkAndTheirKind)
{
    const double values[4] = {1, 2, 3, 4};
    const double coords[3] = {5, 6, 7};
    struct Row {
        VPObjStructType Kind;
        std::function<VPObjectStruct *(VPObjectStruct *Next)> Build;
    };
    const std::vector<Row> rows = {
        {VP_OBJ_POLY, [](auto *n) { return VPGenPolyObject("N", nullptr, n); }},
        {VP_OBJ_POLY, [](auto *n) { return VPGenPolylineObject("N", nullptr, n); }},
        {VP_OBJ_POLY, [](auto *n) { return VPGenPointListObject("N", nullptr, n); }},
        {VP_OBJ_NUMERIC, [&](auto *n) { return VPGenNumObject("N", values, n); }},
        {VP_OBJ_POINT, [&](auto *n) { return VPGenPtObject("N", values, n); }},
        {VP_OBJ_VECTOR, [&](auto *n) { return VPGenVecObject("N", values, n); }},
        {VP_OBJ_PLANE, [&](auto *n) { return VPGenPlaneObject("N", values, n); }},
        {VP_OBJ_MATRIX, [](auto *n) { return VPGenMatObject("N", nullptr, n); }},
        {VP_OBJ_STRING, [](auto *n) { return VPGenStrObject("N", nullptr, n); }},
        {VP_OBJ_LIST_OBJ, [](auto *n) { return VPGenListObject("N", nullptr, n); }},
        {VP_OBJ_CTLPT,
         [&](auto *n) { return VPGenCtlPtObject("N", CAGD_PT_E3_TYPE, coords, n); }},
        {VP_OBJ_INSTANCE, [](auto *n) { return VPGenInstncObject("N", "Target", nullptr, n); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(VPGetObjectTypeAsString2(row.Kind));
        VPObjectStruct *next = Num(0);
        VPObjectStruct *obj = row.Build(next);
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->ObjType, row.Kind);
        EXPECT_STREQ(obj->ObjName, "N");
        EXPECT_EQ(obj->Pnext, next);
        // The link is cut first, so that obj and next are released by one call each.
        obj->Pnext = nullptr;
        VPFreeObject(obj);
        VPFreeObject(next);
    }

    // The value kinds take as many reals as they hold, and zeros from null.
    VPObjectStruct *num = VPGenNumObject("N", values, nullptr);
    VPObjectStruct *vec = VPGenVecObject("N", values, nullptr);
    VPObjectStruct *plane = VPGenPlaneObject("N", values, nullptr);
    VPObjectStruct *zeros = VPGenPlaneObject("N", nullptr, nullptr);
    VPObjectStruct *ctlPt = VPGenCtlPtObject("N", CAGD_PT_E3_TYPE, coords, nullptr);
    // From values {1, 2, 3, 4} the number takes the first, the vector three and the plane all
    // four, so the last slot of each tells whether enough were read.
    EXPECT_EQ(num->U.R, 1.0);
    EXPECT_EQ(vec->U.Vec[2], 3.0);
    EXPECT_EQ(plane->U.Plane[3], 4.0);
    for (double v : zeros->U.Plane)
        EXPECT_EQ(v, 0.0);
    // For this point type the coordinates start at slot 1: {5, 6, 7} lands in slots 1 to 3, and
    // slot 0 stays 0.
    EXPECT_EQ(ctlPt->U.CtlPt.Coords[0], 0.0);
    EXPECT_EQ(ctlPt->U.CtlPt.Coords[3], 7.0);
    for (VPObjectStruct *o : {num, vec, plane, zeros, ctlPt})
        VPFreeObject(o);
}
