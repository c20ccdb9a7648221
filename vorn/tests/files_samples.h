// Sample objects of every kind for the data-file tests: awkward doubles,
// rational and periodic freeforms, chains of records, and attributes of every
// written kind on objects, records, polygons and vertices.
#ifndef VORN_TESTS_FILES_SAMPLES_H
#define VORN_TESTS_FILES_SAMPLES_H

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "vp.h"

namespace files_test {

// The deleter behind Obj, so a sample made by AllKindSamples is released through the library's own
// list routine when its vector goes away. unique_ptr does not run it for a null pointer.
struct ObjectFree {
    void operator()(VPObjectStruct *Obj) const { VPFreeObjectList(Obj); }
};
using Obj = std::unique_ptr<VPObjectStruct, ObjectFree>;

// ToText and ToBinary hold library buffers through this, because the default unique_ptr deleter
// would call delete on memory that has to go back through VornFree.
struct MallocFree {
    void operator()(void *P) const { VornFree(P); }
};

// Doubles that a careless text form would not read back bit for bit.
inline double Awkward(int I)
{
    // Each entry strains a different part of number output: 0.1 and 1/3 have no finite binary
    // form, -0.0 compares equal to 0.0 yet differs in its sign bit, 4503599627370497 is 2^52 + 1
    // and needs all 16 digits, and 5e-324 and 1.797...e308 are the smallest and largest positive
    // finite doubles.
    static const double kValues[] = {0.1,   1.0 / 3,        1e-300, -0.0, 4503599627370497.0,
                                     5e-324, -2.5e17, 1.7976931348623157e308, -7.0 / 9};
    // The index wraps over the nine values, so callers may pass any sum of seeds and positions: 11
    // gives entry 2, which is 1e-300.
    return kValues[I % (sizeof(kValues) / sizeof(kValues[0]))];
}

// Attributes of every kind a file carries; Seed varies the values.
inline void AddAttributes(VornAttribStruct **Attrs, int Seed, bool WithObject = true)
{
    AttrSetIntAttrib(Attrs, "count", 7 + Seed);
    AttrSetRealAttrib(Attrs, "weight", Awkward(Seed + 1));
    AttrSetUVAttrib(Attrs, "uvvals", 0.1f * (Seed + 1), 1.0f / 3);
    // The string mixes quotes, a backslash, a newline, a tab, brackets and a hash, so it survives
    // only if the writer escapes it and the reader does not take its content for syntax.
    AttrSetStrAttrib(Attrs, "label", "say \"hi\" \\ twice\n\tthen [stop] # not a comment");
    // The object attribute nests a whole object inside the attribute list; callers building inner
    // records pass false to leave it out.
    if (WithObject) {
        double r = Awkward(Seed + 2);
        AttrSetObjAttrib(Attrs, "shadow", VPGenNumObject("shadow value", &r, nullptr), FALSE);
    }
}

inline void FillPoints(double * const *Points, int Count, CagdPointType PType, int Seed)
{
    // Row 0 holds the weights and exists for rational types only. A P3 type fills rows 0 to 3,
    // while an E2 type fills rows 1 and 2 and must leave row 0 alone.
    const int first = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1;
    // Weights are 0.5, 1.5, 2.5 and so on, hence positive and distinct. The factor i + 1 on the
    // coordinates keeps points apart even where the Awkward index wraps round to the same entry.
    for (int i = 0; i < Count; ++i)
        for (int c = first; c <= CAGD_NUM_OF_PT_COORD(PType); ++c)
            Points[c][i] = c == 0 ? 0.5 + i : Awkward(Seed + 3 * i + c) * (i + 1);
}

inline void FillKnots(double *KV, int Count)
{
    // Non-decreasing, with awkward values and a repeated knot.
    static const double kStart[] = {-1.0 / 3, -0.1, -0.0, 0.0, 1e-300, 0.1, 1.0 / 3, 1.0 / 3};
    // Beyond the table the knots go on from 1/3 in steps of 0.1, so entry 8 is 1/3 + 0.1. Inside
    // it, -0.0 followed by 0.0 also counts as a repeated knot, but one whose signs differ.
    for (int i = 0; i < Count; ++i)
        KV[i] = i < 8 ? kStart[i] : 1.0 / 3 + (i - 7) * 0.1;
}

inline CagdCrvStruct *SampleCurve(int Seed)
{
    CagdCrvStruct *crv = BspPeriodicCrvNew(4, 3, TRUE, CAGD_PT_P3_TYPE);
    // The macro supplies the count because a periodic curve has more knots than Length + Order.
    FillKnots(crv->KnotVector, CAGD_CRV_KV_LEN(crv));
    FillPoints(crv->Points, crv->Length, crv->PType, Seed);
    AddAttributes(&crv->Attr, Seed);
    // The second record differs from the first in basis, point type and length, and has neither
    // knots nor attributes, so nothing may be carried over from one record to the next.
    CagdCrvStruct *bezier = BzrCrvNew(3, CAGD_PT_E2_TYPE);
    FillPoints(bezier->Points, bezier->Length, bezier->PType, Seed + 1);
    crv->Pnext = bezier;
    return crv;
}

inline CagdCrvStruct *SampleUVCurve(int Seed)
{
    CagdCrvStruct *crv = BspCrvNew(3, 2, CAGD_PT_E2_TYPE);
    FillKnots(crv->KnotVector, CAGD_CRV_KV_LEN(crv));
    FillPoints(crv->Points, crv->Length, crv->PType, Seed);
    return crv;
}

inline CagdSrfStruct *SampleSurface(int Seed)
{
    // Only one of the two directions is periodic, so the flags and the knot counts have to be kept
    // per direction.
    CagdSrfStruct *srf = BspPeriodicSrfNew(3, 2, 2, 2, FALSE, TRUE, CAGD_PT_P3_TYPE);
    FillKnots(srf->UKnotVector, CAGD_SRF_UKV_LEN(srf));
    FillKnots(srf->VKnotVector, CAGD_SRF_VKV_LEN(srf));
    FillPoints(srf->Points, srf->ULength * srf->VLength, srf->PType, Seed);
    AddAttributes(&srf->Attr, Seed, false);
    return srf;
}

inline TrimSrfStruct *SampleTrimSrf(int Seed)
{
    TrimCrvSegStruct *first = TrimCrvSegNew(SampleUVCurve(Seed), SampleUVCurve(Seed + 1));
    AddAttributes(&first->Attr, Seed, false);
    // This segment has no second curve while the first one has, so both forms occur within a
    // single loop.
    first->Pnext = TrimCrvSegNew(SampleUVCurve(Seed + 2), nullptr);
    TrimCrvStruct *outer = TrimCrvNew(first);
    AddAttributes(&outer->Attr, Seed + 1, false);
    outer->Pnext = TrimCrvNew(TrimCrvSegNew(SampleUVCurve(Seed + 3), nullptr));
    TrimSrfStruct *trimSrf = TrimSrfNew(SampleSurface(Seed), outer, TRUE);
    // The seeds step by one per level: with Seed 3 the segment's count is 10, the outer curve's 11
    // and this one 12, which shows up attributes attached to the wrong level.
    AddAttributes(&trimSrf->Attr, Seed + 2);
    return trimSrf;
}

inline TrivTVStruct *SampleTrivar(int Seed)
{
    TrivTVStruct *tv =
        TrivBspPeriodicTVNew(2, 2, 3, 2, 2, 2, FALSE, FALSE, TRUE, CAGD_PT_P2_TYPE);
    FillKnots(tv->UKnotVector, 4);
    FillKnots(tv->VKnotVector, 4);
    // Three control points of order 2 need 5 knots, and the periodic direction takes Order - 1 = 1
    // more. The other two directions need 2 + 2 = 4.
    FillKnots(tv->WKnotVector, 3 + 2 + 1);
    FillPoints(tv->Points, 12, tv->PType, Seed);
    AddAttributes(&tv->Attr, Seed, false);
    return tv;
}

inline TrngTriangSrfStruct *SampleTriSrfs(int Seed)
{
    TrngTriangSrfStruct *bsp = TrngBspTriSrfNew(3, 2, CAGD_PT_E3_TYPE);
    FillKnots(bsp->KnotVector, 5);
    FillPoints(bsp->Points, TrngTriSrfMeshSize(bsp), bsp->PType, Seed);
    AddAttributes(&bsp->Attr, Seed, false);
    // The second record is of another kind and rational, and it gets no knots, unlike the B-spline
    // before it with its 3 + 2 = 5.
    TrngTriangSrfStruct *gregory = TrngTriSrfNew(TRNG_TRISRF_GREGORY_TYPE, CAGD_PT_P3_TYPE, 4);
    FillPoints(gregory->Points, TrngTriSrfMeshSize(gregory), gregory->PType, Seed + 1);
    bsp->Pnext = gregory;
    return bsp;
}

inline MdlModelStruct *SampleModel(int Seed)
{
    // The loops are left null here because of a cycle: loops refer to segments, and segments refer
    // to surfaces. Surfaces therefore come first, then segments, and the loops are hung on last.
    MdlTrimSrfStruct *left = MdlTrimSrfNew(SampleSurface(Seed), nullptr);
    MdlTrimSrfStruct *right = MdlTrimSrfNew(SampleSurface(Seed + 1), nullptr);
    left->Pnext = right;
    MdlTrimSegStruct *shared =
        MdlTrimSegNew(SampleUVCurve(Seed), SampleUVCurve(Seed + 1), nullptr, left, right);
    // Together with the next segment this covers the one-sided cases: border has only its first
    // curve and surface, other only its second.
    MdlTrimSegStruct *border = MdlTrimSegNew(SampleUVCurve(Seed + 2), nullptr, nullptr, left, nullptr);
    MdlTrimSegStruct *other = MdlTrimSegNew(nullptr, SampleUVCurve(Seed + 3), nullptr, nullptr, right);
    shared->Pnext = border;
    border->Pnext = other;
    AddAttributes(&shared->Attr, Seed, false);

    MdlTrimSegRefStruct *refs = MdlTrimSegRefNew(shared, FALSE);
    refs->Pnext = MdlTrimSegRefNew(border, TRUE);
    AddAttributes(&refs->Pnext->Attr, Seed + 1, false);
    left->LoopList = MdlLoopNew(refs);
    // The shared segment is referenced from both surfaces, with the opposite flag to the one in
    // the left loop. It is still a single record in the model's segment list, so a reader has to
    // restore the reference and not a second segment.
    right->LoopList = MdlLoopNew(MdlTrimSegRefNew(shared, TRUE));
    right->LoopList->Pnext = MdlLoopNew(MdlTrimSegRefNew(other, FALSE));
    AddAttributes(&right->LoopList->Attr, Seed + 2, false);
    MdlModelStruct *model = MdlModelNew(left, shared);
    AddAttributes(&model->Attr, Seed + 3);
    return model;
}

inline MvarMVStruct *SampleMultiVar(int Seed)
{
    const int lengths[3] = {2, 3, 2};
    const int orders[3] = {2, 2, 1};
    MvarMVStruct *mv = MvarBspMVNew(3, lengths, orders, CAGD_PT_E1_TYPE);
    // Direction 1 made periodic by hand: Order - 1 more knots.
    VornFree(mv->KnotVectors[1]);
    // Direction 1 has 3 control points of order 2, so 3 + 2 + 1 = 6 knots. The flag below must be
    // set before the loop that asks for each direction's knot count.
    mv->KnotVectors[1] = static_cast<double *>(VornMalloc(sizeof(double) * 6));
    mv->Periodic[1] = TRUE;
    for (int d = 0; d < 3; ++d)
        FillKnots(mv->KnotVectors[d], MVAR_MVAR_KV_LEN(mv, d));
    FillPoints(mv->Points, MVAR_CTL_MESH_LENGTH(mv), mv->PType, Seed);
    AddAttributes(&mv->Attr, Seed);
    const int bezierLengths[2] = {2, 2};
    mv->Pnext = MvarBzrMVNew(2, bezierLengths, CAGD_PT_P2_TYPE);
    FillPoints(mv->Pnext->Points, 4, CAGD_PT_P2_TYPE, Seed + 1);
    return mv;
}

inline VMdlVModelStruct *SampleVModel(int Seed)
{
    VMdlVolumeElementStruct *element = VMdlVolumeElementNew(SampleTrivar(Seed), SampleTrimSrf(Seed));
    AddAttributes(&element->Attr, Seed, false);
    VMdlVModelStruct *vModel = VMdlVModelNew(element);
    AddAttributes(&vModel->Attr, Seed + 1, false);
    return vModel;
}

inline VMdlVoxelVModelStruct *SampleVoxels(int Seed)
{
    const int size[3] = {2, 3, 2};
    const double min[3] = {-0.1, 1e-300, -0.0};
    const double max[3] = {1.0 / 3, 2.0, 4503599627370497.0};
    VMdlVoxelVModelStruct *vxl = VMdlVoxelVModelNew(VMDL_VXL_PIXEL_UINT8X4, size, min, max);
    // 2 x 3 x 2 voxels of 4 bytes make 48 bytes. The cast wraps modulo 256, so i = 7 with Seed 9
    // gives 268 - 256 = 12; as 37 is odd, no two of the 48 bytes are equal and a shifted or
    // swapped byte is noticed.
    for (int i = 0; i < 2 * 3 * 2 * 4; ++i)
        vxl->Data[i] = static_cast<unsigned char>(i * 37 + Seed);
    AddAttributes(&vxl->Attr, Seed, false);
    return vxl;
}

inline VPVertexStruct *SampleVertex(int Index, VPVertexStruct *Next)
{
    VPVertexStruct *v = VPAllocVertex2(Next);
    for (int c = 0; c < 3; ++c)
        v->Coord[c] = Awkward(Index * 3 + c);
    // Even vertices carry a normal and odd ones do not, and the tag is what tells them apart, so
    // each polygon mixes both cases.
    if (Index % 2 == 0) {
        v->Normal[0] = -0.0;
        v->Normal[2] = 1.0 / 3;
        v->Tags |= VP_VRTX_NORMAL_TAG;
    }
    if (Index == 1)
        v->Tags |= VP_VRTX_INTERNAL_TAG;
    AttrSetUVAttrib(&v->Attr, "uvvals", 0.25f * Index, 1.0f / 7);
    AttrSetStrAttrib(&v->Attr, "rgb", "255,0,0");
    if (Index == 0)
        AddAttributes(&v->Attr, Index);
    return v;
}

inline VPPolygonStruct *SamplePolygons()
{
    // A ring of 3 vertices with a plane, then a chain of 4.
    VPVertexStruct *ring = SampleVertex(0, SampleVertex(1, SampleVertex(2, nullptr)));
    // The nested calls build a chain that ends in null; linking its last vertex to the first gives
    // 0, 1, 2, 0. From here on a walk must stop at the starting vertex, as it never meets null.
    VPGetLastVrtx(ring)->Pnext = ring;
    VPPolygonStruct *first = VPAllocPolygon(0, ring, nullptr);
    first->Plane[2] = 1.0;
    first->Plane[3] = -1.0 / 3;
    first->Tags |= VP_POLY_PLANE_TAG;
    AddAttributes(&first->Attr, 5);
    VPVertexStruct *chain = SampleVertex(3, SampleVertex(4, SampleVertex(5, SampleVertex(6, nullptr))));
    first->Pnext = VPAllocPolygon(0, chain, nullptr);
    return first;
}

// Names the writer must quote, or keep as words with odd characters.
inline const char *SampleName(int Kind)
{
    static const char *const kNames[] = {"part @1 of 2", "a@b", "x[1]", "", "tab\there", "3d", "k"};
    return kNames[Kind % 7];
}

// One object of every kind 0..19 (three of kind 1: polygons, polylines and a
// point list), each named and with attributes of every kind.
inline std::vector<Obj> AllKindSamples()
{
    std::vector<Obj> samples;
    // The index is read before the sample is stored, so name and attribute seed follow the
    // position: the first sample has count 7, the next 8. Inserting a sample in the middle changes
    // the names and attributes of those after it.
    auto add = [&](VPObjectStruct *obj) {
        VPSetObjectName(obj, SampleName(static_cast<int>(samples.size())));
        AddAttributes(&obj->Attr, static_cast<int>(samples.size()));
        samples.emplace_back(obj);
    };
    double values[16];
    for (int i = 0; i < 16; ++i)
        values[i] = Awkward(i) * (i % 3 == 0 ? -1 : 1);
    VornHmgnMatType mat;
    // The matrix is filled bytewise from the same numbers, so values must hold at least
    // sizeof(mat) bytes.
    std::memcpy(mat, values, sizeof(mat));

    add(VPAllocObject(nullptr, VP_OBJ_UNDEF, nullptr));
    add(VPGenPolyObject(nullptr, SamplePolygons(), nullptr));
    add(VPGenPolylineObject(nullptr, SamplePolygons(), nullptr));
    add(VPGenPointListObject(nullptr, SamplePolygons(), nullptr));
    // The growing offsets into values make each of the next few objects start at a different
    // number.
    add(VPGenNumObject(nullptr, values + 1, nullptr));
    add(VPGenPtObject(nullptr, values + 2, nullptr));
    add(VPGenVecObject(nullptr, values + 3, nullptr));
    add(VPGenPlaneObject(nullptr, values + 4, nullptr));
    add(VPGenMatObject(nullptr, mat, nullptr));
    add(VPGenCrvObject(nullptr, SampleCurve(1), nullptr));
    add(VPGenSrfObject(nullptr, SampleSurface(2), nullptr));
    add(VPGenStrObject(nullptr, "line 1\nline \"2\"\t\\end", nullptr));
    VPObjectStruct *list = VPGenListObject(nullptr, nullptr, nullptr);
    VPListObjectAppend(list, VPGenNumObject("inner", values + 5, nullptr));
    add(list);
    double widest[CAGD_MAX_PT_SIZE];
    for (int i = 0; i < CAGD_MAX_PT_SIZE; ++i)
        widest[i] = Awkward(i) + i;
    VPObjectStruct *ctlPt = VPGenCtlPtObject(nullptr, CAGD_PT_P18_TYPE, widest, nullptr);
    // These attributes belong to the control point inside the object, apart from those add puts on
    // the object itself: count is 10 here and 20 there.
    AddAttributes(&ctlPt->U.CtlPt.Attr, 3);
    add(ctlPt);
    add(VPGenTrimSrfObject(nullptr, SampleTrimSrf(3), nullptr));
    add(VPGenTrivarObject(nullptr, SampleTrivar(4), nullptr));
    add(VPGenInstncObject(nullptr, "instanced object @ 2", mat, nullptr));
    add(VPGenTriSrfObject(nullptr, SampleTriSrfs(5), nullptr));
    add(VPGenModelObject(nullptr, SampleModel(6), nullptr));
    add(VPGenMultiVarObject(nullptr, SampleMultiVar(7), nullptr));
    add(VPGenVModelObject(nullptr, SampleVModel(8), nullptr));
    add(VPGenVoxelVModelObject(nullptr, SampleVoxels(9), nullptr));
    return samples;
}

// The reader settings a test needs, restored afterwards. Round trips compare
// texts, so list attributes are not spread onto elements unless asked.
class ReaderSettings {
public:
    // Each setter returns the value it replaces, so the initialisers switch to the requested
    // setting and save the old one in a single step.
    explicit ReaderSettings(bool Propagate = false, bool Flatten = false, bool Circular = false,
                            bool OnlyFirst = false)
        : propagate_(VPSetPropagateAttrs(Propagate)), flatten_(VPSetFlattenObjects(Flatten)),
          circular_(VPSetPolyListCirc(Circular)), onlyFirst_(VPSetReadOneObject(OnlyFirst))
    {
    }
    ~ReaderSettings()
    {
        VPSetPropagateAttrs(propagate_);
        VPSetFlattenObjects(flatten_);
        VPSetPolyListCirc(circular_);
        VPSetReadOneObject(onlyFirst_);
    }
    // A copy would put the saved settings back a second time, possibly over values set since.
    ReaderSettings(const ReaderSettings &) = delete;
    ReaderSettings &operator=(const ReaderSettings &) = delete;

private:
    VornBType propagate_, flatten_, circular_, onlyFirst_;
};

// Yields an empty string when the library returns null, so a caller that needs to detect failure
// has to test for that.
inline std::string ToText(const VPObjectStruct *Obj, int Indent = 0)
{
    std::unique_ptr<char, MallocFree> text(VPObjectToString(Obj, Indent));
    return text != nullptr ? std::string(text.get()) : std::string();
}

inline std::string ToBinary(const VPObjectStruct *Obj)
{
    size_t size = 0;
    std::unique_ptr<unsigned char, MallocFree> bytes(VPObjectToBinary(Obj, &size));
    // The length is passed explicitly because binary data may contain zero bytes, at which a plain
    // C string would end.
    return bytes != nullptr ? std::string(reinterpret_cast<const char *>(bytes.get()), size)
                            : std::string();
}

} // namespace files_test

#endif
