// Booleans of models against volumes and areas measured another way: the
// result's faces tessellated and the divergence theorem summed over the
// triangles (each turned to face as its surface's normal does).
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "mdl_bool.h"
#include "mdl_cnvrt.h"
#include "prim.h"
#include "triv_bndry_list.h"
#include "vmdl_bool.h"
#include "vg.h"
#include "vp.h"

namespace
{

struct Measure {
    double Volume = 0.0, Area = 0.0;
};

void AddMeasure(const TrimSrfStruct *Faces, Measure &m)
{
    for (const TrimSrfStruct *f = Faces; f != nullptr; f = f->Pnext) {
        VPPolygonStruct *polys = TrimSrf2Polygons(f, 8, FALSE, TRUE, FALSE, FALSE);
        for (const VPPolygonStruct *p = polys; p != nullptr; p = p->Pnext) {
            std::vector<const VPVertexStruct *> v;
            const VPVertexStruct *first = p->PVertex;
            for (const VPVertexStruct *q = first; q != nullptr; q = q->Pnext) {
                v.push_back(q);
                if (q->Pnext == first)
                    break;
            }
            for (size_t i = 1; i + 1 < v.size(); ++i) {
                const double *a = v[0]->Coord, *b = v[i]->Coord, *c = v[i + 1]->Coord;
                const double e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]},
                             e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
                const double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                     e1[0] * e2[1] - e1[1] * e2[0]};
                double facing = 0.0;
                for (const VPVertexStruct *q : {v[0], v[i], v[i + 1]})
                    for (int k = 0; k < 3; ++k)
                        facing += q->Normal[k] * n[k];
                const double sign = facing < 0.0 ? -1.0 : 1.0;
                m.Area += 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
                m.Volume += sign * (a[0] * n[0] + a[1] * n[1] + a[2] * n[2]) / 6.0;
            }
        }
        VPFreePolygonList(polys);
    }
}

Measure Measured(const MdlModelStruct *Model)
{
    Measure m;
    TrimSrfStruct *faces = MdlCnvrtMdl2TrimmedSrfs(Model, FALSE);
    AddMeasure(faces, m);
    TrimSrfFreeList(faces);
    return m;
}

// A volumetric model's volume: each element's trimmed boundary, else the
// faces of its trivariate.
double VModelVolume(const VMdlVModelStruct *VM)
{
    Measure m;
    for (const VMdlVolumeElementStruct *e = VM->VolElements; e != nullptr; e = e->Pnext) {
        if (e->BndrySrfs != nullptr) {
            AddMeasure(e->BndrySrfs, m);
            continue;
        }
        TrivTVStruct alone = *e->TV;
        alone.Pnext = nullptr;
        CagdSrfStruct *faces = TrivBndrySrfsFromTVs(&alone, 0.0, 1, 0, 1);
        TrimSrfStruct *trimmed = nullptr;
        for (CagdSrfStruct *s = faces; s != nullptr;) {
            CagdSrfStruct *next = s->Pnext;
            s->Pnext = nullptr;
            TrimSrfStruct *t = TrimSrfNew(s, nullptr, FALSE);
            t->Pnext = trimmed;
            trimmed = t;
            s = next;
        }
        AddMeasure(trimmed, m);
        TrimSrfFreeList(trimmed);
    }
    return m.Volume;
}

// The unit cube at (X, Y, Z) as a model of six faces sewn together.
MdlModelStruct *Cube(double X, double Y, double Z)
{
    const VornVecType corner = {X, Y, Z};
    CagdSrfStruct *patches = PrimGenBOXSrf(corner, 1, 1, 1);
    MdlModelStruct *model = nullptr;
    for (CagdSrfStruct *s = patches; s != nullptr; s = s->Pnext) {
        MdlModelStruct *next = nullptr;
        if (model == nullptr) {
            CagdSrfStruct one = *s;
            one.Pnext = nullptr;
            next = MdlCnvrtSrf2Mdl(&one, FALSE);
        } else {
            CagdSrfStruct one = *s;
            one.Pnext = nullptr;
            next = MdlAddSrf2Mdl(model, &one, FALSE);
        }
        MdlModelFree(model);
        model = next;
    }
    CagdSrfFreeList(patches);
    return model;
}

int FaceCount(const MdlModelStruct *Model)
{
    int n = 0;
    for (const MdlTrimSrfStruct *f = Model->TrimSrfList; f != nullptr; f = f->Pnext)
        ++n;
    return n;
}

// Unit cubes overlapping in a cube of volume one half.
const double kShift = 1.0 - std::cbrt(0.5);

TEST(MdlBoolean, CubeSewnFromSixFacesIsClosedUnitVolume)
{
    MdlModelStruct *a = Cube(0, 0, 0);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(MdlModelIsClosed(a));
    EXPECT_EQ(FaceCount(a), 6);
    EXPECT_NEAR(Measured(a).Volume, 1.0, 1e-12);
    MdlModelFree(a);
}

TEST(MdlBoolean, OverlappingCubesVolumes)
{
    MdlModelStruct *a = Cube(0, 0, 0), *b = Cube(kShift, kShift, kShift);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    using Fn = MdlModelStruct *(*)(const MdlModelStruct *, const MdlModelStruct *, VornBType, int);
    const struct {
        const char *Name;
        Fn Op;
        bool Swap;
        double Volume;
    } cases[] = {
        {"union", MdlBooleanUnion, false, 1.5},
        {"intersection", MdlBooleanIntersection, false, 0.5},
        {"a less b", MdlBooleanSubtraction, false, 0.5},
        {"b less a", MdlBooleanSubtraction, true, 0.5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        MdlModelStruct *r = c.Swap ? c.Op(b, a, FALSE, 0) : c.Op(a, b, FALSE, 0);
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(MdlModelIsClosed(r));
        EXPECT_NEAR(Measured(r).Volume, c.Volume, 1e-9);
        MdlModelFree(r);
    }
    MdlModelFree(a);
    MdlModelFree(b);
}

TEST(MdlBoolean, CutLeavesTheOpenOutsideOfTheFirst)
{
    MdlModelStruct *a = Cube(0, 0, 0), *b = Cube(kShift, kShift, kShift);
    MdlModelStruct *r = MdlBooleanCut(a, b, FALSE, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(MdlModelIsClosed(r));
    // Three faces of a reach into b, each losing a square of side 1 - shift.
    const double side = 1.0 - kShift;
    EXPECT_NEAR(Measured(r).Area, 6.0 - 3.0 * side * side, 1e-9);
    MdlModelFree(r);
    MdlModelFree(a);
    MdlModelFree(b);
}

TEST(MdlBoolean, DisjointCubes)
{
    MdlModelStruct *a = Cube(0, 0, 0), *b = Cube(3, 0.5, 0);
    EXPECT_EQ(MdlBooleanIntersection(a, b, FALSE, 0), nullptr);
    MdlModelStruct *u = MdlBooleanUnion(a, b, FALSE, 0);
    ASSERT_NE(u, nullptr);
    EXPECT_TRUE(MdlModelIsClosed(u));
    EXPECT_EQ(FaceCount(u), 12);
    EXPECT_NEAR(Measured(u).Volume, 2.0, 1e-12);
    MdlModelFree(u);
    MdlModelFree(a);
    MdlModelFree(b);
}

TEST(MdlBoolean, CoincidentFaces)
{
    // Sharing the face x = 1 whole, and sharing parts of four faces.
    MdlModelStruct *a = Cube(0, 0, 0), *b = Cube(1, 0, 0), *c = Cube(0.5, 0, 0);
    MdlModelStruct *u = MdlBooleanUnion(a, b, FALSE, 0);
    ASSERT_NE(u, nullptr);
    EXPECT_TRUE(MdlModelIsClosed(u));
    EXPECT_NEAR(Measured(u).Volume, 2.0, 1e-9);
    MdlModelFree(u);
    const struct {
        const char *Name;
        MdlModelStruct *Result;
        double Volume;
    } cases[] = {
        {"union", MdlBooleanUnion(a, c, FALSE, 0), 1.5},
        {"intersection", MdlBooleanIntersection(a, c, FALSE, 0), 0.5},
        {"a less c", MdlBooleanSubtraction(a, c, FALSE, 0), 0.5},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.Name);
        ASSERT_NE(k.Result, nullptr);
        EXPECT_TRUE(MdlModelIsClosed(k.Result));
        EXPECT_NEAR(Measured(k.Result).Volume, k.Volume, 1e-9);
        MdlModelFree(k.Result);
    }
    MdlModelFree(a);
    MdlModelFree(b);
    MdlModelFree(c);
}

TEST(MdlBoolean, MergeOfTwoHalvesCloses)
{
    const VornVecType corner = {0, 0, 0};
    CagdSrfStruct *patches = PrimGenBOXSrf(corner, 1, 2, 3);
    MdlModelStruct *halves[2] = {nullptr, nullptr};
    int i = 0;
    for (CagdSrfStruct *s = patches; s != nullptr; s = s->Pnext, ++i) {
        CagdSrfStruct one = *s;
        one.Pnext = nullptr;
        MdlModelStruct *&h = halves[i % 2];
        MdlModelStruct *next = h == nullptr ? MdlCnvrtSrf2Mdl(&one, FALSE) : MdlAddSrf2Mdl(h, &one, FALSE);
        MdlModelFree(h);
        h = next;
    }
    CagdSrfFreeList(patches);
    EXPECT_FALSE(MdlModelIsClosed(halves[0]));
    MdlModelStruct *box = MdlBooleanMerge2(halves[0], halves[1], FALSE);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(MdlModelIsClosed(box));
    EXPECT_NEAR(Measured(box).Volume, 6.0, 1e-12);
    MdlModelFree(box);
    MdlModelFree(halves[0]);
    MdlModelFree(halves[1]);
    EXPECT_EQ(MdlBooleanUnion(nullptr, nullptr, FALSE, 0), nullptr);
    EXPECT_FALSE(MdlModelIsClosed(nullptr));
}

TEST(VMdlBoolean, OverlappingBoxes)
{
    VMdlVModelStruct *a = VMdlVModelFromTV(TrivNSPrimBox(0, 0, 0, 1, 1, 1));
    TrivTVStruct *tv = TrivNSPrimBox(kShift, kShift, kShift, 1 + kShift, 1 + kShift, 1 + kShift);
    VMdlVModelStruct *b = VMdlCnvrtTrivar2VMdl(nullptr, tv, 0);
    TrivTVFree(tv);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    using Fn = VMdlVModelStruct *(*)(const VMdlVModelStruct *, const VMdlVModelStruct *,
                                     const VMdlParamsStruct *);
    const struct {
        const char *Name;
        Fn Op;
        double Volume;
        int Elements;
    } cases[] = {
        {"union", VMdlVModelUnion, 1.5, 2},
        {"subtract", VMdlVModelSubtract, 0.5, 1},
        {"intersect", VMdlVModelIntersect, 0.5, 1},
    };
    const VMdlParamsStruct params = VMdlDefaultParams();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        VMdlVModelStruct *r = c.Op(a, b, &params);
        ASSERT_NE(r, nullptr);
        int n = 0;
        for (const VMdlVolumeElementStruct *e = r->VolElements; e != nullptr; e = e->Pnext)
            ++n;
        EXPECT_EQ(n, c.Elements);
        EXPECT_NEAR(VModelVolume(r), c.Volume, 1e-9);
        VMdlVModelFree(r);
    }
    // Disjoint boxes have nothing in common.
    VMdlVModelStruct *far = VMdlVModelFromTV(TrivNSPrimBox(5, 5, 5, 6, 6, 6));
    EXPECT_EQ(VMdlVModelIntersect(a, far, nullptr), nullptr);
    VMdlVModelFree(far);
    VMdlVModelFree(a);
    VMdlVModelFree(b);
}

// The hook a volumetric-model Boolean hands its work to when one is set.
VMdlVModelStruct *Recorded(const VMdlVModelStruct *, const VMdlVModelStruct *, VMdlBoolOpType Op,
                           const VMdlParamsStruct *)
{
    return Op == VMDL_BOOL_OP_SUBTRACT ? VMdlVModelFromTV(TrivNSPrimBox(0, 0, 0, 2, 1, 1))
                                       : nullptr;
}

TEST(VMdlBoolean, CallbackTakesOver)
{
    VMdlVModelStruct *a = VMdlVModelFromTV(TrivNSPrimBox(0, 0, 0, 1, 1, 1));
    EXPECT_EQ(VMdlSetBoolOpCBFunc(Recorded), nullptr);
    VMdlVModelStruct *r = VMdlVModelSubtract(a, a, nullptr);
    EXPECT_EQ(VMdlSetBoolOpCBFunc(nullptr), &Recorded);
    ASSERT_NE(r, nullptr);
    EXPECT_NEAR(VModelVolume(r), 2.0, 1e-12);
    VMdlVModelFree(r);
    VMdlVModelFree(a);
}

} // namespace
