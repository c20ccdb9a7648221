// Surfaces cut into strips: flat layouts keep the area of a developable
// surface and lie in the plane, ruled strips reproduce ruled surfaces and
// stay within the tolerance of curved ones, trimmed surfaces give trimmed
// strips.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "symb_strips.h"
#include "trim.h"
#include "trim_strips.h"

namespace {

struct Pt {
    double X = 0, Y = 0, Z = 0;
};

Pt At(const CagdSrfStruct *Srf, double U, double V)
{
    double e[3] = {0, 0, 0};
    CagdSrfEvalToE3(Srf, U, V, e);
    return {e[0], e[1], e[2]};
}

std::vector<const CagdSrfStruct *> Items(const CagdSrfStruct *Chain)
{
    std::vector<const CagdSrfStruct *> out;
    for (const CagdSrfStruct *s = Chain; s != nullptr; s = s->Pnext)
        out.push_back(s);
    return out;
}

// The quarter of the cylinder x^2 + y^2 = 1 between z = 0 and z = 1: the
// exact (rational) arc in u, the height in v.
CagdSrfStruct *QuarterCylinder()
{
    CagdSrfStruct *srf = BzrSrfNew(3, 2, CAGD_PT_P3_TYPE);
    const double xs[3] = {1, 1, 0}, ys[3] = {0, 1, 1}, ws[3] = {1, std::sqrt(0.5), 1};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) {
            const int k = i + j * 3;
            srf->Points[0][k] = ws[i];
            srf->Points[1][k] = ws[i] * xs[i];
            srf->Points[2][k] = ws[i] * ys[i];
            srf->Points[3][k] = ws[i] * j;
        }
    return srf;
}

// A biquadratic Bezier patch of z = X (x, y) over [-1, 1]^2 with control
// heights Z[j][i].
CagdSrfStruct *Patch(const double (&Z)[3][3])
{
    CagdSrfStruct *srf = BzrSrfNew(3, 3, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            srf->Points[1][i + j * 3] = i - 1.0;
            srf->Points[2][i + j * 3] = j - 1.0;
            srf->Points[3][i + j * 3] = Z[j][i];
        }
    return srf;
}

// The area a planar piece covers in XY, from its boundary (shoelace).
double FlatArea(const CagdSrfStruct *Srf)
{
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    std::vector<Pt> ring;
    const int n = 400;
    for (int k = 0; k < n; ++k)
        ring.push_back(At(Srf, u0 + (u1 - u0) * k / n, v0));
    for (int k = 0; k < n; ++k)
        ring.push_back(At(Srf, u1, v0 + (v1 - v0) * k / n));
    for (int k = n; k > 0; --k)
        ring.push_back(At(Srf, u0 + (u1 - u0) * k / n, v1));
    for (int k = n; k > 0; --k)
        ring.push_back(At(Srf, u0, v0 + (v1 - v0) * k / n));
    double twice = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Pt &a = ring[i], &b = ring[(i + 1) % ring.size()];
        twice += a.X * b.Y - b.X * a.Y;
    }
    return std::fabs(twice) / 2;
}

double MaxAbsZ(const CagdSrfStruct *Srf)
{
    double u0, u1, v0, v1, worst = 0;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 10; ++j)
            worst = std::max(worst, std::fabs(At(Srf, u0 + (u1 - u0) * i / 10, v0 + (v1 - v0) * j / 10).Z));
    return worst;
}

TEST(PrisaLayout, AQuarterCylinderLaysFlatWithItsArea)
{
    CagdSrfStruct *cyl = QuarterCylinder();
    const double spacing[3] = {0, 2, 0};
    for (const CagdSrfDirType dir : {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR}) {
        CagdSrfStruct *strips = SymbAllPrisaSrfs(cyl, 100, 0.1, dir, spacing);
        ASSERT_NE(strips, nullptr);
        double area = 0;
        const auto items = Items(strips);
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_LT(MaxAbsZ(items[i]), 1e-12) << "laid in the XY plane";
            area += FlatArea(items[i]);
            // Strip i starts at i * Spacing.
            double u0, u1, v0, v1;
            CagdSrfDomain(items[i], &u0, &u1, &v0, &v1);
            const Pt o = At(items[i], u0, v0);
            EXPECT_NEAR(o.X, 0, 1e-12);
            EXPECT_NEAR(o.Y, 2.0 * i, 1e-12);
        }
        EXPECT_NEAR(area, M_PI / 2, 0.1) << dir;
        CagdSrfFreeList(strips);
    }

    // Cut between arcs (v = const), the strip is ruled by arcs of equal u:
    // one strip, unrolled into the rectangle of the arc's length by 1.
    CagdSrfStruct *band = SymbAllPrisaSrfs(cyl, 400, 0.01, CAGD_CONST_V_DIR, (const double[3]){0, 1, 0});
    ASSERT_NE(band, nullptr);
    ASSERT_EQ(Items(band).size(), 1u);
    const Pt corners[4] = {At(band, 0, 0), At(band, 0, 1), At(band, 1, 0), At(band, 1, 1)};
    const double expected[4][2] = {{0, 0}, {0, 1}, {M_PI / 2, 0}, {M_PI / 2, 1}};
    for (int c = 0; c < 4; ++c) {
        EXPECT_NEAR(corners[c].X, expected[c][0], 1e-4) << c;
        EXPECT_NEAR(corners[c].Y, expected[c][1], 1e-4) << c;
    }
    EXPECT_NEAR(FlatArea(band), M_PI / 2, 1e-4);
    CagdSrfFreeList(band);

    EXPECT_EQ(SymbAllPrisaSrfs(cyl, 1, 0.1, CAGD_CONST_U_DIR, spacing), nullptr) << "one sample";
    EXPECT_EQ(SymbAllPrisaSrfs(cyl, 100, 0.0, CAGD_CONST_U_DIR, spacing), nullptr) << "no tolerance";
    CagdSrfFree(cyl);
}

// Strips kept in place (negative tolerance) and their sections: on the
// quarter cylinder the sections across u are its rulings x = cos a, y = sin
// a, z in [0, 1] at the cuts, one more than the strips, section i moved by
// i * Spacing; across v they are the arcs z = 0 and z = 1 (one strip).
TEST(PrisaLayout, StripsInPlaceGiveTheSurfaceSections)
{
    CagdSrfStruct *cyl = QuarterCylinder();
    const double spacing[3] = {0, 0, 3};
    CagdSrfStruct *strips = SymbAllPrisaSrfs(cyl, 20, -0.01, CAGD_CONST_U_DIR, spacing);
    ASSERT_NE(strips, nullptr);
    const auto items = Items(strips);
    ASSERT_GT(items.size(), 2u);
    // In place: the strips' sample points lie on the cylinder.
    for (const CagdSrfStruct *s : items)
        for (int k = 0; k < s->ULength * s->VLength; ++k)
            EXPECT_NEAR(std::hypot(s->Points[1][k], s->Points[2][k]), 1.0, 1e-12);
    CagdCrvStruct *sections = SymbPrisaGetCrossSections(strips, CAGD_CONST_U_DIR, spacing);
    ASSERT_NE(sections, nullptr);
    size_t i = 0;
    double prevAngle = -1;
    for (const CagdCrvStruct *c = sections; c != nullptr; c = c->Pnext, ++i) {
        double t0, t1, a[3] = {0, 0, 0}, b[3] = {0, 0, 0}, m[3] = {0, 0, 0};
        CagdCrvDomain(c, &t0, &t1);
        CagdCrvEvalToE3(c, t0, a);
        CagdCrvEvalToE3(c, t1, b);
        CagdCrvEvalToE3(c, 0.5 * (t0 + t1), m);
        // A vertical segment of the cylinder, lifted by 3 i.
        EXPECT_NEAR(std::hypot(a[0], a[1]), 1.0, 1e-12);
        EXPECT_NEAR(a[0], b[0], 1e-12);
        EXPECT_NEAR(a[1], b[1], 1e-12);
        EXPECT_NEAR(m[0], a[0], 1e-12);
        EXPECT_NEAR(a[2], 3.0 * i, 1e-12);
        EXPECT_NEAR(b[2], 3.0 * i + 1, 1e-12);
        const double angle = std::atan2(a[1], a[0]);
        EXPECT_GT(angle, prevAngle);
        prevAngle = angle;
    }
    EXPECT_EQ(i, items.size() + 1);
    EXPECT_NEAR(prevAngle, M_PI / 2, 1e-12) << "the last section ends the surface";
    CagdCrvFreeList(sections);

    // Sections in v of the one strip cut across v: its two arcs' samples.
    CagdSrfStruct *band = SymbAllPrisaSrfs(cyl, 30, -0.01, CAGD_CONST_V_DIR, nullptr);
    ASSERT_NE(band, nullptr);
    ASSERT_EQ(Items(band).size(), 1u);
    CagdCrvStruct *arcs = SymbPrisaGetCrossSections(band, CAGD_CONST_V_DIR, nullptr);
    ASSERT_NE(arcs, nullptr);
    ASSERT_NE(arcs->Pnext, nullptr);
    EXPECT_EQ(arcs->Pnext->Pnext, nullptr);
    for (int k = 0; k < arcs->Length; ++k) {
        EXPECT_NEAR(std::hypot(arcs->Points[1][k], arcs->Points[2][k]), 1.0, 1e-12);
        EXPECT_NEAR(arcs->Points[3][k], 0.0, 1e-12);
        EXPECT_NEAR(arcs->Pnext->Points[3][k], 1.0, 1e-12);
    }
    CagdCrvFreeList(arcs);
    CagdSrfFreeList(band);
    EXPECT_EQ(SymbPrisaGetCrossSections(strips, static_cast<CagdSrfDirType>(9), nullptr), nullptr);
    CagdSrfFreeList(strips);
    CagdSrfFree(cyl);
}

TEST(RuledApproximation, ABilinearPatchIsReproducedAndACurvedOneStaysWithinTolerance)
{
    // z = x y: bilinear, ruled both ways.
    CagdSrfStruct *saddle = Patch({{1, 0, -1}, {0, 0, 0}, {-1, 0, 1}});
    // z = x^2 + y^2: ruled neither way.
    CagdSrfStruct *bowl = Patch({{2, 0, 2}, {0, -2, 0}, {2, 0, 2}});
    for (const CagdSrfDirType dir : {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR}) {
        CagdSrfStruct *ruled = SymbPiecewiseRuledSrfApprox(saddle, 1, 1e-3, dir);
        ASSERT_NE(ruled, nullptr);
        EXPECT_EQ(Items(ruled).size(), 1u);
        for (int i = 0; i <= 8; ++i)
            for (int j = 0; j <= 8; ++j) {
                const Pt a = At(saddle, i / 8.0, j / 8.0), b = At(ruled, i / 8.0, j / 8.0);
                EXPECT_NEAR(std::hypot(a.X - b.X, a.Y - b.Y, a.Z - b.Z), 0, 1e-12);
            }
        CagdSrfFreeList(ruled);

        const double tol = 0.01;
        CagdSrfStruct *strips = SymbPiecewiseRuledSrfApprox(bowl, 1, tol, dir);
        ASSERT_NE(strips, nullptr);
        const auto items = Items(strips);
        // Across the strips z = (2t - 1)^2 + const: a chord of parameter
        // width w sags by w^2 at its middle, so halving stops at w = 1/16.
        EXPECT_EQ(items.size(), 16u);
        double covered = 0;
        for (const CagdSrfStruct *s : items) {
            double u0, u1, v0, v1;
            CagdSrfDomain(s, &u0, &u1, &v0, &v1);
            covered += dir == CAGD_CONST_U_DIR ? u1 - u0 : v1 - v0;
            for (int i = 0; i <= 6; ++i)
                for (int j = 0; j <= 6; ++j) {
                    const double u = u0 + (u1 - u0) * i / 6, v = v0 + (v1 - v0) * j / 6;
                    const Pt a = At(bowl, u, v), b = At(s, u, v);
                    EXPECT_LE(std::hypot(a.X - b.X, a.Y - b.Y, a.Z - b.Z), tol);
                }
        }
        EXPECT_NEAR(covered, 1.0, 1e-12);
        CagdSrfFreeList(strips);
    }
    CagdSrfStruct *three = SymbPiecewiseRuledSrfApprox(saddle, 3, 1e-3, CAGD_CONST_U_DIR);
    EXPECT_EQ(Items(three).size(), 3u) << "at least the strips asked for";
    CagdSrfFreeList(three);
    CagdSrfFree(saddle);
    CagdSrfFree(bowl);
}

TEST(StripsOfTrimmedSurfaces, EachStripIsTrimmedByItsPartOfTheRegion)
{
    // The bowl trimmed to the disc of radius 0.3 about (0.5, 0.5) in uv.
    CagdSrfStruct *bowl = Patch({{2, 0, 2}, {0, -2, 0}, {2, 0, 2}});
    const double centre[3] = {0.5, 0.5, 0};
    CagdCrvStruct *disc = BspCrvCreateCircle(centre, 0.3);
    CagdCrvStruct *uv = CagdCoerceCrvTo(disc, CAGD_PT_P2_TYPE, FALSE);
    CagdCrvFree(disc);
    TrimSrfStruct *trim = TrimSrfNew2(bowl, uv, TRUE);
    ASSERT_NE(trim, nullptr);
    const double spacing[3] = {0, 1, 0};
    TrimSrfStruct *flat = TrimAllPrisaSrfs(trim, 50, 0.005, CAGD_CONST_U_DIR, spacing);
    TrimSrfStruct *ruled = TrimPiecewiseRuledSrfApprox(trim, 1, 0.005, CAGD_CONST_U_DIR);
    for (TrimSrfStruct *pieces : {flat, ruled}) {
        ASSERT_NE(pieces, nullptr);
        int count = 0;
        double lo = 1, hi = 0;
        for (const TrimSrfStruct *p = pieces; p != nullptr; p = p->Pnext, ++count) {
            ASSERT_NE(p->TrimCrvList, nullptr);
            double u0, u1, v0, v1;
            CagdSrfDomain(p->Srf, &u0, &u1, &v0, &v1);
            lo = std::min(lo, u0);
            hi = std::max(hi, u1);
            // Its trimming curves within its own domain.
            for (const TrimCrvStruct *t = p->TrimCrvList; t != nullptr; t = t->Pnext)
                for (const TrimCrvSegStruct *s = t->TrimCrvSegList; s != nullptr; s = s->Pnext) {
                    CagdBBoxStruct box;
                    ASSERT_TRUE(CagdCrvBBox(s->UVCrv, &box));
                    EXPECT_GE(box.Min[0], u0 - 1e-9);
                    EXPECT_LE(box.Max[0], u1 + 1e-9);
                }
            if (pieces == flat) {
                EXPECT_LT(MaxAbsZ(p->Srf), 1e-12);
            }
        }
        EXPECT_GT(count, 1);
        // The pieces span the disc across u: 0.2 to 0.8.
        EXPECT_NEAR(lo, 0.2, 1e-6);
        EXPECT_NEAR(hi, 0.8, 1e-6);
        TrimSrfFreeList(pieces);
    }
    TrimSrfFree(trim);
}

} // namespace
