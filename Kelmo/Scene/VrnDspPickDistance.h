// How far a pick ray passes from one kernel object, measured in the object's
// own coordinates and by what the object shows: polygons as faces, edges or
// points, curves and isolines by their cached polylines, points as points.
#ifndef VRN_DSP_PICK_DISTANCE_H
#define VRN_DSP_PICK_DISTANCE_H

#include "attr.h"

struct VPObjectStruct;
struct VPPolygonStruct;
class VrnDspDbObjectClass;
class VrnDspOglObjectPropsClass;

// Kernel attribute ids that only picking reads (the shared ones are in attr.h).
inline constexpr int kVrnDspAttrPolygonalForm = 12;
inline constexpr int kVrnDspAttrPolygonId = 141;
inline constexpr int kVrnDspAttrDirectionTag = 493;

// The line Start + t Dir in the object's coordinates: Start is the screen
// point at depth -5, Start + Dir the same point at depth 5.
struct VrnDspPickRayStruct {
    double Start[3];
    double Dir[3];
};

// Whether the ray's line crosses the box Min..Max widened by Margin on every
// side. A line within Margin of the box does, so a line that does not is
// farther: one slab test spares most objects of a large scene the exact
// line-to-box distance (the box's twelve edges).
bool VrnDspLineCrossesWidenedBox(const VrnDspPickRayStruct &Ray, const double *Min,
                                 const double *Max, double Margin);

// The ray of one pick for the last world matrix met: objects of the same
// matrix (most share the unit one) reuse it instead of inverting the matrix
// again, which made a pick cost a matrix inverse per object.
struct VrnDspPickRayCache {
    bool Known = false; // World holds the last matrix met
    bool Built = false; // and a ray could be cast through it
    VornHmgnMatType World;
    VrnDspPickRayStruct Ray;
    double Scale = 0.0;
};

struct VrnDspPickHitStruct {
    VPPolygonStruct *Polygon = nullptr; // the hit polygon or polyline, when one was
    VPObjectStruct *Object = nullptr;   // the kernel object hit (a cache object for curves)
    double Params[3] = {0.0, 0.0, 0.0};
    double Point[3] = {0.0, 0.0, 0.0}; // on the geometry, object coordinates
    bool PolylineHit = false;
    double RayParam = VORN_INFINITY; // VORN_INFINITY: nothing was measured
};

// The distance from the ray to K as the properties show it, VORN_INFINITY
// when nothing was measured: K's cached bounding box must be valid and lie
// nearer the ray than Threshold (1e-5 when Threshold is 0). Fills Hit.
double VrnDspPickMeasure(VPObjectStruct *K, const VrnDspOglObjectPropsClass &Props,
                         const VrnDspPickRayStruct &Ray, double Threshold,
                         VrnDspPickHitStruct *Hit);

// The same for a scene object's kernel object K (its own, or the geometry
// that stands for it) with the object's current display properties.
double VrnDspDbPickDistance(const VrnDspDbObjectClass *Object, VPObjectStruct *K,
                            const VrnDspPickRayStruct &Ray, double Threshold,
                            VrnDspPickHitStruct *Hit);

// Where the ray's line meets K's own surfaces (a surface object, or a trimmed
// surface inside its trimming), whatever K shows: drawn as isolines it is
// hit by the measures above only along its lines, and without parameters.
// The meeting nearest the viewer (the largest ray parameter) goes to Hit
// with its (u, v) in Params and its point in Point; RayParam stays
// VORN_INFINITY when the line misses or K is not such a surface.
void VrnDspPickSurfaceByRay(VPObjectStruct *K, const VrnDspPickRayStruct &Ray,
                            VrnDspPickHitStruct *Hit);

// The ray through the screen point (x, y) for an object whose world matrix is
// World, seen through View (the pick matrix): Q = World x View x a mirror of
// z unless Flip. Fills Ray, Q and *ScaleFactor (Q's scale factor); false when
// Q cannot be inverted.
bool VrnDspPickBuildRay(VornHmgnMatType World, VornHmgnMatType View, bool Flip, double X, double Y,
                        VrnDspPickRayStruct *Ray, VornHmgnMatType Q, double *ScaleFactor);

#endif
