// The depth edits of impossible objects on a polygon object alone: each
// moves vertices only along a view direction (or scales along it), so the
// model's look along that direction stays. Colours (attribute 544) show the
// zone or the selection; attribute 494 marks vertices a rectangle selection
// left out; attribute 326 holds geodesic distances.
#ifndef KELMO_DLL_IMPOSSIBLE_DEFORM_H
#define KELMO_DLL_IMPOSSIBLE_DEFORM_H

#include "VrnMdlrPolyTriangles.h"
#include "vp.h"

// Vertex attributes.
inline constexpr int kImpLeftOutAttr = 494;
inline constexpr int kImpGeodesicAttr = 326;

// Local modes, as EditMode numbers them.
inline constexpr int kImpModeLine = 0;
inline constexpr int kImpModeEucPoint = 1;
inline constexpr int kImpModeGeodesicPoint = 2;
inline constexpr int kImpModeLinear = 4;
inline constexpr int kImpModeConic = 5;
inline constexpr int kImpModeRect = 6;
inline constexpr int kImpModeViewScale = 7;

// Divides V by its length; a vector shorter than 1e-30 stays as it is and
// the kernel warns.
void ImpNormalize(double V[3]);

// A polygon object holding polygons (not polylines or points).
bool ImpIsPolygons(const VPObjectStruct *Obj);

// Each polygon's plane recomputed; with Clear, the colour and left-out
// marks removed from every vertex first.
void ImpUpdateModel(VPObjectStruct *Obj, bool Clear);

// What a local deformation needs besides the model.
struct ImpLocalShape {
    int Mode;               // kImpModeLine, kImpModeEucPoint or kImpModeGeodesicPoint
    double Zone;            // the deformation zone's radius
    double Power;           // smoothing power
    bool Dist3D;            // point mode: distance to the point (else to its view line)
    int Free[3], Full[3];   // colours of unaffected and fully affected vertices
};

// Every vertex p of a polygon model moves by w(p) * Amount along Dir and,
// except in the geodesic mode, takes the colour w Full + (1 - w) Free;
// then P1 and P2 move by Amount along Dir too. The weight w is 1 on the
// line of operation (the plane through P1 P2 along Dir), at the point (the
// midpoint of P1 and P2) or on its view line, and falls as
// cos(pi/2 t / Zone^2)^Power, t the squared distance, to 0 at the zone's
// edge (geodesic: cos(pi/2 g / Zone)^Power, g the stored distance); it is 0
// outside the zone, for a vertex a selection left out, and in line mode
// beyond either end of the line.
void ImpLocalDeform(VPObjectStruct *Obj, const ImpLocalShape &Shape, const double Dir[3],
                    double P1[3], double P2[3], double Amount);

// Every vertex p moves by Amount times its distance from the line through
// Center along Dir, along Dir.
void ImpConicDeform(VPObjectStruct *Obj, const double Dir[3], const double Center[3],
                    double Amount);

// Every vertex p moves by Dx (p . Up) along Depth.
void ImpLinearSkew(VPObjectStruct *Obj, const double Up[3], const double Depth[3], double Dx);

// The model scaled by S along the view's depth: p View Scale(1, 1, S) ViewInv.
void ImpViewScale(VPObjectStruct *Obj, double View[4][4], double ViewInv[4][4], double S);

// The closed polyline A, the point of A's line along X nearest B's line
// along Y, B, the point of B's line along X nearest A's line along Y, A.
VPObjectStruct *ImpRectPolyline(const double A[3], const double B[3], const double X[3],
                                const double Y[3]);

// The vertices inside the screen rectangle with corners P1 and P2 (X across,
// Y up, both in model space) get the colour Full; the others the colour
// Free and the left-out mark.
void ImpRectSelect(VPObjectStruct *Obj, const double P1[3], const double P2[3],
                   const double X[3], const double Y[3], const int Free[3], const int Full[3]);

// Each vertex's approximate geodesic distance from the midpoint of P1 and
// P2 over the model, within Zone (farther vertices: out of reach), stored
// as attribute 326. False when the model is not a polygon model.
bool ImpGeodesicDist(VPObjectStruct *Obj, const double P1[3], const double P2[3], double Zone);

#endif
