// What the script cases cannot see: TVLOAD's trivariate through the samples
// of a volume file, LOWBZRFIT's pieces against the curve they replace,
// SIMPJACOB's Jacobian ratio before and after, and the skeleton settings that
// SKEL2DINT puts back, and the accessibility analyses a reset ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include "BaseTestSupport.h"
#include "InterpTestFixture.h"
#include "VornBindJacobians.h"
#include "VornInterpEntry.h"
#include "mvar_skel2d.h"

namespace {

class BindKernelRows : public InterpTest
{
};

// Sample (i, j, k) of a 3 x 2 x 2 volume, x fastest. Points of kernel
// evaluations come weight first for rational types only: a scalar is at 0.
double Sample(int i, int j, int k) { return 1.0 + i + 10.0 * j + 100.0 * k; }

TEST_F(BindKernelRows, VolumeLoadedIntoATrivariateOfTheAskedOrders)
{
    TempFolder folder;
    const std::string path = folder.Path + "/volume.txt";
    {
        std::ofstream out(path);
        for (int k = 0; k < 2; ++k)
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 3; ++i)
                    out << Sample(i, j, k) << "\n";
    }
    std::ofstream(folder.Path + "/short.txt") << "1 2 3\n";
    Run("t = tvload(\"" + path + "\", 1, vector(3, 2, 2), vector(3, 2, 2));\n" +
        "u = tvload(\"" + folder.Path + "/short.txt\", 1, vector(3, 2, 2), vector(3, 2, 2));\n");
    const VPObjectStruct *t = VornDBFindObject("T");
    ASSERT_TRUE(t != nullptr && t->ObjType == VP_OBJ_TRIVAR);
    const TrivTVStruct *tv = t->U.Trivars;
    EXPECT_EQ(tv->UOrder, 3);
    EXPECT_EQ(tv->VOrder, 2);
    EXPECT_EQ(tv->WOrder, 2);
    // The samples sit at parameters i / 2, j, k over [0, 1]^3.
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 3; ++i) {
                double value[CAGD_MAX_PT_SIZE];
                ASSERT_TRUE(TrivTVEvalToData(tv, i / 2.0, j, k, value));
                EXPECT_NEAR(value[0], Sample(i, j, k), 1e-9) << i << " " << j << " " << k;
            }
    EXPECT_EQ(VornDBFindObject("U"), nullptr);
}

TEST_F(BindKernelRows, LowOrderPiecesFollowTheCubic)
{
    Run("c = cbezier(list(ctlpt(E2, 0, 0), ctlpt(E2, 1, 3), ctlpt(E2, 3, 3), ctlpt(E2, 4, 0)));\n"
        "q = lowbzrfit(c, 3);\n");
    const VPObjectStruct *c = VornDBFindObject("C");
    const VPObjectStruct *q = VornDBFindObject("Q");
    ASSERT_TRUE(q != nullptr && q->ObjType == VP_OBJ_CURVE);
    // The cubic densely sampled; the tolerance 1e-3 of its box's diagonal (5).
    std::vector<std::array<double, 2>> dense;
    for (int i = 0; i <= 4000; ++i) {
        double p[CAGD_MAX_PT_SIZE];
        ASSERT_TRUE(CagdCrvEvalToData(c->U.Crvs, i / 4000.0, p));
        dense.push_back({p[0], p[1]});
    }
    const double tol = 1e-3 * 5.0 + 1e-3; // plus the sampling's own gap
    int pieces = 0;
    double lastEnd[2] = {0.0, 0.0};
    for (const CagdCrvStruct *piece = q->U.Crvs; piece != nullptr; piece = piece->Pnext, ++pieces) {
        EXPECT_EQ(piece->Order, 3);
        double tMin, tMax;
        CagdCrvDomain(piece, &tMin, &tMax);
        for (int k = 0; k <= 20; ++k) {
            double p[CAGD_MAX_PT_SIZE];
            ASSERT_TRUE(CagdCrvEvalToData(piece, tMin + (tMax - tMin) * k / 20.0, p));
            double best = 1e30;
            for (const auto &d : dense)
                best = std::min(best, std::hypot(p[0] - d[0], p[1] - d[1]));
            EXPECT_LT(best, tol) << "piece " << pieces << " sample " << k;
            if (k == 0) {
                EXPECT_NEAR(std::hypot(p[0] - lastEnd[0], p[1] - lastEnd[1]), 0.0, 1e-9);
            }
            if (k == 20) {
                lastEnd[0] = p[0];
                lastEnd[1] = p[1];
            }
        }
    }
    EXPECT_GT(pieces, 1);
    EXPECT_NEAR(lastEnd[0], 4.0, 1e-9);
    EXPECT_NEAR(lastEnd[1], 0.0, 1e-9);
}

// A surface whose middle control point is pulled past the far corner folds
// over; the improvement never leaves a lower min/max ratio than it found.
TEST_F(BindKernelRows, JacobianImprovementNeverLowersTheRatio)
{
    for (const char *middle : {"1.9, 1.9", "2.6, 2.6", "3.5, 1.0", "-1.5, 1.0"}) {
        SetUp();
        Run(std::string("s = sbezier(list(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 1, 0, 0), "
                        "ctlpt(E3, 2, 0, 0)), list(ctlpt(E3, 0, 1, 0), ctlpt(E3, ") +
            middle +
            ", 0), ctlpt(E3, 2, 1, 0)), list(ctlpt(E3, 0, 2, 0), ctlpt(E3, 1, 2, 0), "
            "ctlpt(E3, 2, 2, 0))));\nb = simpjacob(s, 0.5, 30);\n");
        const VPObjectStruct *s = VornDBFindObject("S");
        const VPObjectStruct *b = VornDBFindObject("B");
        ASSERT_TRUE(b != nullptr && b->ObjType == VP_OBJ_SURFACE) << middle;
        const double before = VornSrfJacobianRatio(s->U.Srfs);
        const double after = VornSrfJacobianRatio(b->U.Srfs);
        EXPECT_GE(after, before) << middle;
        char line[80];
        std::snprintf(line, sizeof(line), "Jacobian min/max ratio in surface is %f\n", after);
        EXPECT_NE(Host.AllText().find(line), std::string::npos) << middle << Host.AllText();
    }
}

// The settings found are put back on every way out (a result, no result, a
// refused primitive); the numeric tolerance is left at 1e-10.
TEST_F(BindKernelRows, SkeletonSettingsArePutBack)
{
    const char *const calls[] = {
        "r = skel2dint(point(0, 0, 0), point(2, 0, 0), point(0, 2, 0), 10, 1e-8, 300, nil());\n",
        "r = skel2dint(point(0, 0, 0), point(2, 0, 0), point(4, 0, 0), 7, 1e-6, 200, "
        "list(0.01, 1e-9));\n",
        "r = skel2dint(point(0, 0, 0), point(2, 0, 0), \"text\", 10, 1e-8, 300, nil());\n",
    };
    for (const char *call : calls) {
        SetUp();
        // Settings of our own, read back by setting them again after the call.
        const double eps = 2e-7, fine = 123.0, extent = 55.0, subdiv = 0.02;
        const double oldEps = MvarSkel2DSetEpsilon(eps);
        const double oldFine = MvarSkel2DSetFineNess(fine);
        const double oldExtent = MvarSkel2DSetOuterExtent(extent);
        const double oldSubdiv = MvarSkel2DSetMZeroTols(subdiv, 1e-6);
        Run(call);
        EXPECT_EQ(MvarSkel2DSetEpsilon(oldEps), eps) << call;
        EXPECT_EQ(MvarSkel2DSetFineNess(oldFine), fine) << call;
        EXPECT_EQ(MvarSkel2DSetOuterExtent(oldExtent), extent) << call;
        EXPECT_EQ(MvarSkel2DSetMZeroTols(oldSubdiv, 1e-10), subdiv) << call;
    }
}

} // namespace

namespace {

// The accessibility analyses live between calls; a reset ends them, so the
// next query asks for a new analysis.
TEST_F(BindKernelRows, AccessAnalysesEndAtReset)
{
    const std::string plate =
        "plate = sbezier(list(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 1, 0, 0)),\n"
        "    list(ctlpt(E3, 0, 1, 0), ctlpt(E3, 1, 1, 0))));\n"
        "path = cbezier(list(ctlpt(E2, 0.1, 0.5), ctlpt(E2, 0.9, 0.5)));\n";
    Run(plate + "n = accessanlz(1, list(plate, 0.4, 10, 3, 0));\n"
                "k = sizeof(splitlst(accessanlz(2, nil())));\n"
                "shown = accss2anlz(1, plate, path, 0, 5, 0.3, nil());\n"
                "band = accss2anlz(2, plate, path, 0, 5, 0.3, nil());\n");
    EXPECT_EQ(Number("N"), 16);
    EXPECT_EQ(Number("K"), 16);
    ASSERT_NE(VornDBFindObject("BAND"), nullptr);
    VornReset();
    Host.Clear();
    Run(plate + "after = accessanlz(2, nil());\n"
                "after2 = accss2anlz(2, plate, path, 0, 5, 0.3, nil());\n");
    EXPECT_EQ(VornDBFindObject("AFTER"), nullptr);
    EXPECT_EQ(VornDBFindObject("AFTER2"), nullptr);
    EXPECT_NE(Host.AllText().find("AccessAnlz: needs to initialize first."), std::string::npos);
    EXPECT_NE(Host.AllText().find("Accss2Anlz: surface geometry must be preprocessed first."),
              std::string::npos);
}

} // namespace
