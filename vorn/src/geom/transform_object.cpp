// Transforms of whole kernel objects: a transformed copy, a chain of copies, or
// the object itself. Copies are made by VPCopyObject (attributes kept) and then
// transformed in place, so every kind is handled in one place below.
#include "transform_internal.h"
#include "common/exception_guard.h"

namespace {

using namespace vorn::geom;

// Deeper nesting can only be a list that holds itself.
constexpr int kMaxListDepth = 10000;

// Applies one 4x4 matrix to a kernel object by switching on its ObjType. GMTransformObject
// transforms a copy, GMTransformObjectList does the same along a Pnext chain, and
// GMTransformObjectInPlace changes the object it is given; all of them end in TransformInPlace.
// That function and TransformListMembers call each other to descend into lists, passing a depth
// that ends endless recursion. A false result means that an error has already been raised, and the
// copying functions then free what they built and return null.
bool TransformInPlace(VPObjectStruct *Obj, VornHmgnMatType Mat, int Depth);

// A plane object has nothing left once its plane collapses, so that case is an error here, whereas
// a polygon in the same state only loses its plane.
bool TransformPlaneObject(VPObjectStruct *Obj, VornHmgnMatType Mat)
{
    CoTransform co;
    MakeCoTransform(Mat, co);
    if (!TransformPlane(co, Obj->U.Plane, Obj->U.Plane)) {
        VornGeomFatalError(GEOM_ERR_SINGULAR_MATRIX);
        return false;
    }
    return true;
}

// The point transform expects one array per coordinate, so each slot of Coords is passed as an
// array of length 1. The pointers lead into CtlPt itself, so the results need no copying back.
void TransformCtlPt(CagdCtlPtStruct &CtlPt, VornHmgnMatType Mat)
{
    double *coords[CAGD_MAX_PT_SIZE];
    for (int k = 0; k < CAGD_MAX_PT_SIZE; k++)
        coords[k] = &CtlPt.Coords[k];
    CagdMatTransformPoints(coords, 1, CtlPt.PtType, Mat);
}

// PObjList ends at its first null entry, and a null array counts as an empty list.
bool TransformListMembers(VPObjectStruct *ListObj, VornHmgnMatType Mat, int Depth)
{
    if (Depth >= kMaxListDepth) {
        VornFatalError("GMTransformObject: list nested too deep\n");
        return false;
    }
    VPObjectStruct **members = ListObj->U.Lst.PObjList;
    bool allDone = true;
    // The call stands before && so that it runs even when allDone is already false: one member
    // that fails does not keep the later ones from being transformed.
    for (int i = 0; members != nullptr && members[i] != nullptr; i++)
        allDone = TransformInPlace(members[i], Mat, Depth + 1) && allDone;
    return allDone;
}

// An object may hold a chain of records linked through Pnext.
template <typename Record>
void TransformChain(Record *First, void (*Transform)(Record *, VornHmgnMatType),
                    VornHmgnMatType Mat)
{
    for (Record *r = First; r != nullptr; r = r->Pnext)
        Transform(r, Mat);
}

// Numbers and strings return early because they have no position. The freeform kinds go through
// TransformChain, as their functions handle one record each, while TransformPolygonList walks its
// own chain.
bool TransformInPlace(VPObjectStruct *Obj, VornHmgnMatType Mat, int Depth)
{
    switch (Obj->ObjType) {
    case VP_OBJ_NUMERIC:
    case VP_OBJ_STRING:
        return true;
    case VP_OBJ_POLY:
        TransformPolygonList(Obj->U.Pl, Mat);
        break;
    case VP_OBJ_POINT:
        MatMultPtby4by4(Obj->U.Pt, Obj->U.Pt, Mat);
        break;
    case VP_OBJ_VECTOR:
        MatMultVecby4by4(Obj->U.Vec, Obj->U.Vec, Mat);
        break;
    case VP_OBJ_PLANE:
        if (!TransformPlaneObject(Obj, Mat))
            return false;
        break;
    case VP_OBJ_MATRIX:
        if (Obj->U.Mat != nullptr)
            MatMultTwo4by4(*Obj->U.Mat, *Obj->U.Mat, Mat);
        break;
    // Only the placement matrix of an instance changes; the object it refers to is not touched.
    case VP_OBJ_INSTANCE:
        if (Obj->U.Instance != nullptr)
            MatMultTwo4by4(Obj->U.Instance->Mat, Obj->U.Instance->Mat, Mat);
        break;
    case VP_OBJ_CTLPT:
        TransformCtlPt(Obj->U.CtlPt, Mat);
        break;
    case VP_OBJ_CURVE:
        TransformChain(Obj->U.Crvs, CagdCrvMatTransform, Mat);
        break;
    case VP_OBJ_SURFACE:
        TransformChain(Obj->U.Srfs, CagdSrfMatTransform, Mat);
        break;
    case VP_OBJ_TRIMSRF:
        TransformChain(Obj->U.TrimSrfs, TrimSrfMatTransform, Mat);
        break;
    case VP_OBJ_TRIVAR:
        TransformChain(Obj->U.Trivars, TrivTVMatTransform, Mat);
        break;
    case VP_OBJ_TRISRF:
        TransformChain(Obj->U.TriSrfs, TrngTriSrfMatTransform, Mat);
        break;
    case VP_OBJ_MODEL:
        TransformChain(Obj->U.Mdls, MdlModelMatTransform, Mat);
        break;
    case VP_OBJ_MULTIVAR:
        TransformChain(Obj->U.MultiVars, MvarMVMatTransform, Mat);
        break;
    case VP_OBJ_VMODEL:
        TransformChain(Obj->U.VMdls, VMdlVModelMatTransform, Mat);
        break;
    case VP_OBJ_VXL_VMODEL:
        TransformChain(Obj->U.VxlVMdls, VoxelVModelMatTransform, Mat);
        break;
    case VP_OBJ_LIST_OBJ:
        if (!TransformListMembers(Obj, Mat, Depth))
            return false;
        break;
    default:
        VornGeomFatalError(GEOM_ERR_UNSUPPORTED_OBJECT);
        return false;
    }
    // The cached bounding box no longer describes the object.
    Obj->BBoxValid = FALSE;
    return true;
}

} // namespace

extern "C" {

VPObjectStruct *GMTransformObject(const VPObjectStruct *Obj, VornHmgnMatType Mat)
try {
    if (Obj == nullptr) {
        ReportNullInput("GMTransformObject");
        return nullptr;
    }
    VPObjectStruct *copy = VPCopyObject(nullptr, Obj, TRUE);
    if (copy == nullptr)
        return nullptr;
    // The copy must not lead on into the chain Obj belongs to; GMTransformObjectList sets the
    // links between copies itself.
    copy->Pnext = nullptr;
    if (!TransformInPlace(copy, Mat, 0)) {
        VPFreeObject(copy);
        return nullptr;
    }
    return copy;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// A chain linked through Pnext becomes a chain of transformed copies (a list
// object in it is transformed member by member like any other object).
VPObjectStruct *GMTransformObjectList(const VPObjectStruct *Obj, VornHmgnMatType Mat)
try {
    if (Obj == nullptr) {
        ReportNullInput("GMTransformObjectList");
        return nullptr;
    }
    VPObjectStruct *head = nullptr, *tail = nullptr;
    for (const VPObjectStruct *o = Obj; o != nullptr; o = o->Pnext) {
        VPObjectStruct *copy = GMTransformObject(o, Mat);
        // All or nothing: if the third object fails, the two finished copies are freed and the
        // caller gets null, not a shortened chain.
        if (copy == nullptr) {
            VPFreeObjectList(head);
            return nullptr;
        }
        (tail != nullptr ? tail->Pnext : head) = copy;
        tail = copy;
    }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Changes Obj alone, not the objects after it in its Pnext chain. Nothing is rolled back on
// failure: a list with one unsupported member keeps its other members transformed.
void GMTransformObjectInPlace(VPObjectStruct *Obj, VornHmgnMatType Mat)
try {
    if (Obj == nullptr) {
        ReportNullInput("GMTransformObjectInPlace");
        return;
    }
    TransformInPlace(Obj, Mat, 0);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

} // extern "C"
