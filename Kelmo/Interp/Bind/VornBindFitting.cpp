// Lines, planes, curves and surfaces fitted to or interpolating points, and
// curves and surfaces approximated by others.
#include "VornBindFitting.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "VornBindConventions.h"
#include "VornBuiltinsSupport.h"
#include "VornInterpErrors.h"
#include "attr.h"
#include "symb.h"

namespace {

// Shared by the curve and the grid paths, so a size or order that cannot work gives the same text
// in each.
constexpr const char *kSizeMismatch =
    "Number of points to interpolate does not match order/length of curve.";
// Used after the kernel returned no curve or surface, as opposed to the message above, which is
// given before the kernel is asked.
constexpr const char *kSingular = "Failed to interpolate the curve (singular!?).";

// The gate in front of CtlPtOf: the three types accepted here are the ones it is meant to convert.
bool IsPointLike(const VPObjectStruct *Obj)
{
    return Obj->ObjType == VP_OBJ_POINT || Obj->ObjType == VP_OBJ_VECTOR ||
           Obj->ObjType == VP_OBJ_CTLPT;
}

// A new control point of Obj (a point, vector or control point) of PType
// (CAGD_PT_NONE: its own type), carrying a copy of Obj's attributes.
CagdCtlPtStruct *CtlPtOf(const VPObjectStruct *Obj, CagdPointType PType)
{
    // The converted object is temporary and owned by ctl, so every return below releases it.
    VornObjPtr ctl(VPCoerceObjectTo(Obj, VP_OBJ_CTLPT));
    if (!ctl)
        return nullptr;
    if (PType != CAGD_PT_NONE && ctl->U.CtlPt.PtType != PType) {
        // A second conversion runs only if the type differs. The old object must still exist while
        // the new one is made from it, which holds because reset frees it after its argument is
        // evaluated.
        ctl.reset(VPCoerceObjectPtTypeTo(ctl.get(), PType));
        if (!ctl)
            return nullptr;
    }
    // The control point lives inside the temporary object, so it has to be copied out before ctl
    // goes away.
    CagdCtlPtStruct *pt = CagdCtlPtCopy(&ctl->U.CtlPt);
    if (pt != nullptr) {
        // A fresh point starts unlinked, which lets the callers use it as the new end of a chain.
        pt->Pnext = nullptr;
        // Attributes come from the member itself and not from its converted form, so what was
        // attached to the input point reaches the kernel.
        pt->Attr = AttrCopyAttributes(Obj->Attr);
    }
    return pt;
}

// The x, y, z of the points of List as a kernel chain in list order, or null
// after "<Name>: Non point object found in list" (no message without Name).
VornOwned<CagdPtStruct> E3Points(const VPObjectStruct *List, const char *Name)
{
    // The head owns the chain, so a return in the middle of the list frees the points gathered up
    // to then. An empty list gives a null head, which callers can't tell from a failure and which
    // brings no message.
    VornOwned<CagdPtStruct> head;
    CagdPtStruct *tail = nullptr;
    for (const VPObjectStruct *member : VornBindListMembers(List)) {
        if (!IsPointLike(member)) {
            if (Name != nullptr)
                VornNonFatalError("%s: Non point object found in list", Name);
            return nullptr;
        }
        VornOwned<CagdCtlPtStruct> ctl(CtlPtOf(member, CAGD_PT_E3_TYPE));
        VornOwned<CagdPtStruct> pt(CagdPtNew());
        if (!ctl || !pt)
            return nullptr;
        // In a control point slot 0 is kept for the weight and the coordinates start at 1, so x,
        // y, z are the slots 1 to 3.
        std::copy(ctl->Coords + 1, ctl->Coords + 4, pt->Pt);
        VornBindAppend(head, tail, pt.release());
    }
    return head;
}

// The points of List as control points of PType (CAGD_PT_NONE: their own) in
// list order, each with its attributes; null after a message for a member
// that is no point.
VornOwned<CagdCtlPtStruct> CtlPoints(const VPObjectStruct *List, CagdPointType PType, int &Count)
{
    // Plain pointers are used while the chain grows, so the failure path below must free it by
    // hand. Ownership passes to the returned holder only at the end.
    CagdCtlPtStruct *head = nullptr, *tail = nullptr;
    Count = 0;
    for (const VPObjectStruct *member : VornBindListMembers(List)) {
        CagdCtlPtStruct *pt = IsPointLike(member) ? CtlPtOf(member, PType) : nullptr;
        if (pt == nullptr) {
            CagdCtlPtFreeList(head);
            // Only a member of the wrong type is reported; a point that could not be converted
            // gives null silently.
            if (!IsPointLike(member))
                VornNonFatalError("Non point object found in list");
            return nullptr;
        }
        (tail != nullptr ? tail->Pnext : head) = pt;
        tail = pt;
        ++Count;
    }
    return VornOwned<CagdCtlPtStruct>(head);
}

// The number of coordinates without the weight slot, so 3 for E3 and for P3.
int CoordCount(CagdPointType PType) { return CAGD_NUM_OF_PT_COORD(PType); }

// The parameters of CINTERP's list form: uniform or chord length, mapped
// onto the knots' domain.
std::vector<double> ParamsByCode(const CagdCtlPtStruct *Pts, int Count, int Code)
{
    // The first parameter stays 0 and the others grow from it. They are raw values;
    // InterpWithLists stretches them onto the domain afterwards.
    std::vector<double> params(Count, 0.0);
    const CagdCtlPtStruct *prev = Pts;
    int i = 0;
    for (const CagdCtlPtStruct *pt = Pts; pt != nullptr; prev = pt, pt = pt->Pnext, ++i) {
        if (i == 0)
            continue;
        // Uniform parameters are simply the indices 0, 1, 2 and so on.
        if (Code == CAGD_UNIFORM_PARAM) {
            params[i] = i;
            continue;
        }
        double d2 = 0.0;
        // At most three coordinates enter the length, so any further ones of a higher dimensional
        // point don't affect the spacing.
        const int n = std::min(CoordCount(pt->PtType), 3);
        const bool rational = CAGD_IS_RATIONAL_PT(pt->PtType);
        for (int c = 1; c <= n; ++c) {
            // Rational points hold their coordinates multiplied by the weight, so the distance has
            // to be measured after division by slot 0.
            const double a = rational ? pt->Coords[c] / pt->Coords[0] : pt->Coords[c];
            const double b = rational ? prev->Coords[c] / prev->Coords[0] : prev->Coords[c];
            d2 += (a - b) * (a - b);
        }
        // Sums the distances along the points: (0, 0), (3, 4), (3, 10) give 0, 5, 11.
        params[i] = params[i - 1] + std::sqrt(d2);
    }
    return params;
}

// Interpolates with given knots. Lists holds the parameters first and the knots second, but the
// knots are read first because parameters made from a code need the knots' domain. Tagged selects
// the other kernel routine at the end.
VPObjectStruct *InterpWithLists(const CagdCtlPtStruct *Pts, int Count, VPObjectStruct *Lists,
                                int Order, int Size, bool Periodic, bool Tagged)
{
    const std::vector<VPObjectStruct *> two = VornBindListMembers(Lists);
    if (two.size() != 2) {
        VornNonFatalError("Two lists of parameters and knots are expected");
        return nullptr;
    }
    // A size of 0 means that none was given, so it passes this test.
    if (Size != 0 && Size < Order) {
        VornNonFatalError("%s", kSizeMismatch);
        return nullptr;
    }
    std::vector<double> knots;
    std::string error;
    // Goes into GetKnotVector as the requested size and is read afterwards as the real number of
    // knots.
    int knotCount = Size;
    if (!GetKnotVector(two[1], Order, knotCount, knots, error, false)) {
        VornNonFatalError("%s", error.c_str());
        return nullptr;
    }
    // A curve has as many control points as knots less the order, so 4 knots at order 4 would
    // leave none.
    if (knotCount <= Order) {
        VornNonFatalError("%s", kSizeMismatch);
        return nullptr;
    }
    std::vector<double> params;
    if (two[0]->ObjType == VP_OBJ_NUMERIC) {
        // In this form a code other than uniform counts as chord length, so the kernel's further
        // kinds can't be reached through it.
        const int code = VornBindRound(two[0]->U.R) == CAGD_UNIFORM_PARAM ? CAGD_UNIFORM_PARAM
                                                                          : CAGD_CHORD_LEN_PARAM;
        params = ParamsByCode(Pts, Count, code);
        // A B-spline's domain runs from knot Order - 1 to knot knotCount - Order. With order 4 and
        // 10 knots these are knots 3 and 6; if they hold 0 and 1, the raw values 0, 5, 11 become
        // 0, 0.4545 and 1.
        BspKnotAffineTrans2(params.data(), Count, knots[Order - 1], knots[knotCount - Order]);
    } else {
        int paramCount = Count;
        if (!GetKnotVector(two[0], Order, paramCount, params, error, false)) {
            VornNonFatalError("%s", error.c_str());
            return nullptr;
        }
        // Each point needs exactly one parameter, as the kernel gets both as parallel sequences.
        if (paramCount != Count) {
            VornNonFatalError("Invalid length of parameters' vector");
            return nullptr;
        }
    }
    const int length = knotCount - Order;
    // The knots win over the given size: order 4 with 10 knots makes 6 control points, and a size
    // of 8 only brings this notice.
    if (Size != 0 && Size != length)
        VornInterpPutStr("Curve size does not match knot vector length; KV length used instead.");
    CagdCrvStruct *crv = Tagged ? BspCrvInterpPts3(Pts, params.data(), knots.data(), length, Order,
                                                   Periodic)
                                : BspCrvInterpolate(Pts, params.data(), knots.data(), length, Order,
                                                    Periodic);
    if (crv == nullptr) {
        VornNonFatalError("%s", kSingular);
        return nullptr;
    }
    return VPGenCRVObject(crv);
}

// Rows of points: a list of lists, every row of one length.
bool GridRows(const VPObjectStruct *List, std::vector<VornOwned<CagdPtStruct>> &Rows)
{
    // Zero means that no row has set the length yet. No accepted row can have length zero, because
    // E3Points gives null for an empty one.
    size_t width = 0;
    for (const VPObjectStruct *row : VornBindListMembers(List)) {
        if (row->ObjType != VP_OBJ_LIST_OBJ)
            return false;
        // No name is passed, so a member that is no point fails without a message.
        VornOwned<CagdPtStruct> pts = E3Points(row, nullptr);
        size_t n = 0;
        for (const CagdPtStruct *p = pts.get(); p != nullptr; p = p->Pnext)
            ++n;
        if (!pts || (width != 0 && n != width))
            return false;
        width = n;
        Rows.push_back(std::move(pts));
    }
    // An empty list is no grid either, so after true the first row can be used without a test.
    return !Rows.empty();
}

} // namespace

VPObjectStruct *LineLeastSquarePtData(VPObjectStruct *PtList)
{
    VornOwned<CagdPtStruct> pts = E3Points(PtList, "LINTERP");
    if (!pts)
        return nullptr;
    double dir[3] = {0.0, 0.0, 0.0}, pos[3] = {0.0, 0.0, 0.0};
    const double quality = CagdLineFitToPts(pts.get(), dir, pos);
    // The order is part of the result: a point on the line, its direction, then the quality of the
    // fit.
    return VornBindList({VPGenPTObject(&pos[0], &pos[1], &pos[2]),
                         VPGenVECObject(&dir[0], &dir[1], &dir[2]), VPGenNUMValObject(quality)});
}

VPObjectStruct *PlaneLeastSquarePtData(VPObjectStruct *PtList)
{
    VornOwned<CagdPtStruct> pts = E3Points(PtList, "PINTERP");
    if (!pts)
        return nullptr;
    double plane[4] = {0.0, 0.0, 0.0, 0.0};
    const double quality = CagdPlaneFitToPts(pts.get(), plane, nullptr);
    // The four plane coefficients form one object, followed by the quality of the fit.
    return VornBindList({VPGenPLANEObject(&plane[0], &plane[1], &plane[2], &plane[3]),
                         VPGenNUMValObject(quality)});
}

VPObjectStruct *CrvLeastSquarePtData(VPObjectStruct *Data, const double *Order,
                                     const double *Size, VPObjectStruct *Param,
                                     const double *Periodic, const double *EndPts)
{
    const int order = VornBindRound(*Order);
    int size = 0;
    // Bounds the requested count before it reaches the kernel and leaves the integer in size.
    if (!VornCountWithinCeiling(*Size, "CINTERP", "control points", size))
        return nullptr;
    const bool periodic = VornBindRound(*Periodic) != 0, endPts = VornBindRound(*EndPts) != 0;
    // Size serves two purposes. A whole number such as 8 is a count of control points and leaves
    // the tolerance at 0; a number with a fraction, such as 0.05, is itself the tolerance.
    const double tolerance = *Size != std::trunc(*Size) ? *Size : 0.0;
    // Remembers whether a keyword was given, since the uniform default below would hide that a
    // list or something else came instead.
    const bool codeGiven = Param->ObjType == VP_OBJ_NUMERIC;
    const int code = codeGiven ? VornBindTrunc(Param->U.R) : CAGD_UNIFORM_PARAM;

    if (Data->ObjType == VP_OBJ_CURVE) {
        // The tag is set on a copy, so the caller's curve keeps its own attributes.
        VornCrvPtr crv(CagdCrvCopy(Data->U.Crvs));
        if (!crv)
            return nullptr;
        // The tag sits on the interpreter object, but the kernel receives only the curve, so it is
        // carried over. A missing tag is not written as a value.
        const int tag = AttrIDGetIntAttrib(Data->Attr, VORN_ATTR_ID_INTERP_CURVE_TAG);
        if (tag != VORN_ATTR_MISSING_INT)
            AttrIDSetIntAttrib(&crv->Attr, VORN_ATTR_ID_INTERP_CURVE_TAG, tag);
        // Carries the tolerance into the fit and the reported error out of it; the error then
        // travels as an attribute of the result.
        double error = tolerance;
        CagdCrvStruct *fit =
            BspCrvFitLstSqr(crv.get(), order, size, periodic,
                            static_cast<CagdParametrizationType>(code), endPts, TRUE, &error);
        if (fit == nullptr)
            return nullptr;
        VPObjectStruct *obj = VPGenCRVObject(fit);
        AttrIDSetRealAttrib(&obj->Attr, VORN_ATTR_ID_FIT_ERROR, error);
        return obj;
    }

    // Tested ahead of CtlPoints, which returns null for an empty list without saying why.
    if (VornBindListMembers(Data).empty()) {
        VornNonFatalError("Expecting a list of points to interpolate. Got none.");
        return nullptr;
    }
    int count = 0;
    // Points keep their own type here, so rational or higher dimensional ones are not reduced to
    // three coordinates.
    VornOwned<CagdCtlPtStruct> pts = CtlPoints(Data, CAGD_PT_NONE, count);
    if (!pts)
        return nullptr;
    // A tolerance takes precedence over what follows: the size, the periodic and end point
    // switches and any parameter or knot lists are not used in this branch.
    if (tolerance > 0.0) {
        CagdCrvStruct *crv = SymbCrvLstSqrAprxPlln(
            pts.get(), tolerance, order, 1e-10, TRUE,
            static_cast<CagdParametrizationType>(code), TRUE);
        return crv != nullptr ? VPGenCRVObject(crv) : nullptr;
    }
    // Lists are handled before the keyword test, which would otherwise refuse them.
    if (Param->ObjType == VP_OBJ_LIST_OBJ)
        return InterpWithLists(pts.get(), count, Param, order, size, periodic, endPts);
    if (!codeGiven) {
        VornNonFatalError("Parametrization should be either a keyword or lists");
        return nullptr;
    }
    // At least as many control points as the order are needed, so size 3 at order 4 is refused,
    // while 0 leaves the size open.
    if (size != 0 && size < order) {
        VornNonFatalError("%s", kSizeMismatch);
        return nullptr;
    }
    CagdCrvStruct *crv = BspCrvInterpPts2(pts.get(), order, size,
                                          static_cast<CagdParametrizationType>(code), periodic,
                                          endPts);
    if (crv == nullptr) {
        VornNonFatalError("%s", kSingular);
        return nullptr;
    }
    return VPGenCRVObject(crv);
}

VPObjectStruct *CrvQuadDirectInterplation(VPObjectStruct *CrvObj, const double *Scale)
{
    CagdCrvStruct *crv = CagdCrvQuadDirectInterp(CrvObj->U.Crvs, *Scale);
    return crv != nullptr ? VPGenCRVObject(crv) : nullptr;
}

VPObjectStruct *SrfLeastSquarePtData(VPObjectStruct *Data, VPObjectStruct *Params)
{
    // Params comes in two forms, told apart by the first member: five numbers (u order, v order, u
    // size, v size, parametrization) or four boundary curves. An empty list goes to the curve form
    // and fails there at index 0.
    const std::vector<VPObjectStruct *> p = VornBindListMembers(Params);
    // The orders stay at -1 in the curve form, which is how the scattered branch below recognizes
    // it.
    int uOrder = -1, vOrder = -1, uSize = -1, vSize = -1, code = CAGD_UNIFORM_PARAM;
    const CagdCrvStruct *bndry[4] = {nullptr, nullptr, nullptr, nullptr};
    if (!p.empty() && p[0]->ObjType == VP_OBJ_NUMERIC) {
        int values[5] = {0, 0, 0, 0, 0};
        for (int i = 0; i < 5; ++i) {
            // Each index is checked before it is read, so a short list ends with a message.
            // Members beyond the fifth are ignored.
            if (i >= static_cast<int>(p.size())) {
                VornNonFatalError("Invalid index in list");
                return nullptr;
            }
            if (p[i]->ObjType != VP_OBJ_NUMERIC) {
                VornNonFatalError("Expected a numeric paramater");
                return nullptr;
            }
            values[i] = VornBindRound(p[i]->U.R);
        }
        uOrder = values[0], vOrder = values[1], uSize = values[2], vSize = values[3];
        code = values[4];
        // The two sizes multiply into the unknowns of the fit.
        int meshSize = 0;
        // The product is taken in double, where two large sizes can't overflow as they could in
        // int. The absolute values keep a negative size from slipping under the limit; 200 by 300
        // is tested as 60000.
        if (!VornCountWithinCeiling(std::fabs(p[2]->U.R) * std::fabs(p[3]->U.R), "SINTERP",
                                    "control points", meshSize))
            return nullptr;
    } else {
        for (int i = 0; i < 4; ++i) {
            if (i >= static_cast<int>(p.size())) {
                VornNonFatalError("Invalid index in list");
                return nullptr;
            }
            if (p[i]->ObjType != VP_OBJ_CURVE) {
                VornNonFatalError("Expected a curve paramater");
                return nullptr;
            }
            // The curves are borrowed from Params, which keeps owning them.
            bndry[i] = p[i]->U.Crvs;
        }
    }

    // Surface data is settled first, as it has no members to look at. The result pairs the fitted
    // surface with the error of the fit.
    if (Data->ObjType == VP_OBJ_SURFACE) {
        double error = 0.0;
        CagdSrfStruct *srf = BspSrfFitLstSqr(Data->U.Srfs, uOrder, vOrder, uSize, vSize,
                                             static_cast<CagdParametrizationType>(code), &error);
        if (srf == nullptr)
            return nullptr;
        return VornBindList({VPGenSRFObject(srf), VPGenNUMValObject(error)});
    }

    const std::vector<VPObjectStruct *> members = VornBindListMembers(Data);
    if (members.empty())
        return nullptr;
    // The last member decides between scattered points and rows; the loop below then requires that
    // all members are points.
    if (IsPointLike(members.back())) {
        // Scattered (u, v, value ...) data of a common Euclidean dimension.
        int dim = 3;
        for (const VPObjectStruct *m : members) {
            if (!IsPointLike(m))
                return nullptr;
            // The dimension starts at 3 and only grows, so a list of plain points with one E5
            // control point is brought to E5 as a whole.
            if (m->ObjType == VP_OBJ_CTLPT)
                dim = std::max(dim, CoordCount(m->U.CtlPt.PtType));
        }
        int count = 0;
        // Euclidean and rational types alternate in the enumeration, so each dimension is two
        // steps from the last: dimension 3 gives E1 + 4, which is E3, and dimension 5 gives E1 +
        // 8, which is E5.
        VornOwned<CagdCtlPtStruct> pts =
            CtlPoints(Data, static_cast<CagdPointType>(CAGD_PT_E1_TYPE + 2 * (dim - 1)), count);
        if (!pts)
            return nullptr;
        CagdSrfStruct *srf =
            uOrder < 1 ? BspSrfInterpScatPtsC0Bndry(pts.get(), bndry[0], bndry[1], bndry[2],
                                                    bndry[3])
                       : BspSrfInterpScatPts(pts.get(), uOrder, vOrder, uSize, vSize, nullptr,
                                             nullptr);
        return srf != nullptr ? VPGenSRFObject(srf) : nullptr;
    }

    std::vector<VornOwned<CagdPtStruct>> rows;
    // A mixed list or rows of different length return null without a message.
    if (!GridRows(Data, rows))
        return nullptr;
    // GridRows made sure that all rows are equally long, so counting the first is enough.
    int width = 0;
    for (const CagdPtStruct *pt = rows[0].get(); pt != nullptr; pt = pt->Pnext)
        ++width;
    const int height = static_cast<int>(rows.size());
    // At least 3 rows of 3 points are required whatever the orders. The rows are measured against
    // the u order and the points of a row against the v order, so 4 rows of 6 points allow u order
    // 4 but not 5.
    if (height < 3 || width < 3 || height < uOrder || width < vOrder ||
        (uSize != 0 && uSize < uOrder) || (vSize != 0 && vSize < vOrder)) {
        VornNonFatalError("%s", kSizeMismatch);
        return nullptr;
    }
    // The array only borrows the heads of the chains; rows keeps them alive until the kernel call
    // is over.
    std::vector<const CagdPtStruct *> grid;
    for (const auto &row : rows)
        grid.push_back(row.get());
    // The kernel gets no row count, so a null entry marks the end of the array.
    grid.push_back(nullptr);
    CagdSrfStruct *srf = BspSrfInterpPts(grid.data(), uOrder, vOrder, uSize, vSize,
                                         static_cast<CagdParametrizationType>(code));
    if (srf == nullptr) {
        VornNonFatalError("%s", kSingular);
        return nullptr;
    }
    return VPGenSRFObject(srf);
}
