// Kernel-based trivariates: star-shaped volumes are filled without folding
// (the Jacobian keeps one sign), the boundary is kept, the volume is the
// enclosed one, and volumes that no inner point sees whole are refused.
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "freeform_test_support.h"
#include "misc.h"
#include "mvar.h"
#include "srf_test_support.h"

using namespace vorn_test;

namespace
{

using Vec3 = std::array<double, 3>;

struct RecordDeleter {
    void operator()(MvarKrnlTVInptStruct *R) const { MvarKrnlTVInptStructFree(R); }
};
using Record = std::unique_ptr<MvarKrnlTVInptStruct, RecordDeleter>;

Record NewRecord(std::vector<CagdSrfStruct *> Srfs)
{
    Record r(MvarKrnlTVInptStructAlloc());
    for (size_t i = 0; i < Srfs.size(); ++i)
        r->Srfs[i] = Srfs[i];
    return r;
}

// The bilinear square [X0, X1] x [Y0, Y1] at height Z.
CagdSrfStruct *Square(double X0, double Y0, double X1, double Y1, double Z)
{
    return CagdPrimPlaneSrf(X0, Y0, X1, Y1, Z);
}

// A bilinear surface with all four corners on (X, Y, Z): an apex.
CagdSrfStruct *Apex(double X, double Y, double Z)
{
    CagdSrfStruct *apex = CagdPrimPlaneSrf(0, 0, 1, 1, 0);
    for (int i = 0; i < 4; ++i) {
        apex->Points[1][i] = X;
        apex->Points[2][i] = Y;
        apex->Points[3][i] = Z;
    }
    return apex;
}

// The smallest and largest det(Tu, Tv, Tw) over a grid of the domain's
// inside (the ends left out: collapsed faces make it vanish there).
void JacobianRange(const TrivTVStruct *T, double &Lo, double &Hi)
{
    double lo[3], hi[3];
    ASSERT_TRUE(TrivTVDomain(T, &lo[0], &hi[0], &lo[1], &hi[1], &lo[2], &hi[2]));
    const int n = 17;
    std::vector<double> params[3];
    for (int d = 0; d < 3; ++d)
        for (int i = 0; i < n; ++i)
            params[d].push_back(lo[d] + (hi[d] - lo[d]) * (0.01 + 0.98 * i / (n - 1)));
    const size_t count = static_cast<size_t>(n) * n * n;
    std::vector<double> p(3 * count), du(3 * count), dv(3 * count), dw(3 * count);
    ASSERT_TRUE(TrivTVEvalGrid(T, params[0].data(), n, params[1].data(), n, params[2].data(), n,
                               p.data(), du.data(), dv.data(), dw.data()));
    Lo = HUGE_VAL;
    Hi = -HUGE_VAL;
    for (size_t i = 0; i < count; ++i) {
        const double *a = &du[3 * i], *b = &dv[3 * i], *c = &dw[3 * i];
        const double det = a[0] * (b[1] * c[2] - b[2] * c[1]) -
                           a[1] * (b[0] * c[2] - b[2] * c[0]) +
                           a[2] * (b[0] * c[1] - b[1] * c[0]);
        Lo = std::min(Lo, det);
        Hi = std::max(Hi, det);
    }
}

void ExpectOneJacobianSign(const TrivTVStruct *T)
{
    double lo, hi;
    JacobianRange(T, lo, hi);
    const double big = std::max(std::fabs(lo), std::fabs(hi));
    EXPECT_GT(big, 1e-3);
    EXPECT_TRUE(lo >= -1e-9 * big || hi <= 1e-9 * big) << lo << " " << hi;
}

std::vector<std::string> &InfoTexts()
{
    static std::vector<std::string> texts;
    return texts;
}

// Runs MvarCreateKrnlTV verbosely and reads back the kernel point it reports.
TrivTVStruct *CreateReportingKernel(const MvarKrnlTVInptStruct *In, int Kind, double K[3])
{
    InfoTexts().clear();
    VornPrintFuncType old =
        VornSetInfoMsgFunc([](const char *Msg) { InfoTexts().emplace_back(Msg); });
    TrivTVStruct *tv = MvarCreateKrnlTV(In, Kind, TRUE);
    VornSetInfoMsgFunc(old);
    K[0] = K[1] = K[2] = HUGE_VAL;
    if (!InfoTexts().empty())
        std::sscanf(InfoTexts()[0].c_str(), "MvarCreateKrnlTV: kernel point (%lf, %lf, %lf)",
                    &K[0], &K[1], &K[2]);
    return tv;
}

TEST(KernelTrivariate, FillsABallFromTheCentreOfItsSphereByEitherRefinement)
{
    const double centre[3] = {1.0, -2.0, 0.5}, r = 1.5;
    for (int method : {0, 1}) {
        SCOPED_TRACE(method);
        Record rec = NewRecord({CagdPrimSphereSrf(centre, r, TRUE)});
        rec->Method = method;
        double k[3];
        TV ball(CreateReportingKernel(rec.get(), 4, k));
        ASSERT_TRUE(ball);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(k[c], centre[c], 1e-3 * r);
        EXPECT_NEAR(std::fabs(TrivTVVolume(ball.get(), FALSE)), 4.0 / 3.0 * M_PI * r * r * r,
                    1e-6);
        ExpectOneJacobianSign(ball.get());
        // The far end of every ruling lies on the sphere.
        double lo[3], hi[3];
        TrivTVDomain(ball.get(), &lo[0], &hi[0], &lo[1], &hi[1], &lo[2], &hi[2]);
        for (int i = 0; i <= 6; ++i)
            for (int j = 0; j <= 6; ++j) {
                double p[3];
                const double *e = TrivTVEval(ball.get(), lo[0] + (hi[0] - lo[0]) * i / 6,
                                             lo[1] + (hi[1] - lo[1]) * j / 6, hi[2]);
                ASSERT_NE(e, nullptr);
                for (int c = 0; c < 3; ++c)
                    p[c] = e[c + 1] / e[0];
                EXPECT_NEAR(Dist(p, centre), r, 1e-9);
            }
    }
}

// A square pyramid ruled from its base to its apex: the kernel point is the
// deepest one, every control point off the five faces moves onto it, and the
// volume stays the pyramid's (the image of a map of one Jacobian sign with
// the boundary kept is the enclosed volume).
TEST(KernelTrivariate, PullsInnerPointsOfAPyramidOntoItsKernelPoint)
{
    Record rec = NewRecord({Square(0, 0, 2, 2, 0), Apex(1, 1, 3)});
    double k[3];
    TV pyramid(CreateReportingKernel(rec.get(), 4, k));
    ASSERT_TRUE(pyramid);
    // The deepest point: the centre of the pyramid's inscribed ball, of
    // radius 3 / (1 + sqrt(10)) (printed to six digits).
    EXPECT_NEAR(k[0], 1.0, 1e-5);
    EXPECT_NEAR(k[1], 1.0, 1e-5);
    EXPECT_NEAR(k[2], 3.0 / (1.0 + std::sqrt(10.0)), 1e-5);
    EXPECT_NEAR(TrivTVVolume(pyramid.get(), FALSE), 4.0, 1e-9);
    ExpectOneJacobianSign(pyramid.get());
    const int mid = TRIV_MESH_UVW(pyramid.get(), 1, 1, 1);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(pyramid->Points[c + 1][mid], k[c], 1e-5);
}

// The bilinear surface with corners P00, P10 (u = 1), P01 (v = 1) and P11.
CagdSrfStruct *Bilinear(Vec3 P00, Vec3 P10, Vec3 P01, Vec3 P11)
{
    CagdSrfStruct *s = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    const Vec3 *corners[4] = {&P00, &P10, &P01, &P11};
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 3; ++c)
            s->Points[c + 1][i] = (*corners[i])[c];
    return s;
}

// The box [0, 2] x [0, 1] x [0, 3] by every kind: its bottom and top (the
// ruling and the two-sided sum), with the side y = 0 (three-sided), and with
// the four sides (all six faces); the ruling kind sums more than two faces.
TEST(KernelTrivariate, FillsABoxByRulingOrBooleanSumOfItsFaces)
{
    auto bottom = [] { return Square(0, 0, 2, 1, 0); };
    auto top = [] { return Square(0, 0, 2, 1, 3); };
    auto yMin = [] { return Bilinear({0, 0, 0}, {2, 0, 0}, {0, 0, 3}, {2, 0, 3}); };
    auto xMax = [] { return Bilinear({2, 0, 0}, {2, 1, 0}, {2, 0, 3}, {2, 1, 3}); };
    auto yMax = [] { return Bilinear({0, 1, 0}, {2, 1, 0}, {0, 1, 3}, {2, 1, 3}); };
    auto xMin = [] { return Bilinear({0, 0, 0}, {0, 1, 0}, {0, 0, 3}, {0, 1, 3}); };
    const std::vector<std::pair<int, std::function<Record()>>> kinds = {
        {4, [&] { return NewRecord({bottom(), top()}); }},
        {2, [&] { return NewRecord({bottom(), top()}); }},
        {3, [&] { return NewRecord({bottom(), top(), yMin()}); }},
        {1, [&] { return NewRecord({yMin(), xMax(), yMax(), xMin(), top(), bottom()}); }},
        {4, [&] { return NewRecord({yMin(), xMax(), yMax(), xMin(), top(), bottom()}); }},
        {4, [&] { return NewRecord({bottom(), top(), yMin()}); }},
    };
    for (size_t row = 0; row < kinds.size(); ++row) {
        const auto &[kind, make] = kinds[row];
        SCOPED_TRACE(testing::Message() << "row " << row << ", kind " << kind);
        Record rec = make();
        rec->Singular = 0;
        rec->DistRatio = 0.5;
        TV box(MvarCreateKrnlTV(rec.get(), kind, FALSE));
        ASSERT_TRUE(box);
        EXPECT_NEAR(std::fabs(TrivTVVolume(box.get(), FALSE)), 6.0, 1e-9);
        double lo, hi;
        JacobianRange(box.get(), lo, hi);
        EXPECT_TRUE(lo > 0.0 || hi < 0.0) << lo << " " << hi;
    }
}

// The unit square at height Z with x running 0, 0.9, 0.1, 1 over a cubic in
// u: x grows everywhere, but one Bezier coefficient of its derivative is
// negative, so the sign of the box's Jacobian shows only after refinement.
CagdSrfStruct *WavySquare(double Z)
{
    CagdSrfStruct *s = BzrSrfNew(4, 2, CAGD_PT_E3_TYPE);
    const double xs[4] = {0.0, 0.9, 0.1, 1.0};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 4; ++i) {
            s->Points[1][j * 4 + i] = xs[i];
            s->Points[2][j * 4 + i] = j;
            s->Points[3][j * 4 + i] = Z;
        }
    return s;
}

TEST(KernelTrivariate, RefinesUntilTheJacobianSignIsProvedOrTheLimitIsReached)
{
    for (int method : {0, 1}) {
        SCOPED_TRACE(method);
        Record rec = NewRecord({WavySquare(0.0), WavySquare(1.0)});
        rec->Method = method;
        rec->Singular = 0;
        rec->DistRatio = 0.5;
        rec->Limit = 8;
        TV box(MvarCreateKrnlTV(rec.get(), 4, FALSE));
        ASSERT_TRUE(box);
        EXPECT_NEAR(TrivTVVolume(box.get(), FALSE), 1.0, 1e-9);
        double lo, hi;
        JacobianRange(box.get(), lo, hi);
        EXPECT_GT(lo, 0.0);

        rec->Limit = 0;
        LibErrorRecorder errors;
        EXPECT_EQ(MvarCreateKrnlTV(rec.get(), 4, FALSE), nullptr);
        ASSERT_FALSE(errors.Texts.empty());
        EXPECT_EQ(errors.Texts.back(),
                  "MvarCreateKrnlTV: no trivariate of one Jacobian sign after 0 refinement steps\n");
    }
}

TEST(KernelTrivariate, RefusesBadInputWithAClearMessage)
{
    struct Case {
        const char *What;
        std::function<Record()> Make;
        int Kind;
        std::string Message;
    };
    const double origin[3] = {0.0, 0.0, 0.0};
    auto sphere = [origin] { return NewRecord({CagdPrimSphereSrf(origin, 1.0, TRUE)}); };
    const std::vector<Case> cases = {
        {"a torus sees no single point",
         [origin] { return NewRecord({CagdPrimTorusSrf(origin, 2.0, 0.5, TRUE)}); }, 4,
         "MvarCreateKrnlTV: no kernel point: no point inside sees the whole boundary\n"},
        {"a shell between two spheres sees no single point",
         [origin] {
             return NewRecord(
                 {CagdPrimSphereSrf(origin, 2.0, TRUE), CagdPrimSphereSrf(origin, 1.0, TRUE)});
         },
         4, "MvarCreateKrnlTV: no kernel point: no point inside sees the whole boundary\n"},
        {"one open surface bounds nothing", [] { return NewRecord({Square(0, 0, 1, 1, 0)}); }, 4,
         "MvarCreateKrnlTV: a single boundary surface must be closed\n"},
        {"two equal surfaces enclose nothing",
         [] { return NewRecord({Square(0, 0, 1, 1, 0), Square(0, 0, 1, 1, 0)}); }, 4,
         "MvarCreateKrnlTV: the boundary encloses no volume\n"},
        {"no record", [] { return Record(); }, 4, "MvarCreateKrnlTV: no input record\n"},
        {"unknown kind", sphere, 5,
         "MvarCreateKrnlTV: unknown kind 5 (1 Boolean sum of four to six surfaces, 2 of two, 3 "
         "of three, 4 ruling)\n"},
        {"three surfaces asked, one given", sphere, 3,
         "MvarCreateKrnlTV: boundary surface 2 is missing\n"},
        {"negative limit",
         [&] {
             Record r = sphere();
             r->Limit = -1;
             return r;
         },
         4, "MvarCreateKrnlTV: the refinement limit must not be negative\n"},
        {"a ball's centre and poles when a regular trivariate is asked",
         [&] {
             Record r = sphere();
             r->Singular = 0;
             r->Limit = 1;
             return r;
         },
         4, "MvarCreateKrnlTV: no trivariate of one Jacobian sign after 1 refinement steps\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        Record rec = c.Make();
        LibErrorRecorder errors;
        EXPECT_EQ(MvarCreateKrnlTV(rec.get(), c.Kind, FALSE), nullptr);
        ASSERT_FALSE(errors.Texts.empty());
        EXPECT_EQ(errors.Texts.back(), c.Message);
    }
}

} // namespace
