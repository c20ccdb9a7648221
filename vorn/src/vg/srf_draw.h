// Drawing a set of (possibly trimmed) surfaces as the graphics state asks:
// the common path of surfaces, trimmed surfaces, trivariates, models and
// V-models.
#ifndef VORN_VG_SRF_DRAW_H
#define VORN_VG_SRF_DRAW_H

#include <vector>

#include "vg/draw_common.h"
#include "triv.h"
#include "vg/trim_tess.h"

namespace vorn::vg {

struct SrfPiece {
    SrfEvaluator Eval;
    std::vector<UVLoop> Loops; // empty: untrimmed
};

// Adds a piece for Srf (false, reported, when the surface is unusable).
bool AddSrfPiece(std::vector<SrfPiece> &Pieces, const CagdSrfStruct *Srf,
                 std::vector<UVLoop> Loops = {});

// The six boundary surfaces of every trivariate of the chain TVs.
bool AddTrivarBoundaryPieces(const TrivTVStruct *TVs, std::vector<SrfPiece> &Pieces);

// The faces of the pieces as one polygon object (knot values recorded,
// reversed when the state flips normals); null when nothing is made.
VPObjectStruct *PiecesFaces(const std::vector<SrfPiece> &Pieces, const DrawParams &D);
// Isolines of the pieces (clipped to their trimmed regions).
VPPolygonStruct *PiecesIsolines(const std::vector<SrfPiece> &Pieces, const DrawParams &D);

// Draws the pieces on behalf of Obj: faces (cache 110), isolines (cache 63,
// with the isolines of WireOnly added), control meshes, knot lines and
// boundaries as the switches of D ask. False when nothing could be drawn
// that was asked for.
bool DrawPieces(VPObjectStruct *Obj, const std::vector<SrfPiece> &Pieces, const DrawParams &D,
                const std::vector<SrfPiece> *WireOnly = nullptr);
// The pieces of a model or V-model with the current parameters, then their
// trimming loops as polylines when asked and no boundary was drawn already.
bool DrawTrimmedPieces(VPObjectStruct *Obj, const std::vector<SrfPiece> &Pieces,
                       bool DrawTrimCrvs);

} // namespace vorn::vg

#endif
