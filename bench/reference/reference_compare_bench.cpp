// The kernel side by side with OpenCASCADE, an independent B-spline kernel,
// in one process on one core, on the same surfaces and curves: point
// evaluation, grid evaluation, uniform tessellation and polylines against
// the reference's point evaluation, and tolerance-driven tessellation
// against its mesher at the same deflection. After the Google Benchmark
// output a table gives the ratios (medians of the repetitions).
//
// The ratios come from paired runs: one run of each side in turn, the order
// alternating, the median of the per-round ratios of thread CPU time, so
// that a change of load on a shared machine moves both sides alike.
// --ratios_only skips the Google Benchmark runs, --pair_filter=TEXT keeps
// the comparisons whose name holds TEXT, --pair_budget=S sets the seconds
// per comparison (1 by default).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepGProp.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepLib.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <GProp_GProps.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepTools.hxx>
#include <Geom2dAPI_InterCurveCurve.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <GeomAPI_ExtremaCurveCurve.hxx>
#include <GeomAPI_IntSS.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Precision.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <gp.hxx>
#include <gp_Ax3.hxx>
#include <gp_Circ.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Wire.hxx>

#include "../inter_cases.h"
#include "cagd.h"
#include "geom.h"
#include "mdl_bool.h"
#include "mdl_cnvrt.h"
#include "mvar.h"
#include "prim.h"
#include "trim.h"
#include "vg.h"
#include "vmdl.h"
#include "vp.h"
#include "../../vorn/tests/model/model_gauss_volume.h"

namespace {

constexpr int kGrid = 1000;      // points per direction of the evaluation grids
constexpr int kTessSegments = 250; // segments per direction of the uniform tessellation
constexpr int kCrvSamples = 100000;

// ---- The shared inputs.

// 16 x 16 points over the integer grid, z = 0.3 sin(0.7 i) cos(0.5 j), uniform
// open knots; rational forms weigh the points between 0.5 and 1.5.
CagdSrfStruct *WavySurface(int Order, bool Rational)
{
    constexpr int n = 16;
    CagdSrfStruct *s = BspSrfNew(n, n, Order, Order, Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(n, Order, s->UKnotVector);
    BspKnotUniformOpen(n, Order, s->VKnotVector);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int k = j * n + i;
            const double w = Rational ? 1.0 + 0.5 * std::sin(0.9 * i + 0.4 * j) : 1.0;
            if (Rational)
                s->Points[0][k] = w;
            s->Points[1][k] = w * i;
            s->Points[2][k] = w * j;
            s->Points[3][k] = w * 0.3 * std::sin(0.7 * i) * std::cos(0.5 * j);
        }
    return s;
}

// A bicubic folded along u = 0.5 (a triple knot: only C0 there).
CagdSrfStruct *FoldedSurface()
{
    constexpr int nu = 9, nv = 4;
    CagdSrfStruct *s = BspSrfNew(nu, nv, 4, 4, CAGD_PT_E3_TYPE);
    const double ukv[13] = {0, 0, 0, 0, 0.25, 0.5, 0.5, 0.5, 0.75, 1, 1, 1, 1};
    std::copy(ukv, ukv + 13, s->UKnotVector);
    BspKnotUniformOpen(nv, 4, s->VKnotVector);
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            const int k = j * nu + i;
            const double x = i / 8.0;
            s->Points[1][k] = x;
            s->Points[2][k] = j / 3.0;
            s->Points[3][k] = 0.6 * (0.5 - std::fabs(x - 0.5)) + 0.05 * j * j;
        }
    return s;
}

// Nearly flat: a 16 x 16 bicubic over [0, 15]^2 with bumps of 1e-4.
CagdSrfStruct *NearlyFlatSurface()
{
    CagdSrfStruct *s = WavySurface(4, false);
    for (int k = 0; k < 256; ++k)
        s->Points[3][k] *= 1e-4 / 0.3;
    return s;
}

struct Table {
    const char *Name;
    CagdSrfStruct *(*Make)();
};

CagdSrfStruct *Bicubic() { return WavySurface(4, false); }
CagdSrfStruct *Biquintic() { return WavySurface(6, false); }
CagdSrfStruct *RationalBicubic() { return WavySurface(4, true); }
CagdSrfStruct *RationalBiquintic() { return WavySurface(6, true); }
CagdSrfStruct *Sphere()
{
    const double c[3] = {0, 0, 0};
    return CagdPrimSphereSrf(c, 1.0, TRUE);
}
CagdSrfStruct *Torus()
{
    const double c[3] = {0, 0, 0};
    return CagdPrimTorusSrf(c, 1.0, 0.3, TRUE);
}

const Table kEvalSurfaces[] = {{"bicubic", Bicubic},
                               {"biquintic", Biquintic},
                               {"rational_bicubic", RationalBicubic},
                               {"rational_biquintic", RationalBiquintic}};
const Table kMeshSurfaces[] = {{"sphere", Sphere},         {"torus", Torus},
                               {"bicubic", Bicubic},       {"fold", FoldedSurface},
                               {"nearly_flat", NearlyFlatSurface}};

// ---- The same geometry for the reference kernel (open B-splines only).

void KnotsAndMults(const double *KV, int Len, TColStd_Array1OfReal *&Knots,
                   TColStd_Array1OfInteger *&Mults)
{
    std::vector<double> k;
    std::vector<int> m;
    for (int i = 0; i < Len; ++i) {
        if (k.empty() || KV[i] > k.back()) {
            k.push_back(KV[i]);
            m.push_back(1);
        }
        else {
            ++m.back();
        }
    }
    Knots = new TColStd_Array1OfReal(1, static_cast<int>(k.size()));
    Mults = new TColStd_Array1OfInteger(1, static_cast<int>(k.size()));
    for (size_t i = 0; i < k.size(); ++i) {
        Knots->SetValue(static_cast<int>(i) + 1, k[i]);
        Mults->SetValue(static_cast<int>(i) + 1, m[i]);
    }
}

Handle(Geom_BSplineSurface) ToReference(const CagdSrfStruct *In)
{
    CagdSrfStruct *s = CAGD_IS_BSPLINE_SRF(In) ? CagdCnvrtFloat2OpenSrf(In)
                                               : CagdCnvrtBzr2BspSrf(In);
    const bool rational = CAGD_IS_RATIONAL_PT(s->PType);
    TColgp_Array2OfPnt poles(1, s->ULength, 1, s->VLength);
    TColStd_Array2OfReal weights(1, s->ULength, 1, s->VLength);
    for (int j = 0; j < s->VLength; ++j)
        for (int i = 0; i < s->ULength; ++i) {
            const int k = j * s->ULength + i;
            const double w = rational ? s->Points[0][k] : 1.0;
            poles.SetValue(i + 1, j + 1,
                           gp_Pnt(s->Points[1][k] / w, s->Points[2][k] / w, s->Points[3][k] / w));
            weights.SetValue(i + 1, j + 1, w);
        }
    TColStd_Array1OfReal *uk, *vk;
    TColStd_Array1OfInteger *um, *vm;
    KnotsAndMults(s->UKnotVector, s->ULength + s->UOrder, uk, um);
    KnotsAndMults(s->VKnotVector, s->VLength + s->VOrder, vk, vm);
    Handle(Geom_BSplineSurface) r =
        rational ? new Geom_BSplineSurface(poles, weights, *uk, *vk, *um, *vm, s->UOrder - 1,
                                           s->VOrder - 1)
                 : new Geom_BSplineSurface(poles, *uk, *vk, *um, *vm, s->UOrder - 1, s->VOrder - 1);
    delete uk;
    delete vk;
    delete um;
    delete vm;
    CagdSrfFree(s);
    return r;
}

// A cubic curve of 16 points (the surface's first row lifted into a helix).
CagdCrvStruct *TestCurve(bool Rational)
{
    constexpr int n = 16;
    CagdCrvStruct *c = BspCrvNew(n, 4, Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(n, 4, c->KnotVector);
    for (int i = 0; i < n; ++i) {
        const double w = Rational ? 1.0 + 0.5 * std::sin(0.9 * i) : 1.0;
        if (Rational)
            c->Points[0][i] = w;
        c->Points[1][i] = w * std::cos(0.6 * i);
        c->Points[2][i] = w * std::sin(0.6 * i);
        c->Points[3][i] = w * 0.2 * i;
    }
    return c;
}

Handle(Geom_BSplineCurve) ToReference(const CagdCrvStruct *c)
{
    const bool rational = CAGD_IS_RATIONAL_PT(c->PType);
    TColgp_Array1OfPnt poles(1, c->Length);
    TColStd_Array1OfReal weights(1, c->Length);
    for (int i = 0; i < c->Length; ++i) {
        const double w = rational ? c->Points[0][i] : 1.0;
        poles.SetValue(i + 1, gp_Pnt(c->Points[1][i] / w, c->Points[2][i] / w, c->Points[3][i] / w));
        weights.SetValue(i + 1, w);
    }
    TColStd_Array1OfReal *k;
    TColStd_Array1OfInteger *m;
    KnotsAndMults(c->KnotVector, c->Length + c->Order, k, m);
    Handle(Geom_BSplineCurve) r = rational
                                      ? new Geom_BSplineCurve(poles, weights, *k, *m, c->Order - 1)
                                      : new Geom_BSplineCurve(poles, *k, *m, c->Order - 1);
    delete k;
    delete m;
    return r;
}

std::vector<double> Spread(double A, double B, int N)
{
    std::vector<double> t(static_cast<size_t>(N));
    for (int i = 0; i < N; ++i)
        t[static_cast<size_t>(i)] = i == N - 1 ? B : A + (B - A) * i / (N - 1);
    return t;
}

// ---- The measured tasks. Each run does one unit of work and returns the
// items it produced (points, grid points, triangles).

struct Task {
    virtual ~Task() = default;
    virtual long Run() = 0;
};
using TaskMaker = std::function<std::unique_ptr<Task>()>;

// The reference's D0 over a 1000 x 1000 grid of the domain.
struct SrfReferenceD0 : Task {
    CagdSrfStruct *S;
    Handle(Geom_BSplineSurface) R;
    std::vector<double> Us, Vs;
    explicit SrfReferenceD0(CagdSrfStruct *(*Make)()) : S(Make()), R(ToReference(S))
    {
        double u0, u1, v0, v1;
        CagdSrfDomain(S, &u0, &u1, &v0, &v1);
        Us = Spread(u0, u1, kGrid);
        Vs = Spread(v0, v1, kGrid);
    }
    ~SrfReferenceD0() override { CagdSrfFree(S); }
    long Run() override
    {
        for (double v : Vs)
            for (double u : Us) {
                gp_Pnt p;
                R->D0(u, v, p);
                benchmark::DoNotOptimize(p);
            }
        return static_cast<long>(Us.size() * Vs.size());
    }
};

// The kernel's point evaluation (Euclidean points) over the same grid.
struct SrfPointEval : Task {
    CagdSrfStruct *S;
    std::vector<double> Us, Vs;
    explicit SrfPointEval(CagdSrfStruct *(*Make)()) : S(Make())
    {
        double u0, u1, v0, v1;
        CagdSrfDomain(S, &u0, &u1, &v0, &v1);
        Us = Spread(u0, u1, kGrid);
        Vs = Spread(v0, v1, kGrid);
    }
    ~SrfPointEval() override { CagdSrfFree(S); }
    long Run() override
    {
        for (double v : Vs)
            for (double u : Us) {
                double p[3];
                CagdSrfEvalToE3(S, u, v, p);
                benchmark::DoNotOptimize(p);
            }
        return static_cast<long>(Us.size() * Vs.size());
    }
};

// The kernel's grid evaluation of the same grid, with or without partials.
struct SrfGridEval : SrfPointEval {
    bool Partials;
    std::vector<double> Pts, Du, Dv;
    SrfGridEval(CagdSrfStruct *(*Make)(), bool WithPartials)
        : SrfPointEval(Make), Partials(WithPartials)
    {
        const size_t n = Us.size() * Vs.size() * 3;
        Pts.resize(n);
        Du.resize(Partials ? n : 0);
        Dv.resize(Partials ? n : 0);
    }
    long Run() override
    {
        CagdSrfEvalGrid(S, Us.data(), kGrid, Vs.data(), kGrid, Pts.data(),
                        Partials ? Du.data() : nullptr, Partials ? Dv.data() : nullptr, nullptr);
        benchmark::DoNotOptimize(Pts.data());
        return static_cast<long>(Us.size() * Vs.size());
    }
};

// Uniform tessellation made and freed; items: the grid points.
struct SrfUniformTess : Task {
    CagdSrfStruct *S;
    bool Normals, UV;
    long GridPoints;
    SrfUniformTess(CagdSrfStruct *(*Make)(), bool WithNormals, bool WithUV)
        : S(Make()), Normals(WithNormals), UV(WithUV)
    {
        VPPolygonStruct *first = CagdSrf2Polygons(S, kTessSegments, Normals, FALSE, UV);
        // Two triangles per cell of a square grid.
        const double side = std::sqrt(VPPolyListLen(first) / 2.0) + 1.0;
        GridPoints = std::lround(side * side);
        VPFreePolygonList(first);
    }
    ~SrfUniformTess() override { CagdSrfFree(S); }
    long Run() override
    {
        VPPolygonStruct *pls = CagdSrf2Polygons(S, kTessSegments, Normals, FALSE, UV);
        benchmark::DoNotOptimize(pls);
        VPFreePolygonList(pls);
        return GridPoints;
    }
};

struct CrvReferenceD0 : Task {
    CagdCrvStruct *C;
    Handle(Geom_BSplineCurve) R;
    std::vector<double> Ts;
    explicit CrvReferenceD0(bool Rational) : C(TestCurve(Rational)), R(ToReference(C))
    {
        double t0, t1;
        CagdCrvDomain(C, &t0, &t1);
        Ts = Spread(t0, t1, kCrvSamples);
    }
    ~CrvReferenceD0() override { CagdCrvFree(C); }
    long Run() override
    {
        for (double t : Ts) {
            gp_Pnt p;
            R->D0(t, p);
            benchmark::DoNotOptimize(p);
        }
        return static_cast<long>(Ts.size());
    }
};

// A polyline of the curve made and freed; items: its points.
struct CrvPolyline : Task {
    CagdCrvStruct *C;
    long Points;
    explicit CrvPolyline(bool Rational) : C(TestCurve(Rational))
    {
        VPPolygonStruct *first = CagdCrv2Polyline(C, kCrvSamples, FALSE);
        Points = VPVrtxListLen(first->PVertex);
        VPFreePolygonList(first);
    }
    ~CrvPolyline() override { CagdCrvFree(C); }
    long Run() override
    {
        VPPolygonStruct *pl = CagdCrv2Polyline(C, kCrvSamples, FALSE);
        benchmark::DoNotOptimize(pl);
        VPFreePolygonList(pl);
        return Points;
    }
};

// Tolerance-driven meshes made and freed; items: their triangles.
struct SrfAdaptive : Task {
    CagdSrfStruct *S;
    double Tol;
    SrfAdaptive(CagdSrfStruct *(*Make)(), double Tolerance) : S(Make()), Tol(Tolerance) {}
    ~SrfAdaptive() override { CagdSrfFree(S); }
    long Run() override
    {
        VPPolygonStruct *pls = CagdSrfAdap2Polygons(S, Tol, TRUE, FALSE, FALSE);
        const long n = VPPolyListLen(pls);
        VPFreePolygonList(pls);
        return n;
    }
};

// The triangles of a meshed face, read back from the reference's own text
// form of the shape (its triangulation header is not usable as packaged).
long TriangleCount(const TopoDS_Face &Face)
{
    std::ostringstream text;
    BRepTools::Write(Face, text);
    std::istringstream in(text.str());
    std::string word;
    while (in >> word)
        if (word == "Triangulations") {
            long count = 0, nodes = 0, triangles = 0;
            in >> count >> nodes >> triangles;
            return count > 0 ? triangles : 0;
        }
    return 0;
}

// The reference's mesher at the same deflection (its default angular
// deflection of 0.5), on a new face each time.
struct SrfReferenceMesh : Task {
    CagdSrfStruct *S;
    Handle(Geom_BSplineSurface) R;
    double Tol;
    long Triangles = 0;
    SrfReferenceMesh(CagdSrfStruct *(*Make)(), double Tolerance)
        : S(Make()), R(ToReference(S)), Tol(Tolerance)
    {
    }
    ~SrfReferenceMesh() override { CagdSrfFree(S); }
    long Run() override
    {
        TopoDS_Face face = BRepBuilderAPI_MakeFace(R, Precision::Confusion());
        BRepMesh_IncrementalMesh mesh(face, Tol, Standard_False, 0.5, Standard_False);
        if (Triangles == 0)
            Triangles = TriangleCount(face);
        return Triangles;
    }
};

// ---- Intersections: the solver against the reference's 2D curve-curve and
// surface-surface algorithms on the same inputs. Each run returns the
// points found (curve-curve) or the points of all curves (surface-surface).

Handle(Geom2d_BSplineCurve) ToReference2D(const CagdCrvStruct *In)
{
    CagdCrvStruct *c = CAGD_IS_BSPLINE_CRV(In) ? CagdCnvrtFloat2OpenCrv(In) : CagdCnvrtBzr2BspCrv(In);
    const bool rational = CAGD_IS_RATIONAL_PT(c->PType);
    TColgp_Array1OfPnt2d poles(1, c->Length);
    TColStd_Array1OfReal weights(1, c->Length);
    for (int i = 0; i < c->Length; ++i) {
        const double w = rational ? c->Points[0][i] : 1.0;
        poles.SetValue(i + 1, gp_Pnt2d(c->Points[1][i] / w, c->Points[2][i] / w));
        weights.SetValue(i + 1, w);
    }
    TColStd_Array1OfReal *k;
    TColStd_Array1OfInteger *m;
    KnotsAndMults(c->KnotVector, c->Length + c->Order, k, m);
    Handle(Geom2d_BSplineCurve) r = rational ? new Geom2d_BSplineCurve(poles, weights, *k, *m, c->Order - 1)
                                             : new Geom2d_BSplineCurve(poles, *k, *m, c->Order - 1);
    delete k;
    delete m;
    CagdCrvFree(c);
    return r;
}

constexpr double kCrvSubdivTol = 1e-6, kCrvNumericTol = 1e-12, kCrvReferenceTol = 1e-6;
constexpr double kSrfStep = 0.01, kSrfSubdivTol = 1e-3, kSrfNumericTol = 1e-10;
constexpr double kSrfReferenceTol = 1e-7;

struct CrvInter {
    CagdCrvStruct *(*Make)(bool Second);
    bool Pairs; // Bezier piece pairs (ours only)
};

struct CrvInterOurs : Task {
    CagdCrvStruct *A, *B;
    bool Pairs;
    explicit CrvInterOurs(const CrvInter &C) : A(C.Make(false)), B(C.Make(true)), Pairs(C.Pairs) {}
    ~CrvInterOurs() override
    {
        CagdCrvFree(A);
        CagdCrvFree(B);
    }
    // The crossing points in the plane.
    std::vector<gp_Pnt2d> Points()
    {
        std::vector<gp_Pnt2d> out;
        MvarPtStruct *pts = MvarCrvCrvInter(A, B, kCrvSubdivTol, kCrvNumericTol, Pairs);
        for (MvarPtStruct *p = pts; p != nullptr; p = p->Pnext) {
            double r[3];
            CagdCrvEvalToE3(A, p->Pt[0], r);
            out.emplace_back(r[0], r[1]);
        }
        MvarPtFreeList(pts);
        return out;
    }
    long Run() override
    {
        MvarPtStruct *pts = MvarCrvCrvInter(A, B, kCrvSubdivTol, kCrvNumericTol, Pairs);
        long n = 0;
        for (MvarPtStruct *p = pts; p != nullptr; p = p->Pnext)
            ++n;
        MvarPtFreeList(pts);
        return n;
    }
};

struct CrvInterReference : Task {
    Handle(Geom2d_BSplineCurve) A, B;
    explicit CrvInterReference(const CrvInter &C)
    {
        CagdCrvStruct *a = C.Make(false), *b = C.Make(true);
        A = ToReference2D(a);
        B = ToReference2D(b);
        CagdCrvFree(a);
        CagdCrvFree(b);
    }
    std::vector<gp_Pnt2d> Points()
    {
        Geom2dAPI_InterCurveCurve inter(A, B, kCrvReferenceTol);
        std::vector<gp_Pnt2d> out;
        for (int i = 1; i <= inter.NbPoints(); ++i)
            out.push_back(inter.Point(i));
        return out;
    }
    long Run() override
    {
        Geom2dAPI_InterCurveCurve inter(A, B, kCrvReferenceTol);
        return inter.NbPoints() + inter.NbSegments();
    }
};

struct SrfInter {
    CagdSrfStruct *(*MakeA)();
    CagdSrfStruct *(*MakeB)();
    bool Pairs; // Bezier patch pairs (ours only)
};

using Chains = std::vector<std::vector<gp_Pnt>>;

struct SrfInterOurs : Task {
    CagdSrfStruct *A, *B;
    bool Pairs;
    explicit SrfInterOurs(const SrfInter &S) : A(S.MakeA()), B(S.MakeB()), Pairs(S.Pairs) {}
    ~SrfInterOurs() override
    {
        CagdSrfFree(A);
        CagdSrfFree(B);
    }
    MvarPolylineStruct *Solve()
    {
        return Pairs ? MvarSrfSrfInterDisc(A, B, kSrfStep, kSrfSubdivTol, kSrfNumericTol)
                     : MvarSrfSrfInter(A, B, kSrfStep, kSrfSubdivTol, kSrfNumericTol);
    }
    // The curves in space, through the first surface.
    Chains Curves()
    {
        Chains out;
        MvarPolylineStruct *curves = Solve();
        for (MvarPolylineStruct *c = curves; c != nullptr; c = c->Pnext) {
            out.emplace_back();
            for (MvarPtStruct *p = c->Pl; p != nullptr; p = p->Pnext) {
                double r[3];
                CagdSrfEvalToE3(A, p->Pt[0], p->Pt[1], r);
                out.back().emplace_back(r[0], r[1], r[2]);
            }
        }
        MvarPolylineFreeList(curves);
        return out;
    }
    long Run() override
    {
        MvarPolylineStruct *curves = Solve();
        long n = 0;
        for (MvarPolylineStruct *c = curves; c != nullptr; c = c->Pnext)
            for (MvarPtStruct *p = c->Pl; p != nullptr; p = p->Pnext)
                ++n;
        MvarPolylineFreeList(curves);
        return n;
    }
};

struct SrfInterReference : Task {
    Handle(Geom_BSplineSurface) A, B;
    explicit SrfInterReference(const SrfInter &S)
    {
        CagdSrfStruct *a = S.MakeA(), *b = S.MakeB();
        A = ToReference(a);
        B = ToReference(b);
        CagdSrfFree(a);
        CagdSrfFree(b);
    }
    // The curves sampled at 1000 points each.
    Chains Curves()
    {
        GeomAPI_IntSS inter(A, B, kSrfReferenceTol);
        Chains out;
        if (!inter.IsDone())
            return out;
        for (int i = 1; i <= inter.NbLines(); ++i) {
            const Handle(Geom_Curve) c = inter.Line(i);
            const double t0 = c->FirstParameter(), t1 = c->LastParameter();
            out.emplace_back();
            for (double t : Spread(t0, t1, 1000))
                out.back().push_back(c->Value(t));
        }
        return out;
    }
    long Run() override
    {
        GeomAPI_IntSS inter(A, B, kSrfReferenceTol);
        return inter.IsDone() ? inter.NbLines() : 0;
    }
};

// The largest distance from a point of From to the polylines of To.
double FarthestFrom(const Chains &From, const Chains &To)
{
    double worst = 0.0;
    for (const auto &chain : From)
        for (const gp_Pnt &p : chain) {
            double best = HUGE_VAL;
            for (const auto &line : To)
                for (size_t i = 0; i < line.size(); ++i) {
                    const gp_Pnt &a = line[i];
                    const gp_Pnt &b = line[i + 1 < line.size() ? i + 1 : i];
                    const gp_Vec ab(a, b), ap(a, p);
                    const double len2 = ab.SquareMagnitude();
                    const double t = len2 > 0.0 ? std::clamp(ab.Dot(ap) / len2, 0.0, 1.0) : 0.0;
                    best = std::min(best, p.Distance(a.Translated(t * ab)));
                }
            worst = std::max(worst, best);
        }
    return worst;
}

const struct {
    const char *Name;
    CrvInter Case;
} kCrvInters[] = {{"cubics crossing 9 times", {inter_cases::Cubic, false}},
                  {"60-point waves, whole", {inter_cases::Wave, false}},
                  {"60-point waves, piece pairs", {inter_cases::Wave, true}}};

CagdSrfStruct *WavyPatchA() { return inter_cases::WavyPatch(0.0); }
CagdSrfStruct *WavyPatchB() { return inter_cases::WavyPatch(1.0); }

const struct {
    const char *Name;
    SrfInter Case;
} kSrfInters[] = {{"sphere and plane", {inter_cases::Sphere, inter_cases::TiltedPlane, false}},
                  {"wavy 8 x 8 bicubics, whole", {WavyPatchA, WavyPatchB, false}},
                  {"wavy 8 x 8 bicubics, patch pairs", {WavyPatchA, WavyPatchB, true}}};

// ---- The solver's harder kinds, on cases of our own (inter_cases.h), each
// task a set of eight seeded cases: curves coinciding along a piece (a
// curve and a copy of a piece of it, forwards or reversed), curves touching
// at one point (a curve and its mirror image in a tangent line), the
// minimal distance of separated space curves, and the nearest points of a
// surface to 64 points around it (many of them nearest on an edge or a
// corner). The reference: its 2D curve-curve intersection (segments for
// overlaps), its curve-curve extrema and its point projection, each made
// ready once where it can be (the projector, as ours keeps a preparation).

constexpr int kKindCases = 8;

struct CurvePairs {
    std::vector<CagdCrvStruct *> A, B;
    CurvePairs() = default;
    CurvePairs(const CurvePairs &) = delete;
    CurvePairs &operator=(const CurvePairs &) = delete;
    ~CurvePairs()
    {
        for (CagdCrvStruct *c : A)
            CagdCrvFree(c);
        for (CagdCrvStruct *c : B)
            CagdCrvFree(c);
    }
};

enum class PairKind { Overlap, Tangent, Distance };

void MakePairs(PairKind Kind, CurvePairs &Out)
{
    for (int k = 0; k < kKindCases; ++k) {
        const int order = 4 + k % 3, length = 8 + 3 * k;
        const bool rational = k % 2 == 1;
        const unsigned seed = 17u + static_cast<unsigned>(k);
        if (Kind == PairKind::Distance) {
            Out.A.push_back(inter_cases::Wandering(order, length, rational, true, seed));
            Out.B.push_back(inter_cases::Wandering(order, length, rational, true, seed + 100u, 0.3 * k - 1.0,
                                                   2.2 + 0.1 * k, k % 2 ? 2.4 : -0.4));
            continue;
        }
        CagdCrvStruct *a = inter_cases::Wandering(order, length, rational, false, seed);
        CagdCrvStruct *b = nullptr;
        if (Kind == PairKind::Overlap) {
            CagdCrvStruct *piece = CagdCrvRegionFromCrv(a, 0.2 + 0.02 * k, 0.6 + 0.03 * k);
            b = k % 4 == 3 ? CagdCrvReverse(piece) : CagdCrvCopy(piece);
            CagdCrvFree(piece);
        }
        else
            b = inter_cases::MirroredAtTangent(a, 0.31 + 0.05 * k);
        Out.A.push_back(a);
        Out.B.push_back(b);
    }
}

struct PairInterOurs : Task {
    CurvePairs P;
    explicit PairInterOurs(PairKind Kind) { MakePairs(Kind, P); }
    long Run() override
    {
        long n = 0;
        for (size_t i = 0; i < P.A.size(); ++i) {
            MvarPtStruct *pts = MvarCrvCrvInter(P.A[i], P.B[i], kCrvSubdivTol, kCrvNumericTol, FALSE);
            for (MvarPtStruct *p = pts; p != nullptr; p = p->Pnext)
                ++n;
            MvarPtFreeList(pts);
        }
        return n;
    }
};

struct PairInterReference : Task {
    std::vector<Handle(Geom2d_BSplineCurve)> A, B;
    explicit PairInterReference(PairKind Kind)
    {
        CurvePairs p;
        MakePairs(Kind, p);
        for (size_t i = 0; i < p.A.size(); ++i) {
            A.push_back(ToReference2D(p.A[i]));
            B.push_back(ToReference2D(p.B[i]));
        }
    }
    long Run() override
    {
        long n = 0;
        for (size_t i = 0; i < A.size(); ++i) {
            Geom2dAPI_InterCurveCurve inter(A[i], B[i], kCrvReferenceTol);
            n += inter.NbPoints() + inter.NbSegments();
        }
        return n;
    }
};

struct MinDistOurs : Task {
    CurvePairs P;
    std::vector<double> Dists;
    MinDistOurs() { MakePairs(PairKind::Distance, P); }
    long Run() override
    {
        Dists.clear();
        for (size_t i = 0; i < P.A.size(); ++i) {
            double d = 0.0;
            MvarPtFreeList(MvarCrvCrvMinimalDist(P.A[i], P.B[i], &d, TRUE, 1e-3));
            Dists.push_back(d);
        }
        return static_cast<long>(Dists.size());
    }
};

struct MinDistReference : Task {
    std::vector<Handle(Geom_BSplineCurve)> A, B;
    std::vector<double> Dists;
    MinDistReference()
    {
        CurvePairs p;
        MakePairs(PairKind::Distance, p);
        for (size_t i = 0; i < p.A.size(); ++i) {
            A.push_back(ToReference(p.A[i]));
            B.push_back(ToReference(p.B[i]));
        }
    }
    long Run() override
    {
        Dists.clear();
        for (size_t i = 0; i < A.size(); ++i) {
            GeomAPI_ExtremaCurveCurve extrema(A[i], B[i]);
            Dists.push_back(extrema.NbExtrema() > 0 ? extrema.LowerDistance() : HUGE_VAL);
        }
        return static_cast<long>(Dists.size());
    }
};

// 64 points over and beside the wavy 8 x 8 bicubic (in [-0.5, 1.5]^2 around
// its unit square, up to 0.5 above or below).
std::vector<gp_Pnt> QueryPoints()
{
    std::vector<gp_Pnt> out;
    for (int k = 0; k < 64; ++k)
        out.emplace_back(-0.5 + 2.0 * std::fmod(0.618034 * k, 1.0), -0.5 + 2.0 * std::fmod(0.414214 * k + 0.1, 1.0),
                         0.5 * std::sin(1.7 * k));
    return out;
}

// The surfaces of the point-surface distance: the wavy patch (its knots as
// the patch maker leaves them), and the same wave of each kind of the
// evaluation table.
struct DistSurface {
    const char *Name;
    CagdSrfStruct *(*Make)();
};
const DistSurface kDistSurfaces[] = {
    {"wavy bicubic", [] { return inter_cases::WavyPatch(0.0); }},
    {"bicubic", [] { return inter_cases::WavyPatchOf(4, false); }},
    {"biquintic", [] { return inter_cases::WavyPatchOf(6, false); }},
    {"rational bicubic", [] { return inter_cases::WavyPatchOf(4, true); }},
    {"rational biquintic", [] { return inter_cases::WavyPatchOf(6, true); }}};

struct SrfPointOurs : Task {
    CagdSrfStruct *S;
    MvarDistSrfPointPrepStruct *Prep;
    std::vector<gp_Pnt> Pts = QueryPoints();
    std::vector<double> Dists;
    explicit SrfPointOurs(CagdSrfStruct *(*Make)() = kDistSurfaces[0].Make)
        : S(Make()), Prep(MvarDistSrfPointPrep(S))
    {
    }
    ~SrfPointOurs() override
    {
        MvarDistSrfPointFree(Prep);
        CagdSrfFree(S);
    }
    long Run() override
    {
        Dists.clear();
        for (const gp_Pnt &p : Pts) {
            const double q[3] = {p.X(), p.Y(), p.Z()};
            double uv[2], at[3];
            MvarDistSrfPoint(S, Prep, q, 0, TRUE, 1e-3, 1e-10, nullptr, uv, 0);
            CagdSrfEvalToE3(S, uv[0], uv[1], at);
            Dists.push_back(p.Distance(gp_Pnt(at[0], at[1], at[2])));
        }
        return static_cast<long>(Dists.size());
    }
};

struct SrfPointReference : Task {
    Handle(Geom_BSplineSurface) R;
    GeomAPI_ProjectPointOnSurf Projector;
    std::vector<gp_Pnt> Pts = QueryPoints();
    std::vector<double> Dists;
    explicit SrfPointReference(CagdSrfStruct *(*Make)() = kDistSurfaces[0].Make)
    {
        CagdSrfStruct *s = Make();
        R = ToReference(s);
        CagdSrfFree(s);
        double u0, u1, v0, v1;
        R->Bounds(u0, u1, v0, v1);
        Projector.Init(R, u0, u1, v0, v1);
    }
    long Run() override
    {
        Dists.clear();
        for (const gp_Pnt &p : Pts) {
            Projector.Perform(p);
            Dists.push_back(Projector.NbPoints() > 0 ? Projector.LowerDistance() : HUGE_VAL);
        }
        return static_cast<long>(Dists.size());
    }
};

// How the two sides' answers compare: the counts of points (and segments)
// for the intersection kinds; for the distances the largest amount by which
// ours exceeds the reference's (never more than rounding when both find the
// minimum) and the number of cases where the reference's is larger (it
// looks only at points where the connecting segment is orthogonal to both,
// so it misses minima on ends, edges and corners).
void PrintKindAgreement()
{
    for (PairKind kind : {PairKind::Overlap, PairKind::Tangent}) {
        PairInterOurs ours(kind);
        PairInterReference ref(kind);
        std::printf("%-40s %3ld : %3ld points and segments over %d cases (",
                    kind == PairKind::Overlap ? "curves overlapping along a piece" : "curves touching at a point",
                    ours.Run(), ref.Run(), kKindCases);
        // Case by case, with the farthest of the reference's points from ours.
        for (size_t i = 0; i < ours.P.A.size(); ++i) {
            MvarPtStruct *pts = MvarCrvCrvInter(ours.P.A[i], ours.P.B[i], kCrvSubdivTol, kCrvNumericTol, FALSE);
            std::vector<gp_Pnt2d> mine;
            for (MvarPtStruct *p = pts; p != nullptr; p = p->Pnext) {
                double r[3];
                CagdCrvEvalToE3(ours.P.A[i], p->Pt[0], r);
                mine.emplace_back(r[0], r[1]);
            }
            MvarPtFreeList(pts);
            Geom2dAPI_InterCurveCurve inter(ref.A[i], ref.B[i], kCrvReferenceTol);
            double far = 0.0;
            for (int j = 1; j <= inter.NbPoints(); ++j) {
                double near = HUGE_VAL;
                for (const gp_Pnt2d &m : mine)
                    near = std::min(near, m.Distance(inter.Point(j)));
                far = std::max(far, near);
            }
            std::printf("%s%zu:%d+%d %.0e", i ? ", " : "", mine.size(), inter.NbPoints(), inter.NbSegments(), far);
        }
        std::printf(")\n");
    }
    auto compare = [](const char *Name, const std::vector<double> &Ours, const std::vector<double> &Ref) {
        double worst = 0.0;
        int missed = 0;
        for (size_t i = 0; i < Ours.size(); ++i) {
            worst = std::max(worst, Ours[i] - Ref[i]);
            missed += Ref[i] > Ours[i] + 1e-9;
        }
        std::printf("%-40s ours above the reference by at most %.2g; reference larger in %d of %zu\n", Name, worst,
                    missed, Ours.size());
    };
    MinDistOurs md;
    MinDistReference mdr;
    md.Run();
    mdr.Run();
    compare("curve-curve minimal distance", md.Dists, mdr.Dists);
    for (const DistSurface &k : kDistSurfaces) {
        SrfPointOurs sp(k.Make);
        SrfPointReference spr(k.Make);
        sp.Run();
        spr.Run();
        compare((std::string("point-surface distance, ") + k.Name).c_str(), sp.Dists, spr.Dists);
    }
}

// ---- Model Booleans: a cylinder of radius 1/2 and height 2 standing at
// z = 1/4 on the z axis, and the unit box at (0, 0, 1/2), which holds a
// quarter of it over a height of 1; the union of the two solids.
const double kUnionVolume = M_PI / 2 + 1 - M_PI / 16;

// The cylinder as a script makes it: a plane trimmed by a circle, extruded.
MdlModelStruct *CylinderModel()
{
    CagdSrfStruct *plane = CagdPrimPlaneSrf(-1, -1, 1, 1, 0.25);
    const double centre[3] = {0.5, 0.5, 0.0};
    CagdCrvStruct *circle = BspCrvCreateCircle(centre, 0.25);
    CagdCrvStruct *uv = CagdCoerceCrvTo(circle, CAGD_PT_P2_TYPE, FALSE);
    CagdCrvFree(circle);
    TrimSrfStruct *disc = TrimSrfNew2(plane, uv, TRUE);
    const VornVecType up = {0, 0, 2};
    VMdlVModelStruct *vm = VMdlExtrudeTrimSrf(disc, up, 0);
    TrimSrfFree(disc);
    MdlModelStruct *m = vm != nullptr ? MdlModelCopy(VMdlGetBndryVElement(vm, 0)) : nullptr;
    VMdlVModelFree(vm);
    return m;
}

// The box as six patches sewn into one model.
MdlModelStruct *BoxModel()
{
    const VornVecType corner = {0, 0, 0.5};
    CagdSrfStruct *patches = PrimGenBOXSrf(corner, 1, 1, 1);
    MdlModelStruct *model = nullptr;
    for (CagdSrfStruct *s = patches; s != nullptr; s = s->Pnext) {
        CagdSrfStruct one = *s;
        one.Pnext = nullptr;
        MdlModelStruct *next = model == nullptr ? MdlCnvrtSrf2Mdl(&one, FALSE)
                                                : MdlAddSrf2Mdl(model, &one, FALSE);
        MdlModelFree(model);
        model = next;
    }
    CagdSrfFreeList(patches);
    return model;
}


struct UnionOurs : Task {
    MdlModelStruct *Cylinder = CylinderModel(), *Box = BoxModel();
    ~UnionOurs() override
    {
        MdlModelFree(Cylinder);
        MdlModelFree(Box);
    }
    long Run() override
    {
        MdlModelStruct *r = MdlBooleanUnion(Cylinder, Box, FALSE, 0);
        long faces = 0;
        for (const MdlTrimSrfStruct *f = r != nullptr ? r->TrimSrfList : nullptr; f != nullptr;
             f = f->Pnext)
            ++faces;
        MdlModelFree(r);
        return faces;
    }
    // The volume the union's faces enclose, integrated on the faces.
    double Volume() const
    {
        MdlModelStruct *r = MdlBooleanUnion(Cylinder, Box, FALSE, 0);
        const double volume = r != nullptr ? GaussVolume(r) : 0.0;
        MdlModelFree(r);
        return volume;
    }
};

// The reference's solids sewn from faces (its primitive makers' headers are
// incomplete in the packaged version), turned to face out.
TopoDS_Shape SewnSolid(const std::vector<TopoDS_Face> &Faces)
{
    BRepBuilderAPI_Sewing sewing;
    for (const TopoDS_Face &f : Faces)
        sewing.Add(f);
    sewing.Perform();
    TopoDS_Solid solid = BRepBuilderAPI_MakeSolid(TopoDS::Shell(sewing.SewedShape())).Solid();
    BRepLib::OrientClosedSolid(solid);
    return solid;
}

TopoDS_Shape ReferenceCylinder()
{
    const gp_Ax3 axis(gp_Pnt(0, 0, 0.25), gp::DZ());
    std::vector<TopoDS_Face> faces;
    faces.push_back(BRepBuilderAPI_MakeFace(new Geom_CylindricalSurface(axis, 0.5), 0, 2 * M_PI, 0, 2,
                                            Precision::Confusion()));
    for (double z : {0.25, 2.25}) {
        const gp_Circ rim(gp_Ax2(gp_Pnt(0, 0, z), gp::DZ()), 0.5);
        faces.push_back(BRepBuilderAPI_MakeFace(BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(rim)), true));
    }
    return SewnSolid(faces);
}

TopoDS_Shape ReferenceBox()
{
    auto p = [](int I) { return gp_Pnt(I & 1, (I >> 1) & 1, 0.5 + ((I >> 2) & 1)); };
    // Corner indices of the six sides (bit 0: x, bit 1: y, bit 2: z).
    const int sides[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    std::vector<TopoDS_Face> faces;
    for (const auto &q : sides)
        faces.push_back(BRepBuilderAPI_MakeFace(BRepBuilderAPI_MakePolygon(p(q[0]), p(q[1]), p(q[2]), p(q[3]), true),
                                                true));
    return SewnSolid(faces);
}

struct UnionReference : Task {
    TopoDS_Shape Cylinder = ReferenceCylinder(), Box = ReferenceBox();
    TopoDS_Shape Union() const { return BRepAlgoAPI_Fuse(Cylinder, Box).Shape(); }
    long Run() override
    {
        long faces = 0;
        for (TopExp_Explorer e(Union(), TopAbs_FACE); e.More(); e.Next())
            ++faces;
        return faces;
    }
    double Volume() const
    {
        GProp_GProps props;
        BRepGProp::VolumeProperties(Union(), props);
        return props.Mass();
    }
};

void PrintBooleanAgreement()
{
    const double ours = UnionOurs().Volume(), ref = UnionReference().Volume();
    const bool agree =
        std::fabs(ours - kUnionVolume) < 1e-6 && std::fabs(ref - kUnionVolume) < 1e-6;
    std::printf("%-40s %.9f : %.9f volume (exact %.9f)  %s\n", "union of a cylinder and a box", ours,
                ref, kUnionVolume, agree ? "agree" : "DIFFER");
}

// Whether both sides find the same solutions: the same number of crossing
// points, each within 1e-6 of one of the other side's; for surfaces every
// point of either side's curves within 2e-3 of the other side's curves (the
// solver's steps are 1% of the domain, the reference is sampled densely).
void PrintAgreement()
{
    std::printf("\nSolutions (ours : reference)\n");
    for (const auto &c : kCrvInters) {
        const std::vector<gp_Pnt2d> ours = CrvInterOurs(c.Case).Points();
        const std::vector<gp_Pnt2d> ref = CrvInterReference(c.Case).Points();
        double worst = 0.0;
        for (const auto *side : {&ours, &ref})
            for (const gp_Pnt2d &p : *side) {
                double best = HUGE_VAL;
                for (const gp_Pnt2d &q : side == &ours ? ref : ours)
                    best = std::min(best, p.Distance(q));
                worst = std::max(worst, best);
            }
        const bool agree = ours.size() == ref.size() && worst <= 1e-6;
        std::printf("%-40s %3zu : %3zu points, farthest %.2g  %s\n", c.Name, ours.size(),
                    ref.size(), worst, agree ? "agree" : "DIFFER");
    }
    for (const auto &s : kSrfInters) {
        const Chains ours = SrfInterOurs(s.Case).Curves();
        const Chains ref = SrfInterReference(s.Case).Curves();
        const double worst = std::max(FarthestFrom(ours, ref), FarthestFrom(ref, ours));
        const bool agree = !ours.empty() && !ref.empty() && worst <= 2e-3;
        std::printf("%-40s %3zu : %3zu curves, farthest %.2g  %s\n", s.Name, ours.size(),
                    ref.size(), worst, agree ? "agree" : "DIFFER");
    }
    PrintKindAgreement();
    PrintBooleanAgreement();
    std::fflush(stdout);
}

// ---- Google Benchmark entries and the paired ratios.

void RunTask(benchmark::State &State, const TaskMaker &Make)
{
    std::unique_ptr<Task> task = Make();
    long items = 0;
    for (auto _ : State)
        items += task->Run();
    State.SetItemsProcessed(items);
}

struct Pair {
    std::string What;
    TaskMaker Ours, Reference;
    bool ByTime; // compare the times of one run each (ratio reference / ours)
    const char *Items = "triangles";
};
std::vector<Pair> gPairs;

void Register(const std::string &Name, const TaskMaker &Make, bool Slow)
{
    benchmark::internal::Benchmark *b = benchmark::RegisterBenchmark(Name.c_str(), RunTask, Make);
    if (Slow)
        b->Unit(benchmark::kMillisecond);
}

void RegisterAll()
{
    for (const Table &t : kEvalSurfaces) {
        const std::string n = t.Name;
        auto make = t.Make;
        const TaskMaker ref = [make] { return std::make_unique<SrfReferenceD0>(make); };
        const TaskMaker point = [make] { return std::make_unique<SrfPointEval>(make); };
        const TaskMaker grid = [make] { return std::make_unique<SrfGridEval>(make, false); };
        const TaskMaker gridD1 = [make] { return std::make_unique<SrfGridEval>(make, true); };
        const TaskMaker tess = [make] { return std::make_unique<SrfUniformTess>(make, true, false); };
        const TaskMaker tessUV = [make] { return std::make_unique<SrfUniformTess>(make, true, true); };
        Register("ref_srf_D0/" + n, ref, true);
        Register("srf_point/" + n, point, true);
        Register("srf_grid/" + n, grid, true);
        Register("srf_grid_D1/" + n, gridD1, true);
        Register("srf_tess_250/" + n, tess, true);
        Register("srf_tess_250_uv/" + n, tessUV, true);
        gPairs.push_back({"point evaluation : reference D0, " + n, point, ref, false});
        gPairs.push_back({"grid evaluation : reference D0, " + n, grid, ref, false});
        gPairs.push_back({"grid with partials : reference D0, " + n, gridD1, ref, false});
        gPairs.push_back({"grid with partials : grid, " + n, gridD1, grid, false});
        gPairs.push_back({"250 x 250 mesh, normals : reference D0, " + n, tess, ref, false});
        gPairs.push_back({"250 x 250 mesh, normals, uv : reference D0, " + n, tessUV, ref, false});
    }
    for (bool rational : {false, true}) {
        const std::string n = rational ? "rational_cubic" : "cubic";
        const TaskMaker ref = [rational] { return std::make_unique<CrvReferenceD0>(rational); };
        const TaskMaker line = [rational] { return std::make_unique<CrvPolyline>(rational); };
        Register("ref_crv_D0/" + n, ref, true);
        Register("crv_polyline/" + n, line, true);
        gPairs.push_back({"polyline : reference D0, " + n, line, ref, false});
    }
    for (const Table &t : kMeshSurfaces)
        for (int e : {2, 3, 4}) {
            const double tol = std::pow(10.0, -e);
            const std::string n = std::string(t.Name) + "/1e-" + std::to_string(e);
            auto make = t.Make;
            const TaskMaker ours = [make, tol] { return std::make_unique<SrfAdaptive>(make, tol); };
            const TaskMaker ref = [make, tol] {
                return std::make_unique<SrfReferenceMesh>(make, tol);
            };
            Register("srf_adaptive/" + n, ours, true);
            Register("ref_mesh/" + n, ref, true);
            gPairs.push_back({"tolerance mesh : reference mesh, " + n, ours, ref, true});
        }
    for (const auto &c : kCrvInters) {
        const CrvInter k = c.Case;
        const TaskMaker ours = [k] { return std::make_unique<CrvInterOurs>(k); };
        const TaskMaker ref = [k] { return std::make_unique<CrvInterReference>(k); };
        Register(std::string("crv_inter/") + c.Name, ours, true);
        Register(std::string("ref_crv_inter/") + c.Name, ref, true);
        gPairs.push_back({std::string("curve-curve : reference, ") + c.Name, ours, ref, true,
                          "points"});
    }
    for (const auto &s : kSrfInters) {
        const SrfInter k = s.Case;
        const TaskMaker ours = [k] { return std::make_unique<SrfInterOurs>(k); };
        const TaskMaker ref = [k] { return std::make_unique<SrfInterReference>(k); };
        Register(std::string("srf_inter/") + s.Name, ours, true);
        Register(std::string("ref_srf_inter/") + s.Name, ref, true);
        gPairs.push_back({std::string("surface-surface : reference, ") + s.Name, ours, ref, true,
                          "points : curves"});
    }
}

// The solver's harder kinds (registered after the rest).
void RegisterKinds()
{
    const struct {
        const char *Name;
        PairKind Kind;
    } inters[] = {{"curves overlapping along a piece", PairKind::Overlap},
                  {"curves touching at a point", PairKind::Tangent}};
    for (const auto &k : inters) {
        const PairKind kind = k.Kind;
        const TaskMaker ours = [kind] { return std::make_unique<PairInterOurs>(kind); };
        const TaskMaker ref = [kind] { return std::make_unique<PairInterReference>(kind); };
        Register(std::string("crv_inter/") + k.Name, ours, true);
        Register(std::string("ref_crv_inter/") + k.Name, ref, true);
        gPairs.push_back({std::string("curve-curve : reference, ") + k.Name, ours, ref, true, "points"});
    }
    const TaskMaker md = [] { return std::make_unique<MinDistOurs>(); };
    const TaskMaker mdRef = [] { return std::make_unique<MinDistReference>(); };
    Register("crv_min_dist/separated space curves", md, true);
    Register("ref_crv_extrema/separated space curves", mdRef, true);
    gPairs.push_back({"minimal distance : reference extrema, space curves", md, mdRef, true, "cases"});
    for (const DistSurface &k : kDistSurfaces) {
        CagdSrfStruct *(*make)() = k.Make;
        const TaskMaker sp = [make] { return std::make_unique<SrfPointOurs>(make); };
        const TaskMaker spRef = [make] { return std::make_unique<SrfPointReference>(make); };
        Register(std::string("srf_point_dist/64 points, ") + k.Name, sp, true);
        Register(std::string("ref_srf_project/64 points, ") + k.Name, spRef, true);
        gPairs.push_back({std::string("point-surface distance : reference projection, 64 points, ") + k.Name, sp,
                          spRef, true, "points"});
    }
    const TaskMaker un = [] { return std::make_unique<UnionOurs>(); };
    const TaskMaker unRef = [] { return std::make_unique<UnionReference>(); };
    Register("mdl_union/cylinder and box", un, true);
    Register("ref_fuse/cylinder and box", unRef, true);
    gPairs.push_back({"model union : reference fuse, cylinder and box", un, unRef, true, "faces"});
}

double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// One run of each task in turn, the order alternating, for about Budget
// seconds: the median of the per-round ratios, which a change of load on
// a shared machine moves far less than separate medians. Also the median
// items per second of each and (ByTime) the items of one run each.
struct PairResult {
    double Ratio, OursRate, RefRate, OursSeconds, RefSeconds;
    long OursItems, RefItems;
};

double Median(std::vector<double> V)
{
    std::sort(V.begin(), V.end());
    return V.empty() ? 0.0 : V[V.size() / 2];
}

PairResult MeasurePair(const Pair &P, double Budget)
{
    std::unique_ptr<Task> a = P.Ours(), b = P.Reference();
    const auto timed = [](Task &T, long &Items) {
        const double t0 = ThreadSeconds();
        Items = T.Run();
        return ThreadSeconds() - t0;
    };
    long ia = 0, ib = 0;
    // Warm up both; slow ones (a run over half the budget) get one round.
    const int minRounds = timed(*a, ia) + timed(*b, ib) > 0.5 * Budget ? 1 : 5;
    std::vector<double> ratios, ta, tb;
    const double start = ThreadSeconds();
    for (int round = 0; round < minRounds || (ThreadSeconds() - start < Budget && round < 400);
         ++round) {
        double sa, sb;
        if (round % 2 == 0) {
            sa = timed(*a, ia);
            sb = timed(*b, ib);
        }
        else {
            sb = timed(*b, ib);
            sa = timed(*a, ia);
        }
        ta.push_back(sa);
        tb.push_back(sb);
        ratios.push_back(P.ByTime ? sb / sa : (ia / sa) / (ib / sb));
    }
    const double ma = Median(ta), mb = Median(tb);
    return {Median(ratios), ia / ma, ib / mb, ma, mb, ia, ib};
}

} // namespace

int main(int argc, char **argv)
{
    // --ratios_only: skip the Google Benchmark runs, print only the paired
    // ratios; --pair_budget=S: seconds per pair (default 1).
    std::vector<char *> args;
    bool ratiosOnly = false;
    double budget = 1.0;
    std::string filter;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--ratios_only") == 0)
            ratiosOnly = true;
        else if (std::strncmp(argv[i], "--pair_budget=", 14) == 0)
            budget = std::atof(argv[i] + 14);
        else if (std::strncmp(argv[i], "--pair_filter=", 14) == 0)
            filter = argv[i] + 14;
        else
            args.push_back(argv[i]);
    }
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    RegisterAll();
    RegisterKinds();
    if (!ratiosOnly)
        benchmark::RunSpecifiedBenchmarks();
    PrintAgreement();
    std::printf("\nPaired runs (one-core thread time, median of alternating rounds)\n");
    std::printf("%-58s %13s %13s %8s\n", "comparison", "ours", "reference", "ratio");
    for (const Pair &p : gPairs) {
        if (!filter.empty() && p.What.find(filter) == std::string::npos)
            continue;
        const PairResult r = MeasurePair(p, budget);
        if (p.ByTime)
            std::printf("%-58s %10.3f ms %10.3f ms %7.2fx  (%ld : %ld %s)\n", p.What.c_str(),
                        1e3 * r.OursSeconds, 1e3 * r.RefSeconds, r.Ratio, r.OursItems, r.RefItems,
                        p.Items);
        else
            std::printf("%-58s %11.3g/s %11.3g/s %7.2fx\n", p.What.c_str(), r.OursRate, r.RefRate,
                        r.Ratio);
        std::fflush(stdout);
    }
    benchmark::Shutdown();
    return 0;
}
