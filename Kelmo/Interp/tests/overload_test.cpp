// Operators on values: results, their kinds, and the errors they set.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "VornOverload.h"
#include "VornPrintValue.h"
#include "attr.h"
#include "cagd.h"
#include "geom.h"
#include "mdl.h"

namespace {

// Temporaries of this type live until the end of the full expression, so operands built inside a
// call outlast the evaluation, and U.Str of a temporary result is still valid while it is
// compared.
struct ObjFree {
    void operator()(VPObjectStruct *Obj) const { VPFreeObject(Obj); }
};
using Obj = std::unique_ptr<VPObjectStruct, ObjFree>;

Obj Num(double V) { return Obj(VPGenNUMValObject(V)); }
Obj Str(const char *S) { return Obj(VPGenSTRObject(S)); }
Obj Pt(double X, double Y, double Z) { return Obj(VPGenPTObject(&X, &Y, &Z)); }
Obj Vec(double X, double Y, double Z) { return Obj(VPGenVECObject(&X, &Y, &Z)); }
// Only the upper left 2 by 2 block is set; the rest stays the unit matrix. The determinant is
// therefore A * D - B * C, which makes Mat(1, 1, 1, 1) singular.
Obj Mat(double A, double B, double C, double D)
{
    VornHmgnMatType m;
    MatGenUnitMat(m);
    m[0][0] = A, m[0][1] = B, m[1][0] = C, m[1][1] = D;
    return Obj(VPGenMATObject(m));
}

// Does not touch Code before the call, so the caller chooses a start value that differs from the
// expected one: 0 where an error is expected, -1 where success is.
Obj Eval(int Op, const Obj &L, const Obj &R, int *Code)
{
    return Obj(OverLoadEvalValues(Op, L.get(), R.get(), Code));
}

// For pairs that must succeed: code starts at -1, so the check for 0 also proves that the
// evaluator reports success and does not merely leave the code alone.
Obj EvalOk(int Op, const Obj &L, const Obj &R)
{
    int code = -1;
    Obj result = Eval(Op, L, R, &code);
    EXPECT_EQ(code, 0);
    EXPECT_NE(result, nullptr);
    return result;
}

TEST(VornOverload, NumbersFollowArithmetic)
{
    struct Case {
        int Op;
        double L, R, Expected;
    } cases[] = {
        {kOverloadPlus, 2, 3, 5},  {kOverloadMinus, 2, 3, -1}, {kOverloadMult, 2, 3, 6},
        {kOverloadDiv, 3, 2, 1.5}, {kOverloadPower, 2, 10, 1024},
    };
    // 3 / 2 must give 1.5, which rules out integer division.
    for (const Case &c : cases) {
        Obj r = EvalOk(c.Op, Num(c.L), Num(c.R));
        ASSERT_EQ(r->ObjType, VP_OBJ_NUMERIC);
        EXPECT_DOUBLE_EQ(r->U.R, c.Expected) << c.Op;
    }
}

// A failed evaluation returns no object at all, only the code; there is no infinite or zero result
// to test for.
TEST(VornOverload, DivisionByZeroIsError13)
{
    int code = 0;
    EXPECT_EQ(Eval(kOverloadDiv, Num(1), Num(0), &code), nullptr);
    EXPECT_EQ(code, IE_ERR_DIV_BY_ZERO);
}

TEST(VornOverload, StringsConcatenateWithNumbers)
{
    // With "+" a number is cut towards zero before it is joined: 12.7 becomes "12" and, below,
    // -3.9 becomes "-3" and not "-4". The side of the number decides where its digits go.
    EXPECT_STREQ(EvalOk(kOverloadPlus, Str("ab"), Num(12.7))->U.Str, "ab12");
    EXPECT_STREQ(EvalOk(kOverloadPlus, Num(12.7), Str("ab"))->U.Str, "12ab");
    EXPECT_STREQ(EvalOk(kOverloadPlus, Num(-3.9), Str("x"))->U.Str, "-3x");
    // For two strings "+" and "^" do the same. They differ only next to a number, where "^" writes
    // it in the float format and "+" as an integer.
    EXPECT_STREQ(EvalOk(kOverloadPlus, Str("ab"), Str("cd"))->U.Str, "abcd");
    EXPECT_STREQ(EvalOk(kOverloadPower, Str("ab"), Str("cd"))->U.Str, "abcd");
    // The float format pads to 16 characters.
    EXPECT_STREQ(EvalOk(kOverloadPower, Str("s"), Num(1.5))->U.Str, "s1.5             ");
    // A number far outside int's range is clamped, not undefined.
    EXPECT_STREQ(EvalOk(kOverloadPlus, Str(""), Num(1e30))->U.Str, "2147483647");
    // Long strings are not cut when joined with each other.
    std::string longText(2000, 'q');
    Obj joined = EvalOk(kOverloadPlus, Str(longText.c_str()), Str(longText.c_str()));
    EXPECT_EQ(std::string(joined->U.Str).size(), 4000u);
    // Next to a number a string keeps at most 255 characters.
    Obj cut = EvalOk(kOverloadPlus, Str(longText.c_str()), Num(1));
    // 255 kept characters and the digit make 256 in all; the string is shortened and the number
    // stays whole.
    EXPECT_EQ(std::string(cut->U.Str), std::string(255, 'q') + "1");
}

TEST(VornOverload, PointsAndVectors)
{
    // A sum or difference of points is a vector even when both operands are points; here z is 3 +
    // 1 = 4.
    Obj sum = EvalOk(kOverloadPlus, Pt(1, 2, 3), Vec(1, 1, 1));
    EXPECT_EQ(sum->ObjType, VP_OBJ_VECTOR);
    EXPECT_DOUBLE_EQ(sum->U.Vec[2], 4);
    Obj diff = EvalOk(kOverloadMinus, Pt(1, 2, 3), Pt(1, 1, 1));
    EXPECT_EQ(diff->ObjType, VP_OBJ_VECTOR);
    EXPECT_DOUBLE_EQ(diff->U.Vec[1], 1);
    // 1 * 4 + 2 * 5 + 3 * 6 = 32; the result is a plain number.
    Obj dot = EvalOk(kOverloadMult, Vec(1, 2, 3), Vec(4, 5, 6));
    EXPECT_DOUBLE_EQ(dot->U.R, 32);
    // Cross product of the right and then the left operand.
    Obj cross = EvalOk(kOverloadPower, Pt(1, 0, 0), Pt(0, 1, 0));
    // (0, 1, 0) x (1, 0, 0) points down the z axis. The usual order, left x right, would give +1,
    // so the sign pins the operand order.
    EXPECT_EQ(cross->ObjType, VP_OBJ_VECTOR);
    EXPECT_DOUBLE_EQ(cross->U.Vec[2], -1);
    // Scaling keeps the kind of the operand, unlike the sums above: a point stays a point.
    Obj scaled = EvalOk(kOverloadMult, Num(2), Pt(1, 2, 3));
    EXPECT_EQ(scaled->ObjType, VP_OBJ_POINT);
    EXPECT_DOUBLE_EQ(scaled->U.Pt[2], 6);
}

TEST(VornOverload, TwoPointsMakeAPolylineThatGrowsAtEitherEnd)
{
    // "/" of two points starts a polyline of two vertices. Applied to a polyline and a point it
    // appends, while a point on the left is put in front, so the operand order picks the end that
    // grows.
    Obj line = EvalOk(kOverloadDiv, Pt(0, 0, 0), Pt(1, 0, 0));
    ASSERT_EQ(line->ObjType, VP_OBJ_POLY);
    EXPECT_TRUE(VP_IS_POLYLINE_OBJ(line.get()));
    EXPECT_EQ(VPVrtxListLen(line->U.Pl->PVertex), 2);
    Obj appended = EvalOk(kOverloadDiv, line, Pt(2, 0, 0));
    EXPECT_EQ(VPVrtxListLen(appended->U.Pl->PVertex), 3);
    EXPECT_DOUBLE_EQ(VPGetLastVrtx(appended->U.Pl->PVertex)->Coord[0], 2);
    Obj prepended = EvalOk(kOverloadPlus, Pt(-1, 0, 0), line);
    EXPECT_DOUBLE_EQ(prepended->U.Pl->PVertex->Coord[0], -1);
    // The operand itself is untouched.
    EXPECT_EQ(VPVrtxListLen(line->U.Pl->PVertex), 2);
}

TEST(VornOverload, MatrixPowers)
{
    Obj m = Mat(1, 1, 0, 1); // a shear: m^n has n in the corner
    // An exponent slightly above a whole number counts as that number. The tolerance is one-sided:
    // 2.9999999 is refused below.
    Obj cube = EvalOk(kOverloadPower, m, Num(3.000001));
    EXPECT_DOUBLE_EQ((*cube->U.Mat)[0][1], 3);
    // The number may stand on the left as well and is still the exponent: this is m squared, with
    // 2 in the corner.
    Obj squared = EvalOk(kOverloadPower, Num(2), m);
    EXPECT_DOUBLE_EQ((*squared->U.Mat)[0][1], 2);
    // -1 asks for the inverse; the inverse of the shear has -1 in the corner.
    Obj inverse = EvalOk(kOverloadPower, m, Num(-1));
    EXPECT_DOUBLE_EQ((*inverse->U.Mat)[0][1], -1);
    // -2 means the transpose and not the square of the inverse: the 1 moves to [1][0], while an
    // inverse squared would have -2 at [0][1].
    Obj transpose = EvalOk(kOverloadPower, m, Num(-2));
    EXPECT_DOUBLE_EQ((*transpose->U.Mat)[1][0], 1);
    Obj unit = EvalOk(kOverloadPower, m, Num(0));
    EXPECT_TRUE(MatIsUnitMatrix(*unit->U.Mat, 1e-12));

    // Apart from -1 and -2 a negative exponent such as -3 has no meaning, and fractions have none
    // either. They all give the same code and no object.
    for (double bad : {2.9999999, -3.0, 0.5}) {
        int code = 0;
        EXPECT_EQ(Eval(kOverloadPower, m, Num(bad), &code), nullptr) << bad;
        EXPECT_EQ(code, IE_ERR_MAT_POWER) << bad;
    }
    int code = 0;
    // 1 * 1 - 1 * 1 = 0, so there is no inverse; this reports the same code as a bad exponent.
    EXPECT_EQ(Eval(kOverloadPower, Mat(1, 1, 1, 1), Num(-1), &code), nullptr);
    EXPECT_EQ(code, IE_ERR_MAT_POWER);
}

// Points are rows multiplied from the left, with the translation in the last row of the matrix. So
// (1, 1, 1) moves to (2, 3, 4), and applying the matrix twice adds up the shifts: [3][1] is 2 + 2
// = 4.
TEST(VornOverload, MatricesTransformAndCombine)
{
    VornHmgnMatType t;
    MatGenMatTrans(1, 2, 3, t);
    Obj trans(VPGenMATObject(t));
    Obj moved = EvalOk(kOverloadMult, Pt(1, 1, 1), trans);
    EXPECT_EQ(moved->ObjType, VP_OBJ_POINT);
    EXPECT_DOUBLE_EQ(moved->U.Pt[2], 4);
    Obj twice = EvalOk(kOverloadMult, trans, trans);
    EXPECT_DOUBLE_EQ((*twice->U.Mat)[3][1], 4);
    Obj sum = EvalOk(kOverloadPlus, Mat(1, 0, 0, 1), Mat(1, 0, 0, 1));
    EXPECT_DOUBLE_EQ((*sum->U.Mat)[0][0], 2);
}

// "+" joins the members of the two lists into one and does not nest the second list in the first,
// so the length is 1 + 1.
TEST(VornOverload, ListsAppend)
{
    Obj a(VPGenLISTObject(nullptr));
    VPListObjectAppend(a.get(), VPGenNUMValObject(1));
    Obj b(VPGenLISTObject(nullptr));
    VPListObjectAppend(b.get(), VPGenNUMValObject(2));
    Obj both = EvalOk(kOverloadPlus, a, b);
    EXPECT_EQ(VPListObjectLength(both.get()), 2);
}

// The evaluator takes the operand of a unary minus on the right, with null on the left. The type
// check does it the other way round and takes its mask on the left.
TEST(VornOverload, UnaryMinusReverses)
{
    int code = 0;
    Obj neg(OverLoadEvalValues(kOverloadUnaryMinus, nullptr, Vec(1, -2, 3).get(), &code));
    ASSERT_NE(neg, nullptr);
    EXPECT_DOUBLE_EQ(neg->U.Vec[1], 2);
}

// Two refusals that must stay apart: STRING - STRING is not a defined pair and is a type mismatch,
// while POLY + POLY is a defined pair whose evaluation fails.
TEST(VornOverload, UndefinedPairsAndMissingKernelFamilies)
{
    int code = 0;
    EXPECT_EQ(Eval(kOverloadMinus, Str("a"), Str("b"), &code), nullptr);
    EXPECT_EQ(code, IE_ERR_TYPE_MISMATCH);
    // The Boolean family is not in this build: a Boolean error, not a value.
    VPPolygonStruct *pl = VPAllocPolygon(0, VPAllocVertex2(nullptr), nullptr);
    Obj poly(VPGenPOLYObject(pl));
    EXPECT_EQ(Eval(kOverloadPlus, poly, poly, &code), nullptr);
    EXPECT_EQ(code, IE_ERR_BOOLEAN_ERR);
}

// A surface takes part in a model Boolean through a model made once and kept
// on it (attribute 77): the second use finds the same model.
TEST(VornOverload, SurfaceModelIsMadeOnceAndKept)
{
    Obj srf(VPGenSRFObject(CagdPrimPlaneSrf(0, 0, 1, 1, 0)));
    // A plain pointer, because the model stays attached to the surface; wrapping it in Obj would
    // free it a second time when srf goes.
    const VPObjectStruct *first = OverLoadGetModel(srf.get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ObjType, VP_OBJ_MODEL);
    EXPECT_EQ(AttrIDGetObjectObjAttrib(srf.get(), 77), first);
    // Compares the pointers and not the shapes, so a rebuilt but equal model would fail.
    EXPECT_EQ(OverLoadGetModel(srf.get()), first);
    // A model operand is its own model form.
    Obj model(VPGenMODELObject(MdlModelCopy(first->U.Mdls)));
    // The operand is built from a copy of the model, so model and srf each free their own.
    EXPECT_EQ(OverLoadGetModel(model.get()), model.get());
}

// Each type is one bit of a mask. The rows sample defined and undefined pairs, including cases
// where the result differs from both operands, such as POINT * VECTOR giving NUMERIC.
TEST(VornOverloadTypes, BinaryAndUnaryTables)
{
    struct Case {
        int Op;
        std::uint32_t L, R;
        bool Defined;
        std::uint32_t Result;
    } cases[] = {
        {kOverloadPlus, 0x2, 0x2, true, 0x2},        // NUMERIC + NUMERIC
        {kOverloadPlus, 0x2, 0x100, true, 0x100},    // NUMERIC + STRING
        {kOverloadMinus, 0x100, 0x100, false, 0},    // STRING - STRING
        {kOverloadMult, 0x4, 0x8, true, 0x2},        // POINT * VECTOR -> NUMERIC
        {kOverloadMult, 0x20, 0x10000, true, 0x10000}, // MATRIX * MULTIVAR
        {kOverloadDiv, 0x4, 0x4, true, 0x1},         // POINT / POINT -> POLY
        {kOverloadDiv, 0x20000, 0x20000, true, 0x20000}, // VMODEL / VMODEL passes
        {kOverloadPower, 0x20, 0x2, true, 0x20},     // MATRIX ^ NUMERIC
        {kOverloadPower, 0x8, 0x4, true, 0x8},       // VECTOR ^ POINT
        {kOverloadPlus, 0x200, 0x200, true, 0x200},  // LIST + LIST
        {kOverloadMult, 0x200, 0x2, false, 0},       // LIST * NUMERIC
    };
    for (const Case &c : cases) {
        std::uint32_t result = 0;
        EXPECT_EQ(OverLoadTypeCheck(c.Op, c.L, c.R, &result), c.Defined) << c.Op << " " << c.L;
        // The result mask is compared only for defined pairs; for the others just the refusal
        // counts.
        if (c.Defined) {
            EXPECT_EQ(result, c.Result) << c.Op << " " << c.L;
        }
    }
    std::uint32_t result = 0;
    // The operand's mask goes on the left here and the right one is 0.
    EXPECT_TRUE(OverLoadTypeCheck(kOverloadUnaryMinus, 0x100, 0, &result));
    EXPECT_EQ(result, 0x100u);
    EXPECT_FALSE(OverLoadTypeCheck(kOverloadUnaryMinus, 0x1000, 0, &result)); // TRIVAR
}

// With several bits set, the check tries the combinations and succeeds if at least one is defined;
// the result is the union of the results of those pairs.
TEST(VornOverloadTypes, MasksOfSeveralBitsUniteTheDefinedPairs)
{
    std::uint32_t result = 0;
    // NUMERIC or STRING, plus NUMERIC: NUMERIC or STRING.
    EXPECT_TRUE(OverLoadTypeCheckMasks(kOverloadPlus, 0x102, 0x2, &result));
    // 0x102 is STRING (0x100) with NUMERIC (0x2). NUMERIC + NUMERIC adds 0x2 and STRING + NUMERIC
    // adds 0x100.
    EXPECT_EQ(result, 0x102u);
    // Unary minus over POLY|TRIVAR: only POLY is defined.
    EXPECT_TRUE(OverLoadTypeCheckMasks(kOverloadUnaryMinus, 0x1001, 0, &result));
    EXPECT_EQ(result, 0x1u);
    // An empty right mask accepts nothing but unary minus; an empty left nothing.
    EXPECT_FALSE(OverLoadTypeCheckMasks(kOverloadPlus, 0x2, 0, &result));
    EXPECT_FALSE(OverLoadTypeCheckMasks(kOverloadPlus, 0, 0x2, &result));
    // STRING - anything is never defined.
    EXPECT_FALSE(OverLoadTypeCheckMasks(kOverloadMinus, 0x100, 0x7ffff, &result));
}

} // namespace

// ---- Through the interpreter's entry.
#include "InterpTestFixture.h"

namespace {

TEST_F(InterpTest, OperatorsEvaluateInScripts)
{
    // The results match those of the direct tests above. The power 0 gives the unit matrix
    // whatever view_mat holds, so the check does not depend on its start value.
    Run("a = \"ab\" + 12.7;\nm = view_mat ^ 0;\nv = point(1, 0, 0) ^ point(0, 1, 0);\n");
    VPObjectStruct *a = VornDBFindObject("A");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->ObjType, VP_OBJ_STRING);
    EXPECT_STREQ(a->U.Str, "ab12");
    VPObjectStruct *m = VornDBFindObject("M");
    ASSERT_NE(m, nullptr) << Output();
    EXPECT_TRUE(MatIsUnitMatrix(*m->U.Mat, 1e-9));
    VPObjectStruct *v = VornDBFindObject("V");
    ASSERT_NE(v, nullptr);
    EXPECT_DOUBLE_EQ(v->U.Vec[2], -1);
}

TEST_F(InterpTest, OperatorErrorsNameTheExpression)
{
    Run("x = 1 / 0;");
    // The expression is printed back from the parsed tree, which is why the blanks of "1 / 0" are
    // gone.
    EXPECT_NE(Output().find("Eval Error: Division by zero - Expression \"1/0\""),
              std::string::npos)
        << Output();
    Run("y = view_mat ^ 2.9999999;");
    EXPECT_NE(Output().find("Eval Error: Wrong range or not exists, operator - Expression"),
              std::string::npos)
        << Output();
    // Parsing enters new names in the data base, so the failed assignment must also leave no Y
    // behind.
    EXPECT_EQ(VornDBFindObject("Y"), nullptr);
}

} // namespace
