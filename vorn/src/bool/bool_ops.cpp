// The Boolean operations on polygon objects.
#include <cstring>

#include "bool.h"
#include "bool/bool_mesh.h"
#include "bool/bool_soup.h"
#include "geom.h"
#include "common/exception_guard.h"

namespace
{

using vorn::boolean::Failure;
using vorn::boolean::Operation;

// Attributes that caches of an operand hold and the result must not inherit.
constexpr VornAttrIDType kCacheIds[] = {77, 109, 110};

// VP_OBJ_POLY alone is not enough, since polylines and point lists share that object type; the
// second test admits polygons only. The null test must come first, because the other two read the
// object.
bool IsPolygonObject(const VPObjectStruct *Obj)
{
    return Obj != nullptr && Obj->ObjType == VP_OBJ_POLY && VP_IS_POLYGON_OBJ(Obj);
}

// Failure::Failed takes the default branch, so an exception caught during the mesh work reports
// the same code as a result that is no manifold solid. The detail text printed by Report is what
// tells the two apart.
int ErrorCode(Failure Kind)
{
    switch (Kind) {
    case Failure::NotManifold: return BOOL_ERR_NOT_MANIFOLD;
    case Failure::SelfIntersecting: return BOOL_ERR_SELF_INTERSECT;
    case Failure::BothOpen: return BOOL_ERR_OPEN_OPERANDS;
    default: return BOOL_ERR_NOT_A_SOLID;
    }
}

// True means the caller may go on. The handler is given the bare code, so the detail goes out as a
// warning, and before the handler runs, as it would be lost if the handler did not return.
bool Report(const vorn::boolean::Outcome &Outcome)
{
    if (Outcome.Kind == Failure::None)
        return true;
    if (!Outcome.Detail.empty())
        VornWarningMsgPrintf("Boolean: %s\n", Outcome.Detail.c_str());
    BoolFatalError(ErrorCode(Outcome.Kind));
    return false;
}

// The result takes the first operand's name and attributes (less caches).
VPObjectStruct *Dressed(VPObjectStruct *Result, const VPObjectStruct *First)
{
    // The old Attr pointer is overwritten without being freed, so Result must be a newly made
    // object without attributes of its own.
    Result->Attr = AttrCopyAttributes(First->Attr);
    for (VornAttrIDType id : kCacheIds)
        AttrIDFreeOneAttribute(&Result->Attr, id);
    return Result;
}

bool OutputInterCurves()
{
    // The setter doubles as the getter: storing the query value hands back the current flag, and
    // the second call puts that flag back. Without it the query value would stay stored as the
    // setting.
    const int flag = BoolSetOutputInterCurve(VORN_QUERY_INT_VALUE);
    BoolSetOutputInterCurve(flag);
    return flag != 0;
}

// Common path of OR, AND, SUB and CUT: check, convert to soups, compute, convert back. Null means
// failure, while an empty result is still an object.
VPObjectStruct *Run(const char *FuncName, const VPObjectStruct *PObj1,
                    const VPObjectStruct *PObj2, Operation Op)
{
    if (!IsPolygonObject(PObj1) || !IsPolygonObject(PObj2)) {
        (void)FuncName;
        BoolFatalError(BOOL_ERR_NO_POLY_OBJ);
        return nullptr;
    }
    // With this setting on, Op is ignored: all four operations return the same intersection
    // polylines, without the first operand's attributes.
    if (OutputInterCurves())
        return BoolInterPolyPoly(PObj1, PObj2);
    vorn::boolean::PolySoup result;
    if (!Report(vorn::boolean::MeshBoolean(vorn::boolean::SoupOf(PObj1->U.Pl),
                                           vorn::boolean::SoupOf(PObj2->U.Pl), Op, result)))
        return nullptr;
    VPObjectStruct *obj = vorn::boolean::PolygonsOf(result);
    if (obj == nullptr) {
        // Nothing is left (disjoint operands of an intersection, say): an
        // empty polygon object, not a failure.
        obj = VPGenPOLYObject(nullptr);
    }
    return Dressed(obj, PObj1);
}

} // namespace

extern "C" {

VPObjectStruct *BooleanOR(const VPObjectStruct *PObj1, const VPObjectStruct *PObj2)
try {
    return Run("BooleanOR", PObj1, PObj2, Operation::Union);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *BooleanAND(const VPObjectStruct *PObj1, const VPObjectStruct *PObj2)
try {
    return Run("BooleanAND", PObj1, PObj2, Operation::Intersection);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *BooleanSUB(const VPObjectStruct *PObj1, const VPObjectStruct *PObj2)
try {
    return Run("BooleanSUB", PObj1, PObj2, Operation::Difference);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Two closed solids are classified face by face here instead of going through corefinement's own
// difference, so where B bites into A the result is left open.
VPObjectStruct *BooleanCUT(const VPObjectStruct *PObj1, const VPObjectStruct *PObj2)
try {
    return Run("BooleanCUT", PObj1, PObj2, Operation::Cut);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Joins the two lists without any geometry, so polylines and point lists are accepted too,
// provided both operands are of the same kind.
VPObjectStruct *BooleanMERGE(const VPObjectStruct *PObj1, const VPObjectStruct *PObj2)
try {
    if (PObj1 == nullptr || PObj2 == nullptr || PObj1->ObjType != VP_OBJ_POLY ||
        PObj2->ObjType != VP_OBJ_POLY ||
        (PObj1->Tags & VP_POLY_TAG_MASK) != (PObj2->Tags & VP_POLY_TAG_MASK)) {
        BoolFatalError(BOOL_ERR_NO_POLY_OBJ);
        return nullptr;
    }
    VPPolygonStruct *merged = VPCopyPolygonList(PObj1->U.Pl);
    // Pointing at the link rather than at a polygon covers an empty first list: tail then stays at
    // merged itself.
    VPPolygonStruct **tail = &merged;
    while (*tail != nullptr)
        tail = &(*tail)->Pnext;
    *tail = VPCopyPolygonList(PObj2->U.Pl);
    VPObjectStruct *obj = VPGenPOLYObject(merged);
    // Only the kind bits are replaced, so merging two polylines gives a polyline object and other
    // tags stay as generated.
    obj->Tags = (obj->Tags & ~VP_POLY_TAG_MASK) | (PObj1->Tags & VP_POLY_TAG_MASK);
    return Dressed(obj, PObj1);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *BoolInterPolyPoly(const VPObjectStruct *PObj1, const VPObjectStruct *PObj2)
try {
    if (!IsPolygonObject(PObj1) || !IsPolygonObject(PObj2)) {
        BoolFatalError(BOOL_ERR_NO_POLY_OBJ);
        return nullptr;
    }
    std::vector<std::vector<double>> polylines;
    if (!Report(vorn::boolean::MeshIntersectionCurves(vorn::boolean::SoupOf(PObj1->U.Pl),
                                                      vorn::boolean::SoupOf(PObj2->U.Pl),
                                                      polylines)))
        return nullptr;
    VPPolygonStruct *head = nullptr;
    // Both loops run backwards because each new element is put in front of the list, which
    // restores the original order.
    for (auto line = polylines.rbegin(); line != polylines.rend(); ++line) {
        VPVertexStruct *first = nullptr;
        // i is the end of the current point: nine doubles give points at 6, 3 and 0, and the loop
        // ends at i = 0 before the unsigned index could wrap.
        for (size_t i = line->size(); i >= 3; i -= 3) {
            first = VPAllocVertex2(first);
            for (int k = 0; k < 3; ++k)
                first->Coord[k] = (*line)[i - 3 + k];
        }
        head = VPAllocPolygon(0, first, head);
    }
    return VPGenPOLYLINEObject(head);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
