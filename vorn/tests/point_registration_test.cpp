// Rigid registration of point sets onto point sets and onto surfaces: a
// known rigid motion is recovered.
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "freeform_test_support.h"
#include "srf_test_support.h"
#include "user.h"

using namespace vorn_test;

namespace
{

// A rotation by Angle about the unit axis (Rodrigues), applied as the
// registration matrices are: row vectors, [x y z 1] * M.
void Motion(const double Axis[3], double Angle, const double Move[3], VornHmgnMatType M)
{
    // Axis must have unit length, or r is no rotation. r is written for column vectors.
    const double c = std::cos(Angle), s = std::sin(Angle), x = Axis[0], y = Axis[1], z = Axis[2];
    const double r[3][3] = {{c + x * x * (1 - c), x * y * (1 - c) - z * s, x * z * (1 - c) + y * s},
                            {y * x * (1 - c) + z * s, c + y * y * (1 - c), y * z * (1 - c) - x * s},
                            {z * x * (1 - c) - y * s, z * y * (1 - c) + x * s, c + z * z * (1 - c)}};
    for (int i = 0; i < 3; ++i) {
        // Row vectors need the transpose of r. For a quarter turn about z, r[1][0] = 1 becomes
        // M[0][1] = 1, and (1, 0, 0) goes to (0, 1, 0).
        for (int j = 0; j < 3; ++j)
            M[i][j] = r[j][i];
        M[i][3] = 0.0;
        // With row vectors the translation sits in the last row, and the last column stays 0, 0,
        // 0, 1.
        M[3][i] = Move[i];
    }
    M[3][3] = 1.0;
}

// Out must not be the same array as P, since Out[0] is written while P[0] is still needed for the
// other axes. There is no division by w, which is 1 for a rigid motion.
void Apply(const VornHmgnMatType M, const double *P, double *Out)
{
    for (int j = 0; j < 3; ++j)
        Out[j] = P[0] * M[0][j] + P[1] * M[1][j] + P[2] * M[2][j] + M[3][j];
}

// Inverse of a rigid row-vector motion applied to every point.
std::vector<double> MoveBack(const VornHmgnMatType M, const std::vector<double> &Pts)
{
    // The translation comes off first, then the rotation is undone by its transpose, which is why
    // the sum runs along row j of M where Apply runs down column j. This holds for rigid motions
    // only. Pts is a flat x, y, z list, so its size must be a multiple of 3.
    std::vector<double> out(Pts.size());
    for (size_t k = 0; k < Pts.size(); k += 3) {
        const double d[3] = {Pts[k] - M[3][0], Pts[k + 1] - M[3][1], Pts[k + 2] - M[3][2]};
        for (int j = 0; j < 3; ++j)
            out[k + static_cast<size_t>(j)] = d[0] * M[j][0] + d[1] * M[j][1] + d[2] * M[j][2];
    }
    return out;
}

// A global because the callback has no argument for user data; it must be set to zero before a
// counted run.
int Steps = 0;
int CountSteps(int, double, VornHmgnMatType)
{
    ++Steps;
    return 0;
}

TEST(UserRegisterTwoPointSets, AKnownMotionOfAnAsymmetricCloudIsRecovered)
{
    // The fixed seed gives the same cloud on every run.
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> coord(-1.0, 1.0);
    std::vector<double> target;
    for (int i = 0; i < 120; ++i) // a stretched box: distinct principal axes
        target.insert(target.end(), {3 * coord(rng), 1.5 * coord(rng), 0.5 * coord(rng)});
    const double axis[3] = {0.0, 0.6, 0.8}, move[3] = {0.7, -1.2, 2.0};
    VornHmgnMatType m;
    Motion(axis, 2.0, move, m);
    // Moving the target back by m makes m itself the motion that takes moved onto target. The
    // result is judged by where it sends the points, not by its entries.
    const std::vector<double> moved = MoveBack(m, target);
    VornHmgnMatType got;
    Steps = 0;
    const double err =
        UserRegisterTwoPointSets(120, moved.data(), 120, target.data(), 1e-9, 1e-9, CountSteps, got);
    // The failure value -1 would pass the upper bound on its own, so the sign is checked too.
    EXPECT_GE(err, 0.0);
    EXPECT_LT(err, 1e-8);
    EXPECT_GT(Steps, 0);
    for (size_t k = 0; k < moved.size(); k += 3) {
        double p[3];
        Apply(got, &moved[k], p);
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(p[j], target[k + static_cast<size_t>(j)], 1e-7);
    }
    // Created after the successful run, so the single error counted below belongs to the call with
    // two points, which are too few.
    LibErrorRecorder errors;
    EXPECT_EQ(UserRegisterTwoPointSets(2, moved.data(), 120, target.data(), 1e-9, 1e-9, nullptr, got), -1.0);
    EXPECT_EQ(errors.Errors.size(), 1u);
}

TEST(UserRegisterPointSetSrf, PointsSampledFromASurfaceReturnOntoIt)
{
    // A curved patch (z = x^2/4 - y^2/8 over a rectangle): no symmetry a
    // principal-axes start could confuse once moved a little.
    Srf srf(BzrSrfNew(3, 3, CAGD_PT_E3_TYPE));
    ASSERT_TRUE(srf);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Control points are stored with i, the u index, running fastest.
            const int k = j * 3 + i;
            srf->Points[1][k] = 2.0 * i;
            srf->Points[2][k] = 1.0 * j;
            // In closed form x = 4u, y = 2v and z = (2u - 1)^2 - (2v - 1)^2 / 2 + 1.2uv: the
            // control values 1, -1, 1 give the first square, and i * j gives the mixed term.
            srf->Points[3][k] = (i == 1 ? -1.0 : 1.0) + (j == 1 ? 0.5 : -0.5) + 0.3 * i * j;
        }
    std::vector<double> on;
    // Parameters 1/8 to 7/8 each way give 7 * 7 = 49 samples, the count passed below, all inside
    // the patch's border.
    for (int j = 1; j < 8; ++j)
        for (int i = 1; i < 8; ++i) {
            double p[3];
            SrfE3(srf.get(), i / 8.0, j / 8.0, p);
            on.insert(on.end(), {p[0], p[1], p[2]});
        }
    const double axis[3] = {1.0, 0.0, 0.0}, move[3] = {0.05, -0.04, 0.03};
    VornHmgnMatType m, got;
    Motion(axis, 0.05, move, m);
    const std::vector<double> moved = MoveBack(m, on);
    const double err = UserRegisterPointSetSrf(49, moved.data(), srf.get(), 1e-10, 1e-7, nullptr, got);
    EXPECT_GE(err, 0.0);
    EXPECT_LT(err, 1e-5);
    // The call is given the surface but not which (u, v) a point came from. Comparing each point
    // with its own sample also rules out a fit that slid along the patch.
    for (size_t k = 0; k < moved.size(); k += 3) {
        double p[3];
        Apply(got, &moved[k], p);
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(p[j], on[k + static_cast<size_t>(j)], 1e-3);
    }
}

} // namespace
