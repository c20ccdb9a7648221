// Texture coordinates for the vertices of polygon objects: projected from the
// object's bounding box, or per polygon onto the coordinate plane it faces.
#include <cmath>
#include <utility>

#include "common/poly_walk.h"
#include "geom.h"
#include "common/exception_guard.h"

namespace
{

// Shared by both functions below, so that GMAffineTransUVVals finds the coordinates
// GMGenUVValsForPolys has stored.
constexpr VornAttrIDType kVertexUVAttrId = 660;

bool IsPolygons(const VPObjectStruct *Obj, const char *FuncName)
{
    if (Obj != nullptr && Obj->ObjType == VP_OBJ_POLY)
        return true;
    VornFatalErrorPrintf("%s: a polygon object is expected\n", FuncName);
    return false;
}

} // namespace

extern "C" {

// Every polygon measures from the minimum corner of the object's box, so coordinates start at 0
// there and polygons projected along the same axes agree at shared vertices. An object with an
// empty box is left as it is.
void GMGenUVValsForPolys(VPObjectStruct *PolyObj, double UScale, double VScale, double WScale,
                         VornBType PerPolygon)
try {
    if (!IsPolygons(PolyObj, "GMGenUVValsForPolys"))
        return;
    GMBBBboxStruct box;
    GMBBComputeBboxObject(PolyObj, &box, FALSE);
    if (box.Dim == 0)
        return;
    const double scales[3] = {UScale, VScale, WScale};
    // The bounding box's two longest axes, the longest giving u.
    int order[3] = {0, 1, 2};
    // Sorts the axes by falling extent: extents 2, 5, 3 give the order 1, 2, 0, so u runs along y
    // and v along z. The strict comparison leaves equal extents in axis order, so a cube uses x
    // and y.
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            if (box.Max[order[j]] - box.Min[order[j]] > box.Max[order[i]] - box.Min[order[i]])
                std::swap(order[i], order[j]);
    for (VPPolygonStruct *pl = PolyObj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        int u = order[0], v = order[1];
        // Here the scales belong to u and v, whichever axes those are, and WScale plays no part.
        double su = UScale, sv = VScale;
        if (PerPolygon) {
            double normal[3];
            vorn::PolygonNewellNormal(pl, normal);
            int facing = 0;
            for (int k = 1; k < 3; ++k)
                if (std::fabs(normal[k]) > std::fabs(normal[facing]))
                    facing = k;
            u = (facing + 1) % 3, v = (facing + 2) % 3;
            // Keeps the lower axis as u. A polygon facing y gets (2, 0) from the line above, which
            // becomes (0, 2).
            if (u > v)
                std::swap(u, v);
            // Per polygon the scales belong to the axes x, y, z instead: a polygon facing x uses
            // VScale for u and WScale for v.
            su = scales[u], sv = scales[v];
        }
        vorn::ForEachVertex(pl->PVertex, [&](VPVertexStruct *V) {
            AttrIDSetUVAttrib(&V->Attr, kVertexUVAttrId, (V->Coord[u] - box.Min[u]) * su,
                              (V->Coord[v] - box.Min[v]) * sv);
        });
    }
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// Scales first, then translates: 0.5 with scale 2 and translation 0.1 becomes 1.1. Vertices
// without coordinates are skipped and gain none.
void GMAffineTransUVVals(VPObjectStruct *PolyObj, const double Scale[2], const double Trans[2])
try {
    if (!IsPolygons(PolyObj, "GMAffineTransUVVals"))
        return;
    for (VPPolygonStruct *pl = PolyObj->U.Pl; pl != nullptr; pl = pl->Pnext)
        vorn::ForEachVertex(pl->PVertex, [&](VPVertexStruct *V) {
            const float *uv = AttrIDGetUVAttrib(V->Attr, kVertexUVAttrId);
            if (uv != nullptr)
                AttrIDSetUVAttrib(&V->Attr, kVertexUVAttrId, uv[0] * Scale[0] + Trans[0],
                                  uv[1] * Scale[1] + Trans[1]);
        });
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

} // extern "C"
