// Booleans of models: every face cut along its intersection curves with the
// other model's faces, the pieces kept by where they lie against the other
// model, and the kept pieces sewn along the boundaries they share.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <Eigen/Dense>

#include "attr.h"
#include "common/exception_guard.h"
#include "mdl.h"
#include "mdl/mdl_bool_split.h"
#include "mdl/mdl_records.h"
#include "mdl_bool.h"
#include "mdl_cnvrt.h"
#include "misc.h"
#include "mvar.h"
#include "trim_uv_extra.h"

// A named namespace: the folder is compiled in unity batches.
namespace mdl_bool
{

using vorn::mdl::UV;
using vorn::mdl::UVLoop;
using vorn::mdl::UVRegion;
using P3 = std::array<double, 3>;

// Curved edges are followed to this share of the models' size.
constexpr double kChordTol = 1e-6;

enum class Op { Union, Subtraction, Intersection, Cut, Merge };
enum class Where { Inside, Outside, OnSame, OnOpposite };

P3 Sub(const P3 &A, const P3 &B) { return {A[0] - B[0], A[1] - B[1], A[2] - B[2]}; }
double Dot(const P3 &A, const P3 &B) { return A[0] * B[0] + A[1] * B[1] + A[2] * B[2]; }
double Dist(const P3 &A, const P3 &B) { return std::sqrt(Dot(Sub(A, B), Sub(A, B))); }
P3 Cross(const P3 &A, const P3 &B)
{
    return {A[1] * B[2] - A[2] * B[1], A[2] * B[0] - A[0] * B[2], A[0] * B[1] - A[1] * B[0]};
}

P3 Eval(const CagdSrfStruct *Srf, const UV &P)
{
    P3 out{};
    CagdSrfEvalToE3(Srf, P[0], P[1], out.data());
    return out;
}

P3 Normal(const CagdSrfStruct *Srf, const UV &P)
{
    P3 n{};
    CagdSrfNormalToData(Srf, P[0], P[1], TRUE, n.data());
    return n;
}

// A face of an operand ready to be cut: its trimming loops as uv polylines.
struct Face {
    const TrimSrfStruct *TS = nullptr;
    std::vector<std::vector<UV>> Loops;
    std::vector<UV> Breaks;
    std::vector<std::vector<UV>> Cuts;
    // Each trimming curve with the points it was sampled at: a boundary
    // segment that runs along one whole keeps the exact curve.
    std::vector<std::pair<const CagdCrvStruct *, std::vector<UV>>> Sampled;
    double UVSize = 1.0;
    // dS/du x dS/dv points into its solid: the face counts as turned over.
    bool Flip = false;
    // Planar and affine in its parameters: S(u, v) = O + u DU + v DV.
    bool Affine = false;
    P3 O{}, DU{}, DV{};
    // The box of its control points (which holds the surface), when known.
    bool HasBox = false;
    P3 Lo{}, Hi{};
    double U0 = 0.0, U1 = 1.0, V0 = 0.0, V1 = 1.0;
    // Its loops densified to EdgeTol with their points in space, made once
    // for all the planar faces they are carried to.
    mutable std::vector<std::vector<std::pair<UV, P3>>> EdgePts;
    mutable std::vector<std::array<P3, 2>> EdgeBox; // lowest, highest corner
    mutable double EdgeTol = -1.0;
};

struct Operand {
    TrimSrfStruct *List = nullptr; // owned
    std::vector<Face> Faces;
    ~Operand() { TrimSrfFreeList(List); }
};

// The uv curve as a polyline: a linear curve by its points, any other with
// its image on Srf straying from the true edge by at most ChordTol (a chord's
// midpoint against the point of the edge there), so that the polylines of
// both faces along a curved edge follow it alike.
void SampleCrv(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf, double ChordTol,
               std::vector<UV> &Out)
{
    const int dim = CAGD_NUM_OF_PT_COORD(Crv->PType);
    const bool linear = Crv->Order == 2 && !CAGD_IS_RATIONAL_PT(Crv->PType) && dim >= 2;
    // A parameter t of the piece between base points i and i + 1.
    std::vector<double> base;
    double t0 = 0.0, t1 = 1.0;
    if (linear) {
        for (int i = 0; i < Crv->Length; ++i)
            base.push_back(i);
    } else {
        CagdCrvDomain(Crv, &t0, &t1);
        const int n = std::max(16, 16 * (Crv->Length - Crv->Order + 1));
        for (int i = 0; i <= n; ++i)
            base.push_back(t0 + (t1 - t0) * i / n);
    }
    auto at = [&](double T) -> UV {
        if (linear) {
            const int i = std::clamp(static_cast<int>(std::floor(T)), 0, Crv->Length - 2);
            const double s = T - i;
            return {(1 - s) * Crv->Points[1][i] + s * Crv->Points[1][i + 1],
                    (1 - s) * Crv->Points[2][i] + s * Crv->Points[2][i + 1]};
        }
        double p[3] = {0, 0, 0};
        CagdCrvEvalToE3(Crv, T, p);
        return {p[0], p[1]};
    };
    auto refine = [&](auto &&Self, double Ta, const UV &A, const P3 &PA, double Tb,
                      const P3 &PB, int Depth) -> void {
        const double tm = 0.5 * (Ta + Tb);
        const UV m = at(tm);
        const P3 pm = Eval(Srf, m);
        const P3 chord = {0.5 * (PA[0] + PB[0]), 0.5 * (PA[1] + PB[1]), 0.5 * (PA[2] + PB[2])};
        if (Depth <= 0 || Dist(pm, chord) <= ChordTol)
            return;
        Self(Self, Ta, A, PA, tm, pm, Depth - 1);
        Out.push_back(m);
        Self(Self, tm, m, pm, Tb, PB, Depth - 1);
    };
    UV prev = at(base.front());
    P3 prevP = Eval(Srf, prev);
    Out.push_back(prev);
    for (size_t i = 1; i < base.size(); ++i) {
        const UV cur = at(base[i]);
        const P3 curP = Eval(Srf, cur);
        if (!linear)
            refine(refine, base[i - 1], prev, prevP, base[i], curP, 12);
        Out.push_back(cur);
        prev = cur;
        prevP = curP;
    }
}

// Planar with S(u, v) = O + u DU + v DV exactly (checked at sample points).
void DetectAffine(Face &F, double Tol)
{
    const CagdSrfStruct *srf = F.TS->Srf;
    double u0, u1, v0, v1;
    if (!CagdSrfDomain(srf, &u0, &u1, &v0, &v1) || u1 <= u0 || v1 <= v0)
        return;
    const P3 a = Eval(srf, {u0, v0}), b = Eval(srf, {u1, v0}), c = Eval(srf, {u0, v1});
    for (int k = 0; k < 3; ++k) {
        F.DU[k] = (b[k] - a[k]) / (u1 - u0);
        F.DV[k] = (c[k] - a[k]) / (v1 - v0);
        F.O[k] = a[k] - u0 * F.DU[k] - v0 * F.DV[k];
    }
    if (Dot(Cross(F.DU, F.DV), Cross(F.DU, F.DV)) == 0.0)
        return;
    for (double s : {0.0, 0.3, 0.71, 1.0})
        for (double t : {0.0, 0.45, 0.83, 1.0}) {
            const UV p = {u0 + s * (u1 - u0), v0 + t * (v1 - v0)};
            const P3 q = Eval(srf, p);
            for (int k = 0; k < 3; ++k)
                if (std::fabs(q[k] - (F.O[k] + p[0] * F.DU[k] + p[1] * F.DV[k])) > Tol)
                    return;
        }
    F.Affine = true;
}

// The uv of the point P of the plane of an affine face.
UV AffineInverse(const Face &F, const P3 &P)
{
    const P3 d = Sub(P, F.O);
    const double a = Dot(F.DU, F.DU), b = Dot(F.DU, F.DV), c = Dot(F.DV, F.DV);
    const double r = Dot(d, F.DU), s = Dot(d, F.DV), det = a * c - b * b;
    return {(r * c - s * b) / det, (a * s - b * r) / det};
}

// False when the line P + t D (any t) passes farther than Slack from the
// face's box: it cannot meet the face.
bool LineMayHit(const Face &F, const P3 &P, const P3 &D, double Slack)
{
    if (!F.HasBox)
        return true;
    double t0 = -INFINITY, t1 = INFINITY;
    for (int k = 0; k < 3; ++k) {
        const double lo = F.Lo[k] - Slack, hi = F.Hi[k] + Slack;
        if (D[k] == 0.0) {
            if (P[k] < lo || P[k] > hi)
                return false;
            continue;
        }
        double a = (lo - P[k]) / D[k], b = (hi - P[k]) / D[k];
        if (a > b)
            std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1)
            return false;
    }
    return true;
}

// Distance of P from the face's box (zero inside or when unknown).
double BoxDist(const Face &F, const P3 &P)
{
    if (!F.HasBox)
        return 0.0;
    double d2 = 0.0;
    for (int k = 0; k < 3; ++k) {
        const double e = std::max({F.Lo[k] - P[k], 0.0, P[k] - F.Hi[k]});
        d2 += e * e;
    }
    return std::sqrt(d2);
}

// The uv where the line P + t D (any t) meets the face's surface: none when
// it misses the box; on an affine face in closed form (unless the line runs
// along its plane); otherwise through the solver.
std::vector<UV> LineHits(const Face &F, const P3 &P, const P3 &D, double Slack)
{
    std::vector<UV> out;
    if (!LineMayHit(F, P, D, Slack))
        return out;
    if (F.Affine) {
        // O + u DU + v DV = P + t D by Cramer's rule.
        const P3 r = Sub(P, F.O), nd = {-D[0], -D[1], -D[2]};
        const double det = Dot(F.DU, Cross(F.DV, nd));
        const double scale = std::sqrt(Dot(F.DU, F.DU) * Dot(F.DV, F.DV) * Dot(D, D));
        if (std::fabs(det) > 1e-9 * scale) {
            const double u = Dot(r, Cross(F.DV, nd)) / det, v = Dot(F.DU, Cross(r, nd)) / det;
            const double eu = 1e-12 * (F.U1 - F.U0), ev = 1e-12 * (F.V1 - F.V0);
            if (u >= F.U0 - eu && u <= F.U1 + eu && v >= F.V0 - ev && v <= F.V1 + ev)
                out.push_back({std::clamp(u, F.U0, F.U1), std::clamp(v, F.V0, F.V1)});
            return out;
        }
    }
    double subdivTol, numerTol, traceTol;
    vorn::mdl::GetBooleanTolerances(&subdivTol, &numerTol, &traceTol);
    MvarPtStruct *hits =
        MvarLineSrfInter(P.data(), D.data(), F.TS->Srf, subdivTol, std::min(numerTol, 1e-10));
    for (const MvarPtStruct *h = hits; h != nullptr; h = h->Pnext)
        if (h->Dim >= 2)
            out.push_back({h->Pt[0], h->Pt[1]});
    MvarPtFreeList(hits);
    return out;
}

double ModelSize(const Operand &A, const Operand &B)
{
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    for (const Operand *op : {&A, &B})
        for (const Face &f : op->Faces)
            for (double s : {0.0, 0.5, 1.0})
                for (double t : {0.0, 0.5, 1.0}) {
                    double u0, u1, v0, v1;
                    CagdSrfDomain(f.TS->Srf, &u0, &u1, &v0, &v1);
                    const P3 p = Eval(f.TS->Srf, {u0 + s * (u1 - u0), v0 + t * (v1 - v0)});
                    for (int k = 0; k < 3; ++k)
                        lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
                }
    const double d = std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) +
                               (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                               (hi[2] - lo[2]) * (hi[2] - lo[2]));
    return d > 0.0 && std::isfinite(d) ? d : 1.0;
}

// One face per trimmed surface of Out.List.
void AddFaces(Operand &Out)
{
    for (const TrimSrfStruct *ts = Out.List; ts != nullptr; ts = ts->Pnext) {
        Face f;
        f.TS = ts;
        double u0, u1, v0, v1;
        if (CagdSrfDomain(ts->Srf, &u0, &u1, &v0, &v1)) {
            f.UVSize = std::max(1e-300, std::hypot(u1 - u0, v1 - v0));
            f.U0 = u0, f.U1 = u1, f.V0 = v0, f.V1 = v1;
        }
        // Control points bound the surface only with positive weights.
        const CagdSrfStruct *srf = ts->Srf;
        bool positive = true;
        if (CAGD_IS_RATIONAL_PT(srf->PType))
            for (int i = 0; i < srf->ULength * srf->VLength && positive; ++i)
                positive = srf->Points[0][i] > 0.0;
        CagdBBoxStruct box;
        if (positive && CagdSrfBBox(srf, &box)) {
            f.HasBox = true;
            for (int k = 0; k < 3; ++k)
                f.Lo[k] = box.Min[k], f.Hi[k] = box.Max[k];
        }
        Out.Faces.push_back(std::move(f));
    }
}

bool LoadOperand(const MdlModelStruct *Model, VornBType KeepAttrs, Operand &Out)
{
    Out.List = MdlCnvrtMdl2TrimmedSrfs(Model, KeepAttrs);
    if (Out.List == nullptr)
        return false;
    AddFaces(Out);
    return true;
}

// The trimming loops of every face as uv polylines (ChordTol as in SampleCrv).
void SampleLoops(Operand &Op, double ChordTol)
{
    for (Face &f : Op.Faces)
        for (const TrimCrvStruct *loop = f.TS->TrimCrvList; loop != nullptr; loop = loop->Pnext) {
            std::vector<UV> pts;
            for (const TrimCrvSegStruct *seg = loop->TrimCrvSegList; seg != nullptr;
                 seg = seg->Pnext) {
                std::vector<UV> s;
                SampleCrv(seg->UVCrv, f.TS->Srf, ChordTol, s);
                if (s.empty())
                    continue;
                f.Breaks.push_back(s.front());
                f.Sampled.push_back({seg->UVCrv, s});
                // The next segment starts where this one ends.
                pts.insert(pts.end(), s.begin(), s.end() - 1);
                if (seg->Pnext == nullptr && s.back() != pts.front())
                    pts.push_back(s.back());
            }
            if (pts.size() >= 3)
                f.Loops.push_back(std::move(pts));
        }
}

// ---- Cutting.

// Points added to the uv polyline where its image on Srf strays from its
// chords by more than ChordTol (a straight uv edge of a curved surface is a
// curve in space).
void Densify(const CagdSrfStruct *Srf, std::vector<UV> &UVs, double ChordTol)
{
    std::vector<UV> out;
    auto refine = [&](auto &&Self, const UV &A, const P3 &PA, const UV &B, const P3 &PB,
                      int Depth) -> void {
        const UV m = {0.5 * (A[0] + B[0]), 0.5 * (A[1] + B[1])};
        const P3 pm = Eval(Srf, m);
        const P3 chord = {0.5 * (PA[0] + PB[0]), 0.5 * (PA[1] + PB[1]), 0.5 * (PA[2] + PB[2])};
        if (Depth <= 0 || Dist(pm, chord) <= ChordTol)
            return;
        Self(Self, A, PA, m, pm, Depth - 1);
        out.push_back(m);
        Self(Self, m, pm, B, PB, Depth - 1);
    };
    for (size_t i = 0; i < UVs.size(); ++i) {
        if (i > 0)
            refine(refine, UVs[i - 1], Eval(Srf, UVs[i - 1]), UVs[i], Eval(Srf, UVs[i]), 12);
        out.push_back(UVs[i]);
    }
    UVs = std::move(out);
}


bool SamePlane(const Face &A, const Face &B, double Tol)
{
    if (!A.Affine || !B.Affine)
        return false;
    P3 na = Cross(A.DU, A.DV), nb = Cross(B.DU, B.DV);
    const double la = std::sqrt(Dot(na, na)), lb = std::sqrt(Dot(nb, nb));
    for (int k = 0; k < 3; ++k)
        na[k] /= la, nb[k] /= lb;
    if (std::fabs(std::fabs(Dot(na, nb)) - 1.0) > 1e-10)
        return false;
    return std::fabs(Dot(Sub(B.O, A.O), na)) <= Tol;
}

// Faces lying on one another: each is cut along the other's trimming loops.
void CutCoplanar(Face &A, Face &B)
{
    auto carry = [](const Face &From, Face &To) {
        for (const std::vector<UV> &loop : From.Loops) {
            std::vector<UV> cut;
            for (const UV &p : loop)
                cut.push_back(AffineInverse(To, Eval(From.TS->Srf, p)));
            cut.push_back(cut.front());
            To.Cuts.push_back(std::move(cut));
        }
    };
    carry(A, B);
    carry(B, A);
}

using UV4 = std::array<double, 4>;

bool Near4(const UV4 &P, const UV4 &Q, double Eps)
{
    return std::hypot(P[0] - Q[0], P[1] - Q[1]) <= Eps &&
           std::hypot(P[2] - Q[2], P[3] - Q[3]) <= Eps;
}

// The solver may hand one curve over in several pieces: pieces whose ends
// meet are joined, so that only true ends of curves end boundary segments.
void JoinFragments(std::vector<std::vector<UV4>> &Polys, double Eps)
{
    bool joined = true;
    while (joined) {
        joined = false;
        for (size_t i = 0; i < Polys.size() && !joined; ++i)
            for (size_t j = 0; j < Polys.size() && !joined; ++j) {
                if (i == j)
                    continue;
                std::vector<UV4> &a = Polys[i];
                std::vector<UV4> b = Polys[j];
                if (Near4(a.front(), a.back(), Eps))
                    break; // a closed curve takes nothing more
                if (Near4(a.back(), b.back(), Eps))
                    std::reverse(b.begin(), b.end());
                else if (Near4(a.front(), b.front(), Eps))
                    std::reverse(a.begin(), a.end());
                if (Near4(a.back(), b.front(), Eps)) {
                    a.insert(a.end(), b.begin() + 1, b.end());
                    Polys.erase(Polys.begin() + static_cast<long>(j));
                    joined = true;
                }
            }
    }
}

// The point of both surfaces nearest Q = (u1, v1, u2, v2) in the plane
// through M normal to T: Newton's method on S1(u1, v1) - S2(u2, v2) = 0,
// (S1 - M) . T = 0. False when it does not settle within the domains.
bool OntoBoth(const Face &F1, const Face &F2, const P3 &M, const P3 &T, UV4 &Q, double Tol)
{
    const double d1[4] = {F1.U0, F1.U1, F1.V0, F1.V1}, d2[4] = {F2.U0, F2.U1, F2.V0, F2.V1};
    // The point and partials at (U, V); a plane's in closed form.
    auto eval = [](const Face &F, double U, double V, P3 &P, P3 &Du, P3 &Dv) {
        if (!F.Affine)
            return CagdSrfEvalGrid(F.TS->Srf, &U, 1, &V, 1, P.data(), Du.data(), Dv.data(),
                                   nullptr) != FALSE;
        for (int k = 0; k < 3; ++k)
            P[k] = F.O[k] + U * F.DU[k] + V * F.DV[k];
        Du = F.DU;
        Dv = F.DV;
        return true;
    };
    for (int iter = 0; iter < 8; ++iter) {
        P3 p1, p2, u1, v1, u2, v2;
        if (!eval(F1, Q[0], Q[1], p1, u1, v1) || !eval(F2, Q[2], Q[3], p2, u2, v2))
            return false;
        Eigen::Matrix4d j;
        Eigen::Vector4d f;
        for (int k = 0; k < 3; ++k) {
            j.row(k) << u1[k], v1[k], -u2[k], -v2[k];
            f[k] = p1[k] - p2[k];
        }
        j.row(3) << Dot(u1, T), Dot(v1, T), 0.0, 0.0;
        f[3] = Dot(Sub(p1, M), T);
        if (f.norm() <= Tol)
            return true;
        const Eigen::FullPivLU<Eigen::Matrix4d> lu(j);
        if (!lu.isInvertible())
            return false;
        const Eigen::Vector4d step = lu.solve(-f);
        if (!step.allFinite())
            return false;
        for (int k = 0; k < 4; ++k)
            Q[k] += step[k];
        for (int k = 0; k < 4; ++k) {
            const double *d = k < 2 ? d1 : d2;
            const double lo = d[(k % 2) * 2], hi = d[(k % 2) * 2 + 1];
            if (Q[k] < lo - 1e-9 * (hi - lo) || Q[k] > hi + 1e-9 * (hi - lo))
                return false;
            Q[k] = std::clamp(Q[k], lo, hi);
        }
    }
    return false;
}

// Points of the intersection curve added between the solver's where the
// curve strays from their chord by more than ChordTol: the solver steps a
// fixed share of the domain, and these polylines become the cut pieces'
// edges (a plane's hole along a cylinder).
void RefineInter(const Face &F1, const Face &F2, std::vector<UV4> &Pts, double ChordTol)
{
    if (Pts.size() < 2)
        return;
    std::vector<UV4> out;
    auto at = [&F1](const UV4 &Q) {
        return F1.Affine ? P3{F1.O[0] + Q[0] * F1.DU[0] + Q[1] * F1.DV[0],
                              F1.O[1] + Q[0] * F1.DU[1] + Q[1] * F1.DV[1],
                              F1.O[2] + Q[0] * F1.DU[2] + Q[1] * F1.DV[2]}
                         : Eval(F1.TS->Srf, {Q[0], Q[1]});
    };
    auto refine = [&](auto &&Self, const UV4 &A, const P3 &PA, const UV4 &B, const P3 &PB,
                      int Depth) -> void {
        const P3 mid = {0.5 * (PA[0] + PB[0]), 0.5 * (PA[1] + PB[1]), 0.5 * (PA[2] + PB[2])};
        P3 t = Sub(PB, PA);
        const double len = std::sqrt(Dot(t, t));
        if (Depth <= 0 || len <= ChordTol)
            return;
        for (double &c : t)
            c /= len;
        UV4 m = {0.5 * (A[0] + B[0]), 0.5 * (A[1] + B[1]), 0.5 * (A[2] + B[2]),
                 0.5 * (A[3] + B[3])};
        if (!OntoBoth(F1, F2, mid, t, m, 1e-3 * ChordTol))
            return;
        const P3 pm = at(m);
        if (Dist(pm, mid) <= ChordTol || Dist(pm, mid) > len)
            return;
        Self(Self, A, PA, m, pm, Depth - 1);
        out.push_back(m);
        Self(Self, m, pm, B, PB, Depth - 1);
    };
    P3 prev = at(Pts.front());
    out.push_back(Pts.front());
    for (size_t i = 1; i < Pts.size(); ++i) {
        const P3 cur = at(Pts[i]);
        refine(refine, Pts[i - 1], prev, Pts[i], cur, 10);
        out.push_back(Pts[i]);
        prev = cur;
    }
    Pts = std::move(out);
}

// Surfaces lying on one another over an area, not just along a curve of
// contact: sample points of either surface found on the other, facing along
// the same line, and not all on one line. The intersection solver has no
// curve to give there.
bool SurfacesOverlap(const Face &A, const Face &B, double Tol)
{
    std::vector<P3> on;
    // Against a plane the curved face's own points tell it in closed form,
    // more densely than the solver could afford from the plane's side.
    const bool onPlane = A.Affine != B.Affine;
    const int steps = onPlane ? 9 : 5;
    for (const auto &[from, to] : {std::pair{&A, &B}, std::pair{&B, &A}}) {
        double u0, u1, v0, v1;
        if ((onPlane && from->Affine) || !CagdSrfDomain(from->TS->Srf, &u0, &u1, &v0, &v1))
            continue;
        for (int i = 1; i <= steps; ++i)
            for (int j = 1; j <= steps; ++j) {
                const UV uv = {u0 + (u1 - u0) * i / (steps + 1.0),
                               v0 + (v1 - v0) * j / (steps + 1.0)};
                const P3 p = Eval(from->TS->Srf, uv);
                // Only a point of the other surface within Tol counts.
                if (BoxDist(*to, p) > Tol)
                    continue;
                const P3 n = Normal(from->TS->Srf, uv);
                for (const UV &q : LineHits(*to, p, n, Tol))
                    if (Dist(Eval(to->TS->Srf, q), p) <= Tol &&
                        std::fabs(Dot(Normal(to->TS->Srf, q), n)) >= 1.0 - 1e-9) {
                        on.push_back(p);
                        break;
                    }
            }
    }
    if (on.size() < 3)
        return false;
    size_t i0 = 0, i1 = 0;
    double far = 0.0;
    for (size_t i = 0; i < on.size(); ++i)
        for (size_t j = i + 1; j < on.size(); ++j)
            if (Dist(on[i], on[j]) > far)
                far = Dist(on[i], on[j]), i0 = i, i1 = j;
    const P3 d = Sub(on[i1], on[i0]);
    for (const P3 &p : on) {
        const P3 c = Cross(d, Sub(p, on[i0]));
        if (std::sqrt(Dot(c, c)) > 1e-6 * far * far)
            return true;
    }
    return false;
}

// The runs of From's boundary that lie in the plane of the affine face To,
// as cuts of To: the solver's curve along an edge of From (a seam of a
// cylinder on a plane through its axis) lies on From's domain boundary, where
// clipping may keep or drop it. The loops are followed coarsely once for all
// planes, and finely (to Tol) only where they come near this one.
void CarryEdgesOnPlane(const Face &From, Face &To, double Tol)
{
    P3 n = Cross(To.DU, To.DV);
    const double l = std::sqrt(Dot(n, n));
    for (double &c : n)
        c /= l;
    const double coarse = 1e3 * Tol;
    // A coarse chord strays from its edge by about coarse (its midpoint is
    // within it): a margin of a few times that keeps every near piece.
    const double margin = Tol + 4.0 * coarse;
    if (From.EdgeTol != coarse) {
        From.EdgePts.clear();
        From.EdgeBox.clear();
        for (const std::vector<UV> &loop : From.Loops) {
            std::vector<UV> pts = loop;
            pts.push_back(loop.front());
            Densify(From.TS->Srf, pts, coarse);
            std::vector<std::pair<UV, P3>> edge;
            edge.reserve(pts.size());
            std::array<P3, 2> box = {P3{INFINITY, INFINITY, INFINITY},
                                     P3{-INFINITY, -INFINITY, -INFINITY}};
            for (const UV &q : pts) {
                const P3 p = Eval(From.TS->Srf, q);
                for (int k = 0; k < 3; ++k)
                    box[0][k] = std::min(box[0][k], p[k]), box[1][k] = std::max(box[1][k], p[k]);
                edge.push_back({q, p});
            }
            From.EdgePts.push_back(std::move(edge));
            From.EdgeBox.push_back(box);
        }
        From.EdgeTol = coarse;
    }
    for (size_t e = 0; e < From.EdgePts.size(); ++e) {
        const std::vector<std::pair<UV, P3>> &edge = From.EdgePts[e];
        // A loop whose box lies beyond the margin on one side of the plane
        // has no point on it.
        double lo = INFINITY, hi = -INFINITY;
        for (int c = 0; c < 8; ++c) {
            const P3 corner = {From.EdgeBox[e][c & 1][0], From.EdgeBox[e][(c >> 1) & 1][1],
                               From.EdgeBox[e][(c >> 2) & 1][2]};
            const double d = Dot(Sub(corner, To.O), n);
            lo = std::min(lo, d), hi = std::max(hi, d);
        }
        if (lo > margin || hi < -margin)
            continue;
        std::vector<UV> run;
        auto flush = [&run, &To]() {
            if (run.size() >= 2)
                To.Cuts.push_back(run);
            run.clear();
        };
        auto visit = [&](const P3 &P) {
            if (std::fabs(Dot(Sub(P, To.O), n)) <= Tol)
                run.push_back(AffineInverse(To, P));
            else
                flush();
        };
        std::vector<double> d(edge.size());
        for (size_t i = 0; i < edge.size(); ++i)
            d[i] = Dot(Sub(edge[i].second, To.O), n);
        for (size_t i = 0; i + 1 < edge.size(); ++i) {
            visit(edge[i].second);
            if (std::min(d[i], d[i + 1]) > margin || std::max(d[i], d[i + 1]) < -margin)
                continue;
            std::vector<UV> pts = {edge[i].first, edge[i + 1].first};
            Densify(From.TS->Srf, pts, Tol);
            for (size_t k = 1; k + 1 < pts.size(); ++k)
                visit(Eval(From.TS->Srf, pts[k]));
        }
        if (!edge.empty())
            visit(edge.back().second);
        flush();
    }
}

// False when the faces lie on one another and are not both planar and affine
// in their parameters: such pieces could not be told apart reliably.
bool CutPair(Face &A, Face &B, double SizeTol, double ChordTol)
{
    if (SamePlane(A, B, SizeTol)) {
        CutCoplanar(A, B);
        return true;
    }
    if (A.Affine && B.Affine) {
        // Parallel planes apart do not meet (and the solver is spared them).
        P3 na = Cross(A.DU, A.DV), nb = Cross(B.DU, B.DV);
        if (Dot(Cross(na, nb), Cross(na, nb)) <= 1e-20 * Dot(na, na) * Dot(nb, nb))
            return true;
    } else if (SurfacesOverlap(A, B, SizeTol)) {
        return false;
    } else if (A.Affine) {
        CarryEdgesOnPlane(B, A, SizeTol);
    } else if (B.Affine) {
        CarryEdgesOnPlane(A, B, SizeTol);
    }
    double subdivTol, numerTol, traceTol;
    vorn::mdl::GetBooleanTolerances(&subdivTol, &numerTol, &traceTol);
    // The curves are traced finer than the display needs: the pieces' edges
    // are these polylines.
    MvarPolylineStruct *all =
        MvarSrfSrfInter(A.TS->Srf, B.TS->Srf, traceTol, subdivTol, std::min(numerTol, 1e-10));
    if (all == nullptr)
        return true;
    MvarPolylineStruct *inside = vorn::mdl::ClipToBothFaces(all, A.TS, B.TS);
    MvarPolylineFreeList(all);
    std::vector<std::vector<UV4>> polys;
    for (const MvarPolylineStruct *poly = inside; poly != nullptr; poly = poly->Pnext) {
        std::vector<UV4> pts;
        for (const MvarPtStruct *pt = poly->Pl; pt != nullptr; pt = pt->Pnext)
            if (pt->Dim >= 4)
                pts.push_back({pt->Pt[0], pt->Pt[1], pt->Pt[2], pt->Pt[3]});
        if (pts.size() >= 2)
            polys.push_back(std::move(pts));
    }
    MvarPolylineFreeList(inside);
    JoinFragments(polys, 1e-7 * std::min(A.UVSize, B.UVSize));
    for (std::vector<UV4> &pts : polys)
        RefineInter(A, B, pts, ChordTol);
    for (const std::vector<UV4> &pts : polys) {
        std::vector<UV> a, b;
        for (const UV4 &q : pts) {
            a.push_back({q[0], q[1]});
            b.push_back({q[2], q[3]});
        }
        A.Cuts.push_back(std::move(a));
        B.Cuts.push_back(std::move(b));
    }
    return true;
}

// (Plain square roots: uv values are far from overflow, and these run in
// the inner loops of tidying the cuts.)
double DistUV(const UV &A, const UV &B)
{
    const double du = A[0] - B[0], dv = A[1] - B[1];
    return std::sqrt(du * du + dv * dv);
}

// Distance of P from the segment AB.
double DistSeg(const UV &P, const UV &A, const UV &B)
{
    const double du = B[0] - A[0], dv = B[1] - A[1], l2 = du * du + dv * dv;
    double t = l2 > 0 ? ((P[0] - A[0]) * du + (P[1] - A[1]) * dv) / l2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double eu = P[0] - (A[0] + t * du), ev = P[1] - (A[1] + t * dv);
    return std::sqrt(eu * eu + ev * ev);
}

// Vertices within Eps of the line through their neighbours left out (the
// intersection of planes comes as many points on a line).
std::vector<UV> Simplified(const std::vector<UV> &Pts, double Eps)
{
    if (Pts.size() <= 2)
        return Pts;
    std::vector<UV> out = {Pts.front()};
    for (size_t i = 1; i + 1 < Pts.size(); ++i)
        if (DistSeg(Pts[i], out.back(), Pts[i + 1]) > Eps)
            out.push_back(Pts[i]);
    out.push_back(Pts.back());
    return out;
}

// The cuts (and the loops) made fit for an exact arrangement. Coordinates go
// to a fine grid, so that lines along a parameter direction found twice
// (through the solver and from a face lying on this one) are the same line;
// cut points near a loop corner or another cut's vertex become that point;
// runs along a loop's edge go (the edge is there already); and a cut ending
// on a loop's edge becomes a vertex of that loop, so the crossing is exact.
void TidyCuts(Face &F)
{
    const double eps = 1e-7 * F.UVSize;
    const double grid = std::ldexp(1.0, std::ilogb(1e-12 * F.UVSize));
    auto round = [grid](UV &P) {
        P[0] = std::nearbyint(P[0] / grid) * grid;
        P[1] = std::nearbyint(P[1] / grid) * grid;
    };
    for (std::vector<UV> &loop : F.Loops)
        for (UV &p : loop)
            round(p);
    for (UV &p : F.Breaks)
        round(p);
    // The points met so far, bucketed by cells of side eps: a point within
    // eps of one lies in its cell or a neighbour. The earliest met wins.
    std::vector<UV> keys;
    std::map<std::pair<long long, long long>, std::vector<size_t>> cells;
    auto cellOf = [eps](const UV &P) {
        return std::pair<long long, long long>{static_cast<long long>(std::floor(P[0] / eps)),
                                               static_cast<long long>(std::floor(P[1] / eps))};
    };
    auto addKey = [&](const UV &P) {
        cells[cellOf(P)].push_back(keys.size());
        keys.push_back(P);
    };
    auto nearestKey = [&](const UV &P) -> const UV * {
        const auto [cu, cv] = cellOf(P);
        size_t best = keys.size();
        for (long long du = -1; du <= 1; ++du)
            for (long long dv = -1; dv <= 1; ++dv) {
                const auto it = cells.find({cu + du, cv + dv});
                if (it != cells.end())
                    for (size_t k : it->second)
                        if (k < best && DistUV(P, keys[k]) <= eps)
                            best = k;
            }
        return best < keys.size() ? &keys[best] : nullptr;
    };
    for (const std::vector<UV> &loop : F.Loops)
        for (const UV &p : loop)
            addKey(p);
    for (std::vector<UV> &cut : F.Cuts) {
        const bool closed = cut.size() > 2 && DistUV(cut.front(), cut.back()) <= eps;
        cut = Simplified(cut, eps);
        for (UV &p : cut) {
            round(p);
            if (const UV *k = nearestKey(p))
                p = *k;
            addKey(p);
        }
        if (closed)
            cut.back() = cut.front();
    }
    auto alongLoopEdge = [&F, eps](const UV &P, const UV &Q) {
        for (const std::vector<UV> &loop : F.Loops)
            for (size_t i = 0; i < loop.size(); ++i) {
                const UV &a = loop[i], &b = loop[(i + 1) % loop.size()];
                if (DistSeg(P, a, b) <= eps && DistSeg(Q, a, b) <= eps)
                    return true;
            }
        return false;
    };
    std::vector<std::vector<UV>> tidy;
    for (const std::vector<UV> &cut : F.Cuts) {
        std::vector<UV> run;
        auto flush = [&tidy, &run]() {
            if (run.size() >= 2)
                tidy.push_back(run);
            run.clear();
        };
        for (size_t i = 0; i < cut.size(); ++i) {
            if (i > 0 && cut[i] == cut[i - 1])
                continue;
            if (i > 0 && alongLoopEdge(cut[i - 1], cut[i]))
                flush();
            run.push_back(cut[i]);
        }
        flush();
    }
    // Every cut vertex on a loop's edge (not at its ends) joins the loop.
    for (const std::vector<UV> &cut : tidy)
        for (const UV &p : cut)
            for (std::vector<UV> &loop : F.Loops) {
                bool joined = false;
                for (size_t i = 0; i < loop.size() && !joined; ++i) {
                    const UV &a = loop[i], &b = loop[(i + 1) % loop.size()];
                    if (p == a || p == b || DistSeg(p, a, b) > eps)
                        continue;
                    loop.insert(loop.begin() + static_cast<long>(i) + 1, p);
                    joined = true;
                }
                if (joined)
                    break;
            }
    // A cut's end is a break, unless it lies inside another cut's edge (a
    // piece of a curve also found whole, as a face lying on this one gives
    // it): the boundary runs on there.
    auto insideOtherCut = [&tidy, eps](const UV &P, size_t Self) {
        for (size_t k = 0; k < tidy.size(); ++k)
            for (size_t i = 0; k != Self && i + 1 < tidy[k].size(); ++i) {
                const UV &a = tidy[k][i], &b = tidy[k][i + 1];
                if (P != a && P != b && DistSeg(P, a, b) <= eps)
                    return true;
            }
        return false;
    };
    for (size_t k = 0; k < tidy.size(); ++k)
        for (const UV &p : {tidy[k].front(), tidy[k].back()})
            if (!insideOtherCut(p, k))
                F.Breaks.push_back(p);
    F.Cuts = std::move(tidy);
}

// ---- Classification of a point against a model by counting crossings.

struct Classifier {
    const Operand *Model;
    double Tol;

    // Crossings of the line P + t D (t > 0) with the trimmed faces; -1 when
    // P lies on a face (*OnNormal its normal, facing out of the solid), or,
    // with SkipAtP, the crossings beyond P alone.
    int Crossings(const P3 &P, const P3 &D, P3 *OnNormal, bool SkipAtP = false) const
    {
        const double dd = Dot(D, D);
        int count = 0;
        for (const Face &f : Model->Faces) {
            for (const UV &uv : LineHits(f, P, D, 10.0 * Tol)) {
                if (!TrimIsPointInsideTrimSrfUV(f.TS, uv.data()))
                    continue;
                const P3 q = Eval(f.TS->Srf, uv);
                const double t = Dot(Sub(q, P), D) / dd;
                if (Dist(q, P) <= Tol) {
                    if (SkipAtP)
                        continue;
                    *OnNormal = Normal(f.TS->Srf, uv);
                    if (f.Flip)
                        *OnNormal = {-(*OnNormal)[0], -(*OnNormal)[1], -(*OnNormal)[2]};
                    return -1;
                }
                if (t > 0.0)
                    ++count;
            }
        }
        return count;
    }

    // Where P (on a face of normal N) lies against the model: on a face, or
    // inside by the parity of the crossings, the majority of three skew rays
    // (a ray through an edge may count a crossing twice).
    Where Classify(const P3 &P, const P3 &N) const
    {
        // The first ray finds P on a face if it is (the line through P meets
        // that face at P whatever its way); two rays that agree decide.
        int inside = 0, cast = 0;
        for (const P3 &s : kSkew) {
            const P3 d = {N[0] + s[0], N[1] + s[1], N[2] + s[2]};
            P3 on{};
            const int n = Crossings(P, d, &on);
            if (n < 0)
                return Dot(on, N) > 0.0 ? Where::OnSame : Where::OnOpposite;
            inside += n % 2;
            if (++cast == 2 && inside != 1)
                break;
        }
        return inside >= 2 ? Where::Inside : Where::Outside;
    }

    // True when N, the normal at P of a face of this model, points into the
    // solid: rays from P to its side cross the model an odd number of times.
    bool PointsInward(const P3 &P, const P3 &N) const
    {
        int odd = 0, cast = 0;
        for (const P3 &s : kSkew) {
            P3 on{};
            odd += Crossings(P, {N[0] + s[0], N[1] + s[1], N[2] + s[2]}, &on, true) % 2;
            if (++cast == 2 && odd != 1)
                break;
        }
        return odd >= 2;
    }

    static constexpr P3 kSkew[3] = {{0.5313, 0.2718, 0.1414},
                                    {-0.2236, 0.4142, 0.3162},
                                    {0.1732, -0.3606, 0.4583}};
};

// Every face turned to face out of its solid: models made from surfaces need
// not agree in how their faces are parametrised (an extruded solid's two caps
// share one orientation), and which pieces a Boolean keeps and how it turns
// them depends on it. A face of an open model that encloses nothing stays.
bool OrientOutward(Operand &Op, double Tol)
{
    const Classifier self{&Op, Tol};
    for (Face &f : Op.Faces) {
        // The arrangement of an uncut face is built only when the quick
        // point across it is not found.
        UV uv{};
        if (!vorn::mdl::SpanInsidePoint(f.Loops, uv)) {
            std::vector<UVRegion> regions;
            if (!vorn::mdl::SplitDomain(f.Loops, {}, {}, regions))
                return false;
            if (regions.empty())
                continue;
            uv = regions.front().Inside;
        }
        f.Flip = self.PointsInward(Eval(f.TS->Srf, uv), Normal(f.TS->Srf, uv));
    }
    return true;
}

bool Keep(Op Operation, bool First, Where W)
{
    switch (Operation) {
    case Op::Union:
        return W == Where::Outside || (First && W == Where::OnSame);
    case Op::Intersection:
        return W == Where::Inside || (First && W == Where::OnSame);
    case Op::Subtraction:
        return First ? W == Where::Outside || W == Where::OnOpposite : W == Where::Inside;
    case Op::Cut:
        return First && W == Where::Outside;
    case Op::Merge:
        return true;
    }
    return false;
}

// ---- Sewing.

struct KeptPiece {
    const Face *Src = nullptr;
    bool Reversed = false; // u and v exchanged: the face turned inside out
    std::vector<UVLoop> Loops;
};

struct Seg {
    size_t PieceIndex = 0;
    std::vector<UV> UVs; // in the piece's own parameters
    std::vector<P3> Pts;
    P3 Mid{};
    long Mate = -1;
    bool MateSameWay = false;
    // The whole trimming curve it runs along (backwards or not), if any.
    const CagdCrvStruct *Exact = nullptr;
    bool ExactBackwards = false;
};

// The trimming curve of F that the uv polyline runs along from end to end,
// by the points it was sampled at (the last one is where the next curve
// starts, equal within Eps).
void FindExact(const Face &F, Seg &S, double Eps)
{
    // A closed curve's end may come back as a point of its own beside its
    // start.
    std::vector<UV> u;
    for (const UV &p : S.UVs)
        if (u.empty() || DistUV(p, u.back()) > Eps)
            u.push_back(p);
    const size_t n = u.size();
    for (const auto &[crv, pts] : F.Sampled) {
        if (pts.size() != n || n < 2)
            continue;
        for (bool backwards : {false, true}) {
            auto at = [&pts, n, backwards](size_t I) { return pts[backwards ? n - 1 - I : I]; };
            bool same = true;
            for (size_t i : {size_t{0}, size_t{1}, n / 2, n - 2, n - 1})
                if (DistUV(u[i], at(i)) > Eps) {
                    same = false;
                    break;
                }
            if (same) {
                S.Exact = crv;
                S.ExactBackwards = backwards;
                return;
            }
        }
    }
}

// The exact trimming curve in the piece's parameters, walked as the segment
// is (Backwards: the other way), u and v exchanged on a reversed piece.
CagdCrvStruct *ExactUVCrv(const Seg &S, bool Backwards, bool Swap)
{
    const bool rational = CAGD_IS_RATIONAL_PT(S.Exact->PType);
    CagdCrvStruct *c =
        CagdCoerceCrvTo(S.Exact, rational ? CAGD_PT_P2_TYPE : CAGD_PT_E2_TYPE, FALSE);
    if (c != nullptr && S.ExactBackwards != Backwards) {
        CagdCrvStruct *r = CagdCrvReverse(c);
        CagdCrvFree(c);
        c = r;
    }
    if (c != nullptr && Swap)
        std::swap(c->Points[1], c->Points[2]);
    return c;
}

// The point a fraction F of the way along the polyline, by length.
P3 PointAlong(const std::vector<P3> &Pts, double F)
{
    double total = 0.0;
    for (size_t i = 1; i < Pts.size(); ++i)
        total += Dist(Pts[i - 1], Pts[i]);
    double run = 0.0;
    for (size_t i = 1; i < Pts.size(); ++i) {
        const double l = Dist(Pts[i - 1], Pts[i]);
        if (run + l >= F * total && l > 0.0) {
            const double t = (F * total - run) / l;
            return {Pts[i - 1][0] + t * (Pts[i][0] - Pts[i - 1][0]),
                    Pts[i - 1][1] + t * (Pts[i][1] - Pts[i - 1][1]),
                    Pts[i - 1][2] + t * (Pts[i][2] - Pts[i - 1][2])};
        }
        run += l;
    }
    return Pts.front();
}

P3 MidPoint(const std::vector<P3> &Pts) { return PointAlong(Pts, 0.5); }

// The loop cut into segments at its breaks (a loop without any breaks is
// opened at its lowest point, which its mate across shares).
std::vector<std::vector<UV>> SplitAtBreaks(const UVLoop &Loop, const CagdSrfStruct *Srf)
{
    const size_t n = Loop.Pts.size();
    size_t start = n;
    for (size_t i = 0; i < n; ++i)
        if (Loop.Break[i]) {
            start = i;
            break;
        }
    if (start == n) {
        start = 0;
        double best = 1e300;
        for (size_t i = 0; i < n; ++i) {
            const P3 p = Eval(Srf, Loop.Pts[i]);
            const double key = p[0] + 0.618 * p[1] + 0.382 * p[2];
            if (key < best)
                best = key, start = i;
        }
    }
    std::vector<std::vector<UV>> segs;
    std::vector<UV> cur = {Loop.Pts[start]};
    for (size_t k = 1; k <= n; ++k) {
        const size_t i = (start + k) % n;
        cur.push_back(Loop.Pts[i]);
        if (Loop.Break[i] || k == n) {
            segs.push_back(cur);
            cur = {Loop.Pts[i]};
        }
    }
    return segs;
}

CagdCrvStruct *LinearCrv(const std::vector<const double *> &Pts, int Dim)
{
    const int n = static_cast<int>(Pts.size());
    CagdCrvStruct *crv = BspCrvNew(n, 2, Dim == 2 ? CAGD_PT_E2_TYPE : CAGD_PT_E3_TYPE);
    if (crv == nullptr)
        return nullptr;
    BspKnotUniformOpen(n, 2, crv->KnotVector);
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < Dim; ++k)
            crv->Points[k + 1][i] = Pts[i][k];
    return crv;
}

CagdCrvStruct *UVCrv(const std::vector<UV> &Pts, bool Backwards)
{
    std::vector<const double *> p;
    for (const UV &q : Pts)
        p.push_back(q.data());
    if (Backwards)
        std::reverse(p.begin(), p.end());
    return LinearCrv(p, 2);
}

// The kept pieces as one model, their boundaries paired where they meet.
// The segment cut where an end of another segment lies inside it (a cut
// ending on a seam of a closed surface ends a segment on one side of the
// seam only): then both sides of every edge end alike.
std::vector<Seg> SplitAtEnds(Seg &&S, const std::vector<P3> &Ends, const CagdSrfStruct *Srf,
                             double Tol)
{
    struct At {
        size_t Edge;
        double T;
    };
    std::vector<At> cuts;
    P3 lo = S.Pts.front(), hi = S.Pts.front();
    for (const P3 &p : S.Pts)
        for (int k = 0; k < 3; ++k)
            lo[k] = std::min(lo[k], p[k] - Tol), hi[k] = std::max(hi[k], p[k] + Tol);
    for (const P3 &e : Ends) {
        if (e[0] < lo[0] || e[0] > hi[0] || e[1] < lo[1] || e[1] > hi[1] || e[2] < lo[2] ||
            e[2] > hi[2])
            continue;
        if (Dist(e, S.Pts.front()) <= Tol || Dist(e, S.Pts.back()) <= Tol)
            continue;
        for (size_t i = 0; i + 1 < S.Pts.size(); ++i) {
            const P3 d = Sub(S.Pts[i + 1], S.Pts[i]);
            const double l2 = Dot(d, d);
            if (l2 == 0.0)
                continue;
            const double t = std::clamp(Dot(Sub(e, S.Pts[i]), d) / l2, 0.0, 1.0);
            const P3 q = {S.Pts[i][0] + t * d[0], S.Pts[i][1] + t * d[1], S.Pts[i][2] + t * d[2]};
            if (Dist(q, e) <= Tol) {
                // At a vertex: the segment ends there.
                if (Dist(S.Pts[i], e) <= Tol)
                    cuts.push_back({i, 0.0});
                else if (Dist(S.Pts[i + 1], e) <= Tol)
                    cuts.push_back({i + 1, 0.0});
                else
                    cuts.push_back({i, t});
                break;
            }
        }
    }
    if (cuts.empty())
        return {std::move(S)};
    std::sort(cuts.begin(), cuts.end(), [](const At &A, const At &B) {
        return A.Edge < B.Edge || (A.Edge == B.Edge && A.T < B.T);
    });
    std::vector<Seg> out;
    Seg cur;
    cur.PieceIndex = S.PieceIndex;
    size_t next = 0;
    for (size_t i = 0; i < S.UVs.size(); ++i) {
        cur.UVs.push_back(S.UVs[i]);
        cur.Pts.push_back(S.Pts[i]);
        for (; next < cuts.size() && cuts[next].Edge == i && cuts[next].T == 0.0; ++next)
            if (cur.UVs.size() >= 2 && i + 1 < S.UVs.size()) {
                out.push_back(cur);
                cur.UVs = {S.UVs[i]};
                cur.Pts = {S.Pts[i]};
            }
        for (; next < cuts.size() && cuts[next].Edge == i; ++next) {
            const double t = cuts[next].T;
            const UV m = {S.UVs[i][0] + t * (S.UVs[i + 1][0] - S.UVs[i][0]),
                          S.UVs[i][1] + t * (S.UVs[i + 1][1] - S.UVs[i][1])};
            if (m == cur.UVs.back() || m == S.UVs[i + 1])
                continue;
            cur.UVs.push_back(m);
            cur.Pts.push_back(Eval(Srf, m));
            out.push_back(cur);
            cur.UVs = {m};
            cur.Pts = {Eval(Srf, m)};
        }
    }
    if (cur.UVs.size() >= 2)
        out.push_back(std::move(cur));
    return out;
}

// The kept pieces as one model, their boundaries paired where they meet.
// *Turned (when given) is set when two pieces meeting along an edge face
// opposite ways: pieces cut from the arrangement walk their loops
// counterclockwise about their normal (clockwise once reversed), so the two
// walks along a shared edge agree exactly when one of the pieces is reversed.
MdlModelStruct *Sew(const std::vector<KeptPiece> &Pieces, VornBType KeepAttrs, double Tol,
                    bool *Turned = nullptr)
{
    // Piece, loop, segments in order.
    std::vector<std::vector<std::vector<Seg>>> bySeg(Pieces.size());
    std::vector<P3> ends;
    for (size_t p = 0; p < Pieces.size(); ++p) {
        const CagdSrfStruct *srf = Pieces[p].Src->TS->Srf;
        for (const UVLoop &loop : Pieces[p].Loops) {
            std::vector<Seg> loopSegs;
            for (std::vector<UV> &uvs : SplitAtBreaks(loop, srf)) {
                Seg s;
                s.PieceIndex = p;
                s.UVs = uvs;
                FindExact(*Pieces[p].Src, s, 1e-9 * Pieces[p].Src->UVSize);
                Densify(srf, uvs, Tol);
                for (const UV &q : uvs)
                    s.Pts.push_back(Eval(srf, q));
                s.UVs = std::move(uvs);
                ends.push_back(s.Pts.front());
                loopSegs.push_back(std::move(s));
            }
            bySeg[p].push_back(std::move(loopSegs));
        }
    }
    std::vector<Seg> segs;
    std::vector<std::vector<std::vector<size_t>>> loopSegs(Pieces.size());
    for (size_t p = 0; p < Pieces.size(); ++p)
        for (std::vector<Seg> &loop : bySeg[p]) {
            std::vector<size_t> ids;
            for (Seg &whole : loop) {
                std::vector<Seg> split =
                    SplitAtEnds(std::move(whole), ends, Pieces[p].Src->TS->Srf, Tol);
                // A piece of a trimming curve is followed by its polyline.
                if (split.size() > 1)
                    for (Seg &s : split)
                        s.Exact = nullptr;
                for (Seg &s : split) {
                    s.Mid = MidPoint(s.Pts);
                    if (Pieces[p].Reversed)
                        for (UV &q : s.UVs)
                            std::swap(q[0], q[1]);
                    ids.push_back(segs.size());
                    segs.push_back(std::move(s));
                }
            }
            loopSegs[p].push_back(std::move(ids));
        }
    const double midTol = std::max(1e3 * Tol, 1e-9);
    for (size_t i = 0; i < segs.size(); ++i) {
        if (segs[i].Mate >= 0)
            continue;
        const Seg &a = segs[i];
        for (size_t j = i + 1; j < segs.size(); ++j) {
            Seg &b = segs[j];
            if (b.Mate >= 0 || Dist(a.Mid, b.Mid) > midTol)
                continue;
            bool opposite = Dist(a.Pts.front(), b.Pts.back()) <= Tol &&
                            Dist(a.Pts.back(), b.Pts.front()) <= Tol;
            bool same = Dist(a.Pts.front(), b.Pts.front()) <= Tol &&
                        Dist(a.Pts.back(), b.Pts.back()) <= Tol;
            if (opposite && same) {
                // A closed edge (a circle, a seam): its ends say nothing of
                // its way; a point a quarter along does.
                const P3 q = PointAlong(a.Pts, 0.25);
                same = Dist(q, PointAlong(b.Pts, 0.25)) <= midTol;
                opposite = !same && Dist(q, PointAlong(b.Pts, 0.75)) <= midTol;
            }
            // Both sides of a seam belong to one face, which walks them
            // opposite ways.
            if ((!opposite && !same) || (same && a.PieceIndex == b.PieceIndex))
                continue;
            segs[i].Mate = static_cast<long>(j);
            b.Mate = static_cast<long>(i);
            segs[i].MateSameWay = b.MateSameWay = same;
            if (Turned != nullptr && a.PieceIndex != b.PieceIndex &&
                same != (Pieces[a.PieceIndex].Reversed != Pieces[b.PieceIndex].Reversed))
                *Turned = true;
            break;
        }
    }
    MdlModelStruct *model = MdlModelNew(nullptr, nullptr);
    if (model == nullptr)
        return nullptr;
    std::vector<MdlTrimSrfStruct *> faces;
    MdlTrimSrfStruct **faceTail = &model->TrimSrfList;
    for (const KeptPiece &p : Pieces) {
        CagdSrfStruct *srf =
            p.Reversed ? CagdSrfReverse2(p.Src->TS->Srf) : CagdSrfCopy(p.Src->TS->Srf);
        MdlTrimSrfStruct *face = srf != nullptr ? MdlTrimSrfNew(srf, nullptr) : nullptr;
        if (face == nullptr) {
            CagdSrfFree(srf);
            MdlModelFree(model);
            return nullptr;
        }
        srf->Pnext = nullptr;
        if (KeepAttrs)
            face->Attr = AttrCopyAttributes(p.Src->TS->Attr);
        *faceTail = face;
        faceTail = &face->Pnext;
        faces.push_back(face);
    }
    std::vector<MdlTrimSegStruct *> records(segs.size(), nullptr);
    MdlTrimSegStruct **segTail = &model->TrimSegList;
    for (size_t i = 0; i < segs.size(); ++i) {
        const Seg &s = segs[i];
        if (s.Mate >= 0 && static_cast<size_t>(s.Mate) < i) {
            records[i] = records[static_cast<size_t>(s.Mate)];
            continue;
        }
        // The second face's uv curve runs the same way in space as the first's.
        const Seg *mate = s.Mate >= 0 ? &segs[static_cast<size_t>(s.Mate)] : nullptr;
        std::vector<const double *> euc;
        for (const P3 &q : s.Pts)
            euc.push_back(q.data());
        auto uvCrv = [&Pieces](const Seg &S, bool Backwards) {
            return S.Exact != nullptr ? ExactUVCrv(S, Backwards, Pieces[S.PieceIndex].Reversed)
                                      : UVCrv(S.UVs, Backwards);
        };
        MdlTrimSegStruct *rec =
            MdlTrimSegNew(uvCrv(s, false), mate != nullptr ? uvCrv(*mate, !s.MateSameWay) : nullptr,
                          LinearCrv(euc, 3), faces[s.PieceIndex],
                          mate != nullptr ? faces[mate->PieceIndex] : nullptr);
        if (rec == nullptr || rec->UVCrvFirst == nullptr ||
            (mate != nullptr && rec->UVCrvSecond == nullptr)) {
            if (rec != nullptr)
                vorn::mdl::FreeTrimSegs(rec);
            MdlModelFree(model);
            return nullptr;
        }
        *segTail = rec;
        segTail = &rec->Pnext;
        records[i] = rec;
    }
    for (size_t p = 0; p < Pieces.size(); ++p) {
        MdlLoopStruct **loopTail = &faces[p]->LoopList;
        for (const std::vector<size_t> &ids : loopSegs[p]) {
            MdlLoopStruct *loop = MdlLoopNew(nullptr);
            if (loop == nullptr) {
                MdlModelFree(model);
                return nullptr;
            }
            *loopTail = loop;
            loopTail = &loop->Pnext;
            MdlTrimSegRefStruct **refTail = &loop->SegRefList;
            for (size_t i : ids) {
                const Seg &s = segs[i];
                // The mate's reference runs against the stored curves unless
                // the two faces walk the edge the same way.
                const bool second = s.Mate >= 0 && static_cast<size_t>(s.Mate) < i;
                MdlTrimSegRefStruct *ref =
                    MdlTrimSegRefNew(records[i], second && !s.MateSameWay ? TRUE : FALSE);
                if (ref == nullptr) {
                    MdlModelFree(model);
                    return nullptr;
                }
                *refTail = ref;
                refTail = &ref->Pnext;
            }
        }
    }
    return model;
}

// The loops of a face uncut, as one region.
UVRegion WholeFace(const Face &F)
{
    UVRegion r;
    for (const std::vector<UV> &pts : F.Loops) {
        UVLoop loop;
        loop.Pts = pts;
        for (const UV &p : pts)
            loop.Break.push_back(
                std::find(F.Breaks.begin(), F.Breaks.end(), p) != F.Breaks.end() ? 1 : 0);
        r.Loops.push_back(std::move(loop));
    }
    return r;
}

// An uncut face as the one region the arrangement would give it, without
// building it: one outer loop turned counterclockwise and holes directly in
// it turned clockwise, as the arrangement walks them. False for any other
// nesting (islands in holes are regions of their own) or when no point well
// inside is found.
bool UncutRegion(const Face &F, UVRegion &Out)
{
    std::vector<std::vector<UV>> loops;
    for (const std::vector<UV> &loop : F.Loops) {
        std::vector<UV> pts;
        for (const UV &p : loop)
            if (pts.empty() || p != pts.back())
                pts.push_back(p);
        while (pts.size() > 1 && pts.back() == pts.front())
            pts.pop_back();
        if (pts.size() >= 3)
            loops.push_back(std::move(pts));
    }
    int outer = 0;
    for (size_t i = 0; i < loops.size(); ++i) {
        int depth = 0;
        for (size_t j = 0; j < loops.size(); ++j) {
            if (i == j)
                continue;
            bool in = false;
            const UV &p = loops[i].front();
            const std::vector<UV> &o = loops[j];
            for (size_t k = 0; k < o.size(); ++k) {
                const UV &a = o[k], &b = o[(k + 1) % o.size()];
                if ((a[1] > p[1]) != (b[1] > p[1]) &&
                    a[0] + (p[1] - a[1]) / (b[1] - a[1]) * (b[0] - a[0]) > p[0])
                    in = !in;
            }
            depth += in ? 1 : 0;
        }
        if (depth > 1)
            return false;
        outer += depth == 0 ? 1 : 0;
        double area = 0.0;
        for (size_t k = 0; k < loops[i].size(); ++k) {
            const UV &a = loops[i][k], &b = loops[i][(k + 1) % loops[i].size()];
            area += a[0] * b[1] - b[0] * a[1];
        }
        if ((area > 0.0) != (depth == 0))
            std::reverse(loops[i].begin(), loops[i].end());
        // The outer loop first.
        if (depth == 0 && i != 0)
            std::swap(loops[i], loops[0]);
    }
    if (outer != 1 || !vorn::mdl::SpanInsidePoint(loops, Out.Inside))
        return false;
    Out.Loops.clear();
    for (const std::vector<UV> &pts : loops) {
        UVLoop loop;
        loop.Pts = pts;
        for (const UV &p : pts)
            loop.Break.push_back(
                std::find(F.Breaks.begin(), F.Breaks.end(), p) != F.Breaks.end() ? 1 : 0);
        Out.Loops.push_back(std::move(loop));
    }
    return true;
}

// The operand's faces sewn as they are close up.
bool IsClosed(const Operand &Op, double Tol)
{
    std::vector<KeptPiece> pieces;
    for (const Face &f : Op.Faces)
        pieces.push_back({&f, false, WholeFace(f).Loops});
    MdlModelStruct *sewn = Sew(pieces, FALSE, Tol);
    const bool closed = sewn != nullptr && MdlModelIsClosed(sewn);
    MdlModelFree(sewn);
    return closed;
}

MdlModelStruct *Boolean(const char *Name, const MdlModelStruct *Model1,
                        const MdlModelStruct *Model2, VornBType KeepAttrs, Op Operation)
{
    if (Model1 == nullptr || Model2 == nullptr) {
        VornWarningMsg((std::string(Name) + ": undefined model").c_str());
        return nullptr;
    }
    Operand a, b;
    if (!LoadOperand(Model1, KeepAttrs, a) || !LoadOperand(Model2, KeepAttrs, b))
        return nullptr;
    const double size = ModelSize(a, b), tol = 1e-7 * size;
    SampleLoops(a, 1e-6 * size);
    SampleLoops(b, 1e-6 * size);
    std::vector<KeptPiece> pieces;
    if (Operation == Op::Merge) {
        for (const Operand *op : {&a, &b})
            for (const Face &f : op->Faces)
                pieces.push_back({&f, false, WholeFace(f).Loops});
        MdlModelStruct *merged = Sew(pieces, KeepAttrs, tol);
        if (merged == nullptr || !MdlModelIsClosed(merged))
            return merged;
        // A closed whole: its faces turned to face out, as a Boolean's are.
        Operand whole;
        for (const Operand *op : {&a, &b})
            whole.Faces.insert(whole.Faces.end(), op->Faces.begin(), op->Faces.end());
        if (!OrientOutward(whole, tol))
            return merged;
        for (size_t i = 0; i < pieces.size(); ++i)
            pieces[i].Reversed = whole.Faces[i].Flip;
        MdlModelFree(merged);
        return Sew(pieces, KeepAttrs, tol);
    }
    auto refuse = [Name](const char *Why) {
        VornWarningMsg((std::string(Name) + ": " + Why).c_str());
        return nullptr;
    };
    // Inside and outside are told by the parity of crossings, which an open
    // model does not give: its pieces could be kept on either side.
    // (A model whose every edge already borders two faces is closed as it is.)
    if ((!MdlModelIsClosed(Model1) && !IsClosed(a, 1e-6 * size)) ||
        (!MdlModelIsClosed(Model2) && !IsClosed(b, 1e-6 * size)))
        return refuse("open models are only merged");
    for (Operand *op : {&a, &b})
        for (Face &f : op->Faces)
            DetectAffine(f, 1e-12 * size);
    if (!OrientOutward(a, tol) || !OrientOutward(b, tol))
        return refuse("cannot cut a face");
    for (Face &fa : a.Faces)
        for (Face &fb : b.Faces)
            if (!CutPair(fa, fb, tol, kChordTol * size))
                return refuse("curved faces lying on one another are not supported");
    for (int side = 0; side < 2; ++side) {
        Operand &self = side == 0 ? a : b;
        const Classifier other{side == 0 ? &b : &a, tol};
        for (Face &f : self.Faces) {
            std::vector<UVRegion> regions(1);
            // An uncut face is one region: no arrangement is needed.
            if (!f.Cuts.empty() || !UncutRegion(f, regions.front())) {
                regions.clear();
                if (!f.Cuts.empty())
                    TidyCuts(f);
                if (!vorn::mdl::SplitDomain(f.Loops, f.Cuts, f.Breaks, regions))
                    return refuse("cannot cut a face");
            }
            for (UVRegion &r : regions) {
                const P3 p = Eval(f.TS->Srf, r.Inside);
                P3 n = Normal(f.TS->Srf, r.Inside);
                if (f.Flip)
                    n = {-n[0], -n[1], -n[2]};
                const Where w = other.Classify(p, n);
                if (Keep(Operation, side == 0, w))
                    pieces.push_back({&f, f.Flip != (side == 1 && Operation == Op::Subtraction),
                                      std::move(r.Loops)});
            }
        }
    }
    if (pieces.empty())
        return nullptr;
    bool turned = false;
    MdlModelStruct *result = Sew(pieces, KeepAttrs, 1e-6 * size, &turned);
    if (result != nullptr && turned) {
        MdlModelFree(result);
        return refuse("the result's faces do not agree in orientation");
    }
    // Two solids combine into a solid: a result that does not close was cut
    // or sewn wrong somewhere, and is not handed out as one.
    if (result != nullptr && Operation != Op::Cut && !MdlModelIsClosed(result)) {
        MdlModelFree(result);
        return refuse("the result does not close");
    }
    return result;
}

// Copies of Faces, each turned over where it faces into the solid they
// bound; an open set of faces is copied as it is.
TrimSrfStruct *FacingOut(const TrimSrfStruct *Faces)
{
    Operand op;
    op.List = TrimSrfCopyList(Faces);
    if (op.List == nullptr)
        return nullptr;
    AddFaces(op);
    const double size = ModelSize(op, op);
    SampleLoops(op, 1e-6 * size);
    if (!IsClosed(op, 1e-6 * size) || !OrientOutward(op, 1e-7 * size)) {
        TrimSrfStruct *copy = op.List;
        op.List = nullptr;
        return copy;
    }
    TrimSrfStruct *out = nullptr, **tail = &out;
    for (const Face &f : op.Faces) {
        TrimSrfStruct *face = f.Flip ? TrimSrfReverse2(f.TS) : TrimSrfCopy(f.TS);
        if (face == nullptr) {
            TrimSrfFreeList(out);
            return nullptr;
        }
        *tail = face;
        tail = &face->Pnext;
    }
    return out;
}

} // namespace mdl_bool

extern "C" {

TrimSrfStruct *MdlTrimSrfsFacingOut(const TrimSrfStruct *Faces)
try {
    return mdl_bool::FacingOut(Faces);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MdlModelStruct *MdlBooleanUnion(const MdlModelStruct *Model1, const MdlModelStruct *Model2,
                                VornBType KeepAttrs, int Reserved)
try {
    (void)Reserved;
    return mdl_bool::Boolean(__func__, Model1, Model2, KeepAttrs, mdl_bool::Op::Union);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MdlModelStruct *MdlBooleanSubtraction(const MdlModelStruct *Model1, const MdlModelStruct *Model2,
                                      VornBType KeepAttrs, int Reserved)
try {
    (void)Reserved;
    return mdl_bool::Boolean(__func__, Model1, Model2, KeepAttrs, mdl_bool::Op::Subtraction);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MdlModelStruct *MdlBooleanIntersection(const MdlModelStruct *Model1,
                                       const MdlModelStruct *Model2, VornBType KeepAttrs,
                                       int Reserved)
try {
    (void)Reserved;
    return mdl_bool::Boolean(__func__, Model1, Model2, KeepAttrs, mdl_bool::Op::Intersection);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MdlModelStruct *MdlBooleanCut(const MdlModelStruct *Model1, const MdlModelStruct *Model2,
                              VornBType KeepAttrs, int Reserved)
try {
    (void)Reserved;
    return mdl_bool::Boolean(__func__, Model1, Model2, KeepAttrs, mdl_bool::Op::Cut);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MdlModelStruct *MdlBooleanMerge2(const MdlModelStruct *Model1, const MdlModelStruct *Model2,
                                 VornBType KeepAttrs)
try {
    return mdl_bool::Boolean(__func__, Model1, Model2, KeepAttrs, mdl_bool::Op::Merge);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MdlModelStruct *MdlAddSrf2Mdl(const MdlModelStruct *Model, const CagdSrfStruct *Srf,
                              VornBType KeepAttrs)
try {
    MdlModelStruct *one = MdlCnvrtSrf2Mdl(Srf, KeepAttrs);
    if (one == nullptr)
        return nullptr;
    MdlModelStruct *merged =
        mdl_bool::Boolean(__func__, Model, one, KeepAttrs, mdl_bool::Op::Merge);
    MdlModelFree(one);
    return merged;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MdlModelStruct *MdlAddTrimmedSrf2Mdl(const MdlModelStruct *Model, const TrimSrfStruct *TrimSrf,
                                     VornBType KeepAttrs, int Reserved)
try {
    (void)Reserved;
    MdlModelStruct *one = MdlCnvrtTrimmedSrf2Mdl(TrimSrf, KeepAttrs);
    if (one == nullptr)
        return nullptr;
    MdlModelStruct *merged =
        mdl_bool::Boolean(__func__, Model, one, KeepAttrs, mdl_bool::Op::Merge);
    MdlModelFree(one);
    return merged;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType MdlModelIsClosed(const MdlModelStruct *Model)
try {
    if (Model == nullptr || Model->TrimSrfList == nullptr)
        return FALSE;
    for (const MdlTrimSrfStruct *face = Model->TrimSrfList; face != nullptr; face = face->Pnext)
        for (const MdlLoopStruct *loop = face->LoopList; loop != nullptr; loop = loop->Pnext)
            for (const MdlTrimSegRefStruct *ref = loop->SegRefList; ref != nullptr;
                 ref = ref->Pnext)
                if (ref->TrimSeg == nullptr || ref->TrimSeg->SrfFirst == nullptr ||
                    ref->TrimSeg->SrfSecond == nullptr)
                    return FALSE;
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
