// Parametric spline curves (112) and surfaces (114): piecewise cubic
// polynomials in the power basis, each piece converted exactly to a cubic
// Bezier piece of a B-spline whose knots are the file's break points (so the
// entity's own parameters are the B-spline's).
#include <array>
#include <cmath>

#include "prsr/formats/iges/iges_reader.h"

namespace vorn::prsr::formats::iges {

namespace {

constexpr int kCubicOrder = 4;

// Bezier control values of a + b s + c s^2 + d s^3 over s in [0, H].
std::array<double, 4> PowerToBezier(const double Coef[4], double H)
{
    const double a = Coef[0], b = Coef[1] * H, c = Coef[2] * H * H, d = Coef[3] * H * H * H;
    return {a, a + b / 3.0, a + 2.0 * b / 3.0 + c / 3.0, a + b + c + d};
}

// Break points: Count + 1 strictly increasing reals.
std::vector<double> BreakPoints(ParamCursor &P, long long Count)
{
    std::vector<double> breaks(static_cast<size_t>(Count + 1));
    for (size_t i = 0; i < breaks.size(); ++i) {
        breaks[i] = P.Real("a break point");
        if (i > 0 && !(breaks[i] > breaks[i - 1]))
            P.Fail("the break points do not increase");
    }
    return breaks;
}

} // namespace

void CubicPieceKnots(const std::vector<double> &Breaks, double *Knots)
{
    int k = 0;
    for (size_t i = 0; i < Breaks.size(); ++i) {
        const int times = i == 0 || i + 1 == Breaks.size() ? kCubicOrder : kCubicOrder - 1;
        for (int r = 0; r < times; ++r)
            Knots[k++] = Breaks[i];
    }
}

OwnedCrv IgesReader::ParametricSplineCurve(ParamCursor &P)
{
    P.Need(4, "a parametric spline curve");
    P.Int("the spline type");
    P.Int("the continuity");
    const long long dimension = P.Int("the dimension");
    const long long segments = P.Int("the segment count");
    if (dimension != 2 && dimension != 3)
        P.Fail("invalid dimension " + std::to_string(dimension));
    if (segments < 1)
        P.Fail("invalid segment count " + std::to_string(segments));
    P.Need(segments + 1 + 12 * segments, "a parametric spline of " + std::to_string(segments) +
                                             " segments");
    const std::vector<double> breaks = BreakPoints(P, segments);
    const long long length = 3 * segments + 1;
    OwnedCrv crv(BspCrvNew(static_cast<int>(length), kCubicOrder, CAGD_PT_E3_TYPE));
    if (crv == nullptr)
        FailAt(0, "not enough memory for a curve of " + std::to_string(length) + " points");
    CubicPieceKnots(breaks, crv->KnotVector);
    for (long long i = 0; i < segments; ++i) {
        const double h = breaks[static_cast<size_t>(i + 1)] - breaks[static_cast<size_t>(i)];
        for (int c = 1; c <= 3; ++c) {
            double coef[4];
            for (double &value : coef)
                value = P.Real("a polynomial coefficient");
            const std::array<double, 4> bezier = PowerToBezier(coef, h);
            // The first value of a piece is the last of the one before: the
            // pieces of a sound file meet, and the later one is kept.
            for (int k = 0; k < 4; ++k)
                crv->Points[c][3 * i + k] = bezier[static_cast<size_t>(k)];
        }
    }
    // The terminal point and derivatives that follow repeat the last piece.
    if (P.Left() >= 12)
        for (int k = 0; k < 12; ++k)
            P.Real("a terminal value");
    return crv;
}

OwnedSrf IgesReader::ParametricSplineSurface(ParamCursor &P)
{
    P.Need(4, "a parametric spline surface");
    P.Int("the boundary type");
    P.Int("the patch type");
    const long long segmentsU = P.Int("the u segment count");
    const long long segmentsV = P.Int("the v segment count");
    if (segmentsU < 1 || segmentsV < 1 || segmentsU > 100000 || segmentsV > 100000)
        P.Fail("invalid segment counts " + std::to_string(segmentsU) + " x " +
               std::to_string(segmentsV));
    P.Need(segmentsU + segmentsV + 2, "the break points");
    const std::vector<double> breaksU = BreakPoints(P, segmentsU);
    const std::vector<double> breaksV = BreakPoints(P, segmentsV);
    // Patches come by u segment, then v segment, 48 coefficients each (16 per
    // coordinate, s^k t^l at 4 l + k). Files hold an extra patch after each
    // row and an extra row, which only repeat the far edges; files without
    // them are read too.
    const long long full = 48 * (segmentsU + 1) * (segmentsV + 1);
    const long long compact = 48 * segmentsU * segmentsV;
    if (compact > static_cast<long long>(P.Left()))
        P.Need(compact, "the patch coefficients");
    const bool withExtra = full <= static_cast<long long>(P.Left());
    const long long lengthU = 3 * segmentsU + 1, lengthV = 3 * segmentsV + 1;
    OwnedSrf srf(BspSrfNew(static_cast<int>(lengthU), static_cast<int>(lengthV), kCubicOrder,
                           kCubicOrder, CAGD_PT_E3_TYPE));
    if (srf == nullptr)
        FailAt(0, "not enough memory for a surface of " + std::to_string(lengthU * lengthV) +
                      " points");
    CubicPieceKnots(breaksU, srf->UKnotVector);
    CubicPieceKnots(breaksV, srf->VKnotVector);
    // Power to Bezier along one direction: Bezier value i = sum_k kMatrix[i][k] c_k h^k.
    static constexpr double kMatrix[4][4] = {
        {1, 0, 0, 0}, {1, 1.0 / 3, 0, 0}, {1, 2.0 / 3, 1.0 / 3, 0}, {1, 1, 1, 1}};
    for (long long i = 0; i < segmentsU + (withExtra ? 1 : 0); ++i) {
        for (long long j = 0; j < segmentsV + (withExtra ? 1 : 0); ++j) {
            double coef[3][16];
            for (auto &coordinate : coef)
                for (double &value : coordinate)
                    value = P.Real("a patch coefficient");
            if (i >= segmentsU || j >= segmentsV)
                continue;
            const double hu = breaksU[static_cast<size_t>(i + 1)] - breaksU[static_cast<size_t>(i)];
            const double hv = breaksV[static_cast<size_t>(j + 1)] - breaksV[static_cast<size_t>(j)];
            for (int c = 0; c < 3; ++c)
                for (int a = 0; a < 4; ++a)
                    for (int b = 0; b < 4; ++b) {
                        double value = 0;
                        for (int k = 0; k < 4; ++k)
                            for (int l = 0; l < 4; ++l)
                                value += kMatrix[a][k] * kMatrix[b][l] * coef[c][4 * l + k] *
                                         std::pow(hu, k) * std::pow(hv, l);
                        const long long index = (3 * j + b) * lengthU + 3 * i + a;
                        srf->Points[c + 1][index] = value;
                    }
        }
    }
    return srf;
}

} // namespace vorn::prsr::formats::iges
