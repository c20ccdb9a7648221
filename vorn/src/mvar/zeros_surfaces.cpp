// The surface solver: n - 2 equations in n unknowns. The domain is
// subdivided (boxes where an equation keeps one sign are dropped) down to
// small cells; each cell is cut into n! simplices (Kuhn's triangulation, the
// same on both sides of every shared face), the equations are taken as
// linear in each simplex from their values at the cell's corners (the corner
// coefficients of the Bezier patches), and the planar polygon where the
// linear equations vanish is triangulated. Its corners lie on the simplices'
// faces of dimension n - 2, shared by neighbours, so the mesh is watertight;
// finally every vertex is moved onto the solution set by Newton's method (a
// triangle with a vertex that cannot be, near a singularity, is dropped).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numeric>

#include <Eigen/Dense>

#include "mvar/zeros.h"
#include "mvar/zeros_patch.h"

namespace vorn::mvar::zeros {

namespace {

// Bounds the fixed arrays in Mesh as well as the work: at N = 6 a cell has 64 corners and is cut
// into 720 simplices. SolveSurfaces rejects a larger dimension before a mesher is built.
constexpr int kMaxSurfaceDim = 6;

// A part of the domain with the coefficients of all equations restricted to it, laid end to end in
// the order of Sys.Eqs; those of equation i begin at Offsets[i]. Only the first N entries of Lo
// and Hi are set.
struct Box {
    double Lo[kMaxDim], Hi[kMaxDim];
    std::vector<double> Coef;
};

// Run drives the work: it subdivides, asks Excluded about each box, hands small boxes to Mesh, and
// projects the collected triangles at the end. The system is held by reference and must outlive
// the mesher. The box count and the triangles are not reset, so one object serves one Run.
class SurfaceMesher {
public:
    explicit SurfaceMesher(const System &S) : Sys(S), N(S.Dim)
    {
        int offset = 0;
        for (const Grid &g : S.Eqs) {
            Offsets.push_back(offset);
            offset += g.PatchPoints();
        }
        Total = offset;
        for (size_t i = 0; i < S.Kinds.size(); ++i)
            if (S.Kinds[i] == Kind::Equal)
                EqIdx.push_back(static_cast<int>(i));
        for (int d = 0; d < N; ++d)
            Ext[d] = S.Hi(d) - S.Lo(d);
        // The cell size is relative to the extent of the domain. A SubdivTol of 0.001 is raised to
        // 1/128, which a domain from 0 to 1 reaches after seven halvings in each direction.
        Leaf = std::clamp(S.SubdivTol, 1.0 / 128.0, 0.25);
    }

    std::vector<Point> Run(bool &Complete);

private:
    const System &Sys;
    const int N;
    std::vector<int> Offsets, EqIdx;
    int Total = 0;
    double Ext[kMaxDim];
    double Leaf;
    // Three consecutive entries form one triangle, at the positions before projection.
    std::vector<Point> Triangles;
    int Boxes = 0;
    bool BoundHit = false;
    // Projected vertices by their (exact) unprojected position, so that
    // neighbours share them.
    std::map<Point, Point> Projected;

    bool Excluded(const Box &B) const;
    void Mesh(const Box &B);
    Point Project(const Point &P);
};

// Inequalities only drop a box that violates them throughout. A box where one takes both signs
// stays, and Run settles it later at the projected vertices.
bool SurfaceMesher::Excluded(const Box &B) const
{
    for (size_t i = 0; i < Sys.Eqs.size(); ++i) {
        double lo, hi;
        patch::Bounds(B.Coef.data() + Offsets[i], N, Sys.Eqs[i].Orders, lo, hi);
        // Widening by 1e-13 keeps a box that touches zero up to rounding: a lower bound of 5e-14
        // becomes negative, so the box survives.
        lo -= 1e-13;
        hi += 1e-13;
        if (Sys.Kinds[i] == Kind::Equal && (lo > 0.0 || hi < 0.0))
            return true;
        if (Sys.Kinds[i] == Kind::Positive && hi < 0.0)
            return true;
        if (Sys.Kinds[i] == Kind::Negative && lo > 0.0)
            return true;
    }
    return false;
}

// Returns the point moved onto the equalities, or an empty point if that fails. Both outcomes are
// cached under the unmoved position, so triangles sharing a vertex get the identical result and
// Newton runs once for it.
Point SurfaceMesher::Project(const Point &P)
{
    auto it = Projected.find(P);
    if (it != Projected.end())
        return it->second;
    // Minimum-norm Newton steps onto the equalities.
    Point x = P;
    const int m = static_cast<int>(EqIdx.size());
    // Eval fills in every equation, inequalities too, so both buffers have room for all of them;
    // EqIdx then picks the rows of the equalities.
    std::vector<double> f(Sys.Eqs.size()), jac(Sys.Eqs.size() * N);
    for (int iter = 0; iter < 12; ++iter) {
        Eval(Sys, x.data(), f.data(), jac.data());
        Eigen::MatrixXd J(m, N);
        Eigen::VectorXd F(m);
        for (int r = 0; r < m; ++r) {
            F(r) = f[EqIdx[r]];
            for (int d = 0; d < N; ++d)
                J(r, d) = jac[EqIdx[r] * N + d];
        }
        if (F.lpNorm<Eigen::Infinity>() <= 1e-14)
            break;
        // With fewer equations than unknowns many steps solve J dx = F; this is the shortest,
        // which keeps the vertex near its start. For J = (0 0 2) and F = 1 it gives dx = (0, 0,
        // 0.5).
        const Eigen::VectorXd dx = J.transpose() * (J * J.transpose()).ldlt().solve(F);
        if (!dx.allFinite())
            break;
        double size = 0.0;
        for (int d = 0; d < N; ++d) {
            // Clamping keeps x inside the domain. The size below is taken from the unclamped step,
            // so a vertex held at the border does not count as converged for that reason.
            x[d] = std::clamp(x[d] - dx(d), Sys.Lo(d), Sys.Hi(d));
            size = std::max(size, std::fabs(dx(d)) / Ext[d]);
        }
        if (size < 1e-15)
            break;
    }
    // A vertex that Newton cannot bring onto the solution set nearby (a
    // singular place of it) is marked failed: its triangles are dropped
    // rather than kept off the set.
    double moved = 0.0;
    for (int d = 0; d < N; ++d)
        moved = std::max(moved, std::fabs(x[d] - P[d]) / Ext[d]);
    const double tol = Sys.NumericTol > 0.0 ? Sys.NumericTol : 1e-9;
    // The vertex may move by two cell widths at most, 0.02 of the extent for a Leaf of 0.01. A
    // longer move could land on another part of the solution set and distort the triangle.
    if (moved > 2.0 * Leaf || Residual(Sys, x.data()) > tol)
        x.clear();
    Projected[P] = x;
    return x;
}

// Appends the triangles of one cell, simplex by simplex. It reads only the corner coefficients, so
// the result is a linear approximation that Project corrects later.
void SurfaceMesher::Mesh(const Box &B)
{
    const int m = static_cast<int>(EqIdx.size());
    // Values of the equalities at the 2^n corners.
    const int corners = 1 << N;
    std::vector<double> value(static_cast<size_t>(corners) * m);
    for (int c = 0; c < corners; ++c)
        for (int r = 0; r < m; ++r) {
            // Bit d of c selects the upper end in direction d. For orders 3 and 2, corner 3 reads
            // position 2 * 1 + 1 * 3 = 5, the last of six coefficients. A direction of order 1
            // adds nothing, so both its ends read the same value.
            const int e = EqIdx[r];
            const int *orders = Sys.Eqs[e].Orders;
            int pos = 0, stride = 1;
            for (int d = 0; d < N; ++d) {
                if (c & (1 << d))
                    pos += (orders[d] - 1) * stride;
                stride *= orders[d];
            }
            value[static_cast<size_t>(c) * m + r] = B.Coef[Offsets[e] + pos];
        }
    int perm[kMaxSurfaceDim];
    // next_permutation visits all N! orders only when it starts from the sorted one.
    std::iota(perm, perm + N, 0);
    do {
        // Simplex corners: 0, then one more axis at a time.
        int verts[kMaxSurfaceDim + 1];
        // For N = 3 and the axis order 1, 0, 2 the corners are 0, 2, 3 and 7: each simplex runs
        // from the lowest corner of the cell to the highest.
        verts[0] = 0;
        for (int i = 0; i < N; ++i)
            verts[i + 1] = verts[i] | (1 << perm[i]);
        // The linear equations vanish in the simplex only if each takes both
        // signs at its corners.
        bool crossed = true;
        for (int r = 0; r < m && crossed; ++r) {
            double lo = HUGE_VAL, hi = -HUGE_VAL;
            for (int i = 0; i <= N; ++i) {
                const double v = value[static_cast<size_t>(verts[i]) * m + r];
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
            // Zero counts as either sign, so a simplex that the zero set merely touches at a
            // corner goes on to the next step.
            crossed = lo <= 0.0 && hi >= 0.0;
        }
        if (!crossed)
            continue;
        // Points of the zero set on the faces of n - 1 corners (drop two).
        std::vector<Point> pts;
        // Dropping two of the N + 1 corners leaves N - 1, which equals m + 1 because there are N -
        // 2 equalities. So A below is square. For N = 3 the faces are the six edges of a
        // tetrahedron, and an edge with the values -1 and 3 gets the weights 0.75 and 0.25.
        for (int a = 0; a <= N; ++a)
            for (int b = a + 1; b <= N; ++b) {
                int face[kMaxSurfaceDim + 1], k = 0;
                for (int i = 0; i <= N; ++i)
                    if (i != a && i != b)
                        face[k++] = verts[i];
                // Barycentric weights: sum 1 and the m linear equations.
                Eigen::MatrixXd A(m + 1, k);
                Eigen::VectorXd rhs = Eigen::VectorXd::Zero(m + 1);
                for (int j = 0; j < k; ++j) {
                    A(0, j) = 1.0;
                    for (int r = 0; r < m; ++r)
                        A(r + 1, j) = value[static_cast<size_t>(face[j]) * m + r];
                }
                rhs(0) = 1.0;
                Eigen::FullPivLU<Eigen::MatrixXd> lu(A);
                // The weights are not unique here, as on an edge whose two ends have the same
                // value.
                if (!lu.isInvertible())
                    continue;
                const Eigen::VectorXd lambda = lu.solve(rhs);
                // A weight that rounding made slightly negative still counts as on the face and is
                // used as 0 below. Without this margin a point on the rim of a face could be lost.
                if (!lambda.allFinite() || lambda.minCoeff() < -1e-12)
                    continue;
                Point p(N, 0.0);
                for (int j = 0; j < k; ++j)
                    for (int d = 0; d < N; ++d) {
                        const double corner = face[j] & (1 << d) ? B.Hi[d] : B.Lo[d];
                        p[d] += std::max(lambda(j), 0.0) * corner;
                    }
                pts.push_back(p);
            }
        // Distinct points, ordered around their centroid in their plane.
        std::sort(pts.begin(), pts.end());
        pts.erase(std::unique(pts.begin(), pts.end(),
                              [&](const Point &p, const Point &q) {
                                  double m2 = 0.0;
                                  for (int d = 0; d < N; ++d)
                                      m2 = std::max(m2, std::fabs(p[d] - q[d]) / Ext[d]);
                                  return m2 < 1e-13;
                              }),
                  pts.end());
        // One or two points mean that the zero set only touches the simplex, so there is no area
        // to cover.
        if (pts.size() < 3)
            continue;
        Eigen::VectorXd centroid = Eigen::VectorXd::Zero(N);
        for (const Point &p : pts)
            centroid += Eigen::Map<const Eigen::VectorXd>(p.data(), N);
        centroid /= static_cast<double>(pts.size());
        Eigen::MatrixXd diffs(pts.size(), N);
        for (size_t i = 0; i < pts.size(); ++i)
            diffs.row(static_cast<long>(i)) = Eigen::Map<const Eigen::VectorXd>(pts[i].data(), N) - centroid;
        // The first two right singular vectors span the plane of the polygon, whatever N is. Their
        // signs are arbitrary, so the triangles have no consistent orientation from one simplex to
        // the next.
        Eigen::JacobiSVD<Eigen::MatrixXd> svd(diffs, Eigen::ComputeThinV);
        const Eigen::VectorXd u = svd.matrixV().col(0), v = svd.matrixV().col(1);
        std::vector<std::pair<double, size_t>> angles;
        for (size_t i = 0; i < pts.size(); ++i) {
            const Eigen::VectorXd q = diffs.row(static_cast<long>(i)).transpose();
            angles.push_back({std::atan2(q.dot(v), q.dot(u)), i});
        }
        std::sort(angles.begin(), angles.end());
        // The polygon is convex, being a plane cut through a simplex, so a fan from its first
        // corner covers it: four corners give the triangles 0 1 2 and 0 2 3.
        for (size_t i = 1; i + 1 < angles.size(); ++i) {
            Triangles.push_back(pts[angles[0].second]);
            Triangles.push_back(pts[angles[i].second]);
            Triangles.push_back(pts[angles[i + 1].second]);
        }
    } while (std::next_permutation(perm, perm + N));
}

std::vector<Point> SurfaceMesher::Run(bool &Complete)
{
    const Grid &g0 = Sys.Eqs[0];
    std::vector<Box> stack;
    // Cells go onto the stack from last to first, so that cell 0 is taken first.
    for (int cell = g0.NumCells() - 1; cell >= 0; --cell) {
        Box b;
        int rest = cell;
        for (int d = 0; d < N; ++d) {
            // Direction 0 varies fastest: with 3 by 2 cells, cell 4 has the index 1 in both
            // directions. The index fits every equation because AddGrid gives them common breaks.
            const int c = rest % g0.Cells(d);
            rest /= g0.Cells(d);
            b.Lo[d] = g0.Breaks[d][c];
            b.Hi[d] = g0.Breaks[d][c + 1];
        }
        b.Coef.resize(Total);
        for (size_t i = 0; i < Sys.Eqs.size(); ++i)
            std::copy(Sys.Eqs[i].Coef(cell, 0), Sys.Eqs[i].Coef(cell, 0) + Sys.Eqs[i].PatchPoints(),
                      b.Coef.data() + Offsets[i]);
        stack.push_back(std::move(b));
    }
    while (!stack.empty()) {
        // Each box taken from the stack counts, excluded ones too. At the limit the boxes still
        // waiting are given up, but the triangles found so far are still projected and returned.
        if (++Boxes > Sys.Settings.MaxSubdivisions) {
            BoundHit = true;
            break;
        }
        Box b = std::move(stack.back());
        stack.pop_back();
        if (Excluded(b))
            continue;
        int dir = 0;
        double widest = 0.0;
        for (int d = 0; d < N; ++d) {
            // Widths are compared relative to the domain, so a parameter with a long range is not
            // split more often than the others.
            const double w = (b.Hi[d] - b.Lo[d]) / Ext[d];
            if (w > widest) {
                widest = w;
                dir = d;
            }
        }
        if (widest <= Leaf) {
            Mesh(b);
            continue;
        }
        Box left, right;
        left.Coef.resize(Total);
        right.Coef.resize(Total);
        for (size_t i = 0; i < Sys.Eqs.size(); ++i)
            patch::Split(b.Coef.data() + Offsets[i], N, Sys.Eqs[i].Orders, dir, 0.5,
                         left.Coef.data() + Offsets[i], right.Coef.data() + Offsets[i]);
        std::copy(b.Lo, b.Lo + N, left.Lo);
        std::copy(b.Hi, b.Hi + N, left.Hi);
        std::copy(b.Lo, b.Lo + N, right.Lo);
        std::copy(b.Hi, b.Hi + N, right.Hi);
        // Both halves get the very same number for their common face, since the lookup in
        // Projected compares coordinates exactly.
        left.Hi[dir] = right.Lo[dir] = 0.5 * (b.Lo[dir] + b.Hi[dir]);
        stack.push_back(std::move(right));
        stack.push_back(std::move(left));
    }
    std::vector<Point> out;
    for (size_t t = 0; t + 2 < Triangles.size(); t += 3) {
        const Point a = Project(Triangles[t]), b = Project(Triangles[t + 1]),
                    c = Project(Triangles[t + 2]);
        if (a.empty() || b.empty() || c.empty())
            continue;
        // A triangle with one corner violating an inequality is dropped whole, not trimmed, so the
        // mesh ends in steps of about a cell there.
        if (!InequalitiesHold(Sys, a.data()) || !InequalitiesHold(Sys, b.data()) ||
            !InequalitiesHold(Sys, c.data()))
            continue;
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
    }
    if (BoundHit && Sys.ReportBounds)
        VornWarningMsg("MvarMVsZeros2D: a bound of the solver was reached; the surface may be "
                       "incomplete");
    Complete = !BoundHit;
    return out;
}

} // namespace

// Returns the corners of the triangles in threes. A system of the wrong shape raises an error and
// gives an empty, incomplete result. Complete may be null.
std::vector<Point> SolveSurfaces(const System &S, bool *Complete)
{
    bool complete = true;
    std::vector<Point> out;
    if (S.Eqs.empty() || S.Dim < 3 || S.Dim > kMaxSurfaceDim || S.NumEqualities() != S.Dim - 2) {
        VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
        complete = false;
    }
    else {
        SurfaceMesher mesher(S);
        out = mesher.Run(complete);
    }
    if (Complete != nullptr)
        *Complete = complete;
    return out;
}

} // namespace vorn::mvar::zeros

namespace vorn::mvar {

// Fills exactly one representation, chosen by the settings; SurfaceCornersOnly takes precedence
// over SurfacesAsPolylines. The result is newly allocated, or null if that allocation fails.
MvarZeroSolutionStruct *SurfaceSolution(const std::vector<zeros::Point> &Corners,
                                        const ZeroSettings &Settings)
{
    auto *sol = static_cast<MvarZeroSolutionStruct *>(VornMalloc(sizeof(MvarZeroSolutionStruct)));
    if (sol == nullptr)
        return nullptr;
    std::memset(sol, 0, sizeof(*sol));
    if (Settings.SurfaceCornersOnly) {
        std::vector<zeros::Point> unique = Corners;
        std::sort(unique.begin(), unique.end());
        // Exact comparison is enough for shared vertices, since Project returns the identical
        // point for each use of one.
        unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
        sol->ActiveRepresentation = MVAR_ZER_SLVR_SOLUTION_PT_LIST;
        sol->Pts = ToMvarPoints(unique);
        return sol;
    }
    if (Settings.SurfacesAsPolylines) {
        std::vector<zeros::Polyline> outlines;
        // The first corner is repeated to close the outline, so each triangle gives four points.
        for (size_t t = 0; t + 2 < Corners.size(); t += 3)
            outlines.push_back({Corners[t], Corners[t + 1], Corners[t + 2], Corners[t]});
        sol->ActiveRepresentation = MVAR_ZER_SLVR_SOLUTION_POLYLINE;
        sol->Polylines = ToMvarPolylines(outlines);
        return sol;
    }
    sol->ActiveRepresentation = MVAR_ZER_SLVR_SOLUTION_TR_LIST;
    MvarTriangleStruct *head = nullptr;
    // Each triangle is put in front of the list, so going backwards leaves the list in the order
    // of Corners.
    for (size_t t = Corners.size() / 3; t-- > 0;) {
        MvarTriangleStruct *tr = MvarTriangleNew(static_cast<int>(Corners[3 * t].size()));
        if (tr == nullptr)
            break;
        for (int v = 0; v < 3; ++v)
            std::copy(Corners[3 * t + v].begin(), Corners[3 * t + v].end(), tr->Vrtcs[v]);
        tr->Pnext = head;
        head = tr;
    }
    sol->Tris = head;
    return sol;
}

} // namespace vorn::mvar
