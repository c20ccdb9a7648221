// "Ray Traps" (closed light paths bouncing along a list of curves) and
// "Cyclic Paths" (n-cycles of a curve read as the graph of a map, drawn as
// cobweb diagrams).
#include <algorithm>
#include <cstdio>

#include "KelmoDllApplications.h"
#include "KelmoDllApplicationsCommon.h"
#include "KelmoDllApplicationsCycles.h"
#include "VrnMdlrFrameData.h"
#include "VrnMdlrInsertResult.h"
#include "attr.h"
#include "misc.h"
#include "mvar.h"

// Computes two kinds of closed paths with the kernel's multivariate solvers and turns the
// solutions into display objects. The ray trap handler copies the listed curves into one chain,
// solves, and draws each trap through TrapPath or returns its parameters through TrapParams. The
// cyclic path handler solves for one curve and leaves the drawing to CyclicPathResultList, which
// builds each web with CyclicPathCobwebCurve. Solver lists and copied curves are freed once the
// result is built, so the objects made from them must not point into them.
VrnMdlrRayTrapsLclClass::VrnMdlrRayTrapsLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrKitData(FI), Curves(new KelmoMdlrDllListValsClass(VRN_MDLR_TABLE_EXPR | VRN_MDLR_CURVE_EXPR, 0))
{
    BindInOrder(1, Curves, &SubdivTol, &NumericTol, &ProperOrientation, &PlotPaths);
}

VrnMdlrRayTrapsLclClass::~VrnMdlrRayTrapsLclClass()
{
    // The table was allocated in the constructor and is released here.
    delete Curves;
}

VrnMdlrCyclicPathLclClass::VrnMdlrCyclicPathLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrKitData(FI)
{
    // The order fixes the numbers the handler uses: CycleLength is 2, the tolerances 3 and 4,
    // SolutionNumber 5.
    BindInOrder(1, &Curve, &CycleLength, &SubdivTol, &NumericTol, &SolutionNumber);
}

namespace
{

// The closed path of one trap: curve j at coordinate j, from the last curve
// down to the first, closed by a copy of the first vertex.
VPObjectStruct *TrapPath(const CagdCrvStruct *Crvs, const MvarPtStruct *Trap)
{
    VPVertexStruct *first = nullptr;
    const CagdCrvStruct *crv = Crvs;
    // The loop ends with the coordinates or the curves, whichever run out first. Vertices go in at
    // the head, so three curves give the points of curves 2, 1, 0.
    for (int j = 0; j < Trap->Dim && crv != nullptr; j++, crv = crv->Pnext) {
        first = VPAllocVertex2(first);
        AppsCrvPoint(crv, Trap->Pt[j], first->Coord);
    }
    if (first == nullptr)
        return nullptr;
    VPVertexStruct *last = first;
    while (last->Pnext != nullptr)
        last = last->Pnext;
    // The copy is added at the tail, so the points of curves 2, 1, 0 become 2, 1, 0, 2.
    last->Pnext = VPAllocVertex2(nullptr);
    std::copy(first->Coord, first->Coord + 3, last->Pnext->Coord);
    return VPGenPOLYLINEObject(VPAllocPolygon(0, first, nullptr));
}

// The trap's parameters as a control point (at most 18 coordinates).
VPObjectStruct *TrapParams(const MvarPtStruct *Trap)
{
    // Coordinates beyond the limit are left out, which keeps the copy within coords.
    const int dim = std::min(Trap->Dim, CAGD_MAX_PT_COORD);
    double coords[CAGD_MAX_PT_SIZE] = {};
    std::copy(Trap->Pt, Trap->Pt + dim, coords + 1);
    // Each E type is followed by its rational P type, hence the step of 2: three coordinates give
    // E1 + 4, which is E3.
    VPObjectStruct *pt =
        VPGenCTLPTObject(static_cast<CagdPointType>(CAGD_PT_E1_TYPE + 2 * (dim - 1)), coords + 1);
    // The old attributes are freed before their pointer is overwritten. The trap's own are copied
    // because they go when the caller frees the trap list.
    AttrFreeAttributes(&pt->Attr);
    pt->Attr = AttrCopyAttributes(Trap->Attr);
    return pt;
}

} // namespace

void VrnMdlrRayTraps(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrRayTrapsLclClass>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0) {
        KelmoMdlrDllSetRealInputDomain(FI, 1e-5, kAppsInfinity, 2, 0);
        KelmoMdlrDllSetRealInputDomain(FI, 1e-14, kAppsInfinity, 3, 0);
    }
    const int rows = data->Curves->GetLength();
    if (rows < 2)
        return;
    CagdCrvStruct *crvs = nullptr, *last = nullptr;
    for (int i = 0; i < rows; i++) {
        const char *name = data->Curves->GetString(i);
        VPObjectStruct *obj = name != nullptr ? KelmoMdlrDllGetObjByName(FI, name, 2, false) : nullptr;
        // One row that yields no curve ends the whole run, and the copies chained so far are freed
        // with it.
        if (obj == nullptr || obj->ObjType != VP_OBJ_CURVE || obj->U.Crvs == nullptr) {
            CagdCrvFreeList(crvs);
            KelmoMdlrDllStatusPrintf(FI, 0, "Failed to fetch the %d'th curve.", i);
            return;
        }
        const CagdCrvStruct *src = obj->U.Crvs;
        // Copies are chained because linking the curves themselves would change the Pnext of the
        // user's objects. A periodic curve is converted to a floating one on the way.
        CagdCrvStruct *copy = src->Periodic ? CagdCnvrtPeriodic2FloatCrv(src) : CagdCrvCopy(src);
        (last == nullptr ? crvs : last->Pnext) = copy;
        last = copy;
    }
    MvarPtStruct *traps = MvarComputeRayTraps(crvs, data->ProperOrientation, data->SubdivTol, data->NumericTol, 1);
    if (traps == nullptr) {
        CagdCrvFreeList(crvs);
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to compute ray traps to given geometry.");
        return;
    }
    VPObjectStruct *result = VPGenListObject(data->GetName(), nullptr, nullptr);
    for (const MvarPtStruct *t = traps; t != nullptr; t = t->Pnext)
        if (VPObjectStruct *item = data->PlotPaths ? TrapPath(crvs, t) : TrapParams(t))
            VPListObjectAppend(result, item);
    // The curves are needed up to this point, since TrapPath evaluates them for each trap.
    MvarPtFreeList(traps);
    CagdCrvFreeList(crvs);
    // TrapPath may give null, so the list can be empty although traps were found.
    if (VPListObjectLength(result) == 0) {
        VPFreeObject(result);
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to compute ray traps to given geometry.");
        return;
    }
    VrnMdlrInsertResult(FI, result, data->GetName());
}

// Each step runs level from the curve to the diagonal, then upright to the next curve point, whose
// x is the present y. A cycle 0.2, 0.5 gives (0.2, 0.5), (0.5, 0.5), (0.5, 0.2), (0.2, 0.2), and
// periodicity closes it.
VPObjectStruct *CyclicPathCobwebCurve(const CagdCrvStruct *Crv, const MvarPtStruct *Path)
{
    const int n = Path->Dim;
    // For n = 3 the length is 6 and the order 2, so the knot call below gets 7 and fills 9 knots.
    CagdCrvStruct *web = BspPeriodicCrvNew(2 * n, 2, true, CAGD_PT_E2_TYPE);
    if (web == nullptr)
        return nullptr;
    // A periodic curve of length L and order k has L + 2k - 1 knots, made
    // from L + k - 1 uniform ones.
    BspKnotUniformPeriodic(2 * n + 2 - 1, 2, web->KnotVector);
    for (int i = 0; i < n; i++) {
        double p[3];
        AppsCrvPoint(Crv, Path->Pt[i], p);
        web->Points[1][2 * i] = p[0];
        web->Points[2][2 * i] = p[1];
        web->Points[1][2 * i + 1] = p[1];
        web->Points[2][2 * i + 1] = p[1];
    }
    return VPGenCRVObject(web);
}

VPObjectStruct *CyclicPathResultList(const char *Name, const CagdCrvStruct *Crv, const MvarPtStruct *Paths,
                                     int K, bool *Clamped)
{
    VPObjectStruct *list = VPGenListObject(Name, nullptr, nullptr);
    if (Clamped != nullptr)
        *Clamped = false;
    if (K < 1) {
        // Seeded each time, so that every run gives each path its colour.
        VornRandomInit(301060);
        int i = 1;
        for (const MvarPtStruct *p = Paths; p != nullptr; p = p->Pnext, i++) {
            VPObjectStruct *web = CyclicPathCobwebCurve(Crv, p);
            // The colours are drawn before the null test, so a path without a web does not shift
            // the colours of those after it. Separate statements also fix the order of the draws.
            const int blue = static_cast<int>(VornRandom(100, 255));
            const int green = static_cast<int>(VornRandom(100, 255));
            const int red = static_cast<int>(VornRandom(100, 255));
            if (web == nullptr)
                continue;
            AttrIDSetObjectRGBColor(web, red, green, blue);
            char member[32];
            // The number counts skipped paths too, so "Sol3" is the path that K = 3 shows.
            std::snprintf(member, sizeof(member), "Sol%d", i);
            AttrIDSetObjectStrAttrib(web, kAppsAttrMemberName, member);
            VPListObjectAppend(list, web);
        }
        return list;
    }
    // A solution number beyond the paths found (the domain follows only
    // after a solve) shows the last path.
    const int count = CagdListLength(Paths);
    // With four paths a K of 7 becomes 4 and is reported. With none K stays as it is.
    if (K > count && count > 0) {
        K = count;
        if (Clamped != nullptr)
            *Clamped = true;
    }
    const MvarPtStruct *p = static_cast<const MvarPtStruct *>(CagdListNth(Paths, K - 1));
    if (p != nullptr)
        if (VPObjectStruct *web = CyclicPathCobwebCurve(Crv, p)) {
            AttrIDSetObjectStrAttrib(web, kAppsAttrMemberName, "Sol");
            VPListObjectAppend(list, web);
        }
    return list;
}

void VrnMdlrCtrlCyclicPath(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrCyclicPathLclClass>(FI, VrnMdlrFrame::NotCancel);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0) {
        KelmoMdlrDllSetIntInputDomain(FI, 2, kAppsIntInfinity, 2, 0);
        KelmoMdlrDllSetRealInputDomain(FI, 1e-5, kAppsInfinity, 3, 0);
        KelmoMdlrDllSetRealInputDomain(FI, 1e-14, kAppsInfinity, 4, 0);
    }
    if (KelmoMdlrDllGetInputParameters(FI) == nullptr)
        return;
    // The solution number is off until a solve succeeds, so the early returns below leave it
    // disabled.
    KelmoMdlrDllEnableInputParameter(FI, false, 5, -1);
    const auto *crv = static_cast<const CagdCrvStruct *>(data->Curve.Obj);
    if (crv == nullptr)
        return;
    MvarPtStruct *paths = MvarCtrlComputeCrvNCycle(crv, data->CycleLength, data->SubdivTol, data->NumericTol);
    if (paths == nullptr)
        return;
    const int n = CagdListLength(paths);
    KelmoMdlrDllEnableInputParameter(FI, true, 5, -1);
    // The lower bound is 0 because that value asks for all paths at once.
    KelmoMdlrDllSetIntInputDomain(FI, 0, n, 5, 0);
    bool clamped = false;
    VPObjectStruct *result = CyclicPathResultList(data->GetName(), crv, paths, data->SolutionNumber, &clamped);
    MvarPtFreeList(paths);
    // The message uses n, counted before the list was freed.
    if (clamped)
        KelmoMdlrDllStatusPrintf(FI, 0, "Only %d paths were found; showing the last.", n);
    VrnMdlrInsertResult(FI, result, data->GetName());
}
