// Curves along which a property of a polygon mesh takes a value: isophotes
// (the angle between the normal and a view direction), curvature and any
// numeric vertex attribute, by contouring the property over the triangles.
#include <algorithm>
#include <cmath>

#include "geom.h"
#include "geom/poly_curvature.h"
#include "geom/poly_mesh_graph.h"
#include "common/exception_guard.h"

extern "C" {

// Contours the cosine between vertex normal and view direction, not the angle itself. Normals
// stored on the vertices are preferred; the graph estimates them at positions that have none.
VPPolygonStruct *GMPolyPropFetchIsophotes(const VPPolygonStruct *Pls, const VornVecType ViewDir,
                                          double InclinationAngle)
try {
    const double length = GMVecLength(ViewDir);
    // Written this way so that a NaN length is rejected as well as zero.
    if (!(length > 0.0)) {
        VornFatalErrorPrintf("GMPolyPropFetchIsophotes: zero view direction\n");
        return nullptr;
    }
    const vorn::geom::PolyMeshGraph graph(Pls, false);
    // The angle is in degrees: 60 gives the level 0.5.
    const double level = std::cos(InclinationAngle * M_PI / 180.0);
    // The graph and the contouring walk the same list, so IndexOf finds each vertex. Dividing by
    // length lets ViewDir have any nonzero length.
    return vorn::geom::ContourPolylines(Pls, level, [&](const VPVertexStruct *V, double *F) {
        const int i = graph.IndexOf(V);
        const vorn::geom::Vec3 &n = graph.Normal(i);
        *F = (n[0] * ViewDir[0] + n[1] * ViewDir[1] + n[2] * ViewDir[2]) / length;
        return true;
    });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPPolygonStruct *GMPolyPropFetchCurvature(const VPPolygonStruct *Pls, int MeanCurvature,
                                          int NumOfRings, double Value)
try {
    // Normals are estimated from the polygons here, ignoring those stored on the vertices.
    const vorn::geom::PolyMeshGraph graph(Pls, true);
    std::vector<vorn::geom::Curvatures> curvatures(graph.Size());
    std::vector<bool> known(graph.Size());
    // Computed once per position up front, because the contouring asks for a vertex again in every
    // triangle that uses it. A ring count below 1 is raised to 1.
    for (int i = 0; i < graph.Size(); ++i)
        known[i] = vorn::geom::VertexCurvatures(graph, i, std::max(NumOfRings, 1), curvatures[i]);
    return vorn::geom::ContourPolylines(Pls, Value, [&](const VPVertexStruct *V, double *F) {
        const int i = graph.IndexOf(V);
        // No curvature at this position: the triangles around it add nothing to the contour.
        if (!known[i])
            return false;
        *F = MeanCurvature ? curvatures[i].Mean : curvatures[i].Gaussian;
        return true;
    });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPPolygonStruct *GMPolyPropFetchAttribute(const VPPolygonStruct *Pls, VornAttrIDType AttrID,
                                          double Value)
try {
    return vorn::geom::ContourPolylines(Pls, Value, [&](const VPVertexStruct *V, double *F) {
        const VornAttribStruct *a = AttrIDFindAttribute(V->Attr, AttrID);
        // Only real and integer attributes can be contoured; a vertex without one excludes its
        // triangles.
        if (a == nullptr || (a->Type != VORN_ATTR_REAL && a->Type != VORN_ATTR_INT))
            return false;
        *F = a->Type == VORN_ATTR_REAL ? a->U.R : a->U.I;
        return true;
    });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
