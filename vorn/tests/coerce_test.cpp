// Point-type conversions of points, control points, curves and surfaces.
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "freeform_test_support.h"

using testing::DoubleEq;
using testing::ElementsAre;
using testing::Pointwise;
using vorn_test::LibError;
using vorn_test::LibErrorRecorder;

namespace
{

// Marks slots a conversion must not write. No expected result has this value, so finding it
// afterwards means the slot was left alone.
constexpr double kUntouched = -99.0;

// The slots a point type stores, in the weight-first layout.
std::vector<double> StoredSlots(const double *Slots, CagdPointType PType)
{
    // Slot 0 is the weight, which a Euclidean type does not store: P2 yields slots 0..2, E2 slots
    // 1..2.
    const int first = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1;
    return std::vector<double>(Slots + first, Slots + CAGD_NUM_OF_PT_COORD(PType) + 1);
}

TEST(CoercePoints, ConvertsBetweenAnyTwoTypes)
{
    struct Row {
        const char *Name;
        CagdPointType From;
        std::vector<double> FromSlots; // weight slot first, ignored when Euclidean
        CagdPointType To;
        std::vector<double> Expected; // stored slots of To
    };
    // Rational to Euclidean divides, so (2: 2, 4, 6) becomes 1, 2, 3. Rational to rational keeps
    // the stored values undivided, and Euclidean to rational takes weight 1. Missing coordinates
    // become 0, surplus ones are dropped.
    const Row rows[] = {
        {"E2 -> P3 takes weight 1", CAGD_PT_E2_TYPE, {0, 3, 4}, CAGD_PT_P3_TYPE, {1, 3, 4, 0}},
        {"P3 -> E3 divides by the weight",
         CAGD_PT_P3_TYPE,
         {2, 2, 4, 6},
         CAGD_PT_E3_TYPE,
         {1, 2, 3}},
        {"P2 -> E3 divides and pads", CAGD_PT_P2_TYPE, {4, 2, 6}, CAGD_PT_E3_TYPE, {0.5, 1.5, 0}},
        {"E3 -> E1 truncates", CAGD_PT_E3_TYPE, {0, 1, 2, 3}, CAGD_PT_E1_TYPE, {1}},
        {"P3 -> P1 keeps weight and homogeneous x",
         CAGD_PT_P3_TYPE,
         {2, 2, 4, 6},
         CAGD_PT_P1_TYPE,
         {2, 2}},
        {"P2 -> P3 pads", CAGD_PT_P2_TYPE, {2, 4, 6}, CAGD_PT_P3_TYPE, {2, 4, 6, 0}},
        {"E1 -> E3 pads", CAGD_PT_E1_TYPE, {0, 9}, CAGD_PT_E3_TYPE, {9, 0, 0}},
        {"zero weight leaves coordinates undivided",
         CAGD_PT_P2_TYPE,
         {0, 5, 7},
         CAGD_PT_E2_TYPE,
         {5, 7}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.Name);
        // Sized for the largest type, so the slot just past the target's last coordinate can be
        // checked.
        std::vector<double> to(CAGD_MAX_PT_SIZE, kUntouched);
        CagdCoercePointsTo(to.data(), r.To, r.FromSlots.data(), r.From);
        EXPECT_THAT(StoredSlots(to.data(), r.To), Pointwise(DoubleEq(), r.Expected));
        // A Euclidean target has no weight, so slot 0 must come through unwritten.
        if (!CAGD_IS_RATIONAL_PT(r.To)) {
            EXPECT_EQ(to[0], kUntouched);
        }
        // Nothing written past the target's slots.
        EXPECT_EQ(to[CAGD_NUM_OF_PT_COORD(r.To) + 1], kUntouched);

        // In place gives the same.
        std::vector<double> inPlace(CAGD_MAX_PT_SIZE, 0.0);
        // The buffer has the full size because the target may need more slots than the source: E1
        // to E3 writes slots 2 and 3, which the source never had. Source and target overlap
        // entirely, so a slot overwritten before it was read would show in the result.
        std::copy(r.FromSlots.begin(), r.FromSlots.end(), inPlace.begin());
        CagdCoercePointsTo(inPlace.data(), r.To, inPlace.data(), r.From);
        EXPECT_THAT(StoredSlots(inPlace.data(), r.To), Pointwise(DoubleEq(), r.Expected));
    }
}

TEST(CoercePoints, MeshPointToE3P3E2P2)
{
    // Two P2 points: (w 2: 4, 6) is (2, 3); (w 0: 3, 5) stays as stored.
    double w[] = {2, 0}, x[] = {4, 3}, y[] = {6, 5};
    // One array per coordinate with the weights first; the index passed to the calls below picks
    // the point across the arrays.
    double *points[CAGD_MAX_PT_SIZE] = {w, x, y};

    double e3[4] = {kUntouched, kUntouched, kUntouched, kUntouched};
    // 4 / 2 and 6 / 2 give 2 and 3, z is padded with 0, and the fourth element shows that nothing
    // is written past z.
    CagdCoerceToE3(e3, points, 0, CAGD_PT_P2_TYPE);
    EXPECT_THAT(e3, ElementsAre(2, 3, 0, kUntouched));
    CagdCoerceToE3(e3, points, 1, CAGD_PT_P2_TYPE);
    EXPECT_THAT(e3, ElementsAre(3, 5, 0, kUntouched));

    double p3[5] = {kUntouched, kUntouched, kUntouched, kUntouched, kUntouched};
    // A projective target keeps the homogeneous values: 4 and 6 stay undivided beside weight 2.
    CagdCoerceToP3(p3, points, 0, CAGD_PT_P2_TYPE);
    EXPECT_THAT(p3, ElementsAre(2, 4, 6, 0, kUntouched));

    double e2[3] = {kUntouched, kUntouched, kUntouched};
    CagdCoerceToE2(e2, points, 0, CAGD_PT_P2_TYPE);
    EXPECT_THAT(e2, ElementsAre(2, 3, kUntouched));

    // A Euclidean source gets weight 1 in the projective forms.
    double ex[] = {7}, ey[] = {8}, ez[] = {9};
    // The weight slot is null for a Euclidean mesh, so the conversions must take the weight from
    // the type and not read this array.
    double *euclid[CAGD_MAX_PT_SIZE] = {nullptr, ex, ey, ez};
    double p2[4] = {kUntouched, kUntouched, kUntouched, kUntouched};
    // The target has room for x and y only, so z = 9 is dropped.
    CagdCoerceToP2(p2, euclid, 0, CAGD_PT_E3_TYPE);
    EXPECT_THAT(p2, ElementsAre(1, 7, 8, kUntouched));
    CagdCoerceToE3(e3, euclid, 0, CAGD_PT_E3_TYPE);
    EXPECT_THAT(e3, ElementsAre(7, 8, 9, kUntouched));
}

TEST(CoercePoints, MergePointType)
{
    struct Row {
        CagdPointType A, B, Merged;
    };
    // The merged type has the larger coordinate count of the two and is rational if either is. P1
    // with E3 therefore gives P3, a type that neither side had.
    const Row rows[] = {
        {CAGD_PT_E2_TYPE, CAGD_PT_E3_TYPE, CAGD_PT_E3_TYPE},
        {CAGD_PT_P1_TYPE, CAGD_PT_E3_TYPE, CAGD_PT_P3_TYPE},
        {CAGD_PT_E3_TYPE, CAGD_PT_P2_TYPE, CAGD_PT_P3_TYPE},
        {CAGD_PT_P18_TYPE, CAGD_PT_E1_TYPE, CAGD_PT_P18_TYPE},
        {CAGD_PT_E1_TYPE, CAGD_PT_E1_TYPE, CAGD_PT_E1_TYPE},
    };
    for (const Row &r : rows)
        EXPECT_EQ(CagdMergePointType(r.A, r.B), r.Merged) << r.A << " + " << r.B;
}

TEST(CoercePoints, ControlPointsBecomeNewRecords)
{
    CagdCtlPtStruct *p3 = CagdCtlPtNew(CAGD_PT_P3_TYPE);
    const double coords[] = {2, 2, 4, 6};
    std::copy(coords, coords + 4, p3->Coords);
    // An attribute on the source lets the test see whether the new record carries it along.
    AttrSetIntAttrib(&p3->Attr, "coerce_tag", 5);

    CagdCtlPtStruct *e2 = CagdCoerceCtlPtTo(p3, CAGD_PT_E2_TYPE);
    ASSERT_NE(e2, nullptr);
    EXPECT_EQ(e2->PtType, CAGD_PT_E2_TYPE);
    // 2 / 2 = 1 and 4 / 2 = 2. Slot 3 lies beyond E2 and has to be 0, not a leftover of the
    // source's z.
    EXPECT_EQ(e2->Coords[1], 1);
    EXPECT_EQ(e2->Coords[2], 2);
    EXPECT_EQ(e2->Coords[3], 0);
    EXPECT_EQ(AttrGetIntAttrib(e2->Attr, "coerce_tag"), 5);

    // No target type is passed here: the result is E3, with 6 / 2 = 3 as its z.
    CagdCtlPtStruct *e3 = CagdCoercePointTo(p3);
    ASSERT_NE(e3, nullptr);
    EXPECT_EQ(e3->PtType, CAGD_PT_E3_TYPE);
    EXPECT_THAT(std::vector<double>(e3->Coords + 1, e3->Coords + 4), ElementsAre(1, 2, 3));
    EXPECT_EQ(p3->Coords[1], 2); // the source is left alone

    // The conversions return records of their own, so all three are freed.
    CagdCtlPtFree(e3);
    CagdCtlPtFree(e2);
    CagdCtlPtFree(p3);
}

// ---- Curves and surfaces -------------------------------------------------------------------

TEST(CoerceCurves, RationalToEuclideanKeepsShapeAndKnots)
{
    CagdCrvStruct *crv = BspCrvNew(3, 2, CAGD_PT_P2_TYPE);
    // Different weights catch a division by the wrong point's weight: x becomes 1/1, 4/2, 2/4 = 1,
    // 2, 0.5 and y becomes 3/1, 2/2, 8/4 = 3, 1, 2.
    const double w[] = {1, 2, 4}, x[] = {1, 4, 2}, y[] = {3, 2, 8};
    for (int i = 0; i < 3; ++i) {
        crv->Points[0][i] = w[i];
        crv->Points[1][i] = x[i];
        crv->Points[2][i] = y[i];
    }
    // Moves the one interior knot off the middle, so copied knots can be told from newly made
    // uniform ones.
    crv->KnotVector[2] = 0.25;
    AttrSetIntAttrib(&crv->Attr, "coerce_tag", 8);

    CagdCrvStruct *e3 = CagdCoerceCrvTo(crv, CAGD_PT_E3_TYPE, FALSE);
    ASSERT_NE(e3, nullptr);
    EXPECT_EQ(e3->PType, CAGD_PT_E3_TYPE);
    EXPECT_EQ(e3->GType, CAGD_CBSPLINE_TYPE);
    EXPECT_EQ(e3->Length, 3);
    EXPECT_EQ(e3->Order, 2);
    EXPECT_EQ(e3->Points[0], nullptr);
    EXPECT_THAT(std::vector<double>(e3->Points[1], e3->Points[1] + 3), ElementsAre(1, 2, 0.5));
    EXPECT_THAT(std::vector<double>(e3->Points[2], e3->Points[2] + 3), ElementsAre(3, 1, 2));
    EXPECT_THAT(std::vector<double>(e3->Points[3], e3->Points[3] + 3), ElementsAre(0, 0, 0));
    // The copy needs its own knot array; with a shared one, freeing both curves would release it
    // twice.
    ASSERT_NE(e3->KnotVector, crv->KnotVector);
    EXPECT_THAT(std::vector<double>(e3->KnotVector, e3->KnotVector + 5),
                ElementsAre(0, 0, 0.25, 1, 1));
    EXPECT_EQ(AttrGetIntAttrib(e3->Attr, "coerce_tag"), 8);

    // Back to projective: Euclidean points take weight 1.
    CagdCrvStruct *p2 = CagdCoerceCrvTo(e3, CAGD_PT_P2_TYPE, FALSE);
    ASSERT_NE(p2, nullptr);
    EXPECT_THAT(std::vector<double>(p2->Points[0], p2->Points[0] + 3), ElementsAre(1, 1, 1));
    EXPECT_THAT(std::vector<double>(p2->Points[1], p2->Points[1] + 3), ElementsAre(1, 2, 0.5));
    CagdCrvFree(p2);
    CagdCrvFree(e3);
    CagdCrvFree(crv);
}

// Scalar curve f with control values 10, 20, ... coerced to E2 with and without
// its parameter.
TEST(CoerceCurves, AddingParametrizationMakesTheGraphOfAScalarCurve)
{
    struct Row {
        const char *Name;
        // A function pointer lets each row build its own curve kind; the lambdas below capture
        // nothing and so convert to it.
        CagdCrvStruct *(*Make)();
        std::vector<double> Params; // closed forms of the control parameters
    };
    // For the B-spline the averages are (0 + 0)/2 = 0, (0 + 1/3)/2 = 1/6, (1/3 + 2/3)/2 = 1/2,
    // (2/3 + 1)/2 = 5/6 and (1 + 1)/2 = 1. A Bezier curve with 4 points has i / 3.
    const Row rows[] = {
        // Knots 0 0 0 1/3 2/3 1 1 1: Greville (k[i+1] + k[i+2]) / 2.
        {"bspline", [] { return BspCrvNew(5, 3, CAGD_PT_E1_TYPE); }, {0, 1.0 / 6, 0.5, 5.0 / 6, 1}},
        {"bezier", [] { return BzrCrvNew(4, CAGD_PT_E1_TYPE); }, {0, 1.0 / 3, 2.0 / 3, 1}},
        // t in the power basis: coefficient 1 for t^1.
        {"power", [] { return PwrCrvNew(3, CAGD_PT_E1_TYPE); }, {0, 1, 0}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.Name);
        CagdCrvStruct *crv = r.Make();
        std::vector<double> f;
        // The assignment inside push_back sets the control value and records it in f at once, so f
        // matches what the curve holds.
        for (int i = 0; i < crv->Length; ++i)
            f.push_back(crv->Points[1][i] = 10.0 * (i + 1));

        // With the parameter requested, it takes coordinate 1 and the scalar values move up to
        // coordinate 2.
        CagdCrvStruct *graph = CagdCoerceCrvTo(crv, CAGD_PT_E2_TYPE, TRUE);
        ASSERT_NE(graph, nullptr);
        EXPECT_THAT(std::vector<double>(graph->Points[1], graph->Points[1] + crv->Length),
                    Pointwise(DoubleEq(), r.Params));
        EXPECT_THAT(std::vector<double>(graph->Points[2], graph->Points[2] + crv->Length),
                    Pointwise(DoubleEq(), f));

        // Without the parameter the values stay in coordinate 1 and the new coordinate is only
        // padded with 0.
        CagdCrvStruct *plain = CagdCoerceCrvTo(crv, CAGD_PT_E2_TYPE, FALSE);
        ASSERT_NE(plain, nullptr);
        EXPECT_THAT(std::vector<double>(plain->Points[1], plain->Points[1] + crv->Length),
                    Pointwise(DoubleEq(), f));
        EXPECT_THAT(std::vector<double>(plain->Points[2], plain->Points[2] + crv->Length),
                    testing::Each(0.0));
        CagdCrvFree(plain);
        CagdCrvFree(graph);
        CagdCrvFree(crv);
    }
}

TEST(CoerceCurves, ParametrizationOnlyFillsMissingCoordinates)
{
    // Same dimension: nothing to add.
    CagdCrvStruct *crv = BzrCrvNew(2, CAGD_PT_E2_TYPE);
    // Point 1 of 2 has parameter 1, so the values 4 and 5 would reveal a parameter written over
    // either coordinate.
    crv->Points[1][1] = 4;
    crv->Points[2][1] = 5;
    CagdCrvStruct *same = CagdCoerceCrvTo(crv, CAGD_PT_P2_TYPE, TRUE);
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->Points[1][1], 4);
    EXPECT_EQ(same->Points[2][1], 5);

    // A rational target stores the parameter times the weight.
    CagdCrvStruct *rational = BzrCrvNew(3, CAGD_PT_P1_TYPE);
    // The last of 3 control points has parameter 2/2 = 1, which is stored as 1 * 2 = 2. The
    // scalar's homogeneous 6 moves to coordinate 2 undivided, as both types are rational.
    rational->Points[0][2] = 2;
    rational->Points[1][2] = 6;
    CagdCrvStruct *graph = CagdCoerceCrvTo(rational, CAGD_PT_P2_TYPE, TRUE);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->Points[0][2], 2);
    EXPECT_EQ(graph->Points[1][2], 2); // parameter 1, weight 2
    EXPECT_EQ(graph->Points[2][2], 6);
    CagdCrvFree(graph);
    CagdCrvFree(rational);
    CagdCrvFree(same);
    CagdCrvFree(crv);
}

TEST(CoerceSurfaces, ScalarSurfaceBecomesTheGraphOverUV)
{
    CagdSrfStruct *srf = BspSrfNew(3, 4, 2, 3, CAGD_PT_E1_TYPE);
    // The value encodes the mesh index, so a point that lands in the wrong place is noticed.
    for (int i = 0; i < 12; ++i)
        srf->Points[1][i] = i + 0.5;
    AttrSetIntAttrib(&srf->Attr, "coerce_tag", 2);

    CagdSrfStruct *graph = CagdCoerceSrfTo(srf, CAGD_PT_E3_TYPE, TRUE);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->PType, CAGD_PT_E3_TYPE);
    EXPECT_EQ(AttrGetIntAttrib(graph->Attr, "coerce_tag"), 2);
    ASSERT_NE(graph->UKnotVector, srf->UKnotVector);
    EXPECT_EQ(graph->UKnotVector[2], 0.5);
    // u knots 0 0 .5 1 1 (order 2): nodes are the knots 1..3; v knots 0 0 0 .5 1 1 1.
    const double uNodes[] = {0, 0.5, 1}, vNodes[] = {0, 0.25, 0.75, 1};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 3; ++col) {
            // u runs fastest, so a row of the mesh holds 3 points: row 1, column 2 is index 5.
            const int i = row * 3 + col;
            SCOPED_TRACE(i);
            EXPECT_DOUBLE_EQ(graph->Points[1][i], uNodes[col]);
            EXPECT_DOUBLE_EQ(graph->Points[2][i], vNodes[row]);
            // u and v take the first two coordinates and push the scalar to the third.
            EXPECT_EQ(graph->Points[3][i], i + 0.5);
        }
    }
    CagdSrfFree(graph);

    // Power basis: u is the coefficient of u^1 v^0, v that of u^0 v^1.
    CagdSrfStruct *pwr = PwrSrfNew(2, 2, CAGD_PT_E1_TYPE);
    // With u running fastest the four coefficients belong to 1, u, v and uv, so u has its 1 at
    // index 1 and v at index 2.
    CagdSrfStruct *pwrGraph = CagdCoerceSrfTo(pwr, CAGD_PT_E3_TYPE, TRUE);
    ASSERT_NE(pwrGraph, nullptr);
    EXPECT_THAT(std::vector<double>(pwrGraph->Points[1], pwrGraph->Points[1] + 4),
                ElementsAre(0, 1, 0, 0));
    EXPECT_THAT(std::vector<double>(pwrGraph->Points[2], pwrGraph->Points[2] + 4),
                ElementsAre(0, 0, 1, 0));
    CagdSrfFree(pwrGraph);
    CagdSrfFree(pwr);

    // Room for one parameter only: u goes in, v is not added.
    CagdSrfStruct *partial = CagdCoerceSrfTo(srf, CAGD_PT_E2_TYPE, TRUE);
    ASSERT_NE(partial, nullptr);
    // Index 5 is column 2, row 1: its u node is 1, and the scalar 5.5 follows in coordinate 2, the
    // last one E2 has.
    EXPECT_EQ(partial->Points[1][5], 1);
    EXPECT_EQ(partial->Points[2][5], 5.5);
    CagdSrfFree(partial);
    CagdSrfFree(srf);
}

TEST(CoerceInvalid, BadPointTypesAreReported)
{
    // Has to exist before the first bad call, since the list at the end expects every report in
    // call order.
    LibErrorRecorder recorder;
    CagdCrvStruct *crv = BzrCrvNew(2, CAGD_PT_E2_TYPE);
    EXPECT_EQ(CagdCoerceCrvTo(crv, CAGD_PT_NONE, FALSE), nullptr);
    EXPECT_EQ(CagdCoerceCrvTo(nullptr, CAGD_PT_E2_TYPE, FALSE), nullptr);
    EXPECT_EQ(CagdCoerceSrfTo(nullptr, CAGD_PT_E2_TYPE, FALSE), nullptr);
    // A merge has no pointer to return, so an unknown type shows as CAGD_PT_NONE.
    EXPECT_EQ(CagdMergePointType(CAGD_PT_E2_TYPE, (CagdPointType)2000), CAGD_PT_NONE);
    EXPECT_EQ(CagdCoerceCtlPtTo(nullptr, CAGD_PT_E2_TYPE), nullptr);
    double out[3] = {kUntouched, kUntouched, kUntouched};
    // An unsupported source type does not leave the output as it was: all three coordinates become
    // 0, replacing the marks set above.
    CagdCoerceToE3(out, crv->Points, 0, CAGD_PT_NONE);
    EXPECT_THAT(out, ElementsAre(0, 0, 0));
    // ElementsAre checks order and count as well, so each of the six calls must report exactly
    // once. A null curve, surface and control point each have their own error code.
    EXPECT_THAT(recorder.Errors, ElementsAre(LibError{VORN_LIB_CAGD, CAGD_ERR_UNSUPPORT_PT},
                                             LibError{VORN_LIB_CAGD, CAGD_ERR_UNDEF_CRV},
                                             LibError{VORN_LIB_CAGD, CAGD_ERR_UNDEF_SRF},
                                             LibError{VORN_LIB_CAGD, CAGD_ERR_UNSUPPORT_PT},
                                             LibError{VORN_LIB_CAGD, CAGD_ERR_UNDEF_GEOM},
                                             LibError{VORN_LIB_CAGD, CAGD_ERR_UNSUPPORT_PT}));
    // The one record to free here: the refused conversions returned null.
    CagdCrvFree(crv);
}

} // namespace
