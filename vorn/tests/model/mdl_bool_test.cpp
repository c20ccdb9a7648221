// Booleans of models against volumes and areas measured another way: the
// result's faces tessellated and the divergence theorem summed over the
// triangles (each turned to face as its surface's normal does).
#include <algorithm>
#include <string>
#include <array>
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
#include "trim.h"
#include "vmdl.h"
#include "vp.h"
#include "model_gauss_volume.h"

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
// OddDomain: every face parametrised over [2, 5] x [-1, 3] instead (planar
// faces are then still affine in their parameters, but not from the origin).
MdlModelStruct *Cube(double X, double Y, double Z, bool OddDomain = false)
{
    const VornVecType corner = {X, Y, Z};
    CagdSrfStruct *patches = PrimGenBOXSrf(corner, 1, 1, 1);
    MdlModelStruct *model = nullptr;
    for (CagdSrfStruct *s = patches; s != nullptr; s = s->Pnext) {
        if (OddDomain && s->GType == CAGD_SBEZIER_TYPE) {
            CagdSrfStruct *bsp = CagdCnvrtBzr2BspSrf(s);
            std::swap(*s, *bsp);
            std::swap(s->Pnext, bsp->Pnext);
            CagdSrfFree(bsp);
        }
        if (OddDomain && !CagdSrfSetDomain(s, 2, 5, -1, 3))
            ADD_FAILURE() << "cannot set the domain";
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
    for (bool odd : {false, true}) {
        SCOPED_TRACE(odd ? "faces over [2, 5] x [-1, 3]" : "faces over the unit square");
        MdlModelStruct *a = Cube(0, 0, 0, odd), *b = Cube(kShift, kShift, kShift, odd);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        using Fn =
            MdlModelStruct *(*)(const MdlModelStruct *, const MdlModelStruct *, VornBType, int);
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

// A cylinder of radius 1/2 about the z axis from z = Z0 to Z0 + 2: a planar
// face trimmed by a circle, extruded, the boundary of the solid as a model.
// The trivariate gives both caps one orientation, and a clockwise circle
// turns the wall inwards; the boundary model faces out all the same.
// Bezier: the plane a Bezier patch with u along y and v along x (its normal
// -z), the circle left rational in three coordinates, as a script makes them.
MdlModelStruct *ExtrudedCylinder(double Z0, bool Clockwise, bool Bezier = false)
{
    CagdSrfStruct *plane = nullptr;
    if (Bezier) {
        plane = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
        for (int v = 0; v < 2; ++v)
            for (int u = 0; u < 2; ++u) {
                plane->Points[1][v * 2 + u] = -1.0 + 2.0 * v;
                plane->Points[2][v * 2 + u] = -1.0 + 2.0 * u;
                plane->Points[3][v * 2 + u] = Z0;
            }
    } else {
        plane = CagdPrimPlaneSrf(-1, -1, 1, 1, Z0);
    }
    const double centre[3] = {0.5, 0.5, 0.0};
    CagdCrvStruct *circle = BspCrvCreateCircle(centre, 0.25);
    CagdCrvStruct *uv = Bezier ? CagdCrvCopy(circle) : CagdCoerceCrvTo(circle, CAGD_PT_P2_TYPE, FALSE);
    CagdCrvFree(circle);
    if (Clockwise) {
        CagdCrvStruct *reversed = CagdCrvReverse(uv);
        CagdCrvFree(uv);
        uv = reversed;
    }
    TrimSrfStruct *disc = TrimSrfNew2(plane, uv, TRUE);
    const VornVecType up = {0, 0, 2};
    VMdlVModelStruct *vm = VMdlExtrudeTrimSrf(disc, up, 0);
    TrimSrfFree(disc);
    MdlModelStruct *m = vm != nullptr ? MdlModelCopy(VMdlGetBndryVElement(vm, 0)) : nullptr;
    VMdlVModelFree(vm);
    return m;
}

// A boundary facing out encloses a positive volume: radius 1/2, height 2.
TEST(MdlBoolean, ExtrudedBoundaryFacesOut)
{
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        MdlModelStruct *c = ExtrudedCylinder(0.25, variant == 1, variant == 2);
        ASSERT_NE(c, nullptr);
        EXPECT_NEAR(GaussVolume(c), M_PI / 2, 1e-5);
        MdlModelFree(c);
    }
}

// The box meets a quarter of the cylinder (x, y >= 0): the cylinder's seam
// lies in the box's face y = 0, and the second box cuts the bottom cap.
TEST(MdlBoolean, ExtrudedCylinderAndBox)
{
    const double pi = M_PI, cyl = pi / 2;
    using Fn = MdlModelStruct *(*)(const MdlModelStruct *, const MdlModelStruct *, VornBType, int);
    struct Case {
        const char *Name;
        Fn Op;
        bool BoxFirst;
        double BoxZ, Volume;
        int Faces;
    };
    // Box [0, 1]^2 x [BoxZ, BoxZ + 1]; cylinder from z = 1/4 to 9/4. The
    // common part is a quarter disc (area pi / 16) times the common height.
    const Case cases[] = {
        {"union", MdlBooleanUnion, false, 0.5, cyl + 1 - pi / 16, 9},
        {"intersection", MdlBooleanIntersection, false, 0.5, pi / 16, 5},
        {"cylinder less box", MdlBooleanSubtraction, false, 0.5, cyl - pi / 16, 7},
        {"box less cylinder", MdlBooleanSubtraction, true, 0.5, 1 - pi / 16, 7},
        {"union through the cap", MdlBooleanUnion, false, -0.5, cyl + 1 - pi / 64, 9},
        {"intersection through the cap", MdlBooleanIntersection, false, -0.5, pi / 64, 5},
    };
    for (int variant = 0; variant < 3; ++variant) {
        const bool clockwise = variant == 1, bezier = variant == 2;
        MdlModelStruct *c = ExtrudedCylinder(0.25, clockwise, bezier);
        ASSERT_NE(c, nullptr);
        for (const Case &k : cases) {
            SCOPED_TRACE(std::string(k.Name) + (clockwise ? ", clockwise" : "") +
                         (bezier ? ", Bezier plane" : ""));
            MdlModelStruct *box = Cube(0, 0, k.BoxZ);
            MdlModelStruct *r = k.BoxFirst ? k.Op(box, c, FALSE, 0) : k.Op(c, box, FALSE, 0);
            ASSERT_NE(r, nullptr);
            EXPECT_TRUE(MdlModelIsClosed(r));
            EXPECT_EQ(FaceCount(r), k.Faces);
            // Whole trimming curves are kept exact; cut edges are polylines
            // within a millionth of the models' size of the true ones, their
            // points on both surfaces.
            EXPECT_NEAR(GaussVolume(r), k.Volume, 2e-6);
            MdlModelFree(r);
            MdlModelFree(box);
        }
        MdlModelFree(c);
    }
}

// Walls lying on one another (the same cylinder, shifted along its axis)
// are not cut reliably: the Boolean refuses rather than guess.
TEST(MdlBoolean, CurvedFacesOnOneAnotherAreRefused)
{
    MdlModelStruct *a = ExtrudedCylinder(0.0, false), *b = ExtrudedCylinder(1.0, false);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(MdlBooleanUnion(a, b, FALSE, 0), nullptr);
    MdlModelFree(a);
    MdlModelFree(b);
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
