// Areas and enclosed volumes of polygon objects.
#include <cmath>

#include "common/poly_walk.h"
#include "geom.h"

namespace
{

// Twice the area of one planar polygon: the length of its Newell normal.
double PolygonArea(const VPPolygonStruct *Pl)
{
    double normal[3];
    vorn::PolygonNewellNormal(Pl, normal);
    return 0.5 * GMVecLength(normal);
}

// Six times the signed volume of the cone from Ref over the polygon's fan
// triangles.
double SixConeVolume(const VPPolygonStruct *Pl, const double Ref[3])
{
    const VPVertexStruct *first = Pl->PVertex;
    if (first == nullptr)
        return 0.0;
    double a[3];
    for (int k = 0; k < 3; k++)
        a[k] = first->Coord[k] - Ref[k];
    double sum = 0.0;
    for (const VPVertexStruct *v = first->Pnext; v != nullptr && v != first; v = v->Pnext) {
        const VPVertexStruct *w = v->Pnext;
        if (w == nullptr || w == first)
            break;
        double b[3], c[3], cross[3];
        for (int k = 0; k < 3; k++) {
            b[k] = v->Coord[k] - Ref[k];
            c[k] = w->Coord[k] - Ref[k];
        }
        GMVecCrossProd(cross, b, c);
        sum += GMVecDotProd(a, cross);
    }
    return sum;
}

bool IsPolygons(const VPObjectStruct *Obj, const char *FuncName)
{
    if (Obj == nullptr || Obj->ObjType != VP_OBJ_POLY) {
        VornFatalErrorPrintf("%s: a polygon object is expected\n", FuncName);
        return false;
    }
    return true;
}

} // namespace

extern "C" {

double GMPolyObjectArea(const VPObjectStruct *PolyObj, VornBType FirstPolyOnly)
{
    if (!IsPolygons(PolyObj, "GMPolyObjectArea") || !VP_IS_POLYGON_OBJ(PolyObj))
        return 0.0;
    double area = 0.0;
    for (const VPPolygonStruct *pl = PolyObj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        area += PolygonArea(pl);
        if (FirstPolyOnly)
            break;
    }
    return area;
}

double GMPolyObjectVolume(const VPObjectStruct *PolyObj)
{
    if (!IsPolygons(PolyObj, "GMPolyObjectVolume") || !VP_IS_POLYGON_OBJ(PolyObj))
        return 0.0;
    const VPPolygonStruct *first = PolyObj->U.Pl;
    if (first == nullptr || first->PVertex == nullptr)
        return 0.0;
    // Cones from a vertex of the solid, so that far-off solids keep their digits.
    const double *ref = first->PVertex->Coord;
    double sum = 0.0;
    for (const VPPolygonStruct *pl = first; pl != nullptr; pl = pl->Pnext)
        sum += SixConeVolume(pl, ref);
    return sum / 6.0;
}

} // extern "C"
