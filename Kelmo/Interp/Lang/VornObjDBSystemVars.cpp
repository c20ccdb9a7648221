// The system variables that start-up and RESET create in the innermost scope.
#include <array>
#include <cstring>

#include "VornObjDB.h"
#include "geom.h"

namespace
{

// Keep this in step with VornSetSystemVariables, which creates the same twelve names. The array
// size is fixed, so a shorter list would leave null entries at its end.
constexpr std::array<const char *, 12> kSystemVariables = {
    "VIEW_MAT",        "PRSP_MAT",       "RESOLUTION",     "DRAWCTLPT",
    "FLAT4PLY",        "POLY_APPROX_OPT", "POLY_APPROX_UV", "POLY_APPROX_TRI",
    "POLY_MERGE_COPLANAR", "MACHINE",     "AXES",           "USR_FN_LIST"};

struct AxesVertex {
    double X, Y, Z;
    int Red, Green, Blue;
};

// Works from the last vertex to the first, passing the chain built so far to each allocation, so
// the chain follows the order of the array. Count must match the array, as the callers give it by
// hand.
VPPolygonStruct *AxesPolyline(const AxesVertex *Vertices, int Count, VPPolygonStruct *Next)
{
    VPVertexStruct *head = nullptr;
    for (int i = Count - 1; i >= 0; --i) {
        head = VPAllocVertex2(head);
        head->Coord[0] = Vertices[i].X;
        head->Coord[1] = Vertices[i].Y;
        head->Coord[2] = Vertices[i].Z;
        AttrIDSetRGBColor(&head->Attr, Vertices[i].Red, Vertices[i].Green, Vertices[i].Blue);
    }
    return VPAllocPolygon(0, head, Next);
}

// The axes: four polylines (X axis, X letter, Y axis and letter, Z axis and
// letter), each starting white at the origin where it starts there.
VPPolygonStruct *AxesGeometry()
{
    // The last segment, from (1, 0, 0) to (1, 0.1, 0.1), is already one stroke of the letter X;
    // xLetter adds the stroke that crosses it.
    static const AxesVertex xAxis[] = {{0, 0, 0, 255, 255, 255}, {1, 0, 0, 255, 64, 64},
                                       {1, 0.1, 0.1, 255, 64, 64}};
    static const AxesVertex xLetter[] = {{1, 0.1, 0, 255, 64, 64}, {1, 0, 0.1, 255, 64, 64}};
    // The fork of the Y, (0, 1, 0.06), appears twice because a single line draws both arms: out to
    // one tip, back to the fork, out to the other.
    static const AxesVertex yAxis[] = {{0, 0, 0, 255, 255, 255},     {0, 1, 0, 64, 255, 64},
                                       {0, 1, 0.06, 64, 255, 64},    {0.04, 1, 0.1, 64, 255, 64},
                                       {0, 1, 0.06, 64, 255, 64},    {-0.04, 1, 0.1, 64, 255, 64}};
    static const AxesVertex zAxis[] = {{0, 0, 0, 255, 255, 255}, {0, 0, 1, 64, 64, 255},
                                       {0.1, 0, 1, 64, 64, 255}, {0, 0.1, 1, 64, 64, 255},
                                       {0.1, 0.1, 1, 64, 64, 255}};
    // Built from last to first, since each polyline is put before the list made so far.
    VPPolygonStruct *list = AxesPolyline(zAxis, 5, nullptr);
    list = AxesPolyline(yAxis, 6, list);
    list = AxesPolyline(xLetter, 2, list);
    return AxesPolyline(xAxis, 3, list);
}

void LinkFresh(VPObjectStruct *Obj)
{
    // A fresh object (count 0) has the scope as its one holder.
    VornDBLinkObject(Obj);
    // Takes back the reference VornDBLinkObject added: the count goes from 0 to 1 and back to 0.
    --Obj->Count;
}

void LinkNumber(const char *Name, double Value)
{
    LinkFresh(VPGenNumObject(Name, &Value, nullptr));
}

} // namespace

// Nothing is looked up or replaced here, so a second call on the same scope leaves two objects of
// each name.
void VornSetSystemVariables()
{
    VornHmgnMatType rotZ, rotX, view;
    // The angles are radians: 225 degrees about Z, then about -54.74 degrees about X. Together
    // they turn the three axes to equal foreshortening, an isometric view.
    MatGenMatRotZ1(3.9269908169872414, rotZ);
    MatGenMatRotX1(-0.9553164380546082, rotX);
    MatMultTwo4by4(view, rotZ, rotX);
    LinkFresh(VPGenMatObject("VIEW_MAT", view, nullptr));

    VornHmgnMatType perspective;
    MatGenUnitMat(perspective);
    perspective[2][2] = 0.1;
    perspective[2][3] = -0.35;
    perspective[3][2] = 0.35;
    LinkFresh(VPGenMatObject("PRSP_MAT", perspective, nullptr));

    LinkNumber("RESOLUTION", 20);
    LinkNumber("DRAWCTLPT", 0);
    LinkNumber("FLAT4PLY", 0);
    LinkNumber("POLY_APPROX_OPT", 0);
    LinkNumber("POLY_APPROX_UV", 0);
    LinkNumber("POLY_APPROX_TRI", 0);
    LinkNumber("POLY_MERGE_COPLANAR", 1);
    LinkNumber("MACHINE", kVornMachineLinux);

    VPObjectStruct *axes = VPGenPolyObject("AXES", AxesGeometry(), nullptr);
    // The chains from AxesGeometry are open lines, so the object is marked as polylines rather
    // than polygons.
    VP_SET_POLYLINE_OBJ(axes);
    LinkFresh(axes);

    LinkFresh(VPGenListObject("USR_FN_LIST", nullptr, nullptr));
}

bool VornIsSystemVariable(const char *Name)
{
    if (Name == nullptr)
        return false;
    for (const char *name : kSystemVariables)
        if (VornStrICmp(name, Name) == 0)
            return true;
    return false;
}
