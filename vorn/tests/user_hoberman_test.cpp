// Scissor structures around curves, checked against their geometry: a ring
// of twelve around the unit circle turns into itself by 30 degrees, its
// joints sit on the circle and on its offset, its holes and pins have the
// asked diameters and its links lie in two layers.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "user_hoberman.h"

namespace
{

using Pt = std::array<double, 3>;

// Serves twice: as the tolerance handed to both builders and as the distance within which a turned
// vertex counts as matching another.
constexpr double kTol = 0.0005;
// The offset puts the outer joints of a ring around the unit circle at radius 1.1. The thickness
// is that of one layer, so two stacked links fill z from 0 to 0.03.
constexpr double kOffset = 0.1, kThick = 0.015;
// Diameters, in order, of the pin's shaft, the pin's head and the holes in the links. The shaft
// (0.015) fits through a hole (0.017) and the head (0.02) does not.
const double kDiams[3] = {0.015, 0.02, 0.017};

enum Kind { ConstRad, ConstAngle };

// RoundRad reaches only the constant-angle builder; the constant-radius one has no such parameter.
// The caller frees the result with VPFreeObject, and a refused build comes back as null.
VPObjectStruct *Build(Kind K, const CagdCrvStruct *Crv, int N, int Refine = 0, double RoundRad = 0.02,
                      const double *Diams = kDiams, double Thick = kThick, int Colours = 0)
{
    return K == ConstRad ? UserHoberConstRadMdl(Crv, kOffset, N, Refine, Diams, Thick, 0.6, Colours, kTol)
                         : UserHoberConstAngleMdl(Crv, kOffset, N, Refine, Diams, Thick, 0.6, RoundRad, Colours,
                                                  kTol);
}

CagdCrvStruct *UnitCircle()
{
    const double centre[3] = {0.0, 0.0, 0.0};
    return BspCrvCreateCircle(centre, 1.0);
}

// The pointers still belong to List, so they hold only until the model is freed. Null or an object
// that is not a list gives an empty vector.
std::vector<const VPObjectStruct *> Members(const VPObjectStruct *List)
{
    std::vector<const VPObjectStruct *> out;
    for (int i = 0; List != nullptr && VP_IS_OLST_OBJ(List) && VPListObjectGet(List, i) != nullptr; i++)
        out.push_back(VPListObjectGet(List, i));
    return out;
}

// Each polygon's or polyline's vertices (a ring or a chain).
std::vector<std::vector<Pt>> Polys(const VPObjectStruct *Obj)
{
    std::vector<std::vector<Pt>> out;
    if (Obj == nullptr || !VP_IS_POLY_OBJ(Obj))
        return out;
    for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        out.emplace_back();
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext) {
            out.back().push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
            // A polygon's vertices may be linked in a ring, where Pnext never becomes null, so the
            // walk stops before returning to the first. An open chain ends on the null in the loop
            // condition.
            if (v->Pnext == pl->PVertex)
                break;
        }
    }
    return out;
}

// Descends through nested lists and appends to Out without clearing it. A vertex shared by several
// polygons is added once for each.
void AllVertices(const VPObjectStruct *Obj, std::vector<Pt> &Out)
{
    if (Obj != nullptr && VP_IS_OLST_OBJ(Obj)) {
        for (const VPObjectStruct *m : Members(Obj))
            AllVertices(m, Out);
        return;
    }
    for (const auto &poly : Polys(Obj))
        Out.insert(Out.end(), poly.begin(), poly.end());
}

// The plain mean of the vertices, which is a circle's centre only if they are spread evenly around
// it. An empty input gives the origin, with no division by zero.
Pt Centroid(const std::vector<Pt> &Pts)
{
    Pt c{0, 0, 0};
    for (const Pt &p : Pts)
        for (int k = 0; k < 3; k++)
            c[k] += p[k] / Pts.size();
    return c;
}

// A closed polyline's ring: its closing vertex (a repeat of the first) left out.
std::vector<Pt> Open(std::vector<Pt> Poly)
{
    // Left in, the repeated vertex would count twice and pull the centroid towards itself: for n
    // even points on radius r, by r / (n + 1).
    if (Poly.size() > 1 && Poly.front() == Poly.back())
        Poly.pop_back();
    return Poly;
}

double PolarAngle(const Pt &P)
{
    return std::atan2(P[1], P[0]);
}

// Whether every point, turned by Angle about the z axis, is within Tol of
// one of the points (found through a grid of Tol-sized cells).
bool MapsOntoItself(const std::vector<Pt> &Pts, double Angle, double Tol, std::string &Why)
{
    using Cell = std::tuple<long, long, long>;
    // Rounding can part close points: with Tol 0.0005, x = 0.0012 falls in cell 2 and x = 0.0016
    // in cell 3. The search therefore covers the 27 cells around the image.
    auto cell = [&](const Pt &P) {
        return Cell{std::lround(P[0] / Tol), std::lround(P[1] / Tol), std::lround(P[2] / Tol)};
    };
    std::map<Cell, std::vector<Pt>> grid;
    for (const Pt &p : Pts)
        grid[cell(p)].push_back(p);
    const double c = std::cos(Angle), s = std::sin(Angle);
    for (const Pt &p : Pts) {
        const Pt q{c * p[0] - s * p[1], s * p[0] + c * p[1], p[2]};
        const auto [x, y, z] = cell(q);
        bool found = false;
        for (long dx = -1; dx <= 1 && !found; dx++)
            for (long dy = -1; dy <= 1 && !found; dy++)
                for (long dz = -1; dz <= 1 && !found; dz++) {
                    const auto it = grid.find(Cell{x + dx, y + dy, z + dz});
                    if (it == grid.end())
                        continue;
                    for (const Pt &r : it->second)
                        found |= std::hypot(r[0] - q[0], r[1] - q[1], r[2] - q[2]) <= Tol;
                }
        if (!found) {
            // Names the point before turning, not its image. Why is left as it was when everything
            // matches.
            Why = "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) +
                  ") has no image";
            return false;
        }
    }
    // Several images may share one partner, so this does not compare counts, and an empty set
    // passes.
    return true;
}

TEST(UserHoberman, ARingOfTwelveAroundTheUnitCircleTurnsIntoItselfByThirtyDegrees)
{
    CagdCrvStruct *circle = UnitCircle();
    for (Kind k : {ConstRad, ConstAngle}) {
        SCOPED_TRACE(k == ConstRad ? "constant radius" : "constant angle");
        VPObjectStruct *mdl = Build(k, circle, 12);
        ASSERT_NE(mdl, nullptr);
        const auto parts = Members(mdl);
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_STREQ(VPGetObjectName(parts[0]), "Scissors");
        EXPECT_STREQ(VPGetObjectName(parts[1]), "Pins");
        EXPECT_EQ(Members(parts[0]).size(), 24u); // two links a scissor
        // The ring is closed, so its last station is its first: 12 inner, 12 outer and 12 pivot
        // joints make 36.
        EXPECT_EQ(Members(parts[1]).size(), 36u); // inner, outer and pivot joints

        std::vector<Pt> all;
        AllVertices(mdl, all);
        // The symmetry check passes on an empty set, so the model must be shown to have real
        // geometry first.
        ASSERT_GT(all.size(), 1000u);
        std::string why;
        EXPECT_TRUE(MapsOntoItself(all, M_PI / 6.0, kTol, why)) << why;
        // Not a trivially symmetric blob: half the step is no symmetry.
        EXPECT_FALSE(MapsOntoItself(all, M_PI / 12.0, kTol, why));
        VPFreeObject(mdl);
    }
    CagdCrvFree(circle);
}

TEST(UserHoberman, HolesSitOnTheJointsWithTheirDiameterAndLinksFillTwoLayers)
{
    CagdCrvStruct *circle = UnitCircle();
    for (Kind k : {ConstRad, ConstAngle}) {
        SCOPED_TRACE(k == ConstRad ? "constant radius" : "constant angle");
        VPObjectStruct *mdl = Build(k, circle, 12);
        ASSERT_NE(mdl, nullptr);
        const auto links = Members(Members(mdl)[0]);
        for (size_t l = 0; l < links.size(); l++) {
            const auto parts = Members(links[l]);
            ASSERT_EQ(parts.size(), 2u);
            // The second part holds the outlines as polylines. After the loop below, centres[0]
            // and centres[2] are the link's ends and centres[1] its pivot.
            const auto cuts = Polys(parts[1]);
            ASSERT_EQ(cuts.size(), 4u); // outline, two end holes, the pivot hole
            std::vector<Pt> centres;
            for (size_t h = 1; h < 4; h++) {
                const Pt c = Centroid(Open(cuts[h]));
                centres.push_back(c);
                for (const Pt &p : cuts[h])
                    EXPECT_NEAR(std::hypot(p[0] - c[0], p[1] - c[1]), kDiams[2] / 2, 1e-12);
            }
            // The ends: one on the circle, one on its offset, a station apart.
            std::vector<double> radii{std::hypot(centres[0][0], centres[0][1]),
                                      std::hypot(centres[2][0], centres[2][1])};
            // Either end may be the inner one, so sorting frees the two checks from the link's
            // direction.
            std::sort(radii.begin(), radii.end());
            EXPECT_NEAR(radii[0], 1.0, 1e-9);
            EXPECT_NEAR(radii[1], 1.0 + kOffset, 1e-9);
            double apart = std::fabs(PolarAngle(centres[0]) - PolarAngle(centres[2]));
            // Polar angles jump at the negative x axis: ends at 180 and -150 degrees differ by
            // 330, and the shorter way round is the wanted 30.
            apart = std::min(apart, 2 * M_PI - apart);
            EXPECT_NEAR(apart, M_PI / 6.0, 1e-9);
            // The pivot on the bisector of the ends, and for angulated links in
            // the middle of the strip; a straight link passes through it.
            const Pt &pivot = centres[1];
            const double r0 = std::hypot(centres[0][0], centres[0][1]), r2 = std::hypot(centres[2][0], centres[2][1]);
            // Each end is scaled to unit length, since the sum of two equal-length vectors points
            // along their bisector. Unscaled, the end at 1.1 would pull the sum its way.
            const Pt mid{centres[0][0] / r0 + centres[2][0] / r2, centres[0][1] / r0 + centres[2][1] / r2, 0};
            EXPECT_NEAR(std::fabs(mid[0] * pivot[1] - mid[1] * pivot[0]), 0.0, 1e-9);
            // Only the angulated link has its pivot at radius 1.05. A straight link from radius 1
            // to 1.1 across 30 degrees meets the bisector at 2 * 1.1 * cos(15) / 2.1, about 1.012.
            if (k == ConstAngle) {
                EXPECT_NEAR(std::hypot(pivot[0], pivot[1]), 1.0 + kOffset / 2, 1e-9);
            }
            else {
                // Twice the signed area of the triangle formed by both ends and the pivot, which
                // vanishes when the three are in line.
                const double cross = (centres[2][0] - centres[0][0]) * (pivot[1] - centres[0][1]) -
                                     (centres[2][1] - centres[0][1]) * (pivot[0] - centres[0][0]);
                EXPECT_NEAR(cross, 0.0, 1e-9);
            }
            // Layers: the first link of a scissor at 0..T, the second at T..2T.
            std::vector<Pt> body;
            AllVertices(parts[0], body);
            ASSERT_FALSE(body.empty());
            const auto [lo, hi] = std::minmax_element(body.begin(), body.end(),
                                                      [](const Pt &a, const Pt &b) { return a[2] < b[2]; });
            // Links come in pairs, so an even index is a scissor's first link, starting at z = 0,
            // and an odd one its second, starting at 0.015.
            const double base = (l % 2) * kThick;
            EXPECT_NEAR((*lo)[2], base, 1e-12);
            EXPECT_NEAR((*hi)[2], base + kThick, 1e-12);
        }
        VPFreeObject(mdl);
    }
    CagdCrvFree(circle);
}

TEST(UserHoberman, PinsHaveTheirShaftAndHeadDiametersAndReachBeyondBothLayers)
{
    CagdCrvStruct *circle = UnitCircle();
    VPObjectStruct *mdl = Build(ConstAngle, circle, 6);
    ASSERT_NE(mdl, nullptr);
    const auto pins = Members(Members(mdl)[1]);
    ASSERT_EQ(pins.size(), 18u);
    for (const VPObjectStruct *pin : pins) {
        std::vector<Pt> v;
        AllVertices(pin, v);
        ASSERT_FALSE(v.empty());
        double zmin = 1e9, zmax = -1e9;
        for (const Pt &p : v) {
            zmin = std::min(zmin, p[2]);
            zmax = std::max(zmax, p[2]);
        }
        // The pin stands out by half a layer on both sides of the stack: from -0.0075 to 0.0375
        // around links filling 0 to 0.03.
        EXPECT_NEAR(zmin, -kThick / 2, 1e-12);
        EXPECT_NEAR(zmax, 2.5 * kThick, 1e-12);
        // The axis is the centre of the topmost ring, the head's.
        std::vector<Pt> top;
        for (const Pt &p : v)
            if (std::fabs(p[2] - zmax) < 1e-12)
                top.push_back(p);
        const Pt axis = Centroid(top);
        bool shaft = false, head = false;
        for (const Pt &p : v) {
            const double r = std::hypot(p[0] - axis[0], p[1] - axis[1]);
            const bool isShaft = std::fabs(r - kDiams[0] / 2) < 1e-9, isHead = std::fabs(r - kDiams[1] / 2) < 1e-9;
            // No vertex may lie elsewhere, not even at the centre of an end face: the radius must
            // be 0.0075 or 0.01.
            EXPECT_TRUE(isShaft || isHead) << r;
            shaft |= isShaft;
            head |= isHead;
        }
        // Without this, a plain cylinder of either radius would pass the loop above.
        EXPECT_TRUE(shaft && head);
    }
    VPFreeObject(mdl);
    CagdCrvFree(circle);
}

// An open curve gives a chain: one station more than scissors, one pin per
// station side and scissor pivot.
TEST(UserHoberman, AnOpenCurveGivesAChainAndRefiningEvensTheChords)
{
    // Order 2 makes this a straight segment, from (0, 0) to (3, 0). Points is indexed by
    // coordinate first, 1 for x and 2 for y, then by control point.
    CagdCrvStruct *line = BzrCrvNew(2, CAGD_PT_E2_TYPE);
    line->Points[1][0] = 0.0;
    line->Points[2][0] = 0.0;
    line->Points[1][1] = 3.0;
    line->Points[2][1] = 0.0;
    VPObjectStruct *chain = Build(ConstRad, line, 3);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(Members(Members(chain)[0]).size(), 6u);
    // Three scissors need four stations, each with an inner and an outer pin, plus three pivots: 4
    // * 2 + 3 = 11.
    EXPECT_EQ(Members(Members(chain)[1]).size(), 11u);
    VPFreeObject(chain);
    CagdCrvFree(line);

    // An ellipse: equal arcs give unequal chords; refinement evens them.
    CagdCrvStruct *ellipse = UnitCircle();
    // Stretching the x coefficients alone turns the circle into an ellipse with semi-axes 3 and 1.
    for (int i = 0; i < ellipse->Length; i++)
        ellipse->Points[1][i] *= 3.0;
    auto spread = [&](int Refine) {
        VPObjectStruct *mdl = Build(ConstAngle, ellipse, 8, Refine);
        // A fatal ASSERT returns without a value, which a lambda returning a double cannot do,
        // hence EXPECT.
        EXPECT_NE(mdl, nullptr);
        // The inner stations: where each scissor's first link starts.
        std::vector<Pt> stations;
        const auto links = Members(Members(mdl)[0]);
        for (size_t l = 0; l < links.size(); l += 2)
            stations.push_back(Centroid(Open(Polys(Members(links[l])[1])[1])));
        std::vector<double> chords;
        for (size_t i = 0; i < stations.size(); i++) {
            // The modulo joins the last station to the first, so the closing chord of the ring is
            // measured too.
            const Pt &a = stations[i], &b = stations[(i + 1) % stations.size()];
            chords.push_back(std::hypot(a[0] - b[0], a[1] - b[1]));
        }
        VPFreeObject(mdl);
        const auto [lo, hi] = std::minmax_element(chords.begin(), chords.end());
        // The longest chord over the shortest, 1 when all are equal. The stations were copied as
        // values, so the model can already be gone.
        return *hi / *lo;
    };
    const double plain = spread(0), refined = spread(6);
    // The unrefined ring has to be visibly uneven, or the next check would prove little. That one
    // asks for at least half the excess over 1 to go: 1.2 would have to drop below 1.1.
    EXPECT_GT(plain, 1.05);
    EXPECT_LT(refined, 1.0 + (plain - 1.0) / 2);
    CagdCrvFree(ellipse);
}

TEST(UserHoberman, RefusesWhatCannotBeBuilt)
{
    CagdCrvStruct *circle = UnitCircle();
    // A shaft exactly as wide as the head is already refused, not just a wider one.
    const double thickPin[3] = {0.02, 0.02, 0.017}, noHole[3] = {0.015, 0.02, 0.0};
    struct Case {
        const char *What;
        const CagdCrvStruct *Crv;
        int N;
        const double *Diams;
        double Thick;
    } cases[] = {
        {"no curve", nullptr, 12, kDiams, kThick},
        {"no scissors", circle, 0, kDiams, kThick},
        {"a pin as thick as its head", circle, 12, thickPin, kThick},
        {"a hole of no size", circle, 12, noHole, kThick},
        {"flat links", circle, 12, kDiams, 0.0},
    };
    // Each case spoils one argument of a set that builds in the tests above, so a refusal can be
    // put down to that argument.
    for (const Case &c : cases)
        for (Kind k : {ConstRad, ConstAngle})
            EXPECT_EQ(Build(k, c.Crv, c.N, 0, 0.02, c.Diams, c.Thick), nullptr) << c.What;
    EXPECT_EQ(UserHoberConstRadMdl(circle, kOffset, 12, 0, nullptr, kThick, 0.6, 0, kTol), nullptr);
    CagdCrvFree(circle);
}

TEST(UserHoberman, ColourCodesTellTheScissorsApart)
{
    CagdCrvStruct *circle = UnitCircle();
    VPObjectStruct *mdl = Build(ConstAngle, circle, 12, 0, 0.02, kDiams, kThick, 1);
    ASSERT_NE(mdl, nullptr);
    std::map<std::array<int, 3>, int> seen;
    for (const VPObjectStruct *link : Members(Members(mdl)[0])) {
        int r, g, b;
        // The colour is read from the link's first part, its body, not from the link's own list
        // object.
        ASSERT_TRUE(AttrIDGetObjectRGBColor(Members(link)[0], &r, &g, &b));
        seen[{r, g, b}]++;
    }
    // Twelve scissors have 24 links, so the two links of one scissor differ in colour as well.
    EXPECT_EQ(seen.size(), 24u);
    VPFreeObject(mdl);
    CagdCrvFree(circle);
}

} // namespace
