// Subdivision surfaces against one step worked by hand: Catmull-Clark of a
// cube, Loop of a regular tetrahedron, and the butterfly scheme keeping the
// old vertices.
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "geom_subdiv.h"
#include "prim.h"
#include "vp.h"

namespace {

using P3 = std::array<double, 3>;

std::vector<P3> Vertices(const VPObjectStruct *Obj, int &Polys, int &Corners)
{
    std::vector<P3> out;
    Polys = Corners = 0;
    for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        Polys++;
        const VPVertexStruct *v = pl->PVertex;
        do {
            out.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
            Corners++;
            v = v->Pnext;
        } while (v != nullptr && v != pl->PVertex);
    }
    return out;
}

bool Near(const P3 &A, const P3 &B, double Eps)
{
    return std::fabs(A[0] - B[0]) < Eps && std::fabs(A[1] - B[1]) < Eps && std::fabs(A[2] - B[2]) < Eps;
}

// Whether every vertex is one of Expected and every one of Expected is met.
void ExpectSameSet(const std::vector<P3> &Got, const std::vector<P3> &Expected)
{
    std::set<size_t> met;
    for (const P3 &g : Got) {
        bool found = false;
        for (size_t i = 0; i < Expected.size(); i++)
            if (Near(g, Expected[i], 1e-12)) {
                met.insert(i);
                found = true;
            }
        EXPECT_TRUE(found) << g[0] << " " << g[1] << " " << g[2];
    }
    EXPECT_EQ(met.size(), Expected.size());
}

VPObjectStruct *Tetrahedron()
{
    const P3 v[4] = {{{1, 1, 1}}, {{1, -1, -1}}, {{-1, 1, -1}}, {{-1, -1, 1}}};
    const int faces[4][3] = {{0, 1, 2}, {0, 3, 1}, {0, 2, 3}, {1, 3, 2}};
    VPPolygonStruct *pls = nullptr;
    for (const auto &f : faces) {
        VPVertexStruct *head = nullptr;
        for (int k = 2; k >= 0; k--) {
            head = VPAllocVertex2(head);
            std::copy(v[f[k]].begin(), v[f[k]].end(), head->Coord);
        }
        pls = VPAllocPolygon(0, head, pls);
    }
    return VPGenPOLYObject(pls);
}

// The octahedron of the points +-e1, +-e2, +-e3, faces facing out.
VPObjectStruct *Octahedron()
{
    VPPolygonStruct *pls = nullptr;
    for (double sx : {-1.0, 1.0})
        for (double sy : {-1.0, 1.0})
            for (double sz : {-1.0, 1.0}) {
                P3 a = {sx, 0, 0}, b = {0, sy, 0}, c = {0, 0, sz};
                if (sx * sy * sz < 0)
                    std::swap(b, c);
                VPVertexStruct *head = nullptr;
                for (const P3 *p : {&c, &b, &a}) {
                    head = VPAllocVertex2(head);
                    std::copy(p->begin(), p->end(), head->Coord);
                }
                pls = VPAllocPolygon(0, head, pls);
            }
    return VPGenPOLYObject(pls);
}

TEST(Subdivision, CatmullClarkOfACube)
{
    // The cube [-1, 1]^3: face points the face centres (1, 0, 0) ...; edge
    // points (edge ends + two face points) / 4 = (.75, .75, 0) ...; vertex
    // points (F + 2 R + (n - 3) P) / n with n = 3, F = (1/3, 1/3, 1/3),
    // R = (2/3, 2/3, 2/3): (5/9, 5/9, 5/9) ...
    const double corner[3] = {-1, -1, -1};
    VPObjectStruct *cube = PrimGenBOXObject(corner, 2, 2, 2);
    ASSERT_NE(cube, nullptr);
    VPObjectStruct *cc = GMSubCatmullClark(cube);
    ASSERT_NE(cc, nullptr);
    std::vector<P3> expected;
    for (double x : {-1.0, 1.0})
        for (double y : {-1.0, 1.0})
            for (double z : {-1.0, 1.0}) {
                expected.push_back({5 * x / 9, 5 * y / 9, 5 * z / 9});
                expected.push_back({0.75 * x, 0.75 * y, 0});
                expected.push_back({0.75 * x, 0, 0.75 * z});
                expected.push_back({0, 0.75 * y, 0.75 * z});
            }
    for (int a = 0; a < 3; a++)
        for (double s : {-1.0, 1.0}) {
            P3 f = {0, 0, 0};
            f[static_cast<size_t>(a)] = s;
            expected.push_back(f);
        }
    // Edge points were listed twice each: keep one of each.
    std::vector<P3> unique;
    for (const P3 &p : expected) {
        bool dup = false;
        for (const P3 &q : unique)
            dup = dup || Near(p, q, 1e-15);
        if (!dup)
            unique.push_back(p);
    }
    ASSERT_EQ(unique.size(), 26u);
    int polys, corners;
    const auto got = Vertices(cc, polys, corners);
    EXPECT_EQ(polys, 24);
    EXPECT_EQ(corners, 96);
    ExpectSameSet(got, unique);
    VPFreeObject(cc);
    VPFreeObject(cube);
}

TEST(Subdivision, LoopOfATetrahedron)
{
    // Valence 3: beta = 3/16, so a vertex goes to (1 - 9/16) v + 3/16 (sum of
    // the other three) = v / 4 (the four sum to zero); an edge point is
    // 3/8 (p1 + p2) + 1/8 (q1 + q2) = (p1 + p2) / 4.
    VPObjectStruct *tet = Tetrahedron();
    VPObjectStruct *loop = GMSubLoop(tet);
    ASSERT_NE(loop, nullptr);
    const P3 v[4] = {{{1, 1, 1}}, {{1, -1, -1}}, {{-1, 1, -1}}, {{-1, -1, 1}}};
    std::vector<P3> expected;
    for (int i = 0; i < 4; i++) {
        expected.push_back({v[i][0] / 4, v[i][1] / 4, v[i][2] / 4});
        for (int j = i + 1; j < 4; j++)
            expected.push_back({(v[i][0] + v[j][0]) / 4, (v[i][1] + v[j][1]) / 4,
                                (v[i][2] + v[j][2]) / 4});
    }
    int polys, corners;
    const auto got = Vertices(loop, polys, corners);
    EXPECT_EQ(polys, 16);
    EXPECT_EQ(corners, 48);
    ExpectSameSet(got, expected);
    VPFreeObject(loop);
    VPFreeObject(tet);
}

TEST(Subdivision, ButterflyKeepsTheOldVertices)
{
    // On a tetrahedron every edge p1 p2 has its whole stencil: the two
    // opposite apexes are the other vertices q1, q2, and the triangle
    // beyond each of the four other edges has the other q as its apex, so
    // the wings sum to 2 (q1 + q2) and a new vertex is
    // (p1 + p2) / 2 + 2 w (q1 + q2) - 2 w (q1 + q2): the midpoint.
    VPObjectStruct *tet = Tetrahedron();
    const double w = 1.0 / 16;
    VPObjectStruct *b = GMSubButterfly(tet, w);
    ASSERT_NE(b, nullptr);
    const P3 v[4] = {{{1, 1, 1}}, {{1, -1, -1}}, {{-1, 1, -1}}, {{-1, -1, 1}}};
    std::vector<P3> expected(v, v + 4);
    for (int i = 0; i < 4; i++)
        for (int j = i + 1; j < 4; j++)
            expected.push_back({(v[i][0] + v[j][0]) / 2, (v[i][1] + v[j][1]) / 2,
                                (v[i][2] + v[j][2]) / 2});
    int polys, corners;
    const auto got = Vertices(b, polys, corners);
    EXPECT_EQ(polys, 16);
    ExpectSameSet(got, expected);
    VPFreeObject(b);
    VPFreeObject(tet);
    // On the octahedron the edge e1 e2 has apexes e3 and -e3 (sum 0) and
    // wings -e1, -e2 twice each: (e1 + e2) / 2 + 2 w (e1 + e2), so the
    // tension shows: (0.5 + 2 w) on two axes, old vertices kept.
    VPObjectStruct *oct = Octahedron();
    for (double tension : {1.0 / 16, 0.0, 0.1}) {
        VPObjectStruct *ob = GMSubButterfly(oct, tension);
        ASSERT_NE(ob, nullptr);
        std::vector<P3> want;
        for (int a = 0; a < 3; a++)
            for (double s1 : {-1.0, 1.0}) {
                P3 p = {0, 0, 0};
                p[static_cast<size_t>(a)] = s1;
                want.push_back(p);
                for (int c = a + 1; c < 3; c++)
                    for (double s2 : {-1.0, 1.0}) {
                        P3 q = {0, 0, 0};
                        q[static_cast<size_t>(a)] = (0.5 + 2 * tension) * s1;
                        q[static_cast<size_t>(c)] = (0.5 + 2 * tension) * s2;
                        want.push_back(q);
                    }
            }
        ASSERT_EQ(want.size(), 18u);
        int opolys, ocorners;
        const auto ogot = Vertices(ob, opolys, ocorners);
        EXPECT_EQ(opolys, 32);
        ExpectSameSet(ogot, want);
        VPFreeObject(ob);
    }
    VPFreeObject(oct);
    // A set of polygons that is no manifold mesh is refused.
    EXPECT_EQ(GMSubLoop(nullptr), nullptr);
}

} // namespace
