// Duals of planar curves and of surfaces, by polarity about the unit circle
// (sphere): the tangent line (plane) a.P + d = 0 maps to the point -a / d.
// In homogeneous form the tangent of P(t) is P x P' (of P, P_u, P_v for a
// surface), computed exactly with products of the scalar coordinates, so
// the dual is a rational freeform whose weight vanishes where the tangent
// passes through the origin.
#include <memory>

#include "cagd.h"
#include "symb.h"
#include "common/exception_guard.h"

namespace {

struct CrvFree {
    void operator()(CagdCrvStruct *C) const { CagdCrvFree(C); }
};
struct SrfFree {
    void operator()(CagdSrfStruct *S) const { CagdSrfFree(S); }
};
using Crv = std::unique_ptr<CagdCrvStruct, CrvFree>;
using Srf = std::unique_ptr<CagdSrfStruct, SrfFree>;

// The scalar 1 over the shape of a scalar freeform (a polynomial one's
// weight), so that every product below has one shape.
Crv Ones(const CagdCrvStruct *Like)
{
    Crv one(CagdCrvCopy(Like));
    if (one != nullptr)
        for (int i = 0; i < one->Length; ++i)
            one->Points[1][i] = 1.0;
    return one;
}

Srf Ones(const CagdSrfStruct *Like)
{
    Srf one(CagdSrfCopy(Like));
    if (one != nullptr)
        for (int i = 0; i < one->ULength * one->VLength; ++i)
            one->Points[1][i] = 1.0;
    return one;
}

Crv Mult(const Crv &A, const Crv &B)
{
    return Crv(A != nullptr && B != nullptr ? SymbCrvMult(A.get(), B.get()) : nullptr);
}

// A B' - B A'.
Crv Wronskian(const Crv &A, const Crv &DA, const Crv &B, const Crv &DB)
{
    Crv p = Mult(A, DB), q = Mult(B, DA);
    return Crv(p != nullptr && q != nullptr ? SymbCrvSub(p.get(), q.get()) : nullptr);
}

Srf Mult3(const CagdSrfStruct *A, const CagdSrfStruct *B, const CagdSrfStruct *C)
{
    Srf ab(SymbSrfMult(A, B));
    return Srf(ab != nullptr ? SymbSrfMult(ab.get(), C) : nullptr);
}

// The 3 x 3 determinant of rows R[0..2] over the columns Cols.
Srf Det3(const Srf (&R)[3][4], const int Cols[3])
{
    Srf sum;
    static const int perms[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {2, 1, 0}, {1, 0, 2}};
    for (int k = 0; k < 6; ++k) {
        Srf term = Mult3(R[0][Cols[perms[k][0]]].get(), R[1][Cols[perms[k][1]]].get(), R[2][Cols[perms[k][2]]].get());
        if (term == nullptr)
            return nullptr;
        if (sum == nullptr)
            sum = std::move(term);
        else
            sum.reset(k < 3 ? SymbSrfAdd(sum.get(), term.get()) : SymbSrfSub(sum.get(), term.get()));
        if (sum == nullptr)
            return nullptr;
    }
    return sum;
}

} // namespace

extern "C" {

CagdCrvStruct *SymbCrvDual(const CagdCrvStruct *Crv)
try {
    if (Crv == nullptr)
        return nullptr;
    CagdCrvStruct *w = nullptr, *x = nullptr, *y = nullptr, *z = nullptr;
    if (!SymbCrvSplitScalar(Crv, &w, &x, &y, &z))
        return nullptr;
    ::Crv W(w), X(x), Y(y), Z(z);
    if (X == nullptr || Y == nullptr)
        return nullptr;
    if (W == nullptr)
        W = Ones(X.get());
    ::Crv dW(W != nullptr ? CagdCrvDerive(W.get()) : nullptr), dX(CagdCrvDerive(X.get())),
        dY(CagdCrvDerive(Y.get()));
    // (X, Y, W) x (X', Y', W') = (a, b, c); the dual is (a, b, -c).
    ::Crv a = Wronskian(Y, dY, W, dW), b = Wronskian(W, dW, X, dX), c = Wronskian(X, dX, Y, dY);
    if (a == nullptr || b == nullptr || c == nullptr)
        return nullptr;
    ::Crv negC(SymbCrvScalarScale(c.get(), -1.0));
    return negC != nullptr ? SymbCrvMergeScalar(negC.get(), a.get(), b.get(), nullptr) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *SymbSrfDual(const CagdSrfStruct *Srf)
try {
    if (Srf == nullptr)
        return nullptr;
    CagdSrfStruct *w = nullptr, *x = nullptr, *y = nullptr, *z = nullptr;
    if (!SymbSrfSplitScalar(Srf, &w, &x, &y, &z))
        return nullptr;
    ::Srf W(w), X(x), Y(y), Z(z);
    if (X == nullptr || Y == nullptr || Z == nullptr)
        return nullptr;
    if (W == nullptr)
        W = Ones(X.get());
    // Rows P, P_u, P_v of the homogeneous point (X, Y, Z, W).
    ::Srf rows[3][4];
    const CagdSrfStruct *coords[4] = {X.get(), Y.get(), Z.get(), W.get()};
    for (int c = 0; c < 4; ++c) {
        rows[0][c].reset(CagdSrfCopy(coords[c]));
        rows[1][c].reset(CagdSrfDerive(coords[c], CAGD_CONST_U_DIR));
        rows[2][c].reset(CagdSrfDerive(coords[c], CAGD_CONST_V_DIR));
        for (auto &row : rows)
            if (row[c] == nullptr)
                return nullptr;
    }
    // The plane (l0, l1, l2, l3) through the three rows: signed minors.
    static const int minors[4][3] = {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}};
    ::Srf l[4];
    for (int i = 0; i < 4; ++i) {
        l[i] = Det3(rows, minors[i]);
        if (l[i] == nullptr)
            return nullptr;
    }
    // Signs of the minors (+, -, +, -); the dual negates the last once more.
    ::Srf l1(SymbSrfScalarScale(l[1].get(), -1.0));
    if (l1 == nullptr)
        return nullptr;
    return SymbSrfMergeScalar(l[3].get(), l[0].get(), l1.get(), l[2].get());
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
