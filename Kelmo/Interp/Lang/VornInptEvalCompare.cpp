// Comparison of objects with the tolerance of CmpObjEps, and the comparison
// and logical operators.
#include <cmath>
#include <cstring>

#include "VornInptEvalInternal.h"
#include "VornInterpErrors.h"

namespace
{

// A number nearer to zero than this counts as false in the logical operators: 0.000001 is false
// and -0.5 is true. IF uses an equal threshold of its own, so changing one alone would make IF and
// the operators disagree about the same value.
constexpr double kFalseBelow = 1e-5;
constexpr int kMaxCompareDepth = 1000;

// The tolerance that the comparison operators share. It stays in force until InptEvalSetCmpEps
// changes it; callers of InptEvalCompareObjects pass their own instead.
double CmpEps = 1e-14;

// The test is strict, so a difference of exactly Tol is not close, and the tolerance must be above
// zero for even identical numbers to match.
bool CloseTo(double A, double B, double Tol) { return std::fabs(A - B) < Tol; }

// The tolerance applies to each coordinate by itself, not to the distance between the points. With
// 0.01, (0, 0, 0) and (0.009, 0.009, 0.009) are the same although they lie about 0.0156 apart.
bool SameCoords(const double *A, const double *B, int Count, double Tol)
{
    for (int i = 0; i < Count; ++i)
        if (!CloseTo(A[i], B[i], Tol))
            return false;
    return true;
}

// A plane equation and its negation describe the same set of points, so (0, 0, 1, -2) matches (0,
// 0, -1, 2). Other multiples are not recognised: (0, 0, 2, -4) differs from both.
bool SamePlanes(const double *A, const double *B, double Tol)
{
    if (SameCoords(A, B, 4, Tol))
        return true;
    for (int i = 0; i < 4; ++i)
        if (!CloseTo(A[i], -B[i], Tol))
            return false;
    return true;
}

// Walks both lists in step from their given first vertices, and handles closed rings as well as
// lists that end in null. The start matters: the same ring entered at another vertex compares as
// different unless the coordinates happen to agree.
bool SameVertexLists(const VPVertexStruct *A, const VPVertexStruct *B, double Tol)
{
    const VPVertexStruct *firstA = A;
    const VPVertexStruct *firstB = B;
    do {
        // Reached when a list is empty or an open one has run out. They are the same just when
        // both are null at this point.
        if (A == nullptr || B == nullptr)
            return A == B;
        if (!SameCoords(A->Coord, B->Coord, 3, Tol))
            return false;
        A = A->Pnext;
        B = B->Pnext;
    } while (A != firstA && B != firstB);
    // The loop stops as soon as one ring is back at its start, so the other must have finished
    // too. A ring of three vertices differs from one of four, but matches an open list of three
    // with the same coordinates.
    return (A == firstA || A == nullptr) && (B == firstB || B == nullptr);
}

// Polygons are paired by position, so the same polygons in another order count as different.
// Comparing the lengths first means the loop below runs out of both lists together.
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

// Freeform objects may hold chains: the same length, pairwise the same.
template <typename Record, typename SameFn>
bool SameChains(const Record *A, const Record *B, SameFn Same)
{
    // The loop ends when either chain runs out. The final test is true just when both are null, so
    // a chain that is a mere prefix of the other is not equal to it.
    for (; A != nullptr && B != nullptr; A = A->Pnext, B = B->Pnext)
        if (!Same(A, B))
            return false;
    return A == B;
}

// The same with one of the kernel's tolerant sameness tests.
template <typename Record>
bool SameChains(const Record *A, const Record *B,
                VornBType (*Same)(const Record *, const Record *, double), double Tol)
{
    // Wraps the kernel's test, which takes a tolerance and returns its own boolean type, as the
    // two-argument predicate that the general version expects.
    return SameChains(A, B, [Same, Tol](const Record *a, const Record *b) {
        return Same(a, b, Tol) != FALSE;
    });
}

// The kernel's default parameters with the comparison tolerance in place of
// theirs.
bool SameVModels(const VMdlVModelStruct *A, const VMdlVModelStruct *B, double Tol)
{
    VMdlParamsStruct params = VMdlDefaultParams();
    params.Tolerance = Tol;
    return SameChains(A, B, [&params](const VMdlVModelStruct *a, const VMdlVModelStruct *b) {
        return VMdlVModelsSame(a, b, &params) != FALSE;
    });
}

// Declared ahead because SameLists and Compare call each other for nested lists.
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
        // The member's flag is dropped. The outer Compare has already marked lists as fit for
        // equality only, even when their members are numbers.
        int equalityOnly = 0;
        if (Compare(VPListObjectGet(Left, i), VPListObjectGet(Right, i), &equalityOnly, Tol,
                    Depth + 1) != 0)
            return false;
    }
    return true;
}

// Returns 0 for equal objects and a nonzero value otherwise. The sign gives an order just when
// EqualityOnly comes back as 0; when it is 1, as for points, curves or lists, a result of 1 means
// no more than different. Both objects must be non-null, as their types are read at once.
int Compare(const VPObjectStruct *Left, const VPObjectStruct *Right, int *EqualityOnly,
            double Tol, int Depth)
{
    *EqualityOnly = 1;
    if (Left->ObjType != Right->ObjType)
        return 1;
    switch (Left->ObjType) {
    case VP_OBJ_NUMERIC:
        *EqualityOnly = 0;
        // Closeness is tested before order, so numbers within the tolerance are neither less nor
        // greater. With a tolerance of 0.01, comparing 1.000 to 1.005 gives 0: less-than is false
        // and less-or-equal is true.
        if (CloseTo(Left->U.R, Right->U.R, Tol))
            return 0;
        return Left->U.R < Right->U.R ? -1 : 1;
    case VP_OBJ_STRING:
        *EqualityOnly = 0;
        // Strings are ordered by their bytes, so letter case counts and the tolerance plays no
        // part.
        return std::strcmp(Left->U.Str, Right->U.Str);
    case VP_OBJ_POINT:
    case VP_OBJ_VECTOR:
        return SameCoords(Left->U.Pt, Right->U.Pt, 3, Tol) ? 0 : 1;
    case VP_OBJ_PLANE:
        return SamePlanes(Left->U.Plane, Right->U.Plane, Tol) ? 0 : 1;
    case VP_OBJ_MATRIX:
        // The 4 by 4 matrix is compared as one run of 16 numbers, starting from its first element.
        return SameCoords(&(*Left->U.Mat)[0][0], &(*Right->U.Mat)[0][0], 16, Tol) ? 0 : 1;
    case VP_OBJ_CTLPT:
        // The point types must agree before the coordinates are read, because the type says how
        // many there are. Points of different types are therefore unequal whatever their
        // coordinates.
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
        return SameChains(Left->U.Crvs, Right->U.Crvs, CagdCrvsSame, Tol) ? 0 : 1;
    case VP_OBJ_SURFACE:
        return SameChains(Left->U.Srfs, Right->U.Srfs, CagdSrfsSame, Tol) ? 0 : 1;
    case VP_OBJ_TRIMSRF:
        return SameChains(Left->U.TrimSrfs, Right->U.TrimSrfs, TrimSrfsSame, Tol) ? 0 : 1;
    case VP_OBJ_TRIVAR:
        return SameChains(Left->U.Trivars, Right->U.Trivars, TrivTVsSame, Tol) ? 0 : 1;
    case VP_OBJ_TRISRF:
        return SameChains(Left->U.TriSrfs, Right->U.TriSrfs, TrngTriSrfsSame, Tol) ? 0 : 1;
    case VP_OBJ_MULTIVAR:
        return SameChains(Left->U.MultiVars, Right->U.MultiVars, MvarMVsSame, Tol) ? 0 : 1;
    case VP_OBJ_MODEL:
        return SameChains(Left->U.Mdls, Right->U.Mdls, MdlModelsSame, Tol) ? 0 : 1;
    case VP_OBJ_VMODEL:
        return SameVModels(Left->U.VMdls, Right->U.VMdls, Tol) ? 0 : 1;
    default:
        *EqualityOnly = 0;
        return 0;
    }
}

// A node that yields no number counts as false instead of raising an error.
bool Truth(const VornInptPrsrTreeStruct *Node)
{
    double value = 0;
    return InptEvalNumberOf(Node, &value) && std::fabs(value) >= kFalseBelow;
}

} // namespace

// Lets other code compare with a tolerance of its own, leaving the operators' shared one alone.
// The depth starts at 0 and grows by one for each level of nested lists.
int InptEvalCompareObjects(const VPObjectStruct *Left, const VPObjectStruct *Right,
                           int *EqualityOnly, double Tolerance)
{
    return Compare(Left, Right, EqualityOnly, Tolerance, 0);
}

// Returns the tolerance in force before the call, so a caller can restore it later. Passing minus
// VORN_INFINITY changes nothing and just reads the current value.
double InptEvalSetCmpEps(double Tolerance)
{
    double previous = CmpEps;
    if (Tolerance != -VORN_INFINITY)
        CmpEps = Tolerance;
    return previous;
}

// The right operand is evaluated before the left, which shows when operands have side effects. A
// failed operand, or one without an object, ends the comparison with null and adds no error here.
VornInptPrsrTreeStruct *InptEvalComparison(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx)
{
    VornEvalCtx operand = InptEvalOperandCtx(Ctx);
    VornInptPrsrTreeStruct *right = InptEvalEvalTree(Node->RightArg, operand);
    if (right == nullptr || right->ValueObj == nullptr)
        return nullptr;
    VornInptPrsrTreeStruct *left = InptEvalEvalTree(Node->LeftArg, operand);
    if (left == nullptr || left->ValueObj == nullptr)
        return nullptr;
    // Operands of different types are an error even for equal and not-equal: comparing a number
    // with a string raises it and does not yield 0.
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
        // Asking whether one point is less than another ends here. Without this check the 1 that
        // Compare returns for different would be read as greater.
        if (equalityOnly != 0) {
            InptEvalRaise(IE_ERR_ONLYEQUALITY_TEST, "");
            return nullptr;
        }
        // The final else takes any kind not named before it as greater-than, so a new comparison
        // kind needs its own branch above.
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

// Both operands of AND and OR are evaluated, the right one first, with no short cut. A left
// operand that fails makes the whole expression fail even if the right one would settle the
// answer.
VornInptPrsrTreeStruct *InptEvalLogical(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx)
{
    VornEvalCtx operand = InptEvalOperandCtx(Ctx);
    VornInptPrsrTreeStruct *right = InptEvalEvalTree(Node->RightArg, operand);
    if (right == nullptr)
        return nullptr;
    // NOT keeps its single operand in the right argument, so it must be answered before the left
    // one is evaluated.
    if (Node->Kind == VORN_TKN_BOOL_NOT)
        return InptEvalSetNumber(Node, Truth(right) ? 0.0 : 1.0);
    VornInptPrsrTreeStruct *left = InptEvalEvalTree(Node->LeftArg, operand);
    if (left == nullptr)
        return nullptr;
    // Any kind other than AND is treated as OR here. The C++ operators can skip just a truth test,
    // since both operands have already been evaluated.
    bool result = Node->Kind == VORN_TKN_BOOL_AND ? Truth(left) && Truth(right)
                                                   : Truth(left) || Truth(right);
    return InptEvalSetNumber(Node, result ? 1.0 : 0.0);
}
