// Double normals of an ellipse: its two axes, nothing else.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "geom.h"
#include "mvar_crv_diameter.h"

namespace {

TEST(CrvDiameter, EllipseAxes)
{
    // x^2/4 + y^2 = 1: the chords normal at both ends are the major axis
    // (length 4) and the minor axis (length 2).
    const double centre[3] = {0, 0, 0};
    CagdCrvStruct *c = BspCrvCreateCircle(centre, 1.0);
    ASSERT_NE(c, nullptr);
    VornHmgnMatType m;
    MatGenMatScale(2, 1, 1, m);
    CagdCrvMatTransform(c, m);
    MvarPtStruct *pairs = MvarCrvDiameter(c, 0.02, 1e-12);
    ASSERT_NE(pairs, nullptr);
    std::vector<double> lengths;
    for (const MvarPtStruct *p = pairs; p != nullptr; p = p->Pnext) {
        double a[3], b[3];
        CagdCrvEvalToE3(c, p->Pt[0], a);
        CagdCrvEvalToE3(c, p->Pt[1], b);
        EXPECT_LT(p->Pt[0], p->Pt[1]);
        lengths.push_back(std::hypot(a[0] - b[0], a[1] - b[1]));
        // Each is an axis: the chord passes through the centre.
        EXPECT_NEAR(a[0] + b[0], 0, 1e-8);
        EXPECT_NEAR(a[1] + b[1], 0, 1e-8);
    }
    ASSERT_EQ(lengths.size(), 2u);
    std::sort(lengths.begin(), lengths.end());
    EXPECT_NEAR(lengths[0], 2, 1e-8);
    EXPECT_NEAR(lengths[1], 4, 1e-8);
    MvarPtFreeList(pairs);
    CagdCrvFree(c);
}

} // namespace
