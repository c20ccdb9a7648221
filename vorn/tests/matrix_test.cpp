// 4x4 matrices for row vectors ([x y z 1] * M, translation in row 3) and the
// 3-vector helpers, checked against closed forms and algebraic identities.
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom.h"

namespace {

// Standard C++ before C++20 has no constant for pi, and M_PI is only an extension.
const double kPi = std::acos(-1.0);

// Wraps the array in a struct so that matrices can be returned, assigned and captured by value,
// which a bare C array does not allow.
struct Mat4 {
    VornHmgnMatType M;
};

Mat4 Identity()
{
    Mat4 m;
    MatGenUnitMat(m.M);
    return m;
}

// Works on copies and writes to a separate result, so this is the unaliased product that the
// aliasing tests compare with. For row vectors, A acts before B.
Mat4 Product(const Mat4 &A, const Mat4 &B)
{
    Mat4 a = A, b = B, r;
    MatMultTwo4by4(r.M, a.M, b.M);
    return r;
}

// EXPECT_NEAR accepts a difference equal to the tolerance, so a Tol of 0 asks for equal values.
void ExpectMatNear(const double Actual[4][4], const double Expected[4][4], double Tol)
{
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            EXPECT_NEAR(Actual[i][j], Expected[i][j], Tol) << "entry [" << i << "][" << j << "]";
}

void ExpectVecNear(const double *Actual, const double *Expected, int N, double Tol)
{
    for (int i = 0; i < N; i++)
        EXPECT_NEAR(Actual[i], Expected[i], Tol) << "coordinate " << i;
}

// A well-conditioned affine matrix: scale (0.5..2) * rotations * translation.
Mat4 RandomAffine(std::mt19937 &Rng)
{
    // Scales of at least 0.5 keep the determinant at 0.125 or more, so these matrices stay well
    // away from singular.
    std::uniform_real_distribution<double> scale(0.5, 2.0), angle(-kPi, kPi), shift(-10.0, 10.0);
    Mat4 s, rx, ry, rz, t;
    MatGenMatScale(scale(Rng), scale(Rng), scale(Rng), s.M);
    MatGenMatRotX1(angle(Rng), rx.M);
    MatGenMatRotY1(angle(Rng), ry.M);
    MatGenMatRotZ1(angle(Rng), rz.M);
    MatGenMatTrans(shift(Rng), shift(Rng), shift(Rng), t.M);
    // The innermost product acts first: scale, then the turns about x, y and z, then the shift.
    // With the translation last, row 3 holds the shift unchanged.
    return Product(Product(Product(Product(s, rx), ry), rz), t);
}

// The handlers are plain functions with no context argument, so their messages are collected in
// these shared vectors.
std::vector<std::string> FatalTexts;
std::vector<std::string> WarningTexts;
void RecordFatal(const char *Msg) { FatalTexts.emplace_back(Msg); }
void RecordWarning(const char *Msg) { WarningTexts.emplace_back(Msg); }

// Installs recording fatal and warning handlers for the life of a test.
struct RecordingHandlers {
    // These initializers run before the constructor body, so each one installs a handler and keeps
    // the previous one for the destructor.
    VornPrintFuncType OldFatal = VornSetFatalErrorFunc(RecordFatal);
    VornPrintFuncType OldWarning = VornSetWarningMsgFunc(RecordWarning);
    // With no handler of its own, the geometry library reports through the general fatal handler,
    // as text that RecordFatal can store.
    VornLibFatalErrorFuncType OldGeom = VornGeomSetFatalErrorFunc(nullptr);
    RecordingHandlers()
    {
        FatalTexts.clear();
        WarningTexts.clear();
    }
    // Runs even when a failed ASSERT leaves the test early, so the handlers do not leak into the
    // next test.
    ~RecordingHandlers()
    {
        VornSetFatalErrorFunc(OldFatal);
        VornSetWarningMsgFunc(OldWarning);
        VornGeomSetFatalErrorFunc(OldGeom);
    }
};

} // namespace

TEST(MatrixGen, ElementaryMatricesMatchClosedForms)
{
    const double c6 = std::cos(kPi / 6), s6 = std::sin(kPi / 6);
    using Gen = std::function<void(VornHmgnMatType)>;
    struct Case {
        const char *Name;
        Gen Make;
        // The same translation gives 1+4, 2-5, 3+6 = 5, -3, 9 for a point and leaves a vector as
        // it is, because its w of 0 cancels row 3.
        bool IsPoint; // point (w = 1) or vector (w = 0)
        double In[3], Expected[3];
    };
    // Positive angles turn x to y, y to z and z to x. Each quarter turn is tried on two axes,
    // since one axis alone would exercise only one of the two sine entries and miss a wrong sign
    // in the other.
    const Case cases[] = {
        {"translate point", [](auto M) { MatGenMatTrans(4, -5, 6, M); }, true, {1, 2, 3}, {5, -3, 9}},
        {"translate vector", [](auto M) { MatGenMatTrans(4, -5, 6, M); }, false, {1, 2, 3}, {1, 2, 3}},
        {"scale", [](auto M) { MatGenMatScale(2, 3, -4, M); }, true, {1, 1, 1}, {2, 3, -4}},
        {"uniform scale", [](auto M) { MatGenMatUnifScale(2.5, M); }, true, {1, -2, 4}, {2.5, -5, 10}},
        {"rot x 90 of y", [](auto M) { MatGenMatRotX1(kPi / 2, M); }, true, {0, 1, 0}, {0, 0, 1}},
        {"rot x 90 of z", [](auto M) { MatGenMatRotX1(kPi / 2, M); }, true, {0, 0, 1}, {0, -1, 0}},
        {"rot y 90 of z", [](auto M) { MatGenMatRotY1(kPi / 2, M); }, true, {0, 0, 1}, {1, 0, 0}},
        {"rot y 90 of x", [](auto M) { MatGenMatRotY1(kPi / 2, M); }, true, {1, 0, 0}, {0, 0, -1}},
        {"rot z 90 of x", [](auto M) { MatGenMatRotZ1(kPi / 2, M); }, true, {1, 0, 0}, {0, 1, 0}},
        {"rot z 90 of y", [](auto M) { MatGenMatRotZ1(kPi / 2, M); }, true, {0, 1, 0}, {-1, 0, 0}},
        {"rot x 30 of y", [](auto M) { MatGenMatRotX1(kPi / 6, M); }, true, {0, 1, 0}, {0, c6, s6}},
        {"rot y 30 of z", [](auto M) { MatGenMatRotY1(kPi / 6, M); }, true, {0, 0, 1}, {s6, 0, c6}},
        {"rot z 30 of x", [](auto M) { MatGenMatRotZ1(kPi / 6, M); }, true, {1, 0, 0}, {c6, s6, 0}},
        {"rot z 30 keeps z", [](auto M) { MatGenMatRotZ1(kPi / 6, M); }, true, {0, 0, 1}, {0, 0, 1}},
        {"rot x by cos/sin", [=](auto M) { MatGenMatRotX(c6, s6, M); }, false, {0, 0, 1}, {0, -s6, c6}},
        {"rot y by cos/sin", [=](auto M) { MatGenMatRotY(c6, s6, M); }, false, {1, 0, 0}, {c6, 0, -s6}},
        {"rot z by cos/sin", [=](auto M) { MatGenMatRotZ(c6, s6, M); }, false, {0, 1, 0}, {-s6, c6, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        VornHmgnMatType m;
        c.Make(m);
        double out[3];
        if (c.IsPoint)
            MatMultPtby4by4(out, c.In, m);
        else
            MatMultVecby4by4(out, c.In, m);
        // The tolerance is needed because cos(kPi / 2) comes out near 6e-17 and not as 0.
        ExpectVecNear(out, c.Expected, 3, 1e-15);
    }
}

TEST(MatrixGen, UnitMatrixTestHonoursTolerance)
{
    Mat4 m = Identity();
    EXPECT_TRUE(MatIsUnitMatrix(m.M, 0.0));
    m.M[3][1] = 1e-9;
    // The entry is off by 1e-9, which lies between the two tolerances: accepted at 1e-8, refused
    // at 1e-10.
    EXPECT_TRUE(MatIsUnitMatrix(m.M, 1e-8));
    EXPECT_FALSE(MatIsUnitMatrix(m.M, 1e-10));
    m.M[3][1] = 0.0;
    // On the diagonal the deviation is measured from 1, so 1e-6 exceeds the 1e-7 allowed.
    m.M[2][2] = 1.0 + 1e-6;
    EXPECT_FALSE(MatIsUnitMatrix(m.M, 1e-7));
}

TEST(MatrixAlgebra, ProductAppliesLeftOperandFirstAndAllowsAliasing)
{
    Mat4 t, r;
    MatGenMatTrans(1, 0, 0, t.M);
    MatGenMatRotZ1(kPi / 2, r.M);
    const double x[3] = {1, 0, 0};
    double out[3];

    // Shifting first takes (1,0,0) to (2,0,0), which the quarter turn moves to (0,2,0). In the
    // other order the point turns to (0,1,0) and then shifts to (1,1,0).
    Mat4 translateThenRotate = Product(t, r);
    MatMultPtby4by4(out, x, translateThenRotate.M);
    const double expectedTR[3] = {0, 2, 0};
    ExpectVecNear(out, expectedTR, 3, 1e-15);

    Mat4 rotateThenTranslate = Product(r, t);
    MatMultPtby4by4(out, x, rotateThenTranslate.M);
    const double expectedRT[3] = {1, 1, 0};
    ExpectVecNear(out, expectedRT, 3, 1e-15);

    // The result written over either operand equals the unaliased product.
    std::mt19937 rng(7);
    const Mat4 a = RandomAffine(rng), b = RandomAffine(rng), ab = Product(a, b);
    Mat4 left = a, right = b;
    // Each result entry needs a whole row and column of the operands, so writing straight into one
    // of them would spoil values still to be read.
    MatMultTwo4by4(left.M, left.M, right.M);
    ExpectMatNear(left.M, ab.M, 0.0);
    // left was overwritten by the product above and must be restored; right still equals b.
    left = a;
    MatMultTwo4by4(right.M, left.M, right.M);
    ExpectMatNear(right.M, ab.M, 0.0);
    Mat4 square = a;
    const Mat4 aa = Product(a, a);
    // The hardest case: the result and both operands are the same matrix.
    MatMultTwo4by4(square.M, square.M, square.M);
    ExpectMatNear(square.M, aa.M, 0.0);
}

TEST(MatrixAlgebra, TransposeAndElementwiseOperations)
{
    std::mt19937 rng(11);
    const Mat4 a = RandomAffine(rng), b = RandomAffine(rng);
    Mat4 at = a, bt = b, abT;
    MatTranspMatrix(at.M, at.M); // in place
    MatTranspMatrix(bt.M, bt.M);
    Mat4 ab = Product(a, b);
    MatTranspMatrix(ab.M, abT.M);
    const Mat4 btat = Product(bt, at); // (AB)^T = B^T A^T
    ExpectMatNear(abT.M, btat.M, 1e-12);
    // The translation sits in row 3, so transposing moves it to column 3.
    EXPECT_EQ(at.M[0][3], a.M[3][0]);

    Mat4 sum, diff, doubled, x = a, y = b;
    MatAddTwo4by4(sum.M, x.M, y.M);
    MatSubTwo4by4(diff.M, sum.M, y.M);
    // Adding and then subtracting rounds twice, so a small tolerance is needed. Doubling a double
    // is exact, which is why the comparison of doubled with sum allows none.
    ExpectMatNear(diff.M, x.M, 1e-12);
    const double two = 2.0;
    MatScale4by4(doubled.M, x.M, &two);
    MatAddTwo4by4(sum.M, x.M, x.M);
    ExpectMatNear(doubled.M, sum.M, 0.0);
}

TEST(MatrixAlgebra, DeterminantMatchesScalesAndIsMultiplicative)
{
    Mat4 s, r, t;
    MatGenMatScale(2, -3, 0.5, s.M);
    MatGenMatRotY1(0.7, r.M);
    MatGenMatTrans(5, 6, 7, t.M);
    Mat4 srt = Product(Product(s, r), t);
    // Rotation and translation both have determinant 1, so only the scales count: 2 * -3 * 0.5 =
    // -3.
    EXPECT_NEAR(MatDetMatrix(srt.M), -3.0, 1e-12);

    std::mt19937 rng(3);
    std::uniform_real_distribution<double> entry(-2.0, 2.0);
    Mat4 a, b;
    // Fills all sixteen entries. An affine matrix has 0, 0, 0, 1 in its last column, which would
    // hide errors in most of the cofactors.
    for (auto &row : a.M)
        for (double &v : row)
            v = entry(rng);
    for (auto &row : b.M)
        for (double &v : row)
            v = entry(rng);
    Mat4 ab = Product(a, b);
    EXPECT_NEAR(MatDetMatrix(ab.M), MatDetMatrix(a.M) * MatDetMatrix(b.M), 1e-10);

    Mat4 flat;
    MatGenMatScale(1, 1, 0, flat.M);
    EXPECT_EQ(MatDetMatrix(flat.M), 0.0);
}

TEST(MatrixInverse, AffineAndGeneralMatricesInvertToIdentity)
{
    // A fixed seed makes a failing trial repeatable; SCOPED_TRACE names the trial.
    std::mt19937 rng(2024);
    for (int trial = 0; trial < 50; trial++) {
        SCOPED_TRACE(trial);
        Mat4 m = RandomAffine(rng);
        Mat4 inv;
        Mat4 copy = m;
        ASSERT_TRUE(MatInverseMatrix(copy.M, inv.M));
        // Checks both sides, with m still intact because the inversion worked on copy.
        Mat4 left = Product(m, inv), right = Product(inv, m);
        EXPECT_TRUE(MatIsUnitMatrix(left.M, 1e-12));
        EXPECT_TRUE(MatIsUnitMatrix(right.M, 1e-12));

        // In place gives the same inverse.
        ASSERT_TRUE(MatInverseMatrix(copy.M, copy.M));
        ExpectMatNear(copy.M, inv.M, 0.0);
    }

    // A projective matrix whose first pivot is zero needs row exchanges.
    Mat4 p = {{{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 2, 1}, {3, 4, 5, 1}}};
    // With p[0][0] at 0, elimination that kept the rows in their order would divide by zero at the
    // first step.
    Mat4 pInv;
    ASSERT_TRUE(MatInverseMatrix(p.M, pInv.M));
    Mat4 id = Product(p, pInv);
    EXPECT_TRUE(MatIsUnitMatrix(id.M, 1e-12));

    // Singularity is judged relative to the matrix's own scale.
    Mat4 tiny = Identity();
    const double tinyScale = 1e-20;
    // The determinant becomes about 1e-80, so a fixed threshold would call this matrix singular
    // although it is only a scaled identity.
    MatScale4by4(tiny.M, tiny.M, &tinyScale);
    Mat4 tinyInv;
    ASSERT_TRUE(MatInverseMatrix(tiny.M, tinyInv.M));
    // The expected entry is 1e20, so an allowance of 1e8 is a relative error of 1e-12.
    EXPECT_NEAR(tinyInv.M[3][3], 1e20, 1e8);
}

TEST(MatrixInverse, SingularMatrixIsRefusedAndReported)
{
    Mat4 flat, nearlyFlat, zero = {};
    MatGenMatScale(1, 1, 0, flat.M);
    // 1e-17 is not zero, but it is below the precision of a double next to 1, so it must count as
    // singular too.
    MatGenMatScale(1, 1, 1e-17, nearlyFlat.M);
    // The second row is twice the first, so the matrix is singular although no row is zero.
    Mat4 dependentRows = {{{1, 2, 3, 0}, {2, 4, 6, 0}, {0, 0, 1, 0}, {1, 1, 1, 1}}};
    for (Mat4 *m : {&flat, &nearlyFlat, &zero, &dependentRows}) {
        RecordingHandlers handlers;
        Mat4 result;
        // Fills the result with a known value, so that the byte comparison below shows a refused
        // inversion writes nothing to it.
        for (auto &row : result.M)
            for (double &v : row)
                v = 42.0;
        const Mat4 before = result;
        EXPECT_FALSE(MatInverseMatrix(m->M, result.M));
        EXPECT_EQ(std::memcmp(result.M, before.M, sizeof(result.M)), 0);
        // An ASSERT, because the next line reads the first message and there must be one.
        ASSERT_EQ(FatalTexts.size(), 1u);
        EXPECT_EQ(FatalTexts[0], "GEOM_LIB fatal error: Singular matrix\n");
    }

    // A library handler receives the code instead.
    static std::vector<int> codes;
    // The vector is static so that the captureless lambda can reach it, and therefore outlives the
    // test body; a repeated run in the same process would otherwise start with old codes.
    codes.clear();
    VornLibFatalErrorFuncType old = VornGeomSetFatalErrorFunc([](int Code) { codes.push_back(Code); });
    EXPECT_FALSE(MatInverseMatrix(flat.M, flat.M));
    VornGeomSetFatalErrorFunc(old);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0], GEOM_ERR_SINGULAR_MATRIX);
    // The refused call had the same matrix as input and output, so the input must have survived as
    // well.
    EXPECT_EQ(flat.M[2][2], 0.0);
}

TEST(MatrixAlgebra, PointProductDividesByProjectiveWeight)
{
    // w = z: a perspective division onto the plane z = 1.
    Mat4 persp = Identity();
    // Column 3 yields the weight. With these two entries w equals z, so (2,4,2) gets w = 2 and
    // becomes (1,2,1).
    persp.M[2][3] = 1.0;
    persp.M[3][3] = 0.0;
    double p[3] = {2, 4, 2};
    MatMultPtby4by4(p, p, persp.M); // in place
    const double expected[3] = {1, 2, 1};
    ExpectVecNear(p, expected, 3, 1e-15);

    // w = 0 (a point at infinity) is left undivided.
    const double onPlane[3] = {3, 5, 0};
    double out[3];
    // z = 0 makes the weight 0, and dividing would give infinities or NaN.
    MatMultPtby4by4(out, onPlane, persp.M);
    ExpectVecNear(out, onPlane, 3, 0.0);

    double w[4] = {1, 2, 3, 2};
    Mat4 t;
    MatGenMatTrans(10, 20, 30, t.M);
    // The translation is multiplied by the vector's own weight of 2: 1 + 2*10 = 21, 2 + 2*20 = 42,
    // 3 + 2*30 = 63. The weight is kept and nothing is divided.
    MatMultWVecby4by4(w, w, t.M);
    const double expectedW[4] = {21, 42, 63, 2};
    ExpectVecNear(w, expectedW, 4, 0.0);
}

TEST(MatrixFactor, ScaleRotationTranslationAreRecovered)
{
    Mat4 r, t;
    MatGenMatRotX1(0.4, r.M);
    Mat4 ry;
    MatGenMatRotZ1(-1.1, ry.M);
    // r is now a turn about x followed by one about z.
    r = Product(r, ry);
    MatGenMatTrans(-3, 8, 0.25, t.M);

    struct Case {
        double Sx, Sy, Sz, ExpectedScale;
    };
    // The expected factor is the mean length of the three rows: 1, 2 and 6 give 3, whereas the
    // cube root of their product would be about 2.29.
    for (const Case &c : {Case{2.5, 2.5, 2.5, 2.5}, Case{1, 2, 6, 3}, Case{0.1, 0.1, 0.1, 0.1}}) {
        SCOPED_TRACE(c.Sx);
        Mat4 s;
        MatGenMatScale(c.Sx, c.Sy, c.Sz, s.M);
        Mat4 m = Product(Product(s, r), t);
        EXPECT_NEAR(MatScaleFactorMatrix(m.M), c.ExpectedScale, 1e-12);
        Mat4 rot;
        MatRotateFactorMatrix(m.M, rot.M);
        // The scale stands to the left of the rotation and so only stretches its rows; bringing
        // each row back to unit length recovers r even for unequal scales.
        ExpectMatNear(rot.M, r.M, 1e-12);
        double trans[3];
        MatTranslateFactorMatrix(m.M, trans);
        const double expectedTrans[3] = {-3, 8, 0.25};
        // Exact, because row 3 of the scale and rotation product is 0, 0, 0, 1, which picks the
        // translation row unchanged.
        ExpectVecNear(trans, expectedTrans, 3, 0.0);
    }
    // For a uniform scale the average row length is the cube root of |det|.
    Mat4 s;
    MatGenMatUnifScale(-1.7, s.M);
    Mat4 m = Product(Product(s, r), t);
    // The determinant is negative, -1.7 cubed, hence fabs; both sides come to 1.7.
    EXPECT_NEAR(MatScaleFactorMatrix(m.M), std::cbrt(std::fabs(MatDetMatrix(m.M))), 1e-12);
}

TEST(MatrixFactor, RotationOfShearedOrFlatteningMatrixIsOrthonormal)
{
    Mat4 shear = Identity();
    shear.M[1][0] = 0.8; // y gains an x component
    shear.M[2][1] = -0.3;
    Mat4 flat;
    MatGenMatScale(2, 3, 0, flat.M);
    Mat4 allFlat;
    MatGenMatScale(0, 0, 0, allFlat.M);
    // flat has one zero row and allFlat has three, which cannot be normalized, so the factor has
    // to supply unit directions for them.
    for (Mat4 *m : {&shear, &flat, &allFlat}) {
        Mat4 rot;
        MatRotateFactorMatrix(m->M, rot.M);
        Mat4 rotT;
        MatTranspMatrix(rot.M, rotT.M);
        Mat4 id = Product(rot, rotT);
        // A matrix times its transpose is the identity only if its rows have unit length and are
        // perpendicular to each other.
        EXPECT_TRUE(MatIsUnitMatrix(id.M, 1e-12));
        // A determinant of +1 and not -1 rules out a mirrored set of axes.
        EXPECT_NEAR(MatDetMatrix(rot.M), 1.0, 1e-12);
    }
    // Gram-Schmidt keeps the direction of the x row.
    Mat4 rot;
    Mat4 tilted = Identity();
    tilted.M[0][1] = 1.0;
    // The x row is (1,1,0), of length sqrt(2), so each of its first two entries becomes sqrt(0.5)
    // while the direction stays.
    MatRotateFactorMatrix(tilted.M, rot.M);
    EXPECT_NEAR(rot.M[0][0], std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(rot.M[0][1], std::sqrt(0.5), 1e-15);
}

TEST(MatrixVector, NormalizeWarnsOnZeroLengthAndKeepsTheVector)
{
    RecordingHandlers handlers;
    double v[3] = {3, 0, -4};
    GMVecNormalize(v);
    const double unit[3] = {0.6, 0, -0.8};
    // The length is 5, giving 3/5 and -4/5.
    ExpectVecNear(v, unit, 3, 1e-15);
    EXPECT_TRUE(WarningTexts.empty());

    double tiny[3] = {1e-31, 0, 0};
    // A length of 1e-31 is an ordinary double that could be divided by, but it falls under the
    // limit for zero length: one warning, and the vector stays as it was.
    GMVecNormalize(tiny);
    EXPECT_EQ(tiny[0], 1e-31);
    ASSERT_EQ(WarningTexts.size(), 1u);
    EXPECT_EQ(WarningTexts[0], "Attempt to normalize a zero length vector\n");
}

TEST(MatrixVector, CrossProductIsRightHandedAndMayAlias)
{
    double x[3] = {1, 0, 0};
    const double y[3] = {0, 1, 0};
    // x is both an operand and the result, so all three components must be computed before any is
    // stored. Swapped operands would give (0,0,-1).
    GMVecCrossProd(x, x, y);
    const double z[3] = {0, 0, 1};
    ExpectVecNear(x, z, 3, 0.0);

    const double a[3] = {1, 2, 3}, b[3] = {-2, 0.5, 4};
    double c[3];
    GMVecCrossProd(c, a, b);
    EXPECT_NEAR(GMVecDotProd(c, a), 0.0, 1e-14);
    EXPECT_NEAR(GMVecDotProd(c, b), 0.0, 1e-14);
    // |a x b|^2 = |a|^2 |b|^2 - (a.b)^2
    const double ab = GMVecDotProd(a, b), la = GMVecLength(a), lb = GMVecLength(b);
    // In numbers: a.b = -2 + 1 + 12 = 11, |a|^2 = 14 and |b|^2 = 20.25, so both sides are 283.5 -
    // 121 = 162.5. Together with the two dot products this fixes the result up to its sign.
    EXPECT_NEAR(GMVecLength(c) * GMVecLength(c), la * la * lb * lb - ab * ab, 1e-12);
}
