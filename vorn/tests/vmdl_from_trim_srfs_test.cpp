// Volumetric models revolved, ruled and swept from a trimmed surface: the
// square [1, 2] x [0, 1] at z = 0 trimmed by one circle of radius 0.25 about
// (1.5, 0.5), which keeps the disk inside it; each wall the circle sweeps out
// has a closed form.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "freeform_test_support.h"
#include "mdl.h"
#include "vmdl.h"

using namespace vorn_test;

namespace
{

TrimSrfStruct *SquareTrimmedToADisk()
{
    CagdSrfStruct *square = CagdPrimPlaneSrf(1, 0, 2, 1, 0);
    double u0, u1, v0, v1;
    CagdSrfDomain(square, &u0, &u1, &v0, &v1);
    // The uv circle maps onto the Euclidean circle (the plane's
    // parametrisation is linear).
    const double centre[3] = {0.5 * (u0 + u1), 0.5 * (v0 + v1), 0};
    CagdCrvStruct *circle = BspCrvCreateCircle(centre, 0.25 * (u1 - u0));
    CagdCrvStruct *uv = CagdCoerceCrvTo(circle, CAGD_PT_P2_TYPE, FALSE);
    CagdCrvFree(circle);
    return TrimSrfNew2(square, uv, TRUE);
}

double SrfPt(const CagdSrfStruct *Srf, double Fu, double Fv, double Out[3])
{
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    CagdSrfEvalToE3(Srf, u0 + Fu * (u1 - u0), v0 + Fv * (v1 - v0), Out);
    return 0.0;
}

// The worst of Residual over a 7 x 7 grid of the surface.
double WorstOver(const CagdSrfStruct *Srf, const std::function<double(const double *)> &Residual)
{
    double worst = 0.0;
    for (int i = 0; i <= 6; ++i)
        for (int j = 0; j <= 6; ++j) {
            double p[3];
            SrfPt(Srf, i / 6.0, j / 6.0, p);
            worst = std::max(worst, std::fabs(Residual(p)));
        }
    return worst;
}

// The boundary chain of the model's only element: two caps and one wall
// (the circle is one segment).
std::vector<const TrimSrfStruct *> Boundary(const VMdlVModelStruct *Model)
{
    std::vector<const TrimSrfStruct *> out;
    if (Model == nullptr || Model->VolElements == nullptr || Model->VolElements->Pnext != nullptr)
        return out;
    for (const TrimSrfStruct *s = Model->VolElements->BndrySrfs; s != nullptr; s = s->Pnext)
        out.push_back(s);
    return out;
}

TEST(VMdlFromTrimSrfs, RevolvedAboutTheYAxis)
{
    TrimSrfStruct *ts = SquareTrimmedToADisk();
    ASSERT_NE(ts, nullptr);
    const double at[3] = {0, 0, 0}, yAxis[3] = {0, 1, 0};
    VMdlVModelStruct *model = VMdlOfRevAxisTrimSrf(ts, at, yAxis, 0, 90, TRUE);
    const std::vector<const TrimSrfStruct *> bndry = Boundary(model);
    ASSERT_EQ(bndry.size(), 3u);
    // The start cap is the square itself; a quarter turn about +Y takes
    // (x, y, 0) to (0, y, -x).
    EXPECT_LT(WorstOver(bndry[0]->Srf, [](const double *p) { return p[2]; }), 1e-12);
    EXPECT_LT(WorstOver(bndry[1]->Srf, [](const double *p) { return p[0]; }), 1e-12);
    EXPECT_LT(WorstOver(bndry[1]->Srf, [](const double *p) { return std::min(0.0, -p[2] - 1.0); }), 1e-12);
    // The circle sweeps a quarter of the torus about Y of radii 1.5 and 0.25.
    EXPECT_LT(WorstOver(bndry[2]->Srf,
                        [](const double *p) {
                            const double r = std::hypot(p[0], p[2]);
                            return (r - 1.5) * (r - 1.5) + (p[1] - 0.5) * (p[1] - 0.5) - 0.0625;
                        }),
              1e-6);
    // The volume's own corner: the trivariate at its domain's start is the
    // square's corner (1, 0, 0).
    double u0, u1, v0, v1, w0, w1, p[CAGD_MAX_PT_SIZE];
    TrivTVDomain(model->VolElements->TV, &u0, &u1, &v0, &v1, &w0, &w1);
    ASSERT_TRUE(TrivTVEvalToData(model->VolElements->TV, u0, v0, w0, p));
    const bool rational = CAGD_IS_RATIONAL_PT(model->VolElements->TV->PType);
    EXPECT_NEAR(rational ? p[1] / p[0] : p[0], 1.0, 1e-12);
    VMdlVModelFree(model);
    TrimSrfFree(ts);
}

TEST(VMdlFromTrimSrfs, RuledUpToAParallelSquare)
{
    TrimSrfStruct *ts = SquareTrimmedToADisk();
    CagdSrfStruct *top = CagdPrimPlaneSrf(1, 0, 2, 1, 1);
    VMdlVModelStruct *model = VMdlRuledTrimSrf(ts, top, 2, 2);
    const std::vector<const TrimSrfStruct *> bndry = Boundary(model);
    ASSERT_EQ(bndry.size(), 3u);
    EXPECT_LT(WorstOver(bndry[0]->Srf, [](const double *p) { return p[2]; }), 1e-12);
    EXPECT_LT(WorstOver(bndry[1]->Srf, [](const double *p) { return p[2] - 1.0; }), 1e-12);
    // The wall of the disk: the cylinder about x = 1.5, y = 0.5 between the
    // two squares.
    EXPECT_LT(WorstOver(bndry[2]->Srf,
                        [](const double *p) {
                            return (p[0] - 1.5) * (p[0] - 1.5) + (p[1] - 0.5) * (p[1] - 0.5) - 0.0625;
                        }),
              1e-6);
    EXPECT_LT(WorstOver(bndry[2]->Srf, [](const double *p) { return std::max(0.0, std::fabs(p[2] - 0.5) - 0.5); }),
              1e-12);
    VMdlVModelFree(model);
    CagdSrfFree(top);
    TrimSrfFree(ts);
}

TEST(VMdlFromTrimSrfs, SweptAlongAStraightAxisKeepsTheDiskRound)
{
    TrimSrfStruct *ts = SquareTrimmedToADisk();
    const double from[3] = {0, 0, 0}, to[3] = {0, 0, 2};
    CagdPtStruct a{}, b{};
    std::copy(from, from + 3, a.Pt);
    std::copy(to, to + 3, b.Pt);
    CagdCrvStruct *axis = CagdMergePtPt(&a, &b);
    ASSERT_NE(axis, nullptr);
    VMdlVModelStruct *model = VMdlSweepTrimSrf(ts, axis, nullptr, 1.0, nullptr, 0);
    const std::vector<const TrimSrfStruct *> bndry = Boundary(model);
    ASSERT_EQ(bndry.size(), 3u);
    // Every section is a rigid copy of the square: the disk's wall keeps
    // radius 0.25 about the track of the disk's centre, which is the
    // trivariate at the centre of the square's domain.
    const TrivTVStruct *tv = model->VolElements->TV;
    double u0, u1, v0, v1, w0, w1;
    TrivTVDomain(tv, &u0, &u1, &v0, &v1, &w0, &w1);
    const CagdSrfStruct *wall = bndry[2]->Srf;
    double su0, su1, sv0, sv1;
    CagdSrfDomain(wall, &su0, &su1, &sv0, &sv1);
    double worst = 0.0;
    for (int j = 0; j <= 4; ++j) {
        const double f = j / 4.0;
        double centre[CAGD_MAX_PT_SIZE];
        ASSERT_TRUE(TrivTVEvalToData(tv, 0.5 * (u0 + u1), 0.5 * (v0 + v1), w0 + f * (w1 - w0), centre));
        const bool rational = CAGD_IS_RATIONAL_PT(tv->PType);
        for (int i = 0; i <= 8; ++i) {
            double p[3];
            CagdSrfEvalToE3(wall, su0 + i / 8.0 * (su1 - su0), sv0 + f * (sv1 - sv0), p);
            double d2 = 0.0;
            for (int c = 0; c < 3; ++c) {
                const double q = rational ? centre[c + 1] / centre[0] : centre[c];
                d2 += (p[c] - q) * (p[c] - q);
            }
            worst = std::max(worst, std::fabs(std::sqrt(d2) - 0.25));
        }
    }
    EXPECT_LT(worst, 1e-5);
    VMdlVModelFree(model);
    CagdCrvFree(axis);
    TrimSrfFree(ts);
}

TEST(VMdlFromTrimSrfs, ExtrudedWithItsBoundaryAsAModel)
{
    TrimSrfStruct *ts = SquareTrimmedToADisk();
    const VornVecType up = {0, 0, 2};
    VMdlVModelStruct *model = VMdlExtrudeTrimSrf(ts, up, 1);
    const std::vector<const TrimSrfStruct *> bndry = Boundary(model);
    ASSERT_EQ(bndry.size(), 3u);
    EXPECT_LT(WorstOver(bndry[1]->Srf, [](const double *p) { return p[2] - 2.0; }), 1e-12);
    EXPECT_LT(WorstOver(bndry[2]->Srf,
                        [](const double *p) {
                            return (p[0] - 1.5) * (p[0] - 1.5) + (p[1] - 0.5) * (p[1] - 0.5) - 0.0625;
                        }),
              1e-6);
    // The boundary model: a face per boundary surface, each trimming
    // segment bordering its face; made once and kept with the element.
    MdlModelStruct *faces = VMdlGetBndryVElement(model, 0);
    ASSERT_NE(faces, nullptr);
    EXPECT_EQ(VMdlGetBndryVElement(model, 0), faces);
    int faceCount = 0, segCount = 0;
    for (const MdlTrimSrfStruct *f = faces->TrimSrfList; f != nullptr; f = f->Pnext)
        ++faceCount;
    for (const MdlTrimSegStruct *g = faces->TrimSegList; g != nullptr; g = g->Pnext, ++segCount)
        EXPECT_GE(MdlGetTrimSrfIndex(faces, g->SrfFirst), 0);
    EXPECT_EQ(faceCount, 3);
    int loopSegs = 0;
    for (const TrimSrfStruct *b : bndry)
        for (const TrimCrvStruct *l = b->TrimCrvList; l != nullptr; l = l->Pnext)
            for (const TrimCrvSegStruct *g = l->TrimCrvSegList; g != nullptr; g = g->Pnext)
                ++loopSegs;
    EXPECT_EQ(segCount, loopSegs);
    LibErrorRecorder errors;
    EXPECT_EQ(VMdlGetBndryVElement(model, 1), nullptr);
    EXPECT_EQ(errors.Errors.size(), 1u);
    VMdlVModelFree(model);
    TrimSrfFree(ts);
}

TEST(VMdlFromTrimSrfs, RefusesMissingGeometryAndZeroAxes)
{
    TrimSrfStruct *ts = SquareTrimmedToADisk();
    const double at[3] = {0, 0, 0}, zero[3] = {0, 0, 0};
    LibErrorRecorder errors;
    EXPECT_EQ(VMdlOfRevAxisTrimSrf(ts, at, zero, 0, 90, TRUE), nullptr);
    EXPECT_EQ(VMdlOfRevAxisTrimSrf(nullptr, at, at, 0, 90, TRUE), nullptr);
    EXPECT_EQ(VMdlRuledTrimSrf(ts, nullptr, 2, 2), nullptr);
    EXPECT_EQ(VMdlSweepTrimSrf(ts, nullptr, nullptr, 1.0, nullptr, 0), nullptr);
    EXPECT_EQ(errors.Errors.size(), 4u);
    TrimSrfFree(ts);
}

} // namespace
