// Curvatures of a polygon mesh at one of its vertex positions (shared by the
// curvature attributes and the curvature contours).
#ifndef VORN_GEOM_POLY_CURVATURE_H
#define VORN_GEOM_POLY_CURVATURE_H

#include "geom/poly_mesh_graph.h"

namespace vorn::geom
{

struct Curvatures {
    double Gaussian = 0, Mean = 0, K1 = 0, K2 = 0;
};

// Fitted over the positions within Rings edges of I; false when too few are
// there or I has no normal.
bool VertexCurvatures(const PolyMeshGraph &G, int I, int Rings, Curvatures &Out);

} // namespace vorn::geom

#endif
