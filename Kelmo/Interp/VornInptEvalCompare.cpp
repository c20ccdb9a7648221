// Comparison of objects with the tolerance of CmpObjEps, and the comparison
// and logical operators.
#include <cmath>
#include <cstring>

#include "VornInptEvalInternal.h"
#include "VornInterpErrors.h"

namespace
{

// A number counts as true from this magnitude up: -1 and 0.00001 are true, 0.000001 is false. It
// is separate from CmpEps, which the comparison operators use.
constexpr double kFalseBelow = 1e-5;
constexpr int kMaxCompareDepth = 1000;

// Tolerance shared by the comparison operators; InptEvalSetCmpEps replaces it.
// InptEvalCompareObjects takes its own tolerance and ignores this one.
double CmpEps = 1e-14;

// The bound is strict: with Tol 0.01 the numbers 1 and 1.005 are close, while a difference of
// exactly Tol is not. Tol must therefore be above 0 for equal numbers to match.
bool CloseTo(double A, double B, double Tol) { return std::fabs(A - B) < Tol; }

bool SameCoords(const double *A, const double *B, int Count, double Tol)
{
    for (int i = 0; i < Count; ++i)
        if (!CloseTo(A[i], B[i], Tol))
            return false;
    return true;
}

bool SamePlanes(const double *A, const double *B, double Tol)
{
    if (SameCoords(A, B, 4, Tol))
        return true;
    // A plane with all four coefficients negated holds the same points, so (0,0,1,-5) also matches
    // (0,0,-1,5). Other multiples do not match: (0,0,2,-10) counts as different.
    for (int i = 0; i < 4; ++i)
        if (!CloseTo(A[i], -B[i], Tol))
            return false;
    return true;
}

// Takes both null-ended lists and rings. Vertices pair up from the two given heads, so a ring that
// starts at another vertex counts as different.
bool SameVertexLists(const VPVertexStruct *A, const VPVertexStruct *B, double Tol)
{
    const VPVertexStruct *firstA = A;
    const VPVertexStruct *firstB = B;
    do {
        // Reached with a null when a list is empty; A == B then holds only if both are.
        if (A == nullptr || B == nullptr)
            return A == B;
        if (!SameCoords(A->Coord, B->Coord, 3, Tol))
            return false;
        A = A->Pnext;
        B = B->Pnext;
    } while (A != firstA && B != firstB);
    // The loop stops as soon as one list ends or is back at its head. They match only if the other
    // has finished too, so a ring of three vertices equals an open list of the same three.
    return (A == firstA || A == nullptr) && (B == firstB || B == nullptr);
}

// Polygons pair up by position, so the same polygons in another order differ. Only vertex
// coordinates are compared.
bool SamePolys(const VPPolygonStruct *A, const VPPolygonStruct *B, double Tol)
{
    if (VPPolyListLen(A) != VPPolyListLen(B))
        return false;
    for (; A != nullptr && B != nullptr; A = A->Pnext, B = B->Pnext)
        if (VPVrtxListLen(A->PVertex) != VPVrtxListLen(B->PVertex) ||
            !SameVertexLists(A->PVertex, B->PVertex, Tol))
            return false;
    return true;
}

// Curve and surface objects may hold chains: same length, pairwise the same.
bool SameCrvChains(const CagdCrvStruct *A, const CagdCrvStruct *B, double Tol)
{
    for (; A != nullptr && B != nullptr; A = A->Pnext, B = B->Pnext)
        if (!CagdCrvsSame(A, B, Tol))
            return false;
    // At least one chain has run out here, so the pointers are equal only when both are null: two
    // curves against three fail, two empty chains match. The chain functions below end in the same
    // way.
    return A == B;
}

bool SameSrfChains(const CagdSrfStruct *A, const CagdSrfStruct *B, double Tol)
{
    for (; A != nullptr && B != nullptr; A = A->Pnext, B = B->Pnext)
        if (!CagdSrfsSame(A, B, Tol))
            return false;
    return A == B;
}

bool SameTrimSrfChains(const TrimSrfStruct *A, const TrimSrfStruct *B, double Tol)
{
    for (; A != nullptr && B != nullptr; A = A->Pnext, B = B->Pnext)
        if (!TrimSrfsSame(A, B, Tol))
            return false;
    return A == B;
}

bool SameTVChains(const TrivTVStruct *A, const TrivTVStruct *B, double Tol)
{
    for (; A != nullptr && B != nullptr; A = A->Pnext, B = B->Pnext)
        if (!TrivTVsSame(A, B, Tol))
            return false;
    return A == B;
}

bool SameTriSrfChains(const TrngTriangSrfStruct *A, const TrngTriangSrfStruct *B, double Tol)
{
    for (; A != nullptr && B != nullptr; A = A->Pnext, B = B->Pnext)
        if (!TrngTriSrfsSame(A, B, Tol))
            return false;
    return A == B;
}

bool SameMVChains(const MvarMVStruct *A, const MvarMVStruct *B, double Tol)
{
    for (; A != nullptr && B != nullptr; A = A->Pnext, B = B->Pnext)
        if (!MvarMVsSame(A, B, Tol))
            return false;
    return A == B;
}

// Models and volumetric models have no tolerant sameness test in the kernel
// yet: equal when their kernel text forms agree.
bool SameByText(const VPObjectStruct *Left, const VPObjectStruct *Right)
{
    // Both texts belong to this function and are freed on its single way out. A null text makes
    // the objects unequal, and since the texts must agree exactly, no tolerance applies.
    char *left = VPObjectToString(Left, 0);
    char *right = VPObjectToString(Right, 0);
    bool same = left != nullptr && right != nullptr && std::strcmp(left, right) == 0;
    VornFree(left);
    VornFree(right);
    return same;
}

// Declared ahead because Compare and SameLists call each other; Depth grows by one for each list
// nested in another.
int Compare(const VPObjectStruct *Left, const VPObjectStruct *Right, int *EqualityOnly,
            double Tol, int Depth);

bool SameLists(const VPObjectStruct *Left, const VPObjectStruct *Right, double Tol, int Depth)
{
    // A list that holds itself would recurse forever; past a bounded depth the
    // lists count as unequal.
    if (Depth > kMaxCompareDepth)
        return false;
    int length = VPListObjectLength(Left);
    int rightLength = VPListObjectLength(Right);
    for (int i = 0; i < length; ++i) {
        if (i >= rightLength)
            return false;
        int equalityOnly = 0;
        // Only zero or non-zero matters here. The order of two elements and their equality-only
        // flag are dropped, since lists are never ordered. Elements of different types merely make
        // the lists unequal and raise no error.
        if (Compare(VPListObjectGet(Left, i), VPListObjectGet(Right, i), &equalityOnly, Tol,
                    Depth + 1) != 0)
            return false;
    }
    return true;
}

// Returns 0 for equal objects. The sign of another result means an order only when EqualityOnly
// comes back as 0, as for numbers and strings; otherwise 1 just says "different". The flag is set
// to 1 first so that the early return for unlike types carries it as well.
int Compare(const VPObjectStruct *Left, const VPObjectStruct *Right, int *EqualityOnly,
            double Tol, int Depth)
{
    *EqualityOnly = 1;
    if (Left->ObjType != Right->ObjType)
        return 1;
    switch (Left->ObjType) {
    case VP_OBJ_NUMERIC:
        *EqualityOnly = 0;
        // Closeness is tested before order, so nearly equal numbers are neither less nor greater.
        // With Tol 0.01, 1 against 1.005 gives 0 and 1 against 1.5 gives -1.
        if (CloseTo(Left->U.R, Right->U.R, Tol))
            return 0;
        return Left->U.R < Right->U.R ? -1 : 1;
    case VP_OBJ_STRING:
        *EqualityOnly = 0;
        // Strings are compared byte by byte, without regard to Tol and with case counting.
        return std::strcmp(Left->U.Str, Right->U.Str);
    case VP_OBJ_POINT:
    case VP_OBJ_VECTOR:
        return SameCoords(Left->U.Pt, Right->U.Pt, 3, Tol) ? 0 : 1;
    case VP_OBJ_PLANE:
        return SamePlanes(Left->U.Plane, Right->U.Plane, Tol) ? 0 : 1;
    case VP_OBJ_MATRIX:
        // Reads the matrix as 16 numbers in a row, starting at its first element.
        return SameCoords(&(*Left->U.Mat)[0][0], &(*Right->U.Mat)[0][0], 16, Tol) ? 0 : 1;
    case VP_OBJ_CTLPT:
        // The types must agree before any coordinate is read, because the number of coordinates
        // follows from the type of the left point and is used for both sides.
        return Left->U.CtlPt.PtType == Right->U.CtlPt.PtType &&
                       SameCoords(Left->U.CtlPt.Coords, Right->U.CtlPt.Coords,
                                  CAGD_PT_SIZE(Left->U.CtlPt.PtType), Tol)
                   ? 0
                   : 1;
    case VP_OBJ_POLY:
        return SamePolys(Left->U.Pl, Right->U.Pl, Tol) ? 0 : 1;
    case VP_OBJ_LIST_OBJ:
        return SameLists(Left, Right, Tol, Depth) ? 0 : 1;
    case VP_OBJ_CURVE:
        return SameCrvChains(Left->U.Crvs, Right->U.Crvs, Tol) ? 0 : 1;
    case VP_OBJ_SURFACE:
        return SameSrfChains(Left->U.Srfs, Right->U.Srfs, Tol) ? 0 : 1;
    case VP_OBJ_TRIMSRF:
        return SameTrimSrfChains(Left->U.TrimSrfs, Right->U.TrimSrfs, Tol) ? 0 : 1;
    case VP_OBJ_TRIVAR:
        return SameTVChains(Left->U.Trivars, Right->U.Trivars, Tol) ? 0 : 1;
    case VP_OBJ_TRISRF:
        return SameTriSrfChains(Left->U.TriSrfs, Right->U.TriSrfs, Tol) ? 0 : 1;
    case VP_OBJ_MULTIVAR:
        return SameMVChains(Left->U.MultiVars, Right->U.MultiVars, Tol) ? 0 : 1;
    case VP_OBJ_MODEL:
    case VP_OBJ_VMODEL:
        return SameByText(Left, Right) ? 0 : 1;
    default:
        *EqualityOnly = 0;
        return 0;
    }
}

// A node that yields no number counts as false.
bool Truth(const VornInptPrsrTreeStruct *Node)
{
    double value = 0;
    return InptEvalNumberOf(Node, &value) && std::fabs(value) >= kFalseBelow;
}

} // namespace

int InptEvalCompareObjects(const VPObjectStruct *Left, const VPObjectStruct *Right,
                           int *EqualityOnly, double Tolerance)
{
    return Compare(Left, Right, EqualityOnly, Tolerance, 0);
}

// Returns the tolerance in force before the call, so a caller can put it back later. Passing
// -VORN_INFINITY only asks: after a call with 0.001, such a call returns 0.001 and changes
// nothing.
double InptEvalSetCmpEps(double Tolerance)
{
    double previous = CmpEps;
    if (Tolerance != -VORN_INFINITY)
        CmpEps = Tolerance;
    return previous;
}

VornInptPrsrTreeStruct *InptEvalComparison(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx)
{
    VornEvalCtx operand = InptEvalOperandCtx(Ctx);
    // The right operand is evaluated before the left, and the left not at all if the right fails.
    VornInptPrsrTreeStruct *right = InptEvalEvalTree(Node->RightArg, operand);
    if (right == nullptr || right->ValueObj == nullptr)
        return nullptr;
    VornInptPrsrTreeStruct *left = InptEvalEvalTree(Node->LeftArg, operand);
    if (left == nullptr || left->ValueObj == nullptr)
        return nullptr;
    // Checked here although Compare would call unlike types different: at the top level even
    // "equal" between a number and a string is an error, not false.
    if (left->ValueObj->ObjType != right->ValueObj->ObjType) {
        InptEvalRaise(IE_ERR_INCOMPARABLE_TYPES, "");
        return nullptr;
    }
    int equalityOnly = 0;
    int order = Compare(left->ValueObj, right->ValueObj, &equalityOnly, CmpEps, 0);
    bool result = false;
    switch (Node->Kind) {
    case VORN_TKN_CMP_EQUAL:
        result = order == 0;
        break;
    case VORN_TKN_CMP_NOT_EQUAL:
        result = order != 0;
        break;
    default:
        // Only the ordering operators get here. Points, lists, curves and the like can be equal or
        // not but have no order.
        if (equalityOnly != 0) {
            InptEvalRaise(IE_ERR_ONLYEQUALITY_TEST, "");
            return nullptr;
        }
        if (Node->Kind == VORN_TKN_CMP_LESS_EQUAL)
            result = order <= 0;
        else if (Node->Kind == VORN_TKN_CMP_GREAT_EQUAL)
            result = order >= 0;
        else if (Node->Kind == VORN_TKN_CMP_LESS)
            result = order < 0;
        else
            result = order > 0;
        break;
    }
    return InptEvalSetNumber(Node, result ? 1.0 : 0.0);
}

// Both operands of "and" and "or" are evaluated, right one first, even when the right one already
// settles the result. An operand with effects of its own thus takes effect in either case.
VornInptPrsrTreeStruct *InptEvalLogical(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx)
{
    VornEvalCtx operand = InptEvalOperandCtx(Ctx);
    VornInptPrsrTreeStruct *right = InptEvalEvalTree(Node->RightArg, operand);
    if (right == nullptr)
        return nullptr;
    // "Not" keeps its single operand on the right, so it must be settled before LeftArg is
    // touched.
    if (Node->Kind == VORN_TKN_BOOL_NOT)
        return InptEvalSetNumber(Node, Truth(right) ? 0.0 : 1.0);
    VornInptPrsrTreeStruct *left = InptEvalEvalTree(Node->LeftArg, operand);
    if (left == nullptr)
        return nullptr;
    bool result = Node->Kind == VORN_TKN_BOOL_AND ? Truth(left) && Truth(right)
                                                   : Truth(left) || Truth(right);
    return InptEvalSetNumber(Node, result ? 1.0 : 0.0);
}
