// What the primitive constructors share: the settings as they read them, a
// frame about an axis, circle tables and a builder of convex faces.
#ifndef VORN_PRIM_PRIM_MESH_H
#define VORN_PRIM_PRIM_MESH_H

#include <vector>

#include "prim.h"

namespace vorn::prim
{

// Segments around a circle from PrimSetResolution (3 to kMaxSegments).
int CircleSegments();
constexpr int kMaxSegments = 1024;
// True when PrimSetGeneratePrimType asks for polygons.
bool PolygonalPrimitives();
// The freeform object of the primitive type in effect made of Srfs (a chain,
// owned; null: already reported): a surface object for PRIM_TYPE_SURFACE, a
// model of one face per surface for PRIM_TYPE_MODEL; the volumetric types
// report "<FuncName>: not available". Null on failure.
VPObjectStruct *FreeformPrimitive(const char *FuncName, CagdSrfStruct *Srfs);

// Right-handed orthonormal frame: W along an axis, U and V across it.
struct Frame {
    double Origin[3];
    double U[3], V[3], W[3];

    // Origin + A U + B V + C W.
    void Point(double A, double B, double C, double Out[3]) const;
    // A U + B V + C W.
    void Vector(double A, double B, double C, double Out[3]) const;
};
// False when Axis has no direction.
bool MakeFrame(const double Origin[3], const double Axis[3], Frame &F);

// cos and sin of 2 pi i / n, i = 0 .. n - 1.
struct CircleTable {
    explicit CircleTable(int N);
    int N;
    std::vector<double> Cos, Sin;
};

// Collects convex faces into a polygon list, in the order they are added.
class FaceBuilder
{
  public:
    FaceBuilder() = default;
    FaceBuilder(const FaceBuilder &) = delete;
    FaceBuilder &operator=(const FaceBuilder &) = delete;
    ~FaceBuilder();

    // A face of N corners (3 N doubles), counter-clockwise seen from its outer
    // side; Normals (3 N doubles, may be null) become vertex normals. The plane
    // comes from the corners. False once anything failed.
    bool AddFace(int N, const double *Corners, const double *Normals = nullptr);
    bool Ok() const { return Failed == false; }
    // The polygons (the builder lets go of them); null after a failure.
    VPPolygonStruct *Take();
    // A polygon object of the faces, or null (reported) after a failure.
    VPObjectStruct *TakeObject(const char *FuncName);

  private:
    VPPolygonStruct *Head = nullptr;
    VPPolygonStruct *Tail = nullptr;
    bool Failed = false;
};

// A side of revolution about F.W from radius R0 at height 0 to R1 at Height
// (either radius may be 0: a cone's apex), with optional flat caps
// (PRIM_CAP_BOTTOM at height 0, PRIM_CAP_TOP at Height; a cap of radius 0 is
// none). Smooth side normals.
void AddRevolvedBand(FaceBuilder &Faces, const Frame &F, const CircleTable &Circle, double R0,
                     double R1, double Height, int Caps);
// A box with corner Pt and edge vectors A, B, C (any handedness, independent).
void AddParallelepiped(FaceBuilder &Faces, const double Pt[3], const double A[3], const double B[3],
                       const double C[3]);
// A torus about F.Origin in the plane of F.U, F.V.
void AddTorus(FaceBuilder &Faces, const Frame &F, double RMajor, double RMinor,
              const CircleTable &Major, const CircleTable &Minor);

} // namespace vorn::prim

#endif
