// Bisectors and trisectors. A point P equidistant from freeforms A, B, ...
// with its feet on their normal lines satisfies equations linear in P:
//   (P - A) . A_k = 0 for every partial A_k of A (P on A's normal space),
//   2 P . (B - A) = |B|^2 - |A|^2 (as far from B's foot as from A's).
// The first n of them (n the space's dimension) give P = Num / Det by
// Cramer's rule; each further one, R . P = h, becomes the polynomial
// R . Num - h Det over the joint parameters, whose zeros are the bisector's
// (or trisector's) parameters.
#include <algorithm>
#include <cmath>

#include "mvar/app_algebra.h"
#include "mvar/inter_common.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;
using namespace vorn::mvar::inter;
using namespace vorn::mvar::app;
using zeros::Point;

namespace {

// P - A orthogonal to A's partials (A spanning directions Start ..
// Start + Count - 1).
void NormalRows(const Vec3 &A, int Start, int Count, std::vector<Row> &Rows)
{
    for (int d = Start; d < Start + Count; ++d) {
        Row r;
        r.R = Derive(A, d);
        r.H = Dot(A, r.R);
        Rows.push_back(std::move(r));
    }
}

// |P - A| = |P - B|.
Row EquidistantRow(const Vec3 &A, const Vec3 &B)
{
    Row r;
    r.R = Add(B, A, -1.0);
    r.R = Add(r.R, r.R, 1.0);
    r.H = AddScalars(Dot(B, B), Dot(A, A), -1.0);
    return r;
}

// R . Num - h Det: the row's equation with P = Num / Det, times Det.
Grid Leftover(const Row &R, const Solved &S)
{
    Grid g = MultScalars(R.R.C[0], S.Num[0]);
    for (int c = 1; c < S.N; ++c)
        g = AddScalars(g, MultScalars(R.R.C[c], S.Num[c]), 1.0);
    return AddScalars(g, MultScalars(R.H, S.Det), -1.0);
}

// Number of Euclidean coordinates the freeforms live in: 2 or 3 (reported
// otherwise).
int SpaceDim(std::initializer_list<const MvarMVStruct *> MVs)
{
    int n = 0;
    for (const MvarMVStruct *mv : MVs) {
        if (mv == nullptr) {
            VornMvarFatalError(CAGD_ERR_UNDEF_GEOM);
            return 0;
        }
        n = std::max(n, CAGD_NUM_OF_PT_COORD(mv->PType));
    }
    if (n < 2 || n > 3) {
        VornMvarFatalError(CAGD_ERR_WRONG_PT_TYPE);
        return 0;
    }
    return n;
}

// The Euclidean point of parameters X, or false where the rows are
// (nearly) dependent: the feet's normal spaces do not meet in one point.
bool PointAt(const Solved &S, const double *X, double *P)
{
    const double det = ValueAt(S.Det, X);
    double num[3] = {0.0, 0.0, 0.0}, size = 0.0;
    for (int c = 0; c < S.N; ++c) {
        num[c] = ValueAt(S.Num[c], X);
        size = std::max(size, std::fabs(num[c]));
    }
    if (!(std::fabs(det) > 1e-12 * size) || det == 0.0)
        return false;
    for (int c = 0; c < 3; ++c)
        P[c] = num[c] / det;
    return true;
}

// Triangles of parameters mapped to space; those with a corner where the
// point is undefined are dropped.
MvarZeroSolutionStruct *TrianglesInSpace(const zeros::System &Sys, const Solved &S)
{
    std::vector<Point> corners;
    const std::vector<Point> params = zeros::SolveSurfaces(Sys);
    for (size_t t = 0; t + 2 < params.size(); t += 3) {
        Point tri[3];
        bool ok = true;
        for (int v = 0; v < 3 && ok; ++v) {
            tri[v].resize(3);
            ok = PointAt(S, params[t + v].data(), tri[v].data());
        }
        if (ok)
            corners.insert(corners.end(), tri, tri + 3);
    }
    ZeroSettings triangles = Sys.Settings;
    triangles.SurfaceCornersOnly = false;
    triangles.SurfacesAsPolylines = false;
    return SurfaceSolution(corners, triangles);
}

// The bisector of a freeform A (two parameters, in space) and B (one or
// two): the points' parameters solve B's normal rows.
MvarZeroSolutionStruct *BisectorApprox(const MvarMVStruct *A, const MvarMVStruct *B, bool AFirst,
                                       double SubdivTol, double NumericTol)
{
    if (SpaceDim({A, B}) != 3)
        return nullptr;
    std::vector<Vec3> v;
    std::vector<int> start;
    const std::vector<const MvarMVStruct *> order = AFirst ? std::vector<const MvarMVStruct *>{A, B}
                                                           : std::vector<const MvarMVStruct *>{B, A};
    if (!PlaceSideBySide(order, v, start))
        return nullptr;
    const int ia = AFirst ? 0 : 1, ib = 1 - ia;
    std::vector<Row> rows;
    NormalRows(v[ia], start[ia], A->Dim, rows);
    rows.push_back(EquidistantRow(v[ia], v[ib]));
    NormalRows(v[ib], start[ib], B->Dim, rows);
    const Solved s = SolveRows(rows, 3);
    zeros::System sys = NewSystem(SubdivTolOf(SubdivTol), NumericTolOf(NumericTol));
    for (size_t r = 3; r < rows.size(); ++r)
        if (!zeros::AddGrid(sys, Leftover(rows[r], s), zeros::Kind::Equal))
            return nullptr;
    return TrianglesInSpace(sys, s);
}

bool IsDim(const MvarMVStruct *MV, int Dim)
{
    if (MV == nullptr || MV->Dim != Dim) {
        VornMvarFatalError(MV == nullptr ? CAGD_ERR_UNDEF_GEOM : CAGD_ERR_WRONG_DOMAIN);
        return false;
    }
    return true;
}

} // namespace

extern "C" {

MvarMVStruct *MvarMVsBisector(const MvarMVStruct *MV1, const MvarMVStruct *MV2)
try {
    const int n = SpaceDim({MV1, MV2});
    if (n == 0)
        return nullptr;
    if (MV1->Dim + MV2->Dim != n) {
        VornMvarFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
        return nullptr;
    }
    std::vector<Vec3> v;
    std::vector<int> start;
    if (!PlaceSideBySide({MV1, MV2}, v, start))
        return nullptr;
    std::vector<Row> rows;
    NormalRows(v[0], start[0], MV1->Dim, rows);
    NormalRows(v[1], start[1], MV2->Dim, rows);
    const Solved s = SolveRows(rows, n);
    // P = Num / Det; with weight Det^2 the coordinates are Num Det, and F
    // Det^2 = |Num - Det A|^2 - |Num - Det B|^2.
    Grid coords[5];
    coords[0] = MultScalars(s.Det, s.Det);
    Grid f;
    for (int c = 0; c < n; ++c) {
        coords[c + 1] = MultScalars(s.Num[c], s.Det);
        const Grid da = AddScalars(s.Num[c], MultScalars(s.Det, v[0].C[c]), -1.0);
        const Grid db = AddScalars(s.Num[c], MultScalars(s.Det, v[1].C[c]), -1.0);
        const Grid term = AddScalars(MultScalars(da, da), MultScalars(db, db), -1.0);
        f = c == 0 ? term : AddScalars(f, term, 1.0);
    }
    coords[n + 1] = f;
    return FromGrid(Assemble(CAGD_MAKE_PT_TYPE(TRUE, n + 1), coords));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarZeroSolutionStruct *MvarCrvSrfBisectorApprox(const MvarMVStruct *CrvMV, const MvarMVStruct *SrfMV,
                                                 double SubdivTol, double NumericTol)
try {
    if (!IsDim(CrvMV, 1) || !IsDim(SrfMV, 2))
        return nullptr;
    // The surface's rows and the equal distance fix P; the curve's row is
    // the one equation (parameters in the order curve, surface).
    return BisectorApprox(SrfMV, CrvMV, false, SubdivTol, NumericTol);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarZeroSolutionStruct *MvarSrfSrfBisectorApprox(const MvarMVStruct *MV1, const MvarMVStruct *MV2,
                                                 double SubdivTol, double NumericTol)
try {
    if (!IsDim(MV1, 2) || !IsDim(MV2, 2))
        return nullptr;
    return BisectorApprox(MV1, MV2, true, SubdivTol, NumericTol);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarPolylineStruct *MvarTrisectorCrvs(const MvarMVStruct *MV1, const MvarMVStruct *MV2, const MvarMVStruct *MV3,
                                      double Step, double SubdivTol, double NumericTol, const double *BoxMin,
                                      const double *BoxMax)
try {
    const int n = SpaceDim({MV1, MV2, MV3});
    if (n == 0)
        return nullptr;
    for (const MvarMVStruct *mv : {MV1, MV2, MV3})
        if (mv->Dim < 1 || mv->Dim > n - 1) {
            VornMvarFatalError(CAGD_ERR_WRONG_DOMAIN);
            return nullptr;
        }
    std::vector<Vec3> v;
    std::vector<int> start;
    if (!PlaceSideBySide({MV1, MV2, MV3}, v, start))
        return nullptr;
    // Rows: A's normals, A and B equidistant, then the rest; the first n fix
    // P, which needs A's normals and the distance row among them.
    std::vector<Row> rows;
    NormalRows(v[0], start[0], MV1->Dim, rows);
    rows.push_back(EquidistantRow(v[0], v[1]));
    if (static_cast<int>(rows.size()) > n) {
        VornMvarFatalError(CAGD_ERR_WRONG_DOMAIN);
        return nullptr;
    }
    NormalRows(v[1], start[1], MV2->Dim, rows);
    rows.push_back(EquidistantRow(v[0], v[2]));
    NormalRows(v[2], start[2], MV3->Dim, rows);
    const Solved s = SolveRows(rows, n);
    zeros::System sys = NewSystem(SubdivTolOf(SubdivTol), NumericTolOf(NumericTol));
    for (size_t r = n; r < rows.size(); ++r)
        if (!zeros::AddGrid(sys, Leftover(rows[r], s), zeros::Kind::Equal))
            return nullptr;
    // Inside the box, where the point is defined.
    auto inBox = [&](const Point &X, Point &P) {
        P.assign(3, 0.0);
        if (!PointAt(s, X.data(), P.data()))
            return false;
        for (int c = 0; c < n; ++c)
            if ((BoxMin != nullptr && P[c] < BoxMin[c]) || (BoxMax != nullptr && P[c] > BoxMax[c]))
                return false;
        return true;
    };
    std::vector<zeros::Polyline> out;
    if (sys.NumEqualities() >= sys.Dim) {
        for (const Point &x : zeros::SolvePoints(sys)) {
            Point p;
            if (inBox(x, p))
                out.push_back({p});
        }
    }
    else {
        const double step = Step > 0.0 ? Step : 10.0 * sys.SubdivTol;
        for (const zeros::Polyline &line : zeros::SolveCurves(sys, step))
            AppendRuns(line, inBox, out);
    }
    return ToMvarPolylines(out);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
