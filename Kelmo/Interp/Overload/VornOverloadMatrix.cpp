// Operators on matrices: sums, products, scaling, powers, and the
// transformation of any geometry by a matrix.
#include <cmath>

#include "VornOverload.h"
#include "VornOverloadInternal.h"
#include "geom.h"

namespace vorn_overload {

namespace {

constexpr double kPowerTolerance = 1e-5;
// Larger powers are refused: no script needs them, and beyond this a product
// of a non-orthogonal matrix has long overflowed.
constexpr double kMaxPower = 1e6;

bool IsMatrix(const VPObjectStruct *Obj) { return Obj->ObjType == VP_OBJ_MATRIX; }

Outcome Matrix(VornHmgnMatType Mat) { return Result(VPGenMATObject(Mat)); }

// The matrix to a whole power: -1 the inverse, -2 the transpose, 0 the unit
// matrix, 0 < n <= kMaxPower the n-fold product. Anything else is a range error.
Outcome Power(const VPObjectStruct *MatObj, double Exponent)
{
    double whole = std::trunc(Exponent);
    if (!std::isfinite(Exponent) || std::fabs(Exponent - whole) > kPowerTolerance || whole < -2 ||
        whole > kMaxPower)
        return Failure(IE_ERR_MAT_POWER);
    VornHmgnMatType result;
    VornHmgnMatType &mat = *MatObj->U.Mat;
    if (whole == -1) {
        if (!MatInverseMatrix(mat, result))
            return Failure(IE_ERR_MAT_POWER);
    } else if (whole == -2) {
        MatTranspMatrix(mat, result);
    } else {
        // Square and multiply: one product per bit of the exponent.
        MatGenUnitMat(result);
        VornHmgnMatType square;
        MatCopy(square, mat);
        for (long n = static_cast<long>(whole); n > 0; n >>= 1) {
            if ((n & 1) != 0)
                MatMultTwo4by4(result, result, square);
            if (n > 1)
                MatMultTwo4by4(square, square, square);
        }
    }
    return Matrix(result);
}

// The kinds a matrix moves: every freeform, and polygons, points, vectors,
// lists, control points and instances.
bool TransformedByMatrix(VPObjStructType Type)
{
    switch (Type) {
    case VP_OBJ_POLY:
    case VP_OBJ_POINT:
    case VP_OBJ_VECTOR:
    case VP_OBJ_LIST_OBJ:
    case VP_OBJ_CTLPT:
    case VP_OBJ_INSTANCE:
        return true;
    default:
        return VP_IS_FFGEOM_TYPE(Type);
    }
}

Outcome Transform(const VPObjectStruct *Obj, const VPObjectStruct *MatObj)
{
    if (Obj->ObjType == VP_OBJ_PLANE) {
        double plane[4];
        MatMultWVecby4by4(plane, Obj->U.Plane, *MatObj->U.Mat);
        return Result(VPGenPLANEObject(&plane[0], &plane[1], &plane[2], &plane[3]));
    }
    return Result(GMTransformObject(Obj, *MatObj->U.Mat));
}

} // namespace

Outcome EvalMatrix(int Operator, const VPObjectStruct *L, const VPObjectStruct *R)
{
    if (!IsMatrix(L) && !IsMatrix(R))
        return NoFit();
    VornHmgnMatType result;
    if (IsMatrix(L) && IsMatrix(R)) {
        switch (Operator) {
        case kOverloadPlus:
            MatAddTwo4by4(result, *L->U.Mat, *R->U.Mat);
            return Matrix(result);
        case kOverloadMinus:
            MatSubTwo4by4(result, *L->U.Mat, *R->U.Mat);
            return Matrix(result);
        case kOverloadMult:
            MatMultTwo4by4(result, *L->U.Mat, *R->U.Mat);
            return Matrix(result);
        default:
            return NoFit();
        }
    }
    const VPObjectStruct *mat = IsMatrix(L) ? L : R;
    const VPObjectStruct *other = IsMatrix(L) ? R : L;
    if (other->ObjType == VP_OBJ_NUMERIC) {
        if (Operator == kOverloadMult) {
            MatScale4by4(result, *mat->U.Mat, &other->U.R);
            return Matrix(result);
        }
        if (Operator == kOverloadPower)
            return Power(mat, other->U.R);
        return NoFit();
    }
    if (Operator != kOverloadMult)
        return NoFit();
    if (other->ObjType == VP_OBJ_PLANE || TransformedByMatrix(other->ObjType))
        return Transform(other, mat);
    return NoFit();
}

} // namespace vorn_overload
