// A structured grid as a triangulated surface: two triangles per cell, the
// scalar U as height and as colour.
#ifndef KELMO_DLL_IMPORT_VTS_POLYGONS_H
#define KELMO_DLL_IMPORT_VTS_POLYGONS_H

#include <memory>

#include "KelmoDllImportVTSReader.h"
#include "vp.h"

// The colour of U / (the largest |U|): -1 red, 0 green, +1 blue.
struct VtsColour {
    int Red, Green, Blue;
};
VtsColour VtsValueColour(double T);

// For each cell, row by row, triangles a, d, b and a, e, d (a = (r, c),
// b = (r, c + 1), d = (r + 1, c + 1), e = (r + 1, c)), each put in front of
// the list. A vertex's z is U times ZScale, or the point's own z when
// ZScale is 0; with AsColour each vertex is coloured by its U (green when
// every U is 0). Vertex normals are blended across edges up to 90 degrees.
// The grid is freed; a grid of one row or column gives no polygons (null).
VPPolygonStruct *VtsGridToPolygons(std::unique_ptr<VtsGrid> Grid, double ZScale, bool AsColour);

#endif
