/*
 * Turns the rows of a point or control-point table into kernel objects that can be drawn.
 * VrnDspBuildPointListPreview gets each row's position in 3D and chains the positions into one
 * polygon; the picked row also becomes a point object of its own. A mesh or polyline is derived
 * from that polygon before the polygon itself goes into the point list, and both end up in one
 * list object. Other kinds of table count as having no rows and give no objects.
 */
#include "VrnDspPanelMdlrPreview.h"

#include <array>
#include <cmath>

#include "attr.h"
#include "cagd.h"
#include "vp.h"

namespace
{

constexpr double kZeroWeight = 1e-14;
constexpr double kCurrentPointScale = 1.5;

void Colour(VPObjectStruct *Object, const VrnDspRGBColorStruct &Colour)
{
    AttrIDSetObjectRGBColor(Object, Colour.Red, Colour.Green, Colour.Blue);
}

// Row Row's position in 3D.
std::array<double, 3> PositionOf(const VrnDspListValues &Values, VrnDspListKind Kind, size_t Row)
{
    std::array<double, 3> at{};
    if (Kind == VrnDspListKind::Points) {
        for (int j = 0; j < 3; j++)
            at[j] = Values.Numbers[3 * Row + j];
        return at;
    }
    const VrnDspListCtlPt &point = Values.CtlPts[Row];
    if (std::abs(point.Slots[0]) < kZeroWeight) {
        // No weight to divide by: the coordinates as they stand.
        for (int j = 0; j < 3; j++)
            at[j] = point.Slots[j + 1];
        return at;
    }
    // The kernel reads each coordinate through its own pointer, so the row is spread over an array
    // of pointers and index 0 picks its only point. Slots past the 20 copied stay zero.
    double slots[CAGD_MAX_PT_SIZE] = {};
    for (int j = 0; j < CAGD_MAX_PT_SIZE && j < 20; j++)
        slots[j] = point.Slots[j];
    double *coordinates[CAGD_MAX_PT_SIZE];
    for (int j = 0; j < CAGD_MAX_PT_SIZE; j++)
        coordinates[j] = &slots[j];
    CagdCoerceToE3(at.data(), coordinates, 0, static_cast<CagdPointType>(point.PtType));
    return at;
}

// The mesh through the polygon's vertices, or null.
VPObjectStruct *MeshOf(const VPPolygonStruct *Polygon, int Rows, int Cols)
{
    if (Rows < 0 || Cols < 0)
        return nullptr;
    if (Rows < 2 || Cols < 2)
        return VPGenPolylineObject("", VPCopyPolygon(Polygon), nullptr);
    // A 3 by 4 mesh takes the first 12 vertices; with fewer there is no mesh and the points are
    // shown alone.
    if (VPVrtxListLen(Polygon->PVertex) < Rows * Cols)
        return nullptr;
    // The Bezier surface only carries the points into VPSurface2CtlMesh and is freed again.
    // Points[0] is the weight slot, which E3 leaves out, hence j + 1 below.
    CagdSrfStruct *surface = BzrSrfNew(Rows, Cols, CAGD_PT_E3_TYPE);
    if (surface == nullptr)
        return nullptr;
    const VPVertexStruct *vertex = Polygon->PVertex;
    for (int i = 0; i < Rows * Cols; i++, vertex = vertex->Pnext)
        for (int j = 0; j < 3; j++)
            surface->Points[j + 1][i] = vertex->Coord[j];
    VPObjectStruct *mesh = VPSurface2CtlMesh(surface);
    CagdSrfFree(surface);
    return mesh;
}

} // namespace

void VrnDspBuildPointListPreview(const VrnDspListValues &Values, VrnDspListKind Kind,
                                 const VrnDspPointListPreviewStyle &Style,
                                 VPObjectStruct *Objects[2])
{
    Objects[0] = Objects[1] = nullptr;
    const size_t rows = Kind == VrnDspListKind::Points ? Values.Numbers.size() / 3
                        : Kind == VrnDspListKind::ControlPoints ? Values.CtlPts.size()
                                                                : 0;
    if (rows == 0)
        return;
    VPVertexStruct *vertices = nullptr;
    // Each new vertex goes in front of the list, so walking from the last row to the first leaves
    // the vertices in table order.
    for (size_t row = rows; row-- > 0;) {
        const std::array<double, 3> at = PositionOf(Values, Kind, row);
        if (Style.MarkCurrent && static_cast<int>(row) == Style.PickRow) {
            Objects[1] = VPGenPtObject("", at.data(), nullptr);
            Colour(Objects[1], Style.Current);
            AttrIDSetObjectRealAttrib(Objects[1], kVrnDspAttrPointSizeFactor,
                                      kCurrentPointScale * Style.PointSize);
        }
        vertices = VPAllocVertex2(vertices);
        for (int j = 0; j < 3; j++)
            vertices->Coord[j] = at[j];
    }
    VPPolygonStruct *polygon = VPAllocPolygon(0, vertices, nullptr);
    VPObjectStruct *mesh = MeshOf(polygon, Style.MeshRows, Style.MeshCols);
    VPObjectStruct *points = VPGenPointListObject("", polygon, nullptr);
    Colour(points, Style.Points);
    AttrIDSetObjectRealAttrib(points, kVrnDspAttrPointSizeFactor, Style.PointSize);
    Objects[0] = VPGenListObject("", nullptr, nullptr);
    VPListObjectAppend(Objects[0], points);
    if (mesh != nullptr) {
        Colour(mesh, Style.Current);
        VPListObjectAppend(Objects[0], mesh);
    }
}
