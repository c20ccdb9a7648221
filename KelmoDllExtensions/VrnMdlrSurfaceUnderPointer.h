// Where the eye ray under the pointer first meets one given surface, for
// handlers that work in that surface's parameters. The host's own pick is no
// substitute: it hits a surface drawn by its isolines along the line nearest
// the pointer (which may lie on its back) and between lines not at all, it
// gives a solid surface's parameters by its tessellation, and it reports
// whatever is in front (a curve lying on the surface, another surface).
#ifndef VRN_MDLR_SURFACE_UNDER_POINTER_H
#define VRN_MDLR_SURFACE_UNDER_POINTER_H

#include <algorithm>

#include "VrnMdlrInputEvents.h"
#include "cagd.h"
#include "geom.h"
#include "mvar.h"
#include "trim_uv_extra.h"

// The point of Srf nearest the viewer under Event's pointer, in world space,
// and its (u, v). ToWorld is the surface object's matrix (16 values, object
// to world, row vectors), null for none; when Trimmed is given, only its
// kept part counts. False, Point and UV untouched, when the ray misses that
// part, or the view or the matrix cannot be inverted.
inline bool VrnMdlrSurfaceUnderPointer(const VrnMdlrMouseEventStruct *Event,
                                       const CagdSrfStruct *Srf, const TrimSrfStruct *Trimmed,
                                       const double *ToWorld, double Point[3], double UV[2])
{
    if (Event == nullptr || Srf == nullptr)
        return false;
    VornHmgnMatType toWorld, toObject, view, inverse;
    MatGenUnitMat(toWorld);
    MatGenUnitMat(toObject);
    if (ToWorld != nullptr) {
        std::copy(ToWorld, ToWorld + 16, &toWorld[0][0]);
        if (!MatInverseMatrix(toWorld, toObject))
            return false;
    }
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            view[i][j] = Event->ViewMat[i][j];
    if (!MatInverseMatrix(view, inverse))
        return false;
    // The pointer on the near and far clipping planes, each divided by its
    // w: the eye ray of parallel and perspective views alike. An affine map
    // keeps the order of points along it.
    const double nearEnd[3] = {Event->WinX, Event->WinY, -1.0};
    const double farEnd[3] = {Event->WinX, Event->WinY, 1.0};
    double nearWorld[3], farWorld[3], start[3], end[3], direction[3];
    MatMultPtby4by4(nearWorld, nearEnd, inverse);
    MatMultPtby4by4(farWorld, farEnd, inverse);
    MatMultPtby4by4(start, nearWorld, toObject);
    MatMultPtby4by4(end, farWorld, toObject);
    for (int i = 0; i < 3; i++)
        direction[i] = end[i] - start[i];
    CagdUVStruct *hits = nullptr;
    if (!MvarSrfRayIntersect(Srf, start, direction, &hits))
        return false;
    double best = VORN_INFINITY, local[3] = {0, 0, 0}, uv[2] = {0, 0};
    for (const CagdUVStruct *hit = hits; hit != nullptr; hit = hit->Pnext) {
        if (Trimmed != nullptr && !TrimIsPointInsideTrimSrfUV(Trimmed, hit->UV))
            continue;
        double at[3];
        CagdSrfEvalToE3(Srf, hit->UV[0], hit->UV[1], at);
        double along = 0;
        for (int i = 0; i < 3; i++)
            along += (at[i] - start[i]) * direction[i];
        if (along >= 0 && along < best) {
            best = along;
            std::copy(at, at + 3, local);
            uv[0] = hit->UV[0];
            uv[1] = hit->UV[1];
        }
    }
    CagdUVFreeList(hits);
    if (!(best < VORN_INFINITY))
        return false;
    MatMultPtby4by4(Point, local, toWorld);
    UV[0] = uv[0];
    UV[1] = uv[1];
    return true;
}

#endif
