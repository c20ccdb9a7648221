// What the panel shows besides the tray: the hands' cursors and subtitles,
// the open box around the sand, and the extraction of the sand above the
// tray as a scene object of its own.
#include <algorithm>
#include <cstdio>
#include <string>

#include "KelmoDllSandArt.h"
#include "Shared/SandArtHandLists.h"
#include "VrnDspAttrIds.h"
#include "VrnDspBasicDefs.h"
#include "attr.h"
#include "bool.h"
#include "geom.h"
#include "prim.h"
#include "vp.h"

namespace
{

// The slab starts this far above the tray's plane, so bare tray at height 0 is cut away.
constexpr double kSlabHeight = 1e-5;
constexpr double kSlabMargin = 0.001;
constexpr float kLowestAllowed = -1e-5f;

} // namespace

void SandArtHide(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj)
{
    if (SandArtShown(Obj))
        KelmoMdlrDllRemoveTempDisplayObject(FI, Obj, false);
}

void SandArtRemoveCursors(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArtLclClass *Data)
{
    SandArtRemoveHandLists(FI, Data);
}

// Redraw is false when the caller draws once itself at the end, as the generic-event handler does.
void SandArtShowCursors(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArtLclClass *Data,
                        const VrnMdlrSpatialMMouseEventStruct &Event, const double (*Points)[3], bool Redraw)
{
    if (SandArtShowHandLists(FI, Data, Event, Points, "Failed to load/show Sand Art cursors.\n") && Redraw)
        KelmoMdlrDllRedrawScreen(FI);
}

// Builds four sides from the tray's plane to B and a floor at B, with no lid. The old walls are
// freed here, so they must be off the display first: SandArtDropAt hides them, calls this and then
// shows the new ones.
void SandArtBuildWalls(VrnMdlrSandArtLclClass *Data, double B)
{
    const double w = Data->Grid->GetXSize() / 2.0, v = Data->Grid->GetYSize() / 2.0;
    struct Face {
        double P[4][3];
        double In[3];
    };
    const Face faces[] = {
        {{{-w, -v, 0}, {-w, -v, B}, {-w, v, B}, {-w, v, 0}}, {-w, v, 0}},
        {{{-w, -v, 0}, {w, -v, 0}, {w, -v, B}, {-w, -v, B}}, {w, -v, 0}},
        {{{w, -v, 0}, {w, v, 0}, {w, v, B}, {w, -v, B}}, {w, v, 0}},
        {{{w, v, 0}, {-w, v, 0}, {-w, v, B}, {w, v, B}}, {-w, v, 0}},
        {{{-w, -v, B}, {w, -v, B}, {w, v, B}, {-w, v, B}}, {-w, v, B}},
    };
    VPPolygonStruct *list = nullptr;
    for (const Face &f : faces)
        if (VPPolygonStruct *pl = PrimGenPolygon4Vrtx(f.P[0], f.P[1], f.P[2], f.P[3], f.In, nullptr, list))
            list = pl;
    VPFreeObject(Data->Walls);
    Data->Walls = VPGenPOLYObject(list);
    AttrIDSetObjectRGBColor(Data->Walls, Data->BaseColor.Red, Data->BaseColor.Green, Data->BaseColor.Blue);
    AttrIDSetObjectIntAttrib(Data->Walls, kSandAttrTempPreview, 1);
}

// Adds just what is not yet on display, so it can be called again after either object is replaced.
void SandArtShowTempObjects(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArtLclClass *Data)
{
    for (VPObjectStruct *obj : {Data->Model, Data->Walls})
        if (obj != nullptr && !SandArtShown(obj))
            KelmoMdlrDllAddTempDisplayObject(FI, obj, false, 3, 0, false);
}

// Returns a new object that the caller must free or hand on, or null with a status message when
// the cut leaves nothing. O stays the caller's.
VPObjectStruct *SandArtExtractTop(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArtLclClass *Data, const VPObjectStruct *O)
{
    // The sand is an open sheet: the kernel clips it by a closed slab from
    // just above the tray's plane to above the highest grain.
    double highest = 0;
    // Starting from 0 gives the slab some height even over a flat tray. The inner loop takes rings
    // and null-ended vertex lists alike.
    for (const VPPolygonStruct *pl = O->U.Pl; pl != nullptr; pl = pl->Pnext) {
        const VPVertexStruct *v = pl->PVertex;
        do {
            highest = std::max(highest, v->Coord[2]);
            v = v->Pnext;
        } while (v != nullptr && v != pl->PVertex);
    }
    const double w = Data->Grid->GetXSize() / 2.0 + kSlabMargin, v = Data->Grid->GetYSize() / 2.0 + kSlabMargin;
    const double corner[3] = {-w, -v, kSlabHeight};
    // For a tray 2 wide with sand up to 0.5, the box spans X from -1.001 to 1.001 and Z from
    // 0.00001 to 1.50001.
    VPObjectStruct *slab = PrimGenBOXObject(corner, 2 * w, 2 * v, highest + 1.0);
    // Both settings belong to the kernel, not to this call, so the old values are kept and put
    // back straight after the cut.
    const VornBType circular = VPSetPolyListCirc(TRUE);
    const int coplanar = BoolSetHandleCoplanarPoly(1);
    VPObjectStruct *top = BooleanAND(O, slab);
    BoolSetHandleCoplanarPoly(coplanar);
    VPSetPolyListCirc(circular);
    VPFreeObject(slab);
    if (top != nullptr) {
        AttrFreeAttributes(&top->Attr);
        GMConvexPolyObject(top, TRUE);
    }
    if (top == nullptr || !VP_IS_POLY_OBJ(top) || top->U.Pl == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Result is empty - object might be singular or do not intersect.");
        VPFreeObject(top);
        return nullptr;
    }
    // Pieces without a colour, such as those of a model made with Colors off, take the current
    // mask colour.
    for (VPPolygonStruct *pl = top->U.Pl; pl != nullptr; pl = pl->Pnext)
        if (AttrIDGetStrAttrib(pl->Attr, kSandAttrColour) == nullptr)
            AttrIDSetStrAttrib(&pl->Attr, kSandAttrColour, VrnDspRGBToStr(Data->MaskColor));
    return top;
}

void SandArtInsertTopModel(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArtLclClass *Data, bool Texture, bool Colors)
{
    const char *name = Data->GetName();
    const std::string base = std::string("Extracted") + (name != nullptr ? name : "");
    VrnMdlrSandArtGridClass &grid = *Data->Grid;
    // Sand dug below the tray's plane ends the extraction before any geometry is made: -0.3 is
    // refused, while rounding noise such as -0.000001 passes.
    if (grid.GetMinHeight() < kLowestAllowed) {
        KelmoMdlrDllPrintf(FI, 2, "Sand art extracted model can not be saved: model grid minimum value is a "
                                  "negative value.\n");
        return;
    }
    // The whole tray goes into one object, since the cut works on a single sheet and not on tiles.
    VPObjectStruct *model =
        grid.GenPolygonObject(0, 0, grid.GetXRes(), grid.GetYRes(), Texture, Colors, grid.HasBounds());
    if (model != nullptr && Texture) {
        AttrIDSetObjectStrAttrib(model, kSandAttrTexture, Data->Texture.FileName);
        AttrIDSetObjectStrAttrib(model, kSandAttrColour, "255,255,255");
        AttrIDSetObjectStrAttrib(model, kSandAttrBackColour, "255,255,255");
    }
    VPObjectStruct *top = model != nullptr ? SandArtExtractTop(FI, Data, model) : nullptr;
    VPFreeObject(model);
    if (top != nullptr) {
        KelmoMdlrDllSetUniqueName(FI, top, base.c_str());
        // Once inserted, the object belongs to the modeller; a refused one is still ours to free.
        if (!KelmoMdlrDllInsertModelingNewObj(FI, top))
            VPFreeObject(top);
    }
    SandArtShowTempObjects(FI, Data);
}
