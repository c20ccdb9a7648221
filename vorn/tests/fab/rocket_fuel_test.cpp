// Rocket-fuel grains: the burn fronts stand where the volume burned is the
// share of the thrust integral (closed forms for a box and a revolved
// shell), the morph deforms the grain first; and the trivariate composition
// and domain change the morph relies on.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "attr.h"
#include "triv_bndry_list.h"
#include "triv_compose_tile.h"
#include "user_rocket_fuel.h"

namespace
{

double LinearThrust(void *, double T)
{
    return 1.0 + 2.0 * T;
}

double NoThrust(void *, double)
{
    return 0.0;
}

// The share of the burn by time t for the thrust 1 + 2 t.
double Share(double T)
{
    return (T + T * T) / 2.0;
}

// The fronts of the list, each a surface object whose "time" its surface
// also carries.
std::vector<const CagdSrfStruct *> Srfs(const VPObjectStruct *Obj)
{
    std::vector<const CagdSrfStruct *> out;
    for (int i = 0; const VPObjectStruct *m = VPListObjectGet(Obj, i); ++i) {
        EXPECT_TRUE(VP_IS_SRF_OBJ(m));
        EXPECT_EQ(AttrGetRealAttrib(m->Attr, "time"), AttrGetRealAttrib(m->U.Srfs->Attr, "time"));
        out.push_back(m->U.Srfs);
    }
    return out;
}

TEST(RocketFuel, FrontsOfABoxFollowTheThrust)
{
    // Height 2 burning up z: the front at t_i stands at 2 F(t_i).
    TrivTVStruct *grain = TrivNSPrimBox(0, 0, 0, 1, 1, 2);
    const int samples[2] = {8, 16};
    double tol = 1e-12;
    VPObjectStruct *fronts = UserRocketFuelDesign3D(grain, 2, samples, 4, 0, &tol, LinearThrust,
                                                    nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(fronts, nullptr);
    EXPECT_LE(tol, 1e-12);
    const std::vector<const CagdSrfStruct *> s = Srfs(fronts);
    ASSERT_EQ(s.size(), 5u);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = i / 4.0;
        EXPECT_DOUBLE_EQ(AttrGetRealAttrib(s[i]->Attr, "time"), t);
        for (int k = 0; k < s[i]->ULength * s[i]->VLength; ++k)
            EXPECT_NEAR(s[i]->Points[3][k], 2 * Share(t), 1e-11) << "front " << i;
    }
    // The slabs burned per step hold 2 (F(t_i) - F(t_i-1)).
    tol = 1e-12;
    VPObjectStruct *slabs = UserRocketFuelDesign3D(grain, 2, samples, 4, 1, &tol, LinearThrust,
                                                   nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(slabs, nullptr);
    int i = 1;
    for (const VPObjectStruct *m; (m = VPListObjectGet(slabs, i - 1)) != nullptr; ++i) {
        ASSERT_TRUE(VP_IS_TRIVAR_OBJ(m));
        EXPECT_NEAR(TrivTVVolume(m->U.Trivars, FALSE),
                    2 * (Share(i / 4.0) - Share((i - 1) / 4.0)), 1e-11);
        EXPECT_DOUBLE_EQ(AttrGetRealAttrib(m->Attr, "time"), i / 4.0);
    }
    EXPECT_EQ(i, 5);
    VPFreeObject(fronts);
    VPFreeObject(slabs);
    TrivTVFree(grain);
}

TEST(RocketFuel, ARevolvedShellBurnsOutwardByVolumeNotByRadius)
{
    // The shell 1 <= r <= 2, 0 <= z <= 1, burning outward at a constant
    // thrust: halfway the burned volume pi (r^2 - 1) is half of 3 pi, so
    // r = sqrt(2.5), not the middle radius 1.5.
    CagdSrfStruct *profile = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            profile->Points[1][j * 2 + i] = 1.0 + i;
            profile->Points[2][j * 2 + i] = 0.0;
            profile->Points[3][j * 2 + i] = j;
        }
    TrivTVStruct *grain = TrivTVOfRev(profile);
    ASSERT_NE(grain, nullptr);
    const int samples[2] = {16, 2};
    double tol = 1e-10;
    VPObjectStruct *fronts = UserRocketFuelDesign3D(grain, 0, samples, 2, 0, &tol, nullptr, nullptr,
                                                    nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(fronts, nullptr);
    const std::vector<const CagdSrfStruct *> s = Srfs(fronts);
    ASSERT_EQ(s.size(), 3u);
    const double expected[3] = {1.0, std::sqrt(2.5), 2.0};
    for (size_t i = 0; i < 3; ++i)
        for (double v : {0.1, 0.7})
            for (double w : {0.2, 0.55, 0.9}) {
                double umin, umax, vmin, vmax;
                CagdSrfDomain(s[i], &umin, &umax, &vmin, &vmax);
                const double *p = CagdSrfEval(s[i], umin + v * (umax - umin),
                                              vmin + w * (vmax - vmin));
                const double x = p[1] / p[0], y = p[2] / p[0];
                EXPECT_NEAR(std::hypot(x, y), expected[i], 1e-7) << "front " << i;
            }
    VPFreeObject(fronts);
    TrivTVFree(grain);
    CagdSrfFree(profile);
}

struct MorphLog {
    TrivTVStruct *Map = nullptr;
    std::vector<double> Amounts;
};

// Squeezes the grain to half its height through the map (u, v, w / 2).
int HalfHeight(void *Data, TrivTVStruct **TV, double *T)
{
    auto *log = static_cast<MorphLog *>(Data);
    log->Amounts.push_back(*T);
    TrivTVStruct *composed = TrivComposeTVTV(*TV, log->Map);
    if (composed == nullptr)
        return 1;
    TrivTVFree(*TV);
    *TV = composed;
    *T = 0;
    return 0;
}

TEST(RocketFuel, TheMorphDeformsTheGrainBeforeTheFronts)
{
    TrivTVStruct *grain = TrivNSPrimBox(0, 0, 0, 1, 1, 2);
    MorphLog log;
    log.Map = TrivNSPrimBox(0, 0, 0, 1, 1, 0.5);
    const int samples[2] = {8, 16};
    double tol = 0;
    VPObjectStruct *fronts = UserRocketFuelDesign3D(grain, 2, samples, 2, 0, &tol, LinearThrust,
                                                    nullptr, nullptr, HalfHeight, nullptr, &log);
    ASSERT_NE(fronts, nullptr);
    EXPECT_EQ(log.Amounts, std::vector<double>{1.0});
    const std::vector<const CagdSrfStruct *> s = Srfs(fronts);
    ASSERT_EQ(s.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(s[i]->Points[3][0], Share(i / 2.0), 1e-9) << "front " << i;
    // The grain handed in is not changed.
    double corner[CAGD_MAX_PT_SIZE];
    ASSERT_TRUE(TrivTVEvalToData(grain, 1, 1, 1, corner));
    EXPECT_DOUBLE_EQ(corner[2], 2.0);
    VPFreeObject(fronts);
    TrivTVFree(log.Map);
    TrivTVFree(grain);
}

TEST(RocketFuel, BadRequestsGiveNothing)
{
    TrivTVStruct *grain = TrivNSPrimBox(0, 0, 0, 1, 1, 1);
    const int samples[2] = {4, 4};
    int reserved = 0;
    const struct {
        int Dir, Steps;
        UserRocketFuelThrustFuncType Thrust;
        void *Reserved;
        const char *Why;
    } cases[] = {
        {3, 2, nullptr, nullptr, "no fourth direction"},
        {0, 0, nullptr, nullptr, "no steps"},
        {0, 2, NoThrust, nullptr, "no thrust at all"},
        {0, 2, nullptr, &reserved, "a reserved slot set"},
    };
    for (const auto &c : cases) {
        double tol = 0;
        EXPECT_EQ(UserRocketFuelDesign3D(grain, c.Dir, samples, c.Steps, 0, &tol, c.Thrust,
                                         c.Reserved, nullptr, nullptr, nullptr, nullptr),
                  nullptr)
            << c.Why;
    }
    TrivTVFree(grain);
}

TEST(TrivCompose, ATrivariateThroughAMapAndOnANewDomain)
{
    // A curved grain (z lifted by x y) through a map that is not affine in w.
    TrivTVStruct *tv = TrivNSPrimBox(0, 0, 0, 2, 1, 1);
    tv->Points[3][TRIV_MESH_UVW(tv, 1, 1, 1)] += 0.5;
    TrivTVStruct *map = TrivBzrTVNew(2, 2, 3, CAGD_PT_E3_TYPE);
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                const int n = TRIV_MESH_UVW(map, i, j, k);
                map->Points[1][n] = i;
                map->Points[2][n] = j;
                map->Points[3][n] = k == 2 ? 1.0 : 0.0; // w^2
            }
    TrivTVStruct *composed = TrivComposeTVTV(tv, map);
    ASSERT_NE(composed, nullptr);
    const double samples[2][3] = {{0.3, 0.6, 0.8}, {1, 0.2, 0.5}};
    for (const double *uvw : samples) {
        double got[CAGD_MAX_PT_SIZE], want[CAGD_MAX_PT_SIZE];
        ASSERT_TRUE(TrivTVEvalToData(composed, uvw[0], uvw[1], uvw[2], got));
        ASSERT_TRUE(TrivTVEvalToData(tv, uvw[0], uvw[1], uvw[2] * uvw[2], want));
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(got[c], want[c], 1e-12);
    }
    // The same trivariate in two pieces along u (the map's u is u alone)
    // composes to the same volume.
    TrivTVStruct *bsp = TrivCnvrtBzr2BspTV(tv);
    const double knot = 0.5;
    TrivTVStruct *split = TrivTVRefineAtParams(bsp, CAGD_CONST_U_DIR, FALSE, &knot, 1);
    TrivTVStruct *splitComposed = TrivComposeTVTV(split, map);
    ASSERT_NE(splitComposed, nullptr);
    for (const double *uvw : samples) {
        double got[CAGD_MAX_PT_SIZE], want[CAGD_MAX_PT_SIZE];
        ASSERT_TRUE(TrivTVEvalToData(splitComposed, uvw[0], uvw[1], uvw[2], got));
        ASSERT_TRUE(TrivTVEvalToData(composed, uvw[0], uvw[1], uvw[2], want));
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(got[c], want[c], 1e-12);
    }
    TrivTVFree(splitComposed);

    // A new domain keeps the geometry; a Bezier one keeps only [0, 1]^3.
    ASSERT_EQ(TrivTVSetDomain(bsp, 2, 5, -1, 0, 0, 4), bsp);
    double a[CAGD_MAX_PT_SIZE], b[CAGD_MAX_PT_SIZE];
    ASSERT_TRUE(TrivTVEvalToData(bsp, 2 + 3 * 0.3, -1 + 0.6, 4 * 0.8, a));
    ASSERT_TRUE(TrivTVEvalToData(tv, 0.3, 0.6, 0.8, b));
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(a[c], b[c], 1e-12);
    EXPECT_EQ(TrivTVSetDomain(tv, 0, 1, 0, 1, 0, 1), tv);
    EXPECT_EQ(TrivTVSetDomain(tv, 0, 2, 0, 1, 0, 1), nullptr);
    EXPECT_EQ(TrivTVSetDomain(bsp, 1, 1, 0, 1, 0, 1), nullptr);
    for (TrivTVStruct *t : {tv, map, composed, bsp, split})
        TrivTVFree(t);
}

// The Euclidean point of TV at (u, v, w).
void EvalE3(const TrivTVStruct *TV, double U, double V, double W, double Out[3])
{
    double buf[CAGD_MAX_PT_SIZE];
    ASSERT_TRUE(TrivTVEvalToData(TV, U, V, W, buf));
    const bool rational = CAGD_IS_RATIONAL_PT(TV->PType);
    for (int c = 0; c < 3; ++c)
        Out[c] = rational ? buf[c + 1] / buf[0] : buf[c];
}

TEST(TrivCompose, AGrainOfSeveralPiecesIsCutWhereTheMapCrossesItsKnots)
{
    // A revolved shell: rational, in several pieces around the axis (w).
    CagdSrfStruct *profile = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            profile->Points[1][j * 2 + i] = 1.0 + i;
            profile->Points[2][j * 2 + i] = 0.0;
            profile->Points[3][j * 2 + i] = j;
        }
    TrivTVStruct *grain = TrivTVOfRev(profile);
    ASSERT_NE(grain, nullptr);
    ASSERT_NE(TrivTVSetDomain(grain, 0, 1, 0, 1, 0, 1), nullptr);
    // The map: u bent by v and w (the grain has one piece along u), v kept,
    // w squared, so the cuts stand at the square roots of the grain's knots.
    TrivTVStruct *map = TrivBzrTVNew(2, 2, 3, CAGD_PT_E3_TYPE);
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                const int n = TRIV_MESH_UVW(map, i, j, k);
                map->Points[1][n] = 0.1 + 0.7 * i + 0.2 * j * (k == 1);
                map->Points[2][n] = j;
                map->Points[3][n] = k == 2 ? 1.0 : 0.0;
            }
    // The grain once more with a knot along v too (the map keeps v): the
    // blocks then form a grid, merged along both directions; and the map in
    // two pieces along u and w.
    const double knot = 0.3, mapKnot = 0.4;
    TrivTVStruct *grainV = TrivTVRefineAtParams(grain, CAGD_CONST_V_DIR, FALSE, &knot, 1);
    TrivTVStruct *mapBsp = TrivCnvrtBzr2BspTV(map);
    TrivTVStruct *mapU = TrivTVRefineAtParams(mapBsp, CAGD_CONST_U_DIR, FALSE, &mapKnot, 1);
    TrivTVStruct *mapUW = TrivTVRefineAtParams(mapU, CAGD_CONST_W_DIR, FALSE, &mapKnot, 1);
    ASSERT_NE(grainV, nullptr);
    ASSERT_NE(mapUW, nullptr);
    for (const TrivTVStruct *g : {grain, grainV})
        for (const TrivTVStruct *f : {map, mapUW}) {
            TrivTVStruct *composed = TrivComposeTVTV(g, f);
            ASSERT_NE(composed, nullptr);
            for (double u : {0.0, 0.35, 1.0})
                for (double v : {0.2, 0.3, 0.9})
                    for (double w : {0.0, 0.3, 0.5, 0.70710678, 0.8660254, 0.99, 1.0}) {
                        double m[3], got[3], want[3];
                        EvalE3(f, u, v, w, m);
                        EvalE3(g, m[0], m[1], m[2], want);
                        EvalE3(composed, u, v, w, got);
                        for (int c = 0; c < 3; ++c)
                            EXPECT_NEAR(got[c], want[c], 1e-11) << u << " " << v << " " << w;
                    }
            TrivTVFree(composed);
        }
    for (TrivTVStruct *t : {grainV, mapBsp, mapU, mapUW})
        TrivTVFree(t);
    // w also bent by v: the grain's pieces would meet the map's domain along
    // curved faces.
    map->Points[3][TRIV_MESH_UVW(map, 0, 1, 1)] = 0.4;
    EXPECT_EQ(TrivComposeTVTV(grain, map), nullptr);
    TrivTVFree(map);
    TrivTVFree(grain);
    CagdSrfFree(profile);
}

} // namespace
