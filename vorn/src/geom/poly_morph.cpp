// Morphing between two polygon lists of the same structure.
#include "geom.h"
#include "common/exception_guard.h"

extern "C" {

// Blends a copy of Pl1 towards Pl2, so neither input changes and the caller owns the result. t = 0
// keeps Pl1 and t = 1 reaches Pl2; t is not clamped, so other values extrapolate.
VPPolygonStruct *GMPolygonalMorphosis(const VPPolygonStruct *Pl1, const VPPolygonStruct *Pl2,
                                      double t)
try {
    VPPolygonStruct *result = VPCopyPolygonList(Pl1);
    VPPolygonStruct *out = result;
    const VPPolygonStruct *b = Pl2;
    for (; out != nullptr && b != nullptr; out = out->Pnext, b = b->Pnext) {
        VPVertexStruct *v = out->PVertex;
        const VPVertexStruct *w = b->PVertex;
        // The test comes last because a circular list starts on the very vertex that ends it.
        do {
            if (v == nullptr || w == nullptr)
                break;
            for (int k = 0; k < 3; ++k) {
                v->Coord[k] += t * (w->Coord[k] - v->Coord[k]);
                v->Normal[k] += t * (w->Normal[k] - v->Normal[k]);
            }
            v = v->Pnext;
            w = w->Pnext;
        } while (v != nullptr && v != out->PVertex && w != nullptr && w != b->PVertex);
        // Both walks must finish on the same step. Leaving the loop otherwise keeps out and b
        // non-null, which the check after the loop reports as a difference in structure.
        const bool sameLength = (v == nullptr || v == out->PVertex) &&
                                (w == nullptr || w == b->PVertex);
        if (!sameLength)
            break;
        if ((out->Tags & VP_POLY_PLANE_TAG) != 0) {
            out->Tags &= ~VP_POLY_PLANE_TAG;
            GMUpdatePolygonPlane(out);
        }
    }
    if (out != nullptr || b != nullptr) {
        VPFreePolygonList(result);
        VornFatalErrorPrintf("GMPolygonalMorphosis: the polygon lists differ in structure\n");
        return nullptr;
    }
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
