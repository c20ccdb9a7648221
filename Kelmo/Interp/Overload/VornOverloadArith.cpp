// Operators on numbers, strings, points and vectors.
#include <climits>
#include <cmath>
#include <string>

#include "VornOverload.h"
#include "VornOverloadInternal.h"
#include "VornPrintValue.h"
#include "geom.h"

namespace vorn_overload {

namespace {

// The text that "+" writes for a number: truncated toward zero, clamped so
// that the conversion to int stays defined.
std::string IntegerText(double Value)
{
    // Without this test NaN would come out as 2147483647, since fmin and fmax return the other
    // argument when one is NaN.
    if (std::isnan(Value))
        return "0";
    // 2.9 gives "2", -2.9 gives "-2" and 1e12 gives "2147483647".
    double clamped = std::fmax(std::fmin(std::trunc(Value), INT_MAX), INT_MIN);
    return std::to_string(static_cast<int>(clamped));
}

// "+" takes at most 255 characters of a string next to a number.
constexpr size_t kMaxStringPart = 255;

// A null string counts as empty. The cut applies to "+" with a number only; "^" and the joining of
// two strings use the full text.
std::string StringPart(const VPObjectStruct *Obj)
{
    std::string text = Obj->U.Str != nullptr ? Obj->U.Str : "";
    if (text.size() > kMaxStringPart)
        text.resize(kMaxStringPart);
    return text;
}

Outcome Number(double Value) { return Result(VPGenNUMValObject(Value)); }

Outcome NumberPair(int Operator, double L, double R)
{
    switch (Operator) {
    case kOverloadPlus:
        return Number(L + R);
    case kOverloadMinus:
        return Number(L - R);
    case kOverloadMult:
        return Number(L * R);
    case kOverloadDiv:
        // Only an exact zero, of either sign, is an error; a tiny divisor goes through and may
        // give infinity.
        if (R == 0.0)
            return Failure(IE_ERR_DIV_BY_ZERO);
        return Number(L / R);
    case kOverloadPower:
        // The result of pow is passed on as it is, so -8 to the power 0.5 yields a NaN number and
        // not an error.
        return Number(std::pow(L, R));
    }
    return NoFit();
}

Outcome Text(const std::string &Value) { return Result(VPGenSTRObject(Value.c_str())); }

// "+" writes the number as an integer, "^" in the current float format: 2.7 + "ab" is "2ab",
// whereas "^" keeps the fraction. The texts are joined in operand order, so "ab" + 2.7 is "ab2".
Outcome NumberWithString(int Operator, const VPObjectStruct *L, const VPObjectStruct *R)
{
    bool numberFirst = L->ObjType == VP_OBJ_NUMERIC;
    const VPObjectStruct *number = numberFirst ? L : R;
    const VPObjectStruct *string = numberFirst ? R : L;
    std::string numberText;
    std::string stringText;
    if (Operator == kOverloadPlus) {
        numberText = IntegerText(number->U.R);
        stringText = StringPart(string);
    } else if (Operator == kOverloadPower) {
        numberText = VornFormatWithFloatFormat(number->U.R);
        stringText = string->U.Str != nullptr ? string->U.Str : "";
    } else {
        return NoFit();
    }
    return Text(numberFirst ? numberText + stringText : stringText + numberText);
}

// Sum, difference and cross product come back as a VECTOR even for two points, and "*" gives the
// dot product as a number. "/" does not fit here, which leaves two points to EvalGeometry and its
// polyline.
Outcome PointPair(int Operator, const VPObjectStruct *L, const VPObjectStruct *R)
{
    const double *l = L->U.Pt;
    const double *r = R->U.Pt;
    double v[3];
    switch (Operator) {
    case kOverloadPlus:
        for (int i = 0; i < 3; ++i)
            v[i] = l[i] + r[i];
        break;
    case kOverloadMinus:
        for (int i = 0; i < 3; ++i)
            v[i] = l[i] - r[i];
        break;
    case kOverloadMult:
        return Number(l[0] * r[0] + l[1] * r[1] + l[2] * r[2]);
    case kOverloadPower:
        // The order sets the sign: (1,0,0) ^ (0,1,0) gives (0,0,-1).
        GMVecCrossProd(v, r, l); // the right operand is the first vector
        break;
    default:
        return NoFit();
    }
    return Result(VPGenVECObject(&v[0], &v[1], &v[2]));
}

// Scales a copy, so the operand stays unchanged and the result keeps its type: a point times 2 is
// still a point.
Outcome ScalePoint(const VPObjectStruct *Point, double Factor)
{
    VPObjectStruct *copy = VPCopyObject(nullptr, Point, FALSE);
    if (copy == nullptr)
        return Failure(0);
    for (double &c : copy->U.Pt)
        c *= Factor;
    return Result(copy);
}

} // namespace

// The first family that OverLoadEvalValues tries. Both operands must be non-null, as their types
// are read without a test; combinations not listed here return NoFit and move on to the matrix and
// geometry rules.
Outcome EvalArithmetic(int Operator, const VPObjectStruct *L, const VPObjectStruct *R)
{
    VPObjStructType lt = L->ObjType;
    VPObjStructType rt = R->ObjType;
    if (lt == VP_OBJ_NUMERIC && rt == VP_OBJ_NUMERIC)
        return NumberPair(Operator, L->U.R, R->U.R);
    if ((lt == VP_OBJ_NUMERIC && rt == VP_OBJ_STRING) ||
        (lt == VP_OBJ_STRING && rt == VP_OBJ_NUMERIC))
        return NumberWithString(Operator, L, R);
    // Both operators join the two strings in full; the others fall through to NoFit.
    if (lt == VP_OBJ_STRING && rt == VP_OBJ_STRING &&
        (Operator == kOverloadPlus || Operator == kOverloadPower))
        return Text(std::string(L->U.Str != nullptr ? L->U.Str : "") +
                    (R->U.Str != nullptr ? R->U.Str : ""));
    if (IsPointLike(L) && IsPointLike(R))
        return PointPair(Operator, L, R);
    if (Operator == kOverloadMult && lt == VP_OBJ_NUMERIC && IsPointLike(R))
        return ScalePoint(R, L->U.R);
    if (Operator == kOverloadMult && rt == VP_OBJ_NUMERIC && IsPointLike(L))
        return ScalePoint(L, R->U.R);
    return NoFit();
}

} // namespace vorn_overload
