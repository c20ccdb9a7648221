// The grid's cells as triangles.
#include "KelmoDllImportVTSPolygons.h"

#include <algorithm>
#include <cmath>

#include "attr.h"
#include "geom.h"

namespace
{

// Builds two separate triangles for each grid cell and links them into one list. VtsGridToPolygons
// finds the largest |U| first, since each vertex colour is relative to it, then has Triangle make
// the vertex rings, and blends normals only once the list is complete. Vertices are allocated anew
// for each triangle, so a point shared by several cells is stored several times.
VPVertexStruct *Vertex(const VtsGrid &Grid, int R, int C, double ZScale, bool AsColour, double MaxAbs,
                       VPVertexStruct *Next)
{
    // Row by row: with 3 columns, (1, 2) gives 5, whose coordinates are Points[15] to [17].
    const size_t i = static_cast<size_t>(R) * Grid.Cols + C;
    VPVertexStruct *v = VPAllocVertex2(Next);
    const double *p = &Grid.Points[3 * i];
    const double u = Grid.Values[i];
    v->Coord[0] = p[0];
    v->Coord[1] = p[1];
    v->Coord[2] = ZScale != 0.0 ? u * ZScale : p[2];
    if (AsColour) {
        // Every U 0: no scale to divide by, and 0 is green.
        const VtsColour colour = VtsValueColour(MaxAbs > 0.0 ? u / MaxAbs : 0.0);
        AttrIDSetRGBColor(&v->Attr, colour.Red, colour.Green, colour.Blue);
    }
    return v;
}

// Three vertices linked in order and closed into a ring, before List.
VPPolygonStruct *Triangle(const VtsGrid &Grid, const int (&Corners)[3][2], double ZScale, bool AsColour,
                          double MaxAbs, VPPolygonStruct *List)
{
    // Made back to front, as each vertex is given its successor; the last one's link waits until
    // the first exists.
    VPVertexStruct *last = Vertex(Grid, Corners[2][0], Corners[2][1], ZScale, AsColour, MaxAbs, nullptr);
    VPVertexStruct *middle = Vertex(Grid, Corners[1][0], Corners[1][1], ZScale, AsColour, MaxAbs, last);
    VPVertexStruct *first = Vertex(Grid, Corners[0][0], Corners[0][1], ZScale, AsColour, MaxAbs, middle);
    last->Pnext = first;
    VPPolygonStruct *polygon = VPAllocPolygon(0, first, List);
    VPUpdatePolyPlane(polygon);
    return polygon;
}

} // namespace

// The fraction is cut, not rounded: 0.25 gives green 191 and blue 63, -0.5 gives red 127 and green
// 127.
VtsColour VtsValueColour(double T)
{
    if (T < 0)
        return {static_cast<int>(std::trunc(-255 * T)), static_cast<int>(std::trunc(255 * (1 + T))), 0};
    return {0, static_cast<int>(std::trunc(255 * (1 - T))), static_cast<int>(std::trunc(255 * T))};
}

VPPolygonStruct *VtsGridToPolygons(std::unique_ptr<VtsGrid> Grid, double ZScale, bool AsColour)
{
    if (!Grid)
        return nullptr;
    double maxAbs = 0.0;
    if (AsColour)
        for (double u : Grid->Values)
            maxAbs = std::max(maxAbs, std::fabs(u));
    VPPolygonStruct *list = nullptr;
    for (int r = 0; r + 1 < Grid->Rows; r++)
        for (int c = 0; c + 1 < Grid->Cols; c++) {
            const int a[2] = {r, c}, b[2] = {r, c + 1}, d[2] = {r + 1, c + 1}, e[2] = {r + 1, c};
            // Both triangles wind the same way round the cell; reversing only one would turn its
            // plane against its neighbour's.
            const int adb[3][2] = {{a[0], a[1]}, {d[0], d[1]}, {b[0], b[1]}};
            const int aed[3][2] = {{a[0], a[1]}, {e[0], e[1]}, {d[0], d[1]}};
            list = Triangle(*Grid, adb, ZScale, AsColour, maxAbs, list);
            list = Triangle(*Grid, aed, ZScale, AsColour, maxAbs, list);
        }
    // The vertices hold their own coordinates and colours, so the grid's memory can go before the
    // blending.
    Grid.reset();
    if (list != nullptr)
        GMBlendNormalsToVertices(list, 90.0);
    return list;
}
