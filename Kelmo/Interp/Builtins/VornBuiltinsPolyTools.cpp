// Polygon-tool built-ins of the script language.
#include "VornBuiltinsPolyTools.h"

#include "VornBuiltinsSupport.h"
#include "VornInterpErrors.h"
#include "VornInterpState.h"
#include "anim.h"
#include "geom.h"

namespace
{

// These built-ins take script objects, with numbers arriving as pointers to double, and pass the
// polygon lists inside them to the geometry library, wrapping what comes back in a new object.
// Where lists are spliced together, the polygons are copied first, so the script's own objects
// keep their chains; InsertPolyToPoly is the exception, since it changes its second argument in
// place. A null result means there is nothing to give back, and some of those paths report a
// non-fatal error first. NumberAt and Interval check list members for the UV and set-cover
// built-ins, while KeepAnimationResults finishes the work of EvalAnimationTime.
constexpr int kTriangulateAttrId = 419;
constexpr double kRegularizeEps = 1e-5;
constexpr int kAnimMatrixId = 8, kAnimMatrixCopyId = 189;
constexpr int kAnimVisibleId = 66, kAnimVisibleCopyId = 387;
constexpr int kMaxDepth = 1000;

// Member I of List as a number, or Default (false) when missing or another kind.
bool NumberAt(const VPObjectStruct *List, int I, double *Value)
{
    const VPObjectStruct *m = VPListObjectGet(List, I);
    // Value is written only on success, so after a failure the caller's variable still holds what
    // it had before.
    if (m == nullptr || m->ObjType != VP_OBJ_NUMERIC)
        return false;
    *Value = m->U.R;
    return true;
}

// The attributes ANIMEVAL keeps of an evaluated animation, members first.
void KeepAnimationResults(VPObjectStruct *Obj, int Depth)
{
    // The object itself is depth 0, so members down to depth 1000 are handled; anything nested
    // deeper is left as evaluated, which bounds the recursion.
    if (Depth > kMaxDepth)
        return;
    if (Obj->ObjType == VP_OBJ_LIST_OBJ)
        for (int i = 0; VPObjectStruct *m = VPListObjectGet(Obj, i); ++i)
            KeepAnimationResults(m, Depth + 1);
    // The matrix is copied before it is stored under the second id, so the two attributes do not
    // share one object.
    if (VPObjectStruct *matrix = AttrIDGetObjectObjAttrib(Obj, kAnimMatrixId))
        AttrIDSetObjectObjAttrib(Obj, kAnimMatrixCopyId, VPCopyObject(nullptr, matrix, TRUE),
                                 FALSE);
    // A missing real attribute reads as a value above the test limit, so only an object that has
    // the attribute gets the second one.
    const double visible = AttrIDGetObjectRealAttrib(Obj, kAnimVisibleId);
    if (visible <= VORN_ATTR_MISSING_REAL_TEST)
        AttrIDSetObjectRealAttrib(Obj, kAnimVisibleCopyId, visible);
}

// A pair of numbers of SETCOVER.
bool Interval(const VPObjectStruct *Pair, double *Min, double *Max)
{
    // The kind is tested before the length, so a bare number is turned down without being treated
    // as a list. Min may already be written when the second member fails, so neither value counts
    // unless the result is true.
    return Pair->ObjType == VP_OBJ_LIST_OBJ && VPListObjectLength(Pair) == 2 &&
           NumberAt(Pair, 0, Min) && NumberAt(Pair, 1, Max);
}

} // namespace

VPObjectStruct *GenObjectFromPolylineList(VPObjectStruct *Obj, const double *Tol)
{
    VPPolygonStruct *joined = nullptr;
    if (Obj->ObjType == VP_OBJ_LIST_OBJ) {
        // All members are checked before the first one is copied, so a list with one wrong member
        // is refused as a whole.
        for (int i = 0; const VPObjectStruct *m = VPListObjectGet(Obj, i); ++i)
            if (m->ObjType != VP_OBJ_POLY) {
                VPFreePolygonList(joined);
                VornNonFatalError("Non poly object found in list.  Aborted.");
                return nullptr;
            }
        // Each new copy goes in front of those joined so far.
        for (int i = 0; const VPObjectStruct *m = VPListObjectGet(Obj, i); ++i) {
            // Walking to the end of the copy by the address of each link needs no special case for
            // an empty copy: tail then still points at copy itself. Members A, B, C end up chained
            // as C, B, A, while the polygons within each member keep their order.
            VPPolygonStruct *copy = VPCopyPolygonList(m->U.Pl);
            VPPolygonStruct **tail = &copy;
            while (*tail != nullptr)
                tail = &(*tail)->Pnext;
            *tail = joined;
            joined = copy;
        }
    } else if (Obj->ObjType == VP_OBJ_POLY) {
        joined = VPCopyPolygonList(Obj->U.Pl);
    } else {
        VornNonFatalError("Expecting either a poly or a list object.  Aborted.");
        return nullptr;
    }
    return VPGenPOLYLINEObject(GMMergePolylines(joined, *Tol));
}

VPObjectStruct *GenObjectFromObjectList(VPObjectStruct *List) { return VPFlattenForrest2(List, FALSE); }

// The tree is flattened on a copy, so the hierarchy the script holds stays intact; the resulting
// chain is then gathered into one list object.
VPObjectStruct *FlattenObjectHierarchy(VPObjectStruct *List)
{
    return VPObjLnkListToListObject(VPFlattenTree(VPCopyObject(nullptr, List, TRUE)));
}

void InsertPolyToPoly(VPObjectStruct *From, VPObjectStruct *Into)
{
    // When either object is not a polygon object the call does nothing and gives no message.
    if (From->ObjType != VP_OBJ_POLY || Into->ObjType != VP_OBJ_POLY)
        return;
    // The copy is needed because both objects would otherwise share the same polygon records. It
    // also lets From and Into be the same object: the old chain then follows its own copy, where
    // linking it to itself would make a loop.
    VPPolygonStruct *copy = VPCopyPolygonList(From->U.Pl);
    VPPolygonStruct **tail = &copy;
    while (*tail != nullptr)
        tail = &(*tail)->Pnext;
    *tail = Into->U.Pl;
    Into->U.Pl = copy;
}

VPObjectStruct *TwoPolysMorphing(VPObjectStruct *Poly1, VPObjectStruct *Poly2, const double *t)
{
    VPPolygonStruct *morphed = GMPolygonalMorphosis(Poly1->U.Pl, Poly2->U.Pl, *t);
    return morphed != nullptr ? VPGenPOLYObject(morphed) : nullptr;
}

// The holes may be one polygon object or a list of them, collected into a single private chain.
// List members of another kind are skipped in silence, whereas GenObjectFromPolylineList refuses
// the whole list; any other kind of Holes gives null.
VPObjectStruct *PolygonHolesObject(VPObjectStruct *Outer, VPObjectStruct *Holes)
{
    VPPolygonStruct *holes = nullptr;
    if (Holes->ObjType == VP_OBJ_POLY) {
        holes = VPCopyPolygonList(Holes->U.Pl);
    } else if (Holes->ObjType == VP_OBJ_LIST_OBJ) {
        for (int i = 0; const VPObjectStruct *m = VPListObjectGet(Holes, i); ++i) {
            if (m->ObjType != VP_OBJ_POLY)
                continue;
            VPPolygonStruct *copy = VPCopyPolygonList(m->U.Pl);
            VPPolygonStruct **tail = &copy;
            while (*tail != nullptr)
                tail = &(*tail)->Pnext;
            *tail = holes;
            holes = copy;
        }
    } else {
        return nullptr;
    }
    VPPolygonStruct *simple = GMPolyHierarchy2SimplePoly(Outer->U.Pl, holes);
    // The chain holds only copies made above, so it is freed here whether or not a simple polygon
    // came out.
    VPFreePolygonList(holes);
    return simple != nullptr ? VPGenPOLYObject(simple) : nullptr;
}

VPObjectStruct *ConvertPolysTriangles(VPObjectStruct *Poly, const double *Regular)
{
    VPObjectStruct *triangles = nullptr;
    // The attribute picks the triangulation routine: a value other than 0 selects the polygon-list
    // one. A missing attribute reads as its own marker value, not as 0, so it has to be tested as
    // well or every object without it would take that branch.
    const int flag = AttrIDGetObjectIntAttrib(Poly, kTriangulateAttrId);
    if (flag != 0 && flag != VORN_ATTR_MISSING_INT)
        triangles = VPGenPOLYObject(GMTriangulatePolygonList(Poly->U.Pl));
    else
        triangles = GMConvertPolysToTriangles(Poly);
    if (triangles == nullptr || VornRoundToInt(*Regular) == 0)
        return triangles;
    // Regularizing yields a separate object, so the plain triangles are freed once it exists. The
    // caller gets exactly one of the two.
    VPObjectStruct *regular = GMRegularizePolyModel(triangles, TRUE, kRegularizeEps);
    VPFreeObject(triangles);
    return regular;
}

VPObjectStruct *LimitTrianglesEdgeLen(VPObjectStruct *Poly, const double *MaxLen)
{
    VPPolygonStruct *limited = GMLimitTrianglesEdgeLen(Poly->U.Pl, *MaxLen);
    return limited != nullptr ? VPGenPOLYObject(limited) : nullptr;
}

VPObjectStruct *ConvertPointsToPolys(VPObjectStruct *Points, const double *MaxDist)
{
    return VPGenPOLYLINEObject(GMMatchPointListIntoPolylines(Points, *MaxDist));
}

// Bad scales or translations are reported but do not stop the call: each unusable value falls back
// to 1 for a scale and 0 for a shift, and a mapped copy of Poly is still returned.
VPObjectStruct *SetUVsToPolys(VPObjectStruct *Poly, VPObjectStruct *Scales,
                              VPObjectStruct *Translations)
{
    double s[3] = {1.0, 1.0, 1.0};
    const int count = VPListObjectLength(Scales);
    // With a wrong count no member is read, so even usable numbers are dropped and all three
    // scales stay 1.
    if (count != 2 && count != 3) {
        VornNonFatalError("Expected two or three scaling values.");
    } else {
        for (int i = 0; i < count; ++i)
            if (!NumberAt(Scales, i, &s[i])) {
                VornNonFatalError("Expected two or three scaling values.");
                s[i] = 1.0;
            }
    }
    VPObjectStruct *copy = VPCopyObject(nullptr, Poly, TRUE);
    // The last argument says whether the script gave three scales. With two, s[2] is still its
    // initial 1.
    GMGenUVValsForPolys(copy, s[0], s[1], s[2], count == 3 ? TRUE : FALSE);
    double t[2] = {0.0, 0.0};
    // The || stops at the first failure, so a bad first value leaves the second one unread. That
    // is why the branch below reads each again on its own: a list of a string and 5 gives the
    // shift (0, 5).
    if (!NumberAt(Translations, 0, &t[0]) || !NumberAt(Translations, 1, &t[1])) {
        VornNonFatalError("Expected two translation values.");
        if (!NumberAt(Translations, 0, &t[0]))
            t[0] = 0.0;
        if (!NumberAt(Translations, 1, &t[1]))
            t[1] = 0.0;
    }
    // The scales have already gone into the generated values, so this step only shifts them.
    const double unit[2] = {1.0, 1.0};
    GMAffineTransUVVals(copy, unit, t);
    return copy;
}

// Entry k is one interval or a list of intervals, and each of its intervals is stored with tag k,
// counted from 0. For ((0, 1), ((1, 2), (3, 4))) the set holds (0, 1) with tag 0, then (1, 2) and
// (3, 4) both with tag 1. The result lists the tags the cover search picked, which are positions
// in Entries.
VPObjectStruct *MinSetCover(VPObjectStruct *Entries, const double *Tol)
{
    VornRLStruct *set = VornRLNew();
    for (int k = 0; const VPObjectStruct *entry = VPListObjectGet(Entries, k); ++k) {
        double lo, hi;
        if (Interval(entry, &lo, &hi)) {
            VornRLAdd(set, lo, hi, k);
            continue;
        }
        const bool list = entry->ObjType == VP_OBJ_LIST_OBJ;
        // Two members of which the first is not a list is taken as a malformed interval, such as
        // (1, "a"), and not as a list of intervals. An empty entry passes this test and simply
        // adds nothing.
        const bool pairOfOther = list && VPListObjectLength(entry) == 2 &&
                                 VPListObjectGet(entry, 0)->ObjType != VP_OBJ_LIST_OBJ;
        if (!list || pairOfOther) {
            VornRLFree(set);
            VornNonFatalError(pairOfOther ? "Expected two reals (range) in each entry of list."
                                          : "Expected an interval or a list of intervals.");
            return nullptr;
        }
        for (int i = 0; const VPObjectStruct *pair = VPListObjectGet(entry, i); ++i) {
            if (!Interval(pair, &lo, &hi)) {
                VornRLFree(set);
                VornNonFatalError(pair->ObjType == VP_OBJ_LIST_OBJ
                                      ? "Expected two reals (range) in each entry of list."
                                      : "Expected an interval or a list of intervals.");
                return nullptr;
            }
            VornRLAdd(set, lo, hi, k);
        }
    }
    int *tags = VornRLFindCyclicCover(set, *Tol);
    VornRLFree(set);
    VPObjectStruct *result = VPGenLISTObject(nullptr);
    // The tag array ends at its first negative value. A null array gives an empty list, not a null
    // result.
    for (int i = 0; tags != nullptr && tags[i] >= 0; ++i)
        VPListObjectAppend(result, VPGenNUMValObject(tags[i]));
    VornFree(tags);
    return result;
}

VPObjectStruct *EvalAnimationTime(const double *Time, VPObjectStruct *Obj, const double *Flag)
{
    // A zero flag hands back what the library makes of Obj at that time. Otherwise the animation
    // is evaluated on a copy of Obj, and the copy is returned with its results stored under the
    // second set of attribute ids.
    if (VornRoundToInt(*Flag) == 0)
        return GMAnimEvalObjAtTime(*Time, Obj);
    VPObjectStruct *copy = VPCopyObject(nullptr, Obj, TRUE);
    GMAnimEvalAnimation(*Time, copy);
    KeepAnimationResults(copy, 0);
    return copy;
}

VPObjectStruct *UniformVectorsonSphere(const double *N)
{
    int n = 0;
    if (!VornCountWithinCeiling(*N, "UVECSONSPR", "vectors", n))
        return nullptr;
    // The count goes in by address, so the call may change it. The number put first in the list
    // and the loop limit both use the value after the call.
    double *points = GMSphConeGetPtsDensity(&n);
    if (points == nullptr)
        return nullptr;
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    VPListObjectAppend(list, VPGenNUMValObject(n));
    // The coordinates are packed three to a vector, so vector 2 sits at points[6] to points[8].
    // The finished list has n + 1 members: the count, then the vectors.
    for (int i = 0; i < n; ++i)
        VPListObjectAppend(list, VPGenVECObject(&points[3 * i], &points[3 * i + 1],
                                                &points[3 * i + 2]));
    VornFree(points);
    return list;
}
