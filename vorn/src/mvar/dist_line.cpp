// Distances between lines and curves or surfaces: a planar curve against
// the line a x + b y + c = 0 (its signed distance is a scalar rational
// function of t), and a surface (or, on its boundary, a curve) against a
// line in space, whose distance's gradient vanishes where the part of
// F - P orthogonal to the line is orthogonal to the tangents too.
#include <algorithm>
#include <cmath>

#include "mvar/dist_form.h"
#include "symb.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;
using namespace vorn::mvar::inter;
using namespace vorn::mvar::dist;
using zeros::Point;

namespace {

// The scalar a x + b y + c of a curve, homogeneous (weights kept).
MVPtr SignedLineFunction(const CagdCrvStruct *Crv, const double *Line)
{
    MVPtr mv(MvarCnvrtCrvToMV(Crv));
    if (mv == nullptr)
        return nullptr;
    const bool rational = CAGD_IS_RATIONAL_PT(mv->PType);
    // Taken only for its shape: a scalar over the same domain and mesh, whose control values the
    // loop below overwrites.
    MVPtr f(MvarMVScalarOfCoord(mv.get(), 1));
    if (f == nullptr)
        return nullptr;
    const int n = MVAR_CTL_MESH_LENGTH(mv.get()), coords = CAGD_NUM_OF_PT_COORD(mv->PType);
    for (int i = 0; i < n; ++i) {
        // With x = X / w and y = Y / w, the sum a X + b Y + c w is the signed value times w. For
        // the line (1, 0, -2) and a control point X = 6, w = 2 it gives 6 - 4 = 2, and 2 / 2 = 1 =
        // 3 - 2.
        const double w = rational ? mv->Points[0][i] : 1.0;
        // A curve with one coordinate has no second array to read; its y counts as zero.
        const double y = coords >= 2 ? mv->Points[2][i] : 0.0;
        f->Points[1][i] = Line[0] * mv->Points[1][i] + Line[1] * y + Line[2] * w;
    }
    if (!rational)
        return f;
    // The same weights: a P1 scalar.
    MVPtr out(MvarMVCopy(mv.get()));
    // The copy keeps the weights in Points[0]. Coordinates from 2 up are released and the first is
    // replaced, so the point type has to become P1 to match the arrays that remain.
    if (out == nullptr)
        return nullptr;
    for (int c = 2; c <= coords; ++c) {
        VornFree(out->Points[c]);
        out->Points[c] = nullptr;
    }
    std::copy(f->Points[1], f->Points[1] + n, out->Points[1]);
    out->PType = CAGD_PT_P1_TYPE;
    return out;
}

// A rational value comes back as weight then numerator and needs the division; a polynomial one is
// already in the first slot.
double SignedValue(const MvarMVStruct *F, double T)
{
    double buf[CAGD_MAX_PT_SIZE];
    if (!MvarMVEvalToData(F, &T, buf))
        return 0.0;
    return CAGD_IS_RATIONAL_PT(F->PType) ? buf[1] / buf[0] : buf[0];
}

// Zeros of F (Crossings) and of its derivative (Extrema), sorted.
bool LineParams(const CagdCrvStruct *Crv, const double *Line, double Eps, bool Crossings, bool Extrema,
                std::vector<double> &Out)
{
    // Results are appended to Out, and both kinds of root end up in one list with nothing to tell
    // them apart.
    MVPtr f = SignedLineFunction(Crv, Line);
    if (f == nullptr)
        return false;
    const double sub = SubdivTolOf(Eps);
    if (Crossings) {
        zeros::System s = NewSystem(sub, 1e-10);
        if (!zeros::AddMV(s, f.get(), zeros::Kind::Equal))
            return false;
        for (const Point &p : zeros::SolvePoints(s))
            Out.push_back(p[0]);
    }
    if (Extrema) {
        // This is the derivative of the signed value, not of its magnitude, so a plain crossing is
        // no root here, while a point where the curve touches the line is a root of both systems.
        MVPtr df(MvarMVDerive(f.get(), 0));
        zeros::System s = NewSystem(sub, 1e-10);
        if (df == nullptr || !zeros::AddMV(s, df.get(), zeros::Kind::Equal))
            return false;
        for (const Point &p : zeros::SolvePoints(s))
            Out.push_back(p[0]);
    }
    double t0, t1;
    if (!CrvDomain(Crv, t0, t1))
        return false;
    // The end of a closed curve is its start: one parameter, not two.
    if (IsClosed(Crv))
        for (double &t : Out)
            if (t1 - t <= 1e-9 * (t1 - t0))
                t = t0;
    // Sorting brings equal parameters together, which unique needs, and makes b - a non-negative.
    // It must follow the closed-curve step: on [0, 1], roots 0 and 1 both become 0 and one is
    // left.
    std::sort(Out.begin(), Out.end());
    Out.erase(std::unique(Out.begin(), Out.end(), [&](double a, double b) { return b - a <= 1e-12 * (t1 - t0); }),
              Out.end());
    return true;
}

// The conditions g . dF/dx_d = 0, g the part of F - P orthogonal to the unit
// direction D, for every direction of F (a curve or surface multivariate).
bool LineConditions(const MvarMVStruct *F, const double *P, const double *D, double SubdivTol,
                    double NumericTol, zeros::System &S)
{
    // The point and the direction become constant multivariates over F's domain, so that g = r -
    // (r . D) D can be formed symbolically. This holds only for a unit D: r = (3, 4, 0) and D =
    // (1, 0, 0) give g = (0, 4, 0).
    MVPtr p = ConstantMV(F, P, 3);
    MVPtr r = p != nullptr ? MVPtr(MvarMVSub(F, p.get())) : nullptr;
    if (r == nullptr)
        return false;
    MVPtr along(MvarMVVecDotProd(r.get(), D));
    MVPtr dvec = ConstantMV(F, D, 3);
    MVPtr proj = along != nullptr && dvec != nullptr ? MVPtr(MvarMVMult(along.get(), dvec.get())) : nullptr;
    MVPtr g = proj != nullptr ? MVPtr(MvarMVSub(r.get(), proj.get())) : nullptr;
    if (g == nullptr)
        return false;
    // Whatever S held is replaced. One equation per direction of F follows, as many as there are
    // unknowns.
    S = NewSystem(SubdivTolOf(SubdivTol), NumericTolOf(NumericTol));
    for (int d = 0; d < F->Dim; ++d) {
        MVPtr tangent(MvarMVDerive(F, d));
        // The plain tangent is enough: the derivative of |g|^2 is 2 g . dg, and dg differs from dF
        // only by a multiple of D, to which g is orthogonal.
        MVPtr eq = tangent != nullptr ? DotNumerator(g.get(), tangent.get()) : nullptr;
        if (eq == nullptr || !zeros::AddMV(S, eq.get(), zeros::Kind::Equal))
            return false;
    }
    return true;
}

// D must have unit length, since the component along it is removed without dividing by |D|^2.
double PointLineDist(const double *Q, const double *P, const double *D)
{
    double r[3] = {Q[0] - P[0], Q[1] - P[1], Q[2] - P[2]};
    const double a = r[0] * D[0] + r[1] * D[1] + r[2] * D[2];
    for (int c = 0; c < 3; ++c)
        r[c] -= a * D[c];
    return std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
}

bool UnitDir(const double *Dir, double *D)
{
    const double len = std::sqrt(Dir[0] * Dir[0] + Dir[1] * Dir[1] + Dir[2] * Dir[2]);
    // Written as a negation so that a NaN length is rejected together with a zero one.
    if (!(len > 0.0)) {
        VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
        return false;
    }
    for (int c = 0; c < 3; ++c)
        D[c] = Dir[c] / len;
    return true;
}

// Extreme distance of a curve to a spatial line: the ends, the corners and
// the interior critical points.
bool CrvLineExtreme(const CagdCrvStruct *Crv, const double *P, const double *D, bool Min, double SubdivTol,
                    double &T, double &Dist)
{
    double t0, t1;
    MVPtr mv(MvarCnvrtCrvToMV(Crv));
    zeros::System s;
    if (mv == nullptr || !CrvDomain(Crv, t0, t1) || !LineConditions(mv.get(), P, D, SubdivTol, 1e-10, s))
        return false;
    // The extreme over a closed interval can lie at an end or a corner, where the derivative need
    // not vanish, so these compete with the roots.
    std::vector<double> cands = {t0, t1};
    for (double c : CrvCorners(Crv))
        cands.push_back(c);
    for (const Point &p : zeros::SolvePoints(s))
        cands.push_back(p[0]);
    bool found = false;
    for (double t : cands) {
        double q[3];
        if (!CrvPoint(Crv, t, q))
            continue;
        const double d = PointLineDist(q, P, D);
        // The first candidate that evaluates seeds Dist, so the caller's initial value is not
        // read. On a tie the earlier candidate stays.
        if (!found || (Min ? d < Dist : d > Dist)) {
            Dist = d;
            T = t;
            found = true;
        }
    }
    return found;
}

} // namespace

extern "C" {

// Returns a curve parameter, not a distance. Ends and corners are added to the smooth extrema
// before the comparison.
double SymbDistCrvLine(const CagdCrvStruct *Crv, const double *Line, VornBType MinDist)
try {
    if (Crv == nullptr || Line == nullptr) {
        VornSymbFatalError(CAGD_ERR_UNDEF_CRV);
        return 0.0;
    }
    double t0 = 0.0, t1 = 1.0;
    if (!CrvDomain(Crv, t0, t1))
        return 0.0;
    std::vector<double> crossings, extrema;
    // A crossing has distance zero and cannot be beaten; the list is sorted, so the smallest such
    // parameter is returned.
    if (MinDist && LineParams(Crv, Line, 1e-3, true, false, crossings) && !crossings.empty())
        return crossings.front();
    if (!LineParams(Crv, Line, 1e-3, false, true, extrema))
        return t0;
    MVPtr f = SignedLineFunction(Crv, Line);
    extrema.push_back(t0);
    extrema.push_back(t1);
    for (double c : CrvCorners(Crv))
        extrema.push_back(c);
    // Both seeds lose to any finite magnitude, so the first candidate replaces them.
    double best = t0, bestDist = MinDist ? HUGE_VAL : -1.0;
    for (double t : extrema) {
        // The magnitude is the distance times sqrt(a^2 + b^2), a constant factor that leaves the
        // order unchanged. For the line (3, 4, 0) the point (1, 1) gives 7, its distance being 7 /
        // 5.
        const double d = std::fabs(SignedValue(f.get(), t));
        if (MinDist ? d < bestDist : d > bestDist) {
            bestDist = d;
            best = t;
        }
    }
    return best;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Lists the requested crossings and smooth extrema in increasing order; domain ends and corners
// are not added as such.
CagdPtStruct *SymbLclDistCrvLine(const CagdCrvStruct *Crv, const double *Line, double Epsilon,
                                 VornBType InterPts, VornBType ExtremPts)
try {
    if (Crv == nullptr || Line == nullptr) {
        VornSymbFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    std::vector<double> params;
    if (!LineParams(Crv, Line, Epsilon, InterPts != FALSE, ExtremPts != FALSE, params))
        return nullptr;
    return ParamsToPts(params);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// On success the result is the caller's own UV array, not new memory; on failure it is null and UV
// is left unwritten.
double *MvarDistSrfLine(const CagdSrfStruct *Srf, const double *LinePt, const double *LineDir,
                        VornBType MinDist, double SubdivTol, double NumericTol, double *UV)
try {
    double d[3];
    if (Srf == nullptr || LinePt == nullptr || LineDir == nullptr || UV == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    if (!UnitDir(LineDir, d))
        return nullptr;
    if (MinDist) {
        // An intersection means distance zero, so the first one settles the minimum without
        // solving for critical points.
        vorn::mvar::MvPtPtr hits(MvarLineSrfInter(LinePt, d, Srf, SubdivTol, NumericTol));
        if (hits != nullptr) {
            UV[0] = hits->Pt[0];
            UV[1] = hits->Pt[1];
            return UV;
        }
    }
    double dom[4];
    MVPtr mv(MvarCnvrtSrfToMV(Srf));
    zeros::System s;
    if (mv == nullptr || !SrfDomain(Srf, dom) || !LineConditions(mv.get(), LinePt, d, SubdivTol, NumericTol, s))
        return nullptr;
    std::vector<Point> cands = zeros::SolvePoints(s);
    // On the boundary the two surface conditions need not hold, so each edge is solved as a curve.
    // The edges' ends bring in the four corners of the domain.
    const std::pair<double, CagdSrfDirType> isos[4] = {
        {dom[0], CAGD_CONST_U_DIR}, {dom[1], CAGD_CONST_U_DIR}, {dom[2], CAGD_CONST_V_DIR}, {dom[3], CAGD_CONST_V_DIR}};
    for (const auto &iso : isos) {
        CrvPtr crv(CagdCrvFromSrf(Srf, iso.first, iso.second));
        double t = 0.0, dist = 0.0;
        // The fixed parameter goes back into its own slot: t = 0.2 on the edge u = 1 becomes (1,
        // 0.2), on the edge v = 1 it becomes (0.2, 1).
        if (crv != nullptr && CrvLineExtreme(crv.get(), LinePt, d, MinDist != FALSE, SubdivTol, t, dist))
            cands.push_back(iso.second == CAGD_CONST_U_DIR ? Point{iso.first, t} : Point{t, iso.first});
    }
    bool found = false;
    double best = 0.0;
    for (const Point &c : cands) {
        double q[3];
        if (!SrfPoint(Srf, c[0], c[1], q))
            continue;
        // Distances are measured again on the surface itself, so interior and edge candidates are
        // compared on the same terms.
        const double dist = PointLineDist(q, LinePt, d);
        if (!found || (MinDist ? dist < best : dist > best)) {
            best = dist;
            UV[0] = c[0];
            UV[1] = c[1];
            found = true;
        }
    }
    return found ? UV : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Returns the solutions of the orthogonality conditions alone, so minima, maxima and saddles come
// unmarked, and boundary extremes that do not meet the conditions are absent.
MvarPtStruct *MvarLclDistSrfLine(const CagdSrfStruct *Srf, const double *LinePt, const double *LineDir,
                                 double SubdivTol, double NumericTol)
try {
    double d[3];
    if (Srf == nullptr || LinePt == nullptr || LineDir == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    MVPtr mv(MvarCnvrtSrfToMV(Srf));
    zeros::System s;
    // The order matters: UnitDir fills d before LineConditions reads it.
    if (!UnitDir(LineDir, d) || mv == nullptr || !LineConditions(mv.get(), LinePt, d, SubdivTol, NumericTol, s))
        return nullptr;
    return ToMvarPoints(zeros::SolvePoints(s));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
