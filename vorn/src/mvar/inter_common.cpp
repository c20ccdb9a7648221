// Shared pieces of the intersection, contact and distance functions (inter_common.h).
#include "mvar/inter_common.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <Eigen/Dense>

namespace vorn::mvar::inter {

// Turns a curve into a function of Dim variables that depends on variable Start alone. With Dim =
// 3 and Start = 2 the result is f(x0, x1, x2) = C(x2), which can be combined with a surface over
// variables 0 and 1. The caller owns the result; null means a conversion failed.
MVPtr CrvToMV(const CagdCrvStruct *Crv, int Dim, int Start)
{
    MVPtr mv(MvarCnvrtCrvToMV(Crv));
    if (mv == nullptr)
        return nullptr;
    if (Dim == 1)
        return mv;
    return MVPtr(MvarPromoteMVToMV2(mv.get(), Dim, Start));
}

// The surface's u and v become variables Start and Start + 1 of Dim, so Dim = 4 and Start = 2
// leave variables 0 and 1 free for another surface.
MVPtr SrfToMV(const CagdSrfStruct *Srf, int Dim, int Start)
{
    MVPtr mv(MvarCnvrtSrfToMV(Srf));
    if (mv == nullptr)
        return nullptr;
    if (Dim == 2)
        return mv;
    return MVPtr(MvarPromoteMVToMV2(mv.get(), Dim, Start));
}

// Gives multivariates that are constant in a direction the domain of one that varies there, so
// that they can be combined. All of them must have the same number of variables. If one varies
// over [2, 5] in direction 0 and another is constant there over [0, 1], the second gets the knots
// 2 and 5. Null entries are skipped.
void AlignDomains(std::initializer_list<MVPtr *> MVs)
{
    const MvarMVStruct *first = nullptr;
    for (MVPtr *mv : MVs)
        if (*mv != nullptr) {
            first = mv->get();
            break;
        }
    if (first == nullptr)
        return;
    for (int d = 0; d < first->Dim; ++d) {
        double a = 0.0, b = 1.0;
        bool owned = false;
        // The first multivariate that really varies in direction d decides the domain; an order
        // and length of 1 mean it is constant there.
        for (MVPtr *mv : MVs)
            if (*mv != nullptr && ((*mv)->Lengths[d] > 1 || (*mv)->Orders[d] > 1) &&
                MvarMVDomain(mv->get(), &a, &b, d)) {
                owned = true;
                break;
            }
        if (!owned || (a == 0.0 && b == 1.0))
            continue;
        for (MVPtr *mv : MVs) {
            if (*mv == nullptr || (*mv)->Lengths[d] != 1 || (*mv)->Orders[d] != 1)
                continue;
            // Only a B-spline carries knots that can be rewritten, so other types are converted
            // first. A failed conversion leaves a null entry for the caller to detect.
            if ((*mv)->GType != MVAR_BSPLINE_TYPE) {
                MVPtr bezier;
                const MvarMVStruct *src = NonPower(mv->get(), bezier);
                mv->reset(src != nullptr ? MvarCnvrtBzr2BspMV(src) : nullptr);
                if (*mv == nullptr)
                    continue;
            }
            (*mv)->KnotVectors[d][0] = a;
            (*mv)->KnotVectors[d][1] = b;
        }
    }
}

bool SplitCoords(const MvarMVStruct *MV, int Count, Coords &Out)
{
    Out.X.clear();
    const int have = CAGD_NUM_OF_PT_COORD(MV->PType);
    for (int c = 1; c <= Count; ++c) {
        MVPtr x(MvarMVScalarOfCoord(MV, std::min(c, have)));
        if (x == nullptr)
            return false;
        // A coordinate the point type lacks is made from the last one it has, only to get a mesh
        // of the right shape, and then zeroed. A planar curve asked for three coordinates thus
        // gets z = 0.
        if (c > have)
            for (int i = 0; i < MVAR_CTL_MESH_LENGTH(x.get()); ++i)
                x->Points[1][i] = 0.0;
        Out.X.push_back(std::move(x));
    }
    // W stays null for a polynomial form, and DiffEquations uses that to skip the multiplication
    // by a weight.
    Out.W.reset();
    if (CAGD_IS_RATIONAL_PT(MV->PType)) {
        Out.W.reset(MvarMVScalarOfCoord(MV, 0));
        if (Out.W == nullptr)
            return false;
    }
    return true;
}

bool DiffEquations(const MvarMVStruct *A, const MvarMVStruct *B, int Count, std::vector<MVPtr> &Out)
{
    // With A = Xa / Wa and B = Xb / Wb, each equation is Xa Wb - Xb Wa, which is zero exactly
    // where the coordinates agree, as long as the weights are not zero. For Xa = 2, Wa = 1, Xb =
    // 6, Wb = 3 it is 2 * 3 - 6 * 1 = 0. The equations are appended to Out, which is not cleared.
    Coords a, b;
    if (!SplitCoords(A, Count, a) || !SplitCoords(B, Count, b))
        return false;
    for (int c = 0; c < Count; ++c) {
        MVPtr xa = b.W != nullptr ? MVPtr(MvarMVMult(a.X[c].get(), b.W.get())) : std::move(a.X[c]);
        MVPtr xb = a.W != nullptr ? MVPtr(MvarMVMult(b.X[c].get(), a.W.get())) : std::move(b.X[c]);
        if (xa == nullptr || xb == nullptr)
            return false;
        MVPtr eq(MvarMVSub(xa.get(), xb.get()));
        if (eq == nullptr)
            return false;
        Out.push_back(std::move(eq));
    }
    return true;
}

MVPtr Difference(const MvarMVStruct *A, const MvarMVStruct *B)
{
    return MVPtr(MvarMVSub(A, B));
}

MVPtr Derivative(const MvarMVStruct *M, int Dir)
{
    return MVPtr(MvarMVDerive(M, Dir));
}

MVPtr DotNumerator(const MvarMVStruct *A, const MvarMVStruct *B)
{
    // A quotient vanishes where its numerator does, so for a rational product the weight is
    // dropped and a plain scalar is left for the solver.
    MVPtr dot(MvarMVDotProd(A, B));
    if (dot == nullptr || !CAGD_IS_RATIONAL_PT(dot->PType))
        return dot;
    return MVPtr(MvarMVScalarOfCoord(dot.get(), 1));
}

MVPtr DiffDotVector(const MvarMVStruct *A, const MvarMVStruct *B, const double *V, int Count)
{
    // The coordinate equations share the denominator Wa Wb, so their weighted sum has the zeros of
    // (A - B) . V. Count must be at least 1.
    std::vector<MVPtr> eqs;
    if (!DiffEquations(A, B, Count, eqs))
        return nullptr;
    MVPtr sum;
    for (int c = 0; c < Count; ++c) {
        if (V[c] == 0.0)
            continue;
        MVPtr term(MvarMVScalarScale(eqs[c].get(), V[c]));
        if (term == nullptr)
            return nullptr;
        sum = sum == nullptr ? std::move(term) : MVPtr(MvarMVAdd(sum.get(), term.get()));
        if (sum == nullptr)
            return nullptr;
    }
    // When V is zero in each coordinate, the result is a zero function rather than null, because
    // null stands for failure.
    if (sum == nullptr)
        sum.reset(MvarMVScalarScale(eqs[0].get(), 0.0));
    return sum;
}

MVPtr ConstantMV(const MvarMVStruct *Shape, const double *V, int Count)
{
    // One coefficient per direction, order 1, makes the value constant, while the domain is taken
    // from Shape so that the two can be combined.
    const int dim = Shape->Dim;
    int ones[MVAR_MAX_DIM];
    // The vector has its full size from the start, so the pointers stored in kvs stay valid while
    // it is filled.
    std::vector<std::array<double, 2>> knots(dim);
    const double *kvs[MVAR_MAX_DIM];
    for (int d = 0; d < dim; ++d) {
        ones[d] = 1;
        double a = 0.0, b = 1.0;
        MvarMVDomain(Shape, &a, &b, d);
        knots[d] = {a, b};
        kvs[d] = knots[d].data();
    }
    const bool bezier = Shape->GType != MVAR_BSPLINE_TYPE;
    MVPtr mv(BuildMV(bezier ? MVAR_BEZIER_TYPE : MVAR_BSPLINE_TYPE, CAGD_MAKE_PT_TYPE(false, Count), dim,
                     ones, ones, nullptr, kvs));
    if (mv != nullptr)
        for (int c = 0; c < Count; ++c)
            mv->Points[c + 1][0] = V[c];
    return mv;
}

zeros::System NewSystem(double SubdivTol, double NumericTol)
{
    // Callers may still adjust Settings on the returned system before solving, as PairAntipodal
    // does for its quiet runs.
    zeros::System s;
    s.Settings = CurrentZeroSettings();
    s.SubdivTol = SubdivTol;
    s.NumericTol = NumericTol;
    return s;
}

bool AddAll(zeros::System &S, const std::vector<MVPtr> &MVs, zeros::Kind K)
{
    // Stops at the first failure with the earlier equations already in S, so the system should be
    // discarded after a false return.
    for (const MVPtr &mv : MVs)
        if (!zeros::AddMV(S, mv.get(), K))
            return false;
    return true;
}

bool CrvDomain(const CagdCrvStruct *Crv, double &TMin, double &TMax)
{
    return CagdCrvDomain(Crv, &TMin, &TMax) != FALSE;
}

// UV receives the u range in entries 0 and 1 and the v range in entries 2 and 3.
bool SrfDomain(const CagdSrfStruct *Srf, double *UV)
{
    return CagdSrfDomain(Srf, &UV[0], &UV[1], &UV[2], &UV[3]) != FALSE;
}

bool CrvPoint(const CagdCrvStruct *Crv, double t, double *P)
{
    return CagdCrvEvalToE3(Crv, t, P) != FALSE;
}

bool SrfPoint(const CagdSrfStruct *Srf, double u, double v, double *P)
{
    return CagdSrfEvalToE3(Srf, u, v, P) != FALSE;
}

// Splits a curve into Bezier pieces, each with the range [T0, T1] of the curve's parameter that it
// covers. A curve that is not a B-spline gives one piece, converted from power form if needed. Out
// is cleared first, and each piece owns its curve.
bool BezierPieces(const CagdCrvStruct *Crv, std::vector<CrvPiece> &Out)
{
    Out.clear();
    if (Crv == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_CRV);
        return false;
    }
    if (Crv->GType != CAGD_CBSPLINE_TYPE) {
        CrvPiece piece;
        piece.Crv.reset(Crv->GType == CAGD_CPOWER_TYPE ? CagdCnvrtPwr2BzrCrv(Crv) : CagdCrvCopy(Crv));
        if (piece.Crv == nullptr)
            return false;
        Out.push_back(std::move(piece));
        return true;
    }
    CrvPtr chain(CagdCnvrtBsp2BzrCrv(Crv));
    if (chain == nullptr)
        return false;
    // The pieces follow the non-empty knot intervals of the domain.
    const double *kv = Crv->KnotVector;
    const int k = Crv->Order, n = Crv->Length + (Crv->Periodic ? Crv->Order - 1 : 0);
    std::vector<double> breaks;
    // The domain runs from knot k - 1 to knot n, and a repeated knot adds no break. For order 3,
    // length 5 and knots 0 0 0 1 1 2 2 2, entries 2 to 5 are 0, 1, 1, 2, so the breaks are 0, 1, 2
    // and the pieces cover [0, 1] and [1, 2].
    for (int i = k - 1; i <= n; ++i)
        if (breaks.empty() || kv[i] > breaks.back())
            breaks.push_back(kv[i]);
    CagdCrvStruct *c = chain.release();
    for (size_t i = 0; c != nullptr; ++i) {
        CagdCrvStruct *next = c->Pnext;
        // Each curve is unlinked before its piece takes ownership, so that no curve is reachable
        // from two owners.
        c->Pnext = nullptr;
        CrvPiece piece;
        piece.Crv.reset(c);
        piece.T0 = i < breaks.size() ? breaks[i] : breaks.back();
        piece.T1 = i + 1 < breaks.size() ? breaks[i + 1] : breaks.back();
        Out.push_back(std::move(piece));
        c = next;
    }
    return !Out.empty();
}

// Maps coordinate d from the unit interval of a piece to [A, B]: 0.5 over [2, 4] becomes 2 + 0.5 *
// 2 = 3.
void MapParam(std::vector<zeros::Point> &Pts, int d, double A, double B)
{
    for (zeros::Point &p : Pts)
        p[d] = A + p[d] * (B - A);
}

// Keeps a point only if some coordinate differs by more than Tol from each point kept so far, then
// sorts the rest lexicographically. Dropped points are not compared with: for Tol = 1 and the
// values 0, 0.9, 1.8, the second is dropped and the third kept. The first of several close points
// survives, so the input order matters. All points need the same number of coordinates.
void MergePoints(std::vector<zeros::Point> &Pts, double Tol)
{
    std::vector<zeros::Point> out;
    for (zeros::Point &p : Pts) {
        bool dup = false;
        for (const zeros::Point &q : out) {
            double m = 0.0;
            for (size_t d = 0; d < p.size(); ++d)
                m = std::max(m, std::fabs(p[d] - q[d]));
            if (m <= Tol) {
                dup = true;
                break;
            }
        }
        if (!dup)
            out.push_back(std::move(p));
    }
    std::sort(out.begin(), out.end());
    Pts = std::move(out);
}

// Merges solutions with one position in space but different parameters, provided at least one of
// them lies on the boundary, as happens at a seam. Two interior solutions at the same place stay
// separate. The order of the points is kept.
void MergeBoundaryTwins(std::vector<zeros::Point> &Pts,
                        const std::function<bool(const zeros::Point &, double *)> &Position,
                        const std::function<bool(const zeros::Point &)> &OnBoundary, double Tol)
{
    std::vector<zeros::Point> out;
    std::vector<std::array<double, 3>> where;
    for (zeros::Point &p : Pts) {
        std::array<double, 3> xyz{};
        if (!Position(p, xyz.data())) {
            // An infinite position is close to nothing, so a point that cannot be placed is kept
            // and never absorbs a later one.
            out.push_back(std::move(p));
            where.push_back({HUGE_VAL, HUGE_VAL, HUGE_VAL});
            continue;
        }
        // The tolerance grows with the coordinates but not below Tol itself: a largest coordinate
        // of 100 and Tol = 1e-6 allow 1e-4.
        const double tol =
            Tol * std::max({1.0, std::fabs(xyz[0]), std::fabs(xyz[1]), std::fabs(xyz[2])});
        bool twin = false;
        for (size_t i = 0; i < out.size() && !twin; ++i)
            twin = std::fabs(where[i][0] - xyz[0]) <= tol && std::fabs(where[i][1] - xyz[1]) <= tol &&
                   std::fabs(where[i][2] - xyz[2]) <= tol && (OnBoundary(p) || OnBoundary(out[i]));
        if (!twin) {
            out.push_back(std::move(p));
            where.push_back(xyz);
        }
    }
    Pts = std::move(out);
}

// Bounds the control points after dividing by their weights; with positive weights this box also
// contains the curve or surface. Coordinates missing from the point type get the range [0, 0], and
// a Count of zero leaves the other ranges inverted.
void CtlBox(double *const *Points, CagdPointType PType, int Count, double *Lo, double *Hi)
{
    const bool rational = CAGD_IS_RATIONAL_PT(PType);
    const int n = std::min(3, CAGD_NUM_OF_PT_COORD(PType));
    for (int c = 0; c < 3; ++c) {
        Lo[c] = c < n ? HUGE_VAL : 0.0;
        Hi[c] = c < n ? -HUGE_VAL : 0.0;
    }
    for (int i = 0; i < Count; ++i)
        for (int c = 0; c < n; ++c) {
            const double v = Points[c + 1][i] / (rational ? Points[0][i] : 1.0);
            Lo[c] = std::min(Lo[c], v);
            Hi[c] = std::max(Hi[c], v);
        }
}

void CrvBox(const CagdCrvStruct *Crv, double *Lo, double *Hi)
{
    CtlBox(Crv->Points, Crv->PType, Crv->Length, Lo, Hi);
}

void SrfBox(const CagdSrfStruct *Srf, double *Lo, double *Hi)
{
    CtlBox(Srf->Points, Srf->PType, Srf->ULength * Srf->VLength, Lo, Hi);
}

// True only if a clear gap separates the boxes along some axis. The slack leans towards false, so
// [0, 1] and [1, 2] count as meeting and a contact at the border is not lost.
bool BoxesApart(const double *LoA, const double *HiA, const double *LoB, const double *HiB)
{
    for (int c = 0; c < 3; ++c) {
        const double slack = 1e-9 * std::max({1.0, std::fabs(LoA[c]), std::fabs(HiA[c]), std::fabs(LoB[c]),
                                              std::fabs(HiB[c])});
        if (LoA[c] > HiB[c] + slack || LoB[c] > HiA[c] + slack)
            return true;
    }
    return false;
}

// A curve whose control points coincide up to rounding is a single point, and Pt gets the centre
// of their box. Pt is left unwritten on a false return.
bool PointCurve(const CagdCrvStruct *Crv, double *Pt)
{
    double lo[3], hi[3];
    CrvBox(Crv, lo, hi);
    for (int c = 0; c < 3; ++c)
        if (!(hi[c] - lo[c] <= 1e-14 * std::max({1.0, std::fabs(lo[c]), std::fabs(hi[c])})))
            return false;
    for (int c = 0; c < 3; ++c)
        Pt[c] = 0.5 * (lo[c] + hi[c]);
    return true;
}

// N / (t - s) for a scalar grid N of two directions and one cell over [0,
// 1]^2 that vanishes on t = s: the exact quotient by least squares on the
// Bernstein coefficients (the product by (t - s) is linear in them).
bool DivideByDiagonal(const Grid &N, Grid &Q)
{
    // For N = t^2 - s^2, of order 3 by 3, the quotient t + s has order 2 by 2 and the coefficients
    // 0, 1, 1, 2. That means 9 equations for 4 unknowns, which agree with each other only because
    // N vanishes on t = s; for another N the result would be just the nearest fit. An order below
    // 2 has no factor to give up and returns false.
    const int kt = N.Orders[0], ks = N.Orders[1];
    if (kt < 2 || ks < 2)
        return false;
    Grid lin;
    lin.CopyLayout(N);
    lin.PType = CAGD_PT_E1_TYPE;
    lin.Orders[0] = lin.Orders[1] = 2;
    lin.Data = {0.0, 1.0, -1.0, 0.0}; // (t - s) at the corners (t, s) = 00, 10, 01, 11
    Q.CopyLayout(N);
    Q.PType = CAGD_PT_E1_TYPE;
    Q.Orders[0] = kt - 1;
    Q.Orders[1] = ks - 1;
    const int unknowns = (kt - 1) * (ks - 1), rows = kt * ks;
    Eigen::MatrixXd m(rows, unknowns);
    // Column j holds the coefficients of (t - s) times the j-th Bernstein product. Q serves as
    // scratch space here, set to one unit coefficient at a time.
    for (int j = 0; j < unknowns; ++j) {
        Q.Data.assign(unknowns, 0.0);
        Q.Data[j] = 1.0;
        const Grid prod = MultScalars(Q, lin);
        for (int r = 0; r < rows; ++r)
            m(r, j) = prod.Data[r];
    }
    const Eigen::Map<const Eigen::VectorXd> rhs(N.Data.data(), rows);
    // Multiplying by (t - s) maps no nonzero polynomial to zero, so the columns are independent
    // and the solution is unique.
    const Eigen::VectorXd q = m.colPivHouseholderQr().solve(rhs);
    if (!q.allFinite())
        return false;
    Q.Data.assign(q.data(), q.data() + unknowns);
    return true;
}

// The Bezier patches of a surface with the parameter box each covers.
bool SrfPatches(const CagdSrfStruct *Srf, std::vector<SrfPatch> &Out)
{
    // Patches are appended to Out without clearing it. Each is a Bezier surface over its own unit
    // square, and U0 to V1 record the part of Srf's domain needed to map solutions back.
    MVPtr mv(MvarCnvrtSrfToMV(Srf));
    Grid g;
    if (mv == nullptr || !ToGrid(mv.get(), nullptr, g))
        return false;
    const int first = FirstCoord(g.PType), last = CAGD_NUM_OF_PT_COORD(g.PType);
    for (int j = 0; j < g.Cells(1); ++j)
        for (int i = 0; i < g.Cells(0); ++i) {
            // Cells are numbered with u running fastest: with 3 cells along u, i = 2 and j = 1
            // give cell 2 + 1 * 3 = 5.
            const int cell = i + j * g.Cells(0);
            SrfPatch p;
            p.Srf.reset(BzrSrfNew(g.Orders[0], g.Orders[1], g.PType));
            if (p.Srf == nullptr)
                return false;
            for (int c = first; c <= last; ++c)
                std::copy(g.Coef(cell, c - first), g.Coef(cell, c - first) + g.PatchPoints(),
                          p.Srf->Points[c]);
            p.U0 = g.Breaks[0][i];
            p.U1 = g.Breaks[0][i + 1];
            p.V0 = g.Breaks[1][j];
            p.V1 = g.Breaks[1][j + 1];
            Out.push_back(std::move(p));
        }
    return true;
}

// Cuts P across its longer parameter side, or across u on a tie. The box [0, 2] x [0, 1] gives A
// the u range [0, 1] and B the range [1, 2]. The cut itself is at 0.5 because the Bezier patch has
// a unit domain of its own. P is not changed.
bool HalvePatch(const SrfPatch &P, SrfPatch &A, SrfPatch &B)
{
    const bool alongU = P.U1 - P.U0 >= P.V1 - P.V0;
    SrfPtr halves(CagdSrfSubdivAtParam(P.Srf.get(), 0.5, alongU ? CAGD_CONST_U_DIR : CAGD_CONST_V_DIR));
    if (halves == nullptr || halves->Pnext == nullptr)
        return false;
    // B takes the second half before the link is cleared; otherwise A would own both halves.
    B.Srf.reset(halves->Pnext);
    halves->Pnext = nullptr;
    A.Srf = std::move(halves);
    A.U0 = B.U0 = P.U0;
    A.U1 = B.U1 = P.U1;
    A.V0 = B.V0 = P.V0;
    A.V1 = B.V1 = P.V1;
    if (alongU)
        A.U1 = B.U0 = 0.5 * (P.U0 + P.U1);
    else
        A.V1 = B.V0 = 0.5 * (P.V0 + P.V1);
    return true;
}

// Encloses the patch's normals in a cone. Su x Sv is itself in Bezier form, so its values are
// positive combinations of its control vectors and stay in a cone around them while Angle is below
// pi / 2. Axis is the normalized sum of the unit control vectors and Angle the largest deviation
// from it: directions (1, 0, 1) and (-1, 0, 1) give the z axis and pi / 4. Neither output is
// written on a false return.
bool NormalCone(const CagdSrfStruct *Patch, double *Axis, double &Angle)
{
    MVPtr s(MvarCnvrtSrfToMV(Patch));
    MVPtr su = s != nullptr ? MVPtr(MvarMVDerive(s.get(), 0)) : nullptr;
    MVPtr sv = s != nullptr ? MVPtr(MvarMVDerive(s.get(), 1)) : nullptr;
    MVPtr n = su != nullptr && sv != nullptr ? MVPtr(MvarMVCrossProd(su.get(), sv.get())) : nullptr;
    if (n == nullptr)
        return false;
    const bool rational = CAGD_IS_RATIONAL_PT(n->PType);
    std::vector<Eigen::Vector3d> dirs;
    Eigen::Vector3d axis = Eigen::Vector3d::Zero();
    for (int i = 0; i < MVAR_CTL_MESH_LENGTH(n.get()); ++i) {
        // A negative weight flips the direction; a positive one does not.
        Eigen::Vector3d v(n->Points[1][i], n->Points[2][i], n->Points[3][i]);
        if (rational && n->Points[0][i] < 0.0)
            v = -v;
        // A zero control vector has no direction to enclose, so a patch with one, for instance at
        // a collapsed edge, gets no cone.
        if (!(v.norm() > 0.0))
            return false;
        dirs.push_back(v.normalized());
        axis += dirs.back();
    }
    if (!(axis.norm() > 0.0))
        return false;
    axis.normalize();
    Angle = 0.0;
    for (const Eigen::Vector3d &d : dirs)
        Angle = std::max(Angle, std::acos(std::clamp(d.dot(axis), -1.0, 1.0)));
    for (int c = 0; c < 3; ++c)
        Axis[c] = axis(c);
    return true;
}

CagdPtStruct *ParamsToPts(const std::vector<double> &Params)
{
    // Walking backwards and prepending gives the list the order of Params. Only the first
    // coordinate of each point is set. Empty input returns null, the same as a failed allocation,
    // after which the partial list is freed.
    CagdPtStruct *head = nullptr;
    for (auto it = Params.rbegin(); it != Params.rend(); ++it) {
        CagdPtStruct *p = CagdPtNew();
        if (p == nullptr) {
            CagdPtFreeList(head);
            return nullptr;
        }
        p->Pt[0] = *it;
        p->Pnext = head;
        head = p;
    }
    return head;
}

bool IsClosed(const CagdCrvStruct *Crv)
{
    // Compares only the positions of the two ends, not their tangents, against an absolute limit.
    // A curve that cannot be evaluated counts as open.
    double t0, t1, a[3], b[3];
    return CrvDomain(Crv, t0, t1) && CrvPoint(Crv, t0, a) && CrvPoint(Crv, t1, b) &&
           std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]) + std::fabs(a[2] - b[2]) < 1e-12;
}

MVPtr OrderedPairs()
{
    // The function s - t is bilinear, so its corner values are its exact coefficients; at (t, s) =
    // (0.2, 0.7) it is 0.5. PieceAntipodal requires it to be positive.
    const int orders[2] = {2, 2};
    MVPtr order(MvarBzrMVNew(2, orders, CAGD_PT_E1_TYPE));
    if (order != nullptr) {
        const double corners[4] = {0.0, -1.0, 1.0, 0.0}; // s - t at (t, s) = 00, 10, 01, 11
        std::copy(corners, corners + 4, order->Points[1]);
    }
    return order;
}

double SubdivTolOf(double Tol)
{
    // Zero, negative and non-finite values select the default 1e-3; others are clamped, so 1
    // becomes 0.25 and 1e-12 becomes 1e-8.
    return std::isfinite(Tol) && Tol > 0.0 ? std::clamp(Tol, 1e-8, 0.25) : 1e-3;
}

double NumericTolOf(double Tol)
{
    // A negative tolerance keeps its sign, unlike in SubdivTolOf: -0.5 becomes -0.01. Only zero
    // and non-finite values select the default 1e-10.
    return std::isfinite(Tol) && Tol != 0.0 ? std::clamp(Tol, -1e-2, 1e-2) : 1e-10;
}

} // namespace vorn::mvar::inter
