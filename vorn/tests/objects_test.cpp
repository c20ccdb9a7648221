// Object records: every kind built, copied deeply and freed; reference counts;
// polygons as rings and chains; names, kind names, traversals, instances and
// the process-wide settings.
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom.h"
#include "vp_test_support.h"

using vp_test::Num;
using vp_test::ReportRecorder;

namespace {

// The attribute id that the tests below set and read back, on objects and on vertices.
constexpr VornAttrIDType kTestAttr = 100;

// A polygon of N vertices (x = 0, 1, 2 ...), its vertex list a ring or a chain.
VPPolygonStruct *MakePolygon(int N, bool Ring)
{
    VPVertexStruct *head = nullptr;
    // Vertices are put in front of the list, so counting down leaves x = 0 at the head. For N = 3
    // the allocations are x = 2, 1, 0 and the list reads 0, 1, 2.
    for (int i = N - 1; i >= 0; --i) {
        head = VPAllocVertex2(head);
        head->Coord[0] = i;
        // y is ten times x, so that a check on one coordinate can't pass by reading the other: the
        // last of four vertices is (3, 30).
        head->Coord[1] = 10.0 * i;
    }
    // Closing the ring needs N of at least 1, since an empty list has no last vertex to link back
    // to the head.
    if (Ring)
        VPGetLastVrtx(head)->Pnext = head;
    return VPAllocPolygon(0, head, nullptr);
}

// Build makes a new object at each call, which the caller frees. Probe gives an address inside the
// object passed to it, so it can be used on an original and on its copy to reach the same place in
// both.
struct KindCase {
    VPObjStructType Kind;
    std::function<VPObjectStruct *()> Build;
    // A real inside the payload (null when the kind has none to change).
    std::function<double *(VPObjectStruct *)> Probe;
};

// One case for each kind, in the order of the kind names tested further down. Most probes aim
// deep, such as a point of the surface inside a trimmed surface, because a copy that shared an
// inner record would still pass a check of the outer one.
std::vector<KindCase> EveryKind()
{
    static const int mvLengths[2] = {2, 3};
    static const int voxels[3] = {2, 2, 2};
    static const double lo[3] = {0, 0, 0}, hi[3] = {1, 1, 1};
    return {
        {VP_OBJ_UNDEF, [] { return VPAllocObject(nullptr, VP_OBJ_UNDEF, nullptr); },
         [](VPObjectStruct *) -> double * { return nullptr; }},
        {VP_OBJ_POLY, [] { return VPGenPOLYObject(MakePolygon(3, true)); },
         [](VPObjectStruct *o) { return &o->U.Pl->PVertex->Pnext->Coord[0]; }},
        {VP_OBJ_NUMERIC, [] { return VPGenNUMValObject(2.5); },
         [](VPObjectStruct *o) { return &o->U.R; }},
        {VP_OBJ_POINT,
         [] {
             // The constructor takes addresses, which lets a caller pass null for a coordinate. It
             // copies the values, so these locals may end with the lambda.
             double x = 1, y = 2, z = 3;
             return VPGenPTObject(&x, &y, &z);
         },
         [](VPObjectStruct *o) { return &o->U.Pt[2]; }},
        {VP_OBJ_VECTOR,
         [] {
             double x = 1, y = 2, z = 3;
             return VPGenVECObject(&x, &y, &z);
         },
         [](VPObjectStruct *o) { return &o->U.Vec[1]; }},
        {VP_OBJ_PLANE,
         [] {
             double a = 0, b = 0, c = 1, d = -4;
             return VPGenPLANEObject(&a, &b, &c, &d);
         },
         [](VPObjectStruct *o) { return &o->U.Plane[3]; }},
        {VP_OBJ_MATRIX, [] { return VPGenMATObject(nullptr); },
         [](VPObjectStruct *o) { return &(*o->U.Mat)[3][0]; }},
        {VP_OBJ_CURVE, [] { return VPGenCRVObject(BspCrvNew(4, 3, CAGD_PT_E3_TYPE)); },
         [](VPObjectStruct *o) { return &o->U.Crvs->Points[1][0]; }},
        {VP_OBJ_SURFACE, [] { return VPGenSRFObject(BzrSrfNew(2, 3, CAGD_PT_P3_TYPE)); },
         [](VPObjectStruct *o) { return &o->U.Srfs->Points[0][1]; }},
        {VP_OBJ_STRING, [] { return VPGenSTRObject("text"); },
         [](VPObjectStruct *) -> double * { return nullptr; }},
        {VP_OBJ_LIST_OBJ, [] { return VPGenLISTObject(Num(4)); },
         [](VPObjectStruct *o) { return &o->U.Lst.PObjList[0]->U.R; }},
        {VP_OBJ_CTLPT,
         [] {
             const double coords[3] = {1, 2, 3};
             return VPGenCTLPTObject(CAGD_PT_E3_TYPE, coords);
         },
         [](VPObjectStruct *o) { return &o->U.CtlPt.Coords[1]; }},
        {VP_OBJ_TRIMSRF,
         [] {
             return VPGenTRIMSRFObject(
                 TrimSrfNew(BzrSrfNew(2, 2, CAGD_PT_E3_TYPE), nullptr, TRUE));
         },
         [](VPObjectStruct *o) { return &o->U.TrimSrfs->Srf->Points[2][3]; }},
        {VP_OBJ_TRIVAR, [] { return VPGenTRIVARObject(TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE)); },
         [](VPObjectStruct *o) { return &o->U.Trivars->Points[3][7]; }},
        {VP_OBJ_INSTANCE, [] { return VPGenINSTNCObject("Target", nullptr); },
         [](VPObjectStruct *o) { return &o->U.Instance->Mat[3][0]; }},
        {VP_OBJ_TRISRF,
         [] {
             return VPGenTRISRFObject(TrngTriSrfNew(TRNG_TRISRF_BEZIER_TYPE, CAGD_PT_E3_TYPE, 3));
         },
         [](VPObjectStruct *o) { return &o->U.TriSrfs->Points[1][5]; }},
        {VP_OBJ_MODEL,
         [] { return VPGenMODELObject(MdlModelNewFromSrf(BzrSrfNew(2, 2, CAGD_PT_E3_TYPE))); },
         [](VPObjectStruct *o) { return &o->U.Mdls->TrimSrfList->Srf->Points[1][0]; }},
        {VP_OBJ_MULTIVAR,
         [] { return VPGenMULTIVARObject(MvarBzrMVNew(2, mvLengths, CAGD_PT_E2_TYPE)); },
         [](VPObjectStruct *o) { return &o->U.MultiVars->Points[2][5]; }},
        {VP_OBJ_VMODEL,
         [] {
             return VPGenVMODELObject(VMdlVModelFromTV(TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE)));
         },
         [](VPObjectStruct *o) { return &o->U.VMdls->VolElements->TV->Points[1][0]; }},
        {VP_OBJ_VXL_VMODEL,
         [] {
             return VPGenVXLVMDLObject(VMdlVoxelVModelNew(VMDL_VXL_PIXEL_UINT8, voxels, lo, hi));
         },
         [](VPObjectStruct *o) { return &o->U.VxlVMdls->Max[2]; }},
    };
}

} // namespace

TEST(Objects, AllocGivesAnEmptyRecordOwningACopyOfItsName)
{
    char name[] = "Box";
    VPObjectStruct *next = Num(1);
    VPObjectStruct *obj = VPAllocObject(name, VP_OBJ_NUMERIC, next);
    ASSERT_NE(obj, nullptr);
    // The caller's buffer changes from "Box" to "Fox" after the call. The object must still say
    // "Box", which proves that it holds its own characters.
    name[0] = 'F';
    EXPECT_STREQ(obj->ObjName, "Box");
    EXPECT_EQ(obj->Pnext, next);
    EXPECT_EQ(obj->Count, 0);
    EXPECT_EQ(obj->Attr, nullptr);
    EXPECT_EQ(obj->U.R, 0.0);
    obj->Pnext = nullptr;
    VPFreeObject(obj);
    VPFreeObject(next);

    VPObjectStruct *list = VPAllocObject(nullptr, VP_OBJ_LIST_OBJ, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ObjName, nullptr);
    // An unnamed object stores a null name, but the accessor turns it into an empty string, so
    // callers can compare the result without a null check.
    EXPECT_STREQ(VPGetObjectName(list), "");
    ASSERT_NE(list->U.Lst.PObjList, nullptr);
    // A new list already has an array with room for at least one entry, and a null in slot 0 marks
    // its end. Code that walks the entries up to the null therefore works on an empty list too.
    EXPECT_GE(list->U.Lst.ListMaxLen, 1);
    EXPECT_EQ(list->U.Lst.PObjList[0], nullptr);
    VPFreeObject(list);

    ReportRecorder reports;
    // The kinds run from 0 to 19, so 20 is the first value past them. The call reports the error
    // and returns null instead of a record.
    EXPECT_EQ(VPAllocObject("x", static_cast<VPObjStructType>(20), nullptr), nullptr);
    EXPECT_EQ(reports.Codes, std::vector<int>{VP_ERR_WRONG_OBJ_TYPE});
    VPFreeObject(nullptr); // does nothing
}

// Builds an object of each kind, gives it a name and an attribute, copies it and then changes the
// copy. Depth is shown by writing through Probe rather than by comparing pointers, so one check
// serves payloads of very different layouts.
TEST(Objects, EveryKindCopiesDeeplyWithNameAndAttributes)
{
    for (const KindCase &c : EveryKind()) {
        SCOPED_TRACE(VPGetObjectTypeAsString2(c.Kind));
        VPObjectStruct *orig = c.Build();
        ASSERT_NE(orig, nullptr);
        ASSERT_EQ(orig->ObjType, c.Kind);
        VPSetObjectName(orig, "Thing");
        AttrIDSetObjectIntAttrib(orig, kTestAttr, 7);

        VPObjectStruct *copy = VPCopyObject(nullptr, orig, TRUE);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->ObjType, c.Kind);
        EXPECT_STREQ(copy->ObjName, "Thing");
        // Equal text at different addresses: with a shared name, freeing both objects would
        // release it twice. The attribute check below works the same way.
        EXPECT_NE(copy->ObjName, orig->ObjName);
        EXPECT_EQ(AttrIDGetObjectIntAttrib(copy, kTestAttr), 7);
        EXPECT_NE(copy->Attr, orig->Attr);
        EXPECT_EQ(copy->Count, 0);

        // The copy is changed by 1 and both objects are read again. The original must keep its old
        // value, and the copy must show the new one, which proves that the write landed where
        // Probe reads. Kinds with a null probe skip this.
        if (double *probe = c.Probe(copy)) {
            double before = *c.Probe(orig);
            *probe += 1.0;
            EXPECT_EQ(*c.Probe(orig), before);
            EXPECT_EQ(*c.Probe(copy), before + 1.0);
        }
        // A string has no real to change, so its depth is checked by equal text at a different
        // address.
        if (c.Kind == VP_OBJ_STRING) {
            EXPECT_STREQ(copy->U.Str, "text");
            EXPECT_NE(copy->U.Str, orig->U.Str);
        }
        VPFreeObject(copy);
        VPFreeObject(orig);
    }
}

// With a destination given, kind, name, payload and attributes come from the source, while Pnext
// and Count stay, because they describe who holds the destination and not what it contains.
TEST(Objects, CopyIntoDestReplacesItsContentAndKeepsItsLinkAndCount)
{
    VPObjectStruct *after = Num(9);
    VPObjectStruct *dest = VPGenStrObject("Old", "old text", after);
    // A count other than the initial 0, so that a copy which reset it would be noticed.
    dest->Count = 2;
    AttrIDSetObjectIntAttrib(dest, kTestAttr, 1);
    VPObjectStruct *src = VPGenVecObject("New", std::vector<double>{1, 2, 3}.data(), nullptr);

    EXPECT_EQ(VPCopyObject(dest, src, TRUE), dest);
    EXPECT_EQ(dest->ObjType, VP_OBJ_VECTOR);
    EXPECT_STREQ(dest->ObjName, "New");
    EXPECT_EQ(dest->U.Vec[2], 3.0);
    EXPECT_EQ(dest->Pnext, after);
    EXPECT_EQ(dest->Count, 2);
    // The source has no attributes, so the old one must be gone: attributes are replaced and not
    // merged.
    EXPECT_EQ(AttrIDGetObjectIntAttrib(dest, kTestAttr), VORN_ATTR_MISSING_INT);

    // The source may be held by the destination itself.
    VPObjectStruct *list = VPGenListObject("L", Num(5, "Inner"), nullptr);
    // Copies the list's own element over the list. The element belongs to the content being
    // replaced, so it must be read before that content is released; the other order would read
    // freed memory.
    EXPECT_EQ(VPCopyObject(list, list->U.Lst.PObjList[0], TRUE), list);
    EXPECT_EQ(list->ObjType, VP_OBJ_NUMERIC);
    EXPECT_EQ(list->U.R, 5.0);
    EXPECT_STREQ(list->ObjName, "Inner");

    // With Count still at 2 the free would just lower it and leave the object allocated. The link
    // is cut because after is freed by its own call.
    dest->Count = 0;
    dest->Pnext = nullptr;
    VPFreeObjectList(dest);
    VPFreeObjectList(after);
    VPFreeObject(src);
    VPFreeObject(list);
}

TEST(Objects, CopyAllChoosesTheWholeFreeformChainOrItsFirstRecord)
{
    CagdCrvStruct *chain = BzrCrvNew(3, CAGD_PT_E2_TYPE);
    chain->Pnext = BzrCrvNew(4, CAGD_PT_E2_TYPE);
    VPObjectStruct *crvs = VPGenCrvObject("Crvs", chain, nullptr);
    VPObjectStruct *all = VPCopyObject(nullptr, crvs, TRUE);
    VPObjectStruct *first = VPCopyObject(nullptr, crvs, FALSE);
    EXPECT_EQ(CagdListLength(all->U.Crvs), 2);
    EXPECT_EQ(CagdListLength(first->U.Crvs), 1);
    // The two curves have lengths 3 and 4, so 3 shows that the record kept is the head of the
    // chain and not the second one.
    EXPECT_EQ(first->U.Crvs->Length, 3);

    // Polygons and list elements are whole either way.
    VPPolygonStruct *pls = MakePolygon(3, false);
    pls->Pnext = MakePolygon(4, true);
    VPObjectStruct *poly = VPGenPolyObject("P", pls, nullptr);
    // Copied with FALSE, yet both polygons are expected. The pair mixes an open vertex chain with
    // a ring.
    VPObjectStruct *polyCopy = VPCopyObject(nullptr, poly, FALSE);
    EXPECT_EQ(VPPolyListLen(polyCopy->U.Pl), 2);

    for (VPObjectStruct *o : {crvs, all, first, poly, polyCopy})
        VPFreeObject(o);
}

// Count holds the references beyond the first. A free with Count above 0 lowers it by one and
// keeps the object; a free at 0 releases it. An object with Count 2 therefore takes three frees.
TEST(Objects, ReferenceCountsDelayTheFree)
{
    VPObjectStruct *shared = Num(1, "Shared");
    shared->Count = 2;
    VPFreeObject(shared);
    EXPECT_EQ(shared->Count, 1);
    VPFreeObject(shared);
    // The second free has brought the count from 1 to 0, but the object still exists. Its one
    // remaining reference is used up by the list b below.
    EXPECT_EQ(shared->Count, 0);
    EXPECT_STREQ(shared->ObjName, "Shared"); // still alive: ASan would flag a use after free

    // One element held by two lists, with one extra reference: freed once.
    shared->Count = 1;
    // Putting an element in a list leaves its Count alone, so whoever shares it sets the count by
    // hand: two holders need a count of 1. Freeing list a lowers it to 0, and freeing list b
    // releases the element.
    VPObjectStruct *a = VPGenLISTObject(shared);
    VPObjectStruct *b = VPGenLISTObject(shared);
    VPFreeObject(a);
    EXPECT_EQ(shared->Count, 0);
    VPFreeObject(b);
}

// A vertex list may end in null or lead back to its head, and code that walks it must handle both.
// The same checks run on a ring and on a chain of four vertices, and the copy must have the shape
// of its source.
TEST(Objects, PolygonsAsRingsAndChainsCopyAndFreeKeepingTheirShape)
{
    for (bool ring : {true, false}) {
        SCOPED_TRACE(ring ? "ring" : "chain");
        VPPolygonStruct *pl = MakePolygon(4, ring);
        pl->Tags = VP_POLY_PLANE_TAG;
        pl->Plane[2] = 1.0;
        // Gives the head an adjacent polygon, so that the null expected in the copy below is a
        // result of copying and not just the initial value.
        pl->PVertex->PAdj = pl;
        AttrIDSetIntAttrib(&pl->PVertex->Pnext->Attr, kTestAttr, 3);
        // Four for the ring as well: the count has to stop on coming back to the head, not just at
        // a null.
        EXPECT_EQ(VPVrtxListLen(pl->PVertex), 4);
        VPVertexStruct *last = VPGetLastVrtx(pl->PVertex);
        EXPECT_EQ(last->Coord[0], 3.0);
        EXPECT_EQ(last->Pnext, ring ? pl->PVertex : nullptr);

        VPPolygonStruct *copy = VPCopyPolygon(pl);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Tags, VP_POLY_PLANE_TAG);
        EXPECT_EQ(copy->Plane[2], 1.0);
        EXPECT_EQ(VPVrtxListLen(copy->PVertex), 4);
        VPVertexStruct *copyLast = VPGetLastVrtx(copy->PVertex);
        EXPECT_EQ(copyLast->Coord[1], 30.0);
        EXPECT_EQ(copyLast->Pnext, ring ? copy->PVertex : nullptr);
        EXPECT_EQ(copy->PVertex->PAdj, nullptr); // adjacency belongs to the source's list
        EXPECT_EQ(AttrIDGetIntAttrib(copy->PVertex->Pnext->Attr, kTestAttr), 3);
        // Walks both lists in step to check that they share no vertex. A chain ends the loop with
        // a null v; a ring has no null, so the break ends it once the next vertex is the copy's
        // head.
        for (const VPVertexStruct *v = copy->PVertex, *s = pl->PVertex; v != nullptr;
             v = v->Pnext, s = s->Pnext) {
            EXPECT_NE(v, s);
            if (v->Pnext == copy->PVertex)
                break;
        }
        VPFreePolygon(copy);
        VPFreePolygon(pl);
    }
    // An empty vertex list is a null pointer, and the list calls accept it: length 0, no last
    // vertex and a null copy.
    EXPECT_EQ(VPVrtxListLen(nullptr), 0);
    EXPECT_EQ(VPGetLastVrtx(nullptr), nullptr);
    EXPECT_EQ(VPCopyVertexList(nullptr), nullptr);
}

// Changes each source value after the call, or passes null, and reads the object back. It also
// checks that polylines, point lists and polygons, which share one object kind, are told apart by
// their tags.
TEST(Objects, ConstructorsCopyTheirValuesAndTagWhatAPolyHolds)
{
    VPObjectStruct *polyline = VPGenPolylineObject("Pl", MakePolygon(2, false), nullptr);
    VPObjectStruct *points = VPGenPOINTLISTObject(MakePolygon(2, false));
    VPObjectStruct *polygons = VPGenPOLYObject(nullptr);
    EXPECT_TRUE(VP_IS_POLYLINE_OBJ(polyline));
    EXPECT_TRUE(VP_IS_POINTLIST_OBJ(points));
    EXPECT_TRUE(VP_IS_POLYGON_OBJ(polygons));
    // The masked tag bits give 1 for polylines and 2 for point lists.
    EXPECT_EQ(polyline->Tags & VP_POLY_TAG_MASK, 1);
    EXPECT_EQ(points->Tags & VP_POLY_TAG_MASK, 2);

    VornHmgnMatType mat;
    MatGenMatTrans(1, 2, 3, mat);
    VPObjectStruct *matObj = VPGenMatObject("M", mat, nullptr);
    // Slot [3][0] holds the x translation, 1 when the object was built. The object must keep that
    // 1 while the caller's matrix goes on with 100.
    mat[3][0] = 100;
    EXPECT_EQ((*matObj->U.Mat)[3][0], 1.0);
    // A null matrix stands for the unit matrix, not for one filled with zeros.
    VPObjectStruct *unit = VPGenMATObject(nullptr);
    EXPECT_TRUE(MatIsUnitMatrix(*unit->U.Mat, 0));

    std::string text = "hello";
    VPObjectStruct *str = VPGenSTRObject(text.c_str());
    text[0] = 'j';
    EXPECT_STREQ(str->U.Str, "hello");

    // By now text is "jello" and the x translation is 100, so those are the values the instance
    // must hold after text changes once more.
    VPObjectStruct *instance = VPGenInstncObject("I", text.c_str(), mat, nullptr);
    text[0] = 'x';
    EXPECT_STREQ(instance->U.Instance->Name, "jello");
    EXPECT_EQ(instance->U.Instance->Mat[3][0], 100.0);

    double y = 5;
    // A null coordinate becomes 0, and the others keep their places: y stays in slot 1.
    VPObjectStruct *pt = VPGenPTObject(nullptr, &y, nullptr);
    EXPECT_EQ(pt->U.Pt[0], 0.0);
    EXPECT_EQ(pt->U.Pt[1], 5.0);

    VPObjectStruct *emptyList = VPGenLISTObject(nullptr);
    EXPECT_EQ(VPListObjectLength(emptyList), 0);

    for (VPObjectStruct *o : {polyline, points, polygons, matObj, unit, str, instance, pt,
                              emptyList})
        VPFreeObject(o);
}

TEST(Objects, ControlPointConstructorFillsTheSlotsOfItsType)
{
    struct Row {
        CagdPointType Type;
        std::vector<double> Coords;
        std::vector<double> Slots; // Coords[0 .. 4] expected
    };
    // Types with P fill from slot 0, those with E from slot 1, which leaves slot 0 at 0. So {0.5,
    // 1, 2} as P2 takes slots 0 to 2, while {1, 2, 3} as E3 takes slots 1 to 3. Without
    // coordinates, P3 gets 1 in slot 0 and 0 elsewhere.
    const Row rows[] = {
        {CAGD_PT_E3_TYPE, {1, 2, 3}, {0, 1, 2, 3, 0}},
        {CAGD_PT_P2_TYPE, {0.5, 1, 2}, {0.5, 1, 2, 0, 0}},
        {CAGD_PT_E1_TYPE, {7}, {0, 7, 0, 0, 0}},
        {CAGD_PT_P3_TYPE, {}, {1, 0, 0, 0, 0}}, // null coordinates: the origin
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(static_cast<int>(r.Type));
        VPObjectStruct *obj =
            VPGenCtlPtObject("C", r.Type, r.Coords.empty() ? nullptr : r.Coords.data(), nullptr);
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->U.CtlPt.PtType, r.Type);
        // Goes past the slots that the type uses, to check that the rest are zero and hold no
        // leftovers.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(obj->U.CtlPt.Coords[i], r.Slots[i]) << "slot " << i;
        VPFreeObject(obj);
    }
    ReportRecorder reports;
    // A value that is no point type gives null and one reported error, even though null
    // coordinates are accepted for valid types.
    EXPECT_EQ(VPGenCTLPTObject(static_cast<CagdPointType>(1136), nullptr), nullptr);
    EXPECT_EQ(reports.Codes, std::vector<int>{VP_ERR_PT_TYPE});
}

// Changes the kind of an existing object in place, from string to number to list. The payload
// starts afresh each time, while the name and attributes belong to the object and stay.
TEST(Objects, ReallocNewTypeKeepsNameAndAttributes)
{
    VPObjectStruct *obj = VPGenStrObject("S", "some text", nullptr);
    AttrIDSetObjectIntAttrib(obj, kTestAttr, 4);
    VPReallocNewTypeObject(obj, VP_OBJ_NUMERIC);
    EXPECT_EQ(obj->ObjType, VP_OBJ_NUMERIC);
    EXPECT_EQ(obj->U.R, 0.0);
    EXPECT_STREQ(obj->ObjName, "S");
    EXPECT_EQ(AttrIDGetObjectIntAttrib(obj, kTestAttr), 4);

    VPReallocNewTypeObject(obj, VP_OBJ_LIST_OBJ);
    VPListObjectAppend(obj, Num(1));
    EXPECT_EQ(VPListObjectLength(obj), 1);
    // Releases the elements but leaves the object a list, ready for the append that follows.
    VPFreeObjectSlots(obj);
    EXPECT_EQ(VPListObjectLength(obj), 0);
    VPListObjectAppend(obj, Num(2)); // a freed list still takes elements
    EXPECT_EQ(VPListObjectLength(obj), 1);
    VPFreeObject(obj);
}

TEST(Objects, KindNamesForEveryTypeAndPolygonContent)
{
    // Indexed by the numeric value of the kind, so the order must follow the enum. A new kind
    // needs its name at the same position; too few names would leave null entries at the end.
    const char *expected[VP_OBJ_TYPE_COUNT] = {
        "undefined", "poly",    "numeric", "point",    "vector", "plane",       "matrix",
        "curve",     "surface", "string",  "list",     "ctlpt",  "trimsrf",     "trivar",
        "instance",  "trisrf",  "model",   "multivar", "vmodel", "voxel vmodel"};
    for (int t = 0; t < VP_OBJ_TYPE_COUNT; ++t)
        EXPECT_STREQ(VPGetObjectTypeAsString2(static_cast<VPObjStructType>(t)), expected[t]);
    // Values on both sides of the range fall back to the name of kind 0 instead of reading outside
    // a table.
    EXPECT_STREQ(VPGetObjectTypeAsString2(static_cast<VPObjStructType>(20)), "undefined");
    EXPECT_STREQ(VPGetObjectTypeAsString2(static_cast<VPObjStructType>(-3)), "undefined");

    // The calls that take an object look at its tags as well and name the polygon content, where
    // the call that takes a kind can just say "poly". Setting another tag on the same object
    // changes the answer.
    VPObjectStruct *poly = VPGenPOLYObject(nullptr);
    EXPECT_STREQ(VPGetObjectTypeAsString(poly), "polygons");
    VP_SET_POLYLINE_OBJ(poly);
    EXPECT_STREQ(VPObjTypeAsString(poly), "polylines");
    VP_SET_POINTLIST_OBJ(poly);
    EXPECT_STREQ(VPGetObjectTypeAsString(poly), "pointlist");
    VPObjectStruct *num = Num(1);
    EXPECT_STREQ(VPObjTypeAsString(num), "numeric");
    EXPECT_STREQ(VPGetObjectTypeAsString(nullptr), "undefined");
    VPFreeObject(poly);
    VPFreeObject(num);
}

TEST(Objects, LookupByNameIgnoresCaseAndEntersListsUnlessTopLevel)
{
    VPObjectStruct *inner = VPGenListObject("Group", Num(1, "Deep"), nullptr);
    VPObjectStruct *chain = Num(2, "First");
    chain->Pnext = inner;
    EXPECT_EQ(VPGetObjectByName("first", chain, TRUE), chain);
    EXPECT_EQ(VPGetObjectByName("GROUP", chain, TRUE), inner);
    // TRUE limits the search to the chain itself: "Group" is found there, but its element "Deep"
    // isn't. The same name is found on the next line, where the search may enter lists.
    EXPECT_EQ(VPGetObjectByName("deep", chain, TRUE), nullptr);
    EXPECT_EQ(VPGetObjectByName("deep", chain, FALSE), inner->U.Lst.PObjList[0]);
    EXPECT_EQ(VPGetObjectByName("missing", chain, FALSE), nullptr);
    EXPECT_EQ(VPGetObjectByName(nullptr, chain, FALSE), nullptr);
    VPFreeObjectList(chain);
}

TEST(Objects, PropagatedNamesGoToUnnamedElementsRecursively)
{
    VPObjectStruct *sub = VPGenLISTObject(Num(1));
    VPListObjectAppend(sub, Num(2, "Kept"));
    VPObjectStruct *list = VPGenListObject("Top", Num(0), nullptr);
    VPListObjectAppend(list, sub);
    VPListObjectAppend(list, Num(3, "Named"));

    // With a null name the list's own name is the base for the names of its elements.
    VPPropagateObjectName(list, nullptr);
    EXPECT_STREQ(list->ObjName, "Top");
    // The suffix is the element's position counted from 1, and named elements use up positions
    // too. A sublist passes its new name on, so the first element of "Top_2" becomes "Top_2_1",
    // while "Kept" and "Named" stay.
    EXPECT_STREQ(VPListObjectGet(list, 0)->ObjName, "Top_1");
    EXPECT_STREQ(sub->ObjName, "Top_2");
    EXPECT_STREQ(VPListObjectGet(sub, 0)->ObjName, "Top_2_1");
    EXPECT_STREQ(VPListObjectGet(sub, 1)->ObjName, "Kept");
    EXPECT_STREQ(VPListObjectGet(list, 2)->ObjName, "Named");
    VPFreeObject(list);
}

namespace {

// What the second traversal records for a leaf: its name and the x translation of the matrix it
// was given.
struct Visit {
    std::string Name;
    double Tx;
};

} // namespace

TEST(Objects, TraversalsVisitLeavesDepthFirstAndFollowInstances)
{
    VPObjectStruct *nested = VPGenListObject("N", Num(2, "B"), nullptr);
    VPListObjectAppend(nested, Num(3, "C"));
    VPObjectStruct *list = VPGenListObject("L", Num(1, "A"), nullptr);
    VPListObjectAppend(list, nested);
    VPObjectStruct *chain = Num(4, "D");
    // Links a further object behind the list, since the first traversal has to follow Pnext as
    // well as enter the lists.
    list->Pnext = chain;

    std::vector<std::string> seen;
    VPTraverseObjListHierarchy2(
        list, [](VPObjectStruct *o, void *d) {
            static_cast<std::vector<std::string> *>(d)->push_back(o->ObjName);
        },
        &seen);
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "C", "D"}));
    list->Pnext = nullptr;
    VPFreeObject(chain);

    VornHmgnMatType move, outer;
    MatGenMatTrans(10, 0, 0, move);
    MatGenMatTrans(1, 0, 0, outer);
    // The target is named in lower case and lies inside the nested list, so resolving it depends
    // on a search that ignores case and enters lists.
    VPListObjectAppend(list, VPGenInstncObject("Inst", "c", move, nullptr));
    VPListObjectAppend(list, VPGenInstncObject("Lost", "nowhere", move, nullptr));
    std::vector<Visit> visits;
    VPTraverseObjHierarchy(
        list, outer,
        [](VPObjectStruct *o, VornHmgnMatType m, void *d) {
            static_cast<std::vector<Visit> *>(d)->push_back({o->ObjName, m[3][0]});
        },
        &visits);
    // A, B and C from the list, C again through the instance, then the unresolved instance.
    // Asserted because the checks below index up to 4.
    ASSERT_EQ(visits.size(), 5u);
    EXPECT_EQ(visits[0].Name, "A");
    EXPECT_EQ(visits[0].Tx, 1.0);
    EXPECT_EQ(visits[3].Name, "C"); // the instance, under its matrix and the outer one
    // The instance moves by 10 and the outer matrix by 1, which makes 11. A plain leaf such as A
    // gets just the outer 1.
    EXPECT_EQ(visits[3].Tx, 11.0);
    EXPECT_EQ(visits[4].Name, "Lost"); // unresolved: given as it is
    VPFreeObject(list);
}

// Replaces instances by copies of their targets, moved by the instance matrix. One target is a
// plain point, one is itself an instance and one doesn't exist, so chained and failed lookups are
// covered too.
TEST(Objects, ResolvedInstancesBecomeTransformedCopies)
{
    const double origin[3] = {1, 2, 3};
    VornHmgnMatType move;
    MatGenMatTrans(10, 0, 0, move);
    VPObjectStruct *list = VPGenListObject("Scene", VPGenPtObject("Pt", origin, nullptr), nullptr);
    VPListObjectAppend(list, VPGenInstncObject("Copy", "PT", move, nullptr));
    VPListObjectAppend(list, VPGenInstncObject("Twice", "Copy", move, nullptr));
    VPListObjectAppend(list, VPGenInstncObject("Broken", "Nothing", move, nullptr));

    ReportRecorder reports;
    EXPECT_EQ(VPResolveInstances(list), list);
    VPObjectStruct *copy = VPListObjectGet(list, 1);
    ASSERT_EQ(copy->ObjType, VP_OBJ_POINT);
    // The copy takes the name of the instance and not that of its target, so that "Twice" can
    // still find it by name.
    EXPECT_STREQ(copy->ObjName, "Copy");
    EXPECT_EQ(copy->U.Pt[0], 11.0);
    EXPECT_EQ(copy->U.Pt[2], 3.0);
    VPObjectStruct *twice = VPListObjectGet(list, 2);
    ASSERT_EQ(twice->ObjType, VP_OBJ_POINT);
    // Both moves add up: 1 from the point, 10 from "Copy" and 10 from "Twice" give 21.
    EXPECT_EQ(twice->U.Pt[0], 21.0);
    // An instance without a target stays in its place, and the one warning names the target that
    // wasn't found.
    EXPECT_EQ(VPListObjectGet(list, 3)->ObjType, VP_OBJ_INSTANCE);
    ASSERT_EQ(reports.Warnings.size(), 1u);
    EXPECT_NE(reports.Warnings[0].find("Nothing"), std::string::npos);
    // The point itself must not move, since the matrices apply to copies.
    EXPECT_EQ(VPListObjectGet(list, 0)->U.Pt[0], 1.0);
    VPFreeObject(list);

    // A chain whose head is an instance gets a new head.
    VPObjectStruct *chain = VPGenInstncObject("Head", "Base", move, nullptr);
    chain->Pnext = Num(5, "Base");
    // The head is replaced, so the returned pointer must be used from here on in place of chain.
    // The target follows the instance in the chain, so the search has to look ahead too, and the
    // new head must take over the link to it.
    VPObjectStruct *head = VPResolveInstances(chain);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->ObjType, VP_OBJ_NUMERIC);
    EXPECT_STREQ(head->ObjName, "Head");
    ASSERT_NE(head->Pnext, nullptr);
    EXPECT_STREQ(head->Pnext->ObjName, "Base");
    VPFreeObjectList(head);
}

TEST(Objects, SettingsReturnThePreviousValueAndKeepAnyInt)
{
    using Setter = VornBType (*)(VornBType);
    // The four setters share one signature and one contract, so the same sequence runs on each of
    // them.
    for (Setter set : {VPSetFlattenObjects, VPSetPropagateAttrs, VPSetPolyListCirc,
                       VPSetReadOneObject}) {
        VornBType original = set(TRUE);
        // The query value gets no special treatment in these setters: it is stored like another
        // integer, and the next call returns it as the previous value.
        EXPECT_EQ(set(VORN_QUERY_INT_VALUE), TRUE);
        EXPECT_EQ(set(FALSE), VORN_QUERY_INT_VALUE);
        EXPECT_EQ(set(original), FALSE);
    }
    VornBType circ = VPSetPolyListCirc(TRUE);
    EXPECT_EQ(VPGetPolyListCirc(), TRUE);
    VPSetPolyListCirc(FALSE);
    EXPECT_EQ(VPGetPolyListCirc(), FALSE);
    // The settings are shared by the whole process, so the value found at the start is put back
    // for the tests that follow.
    VPSetPolyListCirc(circ);
}

TEST(Objects, FloatFormatAcceptsOneRealConversionOnly)
{
    struct Row {
        const char *Format;
        bool Valid;
    };
    // A valid format has exactly one conversion for a double; plain text and %% may surround it.
    // Refused are conversions of other types, a star, which would take a further argument, the L
    // and h modifiers, and a width or precision of three digits, as in "%123g" and "%.100g".
    const Row rows[] = {
        {"%-16.14lg", true}, {"%g", true},   {"%.17g", true},  {"%10.3f", true},
        {"x = %+E%%", true}, {"%#08.3e", true}, {"%F", true},
        {"%d", false},       {"%s", false},  {"%n", false},    {"%*g", false},
        {"%.*g", false},     {"%g%g", false}, {"%123g", false}, {"%.100g", false},
        {"abc", false},      {"", false},    {"%", false},     {"%lld", false},
        {"%Lg", false},      {"%hg", false}, {"%%", false},    {"%g %d", false},
    };
    ReportRecorder reports;
    // Kept as a string of its own, so that it doesn't depend on the setter's storage through the
    // many calls below.
    const std::string original = VPSetFloatFormat("%g");
    // Follows the format that should be in force. A refused format leaves it alone, so the next
    // call must return the last valid one.
    std::string current = "%g";
    for (const Row &r : rows) {
        SCOPED_TRACE(r.Format);
        reports.Clear();
        EXPECT_EQ(VPSetFloatFormat(r.Format), current);
        EXPECT_EQ(reports.Warnings.size(), r.Valid ? 0u : 1u);
        if (r.Valid)
            current = r.Format;
    }
    reports.Clear();
    // Null is refused like a bad format: one warning, and the format in force stays.
    EXPECT_EQ(VPSetFloatFormat(nullptr), current);
    EXPECT_EQ(reports.Warnings.size(), 1u);

    // The pointer handed back restores the previous format.
    const char *previous = VPSetFloatFormat("%.3f");
    // The argument is a pointer that the setter itself returned, so its text must still be
    // readable after a later call. After the loop the format is "%F": "%.3f" replaces it, this
    // line brings "%F" back, and the last call returns it.
    EXPECT_STREQ(VPSetFloatFormat(previous), "%.3f");
    EXPECT_STREQ(VPSetFloatFormat(original.c_str()), current.c_str());
}

TEST(Objects, FreeformConversionStateStartsAtTheDefaultAndRestores)
{
    const VPFFCState *dflt = VPFFCStateDefault();
    EXPECT_EQ(dflt->TrimCrvsAsPolylines, 1);
    EXPECT_EQ(dflt->DrawFFGeom, 1);
    EXPECT_EQ(dflt->NumOfIsolines[2], 10);
    EXPECT_EQ(dflt->CrvApproxTolSamples, 64.0);
    EXPECT_EQ(dflt->FineNess, 20.0);
    EXPECT_EQ(dflt->ComputeNrml, 1);
    EXPECT_EQ(dflt->LinearOnePolyFlag, 1);
    EXPECT_EQ(dflt->SrfsToBicubicBzr, 0);

    // Null asks for the state in force without changing it. The result is copied by value, so that
    // the edits below stay local until they are set.
    VPFFCState state = *VPFreeForm2PolysSetCState(nullptr);
    const VPFFCState saved = state;
    state.FineNess = 5;
    state.OptimalPolygons = 1;
    // Setting a state returns the one it replaces, which still has the old FineNess; the query
    // after it shows the new 5.
    const VPFFCState *previous = VPFreeForm2PolysSetCState(&state);
    EXPECT_EQ(previous->FineNess, saved.FineNess);
    EXPECT_EQ(VPFreeForm2PolysSetCState(nullptr)->FineNess, 5.0);
    // Restoring with the very pointer that was handed back.
    const VPFFCState *replaced = VPFreeForm2PolysSetCState(previous);
    EXPECT_EQ(replaced->FineNess, 5.0);
    // Compares the whole state as bytes, which also covers fields such as OptimalPolygons that
    // were changed but aren't checked by name.
    EXPECT_EQ(std::memcmp(VPFreeForm2PolysSetCState(nullptr), &saved, sizeof(saved)), 0);
}
