// Distances from a point to a curve or a surface: the global nearest or
// farthest point and all local extrema, with an optional preparation kept
// between queries (it remembers the freeform it was made for; a query on
// another one computes without it).
#include <algorithm>
#include <cmath>
#include <new>

#include "mvar/dist_form.h"
#include "mvar/dist_nearest.h"
#include "symb.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;
using namespace vorn::mvar::inter;
using zeros::Point;

// Finds where a point is nearest to or farthest from a curve or surface by solving for parameters
// at which the offset from the point is perpendicular to the tangents, then comparing those zeros
// with places the equations can miss: ends, edges, corners and creases. Build does the work that
// depends on the freeform alone, Equations adds the query point, and the solver's zeros become
// candidates. A nearest-point query on a surface tries branch and bound first and falls back to
// the candidates. A preparation keeps a copy of its freeform, and its stored data is used when
// that copy matches the queried one.
struct SymbDistCrvPointPrepStruct {
    CagdCrvStruct *Crv = nullptr;
    vorn::mvar::dist::PointDistForm Form;
};

// The three members belong together: Srf is the key SrfForm compares, and a match there also lets
// MvarDistSrfPoint use Nearest. Replacing one without the others would answer queries for the
// wrong surface.
struct MvarDistSrfPointPrepStruct {
    CagdSrfStruct *Srf = nullptr;
    vorn::mvar::dist::PointDistForm Form;
    vorn::mvar::dist::SrfNearest *Nearest = nullptr;
};

namespace vorn::mvar::dist {

double Dist3(const double *A, const double *B)
{
    return std::sqrt((A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) +
                     (A[2] - B[2]) * (A[2] - B[2]));
}

// Prepares, for each parameter direction d, the condition (x - P) . dx/dd = 0 split by its
// dependence on P: A[d] is the part without P and B[d][c] the factor of P[c]. For the line x(t) =
// (t, 0, 0) this gives A = t and B = (-1, 0, 0), so P = (0.3, 0, 0) leads to t - 0.3 = 0.
bool PointDistForm::Build(const MvarMVStruct *MV)
{
    Grid g;
    if (!ToGrid(MV, nullptr, g))
        return false;
    Dim = MV->Dim;
    const bool rational = CAGD_IS_RATIONAL_PT(MV->PType);
    const int coords = std::min(3, CAGD_NUM_OF_PT_COORD(MV->PType));
    std::vector<Grid> x;
    // The grid's first scalar is the weight for a rational type, so the coordinate number is
    // shifted by FirstCoord to get its index.
    for (int c = 1; c <= coords; ++c)
        x.push_back(ExtractCoord(g, c - FirstCoord(MV->PType)));
    Grid w;
    if (rational)
        w = ExtractCoord(g, 0);
    A.clear();
    B.clear();
    for (int d = 0; d < Dim; ++d) {
        std::vector<Grid> y;
        for (int c = 0; c < coords; ++c) {
            Grid dx = DeriveScalar(x[c], d);
            // Quotient rule without its denominator: for x = X / w the derivative is (X'w - Xw') /
            // w^2, and a nonzero factor does not move the zeros. Keeping just the numerator keeps
            // the condition polynomial.
            y.push_back(rational ? AddScalars(MultScalars(dx, w), MultScalars(x[c], DeriveScalar(w, d)), -1.0)
                                 : std::move(dx));
        }
        Grid a = MultScalars(x[0], y[0]);
        // Sums X . y over the coordinates. In the rational case the whole condition has been
        // multiplied by w once more, which is why the B terms below carry a factor w and this one
        // does not.
        for (int c = 1; c < coords; ++c)
            a = AddScalars(a, MultScalars(x[c], y[c]), 1.0);
        std::array<Grid, 3> b;
        for (int c = 0; c < 3; ++c) {
            if (c < coords)
                b[c] = rational ? MultScalars(w, y[c]) : y[c];
            else {
                // A missing coordinate gets a zero grid shaped like y[0], so Equations can index
                // three factors whatever the dimension of the freeform. The matching coordinate of
                // P then has no influence on the zeros.
                b[c] = y[0];
                std::fill(b[c].Data.begin(), b[c].Data.end(), 0.0);
            }
            // The sign of -P . y goes into the factor here, so Equations can simply add P[c] times
            // B.
            for (double &v : b[c].Data)
                v = -v;
        }
        A.push_back(std::move(a));
        B.push_back(std::move(b));
    }
    return true;
}

// Forms A[d] + P[0] B[d][0] + P[1] B[d][1] + P[2] B[d][2] = 0 for each direction: one equation for
// a curve, two for a surface. The stored grids are copied, so one form can serve many points.
// False means the system refused an equation.
bool PointDistForm::Equations(const double *P, double SubdivTol, double NumericTol, zeros::System &Out) const
{
    Out = NewSystem(SubdivTol, NumericTol);
    for (int d = 0; d < Dim; ++d) {
        Grid eq = A[d];
        for (int c = 0; c < 3; ++c)
            if (P[c] != 0.0)
                eq = AddScalars(eq, B[d][c], P[c]);
        if (!zeros::AddGrid(Out, std::move(eq), zeros::Kind::Equal))
            return false;
    }
    return true;
}

// Collects interior knots repeated at least Order - 1 times, where a spline may be merely
// continuous. With order 4, length 7 and knots 0 0 0 0 1 1 1 2 2 2 2, n is 7, the domain is [0, 2]
// and the run of three ones yields 1. For order 2 a single interior knot is enough.
std::vector<double> CornerParams(const double *KV, int Length, int Order, bool Periodic)
{
    std::vector<double> out;
    // A periodic knot vector has Order - 1 more control points in effect than Length says, which
    // moves the index of the domain's end.
    const int n = Length + (Periodic ? Order - 1 : 0);
    const double a = KV[Order - 1], b = KV[n];
    for (int i = Order; i < n;) {
        int j = i;
        while (j < n && KV[j] == KV[i])
            ++j;
        if (KV[i] > a && KV[i] < b && j - i >= Order - 1)
            out.push_back(KV[i]);
        // Jumps past the whole run, so a repeated knot is reported once.
        i = j;
    }
    return out;
}

std::vector<double> CrvCorners(const CagdCrvStruct *Crv)
{
    if (Crv->GType != CAGD_CBSPLINE_TYPE || Crv->Order < 2)
        return {};
    // Only where the tangent's direction jumps: a knot of a circle's arcs is
    // no corner even though the parametrisation is only C0 there.
    std::vector<double> out;
    double t0, t1;
    CrvDomain(Crv, t0, t1);
    // The step scales with the domain, so the two tangents are taken just beside the knot whatever
    // the size of the parameters.
    const double h = 1e-7 * (t1 - t0);
    for (double t : CornerParams(Crv->KnotVector, Crv->Length, Crv->Order, Crv->Periodic != FALSE)) {
        double a[3], b[3];
        // The dot product of unit tangents is the cosine of the turn, so 1 - 1e-8 corresponds to
        // about 1.4e-4 radians. A tangent that cannot be computed counts as a corner too: an extra
        // candidate costs one evaluation, a missed one could lose the extremum.
        if (!CagdCrvTangentToData(Crv, t - h, TRUE, a) || !CagdCrvTangentToData(Crv, t + h, TRUE, b) ||
            a[0] * b[0] + a[1] * b[1] + a[2] * b[2] < 1.0 - 1e-8)
            out.push_back(t);
    }
    return out;
}

// Lists the isolines on which an extremum need not satisfy the surface equations: the four edges,
// then the creases. Each entry holds the constant parameter and the direction that is constant.
std::vector<std::pair<double, CagdSrfDirType>> SrfSpecialIsos(const CagdSrfStruct *Srf)
{
    double dom[4];
    SrfDomain(Srf, dom);
    std::vector<std::pair<double, CagdSrfDirType>> out = {
        {dom[0], CAGD_CONST_U_DIR}, {dom[1], CAGD_CONST_U_DIR}, {dom[2], CAGD_CONST_V_DIR}, {dom[3], CAGD_CONST_V_DIR}};
    if (Srf->GType != CAGD_SBSPLINE_TYPE)
        return out;
    // A knot line is a crease when the normals on its two sides differ.
    auto crease = [&](double t, CagdSrfDirType Dir) {
        const bool u = Dir == CAGD_CONST_U_DIR;
        const double h = 1e-7 * (u ? dom[1] - dom[0] : dom[3] - dom[2]);
        // Nine stations along the line are compared, ends included, and one differing pair of
        // normals is enough. A station without a normal on both sides is passed over, unlike a
        // missing tangent in CrvCorners.
        for (int i = 0; i <= 8; ++i) {
            const double s = u ? dom[2] + (dom[3] - dom[2]) * i / 8.0 : dom[0] + (dom[1] - dom[0]) * i / 8.0;
            double a[3], b[3];
            const bool ok = u ? CagdSrfNormalToData(Srf, t - h, s, TRUE, a) && CagdSrfNormalToData(Srf, t + h, s, TRUE, b)
                              : CagdSrfNormalToData(Srf, s, t - h, TRUE, a) && CagdSrfNormalToData(Srf, s, t + h, TRUE, b);
            if (ok && a[0] * b[0] + a[1] * b[1] + a[2] * b[2] < 1.0 - 1e-8)
                return true;
        }
        return false;
    };
    for (double u : CornerParams(Srf->UKnotVector, Srf->ULength, Srf->UOrder, Srf->UPeriodic != FALSE))
        if (crease(u, CAGD_CONST_U_DIR))
            out.push_back({u, CAGD_CONST_U_DIR});
    for (double v : CornerParams(Srf->VKnotVector, Srf->VLength, Srf->VOrder, Srf->VPeriodic != FALSE))
        if (crease(v, CAGD_CONST_V_DIR))
            out.push_back({v, CAGD_CONST_V_DIR});
    return out;
}

namespace {

// Interior zeros of the extremum conditions, with or without a preparation.
bool CriticalParams(const MvarMVStruct *MV, const PointDistForm *Form, const double *P, double SubdivTol,
                    double NumericTol, std::vector<Point> &Out)
{
    // The local form must outlive the solve because Form is pointed at it. When the caller hands
    // in a form, MV is not read, so that form has to describe the same freeform.
    PointDistForm own;
    if (Form == nullptr) {
        if (!own.Build(MV))
            return false;
        Form = &own;
    }
    zeros::System s;
    if (!Form->Equations(P, SubdivTol, NumericTol, s))
        return false;
    bool complete = true;
    Out = zeros::SolvePoints(s, &complete);
    return true;
}

} // namespace

// Evaluates the ends, the corners and the solver's zeros and keeps the best. T and Dist are
// written once a candidate can be evaluated, so on false they still hold the caller's values.
bool CrvPointExtreme(const CagdCrvStruct *Crv, const PointDistForm *Form, const double *P, bool Min,
                     double SubdivTol, double &T, double &Dist)
{
    double t0, t1;
    if (!CrvDomain(Crv, t0, t1))
        return false;
    std::vector<double> cands = {t0, t1};
    const std::vector<double> corners = CrvCorners(Crv);
    // At a corner the derivative jumps, so the distance can be extreme there without any zero of
    // the equation.
    cands.insert(cands.end(), corners.begin(), corners.end());
    MVPtr mv(MvarCnvrtCrvToMV(Crv));
    std::vector<Point> crit;
    if (mv == nullptr || !CriticalParams(mv.get(), Form, P, SubdivTolOf(SubdivTol), 1e-10, crit))
        return false;
    for (const Point &c : crit)
        cands.push_back(c[0]);
    bool found = false;
    for (double t : cands) {
        double q[3];
        if (!CrvPoint(Crv, t, q))
            continue;
        const double d = Dist3(q, P);
        // The strict comparison keeps the earlier candidate on a tie. On a closed curve whose seam
        // is the answer, t0 wins over t1 because it was listed first. Testing found first keeps
        // Dist from being read before it is set.
        if (!found || (Min ? d < Dist : d > Dist)) {
            Dist = d;
            T = t;
            found = true;
        }
    }
    return found;
}

// Reduces edges and creases to curve problems: each special isoline contributes its own best
// point, which joins the interior zeros in one comparison. Corners of the domain are covered
// because they are ends of the edge curves.
bool SrfPointExtreme(const CagdSrfStruct *Srf, const PointDistForm *Form, const double *P, bool Min,
                     double SubdivTol, double NumericTol, double *UV, double &Dist)
{
    double dom[4];
    if (!SrfDomain(Srf, dom))
        return false;
    std::vector<Point> cands;
    MVPtr mv(MvarCnvrtSrfToMV(Srf));
    std::vector<Point> crit;
    if (mv == nullptr ||
        !CriticalParams(mv.get(), Form, P, SubdivTolOf(SubdivTol), NumericTolOf(NumericTol), crit))
        return false;
    cands = crit;
    const std::vector<std::pair<double, CagdSrfDirType>> isos = SrfSpecialIsos(Srf);
    for (const auto &iso : isos) {
        CrvPtr crv(CagdCrvFromSrf(Srf, iso.first, iso.second));
        double t = 0.0, d = 0.0, pole[3];
        // PointCurve catches an isoline collapsed to a single point, where a curve equation would
        // vanish along the whole length and give the solver nothing to isolate.
        if (crv != nullptr && PointCurve(crv.get(), pole)) {
            // A degenerate edge (a pole): any parameter along it.
            cands.push_back(iso.second == CAGD_CONST_U_DIR ? Point{iso.first, dom[2]} : Point{dom[0], iso.first});
            continue;
        }
        // The isoline is a different curve from the surface, so the surface's form cannot be
        // passed on and null makes the call build its own. One failed isoline fails the query,
        // since the best point might lie on it.
        if (crv == nullptr || !CrvPointExtreme(crv.get(), nullptr, P, Min, SubdivTol, t, d))
            return false;
        // Puts the curve's parameter back in the slot that varies: a line of constant u = 0.5 with
        // its best at t = 0.2 becomes (0.5, 0.2).
        cands.push_back(iso.second == CAGD_CONST_U_DIR ? Point{iso.first, t} : Point{t, iso.first});
    }
    bool found = false;
    for (const Point &c : cands) {
        double q[3];
        if (!SrfPoint(Srf, c[0], c[1], q))
            continue;
        const double d = Dist3(q, P);
        if (!found || (Min ? d < Dist : d > Dist)) {
            Dist = d;
            UV[0] = c[0];
            UV[1] = c[1];
            found = true;
        }
    }
    return found;
}

} // namespace vorn::mvar::dist

using namespace vorn::mvar::dist;

namespace {

// Compares the geometry with the stored copy, not the pointers, so an equal copy of the curve
// still benefits and a curve edited after the preparation does not match. The tolerance 1e-300
// amounts to exact equality.
const PointDistForm *CrvForm(const SymbDistCrvPointPrepStruct *Prep, const CagdCrvStruct *Crv)
{
    return Prep != nullptr && Prep->Crv != nullptr && CagdCrvsSame(Prep->Crv, Crv, 1e-300)
               ? &Prep->Form
               : nullptr;
}

const PointDistForm *SrfForm(const MvarDistSrfPointPrepStruct *Prep, const CagdSrfStruct *Srf)
{
    return Prep != nullptr && Prep->Srf != nullptr && CagdSrfsSame(Prep->Srf, Srf, 1e-300)
               ? &Prep->Form
               : nullptr;
}

} // namespace

extern "C" {

SymbDistCrvPointPrepStruct *SymbDistCrvPointPrep(const CagdCrvStruct *Crv)
try {
    if (Crv == nullptr) {
        VornSymbFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    auto *prep = new (std::nothrow) SymbDistCrvPointPrepStruct;
    MVPtr mv(MvarCnvrtCrvToMV(Crv));
    // The tests run left to right, so Build sees a valid mv and the copy is made last. On failure
    // the partly filled preparation goes to the free function, which accepts null.
    if (prep == nullptr || mv == nullptr || !prep->Form.Build(mv.get()) ||
        (prep->Crv = CagdCrvCopy(Crv)) == nullptr) {
        SymbDistCrvPointFree(prep);
        return nullptr;
    }
    return prep;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

void SymbDistCrvPointFree(SymbDistCrvPointPrepStruct *Prep)
try {
    if (Prep == nullptr)
        return;
    CagdCrvFree(Prep->Crv);
    delete Prep;
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// Returns a parameter of the curve, not a distance. Null input is reported and gives 0.0.
double SymbDistCrvPoint(const CagdCrvStruct *Crv, const SymbDistCrvPointPrepStruct *Prep,
                        const double *Pt, VornBType MinDist, double Epsilon, int Reserved)
try {
    (void)Reserved;
    if (Crv == nullptr || Pt == nullptr) {
        VornSymbFatalError(CAGD_ERR_UNDEF_CRV);
        return 0.0;
    }
    double t = 0.0, d = 0.0;
    if (!CrvPointExtreme(Crv, CrvForm(Prep, Crv), Pt, MinDist != FALSE, Epsilon, t, d)) {
        double t1;
        // Without an answer the start of the domain is returned, so the caller still gets a valid
        // parameter.
        CagdCrvDomain(Crv, &t, &t1);
    }
    return t;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Returns the solver's zeros together with the corners and, on an open curve, both ends, sorted by
// parameter. They are not classified as minima or maxima.
CagdPtStruct *SymbLclDistCrvPoint(const CagdCrvStruct *Crv, const SymbDistCrvPointPrepStruct *Prep,
                                  const double *Pt, double Epsilon)
try {
    if (Crv == nullptr || Pt == nullptr) {
        VornSymbFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    double t0, t1;
    MVPtr mv(MvarCnvrtCrvToMV(Crv));
    std::vector<Point> crit;
    PointDistForm own;
    const PointDistForm *form = CrvForm(Prep, Crv);
    if (mv == nullptr || !CrvDomain(Crv, t0, t1))
        return nullptr;
    if (form == nullptr) {
        if (!own.Build(mv.get()))
            return nullptr;
        form = &own;
    }
    zeros::System s;
    if (!form->Equations(Pt, SubdivTolOf(Epsilon), 1e-10, s))
        return nullptr;
    std::vector<double> params;
    for (const Point &p : zeros::SolvePoints(s))
        params.push_back(p[0]);
    for (double c : CrvCorners(Crv))
        params.push_back(c);
    // An open curve stops at its ends, so the distance is extreme there without a zero derivative.
    // The start of a closed curve is an ordinary point and has to qualify through the equation.
    if (!IsClosed(Crv)) {
        params.push_back(t0);
        params.push_back(t1);
    }
    else {
        // The end of a closed curve is its start: one extremum, not two.
        for (double &t : params)
            if (t1 - t <= 1e-9 * (t1 - t0))
                t = t0;
    }
    // Sorting brings equal parameters together, as unique needs, and makes b - a nonnegative in
    // its test. Duplicates arise when a corner is also a zero, or when the seam was found from
    // both sides.
    std::sort(params.begin(), params.end());
    params.erase(std::unique(params.begin(), params.end(),
                             [&](double a, double b) { return b - a <= 1e-12 * (t1 - t0); }),
                 params.end());
    return ParamsToPts(params);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarDistSrfPointPrepStruct *MvarDistSrfPointPrep(const CagdSrfStruct *Srf)
try {
    if (Srf == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    auto *prep = new (std::nothrow) MvarDistSrfPointPrepStruct;
    MVPtr mv(MvarCnvrtSrfToMV(Srf));
    if (prep == nullptr || mv == nullptr || !prep->Form.Build(mv.get()) ||
        (prep->Srf = CagdSrfCopy(Srf)) == nullptr || (prep->Nearest = NewSrfNearest(Srf)) == nullptr) {
        MvarDistSrfPointFree(prep);
        return nullptr;
    }
    return prep;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

void MvarDistSrfPointFree(MvarDistSrfPointPrepStruct *Prep)
try {
    if (Prep == nullptr)
        return;
    CagdSrfFree(Prep->Srf);
    FreeSrfNearest(Prep->Nearest);
    delete Prep;
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// Writes the answer to the caller's UV and returns that same pointer, so there is nothing to free;
// null means failure.
double *MvarDistSrfPoint(const CagdSrfStruct *Srf, const MvarDistSrfPointPrepStruct *Prep,
                         const double *Pt, int Reserved1, VornBType MinDist, double SubdivTol,
                         double NumericTol, void *Reserved2, double *UV, int Reserved3)
try {
    (void)Reserved1;
    (void)Reserved2;
    (void)Reserved3;
    if (Srf == nullptr || Pt == nullptr || UV == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    double d;
    if (MinDist) {
        // The nearest point by branch and bound over the patches (kept in
        // the preparation), minima on the boundary included.
        const bool kept = SrfForm(Prep, Srf) != nullptr;
        // Stays null when the preparation's patches are used, so the release below frees just what
        // this call made and leaves the preparation intact for later queries.
        SrfNearest *own = kept ? nullptr : NewSrfNearest(Srf);
        const SrfNearest *nearest = kept ? Prep->Nearest : own;
        const bool found = nearest != nullptr && NearestSrfPoint(*nearest, Pt, UV, d);
        FreeSrfNearest(own);
        if (found)
            return UV;
    }
    // Reached for the farthest point, and for the nearest one when branch and bound gave no
    // answer.
    return SrfPointExtreme(Srf, SrfForm(Prep, Srf), Pt, MinDist != FALSE, SubdivTol, NumericTol, UV, d)
               ? UV
               : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Gives the solver's zeros as they are. Edges, creases and surface corners are not added here, in
// contrast to the curve version.
MvarPtStruct *MvarLclDistSrfPoint(const CagdSrfStruct *Srf, const MvarDistSrfPointPrepStruct *Prep,
                                  const double *Pt, int Reserved, double SubdivTol, double NumericTol)
try {
    (void)Reserved;
    if (Srf == nullptr || Pt == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    PointDistForm own;
    const PointDistForm *form = SrfForm(Prep, Srf);
    if (form == nullptr) {
        MVPtr mv(MvarCnvrtSrfToMV(Srf));
        if (mv == nullptr || !own.Build(mv.get()))
            return nullptr;
        form = &own;
    }
    zeros::System s;
    if (!form->Equations(Pt, SubdivTolOf(SubdivTol), NumericTolOf(NumericTol), s))
        return nullptr;
    return ToMvarPoints(zeros::SolvePoints(s));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
