// A tile mapped (U x V) times over a surface, a trimmed surface or a mesh.
#include <cassert>

#include "KelmoDllAggregate.h"
#include "VrnMdlrFrameData.h"
#include "KelmoDllAggregateMath.h"
#include "attr.h"
#include "geom.h"
#include "symb_compose_tile.h"
#include "user.h"
#include "vg.h"

namespace
{

// A (trimmed) surface tile in polygons at the uniform sampling Tolerance;
// null when it does not tessellate.
VPObjectStruct *Tessellate(const VPObjectStruct *Tile, double Tolerance)
{
    VPFFCState state{};
    state.DrawFFGeom = 1;
    state.FineNess = Tolerance;
    state.ComputeUV = 1;
    state.ComputeNrml = 1;
    state.LinearOnePolyFlag = 1;
    VPObjectStruct *polys = VPConvertFreeForm(Tile, &state);
    // Several polygon objects come back as a chain. Wrapping them in one list object lets the
    // caller measure, transform and free them as a single tile.
    if (polys != nullptr && polys->Pnext != nullptr)
        return VPObjLnkListToListObject(polys);
    return polys;
}

} // namespace

void VrnMdlrAgrgtObjSrf(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrAgrgtObjSrfLclClass>(FI, VrnMdlrFrame::NotCancel);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0)
        VrnMdlrAgrgtFirstPanel(FI, 4, 5);
    VPObjectStruct *base = nullptr, *tileIn = nullptr;
    if (!VrnMdlrAgrgtBaseAndTile(FI, data->Base, data->Tile, base, tileIn))
        return;
    // The tile is transformed in place further down, so the work is done on a copy and the scene's
    // object stays as it was. From here on each way out has to free that copy.
    VPObjectStruct *tile = VPCopyObject(nullptr, tileIn, false);
    AttrFreeAttributes(&tile->Attr);
    bool tessellated = false;
    // A tolerance of 0 keeps the tile as it is. When the tolerance does not apply or the
    // tessellation fails, a message is shown and the run goes on with the unconverted copy.
    if (data->TileTolerance > 0) {
        if (VP_IS_SRF_OBJ(tile) || VP_IS_TRIMSRF_OBJ(tile)) {
            if (VPObjectStruct *polys = Tessellate(tile, data->TileTolerance)) {
                VPFreeObject(tile);
                tile = polys;
                tessellated = true;
            } else
                KelmoMdlrDllStatusPrintf(FI, 0,
                                         "Failed to tessellate the tile into polygons. Ignored.");
        } else
            KelmoMdlrDllStatusPrintf(FI, 0,
                                     "Tile tolerance is only valid for a tile made out of "
                                     "freeform (trimmed) surface(s). Ignored.");
    }
    GMBBBboxStruct box;
    VornHmgnMatType mat;
    // The box is measured after any tessellation, so it fits the geometry that is really placed. A
    // box from 1 to 3 in x is scaled by 1/2 and moved to run from 0 to 1. No extent in z is
    // allowed, as for a planar tile.
    if (GMBBComputeBboxObject(tile, &box, false) == nullptr ||
        !KelmoAgrgtTileMatrix(box.Min, box.Max, data->ZBase, data->ZScale, mat)) {
        // The normalising scale would be infinite.
        KelmoMdlrDllStatusPrintf(FI, 0, "Tile has no extent in X or Y.");
        VPFreeObject(tile);
        return;
    }
    GMTransformObjectInPlace(tile, mat);
    const double u = data->Times[0], v = data->Times[1];
    VPObjectStruct *result = nullptr;
    if (VP_IS_SRF_OBJ(base)) {
        // Only a curve or surface tile that is still freeform is composed with an untrimmed base
        // surface. The other tiles, and the other kinds of base, go through the polygon mappings.
        // Random has no effect on a mesh base.
        if (!tessellated && (VP_IS_CRV_OBJ(tile) || VP_IS_SRF_OBJ(tile)))
            result = SymbComposeTileObjectInSrf(tile, base->U.Srfs, u, v, 1);
        else
            result = UserDDMPolysOverSrf(base->U.Srfs, tile, u, v, data->TileUV != 0, data->Random);
    } else if (VP_IS_TRIMSRF_OBJ(base))
        result = UserDDMPolysOverTrimmedSrf(base->U.TrimSrfs, tile, u, v, data->TileUV != 0,
                                            data->Random);
    else if (VP_IS_POLY_OBJ(base) && (base->Tags & VP_POLY_TAG_MASK) == 0)
        result = UserDDMPolysOverPolys(base, tile, u, v, data->TileUV != 0);
    else
        KelmoMdlrDllStatusPrintf(FI, 0, "Expecting either a polygonal mesh or freeform a surface.");
    // The copy is freed even when no result was made. An unsupported base leaves result null,
    // which the insertion skips, so only the message remains.
    VPFreeObject(tile);
    VrnMdlrAgrgtInsertNamed(FI, result, data->GetName());
}
