// The rotation of one direction onto another, the fit of linked points and
// a polygon's plane, checked against geometry worked out by hand.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "cagd_interp_pts.h"
#include "geom.h"
#include "geom_deform.h"
#include "vp.h"

namespace {

int LastGeomError = -1;
void RecordGeomError(int Code)
{
    LastGeomError = Code;
}

void Rotate(double Out[3], const double V[3], VornHmgnMatType Mat)
{
    MatMultVecby4by4(Out, V, Mat);
}

double Length(const double V[3])
{
    return std::sqrt(V[0] * V[0] + V[1] * V[1] + V[2] * V[2]);
}

} // namespace

TEST(RotV2V, TakesTheFirstDirectionOntoTheSecondByTheSmallestTurn)
{
    struct Case {
        const char *Name;
        double V1[3], V2[3];
        double Angle; // the turn between them, degrees
    };
    const double s = 1.0 / std::sqrt(3.0);
    const std::vector<Case> cases = {
        {"x onto y", {1, 0, 0}, {0, 1, 0}, 90},
        {"lengths ignored", {3, 0, 0}, {0, 0, 0.5}, 90},
        {"z onto the diagonal", {0, 0, 2}, {1, 1, 1}, std::acos(s) * 180 / M_PI},
        {"same direction", {0, 2, 0}, {0, 5, 0}, 0},
        {"opposite directions", {1, 2, 3}, {-2, -4, -6}, 180},
        {"opposite along an axis", {0, 0, 1}, {0, 0, -1}, 180},
        {"almost opposite", {1, 0, 0}, {-1, 1e-9, 0}, 180},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        VornHmgnMatType mat;
        GMGenMatrixRotV2V(c.V1, c.V2, mat);
        double image[3], want[3];
        Rotate(image, c.V1, mat);
        for (int k = 0; k < 3; k++)
            want[k] = c.V2[k] / Length(c.V2) * Length(c.V1);
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(image[k], want[k], 1e-9) << "axis " << k;
        // A rotation: the columns orthonormal, determinant +1, no translation.
        for (int i = 0; i < 3; i++) {
            EXPECT_NEAR(mat[3][i], 0.0, 1e-15);
            for (int j = 0; j < 3; j++) {
                double dot = 0.0;
                for (int k = 0; k < 3; k++)
                    dot += mat[k][i] * mat[k][j];
                EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-12);
            }
        }
        const double det = mat[0][0] * (mat[1][1] * mat[2][2] - mat[1][2] * mat[2][1]) -
                           mat[0][1] * (mat[1][0] * mat[2][2] - mat[1][2] * mat[2][0]) +
                           mat[0][2] * (mat[1][0] * mat[2][1] - mat[1][1] * mat[2][0]);
        EXPECT_NEAR(det, 1.0, 1e-12);
        // The smallest turn: the trace of a rotation by a is 1 + 2 cos a.
        const double trace = mat[0][0] + mat[1][1] + mat[2][2];
        EXPECT_NEAR(trace, 1.0 + 2.0 * std::cos(c.Angle * M_PI / 180.0), 1e-8);
        if (c.Angle > 0.0 && c.Angle < 180.0) {
            // The axis V1 x V2 is left where it is.
            double axis[3], turned[3];
            GMVecCrossProd(axis, c.V1, c.V2);
            Rotate(turned, axis, mat);
            for (int k = 0; k < 3; k++)
                EXPECT_NEAR(turned[k], axis[k], 1e-9);
        }
    }
}

TEST(RotV2V, AZeroVectorGivesTheUnitMatrixAndIsReported)
{
    VornLibFatalErrorFuncType old = VornGeomSetFatalErrorFunc(RecordGeomError);
    const double zero[3] = {0, 0, 0}, x[3] = {1, 0, 0};
    for (int which = 0; which < 2; which++) {
        LastGeomError = -1;
        VornHmgnMatType mat;
        for (int i = 0; i < 4; i++)
            for (int j = 0; j < 4; j++)
                mat[i][j] = 7.0;
        GMGenMatrixRotV2V(which == 0 ? zero : x, which == 0 ? x : zero, mat);
        EXPECT_EQ(LastGeomError, GEOM_ERR_ZERO_LENGTH_VEC);
        for (int i = 0; i < 4; i++)
            for (int j = 0; j < 4; j++)
                EXPECT_EQ(mat[i][j], i == j ? 1.0 : 0.0);
    }
    VornGeomSetFatalErrorFunc(old);
}

namespace {

// The linked points (X, Y, 0).
CagdPtStruct *Chain(const std::vector<std::pair<double, double>> &Xy)
{
    CagdPtStruct *head = nullptr, **tail = &head;
    for (const auto &[x, y] : Xy) {
        CagdPtStruct *pt = CagdPtNew();
        pt->Pt[0] = x;
        pt->Pt[1] = y;
        pt->Pt[2] = 0.0;
        *tail = pt;
        tail = &pt->Pnext;
    }
    return head;
}

} // namespace

TEST(InterpPts, FitsLinkedPointsThroughTheirEndsAndTheirShape)
{
    // Three points of y = x^2 at x = 0, 1, 2, uniformly parametrised: the
    // quadratic through them is the parabola itself, x = 2t, y = 4t^2.
    CagdPtStruct *parabola = Chain({{0, 0}, {1, 1}, {2, 4}});
    CagdCrvStruct *crv = BspCrvInterpPts(parabola, 3, 3, CAGD_UNIFORM_PARAM, FALSE);
    ASSERT_NE(crv, nullptr);
    EXPECT_EQ(crv->Order, 3);
    EXPECT_EQ(crv->Length, 3);
    double t0, t1;
    ASSERT_TRUE(CagdCrvDomain(crv, &t0, &t1));
    for (int i = 0; i <= 10; i++) {
        double p[3];
        ASSERT_TRUE(CagdCrvEvalToE3(crv, t0 + (t1 - t0) * i / 10.0, p));
        const double x = p[0], y = p[1];
        EXPECT_NEAR(y, x * x, 1e-9) << "at " << i;
        EXPECT_NEAR(x, 2.0 * i / 10.0, 1e-9);
    }
    CagdCrvFree(crv);
    CagdPtFreeList(parabola);

    // Twelve points on a line fitted by four control points, chord-length
    // parametrised: every control point lies on the line, the ends are kept,
    // and the input chain is left as it was.
    std::vector<std::pair<double, double>> line;
    for (int i = 0; i < 12; i++)
        line.push_back({i * i / 11.0, 1.0 + 0.5 * i * i / 11.0});
    CagdPtStruct *pts = Chain(line);
    crv = BspCrvInterpPts(pts, 4, 4, CAGD_CHORD_LEN_PARAM, FALSE);
    ASSERT_NE(crv, nullptr);
    EXPECT_EQ(crv->Length, 4);
    for (int i = 0; i < crv->Length; i++)
        EXPECT_NEAR(crv->Points[2][i], 1.0 + 0.5 * crv->Points[1][i], 1e-9);
    ASSERT_TRUE(CagdCrvDomain(crv, &t0, &t1));
    double first[3], last[3];
    ASSERT_TRUE(CagdCrvEvalToE3(crv, t0, first));
    ASSERT_TRUE(CagdCrvEvalToE3(crv, t1, last));
    EXPECT_NEAR(first[0], 0.0, 1e-9);
    EXPECT_NEAR(first[1], 1.0, 1e-9);
    EXPECT_NEAR(last[0], 11.0, 1e-9);
    EXPECT_NEAR(last[1], 6.5, 1e-9);
    int count = 0;
    for (const CagdPtStruct *p = pts; p != nullptr; p = p->Pnext, count++)
        EXPECT_EQ(p->Pt[0], line[count].first);
    EXPECT_EQ(count, 12);
    CagdCrvFree(crv);

    // Bad input is refused, not fitted.
    EXPECT_EQ(BspCrvInterpPts(nullptr, 3, 0, CAGD_UNIFORM_PARAM, FALSE), nullptr);
    EXPECT_EQ(BspCrvInterpPts(pts, 1, 0, CAGD_UNIFORM_PARAM, FALSE), nullptr);
    EXPECT_EQ(BspCrvInterpPts(pts, 3, -1, CAGD_UNIFORM_PARAM, FALSE), nullptr);
    CagdPtFreeList(pts);
}

namespace {

VPPolygonStruct *Polygon(const std::vector<std::vector<double>> &Points)
{
    VPVertexStruct *head = nullptr;
    for (size_t i = Points.size(); i-- > 0;) {
        head = VPAllocVertex2(head);
        for (int k = 0; k < 3; k++)
            head->Coord[k] = Points[i][k];
    }
    return VPAllocPolygon(0, head, nullptr);
}

} // namespace

TEST(UpdatePolyPlane, GivesTheUnitNormalByTheVertexOrderAndTheOffset)
{
    // A quad on the plane z = 2x + 1, counter-clockwise seen from above:
    // normal (-2, 0, 1) / sqrt(5), and every vertex satisfies n.p + d = 0.
    VPPolygonStruct *quad =
        Polygon({{0, 0, 1}, {1, 0, 3}, {1, 1, 3}, {0, 1, 1}});
    ASSERT_TRUE(VPUpdatePolyPlane(quad));
    const double r5 = std::sqrt(5.0);
    EXPECT_NEAR(quad->Plane[0], -2.0 / r5, 1e-12);
    EXPECT_NEAR(quad->Plane[1], 0.0, 1e-12);
    EXPECT_NEAR(quad->Plane[2], 1.0 / r5, 1e-12);
    EXPECT_NEAR(quad->Plane[3], -1.0 / r5, 1e-12);
    VPFreePolygon(quad);

    // The same points in the other order turn the plane over.
    VPPolygonStruct *reversed = Polygon({{0, 1, 1}, {1, 1, 3}, {1, 0, 3}, {0, 0, 1}});
    ASSERT_TRUE(VPUpdatePolyPlane(reversed));
    EXPECT_NEAR(reversed->Plane[0], 2.0 / r5, 1e-12);
    EXPECT_NEAR(reversed->Plane[2], -1.0 / r5, 1e-12);
    EXPECT_NEAR(reversed->Plane[3], 1.0 / r5, 1e-12);
    VPFreePolygon(reversed);

    // Collinear points and a missing polygon have no plane; the old plane stays.
    VPPolygonStruct *line = Polygon({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}});
    line->Plane[0] = 5.0;
    EXPECT_FALSE(VPUpdatePolyPlane(line));
    EXPECT_EQ(line->Plane[0], 5.0);
    VPFreePolygon(line);
    EXPECT_FALSE(VPUpdatePolyPlane(nullptr));
}
