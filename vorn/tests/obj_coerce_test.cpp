// Point types on objects: the common type of a list of points, converting a
// list in place, and coercing objects to point types and kinds.
#include <vector>

#include <gtest/gtest.h>

#include "vp_test_support.h"

using vp_test::Num;
using vp_test::ReportRecorder;

namespace {

// The generator wants addresses; taking the values as parameters lets the tables below be written
// with literals.
VPObjectStruct *Pt(double X, double Y, double Z)
{
    return VPGenPTObject(&X, &Y, &Z);
}

VPObjectStruct *Vec(double X, double Y, double Z)
{
    return VPGenVECObject(&X, &Y, &Z);
}

// Coords must hold as many values as the type stores, weight first for the rational ones: three
// for P2, but one for E1.
VPObjectStruct *CtlPt(CagdPointType Type, std::vector<double> Coords)
{
    return VPGenCTLPTObject(Type, Coords.data());
}

// Appends the objects themselves, in order. The tests free the list and not its elements, so an
// object handed in here must not be freed on its own.
VPObjectStruct *ListOf(std::vector<VPObjectStruct *> Elements)
{
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    for (VPObjectStruct *e : Elements)
        VPListObjectAppend(list, e);
    return list;
}

// Copies raw storage: slot 0 is the weight and coordinates start at slot 1, even for Euclidean
// types, so x of an E2 point is found in slot 1.
std::vector<double> Slots(const VPObjectStruct *CtlPtObj, int Count)
{
    return std::vector<double>(CtlPtObj->U.CtlPt.Coords, CtlPtObj->U.CtlPt.Coords + Count);
}

} // namespace

TEST(ObjCoerce, CommonSpaceMergesEveryPointLikeElement)
{
    struct Row {
        std::vector<VPObjectStruct *> Elements;
        // Start takes part in the merge as a lower bound: a list of E2 points with Start E5 gives
        // E5, and an empty list gives Start back.
        CagdPointType Start, Expected;
    };
    // The common type has the largest number of coordinates found and is rational if one element
    // is. A vector with three coordinates and a P2 point therefore give P3, a type neither of them
    // has.
    std::vector<Row> rows = {
        {{Pt(1, 2, 3)}, CAGD_PT_E1_TYPE, CAGD_PT_E3_TYPE},
        {{Vec(1, 2, 3), CtlPt(CAGD_PT_P2_TYPE, {1, 1, 1})}, CAGD_PT_E1_TYPE, CAGD_PT_P3_TYPE},
        {{CtlPt(CAGD_PT_E2_TYPE, {1, 1})}, CAGD_PT_E5_TYPE, CAGD_PT_E5_TYPE},
        {{CtlPt(CAGD_PT_E1_TYPE, {1}), CtlPt(CAGD_PT_P1_TYPE, {1, 1})}, CAGD_PT_NONE,
         CAGD_PT_P1_TYPE},
        {{}, CAGD_PT_E2_TYPE, CAGD_PT_E2_TYPE},
    };
    for (Row &r : rows) {
        SCOPED_TRACE(static_cast<int>(r.Expected));
        VPObjectStruct *list = ListOf(r.Elements);
        EXPECT_EQ(VPCoerceCommonSpace(list, r.Start), r.Expected);
        VPFreeObject(list);
    }

    ReportRecorder reports;
    // The string stands after a good point, so the scan must reach it and then drop the type
    // merged so far.
    VPObjectStruct *mixed = ListOf({Pt(1, 2, 3), VPGenSTRObject("no")});
    EXPECT_EQ(VPCoerceCommonSpace(mixed, CAGD_PT_E1_TYPE), CAGD_PT_NONE);
    EXPECT_EQ(reports.Fatals,
              std::vector<std::string>{"VPCoerceCommonSpace: Non point object found in list\n"});
    // A single point is not a list. That is reported as an error code, unlike a bad element, which
    // gives a message text.
    VPObjectStruct *point = Pt(0, 0, 0);
    EXPECT_EQ(VPCoerceCommonSpace(point, CAGD_PT_E1_TYPE), CAGD_PT_NONE);
    EXPECT_EQ(reports.Codes, std::vector<int>{VP_ERR_WRONG_OBJ_TYPE});
    VPFreeObject(mixed);
    VPFreeObject(point);
}

TEST(ObjCoerce, PointListsBecomeControlPointsOfTheCommonType)
{
    VPObjectStruct *list =
        ListOf({Pt(1, 2, 3), CtlPt(CAGD_PT_P2_TYPE, {2, 4, 6}), Vec(0, 0, -1)});
    VPSetObjectName(VPListObjectGet(list, 0), "First");
    // The P2 element makes the result rational and the points make it three-dimensional, so P3
    // comes out although only E1 was asked for.
    EXPECT_EQ(VPCoercePtsListTo(list, CAGD_PT_E1_TYPE), CAGD_PT_P3_TYPE);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(VPListObjectGet(list, i)->ObjType, VP_OBJ_CTLPT);
        EXPECT_EQ(VPListObjectGet(list, i)->U.CtlPt.PtType, CAGD_PT_P3_TYPE);
    }
    // Elements are converted in place, and a converted one keeps the name it had as a point.
    EXPECT_STREQ(VPListObjectGet(list, 0)->ObjName, "First");
    // Euclidean elements gain weight 1. The P2 point keeps its weight 2 and its stored products 4
    // and 6 without being divided, and its missing z becomes 0.
    EXPECT_EQ(Slots(VPListObjectGet(list, 0), 4), (std::vector<double>{1, 1, 2, 3}));
    EXPECT_EQ(Slots(VPListObjectGet(list, 1), 4), (std::vector<double>{2, 4, 6, 0}));
    EXPECT_EQ(Slots(VPListObjectGet(list, 2), 4), (std::vector<double>{1, 0, 0, -1}));

    // Asking for more than the list holds widens every point.
    EXPECT_EQ(VPCoercePtsListTo(list, CAGD_PT_P4_TYPE), CAGD_PT_P4_TYPE);
    // The coordinate added by P4 goes in the last slot as 0; the weight and the first three stay
    // as they were.
    EXPECT_EQ(Slots(VPListObjectGet(list, 0), 5), (std::vector<double>{1, 1, 2, 3, 0}));
    VPFreeObject(list);

    ReportRecorder reports;
    // The number comes second, so an element-by-element conversion would already have changed the
    // point before failing. The list has to be checked as a whole first.
    VPObjectStruct *bad = ListOf({Pt(1, 2, 3), Num(4)});
    EXPECT_EQ(VPCoercePtsListTo(bad, CAGD_PT_E3_TYPE), CAGD_PT_NONE);
    EXPECT_EQ(VPListObjectGet(bad, 0)->ObjType, VP_OBJ_POINT); // unchanged
    VPFreeObject(bad);
}

TEST(ObjCoerce, PointLikeObjectsConvertBetweenKindsAndPointTypes)
{
    struct Row {
        VPObjectStruct *Src;
        int Code;
        VPObjStructType Kind;
        std::vector<double> Values; // Pt[0..2], or Coords[0..4] of a control point
    };
    // Leaving a rational type divides by the weight: {2, 4, 8} in P2 is the point (2, 4), padded
    // with zeros in E4. Entering one sets the weight to 1, and going to fewer coordinates drops
    // the last ones, as z in the E2 row.
    std::vector<Row> rows = {
        {CtlPt(CAGD_PT_P3_TYPE, {2, 2, 4, 6}), VP_OBJ_POINT, VP_OBJ_POINT, {1, 2, 3}},
        {CtlPt(CAGD_PT_E2_TYPE, {5, 6}), VP_OBJ_VECTOR, VP_OBJ_VECTOR, {5, 6, 0}},
        {Vec(1, 2, 3), VP_OBJ_POINT, VP_OBJ_POINT, {1, 2, 3}},
        {Pt(1, 2, 3), VP_OBJ_CTLPT, VP_OBJ_CTLPT, {0, 1, 2, 3, 0}},
        {Pt(1, 2, 3), CAGD_PT_P3_TYPE, VP_OBJ_CTLPT, {1, 1, 2, 3, 0}},
        {Pt(1, 2, 3), CAGD_PT_E2_TYPE, VP_OBJ_CTLPT, {0, 1, 2, 0, 0}},
        {CtlPt(CAGD_PT_P2_TYPE, {2, 4, 8}), CAGD_PT_E4_TYPE, VP_OBJ_CTLPT, {0, 2, 4, 0, 0}},
        {CtlPt(CAGD_PT_E1_TYPE, {3}), CAGD_PT_P2_TYPE, VP_OBJ_CTLPT, {1, 3, 0, 0, 0}},
    };
    for (Row &r : rows) {
        SCOPED_TRACE(testing::Message() << VPGetObjectTypeAsString(r.Src) << " to " << r.Code);
        VPSetObjectName(r.Src, "Src");
        // Both functions take the same codes for point-like objects, kinds and point types alike,
        // and must agree. The source is converted twice, so neither call may change it.
        for (auto coerce : {VPCoerceObjectTo, VPCoerceObjectPtTypeTo}) {
            VPObjectStruct *result = coerce(r.Src, r.Code);
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(result->ObjType, r.Kind);
            EXPECT_STREQ(result->ObjName, "Src");
            // A control point is compared over five slots, which also checks that slots its type
            // does not use hold 0. Points and vectors are both read through U.Pt.
            if (r.Kind == VP_OBJ_CTLPT)
                EXPECT_EQ(Slots(result, 5), r.Values);
            else
                EXPECT_EQ(std::vector<double>(result->U.Pt, result->U.Pt + 3), r.Values);
            VPFreeObject(result);
        }
        VPFreeObject(r.Src);
    }
}

TEST(ObjCoerce, FreeformsKeepTheirKindAndChangePointType)
{
    const int mvLengths[2] = {2, 2};
    // One object for each freeform kind, all starting as E3 with at least two control points,
    // since the loop below writes to point 1.
    std::vector<VPObjectStruct *> objs = {
        VPGenCRVObject(BzrCrvNew(3, CAGD_PT_E3_TYPE)),
        VPGenSRFObject(BzrSrfNew(2, 2, CAGD_PT_E3_TYPE)),
        VPGenTRIMSRFObject(TrimSrfNew(BzrSrfNew(2, 2, CAGD_PT_E3_TYPE), nullptr, TRUE)),
        VPGenTRIVARObject(TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE)),
        VPGenTRISRFObject(TrngTriSrfNew(TRNG_TRISRF_BEZIER_TYPE, CAGD_PT_E3_TYPE, 3)),
        VPGenMULTIVARObject(MvarBzrMVNew(2, mvLengths, CAGD_PT_E3_TYPE)),
        VPGenMODELObject(MdlModelNewFromSrf(BzrSrfNew(2, 2, CAGD_PT_E3_TYPE))),
        VPGenVMODELObject(VMdlVModelFromTV(TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE))),
    };
    // The control mesh each kind keeps its points in.
    auto meshOf = [](VPObjectStruct *o, CagdPointType *&type) -> double **{
        // Returns the mesh and points type at the matching type field, so one call gives both.
        // Trimmed surfaces, models and volumetric models reach theirs through the first surface or
        // volume they contain; the default case stands for the volumetric model.
        switch (o->ObjType) {
        case VP_OBJ_CURVE: type = &o->U.Crvs->PType; return o->U.Crvs->Points;
        case VP_OBJ_SURFACE: type = &o->U.Srfs->PType; return o->U.Srfs->Points;
        case VP_OBJ_TRIMSRF: type = &o->U.TrimSrfs->Srf->PType; return o->U.TrimSrfs->Srf->Points;
        case VP_OBJ_TRIVAR: type = &o->U.Trivars->PType; return o->U.Trivars->Points;
        case VP_OBJ_TRISRF: type = &o->U.TriSrfs->PType; return o->U.TriSrfs->Points;
        case VP_OBJ_MULTIVAR: type = &o->U.MultiVars->PType; return o->U.MultiVars->Points;
        case VP_OBJ_MODEL:
            type = &o->U.Mdls->TrimSrfList->Srf->PType;
            return o->U.Mdls->TrimSrfList->Srf->Points;
        default:
            type = &o->U.VMdls->VolElements->TV->PType;
            return o->U.VMdls->VolElements->TV->Points;
        }
    };
    for (VPObjectStruct *obj : objs) {
        SCOPED_TRACE(VPGetObjectTypeAsString(obj));
        CagdPointType *type;
        double **points = meshOf(obj, type);
        points[1][1] = 4; // point 1 = (4, 6, -2)
        points[2][1] = 6;
        points[3][1] = -2;

        // Going from E3 to P3 adds weight 1 and leaves the coordinates as they are.
        VPObjectStruct *rational = VPCoerceObjectPtTypeTo(obj, CAGD_PT_P3_TYPE);
        ASSERT_NE(rational, nullptr);
        EXPECT_EQ(rational->ObjType, obj->ObjType);
        double **p = meshOf(rational, type);
        EXPECT_EQ(*type, CAGD_PT_P3_TYPE);
        EXPECT_EQ(p[0][1], 1.0);
        EXPECT_EQ(p[2][1], 6.0);

        // Changing the weight without the coordinates moves the point: (4, 6) over weight 2 must
        // come out as (2, 3) in E2.
        p[0][1] = 2; // weight 2: the Euclidean point is halved
        VPObjectStruct *planar = VPCoerceObjectTo(rational, CAGD_PT_E2_TYPE);
        ASSERT_NE(planar, nullptr);
        p = meshOf(planar, type);
        EXPECT_EQ(*type, CAGD_PT_E2_TYPE);
        // The E2 mesh has neither a weight array nor a z array, and both slots are null rather
        // than left over from P3.
        EXPECT_EQ(p[0], nullptr);
        EXPECT_EQ(p[3], nullptr);
        EXPECT_EQ(p[1][1], 2.0);
        EXPECT_EQ(p[2][1], 3.0);
        // This call also points type back at the source's field, which the next check reads; the
        // two must stay in this order.
        EXPECT_EQ(meshOf(obj, type)[1][1], 4.0); // the source is untouched
        EXPECT_EQ(*type, CAGD_PT_E3_TYPE);
        VPFreeObject(planar);
        VPFreeObject(rational);
        VPFreeObject(obj);
    }
}

TEST(ObjCoerce, PolygonObjectsBecomeLinearCurves)
{
    VPVertexStruct *v = nullptr;
    // Each new vertex goes in front of the chain, so counting down yields the vertices (0, 0), (1,
    // 1) and (2, 4) in forward order.
    for (int i = 2; i >= 0; --i) {
        v = VPAllocVertex2(v);
        v->Coord[0] = i;
        v->Coord[1] = i * i;
    }
    VPObjectStruct *polyline = VPGenPolylineObject("Path", VPAllocPolygon(0, v, nullptr), nullptr);
    VPObjectStruct *curve = VPCoerceObjectTo(polyline, VP_OBJ_CURVE);
    ASSERT_NE(curve, nullptr);
    EXPECT_STREQ(curve->ObjName, "Path");
    const CagdCrvStruct *crv = curve->U.Crvs;
    // Order 2 with one control point per vertex reproduces the polyline itself; the last point's y
    // is 4.
    EXPECT_EQ(crv->Order, 2);
    EXPECT_EQ(crv->Length, 3);
    EXPECT_EQ(crv->Points[2][2], 4.0);

    // Only the object's kind changes; its three vertices stay the same and the closing edge is
    // implied.
    VP_SET_POLYGON_OBJ(polyline); // a closed polygon returns to its first vertex
    VPObjectStruct *loop = VPCoerceObjectTo(polyline, VP_OBJ_CURVE);
    ASSERT_NE(loop, nullptr);
    // The closing edge becomes explicit as a fourth control point equal to the first, so its x is
    // 0 while the point before it still has x = 2.
    EXPECT_EQ(loop->U.Crvs->Length, 4);
    EXPECT_EQ(loop->U.Crvs->Points[1][3], 0.0);
    EXPECT_EQ(loop->U.Crvs->Points[1][2], 2.0);
    for (VPObjectStruct *o : {polyline, curve, loop})
        VPFreeObject(o);
}

TEST(ObjCoerce, UnsupportedCoercionsAreReportedAndGiveNull)
{
    ReportRecorder reports;
    VPObjectStruct *str = VPGenSTRObject("text");
    VPObjectStruct *crv = VPGenCRVObject(BzrCrvNew(2, CAGD_PT_E2_TYPE));
    EXPECT_EQ(VPCoerceObjectTo(str, VP_OBJ_POINT), nullptr);
    EXPECT_EQ(VPCoerceObjectPtTypeTo(str, CAGD_PT_E3_TYPE), nullptr);
    EXPECT_EQ(VPCoerceObjectTo(crv, VP_OBJ_SURFACE), nullptr);
    ASSERT_EQ(reports.Fatals.size(), 3u);
    // An object kind is written as a number in the message, here 3 for VP_OBJ_POINT, whereas
    // geometry codes such as KV_PERIODIC are written by name.
    EXPECT_EQ(reports.Fatals[0], "VPCoerceObjectTo: cannot coerce a string object to 3\n");

    // Clearing drops the three messages above, so the size check below counts the next refusal
    // alone.
    reports.Clear();
    EXPECT_EQ(VPCoerceObjectTo(crv, CAGD_KV_PERIODIC_TYPE), nullptr);
    // A Bezier segment's ends do not repeat, so it has no exact periodic form.
    ASSERT_EQ(reports.Fatals.size(), 1u);
    // Finding the text at position 0 makes this a prefix test; the reason that follows in the
    // message is left open.
    EXPECT_EQ(reports.Fatals[0].rfind("VPCoerceObjectTo: cannot coerce a curve to KV_PERIODIC", 0), 0u);
    // A null object is reported by error code and returns null like the refusals; the call adds
    // just that one code.
    EXPECT_EQ(VPCoerceObjectTo(nullptr, VP_OBJ_POINT), nullptr);
    EXPECT_EQ(reports.Codes, std::vector<int>{VP_ERR_UNDEF_OBJECT});
    VPFreeObject(str);
    VPFreeObject(crv);
}
