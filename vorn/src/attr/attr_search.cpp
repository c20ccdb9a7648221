// Searching a list object for members by an attribute, and merging the
// polygon members that share an attribute value.
#include <cmath>
#include <cstring>
#include <vector>

#include "attr/attr_internal.h"
#include "vp.h"
#include "common/exception_guard.h"

namespace
{

// Bounds the recursion in Collect. The outer list is depth 0, and lists nested deeper than 1000
// are skipped without a message.
constexpr int kMaxDepth = 1000;
constexpr double kSameReal = 1e-10;

// Lets integer and real attributes be compared as doubles. For other types it returns false and
// leaves Out unset, so callers must test the result first.
bool NumericValue(const VornAttribStruct *A, double *Out)
{
    if (A->Type == VORN_ATTR_INT)
        *Out = A->U.I;
    else if (A->Type == VORN_ATTR_REAL)
        *Out = A->U.R;
    else
        return false;
    return true;
}

bool SameReal(double A, double B)
{
    // The tolerance is absolute up to magnitude 1 and relative above it: 0 and 5e-11 are equal,
    // and around 1e6 the allowed gap is 1e-4.
    return std::fabs(A - B) <= kSameReal * std::fmax(1.0, std::fmax(std::fabs(A), std::fabs(B)));
}

// The attribute equals the script value: numbers by value, strings exactly.
bool Equals(const VornAttribStruct *A, const VPObjectStruct *Value)
{
    double number;
    if (Value->ObjType == VP_OBJ_NUMERIC)
        return NumericValue(A, &number) && SameReal(number, Value->U.R);
    // Unlike attribute names, string values are compared with regard to case.
    if (Value->ObjType == VP_OBJ_STRING)
        return A->Type == VORN_ATTR_STR && std::strcmp(A->U.Str, Value->U.Str) == 0;
    return false;
}

bool Matches(const VPObjectStruct *Obj, const char *Name, const VPObjectStruct *Value, int Min,
             int Max)
{
    const VornAttribStruct *a = vorn::attr::FindByName(Obj->Attr, Name);
    if (a == nullptr)
        return false;
    // A given Value takes precedence and the range is then ignored. Without one, Min > Max (say 1
    // and 0) asks only that the attribute exists; otherwise the number must lie within the
    // inclusive range, so 2.5 matches 2 to 3 and a string never does.
    if (Value != nullptr)
        return Equals(a, Value);
    if (Min > Max)
        return true;
    double number;
    return NumericValue(a, &number) && number >= Min && number <= Max;
}

void Collect(const VPObjectStruct *List, const char *Name, const VPObjectStruct *Value, int Min,
             int Max, std::vector<VPObjectStruct *> &Found, int Depth)
{
    if (Depth > kMaxDepth)
        return;
    // The walk ends when VPListObjectGet returns null. Nested lists are searched in place, giving
    // depth-first order, but a list's own attributes are not tested.
    for (int i = 0; VPObjectStruct *member = VPListObjectGet(List, i); ++i) {
        if (member->ObjType == VP_OBJ_LIST_OBJ)
            Collect(member, Name, Value, Min, Max, Found, Depth + 1);
        else if (Matches(member, Name, Value, Min, Max))
            Found.push_back(member);
    }
}

// Two attribute values are the same group: equal numbers or equal strings.
bool SameValue(const VornAttribStruct *A, const VornAttribStruct *B)
{
    // Integer 2 and real 2.0 fall into one group, while a number never equals a string such as
    // "2".
    double a, b;
    if (NumericValue(A, &a) && NumericValue(B, &b))
        return SameReal(a, b);
    return A->Type == VORN_ATTR_STR && B->Type == VORN_ATTR_STR &&
           std::strcmp(A->U.Str, B->U.Str) == 0;
}

} // namespace

extern "C" {

// The array belongs to the caller, but its entries still point at the members inside ObjList and
// are not copies. Null is returned both for bad arguments and when nothing matches.
VPObjectStruct **AttrFindObjsWithAttr(const VPObjectStruct *ObjList, const char *Name,
                                      const VPObjectStruct *Value, int Min, int Max)
try {
    if (ObjList == nullptr || ObjList->ObjType != VP_OBJ_LIST_OBJ || Name == nullptr) {
        VornFatalErrorPrintf("AttrFindObjsWithAttr: a list object and a name are expected\n");
        return nullptr;
    }
    std::vector<VPObjectStruct *> found;
    Collect(ObjList, Name, Value, Min, Max, found, 0);
    if (found.empty())
        return nullptr;
    // One slot more than the matches, for the null that ends the array.
    auto **array =
        static_cast<VPObjectStruct **>(VornMalloc(sizeof(VPObjectStruct *) * (found.size() + 1)));
    for (size_t i = 0; i < found.size(); ++i)
        array[i] = found[i];
    array[found.size()] = nullptr;
    return array;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Looks only at direct members and builds the result from copies, so ObjList stays unchanged.
// Members with values 1, 2, 1 and equal polygon tags give two objects, the first holding the
// polygons of members one and three. A merged object keeps the first member's other attributes.
VPObjectStruct *AttrMergeGeomSimilarAttrs(const VPObjectStruct *ObjList, const char *Name,
                                          int KeepOthers)
try {
    if (ObjList == nullptr || ObjList->ObjType != VP_OBJ_LIST_OBJ || Name == nullptr) {
        VornFatalErrorPrintf("AttrMergeGeomSimilarAttrs: a list object and a name are expected\n");
        return nullptr;
    }
    VPObjectStruct *result = VPGenLISTObject(nullptr);
    // One merged polygon object per value, in the order values first appear.
    std::vector<std::pair<const VornAttribStruct *, VPObjectStruct *>> groups;
    for (int i = 0; const VPObjectStruct *member = VPListObjectGet(ObjList, i); ++i) {
        const VornAttribStruct *a = vorn::attr::FindByName(member->Attr, Name);
        const bool mergeable = a != nullptr && member->ObjType == VP_OBJ_POLY &&
                               (a->Type == VORN_ATTR_STR || a->Type == VORN_ATTR_INT ||
                                a->Type == VORN_ATTR_REAL);
        if (!mergeable) {
            // Nested lists, other object types and members without a usable value end up here;
            // with KeepOthers zero they are dropped from the result.
            if (KeepOthers)
                VPListObjectAppend(result, VPCopyObject(nullptr, member, TRUE));
            continue;
        }
        VPObjectStruct *group = nullptr;
        // The tag bits under VP_POLY_TAG_MASK must agree as well as the value, so one value can
        // lead to several groups.
        for (auto &[value, obj] : groups)
            if (SameValue(value, a) && (obj->Tags & VP_POLY_TAG_MASK) ==
                                           (member->Tags & VP_POLY_TAG_MASK))
                group = obj;
        VPPolygonStruct *copy = VPCopyPolygonList(member->U.Pl);
        if (group == nullptr) {
            group = VPCopyObject(nullptr, member, TRUE);
            VPListObjectAppend(result, group);
            // The key points at the attribute in the source member, which stays valid because the
            // source list is not modified during the loop.
            groups.emplace_back(a, group);
            // The group's object was copied together with its polygons, so adding this second copy
            // would double them.
            VPFreePolygonList(copy);
            continue;
        }
        // Appending at the end keeps the polygons in member order; the search restarts from the
        // head for every member.
        VPPolygonStruct **tail = &group->U.Pl;
        while (*tail != nullptr)
            tail = &(*tail)->Pnext;
        *tail = copy;
    }
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
