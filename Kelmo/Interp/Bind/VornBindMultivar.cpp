// Multivariates of any dimension from lists of lengths, orders, control points
// and knots, and the elementary operations on them.
#include "VornBindMultivar.h"

#include <algorithm>
#include <vector>

#include "VornBindConventions.h"
#include "VornInterpErrors.h"

namespace {

// Builds multivariates from interpreter lists and applies kernel operations to existing ones. The
// constructors read lengths, check the point mesh with CheckMesh, allocate, and then copy the
// points with FillCoefficients, which relies on that check. The operations take the kernel
// structure out of the object, call the kernel and wrap what it returns in a new object. Failures
// give a null result, and numbers used as integers are rounded first.
const char *const kTooFewPoints = "Less than two points in some direction";
const char *const kWrongCount = "Wrong number of control points found";

// Rounded numbers of a list; false when a member is not a number.
bool ReadIntegers(const VPObjectStruct *List, std::vector<int> &Out)
{
    Out.clear();
    for (const VPObjectStruct *member : VornBindListMembers(List)) {
        if (member->ObjType != VP_OBJ_NUMERIC)
            return false;
        Out.push_back(VornBindRound(member->U.R));
    }
    return true;
}

// Checks the mesh against the points and finds their common point type;
// Reason tells why not (empty for points of no common type).
bool CheckMesh(const std::vector<int> &Lengths, const VPObjectStruct *Points,
               CagdPointType &PType, std::string &Reason)
{
    // The mesh needs as many points as the product of the lengths, so lengths 3 and 4 need 12.
    long long count = 1;
    for (int length : Lengths) {
        if (length < 2) {
            Reason = kTooFewPoints;
            return false;
        }
        count *= length;
        // Stopping past 2^30 keeps the product inside long long: count is at most 2^30 before a
        // multiplication by an int. The oversized count then fails the comparison with the list
        // length below.
        if (count > (1 << 30))
            break;
    }
    // An empty list would leave count at 1 and match a single point, so it is refused separately.
    if (Lengths.empty()) {
        Reason = kTooFewPoints;
        return false;
    }
    if (count != VPListObjectLength(Points)) {
        Reason = kWrongCount;
        return false;
    }
    // The search starts from E1, the smallest point type, and PType is written only once the
    // lengths and the point count have passed.
    PType = VPCoerceCommonSpace(Points, CAGD_PT_E1_TYPE);
    if (PType == CAGD_PT_NONE) {
        Reason = "";
        return false;
    }
    return true;
}

// Point i of the list becomes coefficient i of every coordinate array.
void FillCoefficients(MvarMVStruct *MV, const VPObjectStruct *Points)
{
    // Slot 0 holds the weight, which exists only for rational types. Other types start at
    // coordinate 1 and leave Points[0] untouched.
    const int first = CAGD_IS_RATIONAL_PT(MV->PType) ? 0 : 1;
    const int last = CAGD_NUM_OF_PT_COORD(MV->PType);
    double slots[CAGD_MAX_PT_SIZE];
    int i = 0;
    for (const VPObjectStruct *p : VornBindListMembers(Points)) {
        // Each point is first brought to the common type of the multivariate, so a list of mixed
        // point types fills the coordinate arrays uniformly.
        VornBindPointSlots(p, MV->PType, slots);
        for (int c = first; c <= last; ++c)
            MV->Points[c][i] = slots[c];
        ++i;
    }
}

// Bezier and power multivariates: the same reading, Name in the messages.
VPObjectStruct *MVFromPoints(const char *Name, VPObjectStruct *Lengths, VPObjectStruct *Points,
                             MvarGeomType GType)
{
    std::vector<int> lengths;
    if (!ReadIntegers(Lengths, lengths)) {
        VornNonFatalError("%s: Dimensions' list contains non-numeric", Name);
        return nullptr;
    }
    CagdPointType ptype = CAGD_PT_NONE;
    std::string reason;
    if (!CheckMesh(lengths, Points, ptype, reason)) {
        VornNonFatalError("%s: %s, empty object result", Name, reason.c_str());
        return nullptr;
    }
    const int dim = static_cast<int>(lengths.size());
    // Bezier has its own constructor without a type argument, while other types go through the
    // general one. Both get the lengths already checked by CheckMesh.
    MvarMVStruct *mv = GType == MVAR_BEZIER_TYPE ? MvarBzrMVNew(dim, lengths.data(), ptype)
                                                 : MvarMVNew(dim, GType, ptype, lengths.data());
    if (mv == nullptr)
        return nullptr;
    // A power basis of Length terms is of order Length.
    std::copy(lengths.begin(), lengths.end(), mv->Orders);
    FillCoefficients(mv, Points);
    return VPGenMULTIVARObject(mv);
}

// A direction of the multivariate, or -1 (with Message reported) when out
// of its domain.
int DirectionOf(const MvarMVStruct *MV, const double *Dir, const char *Message)
{
    const int dir = VornBindRound(*Dir);
    if (dir < 0 || dir >= MV->Dim) {
        VornNonFatalError("%s", Message);
        return -1;
    }
    return dir;
}

} // namespace

VPObjectStruct *GenBezierMVObject(VPObjectStruct *Lengths, VPObjectStruct *Points)
{
    return MVFromPoints("MBEZIER", Lengths, Points, MVAR_BEZIER_TYPE);
}

VPObjectStruct *GenPowerMVObject(VPObjectStruct *Lengths, VPObjectStruct *Points)
{
    return MVFromPoints("MPOWER", Lengths, Points, MVAR_POWER_TYPE);
}

VPObjectStruct *GenBsplineMVObject(VPObjectStruct *Lengths, VPObjectStruct *Orders,
                                   VPObjectStruct *Points, VPObjectStruct *KnotLists)
{
    const std::vector<VPObjectStruct *> lengthList = VornBindListMembers(Lengths),
                                        orderList = VornBindListMembers(Orders),
                                        knotLists = VornBindListMembers(KnotLists);
    // The three lists run in parallel, one member per direction, so they must agree in size before
    // they are indexed together. Three empty lists pass here and are refused by CheckMesh.
    if (lengthList.size() != orderList.size() || lengthList.size() != knotLists.size()) {
        VornNonFatalError("MBSPLINE: Length of orders and lengths list not equal");
        return nullptr;
    }
    const int dim = static_cast<int>(lengthList.size());
    std::vector<int> lengths(dim), orders(dim);
    for (int d = 0; d < dim; ++d) {
        if (lengthList[d]->ObjType != VP_OBJ_NUMERIC || orderList[d]->ObjType != VP_OBJ_NUMERIC) {
            VornNonFatalError("MBSPLINE: lengths/orders list contains non-numeric");
            return nullptr;
        }
        lengths[d] = VornBindRound(lengthList[d]->U.R);
        orders[d] = VornBindRound(orderList[d]->U.R);
        // Each direction needs at least two points and an order from 1 up to its length: length 4
        // with order 3 passes, length 3 with order 4 doesn't.
        if (lengths[d] <= 1 || lengths[d] < orders[d] || orders[d] < 1) {
            VornNonFatalError("MBSPLINE: Invalid length or order");
            return nullptr;
        }
    }
    CagdPointType ptype = CAGD_PT_NONE;
    std::string reason;
    if (!CheckMesh(lengths, Points, ptype, reason)) {
        VornNonFatalError("MBSPLINE: %s, empty object result.\n", reason.c_str());
        return nullptr;
    }
    // Every knot list is read and checked before the multivariate is made.
    std::vector<std::vector<double>> knots(dim);
    std::vector<bool> periodic(dim);
    for (int d = 0; d < dim; ++d) {
        std::string error;
        // The count goes in as the number of control points and is read back as the number of
        // knots, so it has to be a copy: lengths[d] is still needed for the comparison below.
        int count = lengths[d];
        if (!GetKnotVector(knotLists[d], orders[d], count, knots[d], error, true)) {
            VornNonFatalError("MBSPLINE: Knot vector invalid, %s, empty object result.\n",
                              error.c_str());
            return nullptr;
        }
        bool isPeriodic = false;
        // The knot count is judged against length and order, and the same call tells whether the
        // direction is periodic. The answer is kept until the multivariate exists.
        if (!VornBindKnotCountFits(count, lengths[d], orders[d], isPeriodic)) {
            VornNonFatalError("Wrong knot vector length");
            return nullptr;
        }
        periodic[d] = isPeriodic;
    }
    // The owner frees the multivariate, with the knot vectors already installed, if a later
    // allocation fails. Ownership passes to the object only at the final release.
    VornMVPtr mv(MvarBspMVNew(dim, lengths.data(), orders.data(), ptype));
    if (mv == nullptr)
        return nullptr;
    FillCoefficients(mv.get(), Points);
    for (int d = 0; d < dim; ++d) {
        double *kv = static_cast<double *>(VornMalloc(sizeof(double) * knots[d].size()));
        if (kv == nullptr)
            return nullptr;
        std::copy(knots[d].begin(), knots[d].end(), kv);
        // The vector made by the constructor is freed before its pointer is replaced. The new one
        // comes from VornMalloc because the multivariate owns it from here on and outlives the
        // local knots.
        VornFree(mv->KnotVectors[d]);
        mv->KnotVectors[d] = kv;
        mv->Periodic[d] = periodic[d] ? TRUE : FALSE;
    }
    return VPGenMULTIVARObject(mv.release());
}

VPObjectStruct *DivideMultivarObject(VPObjectStruct *MVObj, const double *Dir, const double *t)
{
    // The kernel returns the pieces as one structure, which VornBindPiecesList turns into the
    // result together with the source object.
    MvarMVStruct *pieces = MvarMVSubdivAtParam(MVObj->U.MultiVars, *t, VornBindRound(*Dir));
    return pieces != nullptr ? VornBindPiecesList(pieces, MVObj) : nullptr;
}

VPObjectStruct *RegionFromMultivarObject(VPObjectStruct *MVObj, const double *Dir,
                                         const double *t1, const double *t2)
{
    const MvarMVStruct *mv = MVObj->U.MultiVars;
    // The direction is checked before the kernel sees it; the two parameter values are passed on
    // as given.
    const int dir = DirectionOf(mv, Dir, "Region extraction direction out of domain.");
    if (dir < 0)
        return nullptr;
    MvarMVStruct *region = MvarMVRegionFromMV(mv, *t1, *t2, dir);
    return region != nullptr ? VPGenMULTIVARObject(region) : nullptr;
}

VPObjectStruct *RefineMultivarObject(VPObjectStruct *MVObj, const double *Dir,
                                     const double *Replace, VPObjectStruct *KnotList)
{
    const MvarMVStruct *mv = MVObj->U.MultiVars;
    const int dir = DirectionOf(mv, Dir, "Refining direction out of domain.");
    if (dir < 0)
        return nullptr;
    // Order 0: the refinement takes a list of knots, never a uniform kind.
    std::vector<double> knots;
    std::string error;
    int count = 0;
    if (!GetKnotVector(KnotList, 0, count, knots, error, false)) {
        VornNonFatalError("REFINE: %s, empty object result.\n", error.c_str());
        return nullptr;
    }
    // A Replace value that rounds to anything but 0 asks for replacement of the knots, otherwise
    // they are inserted. The kernel only borrows the knot array, which dies with the local vector.
    MvarMVStruct *refined = MvarMVRefineAtParams(mv, dir, VornBindRound(*Replace) != 0,
                                                 knots.data(), count);
    if (refined == nullptr)
        return nullptr;
    VPObjectStruct *obj = VPGenMULTIVARObject(refined);
    // The refined object takes over the attributes of its source, which the region and derivative
    // operations here don't do.
    VornBindCopyAttributes(obj, MVObj);
    return obj;
}

VPObjectStruct *DeriveMultivarObject(VPObjectStruct *MVObj, const double *Dir)
{
    const MvarMVStruct *mv = MVObj->U.MultiVars;
    const int dir = DirectionOf(mv, Dir, "Differentiation direction out of domain.");
    if (dir < 0)
        return nullptr;
    MvarMVStruct *derived = MvarMVDerive(mv, dir);
    return derived != nullptr ? VPGenMULTIVARObject(derived) : nullptr;
}

// The number of parameters selects the kernel call: one number calls MvarPromoteMVToMV, two or
// more call MvarPromoteMVToMV2 with the first two. Members after the second are ignored.
VPObjectStruct *PromoteMultiVar(VPObjectStruct *MVObj, VPObjectStruct *Params)
{
    const std::vector<VPObjectStruct *> params = VornBindListMembers(Params);
    if (params.empty() || params[0]->ObjType != VP_OBJ_NUMERIC) {
        VornInterpPutStr("Expected a numeric first parameter in list.\n");
        return nullptr;
    }
    const int a = VornBindRound(params[0]->U.R);
    MvarMVStruct *promoted = nullptr;
    if (params.size() == 1)
        promoted = MvarPromoteMVToMV(MVObj->U.MultiVars, a);
    else if (params[1]->ObjType == VP_OBJ_NUMERIC)
        promoted = MvarPromoteMVToMV2(MVObj->U.MultiVars, a, VornBindRound(params[1]->U.R));
    else {
        VornInterpPutStr("Expected a numeric second parameter in list.\n");
        return nullptr;
    }
    return promoted != nullptr ? VPGenMULTIVARObject(promoted) : nullptr;
}

VPObjectStruct *ReverseMultiVar(VPObjectStruct *MVObj, const double *A, const double *B)
{
    const int a = VornBindRound(*A), b = VornBindRound(*B);
    MvarMVStruct *chain = nullptr;
    for (const MvarMVStruct *piece = MVObj->U.MultiVars; piece != nullptr; piece = piece->Pnext) {
        // A negative B selects the reversal of the single direction A; otherwise both A and B are
        // passed to the kernel.
        MvarMVStruct *reversed = b < 0 ? MvarMVReverseDir(piece, a) : MvarMVReverse(piece, a, b);
        if (reversed == nullptr)
            continue;
        // Each result is put in front of the chain, so pieces 1, 2, 3 come out as 3, 2, 1. A piece
        // the kernel couldn't reverse is left out, and the value is null only when none succeeded.
        reversed->Pnext = chain;
        chain = reversed;
    }
    return chain != nullptr ? VPGenMULTIVARObject(chain) : nullptr;
}

VPObjectStruct *MultiVarFromMultiVar(VPObjectStruct *MVObj, const double *Dir, const double *t)
{
    MvarMVStruct *mv = MvarMVFromMV(MVObj->U.MultiVars, *t, VornBindRound(*Dir));
    return mv != nullptr ? VPGenMULTIVARObject(mv) : nullptr;
}

VPObjectStruct *MultiVarFromMVMesh(VPObjectStruct *MVObj, const double *Dir,
                                   const double *Index)
{
    // The kernel takes the index before the direction, the opposite of this function's own
    // parameter order.
    MvarMVStruct *mv = MvarMVFromMesh(MVObj->U.MultiVars, VornBindRound(*Index),
                                      VornBindRound(*Dir));
    return mv != nullptr ? VPGenMULTIVARObject(mv) : nullptr;
}

VPObjectStruct *EvalMultiVarObject(VPObjectStruct *MVObj, VPObjectStruct *Params)
{
    const MvarMVStruct *mv = MVObj->U.MultiVars;
    const std::vector<VPObjectStruct *> params = VornBindListMembers(Params);
    std::vector<double> values;
    for (const VPObjectStruct *p : params) {
        // Stopping at Dim values comes before the type test, so surplus members are ignored even
        // when they aren't numbers: with Dim 3, a list of five is read up to its third member.
        if (static_cast<int>(values.size()) == mv->Dim)
            break;
        if (p->ObjType != VP_OBJ_NUMERIC) {
            VornInterpPutStr("Non numeric object found in list");
            return nullptr;
        }
        values.push_back(p->U.R);
    }
    // Every direction needs its parameter: a short list is refused rather
    // than evaluated at values nobody gave.
    if (static_cast<int>(values.size()) < mv->Dim) {
        VornInterpPrintf("MEVAL: %d parameters expected, %d found", mv->Dim,
                         static_cast<int>(values.size()));
        return nullptr;
    }
    double coords[CAGD_MAX_PT_SIZE] = {0.0};
    if (!MvarMVEvalToData(mv, values.data(), coords))
        return nullptr;
    // The point is made with the multivariate's own type, so a rational one yields a rational
    // point and its weight isn't divided out here.
    return VPGenCTLPTObject(mv->PType, coords);
}
