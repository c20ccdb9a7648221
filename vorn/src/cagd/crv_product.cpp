// Product of a scalar curve with a curve of any point type, piece by piece in
// Bezier form (the Bernstein product formula), then joined back.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

#include "cagd.h"
#include "common/bzr_coeffs.h"
#include "cagd/crv_util.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;

namespace {

// Product of two Bezier pieces; Out has the product's order and point type.
// A missing weight is the constant 1, so that a polynomial factor multiplies
// the other's weight unchanged.
void MultPieces(const CagdCrvStruct *Scalar, const CagdCrvStruct *Crv, CagdCrvStruct *Out)
{
    double ones[CAGD_MAX_ORDER];
    std::fill(ones, ones + CAGD_MAX_ORDER, 1.0);
    const int k1 = Scalar->Order, k2 = Crv->Order;
    const double *scalar = Scalar->Points[1];
    // If neither factor is rational, the product has no weights and slot 0 is left alone.
    if (CAGD_IS_RATIONAL_PT(Out->PType)) {
        const double *w1 = CAGD_IS_RATIONAL_PT(Scalar->PType) ? Scalar->Points[0] : ones;
        const double *w2 = CAGD_IS_RATIONAL_PT(Crv->PType) ? Crv->Points[0] : ones;
        vorn::bzr::MultCoeffs(w1, k1, w2, k2, Out->Points[0]);
    }
    // The scalar's single coordinate multiplies every coordinate of the other curve; with the
    // weights multiplied above, numerators and denominators stay consistent.
    const int numCoords = CAGD_NUM_OF_PT_COORD(Out->PType);
    for (int c = 1; c <= numCoords; ++c)
        vorn::bzr::MultCoeffs(scalar, k1, Crv->Points[c], k2, Out->Points[c]);
}

// Degrees add, so the order is the sum less one: orders 3 and 4 have degrees 2 and 3, giving
// degree 5 and order 6.
CagdCrvStruct *BzrMult(const CagdCrvStruct *Scalar, const CagdCrvStruct *Crv,
                       CagdPointType PType)
{
    CagdCrvStruct *out = BzrCrvNew(Scalar->Order + Crv->Order - 1, PType);
    if (out == nullptr) {
        VornCagdFatalError(CAGD_ERR_ALLOC_ERR);
        return nullptr;
    }
    MultPieces(Scalar, Crv, out);
    return out;
}

// Union of the domain breaks of two open B-splines over one domain.
std::vector<double> UnionBreaks(const CagdCrvStruct *A, const CagdCrvStruct *B)
{
    // Length + 1 entries are enough, as an open B-spline has at most Length - Order + 2 distinct
    // domain breaks.
    std::vector<double> a(static_cast<size_t>(A->Length) + 1), b(static_cast<size_t>(B->Length) + 1);
    a.resize(static_cast<size_t>(DomainBreaks(A, a.data())));
    b.resize(static_cast<size_t>(DomainBreaks(B, b.data())));
    std::vector<double> all;
    // Both inputs must be ascending, and equality is exact: {0, 1, 3} and {0, 2, 3} give {0, 1, 2,
    // 3}, while breaks differing by rounding both stay.
    std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(all));
    return all;
}

// A break is a discontinuity of the product when either factor has a knot
// of full multiplicity there.
bool Discontinuous(const CagdCrvStruct *Crv, double t)
{
    return KnotMult(Crv, t) >= Crv->Order;
}

CagdCrvStruct *BspMult(const CagdCrvStruct *Scalar, const CagdCrvStruct *Crv,
                       CagdPointType PType)
{
    // Both factors become open B-splines owned here, so the domain change below does not touch the
    // caller's curves.
    CrvPtr a(ToOpenBsp(Scalar)), b(ToOpenBsp(Crv));
    if (!a || !b)
        return nullptr;
    double a0, a1, b0, b1;
    CrvDomain(a.get(), a0, a1);
    CrvDomain(b.get(), b0, b1);
    const double tol = ParamTol(a0, a1);
    if (std::fabs(a0 - b0) > tol || std::fabs(a1 - b1) > tol) {
        VornCagdFatalError(CAGD_ERR_CRVS_INCOMPATIBLE);
        return nullptr;
    }
    // Domains that agree only within the tolerance are made identical, otherwise the union would
    // hold two nearly equal end breaks and a sliver between them.
    if (a0 != b0 || a1 != b1)
        CagdCrvSetDomain(b.get(), a0, a1);

    std::vector<double> breaks = UnionBreaks(a.get(), b.get());
    const int numBreaks = static_cast<int>(breaks.size());
    // Cutting both curves at the same breaks makes their pieces pair up one to one, which the loop
    // below relies on.
    CrvPtr piecesA(BspToBzrPieces(a.get(), breaks.data(), numBreaks));
    CrvPtr piecesB(BspToBzrPieces(b.get(), breaks.data(), numBreaks));
    if (!piecesA || !piecesB)
        return nullptr;

    // The owner holds the head of the chain and tail merely marks where the next product is
    // linked.
    CrvPtr products;
    CagdCrvStruct *tail = nullptr;
    for (const CagdCrvStruct *pa = piecesA.get(), *pb = piecesB.get(); pa && pb;
         pa = pa->Pnext, pb = pb->Pnext) {
        CagdCrvStruct *piece = BzrMult(pa, pb, PType);
        if (piece == nullptr)
            return nullptr;
        if (tail == nullptr)
            products.reset(piece);
        else
            tail->Pnext = piece;
        tail = piece;
    }
    // There is one flag per break, all starting false; the two domain ends keep that value because
    // they are not joints between pieces.
    std::unique_ptr<bool[]> joints(new bool[breaks.size()]());
    for (int j = 1; j < numBreaks - 1; ++j)
        joints[j] = Discontinuous(a.get(), breaks[j]) || Discontinuous(b.get(), breaks[j]);
    return BzrPiecesToBsp(products.get(), breaks.data(), joints.get());
}

} // namespace

extern "C" {

CagdCrvStruct *CagdCrvMult(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2)
try {
    if (!CheckCrv(Crv1) || !CheckCrv(Crv2))
        return nullptr;
    // The arguments are not interchangeable: the first must have one coordinate, while the second
    // may have several.
    if (CAGD_NUM_OF_PT_COORD(Crv1->PType) != 1) {
        VornCagdFatalError(CAGD_ERR_SCALAR_EXPECTED);
        return nullptr;
    }
    // Checked before any conversion, because the product must fit the order limit: two curves of
    // order 4 need order 7.
    if (Crv1->Order + Crv2->Order - 1 > CAGD_MAX_ORDER) {
        VornCagdFatalError(CAGD_ERR_WRONG_ORDER);
        return nullptr;
    }
    // One rational factor makes the product rational, and the number of coordinates comes from the
    // second curve.
    const bool rational = CAGD_IS_RATIONAL_PT(Crv1->PType) || CAGD_IS_RATIONAL_PT(Crv2->PType);
    const CagdPointType ptype =
        CAGD_MAKE_PT_TYPE(rational, CAGD_NUM_OF_PT_COORD(Crv2->PType));
    // A single B-spline factor is enough for this path; the other is converted and must then cover
    // the same domain.
    if (CAGD_IS_BSPLINE_CRV(Crv1) || CAGD_IS_BSPLINE_CRV(Crv2))
        return BspMult(Crv1, Crv2, ptype);

    // The product formula needs Bernstein coefficients, so power curves are converted first and
    // the result is Bezier even for two power inputs.
    CrvPtr b1(CAGD_IS_POWER_CRV(Crv1) ? CagdCnvrtPwr2BzrCrv(Crv1) : CagdCrvCopy(Crv1));
    CrvPtr b2(CAGD_IS_POWER_CRV(Crv2) ? CagdCnvrtPwr2BzrCrv(Crv2) : CagdCrvCopy(Crv2));
    if (!b1 || !b2)
        return nullptr;
    return BzrMult(b1.get(), b2.get(), ptype);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
