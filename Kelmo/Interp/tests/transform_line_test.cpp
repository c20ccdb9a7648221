// The script line generated for a GUI transformation of an object.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "VornInterpEntry.h"
#include "geom.h"

namespace {

constexpr double kDeg = M_PI / 180;

std::string Line(VornHmgnMatType Mat) { return VornInterpGenTransformLine("obj", Mat); }

// Mat = Mat * Factor (Factor applied after what Mat already does).
void Then(VornHmgnMatType Mat, VornHmgnMatType Factor) { MatMultTwo4by4(Mat, Mat, Factor); }

TEST(VornInterpTransformLine, FactorsNameWhatTheMatrixDoes)
{
    VornHmgnMatType m, f;
    MatGenMatTrans(0, 2.5, 0, m);
    EXPECT_EQ(Line(m), "obj = obj * ty( 2.5 );\n");

    MatGenMatTrans(1, 2, 3, m);
    EXPECT_EQ(Line(m), "obj = obj * trans( vector( 1, 2, 3 ));\n");

    MatGenMatScale(1, 3, 1, m);
    EXPECT_EQ(Line(m), "obj = obj * sy( 3 );\n");

    MatGenMatScale(2, 3, 4, m);
    MatGenMatTrans(1, 0, -1, f);
    Then(m, f);
    EXPECT_EQ(Line(m), "obj = obj * scale( vector( 2, 3, 4 )) * trans( vector( 1, 0, -1 ));\n");

    MatGenMatRotX1(30 * kDeg, m);
    MatGenMatRotY1(45 * kDeg, f);
    Then(m, f);
    MatGenMatRotZ1(60 * kDeg, f);
    Then(m, f);
    MatGenMatUnifScale(0.5, f);
    Then(m, f);
    MatGenMatTrans(7, 0, 0, f);
    Then(m, f);
    EXPECT_EQ(Line(m), "obj = obj * rx( 30 ) * ry( 45 ) * rz( 60 ) * sc( 0.5 ) * tx( 7 );\n");

    MatGenUnitMat(m);
    EXPECT_EQ(Line(m), "obj = obj;\n");
}

TEST(VornInterpTransformLine, GimbalLockedRotationStillRebuildsTheMatrix)
{
    VornHmgnMatType m, f;
    MatGenMatRotX1(20 * kDeg, m);
    MatGenMatRotY1(90 * kDeg, f);
    Then(m, f);
    MatGenMatRotZ1(10 * kDeg, f);
    Then(m, f);
    // X and Z turn about one axis here: whatever split is chosen, the angles
    // must give back the same rotation.
    VornHmgnMatType rot;
    double scale[3], trans[3], angles[3];
    ASSERT_TRUE(GMMatrixToTransform(m, scale, rot, trans));
    ASSERT_TRUE(GMQuatMatrixToAngles(rot, angles));
    VornHmgnMatType rebuilt;
    MatGenMatRotX1(angles[0], rebuilt);
    MatGenMatRotY1(angles[1], f);
    Then(rebuilt, f);
    MatGenMatRotZ1(angles[2], f);
    Then(rebuilt, f);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(rebuilt[i][j], m[i][j], 1e-9) << i << ", " << j;
}

TEST(VornInterpTransformLine, MatricesTheFactorsCannotRebuildAreWrittenWhole)
{
    VornHmgnMatType m, f;
    MatGenMatScale(-1, 1, 1, m); // a reflection has no angles
    m[3][1] = 4;
    EXPECT_EQ(Line(m), "obj = obj * homomat( list( list(-1, 0, 0, 0), list(0, 1, 0, 0), "
                       "list(0, 0, 1, 0), list(0, 4, 0, 1)));\n");

    // Rotation first, then a scale that is not uniform: the rows are no
    // longer orthogonal, rotations times a scale cannot say it.
    MatGenMatRotZ1(30 * kDeg, m);
    MatGenMatScale(2, 1, 1, f);
    Then(m, f);
    EXPECT_EQ(Line(m).find("homomat"), 12u) << Line(m);

    // Axis scales whose average is 1 still scale.
    MatGenMatScale(1.1, 0.9, 1, m);
    EXPECT_EQ(Line(m), "obj = obj * homomat( list( list(1.1, 0, 0, 0), list(0, 0.9, 0, 0), "
                       "list(0, 0, 1, 0), list(0, 0, 0, 1)));\n");

    MatGenMatUnifScale(0, m); // flattened to a point
    EXPECT_EQ(Line(m).find("homomat"), 12u) << Line(m);
}

} // namespace
