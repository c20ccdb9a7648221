// "Srf Trimming": a curve on a surface cuts its surface into trimmed
// surfaces, or adds a loop (and the piece inside it) to a trimmed surface.
#include "KelmoDllSrfSketch.h"
#include "VrnMdlrChainList.h"
#include "VrnDspBasicDefs.h"
#include "cagd_srf_extra.h"
#include "trim_uv_extra.h"
#include "user_poly_crvs.h"

namespace
{

// Cuts a surface, or an already trimmed one, along the uv twin of a curve that lies on it.
// SrfSketchTrim reads the panel, PrepareTrim resolves the curve and its surface and stores private
// copies in SrfTrimData, and SrfKind then selects TrimPlainSurface or TrimTrimmedSurface. Either
// one returns a chain of trimmed surfaces that is inserted as one result. The copies outlast a
// call, so they are replaced by the next successful preparation and dropped on cancel, failure or
// OK.
struct SrfTrimData : VrnMdlrKitData {
    explicit SrfTrimData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        // These positions follow kSrfSktchTrimParams: 0 is the name, 1 the curve, 2 the surface, 3
        // the tolerance. PrepareTrim and SrfSketchTrim repeat 1, 2 and 3 as literals, so
        // reordering the table means changing them all.
        PointParams(1, &Crv, &Srf);
        Bind(3, &PlTol);
    }
    ~SrfTrimData() override { FreeCopies(); }
    void FreeCopies()
    {
        VPFreeObject(UVCrvCopy);
        VPFreeObject(SrfCopy);
        // Cancel, OK and the destructor can all come through here for the same data, so the
        // pointers must not keep their old values.
        UVCrvCopy = SrfCopy = nullptr;
        SrfKind = 0;
    }
    VrnMdlrObjParamStruct Crv, Srf;
    VPObjectStruct *UVCrvObj = nullptr; // the curve's own uv twin, not owned
    double PlTol;
    int SrfKind = 0; // 1 surface, 2 trimmed surface
    bool Updating = false;
    VPObjectStruct *UVCrvCopy = nullptr, *SrfCopy = nullptr;
};

bool PrepareTrim(VrnMdlrFuncInfoStruct *FI, SrfTrimData *Data)
{
    VPObjectStruct *crvObj = Data->Crv.Name != nullptr
                                 ? KelmoMdlrDllGetObjByName(FI, Data->Crv.Name, 2, false)
                                 : nullptr;
    if (crvObj == nullptr || !VP_IS_CRV_OBJ(crvObj) || crvObj->U.Crvs == nullptr)
        return false;
    Data->UVCrvObj = AttrIDGetObjectObjAttrib(crvObj, kKelmoUVCrvAttr);
    if (Data->UVCrvObj == nullptr || !VP_IS_CRV_OBJ(Data->UVCrvObj)) {
        KelmoMdlrDllStatusPrintf(
            FI, 0, "Input curve did not originate from sketching or projection on a surface.");
        return false;
    }
    // The curve's own surface is taken when the curve changes, and also while
    // no surface was chosen (a script that names only the curve).
    bool follow = FI->IntermediateWidgetMajor == 1;
    // Widget 1 is the curve. When it has just changed, the panel's surface may still belong to the
    // previous curve and is therefore not read.
    if (!follow) {
        KelmoMdlrDllGetInputParameter(FI, 2, &Data->Srf, 0);
        follow = Data->Srf.GetObj() == nullptr;
    }
    if (follow) {
        const char *name = VrnDspGetObjParamString(crvObj, true);
        if (name != nullptr && name[0] != '\0') {
            VPObjectStruct *srf = KelmoMdlrDllGetObjByName(FI, name, 2, false);
            Data->Srf.Set(srf, srf != nullptr ? nullptr : "");
            if (srf == nullptr)
                Data->Srf.Obj = nullptr;
        }
        // This is a warning, not a refusal: if the curve names no surface, one that Srf already
        // holds is still used, and the null check below ends the call when there is none.
        if (name == nullptr || name[0] == '\0' || Data->Srf.GetObj() == nullptr) {
            KelmoMdlrDllStatusPrintf(FI, 0,
                                     "Warning: Input curve did not originate from sketching or "
                                     "projection on a surface.");
        } else if (FI->Event == VRN_MDLR_EVENT_INTERMEDIATE) {
            // Writing the panel calls us again: that call returns at once.
            Data->Updating = true;
            KelmoMdlrDllSetInputParameter(FI, 2, &Data->Srf);
            Data->Updating = false;
        }
    }
    const auto *srfObj = static_cast<VPObjectStruct *>(Data->Srf.GetObj());
    if (srfObj == nullptr)
        return false;
    if (VP_IS_SRF_OBJ(srfObj))
        Data->SrfKind = 1;
    else if (VP_IS_TRIMSRF_OBJ(srfObj))
        Data->SrfKind = 2;
    else
        return false;
    // Nothing may return between these frees and the two assignments, or FreeCopies would later
    // free the same objects again.
    VPFreeObject(Data->UVCrvCopy);
    VPFreeObject(Data->SrfCopy);
    // Every piece of the uv twin: a stroke can arrive as several curves.
    Data->UVCrvCopy = VPCopyObject(nullptr, Data->UVCrvObj, TRUE);
    Data->SrfCopy = VPCopyObject(nullptr, srfObj, FALSE);
    return true;
}

// Crv (taken over, one curve) as a further loop of TrimSrf.
void AddLoop(TrimSrfStruct *TrimSrf, CagdCrvStruct *Crv)
{
    Crv->Pnext = nullptr;
    TrimCrvStruct *loop = TrimCrvNew(TrimCrvSegNew(Crv, nullptr));
    // tail addresses the link to fill, so an empty list needs no branch: the new loop simply
    // becomes its head.
    TrimCrvStruct **tail = &TrimSrf->TrimCrvList;
    while (*tail != nullptr)
        tail = &(*tail)->Pnext;
    *tail = loop;
}

TrimSrfStruct *TrimPlainSurface(const SrfTrimData *Data)
{
    const CagdCrvStruct *uv = Data->UVCrvCopy->U.Crvs;
    const CagdSrfStruct *srf = Data->SrfCopy->U.Srfs;
    // Only a lone closed curve is kept exact. In the tests a circle at tolerance 0 keeps order 3,
    // while the same circle in three arcs, or at tolerance 0.01, gives loops of order 2.
    const bool closed = uv->Pnext == nullptr && CagdIsClosedCrv(uv);
    if (Data->PlTol > 0 || !closed) {
        // The pieces of one stroke bound their region together.
        VPPolygonStruct *polys = TrimUVCrvsToContours(uv, srf, Data->PlTol);
        TrimSrfStruct *result = TrimSrfsFromContours(srf, polys);
        VPFreePolygonList(polys);
        return result;
    }
    // The side outside the curve (the domain's boundary around it), then inside.
    TrimSrfStruct *first = TrimSrfNew(CagdSrfCopy(srf), nullptr, TRUE);
    if (first != nullptr) {
        // Each result gets its own copies, because AddLoop takes its curve over and Data frees its
        // own separately. A circle of radius 0.25 in the unit square gives areas of about 0.804
        // outside and 0.196 inside.
        AddLoop(first, CagdCrvCopy(uv));
        first->Pnext = TrimSrfNew2(CagdSrfCopy(srf), CagdCrvCopy(uv), TRUE);
    }
    return first;
}

// The uv point in the middle of a trimming curve's first segment.
void MidPoint(const TrimCrvStruct *TrimCrv, double UV[2])
{
    const CagdCrvStruct *crv = TrimCrv->TrimCrvSegList->UVCrv;
    double t0, t1, buf[CAGD_MAX_PT_SIZE];
    CagdCrvDomain(crv, &t0, &t1);
    CagdCrvEvalToData(crv, (t0 + t1) / 2, buf);
    const bool rational = CAGD_IS_RATIONAL_PT(crv->PType);
    // Rational points carry the weight first and coordinates multiplied by it: (2, 1, 0.5) becomes
    // uv (0.5, 0.25).
    const double w = rational ? buf[0] : 1.0;
    UV[0] = buf[rational ? 1 : 0] / w;
    UV[1] = buf[rational ? 2 : 1] / w;
}

TrimSrfStruct *TrimTrimmedSurface(VrnMdlrFuncInfoStruct *FI, const SrfTrimData *Data)
{
    const CagdCrvStruct *uv = Data->UVCrvCopy->U.Crvs;
    CagdCrvStruct *curves = nullptr;
    const CagdSrfStruct *srf = Data->SrfCopy->U.TrimSrfs->Srf;
    bool eachClosed = true;
    for (const CagdCrvStruct *c = uv; c != nullptr; c = c->Pnext)
        eachClosed = eachClosed && CagdIsClosedCrv(c);
    // Open pieces are accepted if they close up together. Otherwise curves stays null, the loop
    // below does not run, and the result is a plain copy of the input.
    if (!eachClosed && !CagdAreClosedCrvs(uv, srf)) {
        KelmoMdlrDllStatusPrintf(
            FI, 0, "Invalid addition of an open trimming curve to an existing trimmed surface");
    } else if (Data->PlTol > 0 || uv->Pnext != nullptr) {
        // Pieces of one stroke (cut at a seam) are joined into loops first.
        VPPolygonStruct *polys = TrimUVCrvsToContours(uv, srf, Data->PlTol);
        curves = UserPolylines2LinBsplineCrvs(polys, TRUE);
        VPFreePolygonList(polys);
    } else {
        curves = CagdCrvCopy(uv);
        curves->Pnext = nullptr;
    }
    TrimSrfStruct *orig = TrimSrfCopy(Data->SrfCopy->U.TrimSrfs);
    orig->Pnext = nullptr;
    TrimSrfStruct *pieces = nullptr;
    // Existing loops are handed over only when there is one new loop; with several, they all stay
    // on orig.
    const bool single = curves != nullptr && curves->Pnext == nullptr;
    for (CagdCrvStruct *c = curves; c != nullptr; c = c->Pnext) {
        if (!CagdIsClosedCrv(c)) {
            KelmoMdlrDllStatusPrintf(
                FI, 0, "Invalid addition of an open trimming curve to an existing trimmed surface");
            continue;
        }
        CagdCrvStruct *loop = CagdCrvCopy(c);
        loop->Pnext = nullptr;
        TrimSrfStruct *piece = TrimSrfNew2(CagdSrfCopy(orig->Srf), loop, TRUE);
        if (piece == nullptr)
            continue;
        if (single) {
            // Loops inside the new one go with the new piece.
            TrimCrvStruct *keep = nullptr, **keepTail = &keep;
            TrimCrvStruct **movedTail = &piece->TrimCrvList;
            while (*movedTail != nullptr)
                movedTail = &(*movedTail)->Pnext;
            for (TrimCrvStruct *tc = orig->TrimCrvList, *next = nullptr; tc != nullptr; tc = next) {
                next = tc->Pnext;
                tc->Pnext = nullptr;
                double mid[2];
                MidPoint(tc, mid);
                // to refers to the chosen tail itself, so advancing it extends that chain and
                // keeps its order. With a new loop of radius 0.15 about (0.3, 0.5), a small hole
                // at (0.3, 0.5) moves to the piece, while one at (0.8, 0.5) and the outer boundary
                // stay.
                TrimCrvStruct **&to = TrimIsPointInsideTrimUVCrv(c, mid) ? movedTail : keepTail;
                *to = tc;
                to = &tc->Pnext;
            }
            orig->TrimCrvList = keep;
        }
        piece->Pnext = pieces;
        pieces = piece;
        // Must follow the sorting above, or the new loop would be sorted along with the old ones.
        AddLoop(orig, CagdCrvCopy(c));
    }
    CagdCrvFreeList(curves);
    orig->Pnext = pieces;
    return orig;
}

} // namespace

void SrfSketchTrim(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<SrfTrimData>(FI, VrnMdlrFrame::Fetch);
    if (data == nullptr)
        return;
    KelmoMdlrDllGetInputParameters(FI);
    // Parameter 3 is PlTol; zero is its lower bound because it selects the exact curve.
    if (FI->RunCount == 0)
        KelmoMdlrDllSetRealInputDomain(FI, 0, kKelmoSketchInfinity, 3, 0);
    if (data->Updating)
        return;
    if (FI->Event == VRN_MDLR_EVENT_CANCEL || !PrepareTrim(FI, data)) {
        data->FreeCopies();
        return;
    }
    TrimSrfStruct *result =
        data->SrfKind == 1 ? TrimPlainSurface(data) : TrimTrimmedSurface(FI, data);
    if (result != nullptr)
        VrnMdlrInsertResult(FI, VrnMdlrChainList(result, VPGenTRIMSRFObject), data->GetName());
    if ((FI->Event == VRN_MDLR_EVENT_OK || FI->Event == VRN_MDLR_EVENT_APPLY) &&
        data->Srf.GetObj() != nullptr && FI->HideParamsState != 0)
        KelmoMdlrDllSetObjectVisible(FI, static_cast<VPObjectStruct *>(data->Srf.GetObj()), false);
    // Apply and intermediate events keep the copies, which the next PrepareTrim replaces or the
    // destructor frees.
    if (FI->Event == VRN_MDLR_EVENT_OK)
        data->FreeCopies();
}
