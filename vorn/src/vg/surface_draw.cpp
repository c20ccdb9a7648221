// The surface drawing path (srf_draw.h) and VGDrawSurface / VGDrawTrimSrf.
#include <algorithm>

#include "vg/srf_draw.h"
#include "vg/srf_orientation.h"
#include "vg/srf_polylines.h"
#include "common/exception_guard.h"

namespace vorn::vg {

// Draws surface and trimmed surface objects. Each surface of the object's chain becomes a piece,
// an evaluator with its trimming loops, and DrawPieces then produces what the current draw
// parameters ask for. Faces and isolines go through DrawCached under separate attribute ids, while
// the control mesh, knot lines and boundary are built anew on each call and delivered at once. The
// exported functions build all the pieces before drawing, so one surface that fails to initialise
// means nothing of the object is drawn.
bool AddSrfPiece(std::vector<SrfPiece> &Pieces, const CagdSrfStruct *Srf, std::vector<UVLoop> Loops)
{
    SrfPiece piece;
    if (!piece.Eval.Init(Srf))
        return false;
    piece.Loops = std::move(Loops);
    // The piece is added only after Init has succeeded, so a failure leaves Pieces as it was.
    Pieces.push_back(std::move(piece));
    return true;
}

// Puts the faces of all the pieces into one polygon object and records on it the merged interior
// knots of both directions.
VPObjectStruct *PiecesFaces(const std::vector<SrfPiece> &Pieces, const DrawParams &D)
{
    PolyList all;
    std::vector<double> uKnots, vKnots;
    for (const SrfPiece &p : Pieces) {
        VPPolygonStruct *pls = TrimmedPolygons(p.Eval, p.Loops, D.Polys);
        if (D.Flip)
            FlipPolygons(pls);
        while (pls != nullptr) {
            // The link is read before Append takes the polygon, so the walk does not depend on
            // what Append does with Pnext.
            VPPolygonStruct *next = pls->Pnext;
            all.Append(pls);
            pls = next;
        }
        for (double k : InteriorBreaks(p.Eval, 0))
            uKnots.push_back(k);
        for (double k : InteriorBreaks(p.Eval, 1))
            vKnots.push_back(k);
    }
    // Pieces may share knot values, and unique drops only neighbours that are equal, hence the
    // sort: 0.5, 0.25, 0.5 becomes 0.25, 0.5. Values that differ by rounding both stay.
    for (std::vector<double> *k : {&uKnots, &vKnots}) {
        std::sort(k->begin(), k->end());
        k->erase(std::unique(k->begin(), k->end()), k->end());
    }
    VPObjectStruct *obj = PolygonObjectOf(all.Release());
    RecordKnots(obj, uKnots, vKnots);
    return obj;
}

VPPolygonStruct *PiecesIsolines(const std::vector<SrfPiece> &Pieces, const DrawParams &D)
{
    PolyList out;
    for (const SrfPiece &p : Pieces)
        AppendTrimmedIsolines(p.Eval, p.Loops, D.Isos, D.LineFineness, D.LineOptimal, out);
    return out.Release();
}

// WireOnly, which may be null, adds pieces that are drawn as isolines and in no other mode. The
// result reports only the two cached drawings.
bool DrawPieces(VPObjectStruct *Obj, const std::vector<SrfPiece> &Pieces, const DrawParams &D,
                const std::vector<SrfPiece> *WireOnly)
{
    bool ok = true;
    if (D.Faces)
        ok = DrawCached(Obj, VORN_ATTR_ID_POLYGON_CACHE, D.Cache, [&] { return PiecesFaces(Pieces, D); }) &&
             ok;
    if (D.Isolines) {
        // The call stands to the left of && so that the isolines are still drawn when the faces
        // failed; the other order would skip them.
        ok = DrawCached(Obj, VORN_ATTR_ID_POLYLINE_CACHE, D.Cache, [&] {
                 PolyList all;
                 for (const std::vector<SrfPiece> *set : {&Pieces, WireOnly}) {
                     if (set == nullptr)
                         continue;
                     for (VPPolygonStruct *pl = PiecesIsolines(*set, D); pl != nullptr;) {
                         VPPolygonStruct *next = pl->Pnext;
                         all.Append(pl);
                         pl = next;
                     }
                 }
                 // The evaluators passed along with D.Orientation come from Pieces alone; WireOnly
                 // surfaces contribute lines but no evaluator. They are pointers into Pieces,
                 // which must stay unchanged while the list is built.
                 std::vector<const SrfEvaluator *> evals;
                 for (const SrfPiece &p : Pieces)
                     evals.push_back(&p.Eval);
                 return SrfPolylinesList(PolylineObjectOf(all.Release()), evals, D.Orientation);
             }) && ok;
    }
    if (D.Mesh) {
        PolyList mesh;
        for (const SrfPiece &p : Pieces)
            AppendCtlMesh(p.Eval, mesh);
        DeliverPolylines(mesh.Release());
    }
    if (D.KnotLines) {
        PolyList knots;
        for (const SrfPiece &p : Pieces)
            AppendTrimmedKnotLines(p.Eval, p.Loops, D.LineFineness, D.LineOptimal, knots);
        DeliverPolylines(knots.Release());
    }
    if (D.Boundary) {
        PolyList bndry;
        for (const SrfPiece &p : Pieces)
            AppendTrimLoops(p.Eval, p.Loops, D.LineFineness, D.LineOptimal, bndry);
        DeliverPolylines(bndry.Release());
    }
    return ok;
}

bool DrawTrimmedPieces(VPObjectStruct *Obj, const std::vector<SrfPiece> &Pieces,
                       bool DrawTrimCrvs)
{
    const DrawParams d = CurrentDrawParams();
    const bool ok = DrawPieces(Obj, Pieces, d);
    // With d.Boundary set DrawPieces has already delivered the trimming loops, so they are added
    // here only when it is off and are not drawn twice.
    if (DrawTrimCrvs && !d.Boundary) {
        PolyList loops;
        for (const SrfPiece &p : Pieces)
            AppendTrimLoops(p.Eval, p.Loops, d.LineFineness, d.LineOptimal, loops);
        DeliverPolylines(loops.Release());
    }
    return ok;
}

} // namespace vorn::vg

extern "C" {

VornBType VGDrawSurface(VPObjectStruct *Obj)
try {
    using namespace vorn::vg;
    if (!CheckKind(Obj, VP_OBJ_SURFACE, "VGDrawSurface"))
        return FALSE;
    std::vector<SrfPiece> pieces;
    if (Obj->U.Srfs == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_SRF);
        return FALSE;
    }
    // A failure at any surface of the chain returns before DrawPieces, so no partial drawing
    // appears.
    for (const CagdSrfStruct *s = Obj->U.Srfs; s != nullptr; s = s->Pnext)
        if (!AddSrfPiece(pieces, s))
            return FALSE;
    return DrawPieces(Obj, pieces, CurrentDrawParams()) ? TRUE : FALSE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType VGDrawTrimSrf(VPObjectStruct *Obj)
try {
    using namespace vorn::vg;
    if (!CheckKind(Obj, VP_OBJ_TRIMSRF, "VGDrawTrimSrf"))
        return FALSE;
    if (Obj->U.TrimSrfs == nullptr) {
        VornTrimFatalError(CAGD_ERR_UNDEF_SRF);
        return FALSE;
    }
    std::vector<SrfPiece> pieces;
    // Each trimmed surface keeps its own loops beside its evaluator, so trimming is applied per
    // piece even though the faces end up in one object.
    for (const TrimSrfStruct *t = Obj->U.TrimSrfs; t != nullptr; t = t->Pnext)
        if (!AddSrfPiece(pieces, t->Srf, LoopsOfTrimSrf(t)))
            return FALSE;
    return DrawPieces(Obj, pieces, CurrentDrawParams()) ? TRUE : FALSE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
