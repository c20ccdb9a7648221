// Box trivariates and the outer skin of boxes that meet face to face,
// against the boxes' own geometry.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "triv_bndry_list.h"

namespace
{

struct V3 {
    double X, Y, Z;
};

V3 TVAt(const TrivTVStruct *TV, double u, double v, double w)
{
    double buf[CAGD_MAX_PT_SIZE];
    EXPECT_TRUE(TrivTVEvalToData(TV, u, v, w, buf));
    // A polynomial point has no weight slot.
    return {buf[0], buf[1], buf[2]};
}

// A face of the trilinear boxes: its mean control point and its normal from
// the corners of its mesh (unnormalised).
struct FaceInfo {
    V3 Centre, Normal;
};

std::vector<FaceInfo> Faces(const CagdSrfStruct *Srfs)
{
    std::vector<FaceInfo> out;
    for (const CagdSrfStruct *s = Srfs; s != nullptr; s = s->Pnext) {
        const int n = s->ULength * s->VLength;
        V3 c = {0, 0, 0};
        for (int i = 0; i < n; i++) {
            c.X += s->Points[1][i] / n;
            c.Y += s->Points[2][i] / n;
            c.Z += s->Points[3][i] / n;
        }
        const int p00 = 0, p10 = s->ULength - 1, p01 = (s->VLength - 1) * s->ULength;
        const V3 du = {s->Points[1][p10] - s->Points[1][p00], s->Points[2][p10] - s->Points[2][p00],
                       s->Points[3][p10] - s->Points[3][p00]};
        const V3 dv = {s->Points[1][p01] - s->Points[1][p00], s->Points[2][p01] - s->Points[2][p00],
                       s->Points[3][p01] - s->Points[3][p00]};
        out.push_back({c, {du.Y * dv.Z - du.Z * dv.Y, du.Z * dv.X - du.X * dv.Z,
                           du.X * dv.Y - du.Y * dv.X}});
    }
    return out;
}

// A list of boxes linked in the given order.
TrivTVStruct *Boxes(const std::vector<std::vector<double>> &Bounds)
{
    TrivTVStruct *head = nullptr, *tail = nullptr;
    for (const auto &b : Bounds) {
        TrivTVStruct *tv = TrivNSPrimBox(b[0], b[1], b[2], b[3], b[4], b[5]);
        EXPECT_NE(tv, nullptr);
        if (tv == nullptr)
            continue;
        (tail != nullptr ? tail->Pnext : head) = tv;
        tail = tv;
    }
    return head;
}

} // namespace

TEST(TrivBox, SpansTheGivenBoxAlongXYZAndRefusesEmptyBoxes)
{
    TrivTVStruct *tv = TrivNSPrimBox(-1.0, 2.0, 0.5, 3.0, 2.5, 4.5);
    ASSERT_NE(tv, nullptr);
    for (double u : {0.0, 0.3, 1.0})
        for (double v : {0.0, 0.7, 1.0})
            for (double w : {0.0, 0.5, 1.0}) {
                const V3 p = TVAt(tv, u, v, w);
                EXPECT_NEAR(p.X, -1.0 + 4.0 * u, 1e-12);
                EXPECT_NEAR(p.Y, 2.0 + 0.5 * v, 1e-12);
                EXPECT_NEAR(p.Z, 0.5 + 4.0 * w, 1e-12);
            }
    TrivTVFree(tv);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double bad[][6] = {{0, 0, 0, 0, 1, 1}, {0, 0, 0, 1, -1, 1}, {0, 0, 2, 1, 1, 1},
                             {nan, 0, 0, 1, 1, 1}, {0, 0, 0, 1, 1, HUGE_VAL}};
    for (const auto &b : bad)
        EXPECT_EQ(TrivNSPrimBox(b[0], b[1], b[2], b[3], b[4], b[5]), nullptr)
            << b[0] << " " << b[1] << " " << b[2] << " " << b[3] << " " << b[4] << " " << b[5];
}

// Boxes meeting face to face lose the faces they share; what is left is the
// skin of their union, every face on it and facing out.
TEST(TrivBoundaryOfList, SharedFacesGoAndTheSkinFacesOut)
{
    const struct {
        const char *Name;
        std::vector<std::vector<double>> Bounds;
        int Kept;
        V3 Lo, Hi; // the union's box (all cases are boxes)
    } cases[] = {
        {"one box", {{0, 0, 0, 1, 1, 1}}, 6, {0, 0, 0}, {1, 1, 1}},
        {"two in x", {{0, 0, 0, 1, 1, 1}, {1, 0, 0, 2, 1, 1}}, 10, {0, 0, 0}, {2, 1, 1}},
        {"two in z", {{0, 0, 1, 1, 1, 2}, {0, 0, 0, 1, 1, 1}}, 10, {0, 0, 0}, {1, 1, 2}},
        // Four in a square: four shared faces, 24 - 8.
        {"2 x 2",
         {{0, 0, 0, 1, 1, 1}, {1, 0, 0, 2, 1, 1}, {0, 1, 0, 1, 2, 1}, {1, 1, 0, 2, 2, 1}},
         16,
         {0, 0, 0},
         {2, 2, 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TrivTVStruct *tvs = Boxes(c.Bounds);
        CagdSrfStruct *skin = TrivBndrySrfsFromTVs(tvs, 1e-4, 1, 1, 1);
        const std::vector<FaceInfo> faces = Faces(skin);
        EXPECT_EQ(static_cast<int>(faces.size()), c.Kept);
        const V3 mid = {(c.Lo.X + c.Hi.X) / 2, (c.Lo.Y + c.Hi.Y) / 2, (c.Lo.Z + c.Hi.Z) / 2};
        for (const FaceInfo &f : faces) {
            const bool onSkin = std::abs(f.Centre.X - c.Lo.X) < 1e-12 ||
                                std::abs(f.Centre.X - c.Hi.X) < 1e-12 ||
                                std::abs(f.Centre.Y - c.Lo.Y) < 1e-12 ||
                                std::abs(f.Centre.Y - c.Hi.Y) < 1e-12 ||
                                std::abs(f.Centre.Z - c.Lo.Z) < 1e-12 ||
                                std::abs(f.Centre.Z - c.Hi.Z) < 1e-12;
            EXPECT_TRUE(onSkin) << f.Centre.X << " " << f.Centre.Y << " " << f.Centre.Z;
            const double out = f.Normal.X * (f.Centre.X - mid.X) + f.Normal.Y * (f.Centre.Y - mid.Y) +
                               f.Normal.Z * (f.Centre.Z - mid.Z);
            EXPECT_GT(out, 0.0) << f.Centre.X << " " << f.Centre.Y << " " << f.Centre.Z;
        }
        CagdSrfFreeList(skin);

        // Without removal every box keeps its six faces.
        CagdSrfStruct *all = TrivBndrySrfsFromTVs(tvs, 1e-4, 1, 0, 0);
        EXPECT_EQ(Faces(all).size(), 6 * c.Bounds.size());
        CagdSrfFreeList(all);
        TrivTVFreeList(tvs);
    }
}

TEST(TrivBoundaryOfList, FacesThatOnlyOverlapOrLieApartAreKept)
{
    // Half a box's shift: the touching faces overlap but are not the same.
    TrivTVStruct *shifted = Boxes({{0, 0, 0, 1, 1, 1}, {1, 0.5, 0, 2, 1.5, 1}});
    CagdSrfStruct *skin = TrivBndrySrfsFromTVs(shifted, 1e-4, 1, 1, 0);
    EXPECT_EQ(Faces(skin).size(), 12u);
    CagdSrfFreeList(skin);
    TrivTVFreeList(shifted);

    // A gap above the tolerance keeps both faces, one below it removes them.
    for (const auto &[gap, kept] : {std::pair{1e-3, 12u}, std::pair{1e-6, 10u}}) {
        TrivTVStruct *tvs = Boxes({{0, 0, 0, 1, 1, 1}, {1 + gap, 0, 0, 2, 1, 1}});
        CagdSrfStruct *s = TrivBndrySrfsFromTVs(tvs, 1e-4, 1, 1, 0);
        EXPECT_EQ(Faces(s).size(), kept) << gap;
        CagdSrfFreeList(s);
        TrivTVFreeList(tvs);
    }
}

TEST(TrivBoundaryOfList, CollapsedFacesGoOnlyWhenAsked)
{
    // A triangular prism: the v = 1 side of the box is pinched to the edge
    // x = 0.5, y = 1.
    const double corners[8][3] = {{0, 0, 0},   {1, 0, 0},   {0.5, 1, 0}, {0.5, 1, 0},
                                  {0, 0, 1},   {1, 0, 1},   {0.5, 1, 1}, {0.5, 1, 1}};
    TrivTVStruct *prism = TrivNSPrimGenBox(corners);
    ASSERT_NE(prism, nullptr);
    CagdSrfStruct *kept = TrivBndrySrfsFromTVs(prism, 1e-6, 1, 1, 0);
    EXPECT_EQ(Faces(kept).size(), 6u);
    CagdSrfStruct *skipped = TrivBndrySrfsFromTVs(prism, 1e-6, 1, 1, 1);
    const std::vector<FaceInfo> faces = Faces(skipped);
    EXPECT_EQ(faces.size(), 5u);
    for (const FaceInfo &f : faces)
        EXPECT_FALSE(std::abs(f.Centre.Y - 1.0) < 1e-12 && std::abs(f.Centre.X - 0.5) < 1e-12);
    CagdSrfFreeList(kept);
    CagdSrfFreeList(skipped);
    TrivTVFree(prism);
}

TEST(TrivBoundaryOfList, EmptyInputAndNegativeToleranceGiveNothing)
{
    EXPECT_EQ(TrivBndrySrfsFromTVs(nullptr, 1e-4, 1, 1, 1), nullptr);
    TrivTVStruct *box = TrivNSPrimBox(0, 0, 0, 1, 1, 1);
    EXPECT_EQ(TrivBndrySrfsFromTVs(box, -1.0, 1, 1, 1), nullptr);
    TrivTVFree(box);
}
