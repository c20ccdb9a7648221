// Curves replaced by chains of low-order Bezier pieces that follow them
// within a tolerance relative to their size.
#include <algorithm>
#include <array>
#include <cmath>

#include "cagd.h"
#include "user.h"
#include "common/exception_guard.h"

namespace {

using Point = std::array<double, 3>;

// Deeper halving than this means the curve cannot be followed (a cusp).
constexpr int kMaxHalvings = 24;
// Interior samples compared per piece.
constexpr int kSamples = 16;

Point At(const CagdCrvStruct *Crv, double t)
{
    Point p{};
    CagdCrvEvalToE3(Crv, t, p.data());
    return p;
}

double Distance(const Point &A, const Point &B)
{
    return std::sqrt((A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) +
                     (A[2] - B[2]) * (A[2] - B[2]));
}

// The tangent (times the piece's length) at an end, by a one-sided difference.
Point EndTangent(const CagdCrvStruct *Crv, double t, double Toward)
{
    const double h = (Toward - t) * 1e-6;
    const Point p = At(Crv, t), q = At(Crv, t + h);
    Point d;
    for (int i = 0; i < 3; i++)
        d[i] = (q[i] - p[i]) / h * (Toward - t);
    return d;
}

// The Bezier piece of Order over [a, b] of Crv: ends interpolated, cubics
// with the end tangents, quadratics through the middle point.
CagdCrvStruct *Piece(const CagdCrvStruct *Crv, double a, double b, int Order)
{
    CagdCrvStruct *piece = BzrCrvNew(Order, CAGD_PT_E3_TYPE);
    if (piece == nullptr)
        return nullptr;
    const Point p0 = At(Crv, a), p1 = At(Crv, b);
    std::array<Point, 4> ctl{};
    ctl[0] = p0;
    ctl[Order - 1] = p1;
    if (Order == 3) {
        const Point mid = At(Crv, (a + b) / 2);
        for (int i = 0; i < 3; i++)
            ctl[1][i] = 2 * mid[i] - (p0[i] + p1[i]) / 2;
    } else if (Order == 4) {
        const Point d0 = EndTangent(Crv, a, b), d1 = EndTangent(Crv, b, a);
        for (int i = 0; i < 3; i++) {
            ctl[1][i] = p0[i] + d0[i] / 3;
            ctl[2][i] = p1[i] + d1[i] / 3;
        }
    }
    for (int k = 0; k < Order; k++)
        for (int i = 0; i < 3; i++)
            piece->Points[i + 1][k] = ctl[k][i];
    return piece;
}

bool Follows(const CagdCrvStruct *Crv, const CagdCrvStruct *Piece, double a, double b,
             double Tolerance)
{
    for (int s = 1; s < kSamples; s++) {
        const double u = static_cast<double>(s) / kSamples;
        if (Distance(At(Crv, a + (b - a) * u), At(Piece, u)) > Tolerance)
            return false;
    }
    return true;
}

// Appends to *Tail the pieces over [a, b], halving where needed.
bool Approximate(const CagdCrvStruct *Crv, double a, double b, int Order, double Tolerance,
                 int Depth, CagdCrvStruct **&Tail)
{
    CagdCrvStruct *piece = Piece(Crv, a, b, Order);
    if (piece == nullptr)
        return false;
    if (Follows(Crv, piece, a, b, Tolerance)) {
        *Tail = piece;
        Tail = &piece->Pnext;
        return true;
    }
    CagdCrvFree(piece);
    if (Depth >= kMaxHalvings)
        return false;
    const double mid = (a + b) / 2;
    return Approximate(Crv, a, mid, Order, Tolerance, Depth + 1, Tail) &&
           Approximate(Crv, mid, b, Order, Tolerance, Depth + 1, Tail);
}

// The curve's Bezier pieces (cut at its knots), each over its own domain.
CagdCrvStruct *BezierPieces(const CagdCrvStruct *Crv)
{
    if (CAGD_IS_BSPLINE_CRV(Crv))
        return CagdCnvrtBsp2BzrCrv(Crv);
    if (CAGD_IS_POWER_CRV(Crv))
        return CagdCnvrtPwr2BzrCrv(Crv);
    return CagdCrvCopy(Crv);
}

// The low-order chain replacing one curve, or null.
CagdCrvStruct *LowOrderChain(const CagdCrvStruct *Crv, int Order)
{
    CagdBBoxStruct box;
    if (!CagdCrvBBox(Crv, &box))
        return nullptr;
    const double diagonal = std::sqrt((box.Max[0] - box.Min[0]) * (box.Max[0] - box.Min[0]) +
                                      (box.Max[1] - box.Min[1]) * (box.Max[1] - box.Min[1]) +
                                      (box.Max[2] - box.Min[2]) * (box.Max[2] - box.Min[2]));
    const double tolerance = std::max(diagonal * USER_LOW_ORDER_BZR_TOL, 1e-12);
    CagdCrvStruct *pieces = BezierPieces(Crv);
    if (pieces == nullptr)
        return nullptr;
    CagdCrvStruct *chain = nullptr, **tail = &chain;
    bool ok = true;
    for (const CagdCrvStruct *piece = pieces; ok && piece != nullptr; piece = piece->Pnext) {
        double a = 0, b = 1;
        ok = CagdCrvDomain(piece, &a, &b) && Approximate(piece, a, b, Order, tolerance, 0, tail);
    }
    CagdCrvFreeList(pieces);
    if (!ok) {
        CagdCrvFreeList(chain);
        return nullptr;
    }
    return chain;
}

bool Convert(VPObjectStruct *Obj, int Order)
{
    if (Obj->ObjType == VP_OBJ_LIST_OBJ) {
        for (int i = 0; i < Obj->U.Lst.ListMaxLen && Obj->U.Lst.PObjList[i] != nullptr; i++)
            if (!Convert(Obj->U.Lst.PObjList[i], Order))
                return false;
        return true;
    }
    if (Obj->ObjType != VP_OBJ_CURVE)
        return true;
    CagdCrvStruct *converted = nullptr, **tail = &converted;
    for (const CagdCrvStruct *crv = Obj->U.Crvs; crv != nullptr; crv = crv->Pnext) {
        CagdCrvStruct *chain = LowOrderChain(crv, Order);
        if (chain == nullptr) {
            CagdCrvFreeList(converted);
            VornFatalError("UserCnvrtObjApproxLowOrderBzr: a curve could not be followed\n");
            return false;
        }
        *tail = chain;
        while (*tail != nullptr)
            tail = &(*tail)->Pnext;
    }
    CagdCrvFreeList(Obj->U.Crvs);
    Obj->U.Crvs = converted;
    Obj->BBoxValid = FALSE;
    return true;
}

} // namespace

extern "C" {

VornBType UserCnvrtObjApproxLowOrderBzr(VPObjectStruct *Obj, int Order)
try {
    if (Obj == nullptr || Order < 2 || Order > 4) {
        VornFatalError("UserCnvrtObjApproxLowOrderBzr: order 2 to 4 expected\n");
        return FALSE;
    }
    return Convert(Obj, Order) ? TRUE : FALSE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
