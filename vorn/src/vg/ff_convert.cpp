// VPConvertFreeForm: a freeform object converted to polygons or polylines by a
// freeform-to-polygon state record.
#include "mvar.h"
#include "vg/crv_sampling.h"
#include "vg/srf_draw.h"
#include "vg/srf_polylines.h"
#include "vg/trisrf_tess.h"
#include "common/exception_guard.h"

namespace vorn::vg {

namespace {

// The next link is read before Append takes the polygon over, so the walk does not depend on what
// happens to Pnext there.
void AppendAll(PolyList &Out, VPPolygonStruct *Pls)
{
    while (Pls != nullptr) {
        VPPolygonStruct *next = Pls->Pnext;
        Out.Append(Pls);
        Pls = next;
    }
}

// The surfaces of an object of kind 8, 12, 13, 16 or 18 as pieces.
bool PiecesOfObject(const VPObjectStruct *Obj, std::vector<SrfPiece> &Pieces)
{
    // Stops at the first surface that cannot be added, which may leave Pieces partly filled; the
    // callers drop it on false. Curves and triangular surfaces are handled before this is called,
    // so they do not reach the default.
    switch (Obj->ObjType) {
    case VP_OBJ_SURFACE:
        for (const CagdSrfStruct *s = Obj->U.Srfs; s != nullptr; s = s->Pnext)
            if (!AddSrfPiece(Pieces, s))
                return false;
        return true;
    case VP_OBJ_TRIMSRF:
        for (const TrimSrfStruct *t = Obj->U.TrimSrfs; t != nullptr; t = t->Pnext)
            if (!AddSrfPiece(Pieces, t->Srf, LoopsOfTrimSrf(t)))
                return false;
        return true;
    case VP_OBJ_TRIVAR:
        return AddTrivarBoundaryPieces(Obj->U.Trivars, Pieces);
    case VP_OBJ_MODEL:
        for (const MdlModelStruct *m = Obj->U.Mdls; m != nullptr; m = m->Pnext)
            for (const MdlTrimSrfStruct *s = m->TrimSrfList; s != nullptr; s = s->Pnext)
                if (!AddSrfPiece(Pieces, s->Srf, LoopsOfModelSrf(s)))
                    return false;
        return true;
    case VP_OBJ_VMODEL:
        for (const VMdlVModelStruct *m = Obj->U.VMdls; m != nullptr; m = m->Pnext)
            for (const VMdlVolumeElementStruct *ve = m->VolElements; ve != nullptr;
                 ve = ve->Pnext) {
                // Explicit boundary surfaces win over the trivariate, whose own boundary is used
                // only when there are none. An element with neither adds nothing and is not an
                // error.
                if (ve->BndrySrfs != nullptr) {
                    for (const TrimSrfStruct *t = ve->BndrySrfs; t != nullptr; t = t->Pnext)
                        if (!AddSrfPiece(Pieces, t->Srf, LoopsOfTrimSrf(t)))
                            return false;
                }
                else if (ve->TV != nullptr && !AddTrivarBoundaryPieces(ve->TV, Pieces)) {
                    return false;
                }
            }
        return true;
    default:
        return false;
    }
}

// A multivariate of 1 to 3 directions as a curve, surface or trivariate object.
VPObjectStruct *MultiVarAsFreeForm(const MvarMVStruct *MV)
{
    // A null multivariate gives null without a report here, while a dimension outside 1 to 3 is
    // reported. The object returned belongs to the caller.
    if (MV == nullptr)
        return nullptr;
    switch (MV->Dim) {
    case 1: {
        CagdCrvStruct *c = MvarCnvrtMVToCrv(MV);
        return c != nullptr ? VPGenCRVObject(c) : nullptr;
    }
    case 2: {
        CagdSrfStruct *s = MvarCnvrtMVToSrf(MV, FALSE);
        return s != nullptr ? VPGenSRFObject(s) : nullptr;
    }
    case 3: {
        TrivTVStruct *tv = MvarCnvrtMVToTV(MV);
        return tv != nullptr ? VPGenTRIVARObject(tv) : nullptr;
    }
    default:
        VPFatalError(VP_ERR_WRONG_OBJ_TYPE);
        return nullptr;
    }
}

// The freeform itself: polylines (curves always, others when asked) or polygons.
bool ConvertGeometry(const VPObjectStruct *Obj, const VPFFCState &S, PolyList &Out,
                     bool &AsPolylines)
{
    // The method decides how lineFineness is read: as a tolerance when optimal, otherwise as a
    // number of segments.
    const bool lineOptimal = S.CrvApproxMethod != 0;
    const double lineFineness = S.CrvApproxTolSamples;
    // Tells the caller which kind of object to wrap Out in. Curves have no polygon form, so they
    // set it whatever the state asks for.
    AsPolylines = S.DumpObjsAsPolylines != 0 || Obj->ObjType == VP_OBJ_CURVE;
    if (Obj->ObjType == VP_OBJ_CURVE) {
        std::vector<ParamPoint> pts;
        for (const CagdCrvStruct *c = Obj->U.Crvs; c != nullptr; c = c->Pnext) {
            if (!SampleCurve(c, lineFineness, lineOptimal, pts))
                return false;
            Out.AppendPolyline(pts);
        }
        return true;
    }
    if (Obj->ObjType == VP_OBJ_TRISRF) {
        for (const TrngTriangSrfStruct *t = Obj->U.TriSrfs; t != nullptr; t = t->Pnext) {
            const bool ok = AsPolylines
                                ? TriSrfIsolines(t, S.NumOfIsolines[0], lineFineness, lineOptimal, Out)
                                : TriSrfPolygons(t, S.FineNess, S.OptimalPolygons != 0,
                                                 S.ComputeNrml != 0, S.ComputeUV != 0, Out);
            if (!ok)
                return false;
        }
        return true;
    }
    // All pieces are gathered before any is tessellated, so an unusable surface fails the call
    // while Out is still empty.
    std::vector<SrfPiece> pieces;
    if (!PiecesOfObject(Obj, pieces))
        return false;
    for (const SrfPiece &p : pieces) {
        if (AsPolylines) {
            AppendTrimmedIsolines(p.Eval, p.Loops, S.NumOfIsolines, lineFineness, lineOptimal, Out);
            // Trim curves are added on top of the isolines, and only for pieces that have loops.
            if (S.TrimCrvsAsPolylines && !p.Loops.empty())
                AppendTrimLoops(p.Eval, p.Loops, lineFineness, lineOptimal, Out);
            continue;
        }
        SrfTessParams prm;
        prm.FineNess = S.FineNess;
        prm.Optimal = S.OptimalPolygons != 0;
        prm.Normals = S.ComputeNrml != 0;
        prm.FourPerFlat = S.FourPerFlat != 0;
        prm.UV = S.ComputeUV != 0;
        // Applied after the state's values are filled in, as it works on the whole record; the
        // fineness test has to follow it to see the final values.
        ApplyTessSettings(prm);
        // Optimal tessellation needs a positive tolerance: a FineNess of 0, a negative one or NaN
        // becomes 0.01 here. Without Optimal the value is passed on unchanged.
        if (prm.Optimal && !(prm.FineNess > 0.0))
            prm.FineNess = 0.01;
        AppendAll(Out, TrimmedPolygons(p.Eval, p.Loops, prm));
    }
    return true;
}

// Control polygons and meshes.
bool ConvertMesh(const VPObjectStruct *Obj, PolyList &Out)
{
    if (Obj->ObjType == VP_OBJ_CURVE) {
        for (const CagdCrvStruct *c = Obj->U.Crvs; c != nullptr; c = c->Pnext) {
            VPPolygonStruct *pl = CagdCrv2CtrlPoly(c);
            if (pl == nullptr)
                return false;
            Out.Append(pl);
        }
        return true;
    }
    if (Obj->ObjType == VP_OBJ_TRISRF) {
        for (const TrngTriangSrfStruct *t = Obj->U.TriSrfs; t != nullptr; t = t->Pnext)
            if (!TriSrfCtlMesh(t, Out))
                return false;
        return true;
    }
    std::vector<SrfPiece> pieces;
    if (!PiecesOfObject(Obj, pieces))
        return false;
    // Only the evaluator is passed, so trimming loops do not cut the mesh. A trivariate is shown
    // by the meshes of its boundary pieces, not by the full mesh that TrivTV2CtrlMesh makes.
    for (const SrfPiece &p : pieces)
        AppendCtlMesh(p.Eval, Out);
    return true;
}

} // namespace

} // namespace vorn::vg

extern "C" {

VPObjectStruct *VPConvertFreeForm(const VPObjectStruct *Obj, const VPFFCState *State)
try {
    using namespace vorn::vg;
    if (Obj == nullptr) {
        VPFatalError(VP_ERR_UNDEF_OBJECT);
        return nullptr;
    }
    // Taken by value, so the conversion works from one steady set of options even if the shared
    // record is changed meanwhile.
    const VPFFCState state = State != nullptr ? *State : *VPFreeForm2PolysSetCState(nullptr);
    if (Obj->ObjType == VP_OBJ_INSTANCE)
        return nullptr; // names an object elsewhere: nothing of its own to convert
    if (Obj->ObjType == VP_OBJ_MULTIVAR) {
        VPObjectStruct *ff = MultiVarAsFreeForm(Obj->U.MultiVars);
        if (ff == nullptr)
            return nullptr;
        // Recurses one level at most, since the converted object is a curve, surface or
        // trivariate. The result is separate from ff, which can be freed straight after.
        VPObjectStruct *res = VPConvertFreeForm(ff, &state);
        VPFreeObject(ff);
        return res;
    }
    if (!VP_IS_FFGEOM_OBJ(Obj)) {
        VPFatalError(VP_ERR_WRONG_OBJ_TYPE);
        return nullptr;
    }
    VPObjectStruct *geom = nullptr, *mesh = nullptr;
    if (state.DrawFFGeom) {
        PolyList out;
        bool asPolylines = false;
        if (!ConvertGeometry(Obj, state, out, asPolylines))
            return nullptr;
        geom = asPolylines ? PolylineObjectOf(out.Release()) : PolygonObjectOf(out.Release());
    }
    if (state.DrawFFMesh) {
        PolyList out;
        if (!ConvertMesh(Obj, out)) {
            // The geometry is still owned here and would leak if only null were returned. A
            // failure in the geometry step above needs no such care, as nothing has been built by
            // then.
            VPFreeObject(geom);
            return nullptr;
        }
        mesh = PolylineObjectOf(out.Release());
    }
    for (VPObjectStruct *o : {geom, mesh})
        if (o != nullptr)
            VPSetObjectName(o, VPGetObjectName(Obj));
    // With both parts the result is the geometry with the mesh linked behind it through Pnext, so
    // the caller must free both. With only one part that object comes back alone, and with both
    // options off the result is null without an error.
    if (geom == nullptr)
        return mesh;
    geom->Pnext = mesh;
    return geom;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
