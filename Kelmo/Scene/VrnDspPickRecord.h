// The result of a pick: the ray's screen point and filters going in, the
// nearest hit coming out. A record that holds a hit kernel object holds a
// reference to it (the kernel's reference count), released by Free.
#ifndef VRN_DSP_PICK_RECORD_H
#define VRN_DSP_PICK_RECORD_H

#include "misc.h"

struct VPObjectStruct;
struct VPPolygonStruct;
class VrnDspDbObjectClass;

// The kernel's minus infinity: the depth of a record without a hit.
inline constexpr double kVrnDspPickNoDepth = -VORN_INFINITY;
// The tolerance a record takes when there is no database.
inline constexpr double kVrnDspPickDefaultTolerance = 0.02;

struct VrnDspPickRecordStruct {
    double X, Y; // normalised device coordinates, y up
    double Z;    // device depth while a ray is cast
    double Tolerance;
    VPObjectStruct *Object;           // the hit kernel object (a reference), or null
    VrnDspDbObjectClass *SceneObject; // null when nothing was hit
    VPPolygonStruct *Polygon;
    double Depth; // ray parameter of the hit; larger is nearer
    double Point[3];
    double Uvw[3];
    int PolygonId; // attribute 141 of the hit polygon, -1 without
    unsigned char Hit;
    unsigned char PolylineHit;
    int KindMask; // scene-object kinds; the grid bit lets the grid be hit whatever TypeMask says
    int TypeMask; // kernel types as VrnDspObjTypeToBit bits
    VornHmgnMatType Matrix;    // projection x view, transposed (row vectors)
    unsigned char Perspective; // 0: the pick mirrors the matrix's z axis

    // Nothing hit, unit matrix, tolerance from the database's selection
    // distance. Does not release a reference held before.
    void Init();
    void Construct(double PickX, double PickY, VornHmgnMatType PickMatrix, bool IsPerspective,
                   int Kinds, int Types);
    // Copies every field and adds a reference to the hit kernel object.
    void CopyFrom(const VrnDspPickRecordStruct &Other);
    // Copies every field; the reference moves from Other, which is left
    // without a hit kernel object.
    void MoveFrom(VrnDspPickRecordStruct &Other);
    // Releases the reference to the hit kernel object, when there is one.
    void Free();
    // Takes a reference to Kernel as the hit object (releasing none).
    void HoldObject(VPObjectStruct *Kernel);
};

#endif
