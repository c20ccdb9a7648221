// "Crv Project": a curve projected onto a surface, a trimmed surface or a model,
// orthogonally or along a direction, as curves on that surface.
#include <cmath>

#include "KelmoDllSrfSketch.h"
#include "VrnDspBasicDefs.h"
#include "VrnMdlrInsertResult.h"
#include "cagd_bsp_basis.h"
#include "geom.h"
#include "mdl_cnvrt.h"
#include "mvar_crv_proj.h"
#include "symb.h"
#include "user_poly_crvs.h"

namespace
{

// Parameters of the projection, bound by panel number: 1 is the object projected onto, 2 the
// curve, 3 the mode, 4 the direction, 5 the reduction and 6 the tolerance. SrfCrvProject uses the
// same numbers to set value ranges and to enable inputs, so a renumbering here has to be carried
// over there.
struct SrfCrvProjectData : VrnMdlrKitData {
    explicit SrfCrvProjectData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        PointParams(1, &Srf, &Crv);
        Bind(3, &Orthogonal);
        ParamPtr[4] = ProjDir;
        BindInOrder(5, &PercentReduction, &Tol);
    }
    VrnMdlrObjParamStruct Srf, Crv;
    int Orthogonal;
    double ProjDir[3] = {0, 0, 1};
    int PercentReduction;
    double Tol;
};

// Both ends of a uv curve, in E2.
void Ends(const CagdCrvStruct *Crv, double Start[2], double End[2])
{
    double t0, t1, buf[CAGD_MAX_PT_SIZE];
    CagdCrvDomain(Crv, &t0, &t1);
    for (int k = 0; k < 2; k++) {
        CagdCrvEvalToData(Crv, k == 0 ? t0 : t1, buf);
        const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
        // In a rational point the weight comes first and the coordinates after it are already
        // multiplied by it. The values 2, 1, 3 thus stand for u = 0.5 and v = 1.5; without the
        // division, ends of curves with different weights would not compare.
        const double w = rational ? buf[0] : 1.0;
        double *out = k == 0 ? Start : End;
        out[0] = buf[rational ? 1 : 0] / w;
        out[1] = buf[rational ? 2 : 1] / w;
    }
}

bool Meet(const double A[2], const double B[2], double Tol)
{
    return std::fabs(A[0] - B[0]) < Tol && std::fabs(A[1] - B[1]) < Tol;
}

VPObjectStruct *NamedList(const char *Name)
{
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    VornFree(list->ObjName);
    // The list gets its own copy of the name, so it does not depend on the lifetime of the
    // caller's string.
    list->ObjName = Name != nullptr ? VornStrdup(Name) : nullptr;
    return list;
}

// The linear uv curves through the polylines' (u, v), reduced by a least
// squares fit when asked, as curves on the surface of SrfObj.
VPObjectStruct *PolylinesToUVCurves(VrnMdlrFuncInfoStruct *FI, const VPObjectStruct *SrfObj,
                                    const CagdSrfStruct *Srf, const MvarPolylineStruct *Polys,
                                    int PercentReduction, const char *Name)
{
    VPObjectStruct *result = NamedList(Name);
    for (const MvarPolylineStruct *poly = Polys; poly != nullptr; poly = poly->Pnext) {
        VPVertexStruct *verts = nullptr;
        int n = 0;
        for (const MvarPtStruct *pt = poly->Pl; pt != nullptr; pt = pt->Pnext, n++) {
            // Each new vertex goes in front of the earlier ones, which leaves the chain backwards;
            // VPReverseVrtxList2 below restores the order of the polyline. Only the first two
            // coordinates of a point are read, so the points must have the u and v of Srf in
            // front.
            verts = VPAllocVertex2(verts);
            verts->Coord[0] = pt->Pt[0];
            verts->Coord[1] = pt->Pt[1];
            verts->Coord[2] = 0;
        }
        // One point makes no curve. No polygon owns the vertices yet, so they are freed directly
        // here.
        if (n < 2) {
            VPFreeVertexList(verts);
            continue;
        }
        VPPolygonStruct *pl = VPAllocPolygon(0, VPReverseVrtxList2(verts), nullptr);
        CagdCrvStruct *uv = UserPolyline2LinBsplineCrv(pl, TRUE);
        if (uv != nullptr && PercentReduction > 0) {
            const VPVertexStruct *first = pl->PVertex, *last = VPGetLastVrtx(pl->PVertex);
            // Only ends that agree to 1e-5 in both u and v count as closed. A polyline running
            // once round a closed surface, say from u = 0 to u = 1, is therefore open here and
            // keeps its ends.
            const bool closed = std::fabs(first->Coord[0] - last->Coord[0]) < 1e-5 &&
                                std::fabs(first->Coord[1] - last->Coord[1]) < 1e-5;
            // The percentage is the share of points kept as control points, not the share removed:
            // 20 with 200 points gives 40. The integer division may round down to very little, as
            // 5 with 30 points gives 1, and the fit of order 3 needs at least 3 control points.
            int size = PercentReduction * n / 100;
            if (size <= 3)
                size = 3;
            double err = 0;
            // A closed polyline gets a periodic fit; an open one keeps its ends.
            CagdCrvStruct *fit = BspCrvFitLstSqr(uv, 3, size, closed, CAGD_CENTRIPETAL_PARAM,
                                                 !closed, FALSE, &err);
            // The fit replaces the linear curve only when it succeeds; otherwise the full linear
            // curve is still used and the user just gets the message.
            if (fit != nullptr) {
                CagdCrvFree(uv);
                uv = fit;
            } else {
                KelmoMdlrDllStatusPrintf(FI, 0, "Failed to least squares approximate the curve.\n");
            }
        }
        // The polygon has to live until here, since first and last point into its vertices.
        VPFreePolygon(pl);
        if (uv != nullptr)
            AppendCurveOnSrf(uv, Srf, SrfObj, result);
    }
    // An empty list becomes null, so callers can tell that no piece was long enough to keep.
    if (VPListObjectLength(result) == 0) {
        VPFreeObject(result);
        return nullptr;
    }
    return result;
}

// The kernel surface to compose with and the trimmed surface (when any) of
// the first element of SrfObj, with the status when there are more.
bool InputSurface(VrnMdlrFuncInfoStruct *FI, const VPObjectStruct *SrfObj,
                  const CagdSrfStruct **Srf, const TrimSrfStruct **TrimSrf)
{
    *Srf = nullptr;
    *TrimSrf = nullptr;
    // Only borrowed pointers are handed out; the surfaces stay with SrfObj. With several surfaces
    // in the object the first is used and the message is just a notice, as the function still
    // returns true.
    if (VP_IS_SRF_OBJ(SrfObj) && SrfObj->U.Srfs != nullptr) {
        if (SrfObj->U.Srfs->Pnext != nullptr)
            KelmoMdlrDllStatusPrintf(FI, 0, "More than one surface in object - split to individual objects.");
        *Srf = SrfObj->U.Srfs;
        return true;
    }
    if (VP_IS_TRIMSRF_OBJ(SrfObj) && SrfObj->U.TrimSrfs != nullptr) {
        if (SrfObj->U.TrimSrfs->Pnext != nullptr)
            KelmoMdlrDllStatusPrintf(FI, 0, "More than one trimmed surface in object - split to individual objects.");
        *TrimSrf = SrfObj->U.TrimSrfs;
        *Srf = (*TrimSrf)->Srf;
        // Srf is here the whole surface under the trimming. Curves are composed with it, while the
        // trimming itself is respected separately through TrimSrf.
        return true;
    }
    return false;
}

// Solves for the projection as polylines, turns them into uv curves, joins the pieces and wraps
// each one as a curve on the surface. PercentReduction plays no part here, which is why its input
// is disabled in this mode. InCrv is only read.
VPObjectStruct *ProjectOrthogonally(VrnMdlrFuncInfoStruct *FI, SrfCrvProjectData *Data,
                                    const VPObjectStruct *SrfObj, const CagdSrfStruct *Srf,
                                    const TrimSrfStruct *TrimSrf, const CagdCrvStruct *InCrv)
{
    (void)FI;
    MvarPolylineStruct *polys = TrimSrf != nullptr
                                    ? MvarMVOrthoCrvProjOnTrimSrf(InCrv, TrimSrf, Data->Tol)
                                    : MvarMVOrthoCrvProjOnSrf(InCrv, Srf, Data->Tol);
    if (polys == nullptr)
        return nullptr;
    CagdCrvStruct *crvs = MvarCnvrtMVPolysToVornCrvs(polys, 2);
    MvarPolylineFreeList(polys);
    // The solver may return one projected curve in several pieces. They are joined while still in
    // uv, because afterwards each piece becomes an object of its own.
    crvs = MergeUVCurves(crvs, 1e-5);
    VPObjectStruct *result = NamedList(Data->GetName());
    while (crvs != nullptr) {
        CagdCrvStruct *next = crvs->Pnext;
        // Each curve is cut from the chain before it is handed over, since AppendCurveOnSrf takes
        // ownership and may free it at once.
        crvs->Pnext = nullptr;
        AppendCurveOnSrf(crvs, Srf, SrfObj, result);
        crvs = next;
    }
    return result;
}

// The sheet swept by the curve along the direction, from far behind to far
// beyond, so that it crosses the whole of the object. Moves InCrv back.
CagdSrfStruct *SweptSheet(const SrfCrvProjectData *Data, const VPObjectStruct *SrfObj,
                          CagdCrvStruct *InCrv)
{
    CagdBBoxStruct crvBox;
    CagdCrvBBox(InCrv, &crvBox);
    GMBBBboxStruct srfBox;
    GMBBComputeBboxObject(SrfObj, &srfBox, FALSE);
    double crvSize = 0, srfSize = 0, apart = 0;
    for (int c = 0; c < 3; c++) {
        const double cc = (crvBox.Min[c] + crvBox.Max[c]) / 2, sc = (srfBox.Min[c] + srfBox.Max[c]) / 2;
        crvSize += (crvBox.Max[c] - crvBox.Min[c]) * (crvBox.Max[c] - crvBox.Min[c]);
        srfSize += (srfBox.Max[c] - srfBox.Min[c]) * (srfBox.Max[c] - srfBox.Min[c]);
        apart += (cc - sc) * (cc - sc);
    }
    // The sum of both box diagonals and the distance between the box centres is no less than the
    // distance from any point of the curve to any point of the object. With diagonals 2 and 10 and
    // centres 5 apart, d is 17: the curve starts 17 behind its place and is swept over 34, ending
    // 17 beyond it.
    const double d = std::sqrt(crvSize) + std::sqrt(srfSize) + std::sqrt(apart);
    // The length cannot be zero here, because SrfCrvProject turns down a direction whose
    // components are all below 1e-5 before any projection starts.
    const double len = std::sqrt(Data->ProjDir[0] * Data->ProjDir[0] +
                                 Data->ProjDir[1] * Data->ProjDir[1] +
                                 Data->ProjDir[2] * Data->ProjDir[2]);
    double dir[3];
    for (int c = 0; c < 3; c++)
        dir[c] = Data->ProjDir[c] / len;
    const double back[3] = {-d * dir[0], -d * dir[1], -d * dir[2]};
    CagdCrvTransform(InCrv, back, 1.0);
    CagdVecStruct sweep = {};
    for (int c = 0; c < 3; c++)
        sweep.Vec[c] = 2 * d * dir[c];
    return CagdExtrudeSrf(InCrv, &sweep);
}

// Intersects the surface with a sheet swept along the direction. The sheet reaches both ways from
// the curve, so every crossing is a result: a line projected through a sphere can give a curve on
// the near side and one on the far side. InCrv is moved on the way, so it has to be the caller's
// own copy.
VPObjectStruct *ProjectAlongDirection(VrnMdlrFuncInfoStruct *FI, SrfCrvProjectData *Data,
                                      const VPObjectStruct *SrfObj, const CagdSrfStruct *Srf,
                                      const TrimSrfStruct *TrimSrf, CagdCrvStruct *InCrv)
{
    CagdSrfStruct *sheet = SweptSheet(Data, SrfObj, InCrv);
    if (sheet == nullptr)
        return nullptr;
    // Srf goes first so that the first two coordinates of each intersection point are its u and v,
    // which is what PolylinesToUVCurves reads; those of the sheet follow. The stepping along the
    // curve is half the subdivision tolerance.
    MvarPolylineStruct *polys = MvarSrfSrfInter(Srf, sheet, Data->Tol / 2, Data->Tol, 1e-8);
    CagdSrfFree(sheet);
    if (TrimSrf != nullptr) {
        // The intersection was made with the untrimmed surface, so the parts in trimmed-away
        // regions are removed now. The clipped polylines are a new list, and the old one is freed
        // separately.
        MvarPolylineStruct *inside = MvarClipPolysToTrimSrf(polys, TrimSrf);
        MvarPolylineFreeList(polys);
        polys = inside;
    }
    VPObjectStruct *result = PolylinesToUVCurves(FI, SrfObj, Srf, polys, Data->PercentReduction,
                                                 Data->GetName());
    MvarPolylineFreeList(polys);
    return result;
}

// Marks the last piece of List with the index of the model face it lies on
// (attribute 623 as an index: a saved object cannot hold a pointer).
void TagLastPiece(VPObjectStruct *List, int Before, int FaceIndex)
{
    // AppendCurveOnSrf may drop a degenerate piece without a word. The length taken before the
    // call shows whether something was added; without this test the index would overwrite that of
    // the previous piece.
    const int n = VPListObjectLength(List);
    if (n > Before)
        AttrIDSetObjectIntAttrib(VPListObjectGet(List, n - 1), kKelmoModelFaceAttr, FaceIndex);
}

// Position of Face in the list, counted from 0 and found by address, so a copy of a face is not
// recognised. A face that is not in the list gives -1.
int FaceIndex(const TrimSrfStruct *Faces, const void *Face)
{
    int i = 0;
    for (; Faces != nullptr; Faces = Faces->Pnext, i++)
        if (Faces == Face)
            return i;
    return -1;
}

// A model, orthogonally: the kernel projects onto the nearest face and names
// that face (a trimmed surface of its face list) on every piece.
VPObjectStruct *ProjectOrthogonallyOnModel(VrnMdlrFuncInfoStruct *FI, SrfCrvProjectData *Data,
                                           const VPObjectStruct *MdlObj, const CagdCrvStruct *InCrv)
{
    TrimSrfStruct *faces = nullptr;
    MvarPolylineStruct *polys = MvarMVOrthoCrvProjOnModel(InCrv, MdlObj->U.Mdls, Data->Tol, &faces);
    if (polys == nullptr)
        return nullptr;
    // Unlike the projection on a single surface, the pieces are not joined here: neighbouring ones
    // may lie on different faces, and their uv values then belong to different surfaces.
    CagdCrvStruct *crvs = MvarCnvrtMVPolysToVornCrvs(polys, 2);
    MvarPolylineFreeList(polys);
    VPObjectStruct *result = NamedList(Data->GetName());
    while (crvs != nullptr) {
        CagdCrvStruct *crv = crvs;
        crvs = crvs->Pnext;
        crv->Pnext = nullptr;
        const auto *face = static_cast<const TrimSrfStruct *>(
            AttrIDGetRefPtrAttrib(crv->Attr, kKelmoModelFaceAttr));
        const int index = FaceIndex(faces, face);
        // Without a known face there is no surface to map the uv curve with. Only this piece is
        // lost; the others are still handed over.
        if (face == nullptr || index < 0) {
            KelmoMdlrDllStatusPrintf(FI, 0, "Failed to map curve to Euclidean space.");
            CagdCrvFree(crv);
            continue;
        }
        // The pointer refers to a face in the list that is freed below, so it is removed before
        // the curve becomes part of the result. The index set by TagLastPiece takes its place.
        AttrIDFreeOneAttribute(&crv->Attr, kKelmoModelFaceAttr);
        const int before = VPListObjectLength(result);
        AppendCurveOnSrf(crv, face->Srf, MdlObj, result);
        TagLastPiece(result, before, index);
    }
    // Freed only after the loop, since both the lookup of the index and the composition with
    // face->Srf read these faces.
    TrimSrfFreeList(faces);
    return result; // handed over even when every piece was dropped
}

// A model, along the direction: the intersection curves of the model with
// the model of the swept sheet, each naming the model face it lies on.
VPObjectStruct *ProjectAlongDirectionOnModel(VrnMdlrFuncInfoStruct *FI, SrfCrvProjectData *Data,
                                             const VPObjectStruct *MdlObj, CagdCrvStruct *InCrv)
{
    CagdSrfStruct *sheet = SweptSheet(Data, MdlObj, InCrv);
    if (sheet == nullptr)
        return nullptr;
    MdlModelStruct *sheetModel = MdlCnvrtSrf2Mdl(sheet, TRUE);
    CagdSrfFree(sheet);
    if (sheetModel == nullptr)
        return nullptr;
    MdlModelStruct *interModel = nullptr;
    CagdCrvStruct *crvs = MdlBooleanInterCrv(MdlObj->U.Mdls, sheetModel, 1, &interModel, 0);
    // The intersection curves become polylines so that PolylinesToUVCurves can serve this path as
    // well. The curves are no longer needed after the conversion.
    MvarPolylineStruct *polys = crvs != nullptr ? MvarCnvrtVornLinCrvsToMVPolys(crvs) : nullptr;
    CagdCrvFreeList(crvs);
    MdlModelFree(sheetModel);
    if (interModel != nullptr)
        MdlModelFree(interModel);
    VPObjectStruct *result = NamedList(Data->GetName());
    for (MvarPolylineStruct *poly = polys; poly != nullptr; poly = poly->Pnext) {
        const auto *face = static_cast<const MdlTrimSrfStruct *>(
            AttrIDGetRefPtrAttrib(poly->Attr, kKelmoModelFaceAttr));
        // This is stricter than the orthogonal case: one piece without a face discards the pieces
        // already collected too. The loop is left with break so that the polylines are still freed
        // below.
        if (face == nullptr) { // a piece without its face: nothing is inserted
            VPFreeObject(result);
            result = nullptr;
            break;
        }
        MvarPolylineStruct *next = poly->Pnext;
        // PolylinesToUVCurves walks the whole chain it is given, but each polyline may lie on
        // another face. It is therefore cut out for the call and linked back afterwards, so that
        // the final free reaches all of them.
        poly->Pnext = nullptr;
        VPObjectStruct *pieces = PolylinesToUVCurves(FI, MdlObj, face->Srf, poly,
                                                     Data->PercentReduction, nullptr);
        poly->Pnext = next;
        for (int i = 0; pieces != nullptr && i < VPListObjectLength(pieces); i++) {
            // The temporary list owns its members and is freed below, so the result receives
            // copies.
            VPObjectStruct *piece = VPCopyObject(nullptr, VPListObjectGet(pieces, i), TRUE);
            AttrIDSetObjectIntAttrib(piece, kKelmoModelFaceAttr,
                                     MdlGetTrimSrfIndex(MdlObj->U.Mdls, face));
            VPListObjectAppend(result, piece);
        }
        VPFreeObject(pieces);
    }
    MvarPolylineFreeList(polys);
    if (result != nullptr && VPListObjectLength(result) == 0) {
        VPFreeObject(result);
        result = nullptr;
    }
    return result;
}

} // namespace

// Takes the first curve and looks for another one among those left that touches it. A joined pair
// goes back to the front and is tried again, so a chain of pieces grows until neither end meets
// anything. Each join leaves one curve fewer, so the loop ends. The result is not in the order of
// the input.
CagdCrvStruct *MergeUVCurves(CagdCrvStruct *List, double Tol)
{
    CagdCrvStruct *out = nullptr;
    while (List != nullptr) {
        CagdCrvStruct *c = List;
        List = List->Pnext;
        c->Pnext = nullptr;
        double cs[2], ce[2];
        Ends(c, cs, ce);
        CagdCrvStruct *prev = nullptr, *merged = nullptr;
        for (CagdCrvStruct *d = List; d != nullptr; prev = d, d = d->Pnext) {
            double ds[2], de[2];
            Ends(d, ds, de);
            // The first pairing that meets decides: start-start, start-end,
            // end-start, end-end.
            int rule = 0;
            if (Meet(cs, ds, Tol))
                rule = 1;
            else if (Meet(cs, de, Tol))
                rule = 2;
            else if (Meet(ce, ds, Tol))
                rule = 3;
            else if (Meet(ce, de, Tol))
                rule = 4;
            if (rule == 0)
                continue;
            // The join needs the end of the first curve at the start of the second. A curve c that
            // touches with its start is reversed, and so is a d that touches with its end. With c
            // from (0,0) to (1,0) and d from (0,0) to (0,1), rule 1 turns c round and the joined
            // curve runs from (1,0) to (0,1).
            const bool revC = rule <= 2, revD = rule == 2 || rule == 4;
            (prev != nullptr ? prev->Pnext : List) = d->Pnext;
            d->Pnext = nullptr;
            CagdCrvStruct *first = revC ? CagdCrvReverse(c) : c;
            CagdCrvStruct *second = revD ? CagdCrvReverse(d) : d;
            merged = CagdMergeCrvCrv(first, second, FALSE, FALSE);
            // Reversing makes a new curve, so a reversed copy is freed besides its original; an
            // unreversed one is the original itself and must not be freed twice.
            if (first != c)
                CagdCrvFree(first);
            if (second != d)
                CagdCrvFree(second);
            CagdCrvFree(c);
            CagdCrvFree(d);
            break;
        }
        if (merged != nullptr) {
            merged->Pnext = List; // examined again
            List = merged;
        } else {
            c->Pnext = out;
            out = c;
        }
    }
    return out;
}

void AppendCurveOnSrf(CagdCrvStruct *UVCrv, const CagdSrfStruct *Srf, const VPObjectStruct *SrfObj,
                      VPObjectStruct *List)
{
    // The composition needs a plain uv curve, so further coordinates such as the zero z of a
    // polyline are dropped. The weights of a rational curve are kept, as its shape depends on
    // them.
    if (UVCrv->PType != CAGD_PT_E2_TYPE && UVCrv->PType != CAGD_PT_P2_TYPE) {
        CagdCrvStruct *coerced = CagdCoerceCrvTo(
            UVCrv, CAGD_IS_RATIONAL_PT(UVCrv->PType) ? CAGD_PT_P2_TYPE : CAGD_PT_E2_TYPE, FALSE);
        CagdCrvFree(UVCrv);
        UVCrv = coerced;
        if (UVCrv == nullptr)
            return;
    }
    CagdCrvStruct *euclid = SymbComposeSrfCrv(Srf, UVCrv, 0, 0.0);
    // Both lengths are tested because one can vanish without the other: a uv curve along a
    // collapsed edge, such as the pole of a sphere, has length in uv but shrinks to a point in
    // space. UVCrv belongs to this function, so it is freed on this way out too.
    if (euclid == nullptr || CagdCrvArcLenPoly(UVCrv) < 1e-5 || CagdCrvArcLenPoly(euclid) < 1e-5) {
        CagdCrvFree(UVCrv);
        CagdCrvFree(euclid);
        return;
    }
    VPObjectStruct *uvObj = VPGenCRVObject(UVCrv);
    AttrIDSetObjectStrAttrib(uvObj, kKelmoLabelAttr, "uv");
    VPObjectStruct *eObj = VPGenCRVObject(euclid);
    // The last argument FALSE hands uvObj over without a copy, so it belongs to eObj from here on
    // and must not be freed separately.
    AttrIDSetObjectObjAttrib(eObj, kKelmoUVCrvAttr, uvObj, FALSE);
    VrnDspSetObjParamString(eObj, SrfObj->ObjName != nullptr ? SrfObj->ObjName : "", false);
    VPListObjectAppend(List, eObj);
}

// Checks the input, makes a private copy of the curve and sends it down one of four paths, by
// surface or model and by orthogonal or directed projection. A null result, as when nothing is
// hit, inserts nothing.
void SrfCrvProject(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<SrfCrvProjectData>(FI, VrnMdlrFrame::NotCancel);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0) {
        KelmoMdlrDllSetIntInputDomain(FI, 0, 100, 5, 0);
        KelmoMdlrDllSetRealInputDomain(FI, 1e-5, kKelmoSketchInfinity, 6, 0);
    }
    KelmoMdlrDllEnableInputParameter(FI, !data->Orthogonal, 4, -1);
    KelmoMdlrDllEnableInputParameter(FI, !data->Orthogonal, 5, -1);
    // Kept in both modes: the panel shows one direction for both.
    if (std::fabs(data->ProjDir[0]) < 1e-5 && std::fabs(data->ProjDir[1]) < 1e-5 &&
        std::fabs(data->ProjDir[2]) < 1e-5) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Projection direction undefined.");
        return;
    }
    if (KelmoMdlrDllGetInputParameters(FI) == nullptr)
        return;
    const auto *srfObj = static_cast<const VPObjectStruct *>(data->Srf.GetObj());
    const auto *crv = static_cast<const CagdCrvStruct *>(data->Crv.GetObj());
    if (srfObj == nullptr || crv == nullptr)
        return;
    // Both branches give a new curve, which matters because SweptSheet moves it; the curve in the
    // scene has to stay where it is. A periodic curve is opened first.
    CagdCrvStruct *inCrv = crv->Periodic ? CagdCnvrtBsp2OpenCrv(crv) : CagdCrvCopy(crv);
    if (inCrv == nullptr)
        return;
    // Only the first curve of the object is projected, even if it holds a chain.
    inCrv->Pnext = nullptr;
    VPObjectStruct *result = nullptr;
    if (VP_IS_MODEL_OBJ(srfObj) && srfObj->U.Mdls != nullptr) {
        if (srfObj->U.Mdls->Pnext != nullptr)
            KelmoMdlrDllStatusPrintf(FI, 0, "More than one models in object - split to individual objects.");
        result = data->Orthogonal ? ProjectOrthogonallyOnModel(FI, data, srfObj, inCrv)
                                  : ProjectAlongDirectionOnModel(FI, data, srfObj, inCrv);
    } else {
        const CagdSrfStruct *srf = nullptr;
        const TrimSrfStruct *trimSrf = nullptr;
        if (InputSurface(FI, srfObj, &srf, &trimSrf))
            result = data->Orthogonal ? ProjectOrthogonally(FI, data, srfObj, srf, trimSrf, inCrv)
                                      : ProjectAlongDirection(FI, data, srfObj, srf, trimSrf, inCrv);
    }
    CagdCrvFree(inCrv);
    if (result != nullptr)
        VrnMdlrInsertResultAsNamed(FI, result);
}
