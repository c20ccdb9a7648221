// Parts of the transform controller glyphs.
#include <algorithm>
#include <cmath>

#include "prim/prim_controller_parts.h"

namespace vorn::prim
{

namespace
{

// Builds coloured, named meshes for controller handles and gathers them in one list object. The
// public Add methods work out their geometry in a local FaceBuilder and hand it to AddPart, which
// makes the poly object, colours it and appends it. The list belongs to the builder until Take
// passes it to the caller; after that AddPart refuses further parts. ControllerBox and
// Tessellation come first, turning a box and a relative fineness into the extents and segment
// counts that the parts are sized from.
const int kAxisColors[4][3] = {{255, 255, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};

void UnitAxis(int Axis, double Out[3])
{
    Out[0] = Out[1] = Out[2] = 0.0;
    Out[Axis] = 1.0;
}

// Adds a flat polygon of N corners (3 N doubles) facing +Z.
void AddFlat(FaceBuilder &Faces, int N, const double *Corners)
{
    // Three doubles per corner, all zero until the loop sets each z to 1: with N = 4 those are the
    // indices 2, 5, 8 and 11.
    std::vector<double> normals(3 * static_cast<size_t>(N), 0.0);
    for (int i = 0; i < N; i++)
        normals[3 * i + 2] = 1.0;
    Faces.AddFace(N, Corners, normals.data());
}

} // namespace

Tessellation::Tessellation(double Relative)
{
    // Zero, negative, infinite and NaN values all fall back to 1.
    const double r = Relative > 0.0 && std::isfinite(Relative) ? Relative : 1.0;
    // The lower limits keep coarse settings round enough: 0.1 rounds to 3 and 1 segments, which
    // become 8 and 4.
    Ring = static_cast<int>(std::clamp(std::lround(32.0 * r), 8L, static_cast<long>(kMaxSegments)));
    Tube = static_cast<int>(std::clamp(std::lround(8.0 * r), 4L, static_cast<long>(kMaxSegments)));
}

bool ControllerBox(const char *FuncName, const GMBBBboxStruct *BBox, int Dims, double Center[3],
                   double Half[3])
{
    if (BBox == nullptr) {
        VornFatalErrorPrintf("%s: null box\n", FuncName);
        return false;
    }
    double largest = 0.0;
    for (int k = 0; k < 3; k++) {
        const bool used = k < Dims;
        const double lo = used ? BBox->Min[k] : 0.0, hi = used ? BBox->Max[k] : 0.0;
        // Written as a negation so that NaN bounds fail too; lo equal to hi passes, since a box
        // may be flat along some axes. On failure Center and Half may already be partly written.
        if (!(lo <= hi) || !std::isfinite(hi - lo)) {
            VornFatalErrorPrintf("%s: empty box\n", FuncName);
            return false;
        }
        Center[k] = 0.5 * (lo + hi);
        Half[k] = 0.5 * (hi - lo);
        largest = std::max(largest, Half[k]);
    }
    if (Dims < 3) { // the plane of a planar glyph: the box's middle, if it has one
        // An empty z range does not fail a planar glyph: bounds of +inf and -inf give a NaN
        // middle, and z = 0 is used. Half[2] stays 0 either way.
        const double mid = 0.5 * (BBox->Min[2] + BBox->Max[2]);
        Center[2] = std::isfinite(mid) ? mid : 0.0;
    }
    // At least one used axis needs an extent, because a handle size taken from the largest half
    // extent would otherwise be zero.
    if (!(largest > 0.0)) {
        VornFatalErrorPrintf("%s: the box is a point\n", FuncName);
        return false;
    }
    return true;
}

ControllerParts::ControllerParts() : List(VPGenLISTObject(nullptr)) {}

ControllerParts::~ControllerParts()
{
    VPFreeObject(List);
}

VPObjectStruct *ControllerParts::Take()
{
    VPObjectStruct *list = List;
    // Cleared so that the destructor does not free the list the caller now owns.
    List = nullptr;
    return list;
}

VPObjectStruct *ControllerParts::Fail(const char *FuncName)
{
    // The list is left in place, so parts added before the failure are freed with the builder.
    VornFatalErrorPrintf("%s: cannot build the controller\n", FuncName);
    return nullptr;
}

bool ControllerParts::AddPart(const char *Name, int ColorAxis, FaceBuilder &Faces)
{
    if (List == nullptr)
        return false;
    // The faces leave the builder here, and this method must pass them on or free them.
    VPPolygonStruct *polys = Faces.Take();
    VPObjectStruct *part = polys != nullptr ? VPGenPolyObject(Name, polys, nullptr) : nullptr;
    if (part == nullptr) {
        // No part object took the faces over, so they are released here.
        VPFreePolygonList(polys);
        return false;
    }
    // Shifted by one because yellow, ColorAxis -1, is row 0; axis 2 reads row 3, blue. Values
    // outside -1 to 2 would index past the table.
    const int *rgb = kAxisColors[ColorAxis + 1];
    AttrIDSetObjectRGBColor(part, rgb[0], rgb[1], rgb[2]);
    VPListObjectAppend(List, part);
    return true;
}

bool ControllerParts::AddArrow(const char *Name, int Axis, const double Base[3], double S,
                               const Tessellation &T)
{
    double axis[3], headBase[3];
    UnitAxis(Axis, axis);
    // The head starts where the shaft ends: with S = 2 the shaft is 6 long and the tip lies 8 from
    // Base.
    for (int k = 0; k < 3; k++)
        headBase[k] = Base[k] + 3.0 * S * axis[k];
    Frame shaft, head;
    if (!MakeFrame(Base, axis, shaft) || !MakeFrame(headBase, axis, head))
        return false;
    const CircleTable circle(T.Tube);
    FaceBuilder faces;
    AddRevolvedBand(faces, shaft, circle, 0.2 * S, 0.2 * S, 3.0 * S,
                    PRIM_CAP_BOTTOM | PRIM_CAP_TOP);
    // The top radius is 0, the cone's tip, so only the bottom is capped.
    AddRevolvedBand(faces, head, circle, 0.5 * S, 0.0, S, PRIM_CAP_BOTTOM);
    return AddPart(Name, Axis, faces);
}

bool ControllerParts::AddPlate(const char *Name, int Normal, const double Center[3], double Width,
                               double Thickness)
{
    double edges[3][3] = {}, corner[3];
    for (int k = 0; k < 3; k++) {
        // Each edge runs along one coordinate axis, so only the diagonal is filled. For Normal =
        // 2, Width 2 and Thickness 0.2 the corner is Center minus (1, 1, 0.1).
        const double size = k == Normal ? Thickness : Width;
        edges[k][k] = size;
        corner[k] = Center[k] - 0.5 * size;
    }
    FaceBuilder faces;
    AddParallelepiped(faces, corner, edges[0], edges[1], edges[2]);
    return AddPart(Name, -1, faces);
}

bool ControllerParts::AddCube(const char *Name, int ColorAxis, const double Center[3], double Side)
{
    double edges[3][3] = {}, corner[3];
    for (int k = 0; k < 3; k++) {
        edges[k][k] = Side;
        // Half a side back along each axis, so that Center is the cube's middle and not its
        // corner.
        corner[k] = Center[k] - 0.5 * Side;
    }
    FaceBuilder faces;
    AddParallelepiped(faces, corner, edges[0], edges[1], edges[2]);
    return AddPart(Name, ColorAxis, faces);
}

bool ControllerParts::AddRing(const char *Name, int Axis, const double Center[3], double Radius,
                              double Tube, const Tessellation &T)
{
    double axis[3];
    UnitAxis(Axis, axis);
    Frame frame;
    if (!MakeFrame(Center, axis, frame))
        return false;
    FaceBuilder faces;
    // The first circle divides the way round the ring and the second its tube, so the face count
    // grows with the product of the two.
    AddTorus(faces, frame, Radius, Tube, CircleTable(T.Ring), CircleTable(T.Tube));
    return AddPart(Name, Axis, faces);
}

bool ControllerParts::AddFlatArrow(const char *Name, int Axis, const double Base[3], double S)
{
    // d along the arrow, p across it (Z x d), both in the plane.
    const double d[2] = {Axis == 0 ? 1.0 : 0.0, Axis == 0 ? 0.0 : 1.0};
    // A quarter turn counter-clockwise from d: X gives (0, 1), Y gives (-1, 0). The corner orders
    // below therefore run counter-clockwise seen from +Z for both axes, matching the +Z normals.
    const double p[2] = {-d[1], d[0]};
    auto at = [&](double Along, double Across, double *Out) {
        Out[0] = Base[0] + Along * d[0] + Across * p[0];
        Out[1] = Base[1] + Along * d[1] + Across * p[1];
        Out[2] = Base[2];
    };
    const double w = 0.2 * S;
    double shaft[4][3], head[3][3];
    at(0.0, -w, shaft[0]);
    at(3.0 * S, -w, shaft[1]);
    at(3.0 * S, w, shaft[2]);
    at(0.0, w, shaft[3]);
    // The head is a separate triangle whose base lies on the shaft's end line, 0.5 S to either
    // side against the shaft's 0.2 S.
    at(3.0 * S, -0.5 * S, head[0]);
    at(4.0 * S, 0.0, head[1]);
    at(3.0 * S, 0.5 * S, head[2]);
    FaceBuilder faces;
    AddFlat(faces, 4, &shaft[0][0]);
    AddFlat(faces, 3, &head[0][0]);
    return AddPart(Name, Axis, faces);
}

bool ControllerParts::AddFlatSquare(const char *Name, const double Center[3], double Side)
{
    const double h = 0.5 * Side;
    const double square[4][3] = {{Center[0] - h, Center[1] - h, Center[2]},
                                 {Center[0] + h, Center[1] - h, Center[2]},
                                 {Center[0] + h, Center[1] + h, Center[2]},
                                 {Center[0] - h, Center[1] + h, Center[2]}};
    FaceBuilder faces;
    AddFlat(faces, 4, &square[0][0]);
    return AddPart(Name, -1, faces);
}

bool ControllerParts::AddFlatRing(const char *Name, const double Center[3], double Radius,
                                  double Width, const Tessellation &T)
{
    const CircleTable circle(T.Ring);
    // Radius is the middle of the band: Radius 10 and Width 2 give edges at 9 and 11.
    const double inner = Radius - 0.5 * Width, outer = Radius + 0.5 * Width;
    FaceBuilder faces;
    // One quad per segment, stopping early once the builder has failed.
    for (int i = 0; i < circle.N && faces.Ok(); i++) {
        // Wraps to 0 after the last segment, so the final quad closes the ring on the exact points
        // it began with.
        const int j = (i + 1) % circle.N;
        const double quad[4][3] = {
            {Center[0] + inner * circle.Cos[i], Center[1] + inner * circle.Sin[i], Center[2]},
            {Center[0] + outer * circle.Cos[i], Center[1] + outer * circle.Sin[i], Center[2]},
            {Center[0] + outer * circle.Cos[j], Center[1] + outer * circle.Sin[j], Center[2]},
            {Center[0] + inner * circle.Cos[j], Center[1] + inner * circle.Sin[j], Center[2]}};
        AddFlat(faces, 4, &quad[0][0]);
    }
    // Coloured as axis 2, blue, since the ring lies flat about Z.
    return AddPart(Name, 2, faces);
}

} // namespace vorn::prim
