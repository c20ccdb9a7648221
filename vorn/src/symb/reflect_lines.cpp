// Reflection and highlight lines as scalar surfaces, from products of the
// surface's scalar coordinates and of its normal field: with the
// homogeneous point (X, W) the difference S - P is (X - P W) / W, W > 0,
// which changes no sign, and the normal's scale does not matter either.
#include <cmath>
#include <memory>

#include "cagd.h"
#include "symb.h"
#include "symb_reflect_lines.h"
#include "common/exception_guard.h"

// Named, not anonymous: the kernel compiles in batches of files.
namespace vorn_reflect_lines
{

struct Free {
    void operator()(CagdSrfStruct *S) const { CagdSrfFree(S); }
};
using Srf = std::unique_ptr<CagdSrfStruct, Free>;

// A scalar surface sum_i C[i] F[i] (null members and zero weights skipped).
Srf Combination(const Srf *F, const double *C, int Count)
{
    Srf sum;
    for (int i = 0; i < Count; i++) {
        if (C[i] == 0 || F[i] == nullptr)
            continue;
        Srf term(SymbSrfScalarScale(F[i].get(), C[i]));
        if (term == nullptr)
            return nullptr;
        sum = sum == nullptr ? std::move(term) : Srf(SymbSrfAdd(sum.get(), term.get()));
        if (sum == nullptr)
            return nullptr;
    }
    if (sum == nullptr && F[0] != nullptr)
        sum.reset(SymbSrfScalarScale(F[0].get(), 0.0));
    return sum;
}

Srf Mult(const Srf &A, const Srf &B)
{
    return Srf(A != nullptr && B != nullptr ? SymbSrfMult(A.get(), B.get()) : nullptr);
}

// The pieces both fields are built of: Q = S - P (homogeneous, three
// scalar surfaces) and the normal direction n (three).
struct Pieces {
    Srf Q[3], N[3];
};

bool PiecesOf(const CagdSrfStruct *S, const double P[3], Pieces &Out)
{
    CagdSrfStruct *w = nullptr, *x = nullptr, *y = nullptr, *z = nullptr;
    if (!SymbSrfSplitScalar(S, &w, &x, &y, &z))
        return false;
    Srf W(w), X[3] = {Srf(x), Srf(y), Srf(z)};
    if (X[0] == nullptr || X[1] == nullptr || X[2] == nullptr)
        return false;
    for (int i = 0; i < 3; i++) {
        if (W != nullptr) {
            Srf pw(SymbSrfScalarScale(W.get(), P[i]));
            Out.Q[i].reset(pw != nullptr ? SymbSrfSub(X[i].get(), pw.get()) : nullptr);
        } else {
            // A constant is added through the control points (the basis
            // sums to one).
            Out.Q[i].reset(CagdSrfCopy(X[i].get()));
            if (Out.Q[i] != nullptr)
                for (int k = 0; k < Out.Q[i]->ULength * Out.Q[i]->VLength; k++)
                    Out.Q[i]->Points[1][k] -= P[i];
        }
        if (Out.Q[i] == nullptr)
            return false;
    }
    Srf n(SymbSrfNormalSrf(S));
    if (n == nullptr)
        return false;
    CagdSrfStruct *nw = nullptr, *nx = nullptr, *ny = nullptr, *nz = nullptr;
    if (!SymbSrfSplitScalar(n.get(), &nw, &nx, &ny, &nz))
        return false;
    Srf NW(nw);
    Out.N[0].reset(nx);
    Out.N[1].reset(ny);
    Out.N[2].reset(nz);
    return Out.N[0] != nullptr && Out.N[1] != nullptr && Out.N[2] != nullptr;
}

// (Q x D) . n: zero where the line through S along n meets the line P + t D.
Srf TripleQDN(const Pieces &Pc, const double D[3])
{
    Srf terms[3];
    for (int i = 0; i < 3; i++) {
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        // (Q x D)_i = Q_j D_k - Q_k D_j
        const Srf *f[2] = {&Pc.Q[j], &Pc.Q[k]};
        Srf qd[2] = {Srf(SymbSrfScalarScale(f[0]->get(), D[k])),
                     Srf(SymbSrfScalarScale(f[1]->get(), -D[j]))};
        if (qd[0] == nullptr || qd[1] == nullptr)
            return nullptr;
        Srf lin(SymbSrfAdd(qd[0].get(), qd[1].get()));
        terms[i] = Mult(lin, Pc.N[i]);
        if (terms[i] == nullptr)
            return nullptr;
    }
    const double ones[3] = {1, 1, 1};
    return Combination(terms, ones, 3);
}

} // namespace vorn_reflect_lines

namespace vrl = vorn_reflect_lines;

extern "C" {

CagdSrfStruct *SymbRflctLnGen(const CagdSrfStruct *Srf, const double V[3], const double P[3],
                              const double D[3])
try {
    if (Srf == nullptr || V == nullptr || P == nullptr || D == nullptr)
        return nullptr;
    vrl::Pieces pc;
    if (!vrl::PiecesOf(Srf, P, pc))
        return nullptr;
    // (Q . (D x R)) = 2 (V.n) ((Q x D) . n) - (n.n) (Q . (D x V)).
    vrl::Srf qdn = vrl::TripleQDN(pc, D);
    vrl::Srf vn = vrl::Combination(pc.N, V, 3);
    const double dxv[3] = {D[1] * V[2] - D[2] * V[1], D[2] * V[0] - D[0] * V[2],
                           D[0] * V[1] - D[1] * V[0]};
    vrl::Srf qdv = vrl::Combination(pc.Q, dxv, 3);
    vrl::Srf nn;
    for (int i = 0; i < 3; i++) {
        vrl::Srf sq = vrl::Mult(pc.N[i], pc.N[i]);
        nn = nn == nullptr ? std::move(sq)
                           : vrl::Srf(sq != nullptr ? SymbSrfAdd(nn.get(), sq.get()) : nullptr);
        if (nn == nullptr)
            return nullptr;
    }
    vrl::Srf a = vrl::Mult(vn, qdn), b = vrl::Mult(nn, qdv);
    if (a == nullptr || b == nullptr)
        return nullptr;
    const vrl::Srf ab[2] = {std::move(a), std::move(b)};
    const double c[2] = {2, -1};
    return vrl::Combination(ab, c, 2).release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

void SymbRflctLnFree(const CagdSrfStruct *Srf)
try {
    (void)Srf;
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

CagdSrfStruct *SymbHighlightLnGen(const CagdSrfStruct *Srf, const double P[3], const double D[3])
try {
    if (Srf == nullptr || P == nullptr || D == nullptr)
        return nullptr;
    vrl::Pieces pc;
    if (!vrl::PiecesOf(Srf, P, pc))
        return nullptr;
    return vrl::TripleQDN(pc, D).release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

void SymbHighlightLnFree(const CagdSrfStruct *Srf)
try {
    (void)Srf;
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

CagdSrfStruct *SymbRflctCircGen(const CagdSrfStruct *Srf, const double V[3], const double C[3],
                                double Angle)
try {
    if (Srf == nullptr || V == nullptr || C == nullptr)
        return nullptr;
    vrl::Pieces pc;
    if (!vrl::PiecesOf(Srf, C, pc))
        return nullptr;
    // pc.Q is S - C: the squares below do not see its sign.
    const double ones[3] = {1, 1, 1};
    vrl::Srf vn = vrl::Combination(pc.N, V, 3), vq = vrl::Combination(pc.Q, V, 3);
    vrl::Srf nq, nn, qq;
    for (int i = 0; i < 3; i++) {
        vrl::Srf a = vrl::Mult(pc.N[i], pc.Q[i]), b = vrl::Mult(pc.N[i], pc.N[i]),
                 c = vrl::Mult(pc.Q[i], pc.Q[i]);
        if (a == nullptr || b == nullptr || c == nullptr)
            return nullptr;
        const vrl::Srf ta[2] = {std::move(nq), std::move(a)}, tb[2] = {std::move(nn), std::move(b)},
                       tc[2] = {std::move(qq), std::move(c)};
        nq = ta[0] == nullptr ? vrl::Srf(CagdSrfCopy(ta[1].get())) : vrl::Combination(ta, ones, 2);
        nn = tb[0] == nullptr ? vrl::Srf(CagdSrfCopy(tb[1].get())) : vrl::Combination(tb, ones, 2);
        qq = tc[0] == nullptr ? vrl::Srf(CagdSrfCopy(tc[1].get())) : vrl::Combination(tc, ones, 2);
        if (nq == nullptr || nn == nullptr || qq == nullptr)
            return nullptr;
    }
    // R . Q = 2 (V . n)(n . Q) - (n . n)(V . Q).
    vrl::Srf t1 = vrl::Mult(vn, nq), t2 = vrl::Mult(nn, vq);
    if (t1 == nullptr || t2 == nullptr)
        return nullptr;
    const vrl::Srf rqTerms[2] = {std::move(t1), std::move(t2)};
    const double rqC[2] = {2, -1};
    vrl::Srf rq = vrl::Combination(rqTerms, rqC, 2);
    vrl::Srf rq2 = vrl::Mult(rq, rq), nn2 = vrl::Mult(nn, nn);
    vrl::Srf rr = vrl::Mult(nn2, qq);
    if (rq2 == nullptr || rr == nullptr)
        return nullptr;
    const double cosA = std::cos(Angle * M_PI / 180.0);
    const double vv = V[0] * V[0] + V[1] * V[1] + V[2] * V[2];
    const vrl::Srf terms[2] = {std::move(rq2), std::move(rr)};
    const double c[2] = {1, -cosA * cosA * vv};
    return vrl::Combination(terms, c, 2).release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

void SymbRflctCircFree(const CagdSrfStruct *Srf)
try {
    (void)Srf;
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

} // extern "C"
