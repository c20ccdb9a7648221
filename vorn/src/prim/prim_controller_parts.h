// The parts the transform controller glyphs are made of, collected into one
// list object of named poly objects.
#ifndef VORN_PRIM_PRIM_CONTROLLER_PARTS_H
#define VORN_PRIM_PRIM_CONTROLLER_PARTS_H

#include "prim/prim_mesh.h"

namespace vorn::prim
{

// Segment counts of the round parts.
struct Tessellation {
    explicit Tessellation(double Relative);
    int Ring; // around a ring, 32 at relative tessellation 1
    int Tube; // around a ring's tube and an arrow
};

// The box's centre and half extents over its first Dims coordinates (the
// others 0); false (reported) for a null, empty or point-like box.
bool ControllerBox(const char *FuncName, const GMBBBboxStruct *BBox, int Dims, double Center[3],
                   double Half[3]);

class ControllerParts
{
  public:
    ControllerParts();
    ControllerParts(const ControllerParts &) = delete;
    ControllerParts &operator=(const ControllerParts &) = delete;
    ~ControllerParts();

    // Each adds one named part; ColorAxis 0, 1, 2 colours it red, green or
    // blue, -1 yellow. False (nothing added) on a failure.
    // An arrow of length 4 S from Base along +axis Axis: shaft and cone head.
    bool AddArrow(const char *Name, int Axis, const double Base[3], double S,
                  const Tessellation &T);
    // A square plate Width wide and Thickness thick, orthogonal to axis Normal.
    bool AddPlate(const char *Name, int Normal, const double Center[3], double Width,
                  double Thickness);
    bool AddCube(const char *Name, int ColorAxis, const double Center[3], double Side);
    // A ring about the axis Axis through Center.
    bool AddRing(const char *Name, int Axis, const double Center[3], double Radius, double Tube,
                 const Tessellation &T);
    // Flat parts in the plane z = Center z, facing +Z.
    bool AddFlatArrow(const char *Name, int Axis, const double Base[3], double S);
    bool AddFlatSquare(const char *Name, const double Center[3], double Side);
    bool AddFlatRing(const char *Name, const double Center[3], double Radius, double Width,
                     const Tessellation &T);

    // The list (the builder lets go of it).
    VPObjectStruct *Take();
    // Reports that the glyph could not be built and returns null.
    VPObjectStruct *Fail(const char *FuncName);

  private:
    bool AddPart(const char *Name, int ColorAxis, FaceBuilder &Faces);

    VPObjectStruct *List;
};

} // namespace vorn::prim

#endif
