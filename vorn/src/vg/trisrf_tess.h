// Triangular Bezier patches as polygons and isolines (trisrf_draw.cpp).
#ifndef VORN_VG_TRISRF_TESS_H
#define VORN_VG_TRISRF_TESS_H

#include "trng.h"
#include "vg/poly_build.h"

namespace vorn::vg {

// Gregory patches go through their Bezier stand-in; false (reported) for a
// patch that cannot be drawn.
bool TriSrfPolygons(const TrngTriangSrfStruct *T, double FineNess, bool Optimal, bool Normals,
                    bool UV, PolyList &Out);
bool TriSrfIsolines(const TrngTriangSrfStruct *T, int Count, double SamplesOrTol, bool Optimal,
                    PolyList &Out);
bool TriSrfCtlMesh(const TrngTriangSrfStruct *T, PolyList &Out);

} // namespace vorn::vg

#endif
