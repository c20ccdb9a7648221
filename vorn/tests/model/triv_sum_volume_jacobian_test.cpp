// Trivariates of a curve and a surface, trivariates read from volume files,
// and the zero set of a trivariate's Jacobian, against closed forms.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "triv_extra.h"
#include "user_tv_extra.h"

namespace
{

struct V3 {
    double X, Y, Z;
};

V3 TVAt(const TrivTVStruct *TV, double u, double v, double w)
{
    double buf[CAGD_MAX_PT_SIZE];
    EXPECT_TRUE(TrivTVEvalToData(TV, u, v, w, buf));
    const bool rational = CAGD_IS_RATIONAL_PT(TV->PType);
    const double wt = rational ? buf[0] : 1.0;
    const int o = rational ? 1 : 0;
    return {buf[o] / wt, buf[o + 1] / wt, buf[o + 2] / wt};
}

double ScalarAt(const TrivTVStruct *TV, double u, double v, double w)
{
    double buf[CAGD_MAX_PT_SIZE];
    EXPECT_TRUE(TrivTVEvalToData(TV, u, v, w, buf));
    return buf[0];
}

V3 CrvAt(const CagdCrvStruct *Crv, double t)
{
    double p[3] = {0, 0, 0};
    CagdCrvEvalToE3(Crv, t, p);
    return {p[0], p[1], p[2]};
}

V3 SrfAt(const CagdSrfStruct *Srf, double u, double v)
{
    double p[3] = {0, 0, 0};
    CagdSrfEvalToE3(Srf, u, v, p);
    return {p[0], p[1], p[2]};
}

// Calls Check at a 5 x 5 x 5 grid of parameters over the trivariate's domain
// with the matching curve and surface parameters.
void OverDomain(const TrivTVStruct *TV, const CagdCrvStruct *Crv, const CagdSrfStruct *Srf,
                const std::function<void(double, double, double, double, double, double)> &Check)
{
    double u0, u1, v0, v1, w0, w1, t0, t1, s0, s1, r0, r1;
    ASSERT_TRUE(TrivTVDomain(TV, &u0, &u1, &v0, &v1, &w0, &w1));
    ASSERT_TRUE(CagdCrvDomain(Crv, &t0, &t1));
    ASSERT_TRUE(CagdSrfDomain(Srf, &s0, &s1, &r0, &r1));
    for (int i = 0; i <= 4; i++)
        for (int j = 0; j <= 4; j++)
            for (int k = 0; k <= 4; k++) {
                const double a = i / 4.0, b = j / 4.0, c = k / 4.0;
                Check(u0 + a * (u1 - u0), v0 + b * (v1 - v0), w0 + c * (w1 - w0),
                      t0 + a * (t1 - t0), s0 + b * (s1 - s0), r0 + c * (r1 - r0));
            }
}

// A rational circle (radius 2 about (1, 0, 0)) with a rational sphere and
// with a plain plane: the sum is C(u) + S(v, w), the swung form
// (xc xs, xc ys, yc + zs), rational inputs included.
TEST(TrivCrvSrfSums, SumAndSwungFormEqualTheirDefinitions)
{
    const double centre[3] = {1, 0, 0}, origin[3] = {0, 0, 0};
    CagdCrvStruct *circle = BspCrvCreateCircle(centre, 2);
    CagdSrfStruct *sphere = CagdPrimSphereSrf(origin, 1.5, TRUE);
    CagdSrfStruct *plane = CagdPrimPlaneSrf(-1, 0, 2, 3, 0.5);
    ASSERT_NE(circle, nullptr);
    ASSERT_NE(sphere, nullptr);
    ASSERT_TRUE(CAGD_IS_RATIONAL_PT(circle->PType));
    for (const CagdSrfStruct *srf : {static_cast<const CagdSrfStruct *>(sphere),
                                     static_cast<const CagdSrfStruct *>(plane)}) {
        TrivTVStruct *sum = TrivAlgebraicSumTV(circle, srf);
        TrivTVStruct *swung = TrivSwungAlgSumTV(circle, srf);
        ASSERT_NE(sum, nullptr);
        ASSERT_NE(swung, nullptr);
        OverDomain(sum, circle, srf, [&](double u, double v, double w, double t, double s, double r) {
            const V3 c = CrvAt(circle, t), p = SrfAt(srf, s, r), got = TVAt(sum, u, v, w);
            EXPECT_NEAR(got.X, c.X + p.X, 1e-12);
            EXPECT_NEAR(got.Y, c.Y + p.Y, 1e-12);
            EXPECT_NEAR(got.Z, c.Z + p.Z, 1e-12);
            const V3 sw = TVAt(swung, u, v, w);
            EXPECT_NEAR(sw.X, c.X * p.X, 1e-12);
            EXPECT_NEAR(sw.Y, c.X * p.Y, 1e-12);
            EXPECT_NEAR(sw.Z, c.Y + p.Z, 1e-12);
        });
        TrivTVFree(sum);
        TrivTVFree(swung);
    }
    // A missing input or a power-basis one is refused.
    CagdCrvStruct *power = CagdCrvNew(CAGD_CPOWER_TYPE, CAGD_PT_E3_TYPE, 2);
    EXPECT_EQ(TrivAlgebraicSumTV(nullptr, plane), nullptr);
    EXPECT_EQ(TrivSwungAlgSumTV(circle, nullptr), nullptr);
    EXPECT_EQ(TrivAlgebraicSumTV(power, plane), nullptr);
    EXPECT_EQ(TrivSwungAlgSumTV(power, plane), nullptr);
    CagdCrvFree(power);
    CagdSrfFree(plane);
    CagdSrfFree(sphere);
    CagdCrvFree(circle);
}

// Writes the samples in an encoding's bytes (little-endian) or text.
std::string VolumeFile(const std::string &Name, int Encoding, const std::vector<double> &Samples)
{
    const std::string path = ::testing::TempDir() + Name;
    FILE *f = std::fopen(path.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    for (double s : Samples) {
        unsigned char bytes[8];
        size_t n = 0;
        auto little = [&](uint64_t bits, size_t size) {
            for (size_t b = 0; b < size; b++)
                bytes[b] = static_cast<unsigned char>(bits >> (8 * b));
            n = size;
        };
        switch (Encoding) {
        case 1: std::fprintf(f, "%.17g\n", s); break;
        case 2: little(static_cast<uint16_t>(static_cast<int16_t>(s)), 2); break;
        case 3: little(static_cast<uint32_t>(static_cast<int32_t>(s)), 4); break;
        case 4: little(static_cast<uint8_t>(static_cast<int8_t>(s)), 1); break;
        case 5: {
            const float v = static_cast<float>(s);
            uint32_t bits;
            std::memcpy(&bits, &v, 4);
            little(bits, 4);
            break;
        }
        case 6: {
            uint64_t bits;
            std::memcpy(&bits, &s, 8);
            little(bits, 8);
            break;
        }
        }
        if (n > 0)
            std::fwrite(bytes, 1, n, f);
    }
    std::fclose(f);
    return path;
}

// The samples of Field on an N x N x N grid of indices, X fastest.
std::vector<double> Grid(int N, const std::function<double(int, int, int)> &Field)
{
    std::vector<double> out;
    for (int z = 0; z < N; z++)
        for (int y = 0; y < N; y++)
            for (int x = 0; x < N; x++)
                out.push_back(Field(x, y, z));
    return out;
}

// x + 2y + 3z on 3 x 3 x 3 samples, in every encoding: linear, so orders 2
// and 3 both give the field itself, 2u + 4v + 6w, at the nodes and between.
TEST(TrivLoadVolume, EveryEncodingReproducesALinearField)
{
    const auto samples = Grid(3, [](int x, int y, int z) { return x + 2.0 * y + 3.0 * z; });
    for (int encoding = 1; encoding <= 6; encoding++) {
        const std::string path =
            VolumeFile("linear" + std::to_string(encoding) + ".vol", encoding, samples);
        for (double order : {2.0, 3.0}) {
            SCOPED_TRACE(::testing::Message() << "encoding " << encoding << " order " << order);
            const double sizes[3] = {3, 3, 3}, orders[3] = {order, order, order};
            TrivTVStruct *tv = TrivLoadVolumeIntoTV(path.c_str(), encoding, sizes, orders);
            ASSERT_NE(tv, nullptr);
            EXPECT_EQ(tv->PType, CAGD_PT_E1_TYPE);
            EXPECT_EQ(tv->UOrder, static_cast<int>(order));
            for (double u : {0.0, 0.5, 1.0, 0.3})
                for (double v : {0.0, 0.5, 1.0, 0.8})
                    for (double w : {0.0, 0.5, 1.0, 0.15})
                        EXPECT_NEAR(ScalarAt(tv, u, v, w), 2 * u + 4 * v + 6 * w, 1e-9);
            TrivTVFree(tv);
        }
    }
}

// Refusals: an order above the size, a file one sample short, sizes whose
// product cannot be held, an encoding outside 1-6, a malformed number, a
// missing file.
TEST(TrivLoadVolume, BadRequestsAndShortFilesAreRefused)
{
    const auto samples = Grid(3, [](int x, int y, int z) { return x + 2.0 * y + 3.0 * z; });
    const std::string full = VolumeFile("full.vol", 6, samples);
    auto shortSamples = samples;
    shortSamples.pop_back();
    const std::string shortBinary = VolumeFile("short6.vol", 6, shortSamples);
    const std::string shortText = VolumeFile("short1.vol", 1, shortSamples);
    const std::string bad = ::testing::TempDir() + "malformed.vol";
    {
        FILE *f = std::fopen(bad.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("1 2 3 4 x 6 7 8", f);
        std::fclose(f);
    }
    struct Case {
        const char *What;
        std::string Path;
        int Encoding;
        double Sizes[3], Orders[3];
    } cases[] = {
        {"order above size", full, 6, {3, 3, 3}, {4, 3, 3}},
        {"one sample short", shortBinary, 6, {3, 3, 3}, {2, 2, 2}},
        {"one text sample short", shortText, 1, {3, 3, 3}, {2, 2, 2}},
        {"huge sizes", full, 6, {2147483647, 2147483647, 2147483647}, {2, 2, 2}},
        {"huge single size", full, 6, {2147483647, 3, 3}, {2, 2, 2}},
        {"sizes whose product is too large", full, 6, {40000, 40000, 40000}, {2, 2, 2}},
        {"encoding 7", full, 7, {3, 3, 3}, {2, 2, 2}},
        {"encoding 0", full, 0, {3, 3, 3}, {2, 2, 2}},
        {"malformed number", bad, 1, {2, 2, 2}, {2, 2, 2}},
        {"missing file", ::testing::TempDir() + "none.vol", 6, {3, 3, 3}, {2, 2, 2}},
        {"size below 2", full, 6, {1, 3, 3}, {1, 2, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(TrivLoadVolumeIntoTV(c.Path.c_str(), c.Encoding, c.Sizes, c.Orders), nullptr);
    }
}

// The triangles' vertices and their total area.
struct Triangles {
    std::vector<V3> Vertices;
    double Area = 0;
};

Triangles Collect(const VPObjectStruct *Obj)
{
    Triangles out;
    for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        std::vector<V3> ring;
        const VPVertexStruct *v = pl->PVertex;
        do {
            ring.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
            v = v->Pnext;
        } while (v != nullptr && v != pl->PVertex);
        for (size_t i = 1; i + 1 < ring.size(); i++) {
            const V3 a = ring[0], b = ring[i], c = ring[i + 1];
            const V3 e = {b.X - a.X, b.Y - a.Y, b.Z - a.Z}, f = {c.X - a.X, c.Y - a.Y, c.Z - a.Z};
            const V3 n = {e.Y * f.Z - e.Z * f.Y, e.Z * f.X - e.X * f.Z, e.X * f.Y - e.Y * f.X};
            out.Area += 0.5 * std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z);
        }
        out.Vertices.insert(out.Vertices.end(), ring.begin(), ring.end());
    }
    return out;
}

// T(u, v, w) = (f(u, v), v, w) over [0, 1]^3, with f biquadratic in u and v
// and linear in w: the Jacobian is df/du, zero where f folds back.
TrivTVStruct *Folded(const std::function<double(double, double)> &BezierCoefU)
{
    TrivTVStruct *tv = TrivBzrTVNew(3, 3, 2, CAGD_PT_E3_TYPE);
    for (int k = 0; k < 2; k++)
        for (int j = 0; j < 3; j++)
            for (int i = 0; i < 3; i++) {
                const int at = TRIV_MESH_UVW(tv, i, j, k);
                tv->Points[1][at] = BezierCoefU(i, j);
                tv->Points[2][at] = j / 2.0; // v, linear in Bernstein form
                tv->Points[3][at] = k;       // w
            }
    return tv;
}

// Two folds: f = (u - 1/2)^2, Jacobian 2(u - 1/2), zero on the plane
// u = 1/2 (area 1 in the unit cube); f = (u + v - 1)^2, Jacobian
// 2(u + v - 1), zero on u + v = 1 (area sqrt 2). Both the parameter and the
// Euclidean forms, at two refinement levels.
TEST(UserTVZeroJacobian, ZerosOfAFoldedVolumeLieOnTheFold)
{
    // Quadratic Bernstein coefficients of 1, t and t^2.
    const double one[3] = {1, 1, 1}, t1[3] = {0, 0.5, 1}, t2[3] = {0, 0, 1};
    struct Case {
        const char *What;
        std::function<double(double, double)> Coef; // at control index (i, j)
        std::function<double(double, double)> Fold; // zero on the fold, |grad| 1 scaled
        std::function<double(double, double)> F;    // the x of the map
        double Area;
    } cases[] = {
        {"u = 1/2",
         [&](double i, double j) {
             const int a = static_cast<int>(i);
             (void)j;
             return t2[a] - t1[a] + 0.25 * one[a];
         },
         [](double u, double) { return u - 0.5; }, [](double u, double) { return (u - 0.5) * (u - 0.5); },
         1.0},
        {"u + v = 1",
         [&](double i, double j) {
             const int a = static_cast<int>(i), b = static_cast<int>(j);
             return t2[a] + 2 * t1[a] * t1[b] + t2[b] - 2 * t1[a] - 2 * t1[b] + 1;
         },
         [](double u, double v) { return (u + v - 1) / std::sqrt(2.0); },
         [](double u, double v) { return (u + v - 1) * (u + v - 1); }, std::sqrt(2.0)},
    };
    for (const Case &c : cases) {
        TrivTVStruct *tv = Folded(c.Coef);
        // The fixture's x is the fold function itself.
        for (double u : {0.0, 0.3, 1.0})
            for (double v : {0.0, 0.7, 1.0})
                ASSERT_NEAR(TVAt(tv, u, v, 0.4).X, c.F(u, v), 1e-12) << c.What;
        for (double level : {0.0, 2.0}) {
            SCOPED_TRACE(::testing::Message() << c.What << " refine " << level);
            const double refine[3] = {level, level, level};
            VPObjectStruct *uvw = UserTVZeroJacobian(tv, FALSE, 1, refine);
            VPObjectStruct *xyz = UserTVZeroJacobian(tv, TRUE, 1, refine);
            ASSERT_NE(uvw, nullptr);
            ASSERT_NE(xyz, nullptr);
            const Triangles p = Collect(uvw), e = Collect(xyz);
            ASSERT_FALSE(p.Vertices.empty());
            ASSERT_EQ(p.Vertices.size(), e.Vertices.size());
            for (size_t i = 0; i < p.Vertices.size(); i++) {
                const V3 q = p.Vertices[i];
                EXPECT_NEAR(c.Fold(q.X, q.Y), 0, 1e-6);
                for (double x : {q.X, q.Y, q.Z}) {
                    EXPECT_GE(x, -1e-12);
                    EXPECT_LE(x, 1 + 1e-12);
                }
                // The Euclidean vertex is the map of the parameter one; on the
                // fold f is zero, so x is zero.
                const V3 m = TVAt(tv, q.X, q.Y, q.Z);
                EXPECT_NEAR(e.Vertices[i].X, m.X, 1e-9);
                EXPECT_NEAR(e.Vertices[i].Y, m.Y, 1e-9);
                EXPECT_NEAR(e.Vertices[i].Z, m.Z, 1e-9);
                EXPECT_NEAR(e.Vertices[i].X, 0, 1e-9);
            }
            // The fold is a plane: the triangles cover its part in the cube.
            EXPECT_NEAR(p.Area, c.Area, 1e-6);
            VPFreeObject(uvw);
            VPFreeObject(xyz);
        }
        TrivTVFree(tv);
    }
}

// A map without a fold has no zeros; bad requests are refused.
TEST(UserTVZeroJacobian, AnUnfoldedVolumeHasNoZerosAndBadRequestsAreRefused)
{
    const double t1[3] = {0, 0.5, 1};
    TrivTVStruct *tv = Folded([&](double i, double) { return t1[static_cast<int>(i)]; });
    const double refine[3] = {1, 1, 1};
    VPObjectStruct *none = UserTVZeroJacobian(tv, FALSE, 1, refine);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->U.Pl, nullptr);
    VPFreeObject(none);
    EXPECT_EQ(UserTVZeroJacobian(tv, FALSE, 0, refine), nullptr);
    EXPECT_EQ(UserTVZeroJacobian(nullptr, FALSE, 1, refine), nullptr);
    TrivTVStruct *scalar = TrivBzrTVNew(2, 2, 2, CAGD_PT_E1_TYPE);
    EXPECT_EQ(UserTVZeroJacobian(scalar, FALSE, 1, refine), nullptr);
    TrivTVFree(scalar);
    TrivTVFree(tv);
}

} // namespace
