// Orthotomics about a point, exactly, with products of the scalar
// coordinates: with the homogeneous point (X, W) and a normal direction n
// (polynomial: the numerator of the rational normal, whose scale the
// formula does not see), O = (P W (n.n) + K ((X - P W) . n) n) / (W (n.n)).
#include <memory>
#include <vector>

#include "cagd.h"
#include "misc.h"
#include "symb.h"
#include "symb_orthotomic.h"
#include "common/exception_guard.h"

// Named, not anonymous: the kernel compiles in batches of files.
namespace vorn_orthotomic
{

// Builds orthotomics of curves and surfaces through one template, with overloads that map its
// operations to the curve or surface routines. The entry points split the input into scalar
// coordinates, supply a weight of ones if there is none, and form a normal from homogeneous
// derivatives. Orthotomic then combines weight, coordinates and normal into numerators and a
// common weight, and merges them. Intermediate results are held by Own, except for the raw
// pointers of the final merge, which are freed by hand.
struct Free {
    void operator()(CagdCrvStruct *C) const { CagdCrvFree(C); }
    void operator()(CagdSrfStruct *S) const { CagdSrfFree(S); }
};
template <class T> using Own = std::unique_ptr<T, Free>;

CagdCrvStruct *Copy(const CagdCrvStruct *C) { return CagdCrvCopy(C); }
CagdSrfStruct *Copy(const CagdSrfStruct *S) { return CagdSrfCopy(S); }
CagdCrvStruct *Mult(const CagdCrvStruct *A, const CagdCrvStruct *B) { return SymbCrvMult(A, B); }
CagdSrfStruct *Mult(const CagdSrfStruct *A, const CagdSrfStruct *B) { return SymbSrfMult(A, B); }
CagdCrvStruct *Add(const CagdCrvStruct *A, const CagdCrvStruct *B) { return SymbCrvAdd(A, B); }
CagdSrfStruct *Add(const CagdSrfStruct *A, const CagdSrfStruct *B) { return SymbSrfAdd(A, B); }
CagdCrvStruct *Sub(const CagdCrvStruct *A, const CagdCrvStruct *B) { return SymbCrvSub(A, B); }
CagdSrfStruct *Sub(const CagdSrfStruct *A, const CagdSrfStruct *B) { return SymbSrfSub(A, B); }
CagdCrvStruct *Scale(const CagdCrvStruct *A, double S) { return SymbCrvScalarScale(A, S); }
CagdSrfStruct *Scale(const CagdSrfStruct *A, double S) { return SymbSrfScalarScale(A, S); }
// Both pointers go in by address, so callers must go on with whatever they hold after the call.
bool Compat(CagdCrvStruct **A, CagdCrvStruct **B)
{
    return CagdMakeCrvsCompatible(A, B, TRUE, TRUE) != FALSE;
}
bool Compat(CagdSrfStruct **A, CagdSrfStruct **B)
{
    return CagdMakeSrfsCompatible(A, B, TRUE, TRUE, TRUE, TRUE) != FALSE;
}
CagdCrvStruct *Merge(const CagdCrvStruct *W, const CagdCrvStruct *X, const CagdCrvStruct *Y,
                     const CagdCrvStruct *Z)
{
    return SymbCrvMergeScalar(W, X, Y, Z);
}
CagdSrfStruct *Merge(const CagdSrfStruct *W, const CagdSrfStruct *X, const CagdSrfStruct *Y,
                     const CagdSrfStruct *Z)
{
    return SymbSrfMergeScalar(W, X, Y, Z);
}

// Expects a scalar freeform, whose values sit in Points[1]. Basis functions that sum to 1 turn
// control values of 1 into the constant 1, while order and knots stay those of the copied
// coordinate.
void SetOnes(CagdCrvStruct *C)
{
    for (int i = 0; i < C->Length; ++i)
        C->Points[1][i] = 1.0;
}
void SetOnes(CagdSrfStruct *S)
{
    for (int i = 0; i < S->ULength * S->VLength; ++i)
        S->Points[1][i] = 1.0;
}

// A + B, consuming neither; null on failure.
template <class T> Own<T> Sum(const Own<T> &A, const Own<T> &B)
{
    return Own<T>(A != nullptr && B != nullptr ? Add(A.get(), B.get()) : nullptr);
}
// A null factor gives a null product, so callers can chain operations and test just the last
// result.
template <class T> Own<T> Prod(const Own<T> &A, const Own<T> &B)
{
    return Own<T>(A != nullptr && B != nullptr ? Mult(A.get(), B.get()) : nullptr);
}

// The orthotomic from the homogeneous coordinates W, X[i] and the normal
// direction N[i] (Dims of them, 2 or 3).
template <class T>
T *Orthotomic(const Own<T> &W, const std::vector<Own<T>> &X, const std::vector<Own<T>> &N,
              const double P[3], double K)
{
    const size_t dims = X.size();
    Own<T> s, nn;
    for (size_t i = 0; i < dims; i++) {
        // d is X - P W for this coordinate, the offset from P scaled by W, which avoids a
        // division.
        Own<T> pw(Scale(W.get(), P[i]));
        Own<T> d(pw != nullptr ? Sub(X[i].get(), pw.get()) : nullptr);
        Own<T> dn = Prod(d, N[i]), n2 = Prod(N[i], N[i]);
        if (dn == nullptr || n2 == nullptr)
            return nullptr;
        // A null sum here means the first pass, as a failed sum returns at once below. After the
        // loop s is (X - P W) . n and nn is n . n.
        s = s == nullptr ? std::move(dn) : Sum(s, dn);
        nn = nn == nullptr ? std::move(n2) : Sum(nn, n2);
        if (s == nullptr || nn == nullptr)
            return nullptr;
    }
    // This common denominator vanishes wherever the normal does.
    Own<T> weight = Prod(W, nn);
    Own<T> ks(s != nullptr ? Scale(s.get(), K) : nullptr);
    if (weight == nullptr || ks == nullptr)
        return nullptr;
    // Raw pointers, because Compat needs the address of each one. Every return from here on has to
    // release them.
    std::vector<T *> coords;
    const auto freeCoords = [&coords]() {
        for (T *c : coords)
            Free()(c);
    };
    for (size_t i = 0; i < dims; i++) {
        // For the line (t, 1) with W = 1, P = (0, 0), K = 2 and n = (0, 1): s = 1, weight = 1 and
        // the result is (0, 2), the mirror image of P. With n = (0, 2), s = 2 and weight = 4, so y
        // = 2 * 2 * 2 / 4 = 2 again.
        Own<T> a(Scale(weight.get(), P[i])), b = Prod(ks, N[i]);
        Own<T> c = Sum(a, b);
        if (c == nullptr) {
            freeCoords();
            return nullptr;
        }
        coords.push_back(c.release());
    }
    // One shape for the merge: every coordinate and the weight alike.
    T *w = Copy(weight.get());
    bool ok = w != nullptr;
    // A later coordinate can still change the shape of w after an earlier one was matched to it.
    // The second round brings those earlier coordinates to the final shape.
    for (int round = 0; ok && round < 2; round++)
        for (T *&c : coords)
            ok = ok && Compat(&w, &c);
    // A null third coordinate makes the result planar.
    T *out = ok ? Merge(w, coords[0], coords[1], dims > 2 ? coords[2] : nullptr) : nullptr;
    Free()(w);
    freeCoords();
    return out;
}

} // namespace vorn_orthotomic

namespace vot = vorn_orthotomic;

extern "C" {

// K = 2 mirrors Pt in each tangent line and K = 1 gives the foot of the perpendicular. Only Pt[0]
// and Pt[1] are read, and the curve's z is ignored.
CagdCrvStruct *SymbCrvOrthotomic(const CagdCrvStruct *Crv, const double Pt[3], double K)
try {
    if (Crv == nullptr || Pt == nullptr)
        return nullptr;
    if (Crv->Order < 2) {
        VornFatalError("SymbCrvOrthotomic: a curve of order 2 or more expected");
        return nullptr;
    }
    CagdCrvStruct *w = nullptr, *x = nullptr, *y = nullptr, *z = nullptr;
    if (!SymbCrvSplitScalar(Crv, &w, &x, &y, &z))
        return nullptr;
    // Ownership is taken before the first check, so that each return below frees all four parts.
    vot::Own<CagdCrvStruct> W(w), X(x), Y(y), Z(z);
    if (X == nullptr || Y == nullptr)
        return nullptr;
    // A polynomial curve has no weight curve; a constant 1 in the shape of X lets the same
    // formulas serve both kinds.
    if (W == nullptr) {
        W.reset(CagdCrvCopy(X.get()));
        vot::SetOnes(W.get());
    }
    // The tangent's direction W X' - X W', and the normal (-T_y, T_x).
    vot::Own<CagdCrvStruct> dW(CagdCrvDerive(W.get())), dX(CagdCrvDerive(X.get())),
        dY(CagdCrvDerive(Y.get()));
    // W A' - A W' is W squared times the derivative of A / W. The factor is common to x and y, so
    // the direction of the tangent is kept without dividing.
    const auto wronski = [&](const vot::Own<CagdCrvStruct> &A, const vot::Own<CagdCrvStruct> &dA) {
        vot::Own<CagdCrvStruct> p = vot::Prod(W, dA), q = vot::Prod(A, dW);
        return vot::Own<CagdCrvStruct>(p != nullptr && q != nullptr ? SymbCrvSub(p.get(), q.get())
                                                                    : nullptr);
    };
    vot::Own<CagdCrvStruct> tx = wronski(X, dX), ty = wronski(Y, dY);
    if (tx == nullptr || ty == nullptr)
        return nullptr;
    std::vector<vot::Own<CagdCrvStruct>> xs, ns;
    // X and Y may be moved only now, after their derivatives and both tangent components have been
    // computed from them.
    xs.push_back(std::move(X));
    xs.push_back(std::move(Y));
    ns.emplace_back(SymbCrvScalarScale(ty.get(), -1.0));
    ns.push_back(std::move(tx));
    if (ns[0] == nullptr)
        return nullptr;
    return vot::Orthotomic(W, xs, ns, Pt, K);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbSrfOrthotomic(const CagdSrfStruct *Srf, const double Pt[3], double K)
try {
    if (Srf == nullptr || Pt == nullptr)
        return nullptr;
    if (Srf->UOrder < 2 || Srf->VOrder < 2) {
        VornFatalError("SymbSrfOrthotomic: a surface of orders 2 or more expected");
        return nullptr;
    }
    CagdSrfStruct *w = nullptr, *x = nullptr, *y = nullptr, *z = nullptr;
    if (!SymbSrfSplitScalar(Srf, &w, &x, &y, &z))
        return nullptr;
    vot::Own<CagdSrfStruct> W(w);
    std::vector<vot::Own<CagdSrfStruct>> xs;
    xs.emplace_back(x);
    xs.emplace_back(y);
    xs.emplace_back(z);
    if (xs[0] == nullptr || xs[1] == nullptr || xs[2] == nullptr)
        return nullptr;
    if (W == nullptr) {
        W.reset(CagdSrfCopy(xs[0].get()));
        vot::SetOnes(W.get());
    }
    // The directions of P_u and P_v (W X_u - X W_u ...) and n = A x B.
    std::vector<vot::Own<CagdSrfStruct>> a, b;
    // The order of the two directions decides just the sign of n. As n enters the numerator twice
    // and the weight twice, the result does not depend on it.
    for (CagdSrfDirType dir : {CAGD_CONST_V_DIR, CAGD_CONST_U_DIR}) {
        auto &out = dir == CAGD_CONST_V_DIR ? a : b;
        vot::Own<CagdSrfStruct> dW(CagdSrfDerive(W.get(), dir));
        for (int i = 0; i < 3; i++) {
            vot::Own<CagdSrfStruct> dX(CagdSrfDerive(xs[static_cast<size_t>(i)].get(), dir));
            vot::Own<CagdSrfStruct> p = vot::Prod(W, dX), q = vot::Prod(xs[static_cast<size_t>(i)], dW);
            out.emplace_back(p != nullptr && q != nullptr ? SymbSrfSub(p.get(), q.get()) : nullptr);
            if (out.back() == nullptr)
                return nullptr;
        }
    }
    std::vector<vot::Own<CagdSrfStruct>> ns;
    for (int i = 0; i < 3; i++) {
        // The indices run cyclically: i = 0 takes a[1] b[2] - a[2] b[1], and i = 1 takes a[2] b[0]
        // - a[0] b[2].
        const size_t j = static_cast<size_t>((i + 1) % 3), k = static_cast<size_t>((i + 2) % 3);
        vot::Own<CagdSrfStruct> p = vot::Prod(a[j], b[k]), q = vot::Prod(a[k], b[j]);
        ns.emplace_back(p != nullptr && q != nullptr ? SymbSrfSub(p.get(), q.get()) : nullptr);
        if (ns.back() == nullptr)
            return nullptr;
    }
    return vot::Orthotomic(W, xs, ns, Pt, K);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
