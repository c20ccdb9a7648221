// GMPolyLength: the summed edge lengths of a list of polylines.
#include <cmath>

#include "common/poly_walk.h"
#include "geom.h"

extern "C" {

double GMPolyLength(const VPPolygonStruct *Pl)
{
    double length = 0.0;
    for (; Pl != nullptr; Pl = Pl->Pnext) {
        const VPVertexStruct *first = Pl->PVertex;
        // A ring closes back to its first vertex; a null-ended chain does not.
        for (const VPVertexStruct *v = first; v != nullptr && v->Pnext != nullptr;
             v = v->Pnext == first ? nullptr : v->Pnext) {
            const VPVertexStruct *w = v->Pnext;
            length += std::sqrt((w->Coord[0] - v->Coord[0]) * (w->Coord[0] - v->Coord[0]) +
                                (w->Coord[1] - v->Coord[1]) * (w->Coord[1] - v->Coord[1]) +
                                (w->Coord[2] - v->Coord[2]) * (w->Coord[2] - v->Coord[2]));
        }
    }
    return length;
}

} // extern "C"
