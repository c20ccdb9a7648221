// Points equidistant from three planar primitives, on the zero solver. Each
// curve-like primitive Ci gets a parameter ti with the foot condition
// (c - Ci) . Ci' = 0; a point has no parameter. The centre c = (x, y) is
// free in the outer extent's square, and |c - F1|^2 = |c - F2|^2 =
// |c - F3|^2 for the feet Fi.
#include <algorithm>
#include <cmath>

#include "mvar/inter_common.h"
#include "mvar/planar_common.h"
#include "mvar_skel2d.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;
using namespace vorn::mvar::inter;
using zeros::Point;

namespace
{

// Turns each of three primitives into a fixed point or a polynomial curve, states the equidistance
// conditions as multivariate equations, solves them, and returns the solutions as a linked list of
// centres with their three contact points. The tolerances and sizes live in one shared settings
// object that the setters change and later solves read, so they must be set before the call. The
// caller releases the result with the list-freeing function. A null result can mean either that no
// point was found or that a step failed.
struct Skel2DSettings {
    double Epsilon = 1e-8, FineNess = 300, OuterExtent = 100, SubdivTol = 1e-3, NumericTol = 1e-10;
};

Skel2DSettings &Settings()
{
    static Skel2DSettings settings;
    return settings;
}

// Returns the previous value whether or not it was replaced. Zero, negative, infinite and NaN
// values are ignored, so passing 0 reads a setting without changing it.
double Replace(double &Value, double New)
{
    const double old = Value;
    if (New > 0 && std::isfinite(New))
        Value = New;
    return old;
}

// What the solver sees of a primitive: a fixed point, or a polynomial E2
// curve whose parameter is an unknown.
struct Skel2DStand {
    // Decides which of the other members counts: P when true, Crv when false.
    bool IsPoint = false;
    double P[2] = {0, 0};
    CrvPtr Crv;
};

// A polynomial cubic stand-in for an arc or a rational curve.
CrvPtr Polynomial(const CagdCrvStruct *Crv)
{
    // The default FineNess of 300 gives 30; 50 would give 5 and is raised to 8, and 1000 would
    // give 100 and is cut to 64.
    const int size = std::clamp(static_cast<int>(Settings().FineNess / 10), 8, 64);
    CrvPtr fit(BspCrvFitLstSqr(Crv, 4, size, FALSE, CAGD_CHORD_LEN_PARAM, TRUE, FALSE, nullptr));
    return fit != nullptr ? PlanarBsp(fit.get()) : CrvPtr(nullptr);
}

// False means the primitive is missing, degenerate or could not be converted, and Out must then
// not be used.
bool MakeStand(const MvarSkel2DPrimStruct *Prim, Skel2DStand &Out)
{
    if (Prim == nullptr)
        return false;
    switch (Prim->Type) {
    case MVAR_SK2D_PRIM_POINT:
        Out.IsPoint = true;
        Out.P[0] = Prim->Pt[0];
        Out.P[1] = Prim->Pt[1];
        return true;
    case MVAR_SK2D_PRIM_LINE: {
        const double len = std::hypot(Prim->Dir[0], Prim->Dir[1]);
        if (!(len > 0))
            return false;
        // Long enough that every centre in the extent has its foot inside.
        const double reach = std::hypot(Prim->Pt[0], Prim->Pt[1]) + 2 * Settings().OuterExtent;
        Out.Crv = CrvPtr(BspCrvNew(2, 2, CAGD_PT_E2_TYPE));
        if (Out.Crv == nullptr)
            return false;
        // Dividing by len makes the reach a true distance whatever the length of Dir. With Pt (30,
        // 40) and extent 100 the reach is 250, while a centre lies at most about 141.4 from the
        // origin, hence 191.4 from Pt, and its foot is no farther than that.
        for (int c = 0; c < 2; ++c) {
            Out.Crv->Points[c + 1][0] = Prim->Pt[c] - reach * Prim->Dir[c] / len;
            Out.Crv->Points[c + 1][1] = Prim->Pt[c] + reach * Prim->Dir[c] / len;
        }
        BspKnotUniformOpen(2, 2, Out.Crv->KnotVector);
        return true;
    }
    case MVAR_SK2D_PRIM_ARC: {
        if (!(Prim->Radius > 0))
            return false;
        CrvPtr arc(CagdCrvCreateArc(Prim->Center, Prim->Radius, Prim->StartAngle, Prim->EndAngle));
        Out.Crv = arc != nullptr ? Polynomial(arc.get()) : CrvPtr(nullptr);
        return Out.Crv != nullptr;
    }
    case MVAR_SK2D_PRIM_CRV:
        if (Prim->Crv == nullptr)
            return false;
        // Only rational curves are approximated; a polynomial one keeps its shape in the plane.
        Out.Crv =
            CAGD_IS_RATIONAL_PT(Prim->Crv->PType) ? Polynomial(Prim->Crv) : PlanarBsp(Prim->Crv);
        return Out.Crv != nullptr;
    }
    return false;
}

} // namespace

extern "C" {

double MvarSkel2DSetEpsilon(double Epsilon)
{
    return Replace(Settings().Epsilon, Epsilon);
}

double MvarSkel2DSetFineNess(double FineNess)
{
    return Replace(Settings().FineNess, FineNess);
}

double MvarSkel2DSetOuterExtent(double OuterExtent)
{
    return Replace(Settings().OuterExtent, OuterExtent);
}

// Each tolerance is replaced on its own, so one bad value does not block the other. Only the old
// subdivision tolerance is returned.
double MvarSkel2DSetMZeroTols(double SubdivTol, double NumericTol)
{
    Replace(Settings().NumericTol, NumericTol);
    return Replace(Settings().SubdivTol, SubdivTol);
}

void MvarSkel2DInter3PrimsFreeList(MvarSkel2DInter3PrimsStruct *List)
{
    while (List != nullptr) {
        MvarSkel2DInter3PrimsStruct *next = List->Pnext;
        VornFree(List);
        List = next;
    }
}

MvarSkel2DInter3PrimsStruct *MvarSkel2DInter3Prims(const MvarSkel2DPrimStruct *Prim1,
                                                   const MvarSkel2DPrimStruct *Prim2,
                                                   const MvarSkel2DPrimStruct *Prim3)
try {
    const MvarSkel2DPrimStruct *prims[3] = {Prim1, Prim2, Prim3};
    Skel2DStand stands[3];
    for (int i = 0; i < 3; ++i)
        if (!MakeStand(prims[i], stands[i])) {
            VornMvarFatalError(prims[i] == nullptr ? CAGD_ERR_UNDEF_CRV : CAGD_ERR_OUT_OF_RANGE);
            return nullptr;
        }
    const Skel2DSettings &set = Settings();
    // Curve parameters first, in primitive order, then x and y.
    int dir[3] = {-1, -1, -1}, dim = 0;
    // Points take no unknown and keep -1. For a line, a point and a curve, dir becomes 0, -1, 1, x
    // is unknown 2, y is unknown 3 and dim is 4.
    for (int i = 0; i < 3; ++i)
        if (!stands[i].IsPoint)
            dir[i] = dim++;
    const int xDir = dim;
    dim += 2;
    const double e = set.OuterExtent;
    // The two lines trace (x, 0) and (0, y); their sum further down is the free centre (x, y).
    CrvPtr xs = Coordinate(1, -e, e), ys = Coordinate(2, -e, e);
    if (xs == nullptr || ys == nullptr)
        return nullptr;
    MVPtr m[3];
    for (int i = 0; i < 3; ++i)
        if (dir[i] >= 0 && (m[i] = CrvToMV(stands[i].Crv.get(), dim, dir[i])) == nullptr)
            return nullptr;
    MVPtr x = CrvToMV(xs.get(), dim, xDir), y = CrvToMV(ys.get(), dim, xDir + 1);
    if (x == nullptr || y == nullptr)
        return nullptr;
    // The entries of m that belong to points are still null here.
    AlignDomains({&m[0], &m[1], &m[2], &x, &y});
    MVPtr centre(MvarMVAdd(x.get(), y.get()));
    if (centre == nullptr)
        return nullptr;
    std::vector<MVPtr> eqs;
    MVPtr squares[3];
    for (int i = 0; i < 3; ++i) {
        MVPtr foot = dir[i] >= 0 ? nullptr : ConstantMV(centre.get(), stands[i].P, 2);
        const MvarMVStruct *f = dir[i] >= 0 ? m[i].get() : foot.get();
        MVPtr diff = f != nullptr ? Difference(centre.get(), f) : nullptr;
        if (diff == nullptr)
            return nullptr;
        // Perpendicularity holds at a nearest and at a farthest foot alike, so a solution may use
        // either. A point primitive adds no such equation.
        if (dir[i] >= 0) {
            MVPtr tangent = Derivative(m[i].get(), dir[i]);
            MVPtr normal = tangent != nullptr ? DotNumerator(diff.get(), tangent.get()) : nullptr;
            if (normal == nullptr)
                return nullptr;
            eqs.push_back(std::move(normal));
        }
        if ((squares[i] = DotNumerator(diff.get(), diff.get())) == nullptr)
            return nullptr;
    }
    // Comparing the second and third squared distances with the first is enough, since their
    // equality to each other follows. Together with one foot condition per curve this gives as
    // many equations as unknowns: three curves make 5 of each.
    for (int i = 1; i < 3; ++i) {
        MVPtr equal(MvarMVSub(squares[0].get(), squares[i].get()));
        if (equal == nullptr)
            return nullptr;
        eqs.push_back(std::move(equal));
    }
    zeros::System s = NewSystem(set.SubdivTol, set.NumericTol);
    if (!AddAll(s, eqs))
        return nullptr;
    std::vector<Point> pts = zeros::SolvePoints(s);
    MergePoints(pts, std::max(set.SubdivTol, 1e-8));
    // The tail pointer keeps the solver's order, and zeroed nodes leave the list terminated after
    // every append.
    MvarSkel2DInter3PrimsStruct *head = nullptr, **tail = &head;
    for (const Point &p : pts) {
        MvarSkel2DInter3PrimsStruct sol = {};
        sol.PtSkel[0] = p[static_cast<size_t>(xDir)];
        sol.PtSkel[1] = p[static_cast<size_t>(xDir) + 1];
        for (int i = 0; i < 3; ++i) {
            if (dir[i] < 0) {
                sol.PtPrim[i][0] = stands[i].P[0];
                sol.PtPrim[i][1] = stands[i].P[1];
            } else {
                double q[3] = {0, 0, 0};
                CagdCrvEvalToE3(stands[i].Crv.get(), p[static_cast<size_t>(dir[i])], q);
                sol.PtPrim[i][0] = q[0];
                sol.PtPrim[i][1] = q[1];
            }
        }
        // One junction found twice (within Epsilon) is kept once.
        bool again = false;
        // Only the centres are compared, so solutions with the same centre but different curve
        // parameters collapse too, and the contact points of the first one found are kept.
        for (const MvarSkel2DInter3PrimsStruct *o = head; o != nullptr && !again; o = o->Pnext)
            again = std::hypot(o->PtSkel[0] - sol.PtSkel[0], o->PtSkel[1] - sol.PtSkel[1]) <=
                    set.Epsilon;
        if (again)
            continue;
        auto *node = static_cast<MvarSkel2DInter3PrimsStruct *>(VornMalloc(sizeof(sol)));
        // When memory runs out the points gathered so far are still returned.
        if (node == nullptr)
            break;
        *node = sol;
        *tail = node;
        tail = &node->Pnext;
    }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
