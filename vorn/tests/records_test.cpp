// Allocation, deep copy and free of the freeform records, and the list helpers.
// Leaks and double frees are caught when this runs under the sanitizer build.
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "freeform_test_support.h"
#include "mdl.h"
#include "mvar.h"
#include "trim.h"
#include "triv.h"
#include "trng.h"
#include "vmdl.h"

using testing::DoubleEq;
using testing::ElementsAre;
using testing::Pointwise;
using vorn_test::ExpectDeepMeshCopy;
using vorn_test::ExpectFreshMesh;
using vorn_test::FillMesh;
using vorn_test::Knots;
using vorn_test::LibError;
using vorn_test::LibErrorRecorder;

namespace
{

// Builds freeform records of many kinds, from curves and surfaces to models and voxel blocks, and
// compares their fields with values worked out by hand. The copy tests share one path: fill a
// record, tag it, copy it, compare, write into the copy, then read the original again to show that
// no storage is shared. Frees come last and follow ownership, because a record handed to a trimmed
// surface or a model is released with its owner. The final test feeds bad arguments and expects a
// null result with one recorded error.
const double kThird = 1.0 / 3.0;

// ---- Curves and surfaces -------------------------------------------------------------------

struct CrvCase {
    // Passed to SCOPED_TRACE, so a failure inside the shared loop says which row of the table it
    // came from.
    const char *Name;
    // Builds the record when the loop reaches the row, not when the table is set up, so an
    // assertion that leaves the test early does not strand the records of later rows.
    std::function<CagdCrvStruct *()> Make;
    CagdGeomType GType;
    CagdPointType PType;
    // For the Bezier and power rows the order equals the length. The B-spline rows give the order
    // separately, and a periodic one may have an order above its length.
    int Length, Order;
    bool Periodic;
    std::vector<double> KV; // empty: no knot vector
};

// An open knot vector has Length + Order knots, so 5 points of order 3 give 8. A periodic one has
// Order - 1 more, so 4 points of order 3 give 4 + 3 + 2 = 9. In both, the default domain is [0,
// 1]; the periodic knots carry on evenly beyond it at both ends.
TEST(RecordsCurves, NewFillsSizesMeshAndDefaultKnots)
{
    const CrvCase cases[] = {
        {"bezier",
         [] { return BzrCrvNew(4, CAGD_PT_E3_TYPE); },
         CAGD_CBEZIER_TYPE,
         CAGD_PT_E3_TYPE,
         4,
         4,
         false,
         {}},
        {"power",
         [] { return PwrCrvNew(3, CAGD_PT_P2_TYPE); },
         CAGD_CPOWER_TYPE,
         CAGD_PT_P2_TYPE,
         3,
         3,
         false,
         {}},
        {"bspline open",
         [] { return BspCrvNew(5, 3, CAGD_PT_P3_TYPE); },
         CAGD_CBSPLINE_TYPE,
         CAGD_PT_P3_TYPE,
         5,
         3,
         false,
         {0, 0, 0, kThird, 2 * kThird, 1, 1, 1}},
        {"bspline periodic",
         [] { return BspPeriodicCrvNew(4, 3, TRUE, CAGD_PT_E2_TYPE); },
         CAGD_CBSPLINE_TYPE,
         CAGD_PT_E2_TYPE,
         4,
         3,
         true,
         {-0.5, -0.25, 0, 0.25, 0.5, 0.75, 1, 1.25, 1.5}},
        // A periodic order may exceed the number of points.
        {"periodic order above length",
         [] { return BspPeriodicCrvNew(2, 3, TRUE, CAGD_PT_E1_TYPE); },
         CAGD_CBSPLINE_TYPE,
         CAGD_PT_E1_TYPE,
         2,
         3,
         true,
         {-1, -0.5, 0, 0.5, 1, 1.5, 2}},
        {"generic bspline is bezier-like",
         [] { return CagdCrvNew(CAGD_CBSPLINE_TYPE, CAGD_PT_E1_TYPE, 3); },
         CAGD_CBSPLINE_TYPE,
         CAGD_PT_E1_TYPE,
         3,
         3,
         false,
         {0, 0, 0, 1, 1, 1}},
        {"generic periodic",
         [] { return CagdPeriodicCrvNew(CAGD_CBSPLINE_TYPE, CAGD_PT_P18_TYPE, 3, TRUE); },
         CAGD_CBSPLINE_TYPE,
         CAGD_PT_P18_TYPE,
         3,
         3,
         true,
         {-2 * kThird, -kThird, 0, kThird, 2 * kThird, 1, 4 * kThird, 5 * kThird}},
    };
    for (const CrvCase &c : cases) {
        SCOPED_TRACE(c.Name);
        CagdCrvStruct *crv = c.Make();
        ASSERT_NE(crv, nullptr);
        EXPECT_EQ(crv->GType, c.GType);
        EXPECT_EQ(crv->PType, c.PType);
        EXPECT_EQ(crv->Length, c.Length);
        EXPECT_EQ(crv->Order, c.Order);
        // Periodic is an integer flag in the record, so it is turned into a bool before it is
        // compared with the table.
        EXPECT_EQ(crv->Periodic != FALSE, c.Periodic);
        EXPECT_EQ(crv->Pnext, nullptr);
        EXPECT_EQ(crv->Attr, nullptr);
        ExpectFreshMesh(crv->Points, c.PType, c.Length);
        // A row without knots expects a null pointer, not an allocated vector of length zero.
        if (c.KV.empty()) {
            EXPECT_EQ(crv->KnotVector, nullptr);
        } else {
            EXPECT_EQ(CAGD_CRV_KV_LEN(crv), static_cast<int>(c.KV.size()));
            // Pointwise also fails when the sizes differ. DoubleEq allows a few units in the last
            // place, which knots such as 5 * kThird need, since the library may reach the same
            // value by another sequence of roundings.
            EXPECT_THAT(Knots(crv->KnotVector, CAGD_CRV_KV_LEN(crv)), Pointwise(DoubleEq(), c.KV));
        }
        CagdCrvFree(crv);
    }
}

// The source is periodic and rational and has both an attribute and a successor, so one copy
// exercises the knot vector, the weight row, the attribute list and the link.
TEST(RecordsCurves, CopyIsDeepAndKeepsAttributes)
{
    CagdCrvStruct *crv = BspPeriodicCrvNew(4, 3, TRUE, CAGD_PT_P2_TYPE);
    ASSERT_NE(crv, nullptr);
    FillMesh(crv->Points, crv->PType, crv->Length);
    AttrSetIntAttrib(&crv->Attr, "rec_tag", 7);
    // Gives the source a successor so that the check on the copy's Pnext means something: copying
    // a single curve must not follow or share the link.
    crv->Pnext = BzrCrvNew(2, CAGD_PT_E1_TYPE);

    CagdCrvStruct *copy = CagdCrvCopy(crv);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Pnext, nullptr);
    EXPECT_EQ(copy->GType, crv->GType);
    EXPECT_EQ(copy->Order, 3);
    EXPECT_TRUE(copy->Periodic);
    ExpectDeepMeshCopy(crv->Points, copy->Points, crv->PType, crv->Length);
    // A shared knot vector would make the later write to the copy change the source, and both
    // frees would release the same block, so the test stops here if the pointers are equal.
    ASSERT_NE(copy->KnotVector, crv->KnotVector);
    // 4 points + order 3 + 2 periodic knots = 9. The literal 9 and index 8 used below depend on
    // this, hence an assertion that ends the test.
    ASSERT_EQ(CAGD_CRV_KV_LEN(crv), 9);
    EXPECT_EQ(Knots(copy->KnotVector, 9), Knots(crv->KnotVector, 9));
    EXPECT_NE(copy->Attr, crv->Attr);
    EXPECT_EQ(AttrGetIntAttrib(copy->Attr, "rec_tag"), 7);

    // From here the copy is changed in its mesh, its knots and its attribute. The three checks
    // that follow read the source, which must still hold its old values.
    copy->Points[1][0] = -1;
    copy->KnotVector[8] = 42;
    AttrSetIntAttrib(&copy->Attr, "rec_tag", 9);
    EXPECT_EQ(crv->Points[1][0], vorn_test::MeshValue(1, 0));
    // The last of the nine knots: they start at -0.5 and step by 0.25, so knot 8 is -0.5 + 8 *
    // 0.25 = 1.5.
    EXPECT_EQ(crv->KnotVector[8], 1.5);
    EXPECT_EQ(AttrGetIntAttrib(crv->Attr, "rec_tag"), 7);

    CagdCrvFree(copy);
    // The source still has the Bezier curve linked behind it, so it has to be freed as a list;
    // freeing just the head would leak the second curve.
    CagdCrvFreeList(crv);
}

TEST(RecordsCurves, CopyListKeepsOrderAndFreesAreNullSafe)
{
    CagdCrvStruct *list = nullptr;
    // Each curve is put in front of the list, so counting the length down from 4 to 2 leaves the
    // list in the order 2, 3, 4. The check below therefore starts at 2 and counts up.
    for (int len = 4; len >= 2; --len) {
        CagdCrvStruct *crv = BzrCrvNew(len, CAGD_PT_E2_TYPE);
        crv->Pnext = list;
        list = crv;
    }
    CagdCrvStruct *copy = CagdCrvCopyList(list);
    ASSERT_EQ(CagdListLength(copy), 3);
    int expected = 2;
    // Both lists are walked in step, but the end is tested on the copy alone. That is enough
    // because the copy was asserted to have three records and the source was built with three.
    for (CagdCrvStruct *c = copy, *o = list; c != nullptr; c = c->Pnext, o = o->Pnext) {
        EXPECT_NE(c, o);
        EXPECT_EQ(c->Length, expected++);
    }
    CagdCrvFreeList(copy);
    CagdCrvFreeList(list);

    // Null stands for the empty list: copying it gives null, and the free functions must accept it
    // without touching memory.
    EXPECT_EQ(CagdCrvCopy(nullptr), nullptr);
    EXPECT_EQ(CagdCrvCopyList(nullptr), nullptr);
    CagdCrvFree(nullptr);
    CagdCrvFreeList(nullptr);
    CagdSrfFree(nullptr);
    CagdSrfFreeList(nullptr);
    CagdPtFreeList(nullptr);
    CagdCtlPtFreeList(nullptr);
    CagdUVFreeList(nullptr);
}

struct SrfCase {
    const char *Name;
    std::function<CagdSrfStruct *()> Make;
    CagdGeomType GType;
    int ULength, VLength, UOrder, VOrder;
    // Either both vectors are empty or both are filled. The loop decides by UKV alone whether to
    // compare the knots of the two directions, so a row with just VKV filled would not have its
    // values compared.
    std::vector<double> UKV, VKV;
};

// Lengths and orders differ between u and v in the B-spline rows, so mixing up the directions
// shows. For 4 x 3 points of orders 3 and 2 there are 4 + 3 = 7 knots in u and 3 + 2 = 5 in v. The
// row periodic in u has 3 + 2 + 1 = 6 u knots, while its v direction stays open with 4 + 3 = 7.
TEST(RecordsSurfaces, NewFillsSizesMeshAndKnotsPerDirection)
{
    const SrfCase cases[] = {
        {"bezier",
         [] { return BzrSrfNew(3, 2, CAGD_PT_E3_TYPE); },
         CAGD_SBEZIER_TYPE,
         3,
         2,
         3,
         2,
         {},
         {}},
        {"power",
         [] { return PwrSrfNew(2, 4, CAGD_PT_E3_TYPE); },
         CAGD_SPOWER_TYPE,
         2,
         4,
         2,
         4,
         {},
         {}},
        {"bspline",
         [] { return BspSrfNew(4, 3, 3, 2, CAGD_PT_E3_TYPE); },
         CAGD_SBSPLINE_TYPE,
         4,
         3,
         3,
         2,
         {0, 0, 0, 0.5, 1, 1, 1},
         {0, 0, 0.5, 1, 1}},
        {"periodic in u only",
         [] { return BspPeriodicSrfNew(3, 4, 2, 3, TRUE, FALSE, CAGD_PT_E3_TYPE); },
         CAGD_SBSPLINE_TYPE,
         3,
         4,
         2,
         3,
         {-kThird, 0, kThird, 2 * kThird, 1, 4 * kThird},
         {0, 0, 0, 0.5, 1, 1, 1}},
    };
    for (const SrfCase &c : cases) {
        SCOPED_TRACE(c.Name);
        CagdSrfStruct *srf = c.Make();
        ASSERT_NE(srf, nullptr);
        EXPECT_EQ(srf->GType, c.GType);
        EXPECT_EQ(srf->ULength, c.ULength);
        EXPECT_EQ(srf->VLength, c.VLength);
        EXPECT_EQ(srf->UOrder, c.UOrder);
        EXPECT_EQ(srf->VOrder, c.VOrder);
        // The mesh is one flat array for each coordinate, with ULength * VLength entries; the 4 x
        // 3 surface has 12.
        ExpectFreshMesh(srf->Points, CAGD_PT_E3_TYPE, c.ULength * c.VLength);
        EXPECT_EQ(srf->UKnotVector == nullptr, c.UKV.empty());
        EXPECT_EQ(srf->VKnotVector == nullptr, c.VKV.empty());
        if (!c.UKV.empty()) {
            EXPECT_EQ(CAGD_SRF_UKV_LEN(srf), static_cast<int>(c.UKV.size()));
            EXPECT_EQ(CAGD_SRF_VKV_LEN(srf), static_cast<int>(c.VKV.size()));
            EXPECT_THAT(Knots(srf->UKnotVector, c.UKV.size()), Pointwise(DoubleEq(), c.UKV));
            EXPECT_THAT(Knots(srf->VKnotVector, c.VKV.size()), Pointwise(DoubleEq(), c.VKV));
        }
        CagdSrfFree(srf);
    }
}

TEST(RecordsSurfaces, CopyIsDeep)
{
    // Open in u and periodic in v, the reverse of the periodic row in the table above. This gives
    // 3 + 2 = 5 u knots, 4 + 3 + 2 = 9 v knots and 3 * 4 = 12 control points, the literals used
    // below.
    CagdSrfStruct *srf = BspPeriodicSrfNew(3, 4, 2, 3, FALSE, TRUE, CAGD_PT_P3_TYPE);
    ASSERT_NE(srf, nullptr);
    FillMesh(srf->Points, srf->PType, 12);
    AttrSetStrAttrib(&srf->Attr, "rec_name", "hull");

    CagdSrfStruct *copy = CagdSrfCopy(srf);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->VPeriodic);
    EXPECT_FALSE(copy->UPeriodic);
    ExpectDeepMeshCopy(srf->Points, copy->Points, srf->PType, 12);
    EXPECT_NE(copy->UKnotVector, srf->UKnotVector);
    EXPECT_NE(copy->VKnotVector, srf->VKnotVector);
    EXPECT_EQ(Knots(copy->UKnotVector, 5), Knots(srf->UKnotVector, 5));
    EXPECT_EQ(Knots(copy->VKnotVector, 9), Knots(srf->VKnotVector, 9));
    EXPECT_STREQ(AttrGetStrAttrib(copy->Attr, "rec_name"), "hull");

    // Row 3 holds the third coordinate after the weight in row 0, and 11 is the last of the 12
    // points, so the write hits the far end of the mesh. The knot write likewise hits the last v
    // knot.
    copy->Points[3][11] = -1;
    copy->VKnotVector[8] = 42;
    EXPECT_EQ(srf->Points[3][11], vorn_test::MeshValue(3, 11));
    EXPECT_NE(srf->VKnotVector[8], 42);
    CagdSrfFree(copy);
    CagdSrfFree(srf);
}

// ---- Small point records and knots ---------------------------------------------------------

TEST(RecordsPoints, NewCopyAndFreeOfPointRecords)
{
    CagdCtlPtStruct *ctl = CagdCtlPtNew(CAGD_PT_P3_TYPE);
    ASSERT_NE(ctl, nullptr);
    EXPECT_EQ(ctl->PtType, CAGD_PT_P3_TYPE);
    // Slot 0 is the weight. A rational point starts with weight 1 so that it is a valid point at
    // the origin, while the Euclidean point below leaves the slot at 0.
    EXPECT_EQ(ctl->Coords[0], 1.0);
    for (int i = 1; i < CAGD_MAX_PT_SIZE; ++i)
        EXPECT_EQ(ctl->Coords[i], 0.0);
    CagdCtlPtStruct *euclid = CagdCtlPtNew(CAGD_PT_E2_TYPE);
    ASSERT_NE(euclid, nullptr);
    EXPECT_EQ(euclid->Coords[0], 0.0);

    ctl->Coords[2] = 5;
    AttrSetIntAttrib(&ctl->Attr, "rec_tag", 3);
    // Links two records of different point types, so the list copy has to carry the type of each
    // record and not reuse that of the head.
    ctl->Pnext = euclid;
    CagdCtlPtStruct *copy = CagdCtlPtCopyList(ctl);
    ASSERT_EQ(CagdListLength(copy), 2);
    EXPECT_EQ(copy->Coords[2], 5);
    EXPECT_EQ(copy->Pnext->PtType, CAGD_PT_E2_TYPE);
    EXPECT_EQ(AttrGetIntAttrib(copy->Attr, "rec_tag"), 3);
    EXPECT_NE(copy->Attr, ctl->Attr);
    CagdCtlPtFreeList(copy);
    // Frees euclid as well, which has belonged to this list since it was linked behind ctl.
    CagdCtlPtFreeList(ctl);

    CagdPtStruct *pt = CagdPtNew();
    ASSERT_NE(pt, nullptr);
    EXPECT_THAT(pt->Pt, ElementsAre(0, 0, 0));
    pt->Pt[1] = 2.5;
    CagdPtStruct *ptCopy = CagdPtCopy(pt);
    EXPECT_EQ(ptCopy->Pt[1], 2.5);
    CagdPtFree(ptCopy);
    CagdPtFree(pt);

    CagdUVStruct *uv = CagdUVNew();
    ASSERT_NE(uv, nullptr);
    EXPECT_THAT(uv->UV, ElementsAre(0, 0));
    CagdUVFree(uv);
}

// With a null destination the function allocates the vector and the caller must release it. With a
// destination it writes there and returns that same pointer, so nothing new has to be freed.
TEST(RecordsPoints, BspKnotCopyAllocatesOrFillsTheDestination)
{
    const double src[] = {0, 0, 0.5, 1, 1};
    double *fresh = BspKnotCopy(nullptr, src, 5);
    ASSERT_NE(fresh, nullptr);
    EXPECT_THAT(Knots(fresh, 5), ElementsAre(0, 0, 0.5, 1, 1));
    double dst[5] = {};
    EXPECT_EQ(BspKnotCopy(dst, src, 5), dst);
    EXPECT_THAT(dst, ElementsAre(0, 0, 0.5, 1, 1));
    VornFree(fresh);
}

// ---- Lists ---------------------------------------------------------------------------------

// A chain of points whose Pt[0] holds the given values, in order.
CagdPtStruct *PtChain(std::initializer_list<double> Values)
{
    // The tail variable holds the address of the link to fill next: first head itself, then the
    // Pnext of the newest record. No special case is needed for the first value, and an empty list
    // gives null. The last link is not written here, so it relies on new records having a null
    // Pnext. The caller frees the chain.
    CagdPtStruct *head = nullptr, **tail = &head;
    for (double v : Values) {
        *tail = CagdPtNew();
        (*tail)->Pt[0] = v;
        tail = &(*tail)->Pnext;
    }
    return head;
}

std::vector<double> ChainValues(const CagdPtStruct *List)
{
    std::vector<double> values;
    for (; List != nullptr; List = List->Pnext)
        values.push_back(List->Pt[0]);
    return values;
}

// The order of the steps matters. The queries need the chain of three, the appends with a null
// side must come before the real join, and the reversal then works on all five records, which are
// freed once through the new head.
TEST(RecordsLists, LengthNthLastAppendReverse)
{
    CagdPtStruct *a = PtChain({1, 2, 3});
    EXPECT_EQ(CagdListLength(a), 3);
    EXPECT_EQ(CagdListLength(nullptr), 0);
    EXPECT_EQ(static_cast<CagdPtStruct *>(CagdListNth(a, 0)), a);
    EXPECT_EQ(static_cast<CagdPtStruct *>(CagdListNth(a, 2))->Pt[0], 3);
    // Valid indices for three records are 0 to 2. One past the end and a negative index both have
    // to give null.
    EXPECT_EQ(CagdListNth(a, 3), nullptr);
    EXPECT_EQ(CagdListNth(a, -1), nullptr);
    EXPECT_EQ(static_cast<CagdPtStruct *>(CagdListLast(a))->Pt[0], 3);
    EXPECT_EQ(CagdListLast(nullptr), nullptr);

    CagdPtStruct *b = PtChain({4, 5});
    EXPECT_EQ(CagdListAppend(nullptr, b), b);
    EXPECT_EQ(CagdListAppend(a, nullptr), a);
    // After this call the records of b hang behind those of a, so b must not be freed separately.
    EXPECT_EQ(CagdListAppend(a, b), a);
    EXPECT_THAT(ChainValues(a), ElementsAre(1, 2, 3, 4, 5));

    // The same records are expected to be relinked, not copied, because just the reversed head is
    // freed below. The variable a now points at the last record and no longer stands for the whole
    // list.
    auto *reversed = static_cast<CagdPtStruct *>(CagdListReverse(a));
    EXPECT_THAT(ChainValues(reversed), ElementsAre(5, 4, 3, 2, 1));
    EXPECT_EQ(CagdListReverse(nullptr), nullptr);
    CagdPtFreeList(reversed);
}

// Curves have another layout than points, yet the same helpers must find their links. The helpers
// return untyped pointers, which is why the results are cast back to the record type.
TEST(RecordsLists, HelpersWorkOnAnyRecordKind)
{
    CagdCrvStruct *crvs = BzrCrvNew(2, CAGD_PT_E2_TYPE);
    crvs = static_cast<CagdCrvStruct *>(CagdListAppend(crvs, BzrCrvNew(3, CAGD_PT_E2_TYPE)));
    EXPECT_EQ(CagdListLength(crvs), 2);
    EXPECT_EQ(static_cast<CagdCrvStruct *>(CagdListLast(crvs))->Length, 3);
    CagdCrvFreeList(crvs);
}

// ---- Trivariates, triangular surfaces, multivariates ---------------------------------------

TEST(RecordsTrivariates, NewSizesKnotsAndDeepCopy)
{
    // The arguments are three lengths, three orders and three periodic flags. Only v is periodic,
    // and no two lengths are equal, so a value used for the wrong direction shows up in the mesh
    // size or the knots.
    TrivTVStruct *tv = TrivBspPeriodicTVNew(3, 4, 2, 2, 3, 2, FALSE, TRUE, FALSE, CAGD_PT_P3_TYPE);
    ASSERT_NE(tv, nullptr);
    EXPECT_EQ(tv->GType, TRIV_TVBSPLINE_TYPE);
    EXPECT_EQ(tv->UVPlane, 12);
    // Index u + v * ULength + w * UVPlane: 2 + 3 * 3 + 1 * 12 = 23, the last of the 3 * 4 * 2 = 24
    // points.
    EXPECT_EQ(TRIV_MESH_UVW(tv, 2, 3, 1), 23);
    ExpectFreshMesh(tv->Points, CAGD_PT_P3_TYPE, 24);
    EXPECT_THAT(Knots(tv->UKnotVector, 5), Pointwise(DoubleEq(), {0., 0., 0.5, 1., 1.}));
    // Periodic: 4 + 3 + 2 knots spaced 1/4, domain [0, 1] between knots 2 and 6.
    EXPECT_THAT(Knots(tv->VKnotVector, 9),
                Pointwise(DoubleEq(), {-0.5, -0.25, 0., 0.25, 0.5, 0.75, 1., 1.25, 1.5}));
    // Two points of order 2 leave no room for interior knots, so the vector is just the doubled
    // ends, 2 + 2 = 4 knots.
    EXPECT_THAT(Knots(tv->WKnotVector, 4), ElementsAre(0, 0, 1, 1));

    FillMesh(tv->Points, tv->PType, 24);
    AttrSetIntAttrib(&tv->Attr, "rec_tag", 5);
    TrivTVStruct *copy = TrivTVCopy(tv);
    ASSERT_NE(copy, nullptr);
    ExpectDeepMeshCopy(tv->Points, copy->Points, tv->PType, 24);
    EXPECT_NE(copy->VKnotVector, tv->VKnotVector);
    EXPECT_EQ(Knots(copy->VKnotVector, 9), Knots(tv->VKnotVector, 9));
    EXPECT_EQ(AttrGetIntAttrib(copy->Attr, "rec_tag"), 5);
    copy->WKnotVector[3] = 9;
    EXPECT_EQ(tv->WKnotVector[3], 1);
    TrivTVFree(copy);
    TrivTVFree(tv);

    TrivTVStruct *bzr = TrivBzrTVNew(2, 3, 4, CAGD_PT_E1_TYPE);
    ASSERT_NE(bzr, nullptr);
    // Packs the three orders into one number so that one check covers their values and their
    // places: 2, 3 and 4 give 234. In a Bezier volume each order equals the length in that
    // direction.
    EXPECT_EQ(bzr->UOrder * 100 + bzr->VOrder * 10 + bzr->WOrder, 234);
    EXPECT_EQ(bzr->UKnotVector, nullptr);
    EXPECT_EQ(bzr->WKnotVector, nullptr);
    ExpectFreshMesh(bzr->Points, CAGD_PT_E1_TYPE, 24);
    TrivTVFreeList(bzr);
}

TEST(RecordsTriangular, MeshSizes)
{
    // Size is the expected number of control points for a triangular mesh with Length points along
    // an edge.
    struct Row {
        TrngGeomType GType;
        int Length, Size;
    };
    const Row rows[] = {{TRNG_TRISRF_BEZIER_TYPE, 1, 1},
                        {TRNG_TRISRF_BEZIER_TYPE, 4, 10},
                        {TRNG_TRISRF_GREGORY_TYPE, 4, 13},
                        {TRNG_TRISRF_BSPLINE_TYPE, 5, 15}};
    // A triangular mesh has Length * (Length + 1) / 2 points: 10 for 4 and 15 for 5. The Gregory
    // patch of length 4 has three more, 10 + 3 = 13.
    for (const Row &r : rows)
        EXPECT_EQ(TrngTriSrfMeshSize2(r.GType, r.Length), r.Size) << r.GType << " " << r.Length;
}

// The Gregory patch is the telling case: a copy sized by the plain triangular count would take 10
// points and miss the last three. The B-spline part covers the knot vector, and the list copy
// covers records of different kinds.
TEST(RecordsTriangular, NewAndDeepCopyCoverTheWholeMesh)
{
    TrngTriangSrfStruct *gregory = TrngTriSrfNew(TRNG_TRISRF_GREGORY_TYPE, CAGD_PT_P3_TYPE, 4);
    ASSERT_NE(gregory, nullptr);
    EXPECT_EQ(gregory->Order, 4);
    EXPECT_EQ(gregory->KnotVector, nullptr);
    EXPECT_EQ(TrngTriSrfMeshSize(gregory), 13);
    ExpectFreshMesh(gregory->Points, CAGD_PT_P3_TYPE, 13);
    // The interior Gregory points are copied too.
    FillMesh(gregory->Points, gregory->PType, 13);
    TrngTriangSrfStruct *copy = TrngTriSrfCopy(gregory);
    ASSERT_NE(copy, nullptr);
    ExpectDeepMeshCopy(gregory->Points, copy->Points, gregory->PType, 13);
    TrngTriSrfFree(copy);
    TrngTriSrfFree(gregory);

    TrngTriangSrfStruct *bsp = TrngBspTriSrfNew(5, 3, CAGD_PT_E3_TYPE);
    ASSERT_NE(bsp, nullptr);
    EXPECT_EQ(bsp->GType, TRNG_TRISRF_BSPLINE_TYPE);
    // 5 points along an edge with order 3 give 5 + 3 = 8 knots, two of them interior, as for an
    // open curve of that length and order.
    EXPECT_THAT(Knots(bsp->KnotVector, 8),
                Pointwise(DoubleEq(), {0., 0., 0., kThird, 2 * kThird, 1., 1., 1.}));
    // The successor is a Bezier patch, which has no knot vector, so the list copy must handle
    // records with and without one in the same list.
    bsp->Pnext = TrngTriSrfNew(TRNG_TRISRF_BEZIER_TYPE, CAGD_PT_E2_TYPE, 3);
    TrngTriangSrfStruct *bspCopy = TrngTriSrfCopyList(bsp);
    ASSERT_EQ(CagdListLength(bspCopy), 2);
    EXPECT_NE(bspCopy->KnotVector, bsp->KnotVector);
    EXPECT_EQ(Knots(bspCopy->KnotVector, 8), Knots(bsp->KnotVector, 8));
    EXPECT_EQ(bspCopy->Pnext->Order, 3);
    TrngTriSrfFreeList(bspCopy);
    TrngTriSrfFreeList(bsp);
}

TEST(RecordsMultivariates, StridesKnotsAndDeepCopy)
{
    const int lengths[] = {4, 3, 2};
    const int orders[] = {2, 3, 2};
    MvarMVStruct *mv = MvarBspMVNew(3, lengths, orders, CAGD_PT_P2_TYPE);
    ASSERT_NE(mv, nullptr);
    // Each entry is the step in the flat mesh for one direction, the product of the lengths before
    // it: 1, 4, 4 * 3 = 12. The extra last entry, 12 * 2 = 24, is the total number of points, so
    // there is one entry more than there are dimensions.
    EXPECT_THAT(std::vector<int>(mv->SubSpaces, mv->SubSpaces + 4), ElementsAre(1, 4, 12, 24));
    EXPECT_EQ(MVAR_CTL_MESH_LENGTH(mv), 24);
    EXPECT_THAT(std::vector<int>(mv->Orders, mv->Orders + 3), ElementsAre(2, 3, 2));
    EXPECT_THAT(std::vector<int>(mv->Periodic, mv->Periodic + 3), ElementsAre(0, 0, 0));
    ExpectFreshMesh(mv->Points, CAGD_PT_P2_TYPE, 24);
    // Knot counts are length + order for each direction: 4 + 2 = 6, 3 + 3 = 6 and 2 + 2 = 4.
    EXPECT_EQ(MVAR_MVAR_KV_LEN(mv, 0), 6);
    EXPECT_THAT(Knots(mv->KnotVectors[0], 6),
                Pointwise(DoubleEq(), {0., 0., kThird, 2 * kThird, 1., 1.}));
    EXPECT_THAT(Knots(mv->KnotVectors[1], 6), ElementsAre(0, 0, 0, 1, 1, 1));
    EXPECT_THAT(Knots(mv->KnotVectors[2], 4), ElementsAre(0, 0, 1, 1));

    FillMesh(mv->Points, mv->PType, 24);
    AttrSetIntAttrib(&mv->Attr, "rec_tag", 4);
    MvarMVStruct *copy = MvarMVCopy(mv);
    ASSERT_NE(copy, nullptr);
    ExpectDeepMeshCopy(mv->Points, copy->Points, mv->PType, 24);
    EXPECT_NE(copy->Lengths, mv->Lengths);
    EXPECT_NE(copy->SubSpaces, mv->SubSpaces);
    // Two levels must be separate: the array of pointers and each vector it points to. Copying
    // just the array would pass this check and fail the next one.
    EXPECT_NE(copy->KnotVectors, mv->KnotVectors);
    EXPECT_NE(copy->KnotVectors[1], mv->KnotVectors[1]);
    EXPECT_EQ(Knots(copy->KnotVectors[0], 6), Knots(mv->KnotVectors[0], 6));
    EXPECT_EQ(AttrGetIntAttrib(copy->Attr, "rec_tag"), 4);
    copy->Lengths[0] = 99;
    copy->KnotVectors[2][0] = -5;
    EXPECT_EQ(mv->Lengths[0], 4);
    EXPECT_EQ(mv->KnotVectors[2][0], 0);
    MvarMVFree(copy);
    MvarMVFree(mv);

    const int bzrLengths[] = {3, 5};
    MvarMVStruct *bzr = MvarBzrMVNew(2, bzrLengths, CAGD_PT_E3_TYPE);
    ASSERT_NE(bzr, nullptr);
    EXPECT_THAT(std::vector<int>(bzr->SubSpaces, bzr->SubSpaces + 3), ElementsAre(1, 3, 15));
    EXPECT_THAT(std::vector<int>(bzr->Orders, bzr->Orders + 2), ElementsAre(3, 5));
    // A Bezier multivariate still has the array of knot vectors, but its entries are null. Code
    // that walks the array has to test each entry, and the copy must keep the nulls.
    ASSERT_NE(bzr->KnotVectors, nullptr);
    EXPECT_EQ(bzr->KnotVectors[0], nullptr);
    EXPECT_EQ(bzr->KnotVectors[1], nullptr);
    MvarMVStruct *bzrCopy = MvarMVCopyList(bzr);
    ASSERT_NE(bzrCopy, nullptr);
    EXPECT_EQ(bzrCopy->KnotVectors[1], nullptr);
    MvarMVFreeList(bzrCopy);
    MvarMVFreeList(bzr);
}

TEST(RecordsMultivariates, PointsAndPolylinesCopyDeep)
{
    MvarPtStruct *pts = MvarPtNew(3);
    ASSERT_NE(pts, nullptr);
    EXPECT_THAT(std::vector<double>(pts->Pt, pts->Pt + 3), ElementsAre(0, 0, 0));
    pts->Pt[2] = 7;
    // Points in one list may differ in dimension, 3 and then 2 here, so the copy has to size each
    // coordinate array from its own record.
    pts->Pnext = MvarPtNew(2);
    int aux = 0;
    MvarPolylineStruct *poly = MvarPolylineNew(pts);
    // The address of a local variable is used on purpose: the copy must carry the same pointer
    // over, and freeing either polyline must not try to release it.
    poly->PAux = &aux;

    MvarPolylineStruct *copy = MvarPolylineCopyList(poly);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(CagdListLength(copy->Pl), 2);
    EXPECT_NE(copy->Pl, poly->Pl);
    EXPECT_NE(copy->Pl->Pt, poly->Pl->Pt);
    EXPECT_EQ(copy->Pl->Pt[2], 7);
    EXPECT_EQ(copy->Pl->Pnext->Dim, 2);
    EXPECT_EQ(copy->PAux, &aux);
    copy->Pl->Pt[2] = 0;
    EXPECT_EQ(poly->Pl->Pt[2], 7);
    MvarPolylineFreeList(copy);
    MvarPolylineFree(poly);
}

// ---- Trimmed surfaces ----------------------------------------------------------------------

struct UV {
    double U, V;
    // Exact comparison of both coordinates, without tolerance. Corners must therefore come from
    // the domain ends unchanged, not from a calculation that could round.
    bool operator==(const UV &) const = default;
};

// GoogleTest finds this overload through the namespace of UV and prints readable coordinates when
// a corner check fails, in place of the raw bytes of the struct.
void PrintTo(const UV &P, std::ostream *Out)
{
    *Out << "(" << P.U << ", " << P.V << ")";
}

UV CurveEnd(const CagdCrvStruct *Crv, int End)
{
    // End 0 selects the first control point and any other value the last. Rows 1 and 2 of the mesh
    // are u and v, so the curve must have at least two coordinates and one point.
    const int i = End == 0 ? 0 : Crv->Length - 1;
    return {Crv->Points[1][i], Crv->Points[2][i]};
}

// The start points of a loop's uv curves, checking that each one ends where the
// next one starts (the last closing onto the first).
std::vector<UV> LoopCorners(const std::vector<const CagdCrvStruct *> &Crvs)
{
    std::vector<UV> corners;
    // An empty loop skips all checks and gives an empty result, which then fails against the four
    // expected corners in the callers.
    for (size_t i = 0; i < Crvs.size(); ++i) {
        const CagdCrvStruct *crv = Crvs[i];
        EXPECT_EQ(crv->PType, CAGD_PT_E2_TYPE);
        EXPECT_EQ(crv->Order, 2);
        EXPECT_EQ(crv->Length, 2);
        // The modulo closes the loop: with four curves, the end of curve 3 is compared with the
        // start of curve (3 + 1) % 4 = 0.
        EXPECT_EQ(CurveEnd(crv, 1), CurveEnd(Crvs[(i + 1) % Crvs.size()], 0)) << "edge " << i;
        corners.push_back(CurveEnd(crv, 0));
    }
    return corners;
}

// Collects the uv curves in the order of the segment list. The pointers are borrowed from the
// loop, so they are valid only until the owning surface is freed.
std::vector<const CagdCrvStruct *> LoopCurves(const TrimCrvStruct *Loop)
{
    std::vector<const CagdCrvStruct *> crvs;
    for (const TrimCrvSegStruct *seg = Loop->TrimCrvSegList; seg != nullptr; seg = seg->Pnext)
        crvs.push_back(seg->UVCrv);
    return crvs;
}

TEST(RecordsTrimmed, NullLoopsTrimByTheDomainBoundary)
{
    struct Case {
        const char *Name;
        std::function<CagdSrfStruct *()> Make;
        // The order counts as well as the values: it starts at the lower end of both parameters
        // and runs along u first.
        std::vector<UV> Corners;
    };
    const Case cases[] = {
        {"bezier",
         [] { return BzrSrfNew(3, 3, CAGD_PT_E3_TYPE); },
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"bspline with its own knots",
         [] {
             CagdSrfStruct *srf = BspSrfNew(4, 3, 3, 2, CAGD_PT_E3_TYPE);
             // The domain of an open direction runs from knot Order - 1 to knot Length. In u that
             // is knot 2 to knot 4, or 1 to 3; in v it is knot 1 to knot 3, or -1 to 2. Ends other
             // than 0 and 1 show that the corners are read from the knots.
             const double u[] = {1, 1, 1, 2, 3, 3, 3}, v[] = {-1, -1, 0, 2, 2};
             BspKnotCopy(srf->UKnotVector, u, 7);
             BspKnotCopy(srf->VKnotVector, v, 5);
             return srf;
         },
         {{1, -1}, {3, -1}, {3, 2}, {1, 2}}},
        // The periodic domain ends at knot Length + Order - 1, not at knot Length.
        {"periodic bspline",
         [] { return BspPeriodicSrfNew(3, 3, 3, 3, TRUE, FALSE, CAGD_PT_E3_TYPE); },
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        CagdSrfStruct *srf = c.Make();
        TrimSrfStruct *trimSrf = TrimSrfNew(srf, nullptr, TRUE);
        ASSERT_NE(trimSrf, nullptr);
        // The trimmed surface takes over the given surface and does not copy it, so TrimSrfFree at
        // the end of the loop releases both.
        EXPECT_EQ(trimSrf->Srf, srf);
        ASSERT_EQ(CagdListLength(trimSrf->TrimCrvList), 1);
        // In the periodic row the u knots run from -2/3 in steps of 1/3. Knot 3 + 3 - 1 = 5 is
        // therefore 1, while knot 3 is just 1/3, and using that one would give a wrong corner.
        EXPECT_EQ(LoopCorners(LoopCurves(trimSrf->TrimCrvList)), c.Corners);
        EXPECT_EQ(trimSrf->TrimCrvList->TrimCrvSegList->EucCrv, nullptr);
        TrimSrfFree(trimSrf);
    }
}

// A list of two curves must become two loops with one segment each, not one loop with two
// segments. The curves are taken over and cut apart, so freeing the trimmed surface frees them
// both.
TEST(RecordsTrimmed, New2WrapsEachCurveAsALoop)
{
    CagdCrvStruct *first = BspCrvNew(3, 2, CAGD_PT_E2_TYPE);
    CagdCrvStruct *second = BzrCrvNew(4, CAGD_PT_E2_TYPE);
    first->Pnext = second;
    TrimSrfStruct *trimSrf = TrimSrfNew2(BzrSrfNew(2, 2, CAGD_PT_E3_TYPE), first, FALSE);
    ASSERT_NE(trimSrf, nullptr);
    ASSERT_EQ(CagdListLength(trimSrf->TrimCrvList), 2);
    const TrimCrvStruct *loop0 = trimSrf->TrimCrvList;
    const TrimCrvStruct *loop1 = loop0->Pnext;
    ASSERT_EQ(CagdListLength(loop0->TrimCrvSegList), 1);
    ASSERT_EQ(CagdListLength(loop1->TrimCrvSegList), 1);
    EXPECT_EQ(loop0->TrimCrvSegList->UVCrv, first);
    EXPECT_EQ(loop1->TrimCrvSegList->UVCrv, second);
    EXPECT_EQ(first->Pnext, nullptr); // each loop owns exactly its curve
    TrimSrfFree(trimSrf);
}

TEST(RecordsTrimmed, CopyIsDeep)
{
    CagdSrfStruct *srf = BspSrfNew(3, 3, 2, 2, CAGD_PT_E3_TYPE);
    FillMesh(srf->Points, srf->PType, 9);
    TrimSrfStruct *trimSrf = TrimSrfNew(srf, nullptr, FALSE);
    ASSERT_NE(trimSrf, nullptr);
    TrimCrvSegStruct *seg = trimSrf->TrimCrvList->TrimCrvSegList;
    // A boundary loop made by default has no Euclidean curve, so one is added by hand to make the
    // copy take the path for a segment that has both curves.
    seg->EucCrv = BzrCrvNew(2, CAGD_PT_E3_TYPE);
    AttrSetIntAttrib(&seg->Attr, "rec_tag", 11);
    AttrSetIntAttrib(&trimSrf->Attr, "rec_tag", 12);
    trimSrf->Tags = 3;

    TrimSrfStruct *copy = TrimSrfCopyList(trimSrf);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Tags, 3);
    EXPECT_EQ(AttrGetIntAttrib(copy->Attr, "rec_tag"), 12);
    EXPECT_NE(copy->Srf, srf);
    ExpectDeepMeshCopy(srf->Points, copy->Srf->Points, srf->PType, 9);
    TrimCrvSegStruct *segCopy = copy->TrimCrvList->TrimCrvSegList;
    EXPECT_NE(copy->TrimCrvList, trimSrf->TrimCrvList);
    EXPECT_NE(segCopy, seg);
    EXPECT_NE(segCopy->UVCrv, seg->UVCrv);
    ASSERT_NE(segCopy->EucCrv, nullptr);
    EXPECT_NE(segCopy->EucCrv, seg->EucCrv);
    EXPECT_EQ(AttrGetIntAttrib(segCopy->Attr, "rec_tag"), 11);
    // Besides comparing the corners, this checks that the copied segments still join end to end
    // and kept their order.
    EXPECT_EQ(LoopCorners(LoopCurves(copy->TrimCrvList)),
              LoopCorners(LoopCurves(trimSrf->TrimCrvList)));

    // The first boundary curve starts at (0, 0), so its first u value is 0 in the source. It must
    // stay so when the copy's value is moved to 0.25.
    segCopy->UVCrv->Points[1][0] = 0.25;
    EXPECT_EQ(seg->UVCrv->Points[1][0], 0);
    TrimSrfFreeList(copy);
    TrimSrfFree(trimSrf);
}

// ---- Models --------------------------------------------------------------------------------

template <typename Record> std::vector<Record *> Members(Record *List)
{
    // Puts the records in an array so that the tests can compare two lists by position. It works
    // for any type with a Pnext link and borrows the records without owning them.
    std::vector<Record *> members;
    for (; List != nullptr; List = List->Pnext)
        members.push_back(List);
    return members;
}

// The model owns the segments in one list, and the loop reaches them through reference records.
// For a plain surface, both lists have four entries in the same order.
TEST(RecordsModels, NewFromSrfLoopsOverFourBoundarySegments)
{
    CagdSrfStruct *srf = BzrSrfNew(3, 3, CAGD_PT_E3_TYPE);
    MdlModelStruct *model = MdlModelNewFromSrf(srf);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(CagdListLength(model->TrimSrfList), 1);
    MdlTrimSrfStruct *trimSrf = model->TrimSrfList;
    EXPECT_EQ(trimSrf->Srf, srf);
    ASSERT_EQ(CagdListLength(trimSrf->LoopList), 1);

    const auto segs = Members(model->TrimSegList);
    const auto refs = Members(trimSrf->LoopList->SegRefList);
    ASSERT_EQ(segs.size(), 4u);
    ASSERT_EQ(refs.size(), 4u);
    std::vector<const CagdCrvStruct *> edges;
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(refs[i]->TrimSeg, segs[i]);
        EXPECT_FALSE(refs[i]->Reversed);
        EXPECT_EQ(segs[i]->SrfFirst, trimSrf);
        // A segment on the outer boundary has a face on one side only, so its second surface is
        // null.
        EXPECT_EQ(segs[i]->SrfSecond, nullptr);
        EXPECT_EQ(MdlGetTrimSegIndex(model, segs[i]), static_cast<int>(i));
        edges.push_back(segs[i]->UVCrvFirst);
    }
    EXPECT_EQ(LoopCorners(edges), (std::vector<UV>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    EXPECT_EQ(MdlGetTrimSrfIndex(model, trimSrf), 0);
    MdlModelFree(model);
}

// Two surfaces sharing segment 0; B's loop also refers to a segment that is not
// part of the model.
struct TwoFaceModel {
    MdlModelStruct *Model;
    // Kept outside the lists of Model, so freeing the model does not release it. The fixture does
    // that itself.
    MdlTrimSegStruct *Foreign;

    // The order follows the pointers: surfaces first, because segments name them; then segments,
    // because the references in the loops name those; the model last, because it takes over both
    // lists. The two surfaces have u lengths 2 and 3 so that a test can tell them apart.
    TwoFaceModel()
    {
        MdlTrimSrfStruct *a = MdlTrimSrfNew(BzrSrfNew(2, 2, CAGD_PT_E3_TYPE), nullptr);
        MdlTrimSrfStruct *b = MdlTrimSrfNew(BzrSrfNew(3, 2, CAGD_PT_E3_TYPE), nullptr);
        a->Pnext = b;
        MdlTrimSegStruct *shared =
            MdlTrimSegNew(BzrCrvNew(2, CAGD_PT_E2_TYPE), BzrCrvNew(2, CAGD_PT_E2_TYPE),
                          BzrCrvNew(2, CAGD_PT_E3_TYPE), a, b);
        MdlTrimSegStruct *onlyA =
            MdlTrimSegNew(BzrCrvNew(2, CAGD_PT_E2_TYPE), nullptr, nullptr, a, nullptr);
        MdlTrimSegStruct *onlyB =
            MdlTrimSegNew(BzrCrvNew(3, CAGD_PT_E2_TYPE), nullptr, nullptr, b, nullptr);
        // Fixes the positions that the copy test relies on: shared is 0, onlyA is 1 and onlyB is
        // 2.
        shared->Pnext = onlyA;
        onlyA->Pnext = onlyB;
        shared->Tags = 6;
        AttrSetIntAttrib(&shared->Attr, "rec_tag", 21);
        Foreign = MdlTrimSegNew(nullptr, nullptr, nullptr, nullptr, nullptr);

        MdlTrimSegRefStruct *aRefs = MdlTrimSegRefNew(shared, FALSE);
        aRefs->Pnext = MdlTrimSegRefNew(onlyA, FALSE);
        MdlTrimSegRefStruct *bRefs = MdlTrimSegRefNew(onlyB, FALSE);
        // The shared edge is run backwards in the second loop, which gives the copy a Reversed
        // flag that is set as well as flags that are not.
        bRefs->Pnext = MdlTrimSegRefNew(shared, TRUE);
        bRefs->Pnext->Pnext = MdlTrimSegRefNew(Foreign, FALSE);
        a->LoopList = MdlLoopNew(aRefs);
        b->LoopList = MdlLoopNew(bRefs);
        Model = MdlModelNew(a, shared);
    }
    ~TwoFaceModel()
    {
        // A test may already have freed the model and set the pointer to null, so this call has to
        // accept null.
        MdlModelFree(Model);
        // The foreign segment is wrapped in a model without surfaces, so that freeing this model
        // releases the segment through the usual path.
        MdlModelStruct *holder = MdlModelNew(nullptr, Foreign);
        MdlModelFree(holder);
    }
};

// Pointers in the copy can't equal those of the original, so links are compared by the position of
// their target in its own list. Equal positions mean that the link was moved to the matching
// record of the copy.
TEST(RecordsModels, CopyRedirectsEveryReferenceIntoTheCopy)
{
    TwoFaceModel fixture;
    const MdlModelStruct *orig = fixture.Model;
    MdlModelStruct *copy = MdlModelCopy(orig);
    ASSERT_NE(copy, nullptr);

    const auto origSegs = Members(orig->TrimSegList);
    const auto copySegs = Members(copy->TrimSegList);
    const auto origSrfs = Members(orig->TrimSrfList);
    const auto copySrfs = Members(copy->TrimSrfList);
    ASSERT_EQ(copySegs.size(), 3u);
    ASSERT_EQ(copySrfs.size(), 2u);

    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(copySegs[i], origSegs[i]);
        EXPECT_EQ(MdlGetTrimSrfIndex(copy, copySegs[i]->SrfFirst),
                  MdlGetTrimSrfIndex(orig, origSegs[i]->SrfFirst));
        // Checked before the indices, so that a second surface present on one side only is
        // reported as such.
        EXPECT_EQ(copySegs[i]->SrfSecond == nullptr, origSegs[i]->SrfSecond == nullptr);
        if (origSegs[i]->SrfSecond != nullptr) {
            EXPECT_EQ(MdlGetTrimSrfIndex(copy, copySegs[i]->SrfSecond),
                      MdlGetTrimSrfIndex(orig, origSegs[i]->SrfSecond));
        }
        EXPECT_NE(copySegs[i]->UVCrvFirst, origSegs[i]->UVCrvFirst);
    }
    EXPECT_EQ(copySegs[0]->Tags, 6);
    EXPECT_EQ(AttrGetIntAttrib(copySegs[0]->Attr, "rec_tag"), 21);
    ASSERT_NE(copySegs[0]->UVCrvSecond, nullptr);
    ASSERT_NE(copySegs[0]->EucCrv, nullptr);
    EXPECT_NE(copySegs[0]->EucCrv, origSegs[0]->EucCrv);

    for (size_t s = 0; s < 2; ++s) {
        EXPECT_NE(copySrfs[s]->Srf, origSrfs[s]->Srf);
        const auto origRefs = Members(origSrfs[s]->LoopList->SegRefList);
        const auto copyRefs = Members(copySrfs[s]->LoopList->SegRefList);
        ASSERT_EQ(copyRefs.size(), origRefs.size());
        for (size_t r = 0; r < copyRefs.size(); ++r) {
            SCOPED_TRACE(testing::Message() << "surface " << s << " ref " << r);
            EXPECT_EQ(copyRefs[r]->Reversed, origRefs[r]->Reversed);
            // The references of the second surface give 2 for onlyB, 0 for shared and -1 for the
            // foreign segment. With -1 there is no counterpart in the copy, so the reference must
            // become null, and copySegs must not be indexed.
            const int index = MdlGetTrimSegIndex(orig, origRefs[r]->TrimSeg);
            if (index < 0) {
                EXPECT_EQ(copyRefs[r]->TrimSeg, nullptr); // never into another model
            } else {
                EXPECT_EQ(copyRefs[r]->TrimSeg, copySegs[index]);
            }
        }
    }
    EXPECT_EQ(MdlGetTrimSegIndex(orig, fixture.Foreign), -1);
    EXPECT_EQ(MdlGetTrimSegIndex(orig, nullptr), -1);

    // The copy stands alone once the original is gone.
    MdlModelFree(fixture.Model);
    // Keeps the fixture's destructor from freeing the model a second time. The arrays of original
    // records collected above are dangling from here on and must not be used.
    fixture.Model = nullptr;
    // Follows links in a circle through the copy: first surface, its loop, the shared segment,
    // then the second surface, whose u length is 3. A link still leading into the freed original
    // would read released memory here.
    EXPECT_EQ(copy->TrimSrfList->LoopList->SegRefList->TrimSeg->SrfSecond->Srf->ULength, 3);

    // This copies a model that already holds a null segment reference, left by the foreign
    // segment, so the copy must also cope with a reference that has no target.
    MdlModelStruct *list = MdlModelCopyList(copy);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->TrimSegList->SrfFirst, list->TrimSrfList);
    MdlModelFreeList(list);
    MdlModelFree(copy);
}

// ---- Volumetric models ---------------------------------------------------------------------

TEST(RecordsVolumetric, ModelCopyIsDeep)
{
    TrivTVStruct *tv = TrivBspTVNew(3, 3, 3, 2, 2, 2, CAGD_PT_E3_TYPE);
    FillMesh(tv->Points, tv->PType, 27);
    VMdlVModelStruct *model = VMdlVModelFromTV(tv);
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->VolElements, nullptr);
    // The model takes over the trivariate, so tv is not freed separately and remains usable until
    // the model is released at the end.
    EXPECT_EQ(model->VolElements->TV, tv);
    EXPECT_EQ(model->VolElements->BndrySrfs, nullptr);
    // The first element has no boundary surfaces and this one has a trimmed one, so the list copy
    // meets both cases.
    model->VolElements->Pnext =
        VMdlVolumeElementNew(TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE),
                             TrimSrfNew(BzrSrfNew(2, 2, CAGD_PT_E3_TYPE), nullptr, FALSE));
    AttrSetIntAttrib(&model->Attr, "rec_tag", 31);

    VMdlVModelStruct *copy = VMdlVModelCopyList(model);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(AttrGetIntAttrib(copy->Attr, "rec_tag"), 31);
    ASSERT_EQ(CagdListLength(copy->VolElements), 2);
    EXPECT_NE(copy->VolElements->TV, tv);
    ExpectDeepMeshCopy(tv->Points, copy->VolElements->TV->Points, tv->PType, 27);
    const VMdlVolumeElementStruct *second = copy->VolElements->Pnext;
    ASSERT_NE(second->BndrySrfs, nullptr);
    EXPECT_NE(second->BndrySrfs, model->VolElements->Pnext->BndrySrfs);
    // The boundary surface was made without trimming curves, so its loop has the four sides of the
    // domain, and the copy must reach down to these segments.
    EXPECT_EQ(CagdListLength(second->BndrySrfs->TrimCrvList->TrimCrvSegList), 4);
    VMdlVModelFreeList(copy);
    VMdlVModelFree(model);
}

TEST(RecordsVolumetric, VoxelModelOwnsItsBlock)
{
    const int size[3] = {2, 3, 4};
    const double lo[3] = {-1, -2, -3}, hi[3] = {1, 2, 3};
    VMdlVoxelVModelStruct *vxl = VMdlVoxelVModelNew(VMDL_VXL_PIXEL_FLOATX4, size, lo, hi);
    ASSERT_NE(vxl, nullptr);
    // 2 * 3 * 4 = 24 voxels of four 4-byte floats, 16 bytes each, make 384 bytes.
    const int bytes = 2 * 3 * 4 * 16;
    for (int i = 0; i < bytes; ++i)
        ASSERT_EQ(vxl->Data[i], 0) << i;
    // Marks byte 383, the very last one, so a copy that is too short is noticed. The value is
    // above 127 and compares equal later only if the data is read as unsigned bytes.
    vxl->Data[bytes - 1] = 0xAB;

    VMdlVoxelVModelStruct *copy = VMdlVoxelVModelCopyList(vxl);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->PixelType, VMDL_VXL_PIXEL_FLOATX4);
    EXPECT_THAT(copy->Size, ElementsAre(2, 3, 4));
    EXPECT_THAT(copy->Min, ElementsAre(-1, -2, -3));
    EXPECT_THAT(copy->Max, ElementsAre(1, 2, 3));
    EXPECT_NE(copy->Data, vxl->Data);
    EXPECT_EQ(copy->Data[bytes - 1], 0xAB);
    // The write to the copy uses the first byte, which is still 0 in the source, so a shared block
    // would show at once.
    copy->Data[0] = 1;
    EXPECT_EQ(vxl->Data[0], 0);
    VMdlVoxelVModelFreeList(copy);
    VMdlVoxelVModelFree(vxl);
}

// ---- Invalid input -------------------------------------------------------------------------

struct BadCase {
    const char *Name;
    // Returns an untyped pointer so that constructors of all record kinds fit into one table. The
    // test needs just to know whether it is null.
    std::function<void *()> Make;
    // Holds the reporting library as well as the code, since the same code, such as a wrong order,
    // can come from several libraries.
    LibError Expected;
};

TEST(RecordsInvalidInput, ReportsThroughTheLibraryHandlerAndReturnsNull)
{
    // These arrays are static so that the lambdas can use them without a capture. The orders are
    // valid in the first direction and too high in the second, 4 against a length of 3, so a check
    // of the first direction alone would miss the error.
    static const int lengths33[] = {3, 3}, orders24[] = {2, 4};
    static const int zeroSize[] = {2, 0, 1}, negSize[] = {-1, 2, 2}, goodSize[] = {2, 2, 2};
    // The voxel count, 2^30 * 2^30 * 4 = 2^62, still fits in a signed 64-bit integer. With 32
    // bytes for each voxel the size becomes 2^67, so the byte count must be checked too and not
    // the voxel count alone.
    static const int hugeSize[] = {1 << 30, 1 << 30, 4};
    // Most rows break one rule and keep the other arguments valid, so the expected code is
    // unambiguous. In the mesh overflow row, 100000 * 100000 = 10^10 points exceed a 32-bit int,
    // though each length fits.
    const BadCase cases[] = {
        {"order above length",
         [] { return (void *)BspCrvNew(3, 4, CAGD_PT_E2_TYPE); },
         {VORN_LIB_CAGD, CAGD_ERR_WRONG_ORDER}},
        {"order zero",
         [] { return (void *)BspCrvNew(3, 0, CAGD_PT_E2_TYPE); },
         {VORN_LIB_CAGD, CAGD_ERR_WRONG_ORDER}},
        {"no points",
         [] { return (void *)BzrCrvNew(0, CAGD_PT_E2_TYPE); },
         {VORN_LIB_CAGD, CAGD_ERR_OUT_OF_RANGE}},
        {"point type below E1",
         [] { return (void *)BzrCrvNew(3, (CagdPointType)1099); },
         {VORN_LIB_CAGD, CAGD_ERR_UNSUPPORT_PT}},
        {"point type above P18",
         [] { return (void *)PwrCrvNew(3, (CagdPointType)1136); },
         {VORN_LIB_CAGD, CAGD_ERR_UNSUPPORT_PT}},
        {"surface kind for a curve",
         [] { return (void *)CagdCrvNew(CAGD_SBEZIER_TYPE, CAGD_PT_E2_TYPE, 3); },
         {VORN_LIB_CAGD, CAGD_ERR_UNDEF_CRV}},
        {"periodic bezier curve",
         [] { return (void *)CagdPeriodicCrvNew(CAGD_CBEZIER_TYPE, CAGD_PT_E2_TYPE, 3, TRUE); },
         {VORN_LIB_CAGD, CAGD_ERR_BSP_CRV_EXPECT}},
        {"surface v order",
         [] { return (void *)BspSrfNew(3, 3, 2, 4, CAGD_PT_E3_TYPE); },
         {VORN_LIB_CAGD, CAGD_ERR_WRONG_ORDER}},
        {"curve kind for a surface",
         [] { return (void *)CagdSrfNew(CAGD_CBEZIER_TYPE, CAGD_PT_E3_TYPE, 2, 2); },
         {VORN_LIB_CAGD, CAGD_ERR_UNDEF_SRF}},
        {"surface mesh overflows",
         [] { return (void *)BzrSrfNew(100000, 100000, CAGD_PT_E3_TYPE); },
         {VORN_LIB_CAGD, CAGD_ERR_OUT_OF_RANGE}},
        {"control point type",
         [] { return (void *)CagdCtlPtNew(CAGD_PT_NONE); },
         {VORN_LIB_CAGD, CAGD_ERR_UNSUPPORT_PT}},
        {"trivariate w order",
         [] { return (void *)TrivBspTVNew(2, 2, 2, 2, 2, 3, CAGD_PT_E3_TYPE); },
         {VORN_LIB_TRIV, CAGD_ERR_WRONG_ORDER}},
        {"trivariate kind",
         [] { return (void *)TrivTVNew(TRIV_TVUNDEF_TYPE, CAGD_PT_E3_TYPE, 2, 2, 2); },
         {VORN_LIB_TRIV, CAGD_ERR_UNDEF_GEOM}},
        {"gregory not cubic",
         [] { return (void *)TrngTriSrfNew(TRNG_TRISRF_GREGORY_TYPE, CAGD_PT_E3_TYPE, 3); },
         {VORN_LIB_TRNG, CAGD_ERR_CUBIC_EXPECTED}},
        {"triangular order",
         [] { return (void *)TrngBspTriSrfNew(3, 4, CAGD_PT_E3_TYPE); },
         {VORN_LIB_TRNG, CAGD_ERR_WRONG_ORDER}},
        {"multivariate dimension",
         [] { return (void *)MvarMVNew(0, MVAR_BEZIER_TYPE, CAGD_PT_E3_TYPE, lengths33); },
         {VORN_LIB_MVAR, CAGD_ERR_OUT_OF_RANGE}},
        {"multivariate order",
         [] { return (void *)MvarBspMVNew(2, lengths33, orders24, CAGD_PT_E3_TYPE); },
         {VORN_LIB_MVAR, CAGD_ERR_WRONG_ORDER}},
        {"multivariate point",
         [] { return (void *)MvarPtNew(0); },
         {VORN_LIB_MVAR, CAGD_ERR_OUT_OF_RANGE}},
        {"trimmed without surface",
         [] { return (void *)TrimSrfNew(nullptr, nullptr, FALSE); },
         {VORN_LIB_TRIM, CAGD_ERR_UNDEF_SRF}},
        {"model without surface",
         [] { return (void *)MdlModelNewFromSrf(nullptr); },
         {VORN_LIB_MDL, CAGD_ERR_UNDEF_SRF}},
        {"volume without trivariate",
         [] { return (void *)VMdlVModelFromTV(nullptr); },
         {VORN_LIB_MDL, CAGD_ERR_UNDEF_GEOM}},
        {"voxel size zero",
         [] {
             return (void *)VMdlVoxelVModelNew(VMDL_VXL_PIXEL_UINT8, zeroSize, nullptr, nullptr);
         },
         {VORN_LIB_MDL, CAGD_ERR_OUT_OF_RANGE}},
        {"voxel size negative",
         [] { return (void *)VMdlVoxelVModelNew(VMDL_VXL_PIXEL_UINT8, negSize, nullptr, nullptr); },
         {VORN_LIB_MDL, CAGD_ERR_OUT_OF_RANGE}},
        {"voxel bytes overflow",
         [] {
             return (void *)VMdlVoxelVModelNew(VMDL_VXL_PIXEL_FLOATX8, hugeSize, nullptr, nullptr);
         },
         {VORN_LIB_MDL, CAGD_ERR_OUT_OF_RANGE}},
        {"voxel pixel without size",
         [] { return (void *)VMdlVoxelVModelNew(0x101000, goodSize, nullptr, nullptr); },
         {VORN_LIB_MDL, CAGD_ERR_UNSUPPORT_PT}},
    };
    for (const BadCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Made anew for each row and before the call under test, so that it catches the error of
        // this row and holds none from earlier rows.
        LibErrorRecorder recorder;
        EXPECT_EQ(c.Make(), nullptr);
        // Requires exactly one report. An error raised twice, for instance by an inner constructor
        // and again by its caller, fails here just as a missing one does.
        EXPECT_THAT(recorder.Errors, ElementsAre(c.Expected));
    }
}

} // namespace
