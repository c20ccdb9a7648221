// Arrangements of trivariates made conforming: wherever two trivariates
// share a face (the same four corners and the same points between, possibly
// turned or flipped), the two directions running along it get one order and
// one knot sequence, so that their control meshes match across the face.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "common/knot_merge.h"
#include "common/knot_vectors.h"
#include "common/tensor_lift.h"
#include "triv/tv_util.h"
#include "common/exception_guard.h"

using namespace vorn::triv;
using vorn::tensor::Spline;

namespace
{

using Pt = std::array<double, 3>;

// The point of S at the fractions F (0..1) of its domain in each direction.
Pt At(const Spline &S, const double F[3])
{
    double p[3], par[3];
    for (int d = 0; d < 3; ++d)
        par[d] = S.Dir[d].Min() + F[d] * (S.Dir[d].Max() - S.Dir[d].Min());
    vorn::tensor::EvalEuclid(S, par, 3, p);
    return {p[0], p[1], p[2]};
}

double Dist(const Pt &A, const Pt &B)
{
    return std::sqrt((A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) +
                     (A[2] - B[2]) * (A[2] - B[2]));
}

// A face: direction Fixed at its start or end; its free directions in order.
struct Face {
    int Fixed;
    bool End;
    int Free[2];
};

Face FaceOf(int F)
{
    Face f{F / 2, F % 2 == 1, {0, 0}};
    for (int d = 0, k = 0; d < 3; ++d)
        if (d != f.Fixed)
            f.Free[k++] = d;
    return f;
}

// The point of a face at fractions (a, b) of its free directions.
Pt FacePoint(const Spline &S, const Face &F, double A, double B)
{
    double f[3];
    f[F.Fixed] = F.End ? 1.0 : 0.0;
    f[F.Free[0]] = A;
    f[F.Free[1]] = B;
    return At(S, f);
}

// How face FB of B lies on face FA of A: free direction k of A runs along
// free direction Map[k] of B, reversed when Flip[k]. False when they differ.
bool Matching(const Spline &A, const Face &FA, const Spline &B, const Face &FB, double Tol,
              int Map[2], bool Flip[2])
{
    for (int swap = 0; swap < 2; ++swap)
        for (int flips = 0; flips < 4; ++flips) {
            const int map[2] = {swap, 1 - swap};
            const bool flip[2] = {(flips & 1) != 0, (flips & 2) != 0};
            bool same = true;
            for (int i = 0; i <= 2 && same; ++i)
                for (int j = 0; j <= 2 && same; ++j) {
                    const double a = i / 2.0, b = j / 2.0;
                    double fb[2];
                    fb[map[0]] = flip[0] ? 1 - a : a;
                    fb[map[1]] = flip[1] ? 1 - b : b;
                    same = Dist(FacePoint(A, FA, a, b), FacePoint(B, FB, fb[0], fb[1])) <= Tol;
                }
            if (same) {
                Map[0] = map[0];
                Map[1] = map[1];
                Flip[0] = flip[0];
                Flip[1] = flip[1];
                return true;
            }
        }
    return false;
}

// The knots of direction dB of B as fractions of its domain mapped onto A's
// direction dA (reversed when Flip).
std::vector<double> MappedKnots(const Spline &B, int DB, const Spline &A, int DA, bool Flip)
{
    const auto &b = B.Dir[DB], &a = A.Dir[DA];
    std::vector<double> kv;
    for (double k : b.KV) {
        double f = (k - b.Min()) / (b.Max() - b.Min());
        if (Flip)
            f = 1.0 - f;
        kv.push_back(a.Min() + f * (a.Max() - a.Min()));
    }
    if (Flip)
        std::reverse(kv.begin(), kv.end());
    return kv;
}

// Gives direction DA of A the order and interior knots direction DB of B
// has beyond its own. True when A changed.
bool Absorb(Spline &A, int DA, const Spline &B, int DB, bool Flip)
{
    bool changed = false;
    if (B.Dir[DB].Order > A.Dir[DA].Order) {
        TrivTVStruct *tv = SplineToTV(A, vorn::tensor::Basis::BSpline);
        const CagdSrfDirType dirs[3] = {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR, CAGD_CONST_W_DIR};
        TrivTVStruct *raised =
            tv != nullptr ? TrivTVDegreeRaiseN(tv, dirs[DA], B.Dir[DB].Order) : nullptr;
        TrivTVFree(tv);
        if (raised == nullptr || !TVToSpline(raised, A)) {
            TrivTVFree(raised);
            return false;
        }
        TrivTVFree(raised);
        changed = true;
    }
    std::vector<double> other = MappedKnots(B, DB, A, DA, Flip);
    auto &dir = A.Dir[DA];
    vorn::SnapInteriorKnots(other.data(), B.Dir[DB].Length, B.Dir[DB].Order, dir.KV.data(),
                            dir.Length, dir.Order, vorn::ParamTol(dir.Min(), dir.Max()));
    const std::vector<double> add = vorn::KnotsToAdd(
        dir.KV.data(), dir.Length, dir.Order, other.data(), B.Dir[DB].Length, B.Dir[DB].Order);
    if (!add.empty()) {
        vorn::tensor::InsertKnots(A, DA, add.data(), static_cast<int>(add.size()), A);
        changed = true;
    }
    return changed;
}

} // namespace

extern "C" {

TrivTVStruct *TrivMakeTVArrngmntCompatible(const TrivTVStruct *TVList, double Tolerance)
try {
    std::vector<Spline> tvs;
    for (const TrivTVStruct *tv = TVList; tv != nullptr; tv = tv->Pnext) {
        if (!CheckTV(tv))
            return nullptr;
        Spline s;
        if (!TVToSpline(tv, s))
            return nullptr;
        for (int d = 0; d < 3; ++d)
            if (!vorn::tensor::MakeOpen(s, d)) {
                VornTrivFatalError(CAGD_ERR_WRONG_DOMAIN);
                return nullptr;
            }
        tvs.push_back(std::move(s));
    }
    if (tvs.empty()) {
        VornTrivFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    const double tol = Tolerance > 0.0 ? Tolerance : 1e-8;
    // The shared faces, found once (geometry does not change by raising or
    // refining), then the directions along them unified until nothing moves.
    struct Link {
        size_t A, B;
        Face FA, FB;
        int Map[2];
        bool Flip[2];
    };
    std::vector<Link> links;
    for (size_t i = 0; i < tvs.size(); ++i)
        for (size_t j = i + 1; j < tvs.size(); ++j)
            for (int fa = 0; fa < 6; ++fa)
                for (int fb = 0; fb < 6; ++fb) {
                    Link l{i, j, FaceOf(fa), FaceOf(fb), {0, 0}, {false, false}};
                    if (Matching(tvs[i], l.FA, tvs[j], l.FB, tol, l.Map, l.Flip))
                        links.push_back(l);
                }
    for (int pass = 0; pass < 16; ++pass) {
        bool changed = false;
        for (const Link &l : links)
            for (int k = 0; k < 2; ++k) {
                const int da = l.FA.Free[k], db = l.FB.Free[l.Map[k]];
                changed = Absorb(tvs[l.A], da, tvs[l.B], db, l.Flip[k]) | changed;
                changed = Absorb(tvs[l.B], db, tvs[l.A], da, l.Flip[k]) | changed;
            }
        if (!changed)
            break;
    }
    TrivTVStruct *head = nullptr, **tail = &head;
    for (const Spline &s : tvs) {
        TrivTVStruct *tv = SplineToTV(s, vorn::tensor::Basis::BSpline);
        if (tv == nullptr) {
            TrivTVFreeList(head);
            return nullptr;
        }
        *tail = tv;
        tail = &tv->Pnext;
    }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
