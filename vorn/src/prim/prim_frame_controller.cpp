// The handles of a bend controller's end frame: shafts, cones and a ball a
// caller tells apart by their names.
#include <algorithm>
#include <string>

#include "attr.h"
#include "prim.h"
#include "prim_controller.h"
#include "common/exception_guard.h"

namespace
{

void Add(VPObjectStruct *List, VPObjectStruct *Part, const std::string &Name, int R, int G, int B)
{
    if (Part == nullptr)
        return;
    VPSetObjectName(Part, Name.c_str());
    AttrIDSetObjectRGBColor(Part, R, G, B);
    VPListObjectAppend(List, Part);
}

// A shaft of Length along Dir from the origin and a cone on its tip.
void AddArrow(VPObjectStruct *List, const std::string &Prefix, const char *Axis, int Dir,
              double Length, double Radius, int R, int G, int B)
{
    const double origin[3] = {0, 0, 0};
    double shaft[3] = {0, 0, 0}, tip[3] = {0, 0, 0}, cone[3] = {0, 0, 0};
    shaft[Dir] = Length;
    tip[Dir] = Length;
    cone[Dir] = 4 * Radius;
    Add(List, PrimGenCYLINObject(origin, shaft, Radius, PRIM_CAP_BOTTOM | PRIM_CAP_TOP), Prefix + Axis + "H", 0,
        200, 0);
    Add(List, PrimGenCONEObject(tip, cone, 2 * Radius, PRIM_CAP_BOTTOM), Prefix + Axis + "C", R, G,
        B);
}

} // namespace

extern "C" {

VPObjectStruct *PrimGenFrameController(double Length, double HandleSize, double BendAmount,
                                       const char *Prefix)
try {
    if (Prefix == nullptr || !(Length > 0))
        return nullptr;
    const double least = Length * 1e-3;
    const double size = std::max(HandleSize, least), bend = std::max(BendAmount, least);
    const double radius = size * 0.04;
    const int oldType = PrimSetGeneratePrimType(PRIM_TYPE_POLYGONS);
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    const std::string prefix = Prefix;
    AddArrow(list, prefix, "T", 0, bend, radius, 0, 0, 255);
    // The tangent's shaft is blue like its cone: the help calls the pair blue.
    if (VPObjectStruct *th = VPListObjectGet(list, 0))
        AttrIDSetObjectRGBColor(th, 0, 0, 255);
    AddArrow(list, prefix, "N", 1, size, radius, 255, 0, 0);
    AddArrow(list, prefix, "B", 2, size, radius, 255, 0, 0);
    const double origin[3] = {0, 0, 0};
    Add(list, PrimGenSPHEREObject(origin, radius * 3), prefix + "O", 0, 255, 255);
    PrimSetGeneratePrimType(oldType);
    return list;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
