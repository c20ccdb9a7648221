// Triangular Bezier patches: evaluation over barycentric coordinates (the
// Bernstein form), TrngTriSrf2Polygons and VGDrawTriangSrf.
#include <algorithm>
#include <cmath>
#include <vector>

#include "trng.h"
#include "vg/draw_common.h"
#include "vg/trisrf_tess.h"
#include "vg/param_sampling.h"
#include "common/exception_guard.h"

namespace vorn::vg {

namespace {

// A Bezier triangle of degree N - 1 with homogeneous points (w, x, y, z);
// point (i, j) of row j weighs a^i b^j c^(N-1-i-j).
class TriEvaluator
{
  public:
    bool Init(const TrngTriangSrfStruct *T)
    {
        // Length is the number of points along an edge, one more than the degree. Length 4 is a
        // cubic patch with 4 * 5 / 2 = 10 points. TriUsable must have accepted T first, as it
        // bounds Length and checks the point type.
        N = T->Length;
        const int size = N * (N + 1) / 2;
        // The zero fill supplies the coordinates the point type lacks, so a planar patch lies at z
        // = 0.
        Pts.assign(static_cast<size_t>(size) * 4, 0.0);
        const bool rational = CAGD_IS_RATIONAL_PT(T->PType);
        const int coords = std::min(3, CAGD_NUM_OF_PT_COORD(T->PType));
        // Starting at 0 for rational types includes the weights in the check. A missing array
        // fails before anything is read from it.
        for (int c = rational ? 0 : 1; c <= coords; ++c)
            if (T->Points[c] == nullptr)
                return false;
        for (int k = 0; k < size; ++k) {
            double *p = &Pts[static_cast<size_t>(k) * 4];
            // Polynomial patches get weight 1, so Eval and Ctl need just one formula. Rational
            // coordinates are taken as already multiplied by their weight.
            p[0] = rational ? T->Points[0][k] : 1.0;
            for (int c = 1; c <= coords; ++c)
                p[c] = T->Points[c][k];
        }
        return true;
    }
    int Degree() const { return N - 1; }
    // Row J is one point shorter than the row before it, which the J * (J - 1) / 2 accounts for.
    // With N = 4 the rows start at 0, 4, 7 and 9, so point (1, 2) is at 8 - 1 + 1 = 8.
    int Index(int I, int J) const { return J * N - J * (J - 1) / 2 + I; }

    // Point and unit normal (d/da x d/db, c = 1 - a - b) at (A, B).
    void Eval(double A, double B, double P[3], double Nrml[3]) const
    {
        const double C = 1.0 - A - B;
        double x[4] = {0, 0, 0, 0}, xa[4] = {0, 0, 0, 0}, xb[4] = {0, 0, 0, 0};
        const int n = N - 1;
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i + j <= n; ++i) {
                const double b = Bernstein(n, i, j, A, B, C);
                const double *p = &Pts[static_cast<size_t>(Index(i, j)) * 4];
                for (int c = 0; c < 4; ++c)
                    x[c] += b * p[c];
            }
        // The derivatives are sums of degree n - 1 over differences of neighbouring points. A step
        // in a or b is paid for by c, so both differences subtract point (i, j). A patch of degree
        // 0 skips the loop and gets a zero normal.
        for (int j = 0; n >= 1 && j <= n - 1; ++j)
            for (int i = 0; i + j <= n - 1; ++i) {
                const double b = n * Bernstein(n - 1, i, j, A, B, C);
                const double *pa = &Pts[static_cast<size_t>(Index(i + 1, j)) * 4];
                const double *pb = &Pts[static_cast<size_t>(Index(i, j + 1)) * 4];
                const double *pc = &Pts[static_cast<size_t>(Index(i, j)) * 4];
                for (int c = 0; c < 4; ++c) {
                    xa[c] += b * (pa[c] - pc[c]);
                    xb[c] += b * (pb[c] - pc[c]);
                }
            }
        // A zero weight is replaced by 1 to avoid dividing by zero.
        const double w = x[0] != 0.0 ? x[0] : 1.0;
        double sa[3], sb[3];
        for (int c = 0; c < 3; ++c) {
            P[c] = x[c + 1] / w;
            // This is the quotient rule: the derivative of X / w is (X' - P w') / w, with P the
            // point already divided. For polynomial patches xa[0] and xb[0] are zero and it
            // reduces to X'.
            sa[c] = (xa[c + 1] - P[c] * xa[0]) / w;
            sb[c] = (xb[c + 1] - P[c] * xb[0]) / w;
        }
        Nrml[0] = sa[1] * sb[2] - sa[2] * sb[1];
        Nrml[1] = sa[2] * sb[0] - sa[0] * sb[2];
        Nrml[2] = sa[0] * sb[1] - sa[1] * sb[0];
        const double len = std::sqrt(Nrml[0] * Nrml[0] + Nrml[1] * Nrml[1] + Nrml[2] * Nrml[2]);
        // Where the two tangents are parallel or vanish, the normal stays a zero vector, so it is
        // not of unit length everywhere.
        for (int c = 0; c < 3; ++c)
            Nrml[c] = len > 0.0 ? Nrml[c] / len : 0.0;
    }
    // The control points as Euclidean 3D points.
    void Ctl(int I, int J, double P[3]) const
    {
        const double *p = &Pts[static_cast<size_t>(Index(I, J)) * 4];
        const double w = p[0] != 0.0 ? p[0] : 1.0;
        for (int c = 0; c < 3; ++c)
            P[c] = p[c + 1] / w;
    }

  private:
    static double Bernstein(int n, int i, int j, double A, double B, double C)
    {
        // n! / (i! j! k!) a^i b^j c^k, built as a product of small binomials.
        const int k = n - i - j;
        // The factorial of n is built first and then divided by those of i, j and k: n = 3 with i
        // = 2, j = 1, k = 0 gives 6 / 2 = 3. At corners and edges the powers rely on std::pow(0,
        // 0) being 1.
        double coef = 1.0;
        for (int t = 1; t <= n; ++t)
            coef *= t;
        for (int t = 2; t <= i; ++t)
            coef /= t;
        for (int t = 2; t <= j; ++t)
            coef /= t;
        for (int t = 2; t <= k; ++t)
            coef /= t;
        return coef * std::pow(A, i) * std::pow(B, j) * std::pow(C, k);
    }
    // Points along one edge; Pts holds four doubles per point in the order given by Index.
    int N = 0;
    std::vector<double> Pts;
};

bool TriUsable(const TrngTriangSrfStruct *T, const char *FuncName)
{
    if (T == nullptr) {
        VornTrngFatalError(CAGD_ERR_UNDEF_GEOM);
        return false;
    }
    // Gregory patches are turned away here, so MakeTriEvaluator has to convert them before this
    // check.
    if (T->GType == TRNG_TRISRF_BSPLINE_TYPE || T->GType == TRNG_TRISRF_GREGORY_TYPE) {
        VornNotAvailable(FuncName);
        return false;
    }
    if (T->GType != TRNG_TRISRF_BEZIER_TYPE || !CAGD_IS_VALID_PT_TYPE(T->PType) ||
        T->Length < 1 || T->Length > CAGD_MAX_ORDER) {
        VornTrngFatalError(CAGD_ERR_UNDEF_GEOM);
        return false;
    }
    return true;
}

// Segments per edge: the count, or (optimal) enough to keep the edge
// midpoints within the tolerance.
int ChooseTriSegments(const TriEvaluator &E, double FineNess, bool Optimal)
{
    // The fineness is rounded and held to at least 1, because TriPolygons divides by the count:
    // 0.4 still gives one segment.
    if (!Optimal)
        return std::clamp(static_cast<int>(std::lround(FineNess)), 1, kMaxSamplesPerSpan);
    // Starting from the degree rather than 1 lowers the chance that a wavy edge passes because its
    // midpoint happens to lie on the chord.
    int m = std::max(1, E.Degree());
    for (int iter = 0; iter < 10; ++iter) {
        double err = 0.0;
        // Only the triangles pointing one way are visited. Those between them share all their
        // edges with these, so every edge of the grid is still measured.
        for (int j = 0; j < m; ++j)
            for (int i = 0; i + j < m; ++i) {
                const double corners[3][2] = {{1.0 * i / m, 1.0 * j / m},
                                              {1.0 * (i + 1) / m, 1.0 * j / m},
                                              {1.0 * i / m, 1.0 * (j + 1) / m}};
                double p[3][3], n[3];
                for (int c = 0; c < 3; ++c)
                    E.Eval(corners[c][0], corners[c][1], p[c], n);
                for (int e = 0; e < 3; ++e) {
                    const int f = (e + 1) % 3;
                    double q[3], mid[3];
                    E.Eval(0.5 * (corners[e][0] + corners[f][0]),
                           0.5 * (corners[e][1] + corners[f][1]), q, n);
                    for (int c = 0; c < 3; ++c)
                        mid[c] = 0.5 * (p[e][c] + p[f][c]);
                    err = std::max(err, std::sqrt((q[0] - mid[0]) * (q[0] - mid[0]) +
                                                  (q[1] - mid[1]) * (q[1] - mid[1]) +
                                                  (q[2] - mid[2]) * (q[2] - mid[2])));
                }
            }
        // Aiming a little below the tolerance leaves a margin, as only edge midpoints are
        // measured.
        const double target = 0.9 * FineNess;
        if (!(err > target))
            break;
        // The chord error falls about with the square of the count, hence the root. With m = 3, an
        // error of 0.4 and a tolerance of 0.1, the target is 0.09 and 3 * 2.108 * 1.05 = 6.64
        // gives 7 segments.
        const int next = std::min(kMaxSamplesPerSpan,
                                  static_cast<int>(std::ceil(m * std::sqrt(err / target) * 1.05)));
        // No growth means the cap is reached, and further rounds would repeat the same
        // measurement. The tolerance may then remain unmet.
        if (next <= m)
            break;
        m = next;
    }
    return m;
}

VPPolygonStruct *TriPolygons(const TriEvaluator &E, int M, bool Normals, bool UV)
{
    std::vector<double> pts, nrm;
    // Same row layout as TriEvaluator::Index, with M + 1 grid points on an edge. For M = 2 there
    // are six points and the rows start at 0, 3 and 5.
    const auto idx = [M](int I, int J) { return J * (M + 1) - J * (J - 1) / 2 + I; };
    const int count = (M + 1) * (M + 2) / 2;
    pts.resize(static_cast<size_t>(count) * 3);
    nrm.resize(static_cast<size_t>(count) * 3);
    // Each grid point is evaluated once and reused by the triangles around it, so neighbours meet
    // in identical coordinates. M must be at least 1.
    for (int j = 0; j <= M; ++j)
        for (int i = 0; i + j <= M; ++i)
            E.Eval(1.0 * i / M, 1.0 * j / M, &pts[static_cast<size_t>(idx(i, j)) * 3],
                   &nrm[static_cast<size_t>(idx(i, j)) * 3]);
    PolyList out;
    const auto tri = [&](int I0, int J0, int I1, int J1, int I2, int J2) {
        const int ii[3] = {I0, I1, I2}, jj[3] = {J0, J1, J2};
        VPVertexStruct *head = nullptr, *tail = nullptr;
        for (int k = 0; k < 3; ++k) {
            const size_t at = static_cast<size_t>(idx(ii[k], jj[k])) * 3;
            const double uv[2] = {1.0 * ii[k] / M, 1.0 * jj[k] / M};
            VPVertexStruct *v = NewVertex(&pts[at], Normals ? &nrm[at] : nullptr, UV ? uv : nullptr);
            if (v == nullptr) {
                // The vertices linked so far belong to no polygon yet, so they are freed here.
                // Only this triangle is lost and the rest of the mesh goes on.
                VPFreeVertexList(head);
                return;
            }
            if (tail == nullptr)
                head = v;
            else
                tail->Pnext = v;
            tail = v;
        }
        out.Append(NewPolygon(head, nullptr));
    };
    for (int j = 0; j < M; ++j)
        for (int i = 0; i + j < M; ++i) {
            // Both kinds of triangle turn counterclockwise in (a, b), which agrees with the normal
            // d/da x d/db from Eval.
            tri(i, j, i + 1, j, i, j + 1);
            // The last triangle of each row has no counterpart beyond the slanted edge. For M = 3
            // this makes 6 + 3 = 9 triangles.
            if (i + j + 1 < M)
                tri(i + 1, j, i + 1, j + 1, i, j + 1);
        }
    return out.Release();
}

// Iso lines of constant a, b and c: Count levels each inside the triangle.
void TriIsolines(const TriEvaluator &E, int Count, double SamplesOrTol, bool Optimal,
                 PolyList &Out)
{
    for (int dir = 0; dir < 3; ++dir)
        for (int k = 1; k <= Count; ++k) {
            // Levels 0 and 1 are left out, being an edge and a corner of the triangle. A Count of
            // 3 gives 0.25, 0.5 and 0.75, and a Count of 0 gives no lines.
            const double level = 1.0 * k / (Count + 1);
            // t runs over the other two coordinates' split of 1 - level.
            const auto eval = [&](double t, double P[3]) {
                double n[3];
                // The three coordinates must add up to 1, so s and q share what the level leaves.
                // For level 0.25 and t = 0.5 both are 0.375. In the last case c is not passed but
                // follows as 1 - s - q = level.
                const double r = 1.0 - level, s = t * r, q = r - s;
                if (dir == 0)
                    E.Eval(level, s, P, n);
                else if (dir == 1)
                    E.Eval(q, level, P, n);
                else
                    E.Eval(s, q, P, n);
            };
            std::vector<ParamPoint> pts;
            const std::vector<double> breaks{0.0, 1.0};
            if (Optimal) {
                AdaptiveSamples(eval, breaks, SamplesOrTol, 2, pts);
            }
            else {
                // SamplesOrTol is a count here and is rounded to a whole number, while the
                // adaptive branch above takes it as a tolerance.
                for (double t : UniformParams(breaks, static_cast<int>(std::lround(SamplesOrTol)))) {
                    ParamPoint p;
                    p.T = t;
                    eval(t, p.P);
                    pts.push_back(p);
                }
            }
            Out.AppendPolyline(pts);
        }
}

void TriCtlMesh(const TriEvaluator &E, PolyList &Out)
{
    const int n = E.Degree();
    std::vector<double> line;
    const auto add = [&](int I, int J) {
        double p[3];
        E.Ctl(I, J, p);
        line.insert(line.end(), p, p + 3);
    };
    // Line number fixed of each family has n + 1 - fixed points, so the last one shrinks to a
    // single corner point.
    for (int fixed = 0; fixed <= n; ++fixed) {
        for (int family = 0; family < 3; ++family) {
            line.clear();
            for (int t = 0; t + fixed <= n; ++t) {
                if (family == 0)
                    add(t, fixed); // rows of constant j
                else if (family == 1)
                    add(fixed, t); // columns of constant i
                else
                    add(t, n - fixed - t); // constant k
            }
            Out.AppendPolyline(line.data(), static_cast<int>(line.size() / 3));
        }
    }
}

// The evaluator of a drawable patch (Gregory patches by their Bezier stand-in).
bool MakeTriEvaluator(const TrngTriangSrfStruct *T, const char *FuncName, TriEvaluator &E)
{
    TrngTriangSrfStruct *bzr = nullptr;
    // A null T passes this test and is reported by TriUsable below.
    if (T != nullptr && T->GType == TRNG_TRISRF_GREGORY_TYPE) {
        bzr = TrngCnvrtGregory2BzrTriSrf(T);
        if (bzr == nullptr)
            return false;
    }
    const TrngTriangSrfStruct *use = bzr != nullptr ? bzr : T;
    bool ok = TriUsable(use, FuncName);
    if (ok && !E.Init(use)) {
        VornTrngFatalError(CAGD_ERR_UNDEF_GEOM);
        ok = false;
    }
    // The converted patch is owned by this function. It can go now, on success and failure alike,
    // because Init has copied the points into E.
    TrngTriSrfFree(bzr);
    return ok;
}

void AppendAll(PolyList &Out, VPPolygonStruct *Pls)
{
    while (Pls != nullptr) {
        // The link is read before Append takes over the polygon, since joining it to another list
        // may change Pnext.
        VPPolygonStruct *next = Pls->Pnext;
        Out.Append(Pls);
        Pls = next;
    }
}

} // namespace

// Handles T alone and does not follow its Pnext; callers with a list loop themselves and gather
// the results in the same Out. On false nothing has been added to Out.
bool TriSrfPolygons(const TrngTriangSrfStruct *T, double FineNess, bool Optimal, bool Normals,
                    bool UV, PolyList &Out)
{
    TriEvaluator e;
    if (!MakeTriEvaluator(T, "TrngTriSrf2Polygons", e))
        return false;
    AppendAll(Out, TriPolygons(e, ChooseTriSegments(e, FineNess, Optimal), Normals, UV));
    return true;
}

bool TriSrfIsolines(const TrngTriangSrfStruct *T, int Count, double SamplesOrTol, bool Optimal,
                    PolyList &Out)
{
    TriEvaluator e;
    if (!MakeTriEvaluator(T, "TrngTriSrf2Polylines", e))
        return false;
    // Count applies to each of the three directions, so a patch gets 3 * Count lines.
    TriIsolines(e, Count, SamplesOrTol, Optimal, Out);
    return true;
}

bool TriSrfCtlMesh(const TrngTriangSrfStruct *T, PolyList &Out)
{
    TriEvaluator e;
    if (!MakeTriEvaluator(T, "TrngTriSrf2CtlMesh", e))
        return false;
    TriCtlMesh(e, Out);
    return true;
}

} // namespace vorn::vg

extern "C" {

VPPolygonStruct *TrngTriSrf2Polygons(const TrngTriangSrfStruct *TriSrf, double FineNess,
                                     VornBType Optimal, int ComputeNormals, int ComputeUV)
try {
    using namespace vorn::vg;
    // The negated comparison also refuses NaN. Without Optimal the value is a segment count, which
    // ChooseTriSegments clamps.
    if (Optimal && !(FineNess > 0.0)) {
        VornTrngFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    PolyList out;
    // Only the first patch of a list is converted here, whereas VGDrawTriangSrf goes through the
    // whole list.
    if (!TriSrfPolygons(TriSrf, FineNess, Optimal != FALSE, ComputeNormals != 0, ComputeUV != 0,
                        out))
        return nullptr;
    return out.Release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType VGDrawTriangSrf(VPObjectStruct *Obj)
try {
    using namespace vorn::vg;
    if (!CheckKind(Obj, VP_OBJ_TRISRF, "VGDrawTriangSrf"))
        return FALSE;
    if (Obj->U.TriSrfs == nullptr) {
        VornTrngFatalError(CAGD_ERR_UNDEF_GEOM);
        return FALSE;
    }
    const DrawParams d = CurrentDrawParams();
    bool ok = true;
    if (d.Faces)
        ok = DrawCached(Obj, VORN_ATTR_ID_POLYGON_CACHE, d.Cache, [&]() -> VPObjectStruct * {
            PolyList all;
            for (const TrngTriangSrfStruct *t = Obj->U.TriSrfs; t != nullptr; t = t->Pnext)
                if (!TriSrfPolygons(t, d.Polys.FineNess, d.Polys.Optimal, true, true, all))
                    return nullptr;
            VPPolygonStruct *pls = all.Release();
            // Flipping happens inside the builder, so the object handed to DrawCached already has
            // the final orientation.
            if (d.Flip)
                FlipPolygons(pls);
            return PolygonObjectOf(pls);
        }) && ok;
    // DrawCached stands to the left of && ok, so the isolines are still drawn when the faces have
    // failed.
    if (d.Isolines)
        ok = DrawCached(Obj, VORN_ATTR_ID_POLYLINE_CACHE, d.Cache, [&]() -> VPObjectStruct * {
            PolyList all;
            for (const TrngTriangSrfStruct *t = Obj->U.TriSrfs; t != nullptr; t = t->Pnext)
                if (!TriSrfIsolines(t, d.Isos[0], d.LineFineness, d.LineOptimal, all))
                    return nullptr;
            return PolylineObjectOf(all.Release());
        }) && ok;
    if (d.Mesh) {
        PolyList mesh;
        for (const TrngTriangSrfStruct *t = Obj->U.TriSrfs; t != nullptr; t = t->Pnext)
            ok = TriSrfCtlMesh(t, mesh) && ok;
        DeliverPolylines(mesh.Release());
    }
    return ok ? TRUE : FALSE;
} catch (...) {
    // Exceptions stop here at the C interface, and the empty return value reads as FALSE.
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
