// The one-step surface operations: edit a control point, divide,
// reparametrise, extract a region, raise the orders, refine, reverse, offset
// and shell. Each takes one surface and inserts a new one (or a list).
#include "KelmoDllSurfaces.h"

#include <cmath>
#include <utility>

#include "symb.h"
#include "vp.h"

namespace
{

// Runs nine surface operations, each as a handler that the modeller calls with an event. A handler
// starts with Frame, which on the create event stores an OpData with its fields bound to the
// parameters, and on later events has the inputs read into them. The create event must therefore
// come first. A null from Frame means there is nothing to compute. Otherwise the handler checks or
// corrects the values, builds a new surface from the given one and inserts it as the result.
constexpr double kInfinity = 2.3197171528332553e25;

// The surface holder first, then each function's own fields.
struct OpData : SrfOnlyData {
    using SrfOnlyData::SrfOnlyData;
    // Both indices are zero-based positions in the control mesh.
    int UIndex = 0, VIndex = 0;
    // Slot 0 is the weight's place in the kernel's point layout, so the dialog's x, y and z are
    // bound from slot 1 and end up in slots 1 to 3.
    double NewCoords[CAGD_MAX_PT_SIZE] = {};
    double Param = 0, Start = 0, End = 1.0, KnotValue = 0;
    // These defaults are shared by the functions that bind the fields. SrfShellFunc replaces the
    // tolerance with 0.01 when it makes its data.
    double Distance = 0.1, Tolerance = 0.1, Distance1 = -0.01, Distance2 = 0.01;
    // The direction is kept as an int for the parameter binding and cast to CagdSrfDirType where
    // the kernel needs it.
    int Dir = CAGD_CONST_U_DIR, NewUOrder = 4, NewVOrder = 4, RefineAll = 0, Separated = 0;
    // The order of the choices is fixed by the switch in SrfReverseFunc: 0 exchanges U and V, 1
    // reverses U and 2 reverses V.
    VrnMdlrOptionsParamStruct Option{"Reverse UV;Reverse U;Reverse V", 0};
};

// The cast holds only if Frame has already stored an OpData for this function, which is why Frame
// handles the create event without coming here.
OpData *Fetch(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = dynamic_cast<OpData *>(FI->LclData());
    assert(data != nullptr && "LclData != NULL" && "KelmoDllSurfaces/KelmoDllSurfaceEdit");
    return data;
}

// The frame: the data when the parameters read, the call is no Cancel and
// (unless the caller reports that itself) a surface is given.
OpData *Read(VrnMdlrFuncInfoStruct *FI, bool NeedSurface = true)
{
    OpData *data = Fetch(FI);
    // The order of the tests matters: the inputs are read first, because only then does the
    // surface holder reflect the current call.
    if (KelmoMdlrDllGetInputParameters(FI) == nullptr || FI->Event == VRN_MDLR_EVENT_CANCEL ||
        (NeedSurface && data->Surface() == nullptr))
        return nullptr;
    return data;
}

// The handler frame: event 1 makes the local data, Bind pointing the
// function's parameters at their fields (null: the caller returns); any
// other event reads it as Read does.
template <class Binder>
OpData *Frame(VrnMdlrFuncInfoStruct *FI, Binder Bind, bool NeedSurface = true)
{
    if (FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA) {
        // Bind hands out addresses of fields inside this object, so it lives on the heap and must
        // not be copied or moved once bound. Defaults set in Bind apply only here, at creation,
        // and do not overwrite later input.
        auto *data = new OpData(FI);
        Bind(*data);
        FI->LclData(data);
        return nullptr;
    }
    return Read(FI, NeedSurface);
}

// The result, or Failure reported when the kernel gave none.
void Insert(VrnMdlrFuncInfoStruct *FI, OpData *Data, CagdSrfStruct *Srf, const char *Failure)
{
    InsertSrfResult(FI, Srf, Data->GetName(), Failure);
}

// Makes the U and V arguments for a domain check out of one value. With U chosen and a value of
// 0.3, the call for U gives 0.3 and the call for V gives kInfinity, which stands for no value in
// that direction.
double InDir(int Dir, int Wanted, double Value)
{
    return Dir == Wanted ? Value : kInfinity;
}

// Start <= End kept in the local data; false (reported) for an empty range.
bool OrderRange(VrnMdlrFuncInfoStruct *FI, OpData *Data)
{
    // An input of 0.8 and 0.2 becomes 0.2 and 0.8. The overlap tests in SrfRegionFunc rely on this
    // order.
    if (Data->Start > Data->End)
        std::swap(Data->Start, Data->End);
    // The limit is absolute, not relative to the size of the domain. A range such as 0.5 to 0.5
    // has no length to map or extract.
    if (std::fabs(Data->Start - Data->End) < 1e-14) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Zero size region selected.");
        return false;
    }
    return true;
}

} // namespace

void SrfEditPtFunc(VrnMdlrFuncInfoStruct *FI)
{
    // The false keeps Read from returning null for a missing surface, so that the handler can
    // report it below.
    OpData *data = Frame(
        FI, [](OpData &D) { D.PointParams(2, &D.UIndex, &D.VIndex, &D.NewCoords[1]); }, false);
    if (data == nullptr)
        return;
    // The last non-zero coordinate decides the type: (1, 0, 5) is E3, (1, 2, 0) is E2 and (0, 0,
    // 0) is E1. The point is converted to the surface's own type further down.
    const CagdPointType newType = data->NewCoords[3] != 0   ? CAGD_PT_E3_TYPE
                                  : data->NewCoords[2] != 0 ? CAGD_PT_E2_TYPE
                                                            : CAGD_PT_E1_TYPE;
    const CagdSrfStruct *srf = data->Surface();
    if (srf == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to edit the surface.");
        return;
    }
    // The limits are set on each run because another surface may have another mesh size. The test
    // below still guards the access to the mesh.
    KelmoMdlrDllSetIntInputDomain(FI, 0, srf->ULength - 1, 2, 0);
    KelmoMdlrDllSetIntInputDomain(FI, 0, srf->VLength - 1, 3, 0);
    if (data->UIndex < 0 || data->UIndex >= srf->ULength || data->VIndex < 0 ||
        data->VIndex >= srf->VLength) {
        KelmoMdlrDllStatusPrintf(FI, 0,
                                 "CtlPt Index is wrong (expected between [0, %d] x [0, %d]).",
                                 srf->ULength - 1, srf->VLength - 1);
        return;
    }
    CagdCtlPtStruct point = {};
    point.PtType = srf->PType;
    double from[CAGD_MAX_PT_SIZE] = {};
    for (int c = 0; c < CAGD_MAX_PT_SIZE; c++)
        from[c] = data->NewCoords[c];
    // A weight of 1 leaves x, y and z unscaled if the surface is rational. It is set in a copy, so
    // the bound field keeps its value.
    from[0] = 1.0;
    CagdCoercePointsTo(point.Coords, srf->PType, from, newType);
    // The edit changes a surface in place, so it works on a copy and the input object keeps its
    // shape.
    CagdSrfStruct *edited = CagdSrfCopy(srf);
    if (edited == nullptr || !CagdEditSingleSrfPt(edited, &point, data->UIndex, data->VIndex, TRUE)) {
        CagdSrfFree(edited);
        return;
    }
    Insert(FI, data, edited, "Failed to edit the surface.");
}

void SrfDivideFunc(VrnMdlrFuncInfoStruct *FI)
{
    OpData *data = Frame(FI, [](OpData &D) { D.PointParams(2, &D.Param, &D.Dir); });
    if (data == nullptr)
        return;
    const CagdSrfStruct *srf = data->Surface();
    const auto dir = static_cast<CagdSrfDirType>(data->Dir);
    if (CAGD_IS_BSPLINE_SRF(srf) &&
        !KelmoMdlrDllVerifySurfaceDomain(FI, "SDivide", srf,
                                         InDir(data->Dir, CAGD_CONST_U_DIR, data->Param),
                                         InDir(data->Dir, CAGD_CONST_V_DIR, data->Param), true))
        return;
    // The two parts come back as one chain linked through Pnext.
    CagdSrfStruct *first = CagdSrfSubdivAtParam(srf, data->Param, dir);
    if (first == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to divide the surface.");
        return;
    }
    // The chain is cut before wrapping, because a surface object holds everything linked to its
    // surface. Without this the first object would contain both halves.
    CagdSrfStruct *second = first->Pnext;
    first->Pnext = nullptr;
    if (FI->Event == VRN_MDLR_EVENT_INTERMEDIATE) {
        // A preview: the halves in two colours, the second kept beside the first.
        FI->TempColorMode = 2;
        VrnMdlrInsertResult(FI, VPGenSRFObject(first), "Srf1");
        if (second != nullptr) {
            FI->TempColorMode = 3;
            VrnMdlrInsertResult(FI, VPGenSRFObject(second), "Srf2", {.ClearTemporaries = false});
        }
        // The colour mode is put back so that later temporary objects do not inherit the second
        // half's colour.
        FI->TempColorMode = 0;
        return;
    }
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    VPListObjectInsert(list, 0, VPGenSRFObject(first));
    int count = 1;
    if (second != nullptr)
        VPListObjectInsert(list, count++, VPGenSRFObject(second));
    // A null entry ends the list: with both halves at 0 and 1 it goes in at 2.
    VPListObjectInsert(list, count, nullptr);
    InsertNamedResult(FI, list, data->GetName());
}

void SrfReparamFunc(VrnMdlrFuncInfoStruct *FI)
{
    OpData *data = Frame(FI, [](OpData &D) { D.PointParams(2, &D.Start, &D.End, &D.Dir); });
    if (data == nullptr || !OrderRange(FI, data))
        return;
    const CagdSrfStruct *srf = data->Surface();
    CagdSrfStruct *result = nullptr;
    // The change is made on the knot vectors in place. A Bezier surface has none and is converted
    // first, while a B-spline surface is copied so that the input keeps its domain.
    switch (srf->GType) {
    case CAGD_SBEZIER_TYPE: result = CagdCnvrtBzr2BspSrf(srf); break;
    case CAGD_SBSPLINE_TYPE: result = CagdSrfCopy(srf); break;
    case CAGD_SPOWER_TYPE: VornCagdFatalError(CAGD_ERR_POWER_NO_SUPPORT); return;
    default: VornCagdFatalError(CAGD_ERR_UNDEF_CRV); return;
    }
    if (result == nullptr)
        return;
    if (data->Dir == CAGD_CONST_U_DIR) {
        // Only the knots move, so the shape stays the same: knots 0, 0, 0.5, 1, 1 mapped onto [2,
        // 4] become 2, 2, 3, 4, 4.
        BspKnotAffineTrans2(result->UKnotVector, CAGD_SRF_UKV_LEN(result), data->Start, data->End);
    } else if (data->Dir == CAGD_CONST_V_DIR) {
        BspKnotAffineTrans2(result->VKnotVector, CAGD_SRF_VKV_LEN(result), data->Start, data->End);
    } else {
        // The new surface has not been handed over yet, so this exit must free it.
        CagdSrfFree(result);
        KelmoMdlrDllStatusPrintf(FI, 0, "Invalid reparametrization direction.");
        return;
    }
    Insert(FI, data, result, "Failed to reparametrize the surface.");
}

void SrfRegionFunc(VrnMdlrFuncInfoStruct *FI)
{
    OpData *data = Frame(FI, [](OpData &D) { D.PointParams(2, &D.Start, &D.End, &D.Dir); });
    if (data == nullptr || !OrderRange(FI, data))
        return;
    const CagdSrfStruct *srf = data->Surface();
    if (CAGD_IS_BSPLINE_SRF(srf)) {
        // For a B-spline surface both ends of the range are checked, and the first one that fails
        // stops the extraction.
        for (double t : {data->Start, data->End})
            if (!KelmoMdlrDllVerifySurfaceDomain(FI, "SRegion", srf,
                                                 InDir(data->Dir, CAGD_CONST_U_DIR, t),
                                                 InDir(data->Dir, CAGD_CONST_V_DIR, t), false))
                return;
    } else {
        double u0, u1, v0, v1;
        // For other surfaces the range only has to overlap the domain. On a Bezier domain of [0,
        // 1], 1.2 to 1.5 is refused, while 0.5 to 1.5 goes on to the kernel.
        CagdSrfDomain(srf, &u0, &u1, &v0, &v1);
        if (data->Dir == CAGD_CONST_U_DIR) {
            if (data->Start >= u1 || data->End <= u0) {
                KelmoMdlrDllStatusPrintf(FI, 0, "Both U parameters outside surface's domain [%f, %f].", u0, u1);
                return;
            }
        } else if (data->Start >= v1 || data->End <= v0) {
            KelmoMdlrDllStatusPrintf(FI, 0, "Both V parameters outside surface's domain [%f, %f].", v0, v1);
            return;
        }
    }
    Insert(FI, data,
           CagdSrfRegionFromSrf(srf, data->Start, data->End, static_cast<CagdSrfDirType>(data->Dir)),
           "Failed to extract the requested region from the surface.");
}

void SrfRaiseFunc(VrnMdlrFuncInfoStruct *FI)
{
    OpData *data = Frame(FI, [](OpData &D) { D.PointParams(2, &D.NewUOrder, &D.NewVOrder); });
    if (data == nullptr)
        return;
    // The lower limit of 1 does not depend on the surface, so setting it on the first run is
    // enough.
    if (FI->RunCount == 0) {
        KelmoMdlrDllSetIntInputDomain(FI, 1, 0x7fffffff, 2, 0);
        KelmoMdlrDllSetIntInputDomain(FI, 1, 0x7fffffff, 3, 0);
    }
    const CagdSrfStruct *srf = data->Surface();
    // A request that is too low is reported and replaced, and the run goes on: for a surface of
    // order 4, a request of 3 becomes 5. An equal order passes unchanged.
    if (srf->UOrder > data->NewUOrder) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Requested U order is lower than surface's order.");
        data->NewUOrder = srf->UOrder + 1;
    }
    if (srf->VOrder > data->NewVOrder) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Requested V order is lower than surface's order.");
        data->NewVOrder = srf->VOrder + 1;
    }
    Insert(FI, data, CagdSrfBlossomDegreeRaiseN(srf, data->NewUOrder, data->NewVOrder),
           "Failed to degree raise the surface.");
}

void SrfRefineFunc(VrnMdlrFuncInfoStruct *FI)
{
    OpData *data =
        Frame(FI, [](OpData &D) { D.PointParams(2, &D.KnotValue, &D.RefineAll, &D.Dir); });
    if (data == nullptr)
        return;
    // A Bezier surface has no knots to refine: its B-spline form has.
    CagdSrfStruct *converted =
        CAGD_IS_BEZIER_SRF(data->Surface()) ? CagdCnvrtBzr2BspSrf(data->Surface()) : nullptr;
    // From here on srf points either to the converted surface, which this function owns, or to the
    // input, which it must not free.
    const CagdSrfStruct *srf = converted != nullptr ? converted : data->Surface();
    const auto dir = static_cast<CagdSrfDirType>(data->Dir);
    CagdSrfStruct *refined = nullptr;
    if (data->RefineAll) {
        const bool u = data->Dir == CAGD_CONST_U_DIR;
        // The count goes in as the length of the knot vector and comes back as the number of knots
        // to insert.
        int count = u ? CAGD_SRF_UKV_LEN(srf) : CAGD_SRF_VKV_LEN(srf);
        double *knots =
            BspKnotDoubleKnots(u ? srf->UKnotVector : srf->VKnotVector, &count,
                               u ? srf->UOrder : srf->VOrder);
        if (knots != nullptr)
            refined = CagdSrfRefineAtParams(srf, dir, FALSE, knots, count);
        VornFree(knots);
    } else if (KelmoMdlrDllVerifySurfaceDomain(
                   FI, "SRefine", srf, InDir(data->Dir, CAGD_CONST_U_DIR, data->KnotValue),
                   InDir(data->Dir, CAGD_CONST_V_DIR, data->KnotValue), true)) {
        // A single knot is passed as an array of one.
        refined = CagdSrfRefineAtParams(srf, dir, FALSE, &data->KnotValue, 1);
    } else {
        CagdSrfFree(converted);
        return;
    }
    // The converted form can go only now, since srf may have pointed to it during the refinement.
    // A null result is left for Insert to report.
    CagdSrfFree(converted);
    Insert(FI, data, refined, "Failed to refine the surface.");
}

void SrfReverseFunc(VrnMdlrFuncInfoStruct *FI)
{
    OpData *data = Frame(FI, [](OpData &D) { D.PointParams(2, &D.Option); });
    if (data == nullptr)
        return;
    const CagdSrfStruct *srf = data->Surface();
    CagdSrfStruct *reversed = nullptr;
    // The numbers are positions in the choice list of OpData::Option. The first choice, Reverse
    // UV, falls to the default.
    switch (data->Option.GetSelected()) {
    case 1: reversed = CagdSrfReverseDir(srf, CAGD_CONST_U_DIR); break;
    case 2: reversed = CagdSrfReverseDir(srf, CAGD_CONST_V_DIR); break;
    default: reversed = CagdSrfReverse2(srf); break;
    }
    Insert(FI, data, reversed, "Failed to reverse the surface.");
}

void SrfOffsetFunc(VrnMdlrFuncInfoStruct *FI)
{
    OpData *data = Frame(FI, [](OpData &D) { D.PointParams(2, &D.Distance, &D.Tolerance); });
    if (data == nullptr)
        return;
    if (FI->RunCount == 0)
        KelmoMdlrDllSetRealInputDomain(FI, 1e-5, kInfinity, 3, 0);
    // The normal jumps across a crease, so the offset would tear apart there. This function stops,
    // where SrfShellFunc only warns.
    if (BspSrfHasC1Discont(data->Surface(), TRUE)) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Surface to offset contains C^1 discontinuities.  Aborted.");
        return;
    }
    Insert(FI, data, SymbSrfSubdivOffset(data->Surface(), data->Distance, data->Tolerance),
           "Failed to offset the surface.");
}

void SrfShellFunc(VrnMdlrFuncInfoStruct *FI)
{
    OpData *data = Frame(FI, [](OpData &D) {
        // Replaces the shared default of 0.1 with a finer one for the shell. It runs once, when
        // the data is made, so a tolerance entered by the user is kept.
        D.Tolerance = 0.01;
        D.PointParams(2, &D.Distance1, &D.Distance2, &D.Tolerance, &D.Separated);
    });
    if (data == nullptr)
        return;
    if (FI->RunCount == 0)
        KelmoMdlrDllSetRealInputDomain(FI, 0, kInfinity, 4, 0);
    // The distances must differ and ascend. With 0.05 and 0.02 the second becomes 0.05001, and the
    // shell is still built, very thin.
    if (data->Distance1 >= data->Distance2) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Offset distance 1 must be less than offset distance 2.");
        data->Distance2 = data->Distance1 + 1e-5;
    }
    // The input limit set above starts at 0, so a tolerance of exactly 0 can arrive and is
    // replaced here.
    if (data->Tolerance <= 0) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Tolerance must be positive.");
        data->Tolerance = 1e-5;
    }
    const CagdSrfStruct *srf = data->Surface();
    if (BspSrfHasC1Discont(srf, TRUE))
        KelmoMdlrDllStatusPrintf(FI, 0, "Surface to shell contains C^1 discontinuities.  Result may be imprecise.");
    CagdSrfStruct *bottom = SymbSrfSubdivOffset(srf, data->Distance1, data->Tolerance);
    // The top is tried only if the bottom exists, so the failure branch has at most the bottom to
    // free.
    CagdSrfStruct *top = bottom != nullptr ? SymbSrfSubdivOffset(srf, data->Distance2, data->Tolerance) : nullptr;
    if (bottom == nullptr || top == nullptr) {
        CagdSrfFree(bottom);
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to create offset surfaces.");
        return;
    }
    // The sides are built while both offsets still run in the same direction, so this has to come
    // before the top is reversed and freed.
    CagdSrfStruct *sides = SymbSrfCloseParallelSrfs2Shell(bottom, top);
    // Exchanging U and V turns the normal round, so the top and the bottom of the shell face
    // opposite ways.
    CagdSrfStruct *flipped = CagdSrfReverse2(top);
    CagdSrfFree(top);
    VPObjectStruct *result = nullptr;
    if (data->Separated) {
        result = VPGenLISTObject(nullptr);
        int count = 0;
        while (sides != nullptr) {
            // The next side is saved before the link is cleared, since each side becomes an object
            // of its own. With four sides the list holds them at 0 to 3, the bottom at 4 and the
            // top at 5.
            CagdSrfStruct *next = sides->Pnext;
            sides->Pnext = nullptr;
            VPObjectStruct *side = VPGenSRFObject(sides);
            AttrIDSetObjectStrAttrib(side, kKelmoSrfLabelAttr, "SideBndry");
            VPListObjectInsert(result, count++, side);
            sides = next;
        }
        VPObjectStruct *b = VPGenSRFObject(bottom);
        AttrIDSetObjectStrAttrib(b, kKelmoSrfLabelAttr, "Bottom");
        VPListObjectInsert(result, count++, b);
        if (flipped != nullptr) {
            VPObjectStruct *t = VPGenSRFObject(flipped);
            AttrIDSetObjectStrAttrib(t, kKelmoSrfLabelAttr, "Top");
            VPListObjectInsert(result, count++, t);
        }
        VPListObjectInsert(result, count, nullptr);
    } else {
        // Here the pieces stay one object, chained as bottom, top, sides. If the reversed top is
        // null, the sides follow the bottom directly.
        bottom->Pnext = flipped;
        if (flipped != nullptr)
            flipped->Pnext = sides;
        else
            bottom->Pnext = sides;
        result = VPGenSRFObject(bottom);
    }
    InsertNamedResult(FI, result, data->GetName());
}
