// Truss lattices checked against their geometry: one strut per distinct edge
// of a mesh, a control net or a set of near points; every strut's side
// vertices at the section's radius from its edge and the end gaps kept;
// spheres only where enough struts meet.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "user_truss.h"

namespace
{

// Closed changes nothing in the vertices: the same four are chained and the first is not repeated
// at the end. The edge from (0, 1) back to (0, 0) exists through the polygon flag alone, which is
// why the closed square expects 4 struts and the open one 3.
VPObjectStruct *Square(bool Closed)
{
    const double pts[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    VPVertexStruct *head = nullptr;
    // Runs backwards because each vertex is put in front of the list built so far; the finished
    // chain then reads pts[0] to pts[3].
    for (int i = 3; i >= 0; i--) {
        head = VPAllocVertex2(head);
        head->Coord[0] = pts[i][0];
        head->Coord[1] = pts[i][1];
        head->Coord[2] = 0.0;
    }
    VPObjectStruct *obj = VPGenPOLYObject(VPAllocPolygon(0, head, nullptr));
    if (Closed)
        VP_SET_POLYGON_OBJ(obj);
    else
        VP_SET_POLYLINE_OBJ(obj);
    return obj;
}

VPObjectStruct *Points(const std::vector<std::array<double, 3>> &Pts)
{
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    int i = 0;
    for (const auto &p : Pts)
        VPListObjectInsert(list, i++, VPGenPTObject(&p[0], &p[1], &p[2]));
    // A null entry after the last point ends the list. Here i equals Pts.size(), so an empty Pts
    // gives an empty list.
    VPListObjectInsert(list, i, nullptr);
    return list;
}

// The zeroed struct leaves MaxLength and EndGap at 0, so a test sets just the limits it is about.
UserTrussParamStruct Params(double Diameter, int Sides = 4)
{
    UserTrussParamStruct t{};
    t.Diameter = Diameter;
    t.Sides = Sides;
    t.Caps = 1;
    return t;
}

int Count(const VPObjectStruct *List, const char *Prefix)
{
    // rfind with start 0 can match at position 0 alone, which makes it a prefix test; its truth
    // value adds 0 or 1. The loop ends at the first null member.
    int n = 0;
    for (int i = 0; const VPObjectStruct *m = VPListObjectGet(List, i); i++)
        n += std::string(VPGetObjectName(m)).rfind(Prefix, 0) == 0;
    return n;
}

TEST(TrussLattice, OneStrutPerDistinctEdge)
{
    // A 3 x 2 control net: 2 x 2 edges along u, 3 along v.
    CagdSrfStruct *srf = BspSrfNew(3, 2, 3, 2, CAGD_PT_E3_TYPE);
    for (int v = 0; v < 2; v++)
        for (int u = 0; u < 3; u++) {
            srf->Points[1][v * 3 + u] = u;
            srf->Points[2][v * 3 + u] = v;
            srf->Points[3][v * 3 + u] = 0.0;
        }
    // Length equals order in both directions, so the surface is a single patch. The struts follow
    // its control net, not the surface itself.
    BspKnotUniformOpen(3, 3, srf->UKnotVector);
    BspKnotUniformOpen(2, 2, srf->VKnotVector);
    struct Case {
        const char *What;
        VPObjectStruct *Geom;
        double MaxLength;
        int Struts;
    } cases[] = {
        {"closed square", Square(true), 0.0, 4},
        {"open square", Square(false), 0.0, 3},
        {"control net", VPGenSRFObject(srf), 0.0, 7},
        // A repeated point is one node; only the near pairs are joined.
        {"points", Points({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {5, 0, 0}}), 2.0, 1},
        {"every pair", Points({{0, 0, 0}, {1, 0, 0}, {5, 0, 0}}), 0.0, 3},
    };
    UserTrussTolStruct tol;
    UserTrussDefaultTol(&tol);
    for (const Case &c : cases) {
        UserTrussParamStruct t = Params(0.05);
        // With the limit 2.0 the distinct points at x = 0, 1 and 5 have pair lengths 1, 4 and 5,
        // so one strut remains. With 0.0 no pair is dropped and three points give three.
        t.MaxLength = c.MaxLength;
        VPObjectStruct *res = UserTrussConstructLatticeMain(c.Geom, nullptr, &t, &tol);
        ASSERT_NE(res, nullptr) << c.What;
        // No sphere parameters were passed, so the list's length and the number of members named
        // as struts must agree.
        EXPECT_EQ(VPListObjectLength(res), c.Struts) << c.What;
        EXPECT_EQ(Count(res, "Strut"), c.Struts) << c.What;
        VPFreeObject(res);
        VPFreeObject(c.Geom);
    }
}

TEST(TrussLattice, StrutsHaveTheDiameterAndStopShortOfTheNodes)
{
    const double d = 0.2, gap = 0.1;
    VPObjectStruct *pts = Points({{1, 2, 3}, {2, 4, 5}});
    for (int sides : {3, 4, 7}) {
        UserTrussParamStruct t = Params(d, sides);
        // The gap is taken off both ends: on an edge of length 3 the strut runs from 0.1 to 2.9.
        t.EndGap = gap;
        VPObjectStruct *res = UserTrussConstructLatticeMain(pts, nullptr, &t, nullptr);
        ASSERT_NE(res, nullptr);
        const VPObjectStruct *strut = VPListObjectGet(res, 0);
        int polys = 0;
        const double dir[3] = {1.0 / 3, 2.0 / 3, 2.0 / 3}; // the edge (1, 2, 2), length 3
        double lo = 1e30, hi = -1e30;
        for (const VPPolygonStruct *pl = strut->U.Pl; pl != nullptr; pl = pl->Pnext, polys++)
            for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext) {
                const double p[3] = {v->Coord[0] - 1, v->Coord[1] - 2, v->Coord[2] - 3};
                // Since dir has unit length, the dot product is the distance along the edge from
                // the first node, and Pythagoras gives the squared distance from the axis.
                const double along = p[0] * dir[0] + p[1] * dir[1] + p[2] * dir[2];
                const double off2 = p[0] * p[0] + p[1] * p[1] + p[2] * p[2] - along * along;
                // Holds for 3, 4 and 7 sides alike because the corners of the section lie on the
                // circle of radius d / 2, not its flat sides. Cap vertices are checked too, so a
                // cap may not have a vertex on the axis.
                EXPECT_NEAR(std::sqrt(off2), d / 2, 1e-12);
                lo = std::min(lo, along);
                hi = std::max(hi, along);
            }
        EXPECT_EQ(polys, sides + 2); // the sides and the two caps
        EXPECT_NEAR(lo, gap, 1e-12);
        EXPECT_NEAR(hi, 3 - gap, 1e-12);
        VPFreeObject(res);
    }
    VPFreeObject(pts);
}

TEST(TrussLattice, SpheresWhereEnoughStrutsMeet)
{
    // A star: the centre meets three struts, the tips one each.
    VPObjectStruct *pts = Points({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}});
    UserTrussParamStruct t = Params(0.1);
    // The tips are 1 from the centre but at least sqrt(2), about 1.41, from each other, so 1.2
    // keeps the three spokes and drops the tip pairs.
    t.MaxLength = 1.2;
    UserTrussSphereParamStruct s{};
    s.RelDiameter = 2.0;
    s.Resolution = 8;
    for (double valence : {0.0, 3.0}) {
        // Minimum 0 puts a sphere on all four nodes; minimum 3 leaves the centre, as each tip has
        // one strut.
        s.MinValence = valence;
        VPObjectStruct *res = UserTrussConstructLatticeMain(pts, &s, &t, nullptr);
        ASSERT_NE(res, nullptr);
        EXPECT_EQ(Count(res, "Strut"), 3);
        EXPECT_EQ(Count(res, "Node"), valence > 0 ? 1 : 4);
        // The last sphere (the centre's when only it has one) has the
        // diameter 2 x 0.1: its vertices 0.1 from its node.
        const VPObjectStruct *sphere = VPListObjectGet(res, VPListObjectLength(res) - 1);
        // With minimum 0 the last sphere may belong to a tip. With 3 it is the centre's, at the
        // origin, so a vertex's length is its distance from the node.
        if (valence > 0) {
            for (const VPPolygonStruct *pl = sphere->U.Pl; pl != nullptr; pl = pl->Pnext)
                for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext)
                    EXPECT_NEAR(std::hypot(v->Coord[0], v->Coord[1], v->Coord[2]), 0.1, 1e-12);
        }
        VPFreeObject(res);
    }
    VPFreeObject(pts);
}

TEST(TrussLattice, WhatGivesNoLattice)
{
    VPObjectStruct *pts = Points({{0, 0, 0}, {1, 0, 0}});
    VPObjectStruct *far = Points({{0, 0, 0}, {9, 0, 0}});
    VPObjectStruct *number = VPGenNUMValObject(1.0);
    const UserTrussParamStruct ok = Params(0.1), noDiameter = Params(0.0), twoSides = Params(0.1, 2);
    UserTrussParamStruct shortOnly = Params(0.1);
    shortOnly.MaxLength = 1.0;
    struct Case {
        const VPObjectStruct *Geom;
        const UserTrussParamStruct *Truss;
    } cases[] = {{number, &ok}, {pts, &noDiameter}, {pts, &twoSides}, {far, &shortOnly}};
    // The cases are a number instead of geometry, a zero diameter, a two-sided section, and points
    // 9 apart under a limit of 1. Null is expected for each, so there is no result to free.
    for (const Case &c : cases)
        EXPECT_EQ(UserTrussConstructLatticeMain(c.Geom, nullptr, c.Truss, nullptr), nullptr);
    VPFreeObject(pts);
    VPFreeObject(far);
    VPFreeObject(number);
}

} // namespace
