/*
 * Turns the grid settings into polygons for the grid's kernel object and rounds points to the
 * snapping step. UpdateGridGeometry replaces the object's polygon list with the one
 * VrnDspGridBuildPlanes makes, then recomputes the bounding box from it. Each shown plane passes
 * through AddPlane, which returns the new head of the list or, when it makes no polygon, the old
 * one. Point snapping is separate and shares only the settings.
 */
#include "VrnDspGrid.h"

#include "VrnDB.h"
#include "VrnDspSnapping.h"
#include "geom.h"
#include "prim.h"
#include "vp.h"

namespace {

bool SpansAPlane(const double A[3], const double B[3], const double C[3])
{
    const double u[3] = {B[0] - A[0], B[1] - A[1], B[2] - A[2]};
    const double v[3] = {C[0] - A[0], C[1] - A[1], C[2] - A[2]};
    double normal[3];
    GMVecCrossProd(normal, u, v);
    // The tolerance grows with the edge lengths, and the added 1 keeps it above zero when points
    // coincide.
    return GMVecLength(normal) > 1e-12 * (1.0 + GMVecLength(u) * GMVecLength(v));
}

// Adds one plane in front of List; a degenerate rectangle keeps List as it was.
VPPolygonStruct *AddPlane(const double Rect[6], bool XZPlane, VPPolygonStruct *List)
{
    const double lx = Rect[0], ly = Rect[1], lz = Rect[2];
    const double hx = Rect[3], hy = Rect[4], hz = Rect[5];
    const double v1[3] = {lx, ly, lz};
    double v2[3] = {lx, hy, lz};
    const double v3[3] = {hx, hy, hz};
    double v4[3] = {hx, ly, hz};
    // The corners set above vary y first, which collapses when ly equals hy. For an XZ rectangle
    // from (0,0,0) to (2,0,3), v2 would equal v1; varying x first gives (2,0,0) and (0,0,3)
    // instead.
    if (XZPlane) {
        v2[0] = hx, v2[1] = ly, v2[2] = lz;
        v4[0] = lx, v4[1] = hy, v4[2] = hz;
    }
    // A rectangle of no area (the defaults before the planes are fitted to a
    // scene) makes no polygon; the kernel is not asked, so it reports nothing.
    if (!SpansAPlane(v1, v2, v3) && !SpansAPlane(v1, v3, v4))
        return List;
    const double inside[3] = {lx + 1.0, ly + 1.0, lz + 1.0};
    VPPolygonStruct *polygon = PrimGenPolygon4Vrtx(v1, v2, v3, v4, inside, nullptr, List);
    return polygon != nullptr ? polygon : List;
}

} // namespace

VPPolygonStruct *VrnDspGridBuildPlanes(const VrnDspGridShadowPropsStruct &Props)
{
    VPPolygonStruct *planes = nullptr;
    if (Props.ShowXYPlane)
        planes = AddPlane(Props.XYPlaneRect, false, planes);
    if (Props.ShowXZPlane)
        planes = AddPlane(Props.XZPlaneRect, true, planes);
    if (Props.ShowYZPlane)
        planes = AddPlane(Props.YZPlaneRect, false, planes);
    return planes;
}

void VrnDspGridSnapPoint(const VrnDspGridShadowPropsStruct &Props, double Point[3])
{
    if (!Props.SnapToGrid)
        return;
    for (int i = 0; i < 3; i++)
        Point[i] = VrnDspSnapValue(Point[i], Props.TranslationSnapStep);
}

void VrnDBClass::UpdateGridGeometry()
{
    VPObjectStruct *grid = Grid != nullptr ? Grid->KernelObj : nullptr;
    if (grid == nullptr || grid->ObjType != VP_OBJ_POLY)
        return;
    // The grid object owns its polygon list, so the old one is freed before the pointer is
    // replaced.
    VPFreePolygonList(grid->U.Pl);
    grid->U.Pl = VrnDspGridBuildPlanes(GridShadowSettings);
    GMBBBboxStruct box;
    GMBBComputeBboxObject(grid, &box, FALSE);
    // A box whose minimum exceeds its maximum holds nothing and is marked invalid.
    grid->BBoxValid = box.Dim > 0 && box.Min[0] <= box.Max[0];
    for (int i = 0; i < 3; i++) {
        grid->BBox[0][i] = box.Min[i];
        grid->BBox[1][i] = box.Max[i];
    }
}
