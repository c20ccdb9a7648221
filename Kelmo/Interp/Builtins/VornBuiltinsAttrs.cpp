// Attribute built-ins of the script language.
#include "VornBuiltinsAttrs.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "VornInterpErrors.h"
#include "VornInterpState.h"
#include "VornObjDB.h"

namespace
{

// Sets, reads, removes and searches the attribute lists that hang on script objects, on the
// geometry records inside them and on polygon vertices. Script values are stored through one
// shared rule, SetByValueRule, which picks integer, real, string or object storage, and the
// readers turn stored attributes back into script objects. Numbers arrive as pointers to double
// and are rounded where a flag or an index is meant. Bad input is reported through
// VornNonFatalError and the call then returns, so callers must be ready for a null result.
constexpr int kRecurseMembers = 1, kGeometryRecords = 2;

bool IsInteger(double Value)
{
    // The range tests come first so that the later cast to int is always defined. 3.0 passes; 3.5,
    // 3e9 and NaN fail and are therefore stored as reals.
    return Value >= INT_MIN && Value <= INT_MAX && Value == std::trunc(Value);
}

// Sets attribute Name of the list *Attrs by the value rule; object values only
// with AllowObjects (false when nothing was set).
bool SetByValueRule(VornAttribStruct **Attrs, const char *Name, VPObjectStruct *Value,
                    bool AllowObjects)
{
    if (Value->ObjType == VP_OBJ_STRING) {
        AttrSetStrAttrib(Attrs, Name, Value->U.Str);
    } else if (Value->ObjType == VP_OBJ_NUMERIC) {
        if (IsInteger(Value->U.R))
            AttrSetIntAttrib(Attrs, Name, static_cast<int>(Value->U.R));
        else
            AttrSetRealAttrib(Attrs, Name, Value->U.R);
    } else if (AllowObjects) {
        AttrSetObjAttrib(Attrs, Name, Value, TRUE);
    } else {
        // The list is untouched at this point, so the caller can report the refusal and carry on
        // with the old value.
        return false;
    }
    return true;
}

// Wraps the number in a temporary object so that it follows the same rule as script values: 4 is
// stored as an integer, 0.25 as a real. Only the number goes into the list, so the wrapper can be
// freed straight away.
void SetNumberAttrib(VPObjectStruct *Obj, const char *Name, double Value)
{
    VPObjectStruct *number = VPGenNUMObject(&Value);
    SetByValueRule(&Obj->Attr, Name, number, true);
    VPFreeObject(number);
}

// Removes one attribute (Name not empty) or all from a list of attributes.
void RemoveFrom(VornAttribStruct **Attrs, const char *Name)
{
    if (Name[0] != '\0')
        AttrFreeOneAttribute(Attrs, Name);
    else
        AttrFreeAttributes(Attrs);
}

// Works for any record type with Pnext and Attr members. The address of each list head is passed
// because removal may change the head; a null First does nothing.
template <typename Record> void RemoveFromChain(Record *First, const char *Name)
{
    for (Record *r = First; r != nullptr; r = r->Pnext)
        RemoveFrom(&r->Attr, Name);
}

// Clears the records' own lists only; attributes on the vertices of a polygon stay. A control
// point is held inside the object itself rather than in a chain, so it is handled singly.
void RemoveFromGeometry(VPObjectStruct *Obj, const char *Name)
{
    switch (Obj->ObjType) {
    case VP_OBJ_POLY: RemoveFromChain(Obj->U.Pl, Name); break;
    case VP_OBJ_CURVE: RemoveFromChain(Obj->U.Crvs, Name); break;
    case VP_OBJ_SURFACE: RemoveFromChain(Obj->U.Srfs, Name); break;
    case VP_OBJ_CTLPT: RemoveFrom(&Obj->U.CtlPt.Attr, Name); break;
    case VP_OBJ_TRIMSRF: RemoveFromChain(Obj->U.TrimSrfs, Name); break;
    case VP_OBJ_TRIVAR: RemoveFromChain(Obj->U.Trivars, Name); break;
    case VP_OBJ_TRISRF: RemoveFromChain(Obj->U.TriSrfs, Name); break;
    case VP_OBJ_MODEL: RemoveFromChain(Obj->U.Mdls, Name); break;
    case VP_OBJ_MULTIVAR: RemoveFromChain(Obj->U.MultiVars, Name); break;
    case VP_OBJ_VMODEL: RemoveFromChain(Obj->U.VMdls, Name); break;
    case VP_OBJ_VXL_VMODEL: RemoveFromChain(Obj->U.VxlVMdls, Name); break;
    default: break;
    }
}

// Flags is a bit set: 0 clears the object alone, 1 adds list members, 2 adds geometry records, and
// 3 does both at every level, since Flags is handed down unchanged.
void RemoveAttrib(VPObjectStruct *Obj, const char *Name, int Flags, int Depth)
{
    constexpr int kMaxDepth = 1000; // a list holding itself stops here
    if (Obj == nullptr || Depth > kMaxDepth)
        return;
    RemoveFrom(&Obj->Attr, Name);
    if ((Flags & kGeometryRecords) != 0)
        RemoveFromGeometry(Obj, Name);
    // The walk needs no length: it ends at the first index for which VPListObjectGet gives null.
    if ((Flags & kRecurseMembers) != 0 && Obj->ObjType == VP_OBJ_LIST_OBJ)
        for (int i = 0; VPObjectStruct *member = VPListObjectGet(Obj, i); ++i)
            RemoveAttrib(member, Name, Flags, Depth + 1);
}

// An attribute as a script value named "Attr_<name>"; null after reporting a
// kind that has none.
VPObjectStruct *AttribValue(const VornAttribStruct *Attr)
{
    VPObjectStruct *value = Attr2VornObject(Attr);
    if (value == nullptr) {
        VornNonFatalError("Undefined attribute type");
        return nullptr;
    }
    // The temporary string lives until the end of the full statement, so the pointer from c_str
    // stays valid during the call.
    VPSetObjectName(value, ("Attr_" + std::string(AttrGetAttribName(Attr))).c_str());
    return value;
}

// GETATTR of one object (steps with a name, or every attribute without one).
VPObjectStruct *AttribsOf(VPObjectStruct *Obj, const char *Name)
{
    if (Name[0] != '\0') {
        const VornAttribStruct *attr = AttrFindAttribute(Obj->Attr, Name);
        const VornAttrIDType id = AttrIDGetAttribID(Name);
        // A name absent from the object's own list gets a second lookup in its geometry, but only
        // if it maps to an id other than ATTRIB_NAME_BY_STRING.
        if (attr == nullptr && id != ATTRIB_NAME_BY_STRING)
            attr = AttrGetObjectGeomAttr(Obj, id);
        if (attr != nullptr)
            return AttribValue(attr);
        // A missing attribute gives an empty list, which keeps it apart from the null returned for
        // an attribute of a kind that cannot be converted.
        VPObjectStruct *none = VPGenLISTObject(nullptr);
        VPSetObjectName(none, ("Attr_" + std::string(Name)).c_str());
        return none;
    }
    VPObjectStruct *all = VPGenLISTObject(nullptr);
    VPSetObjectName(all, ("Attr_" + std::string(VPGetObjectName(Obj))).c_str());
    // An attribute that cannot be converted is reported and skipped, and the rest are still
    // collected.
    for (const VornAttribStruct *a = Obj->Attr; a != nullptr; a = a->Pnext)
        if (VPObjectStruct *value = AttribValue(a))
            VPListObjectAppend(all, value);
    return all;
}

// Visits every object of every scope in the database. Objects lacking the named attribute still
// add an empty list, so the result shows which objects were looked at.
VPObjectStruct *AllObjectsAttribs(const char *Name)
{
    VPObjectStruct *all = VPGenLISTObject(nullptr);
    VPSetObjectName(all, "AllObjAttrs");
    const VornObjDBStack &db = VornObjDB();
    for (int s = 0; s < db.NumScopes; ++s)
        for (VPObjectStruct *obj = db.Scopes[s]; obj != nullptr; obj = obj->Pnext) {
            VPObjectStruct *attribs = AttribsOf(obj, Name);
            if (attribs == nullptr)
                continue;
            // Replaces the name given by AttribsOf, so the entry for an object called ball becomes
            // ball_Attrs and can be traced to its owner.
            VPSetObjectName(attribs, (std::string(VPGetObjectName(obj)) + "_Attrs").c_str());
            VPListObjectAppend(all, attribs);
        }
    return all;
}

// Vertex Index of the first polygon, or null after the index error.
VPVertexStruct *VertexAt(VPObjectStruct *Poly, double Index)
{
    const int i = VornRoundToInt(Index);
    VPVertexStruct *first = Poly->U.Pl != nullptr ? Poly->U.Pl->PVertex : nullptr;
    // With four vertices, indices 0 to 3 pass. The check lets the loop below follow Pnext without
    // testing for null.
    if (i < 0 || i >= VPVrtxListLen(first)) {
        VornNonFatalError("Invalid vertex index in polygon");
        return nullptr;
    }
    VPVertexStruct *v = first;
    for (int k = 0; k < i; ++k)
        v = v->Pnext;
    return v;
}

// Scripts pass an empty list to mean "no argument". Null gives false here, so callers that accept
// null test for it separately.
bool IsEmptyList(const VPObjectStruct *Obj)
{
    return Obj != nullptr && Obj->ObjType == VP_OBJ_LIST_OBJ && VPListObjectLength(Obj) == 0;
}

// PATTRIB's reading of a vertex attribute: UV, colour, string, then a number.
VPObjectStruct *ReadVertexAttrib(const VPVertexStruct *V, const char *Name)
{
    // A UV pair comes back as a vector whose third component is zero.
    if (const float *uv = AttrGetUVAttrib(V->Attr, Name)) {
        const double u = uv[0], v = uv[1], w = 0.0;
        return VPGenVECObject(&u, &v, &w);
    }
    int r, g, b;
    if (AttrGetRGBColor2(V->Attr, Name, &r, &g, &b)) {
        const double x = r, y = g, z = b;
        return VPGenVECObject(&x, &y, &z);
    }
    if (const char *text = AttrGetStrAttrib(V->Attr, Name))
        return VPGenSTRObject(text);
    // Integer attributes read as numbers too: PATTRIB sets them by the value rule.
    const int whole = AttrGetIntAttrib(V->Attr, Name);
    // The getters signal absence with reserved values, so the integer reading must be ruled out
    // before the real one is tried, and an empty list is returned only when both are missing.
    if (whole != VORN_ATTR_MISSING_INT)
        return VPGenNUMValObject(whole);
    const double real = AttrGetRealAttrib(V->Attr, Name);
    if (real > VORN_ATTR_MISSING_REAL_TEST)
        return VPGenLISTObject(nullptr);
    return VPGenNUMValObject(real);
}

} // namespace

void SetObjectAttrColor(VPObjectStruct *Obj, const double *Color)
{
    SetNumberAttrib(Obj, "color", *Color);
}

void SetObjectAttrWidth(VPObjectStruct *Obj, const double *Width)
{
    SetNumberAttrib(Obj, "width", *Width);
}

void SetObjectAttrDWidth(VPObjectStruct *Obj, const double *Width)
{
    SetNumberAttrib(Obj, "dwidth", *Width);
}

void SetObjectAttrib(VPObjectStruct *Obj, const char *Name, VPObjectStruct *Value)
{
    if (Value == Obj) {
        // An object holding a copy of itself is allowed; the copy is taken first.
        VPObjectStruct *copy = VPCopyObject(nullptr, Value, TRUE);
        // The attribute gets the fresh copy, never Obj itself, which would otherwise be reachable
        // from its own attribute list.
        AttrSetObjAttrib(&Obj->Attr, Name, copy, FALSE);
        return;
    }
    SetByValueRule(&Obj->Attr, Name, Value, true);
}

void SetObjectAttribProp(VPObjectStruct *Obj, const char *Name, VPObjectStruct *Value)
{
    SetObjectAttrib(Obj, Name, Value);
    // Propagation receives only the name, so the value must already be set on Obj.
    AttrPropagateAttr(Obj, Name);
}

void SetObject2VrtcsAttribProp(VPObjectStruct *Obj, const char *Name)
{
    if (std::strcmp(Name, "rgb") != 0) {
        VornNonFatalError("Only \"RGB\" attribute propagation is supported");
        return;
    }
    AttrPropagateRGB2Vrtx(Obj, Name);
}

void CopyObjectAllAttribs(VPObjectStruct *Obj, VPObjectStruct *Src)
{
    // Copying before freeing keeps the call valid when Obj and Src are the same object. The old
    // list is replaced, not merged, so attributes that only Obj had are lost.
    VornAttribStruct *copy = AttrCopyAttributes(Src->Attr);
    AttrFreeAttributes(&Obj->Attr);
    Obj->Attr = copy;
}

// An empty Name removes all attributes instead of one.
void RemoveObjectAttrib(VPObjectStruct *Obj, const char *Name, const double *Flags)
{
    RemoveAttrib(Obj, Name, VornRoundToInt(*Flags), 0);
}

VPObjectStruct *GetObjectAttrib(VPObjectStruct *Obj, const char *Name)
{
    if (Obj == nullptr || IsEmptyList(Obj))
        return AllObjectsAttribs(Name);
    return AttribsOf(Obj, Name);
}

VPObjectStruct *MergeObjectSimilarAttrs(VPObjectStruct *List, const char *Name,
                                        const double *KeepOthers)
{
    return AttrMergeGeomSimilarAttrs(List, Name, VornRoundToInt(*KeepOthers));
}

VPObjectStruct *FindObjsWithAttrs(VPObjectStruct *List, const char *Name, VPObjectStruct *Value,
                                  const double *Min, const double *Max)
{
    // An empty list as Value is turned into null, so the search gets no value to compare with.
    VPObjectStruct **found = AttrFindObjsWithAttr(List, Name, IsEmptyList(Value) ? nullptr : Value,
                                                  VornRoundToInt(*Min), VornRoundToInt(*Max));
    if (found == nullptr)
        return nullptr;
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    // The result array ends with a null pointer. Its objects are copied into the new list, so only
    // the array itself is freed afterwards.
    for (VPObjectStruct **f = found; *f != nullptr; ++f)
        VPListObjectAppend(list, VPCopyObject(nullptr, *f, TRUE));
    VornFree(found);
    return list;
}

VPObjectStruct *SetPolyVrtxNormal(VPObjectStruct *Poly, const double *Index,
                                  VPObjectStruct *Normal)
{
    VPVertexStruct *v = VertexAt(Poly, *Index);
    if (v == nullptr)
        return nullptr;
    // The old normal must be captured before the loop overwrites it. A null Normal, or one that is
    // not a vector, makes the call a pure read.
    VPObjectStruct *previous = VPGenVECObject(&v->Normal[0], &v->Normal[1], &v->Normal[2]);
    if (Normal != nullptr && Normal->ObjType == VP_OBJ_VECTOR) {
        for (int k = 0; k < 3; ++k)
            v->Normal[k] = Normal->U.Vec[k];
        // Setting the bit with OR keeps the vertex's other tags.
        v->Tags |= VP_VRTX_NORMAL_TAG;
    }
    return previous;
}

VPObjectStruct *SetGetPolyVrtxAttrib(VPObjectStruct *Poly, const double *Index, const char *Name,
                                     VPObjectStruct *Value)
{
    VPVertexStruct *v = VertexAt(Poly, *Index);
    if (v == nullptr)
        return nullptr;
    // Read before writing, so the caller gets the old value: setting 5 and then 7 returns 5 from
    // the second call.
    VPObjectStruct *previous = ReadVertexAttrib(v, Name);
    // Short-circuiting matters: null or an empty list only reads and must not reach the setter. A
    // vector or a filled list is refused with a message, the attribute stays as it was, and the
    // old value is still returned.
    if (Value != nullptr && !IsEmptyList(Value) && !SetByValueRule(&v->Attr, Name, Value, false))
        VornNonFatalError("PATTRIB: Attribute \"%s\" could be numeric or string only.\n", Name);
    return previous;
}
