// Attributes on an object's geometry: finding one on the records the object
// holds, and spreading the object's colour onto every vertex.
#include "attr/attr_internal.h"
#include "vp.h"
#include "common/exception_guard.h"

namespace
{

// Calls Visit(Attrs) for the attribute list of every record the object holds.
template <typename Record, typename VisitFunc> bool ForEachRecord(Record *First, VisitFunc &Visit)
{
    for (Record *r = First; r != nullptr; r = r->Pnext)
        if (Visit(r->Attr))
            return true;
    return false;
}

template <typename VisitFunc> bool ForEachGeometryAttrs(const VPObjectStruct *Obj, VisitFunc Visit)
{
    switch (Obj->ObjType) {
    case VP_OBJ_POLY: return ForEachRecord(Obj->U.Pl, Visit);
    case VP_OBJ_CURVE: return ForEachRecord(Obj->U.Crvs, Visit);
    case VP_OBJ_SURFACE: return ForEachRecord(Obj->U.Srfs, Visit);
    case VP_OBJ_TRIMSRF: return ForEachRecord(Obj->U.TrimSrfs, Visit);
    case VP_OBJ_TRIVAR: return ForEachRecord(Obj->U.Trivars, Visit);
    case VP_OBJ_TRISRF: return ForEachRecord(Obj->U.TriSrfs, Visit);
    case VP_OBJ_MODEL: return ForEachRecord(Obj->U.Mdls, Visit);
    case VP_OBJ_MULTIVAR: return ForEachRecord(Obj->U.MultiVars, Visit);
    case VP_OBJ_VMODEL: return ForEachRecord(Obj->U.VMdls, Visit);
    case VP_OBJ_VXL_VMODEL: return ForEachRecord(Obj->U.VxlVMdls, Visit);
    default: return false;
    }
}

struct Colour {
    bool Set = false;
    int R = 0, G = 0, B = 0;
};

// Each polygon object takes its own colour, or else the nearest list's above it.
void SpreadColour(VPObjectStruct *Obj, const char *Name, Colour Inherited, int Depth)
{
    // A list holding itself would recurse forever; lists nest far less deeply.
    constexpr int kMaxDepth = 1000;
    if (Obj == nullptr || Depth > kMaxDepth)
        return;
    Colour own;
    own.Set = AttrGetRGBColor2(Obj->Attr, Name, &own.R, &own.G, &own.B) != FALSE;
    const Colour &colour = own.Set ? own : Inherited;
    if (Obj->ObjType == VP_OBJ_LIST_OBJ) {
        for (int i = 0; VPObjectStruct *member = VPListObjectGet(Obj, i); ++i)
            SpreadColour(member, Name, colour, Depth + 1);
        return;
    }
    if (Obj->ObjType != VP_OBJ_POLY || !colour.Set)
        return;
    for (VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        VPVertexStruct *v = pl->PVertex;
        do {
            if (v == nullptr)
                break;
            AttrIDSetRGBColor(&v->Attr, colour.R, colour.G, colour.B);
            v = v->Pnext;
        } while (v != pl->PVertex);
    }
}

} // namespace

extern "C" {

VornAttribStruct *AttrGetObjectGeomAttr(const VPObjectStruct *Obj, VornAttrIDType ID)
try {
    VornAttribStruct *found = nullptr;
    if (Obj != nullptr)
        ForEachGeometryAttrs(Obj, [&](VornAttribStruct *Attrs) {
            found = AttrIDFindAttribute(Attrs, ID);
            return found != nullptr;
        });
    return found;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

void AttrPropagateRGB2Vrtx(VPObjectStruct *Obj, const char *Name)
try {
    SpreadColour(Obj, Name, Colour{}, 0);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

} // extern "C"
