// Vertex lists as rings or null-ended chains.
#include "geom.h"

extern "C" {

void GMVrtxListToCircOrLin(VPPolygonStruct *Pls, VornBType DoCirc)
{
    for (VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext) {
        VPVertexStruct *first = pl->PVertex;
        if (first == nullptr)
            continue;
        VPGetLastVrtx(first)->Pnext = DoCirc ? first : nullptr;
    }
}

} // extern "C"
