// The determinant is formed exactly with the multivariate products; a spline
// lies in the convex hull of its coefficients, so coefficients of one sign
// prove the sign everywhere (refinement tightens the hull where they do not).
#include "kernel_tv_jacobian.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "mvar.h"

namespace vorn::kernel
{

namespace
{

struct MVDeleter {
    void operator()(MvarMVStruct *MV) const { MvarMVFree(MV); }
};
using MVPtr = std::unique_ptr<MvarMVStruct, MVDeleter>;

MVPtr Mult(const MVPtr &A, const MVPtr &B)
{
    return MVPtr(A && B ? MvarMVMult(A.get(), B.get()) : nullptr);
}

MVPtr Sub(const MVPtr &A, const MVPtr &B)
{
    return MVPtr(A && B ? MvarMVSub(A.get(), B.get()) : nullptr);
}

MVPtr Add(const MVPtr &A, const MVPtr &B)
{
    return MVPtr(A && B ? MvarMVAdd(A.get(), B.get()) : nullptr);
}

// det(Tu, Tv, Tw) of a polynomial trivariate.
MVPtr PolynomialJacobian(const MvarMVStruct *MV)
{
    MVPtr du(MvarMVDerive(MV, 0)), dv(MvarMVDerive(MV, 1)), dw(MvarMVDerive(MV, 2));
    if (!du || !dv || !dw)
        return nullptr;
    MVPtr cross(MvarMVCrossProd(dv.get(), dw.get()));
    return MVPtr(cross ? MvarMVDotProd(du.get(), cross.get()) : nullptr);
}

// det(H, Hu, Hv, Hw) of the homogeneous coordinates H = (W, X, Y, Z) taken
// as polynomials: the Jacobian of X / W is this over W^4, so it carries the
// sign. Expanded by the 2 x 2 minors of the rows (H, Hu) and (Hv, Hw).
MVPtr RationalJacobian(const MvarMVStruct *MV)
{
    MvarMVStruct *scalars[CAGD_MAX_PT_SIZE] = {};
    if (MvarMVSplitScalar(MV, scalars) < 3)
        return nullptr;
    MVPtr rows[4][4];
    for (int c = 0; c < 4; ++c) {
        rows[0][c] = MVPtr(scalars[c]);
        scalars[c] = nullptr;
    }
    for (int k = 4; k < CAGD_MAX_PT_SIZE; ++k)
        MvarMVFree(scalars[k]);
    for (int c = 0; c < 4; ++c) {
        if (!rows[0][c])
            return nullptr;
        for (int d = 0; d < 3; ++d)
            rows[d + 1][c] = MVPtr(MvarMVDerive(rows[0][c].get(), d));
    }
    auto minor = [&](int R0, int R1, int C0, int C1) {
        return Sub(Mult(rows[R0][C0], rows[R1][C1]), Mult(rows[R0][C1], rows[R1][C0]));
    };
    // Column pairs of the upper minor, their complements, and the signs
    // (-1)^(r0 + r1 + c0 + c1) of the expansion with rows 0 and 1.
    static constexpr int kPairs[6][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2},
                                         {1, 2, 0, 3}, {1, 3, 0, 2}, {2, 3, 0, 1}};
    static constexpr bool kNegative[6] = {false, true, false, false, true, false};
    MVPtr sum;
    for (int p = 0; p < 6; ++p) {
        const int *q = kPairs[p];
        MVPtr term = Mult(minor(0, 1, q[0], q[1]), minor(2, 3, q[2], q[3]));
        if (!term)
            return nullptr;
        if (!sum)
            sum = kNegative[p] ? MVPtr(MvarMVScalarScale(term.get(), -1.0)) : std::move(term);
        else
            sum = kNegative[p] ? Sub(sum, term) : Add(sum, term);
        if (!sum)
            return nullptr;
    }
    return sum;
}

} // namespace

int TVJacobianProved(const TrivTVStruct *TV, double Expected, bool Singular)
{
    MVPtr mv(MvarCnvrtTVToMV(TV));
    if (!mv)
        return -2;
    const bool rational = CAGD_IS_RATIONAL_PT(TV->PType);
    if (rational) {
        const int n = TV->ULength * TV->VLength * TV->WLength;
        for (int i = 0; i < n; ++i)
            if (!(TV->Points[0][i] > 0.0))
                return 0;
    }
    MVPtr det = rational ? RationalJacobian(mv.get()) : PolynomialJacobian(mv.get());
    if (!det)
        return -2;
    const int n = MVAR_CTL_MESH_LENGTH(det.get());
    const double *c = det->Points[1];
    double scale = 0.0;
    for (int i = 0; i < n; ++i)
        scale = std::max(scale, std::fabs(c[i]));
    if (!(scale > 0.0) || !std::isfinite(scale))
        return 0;
    const double tol = 1e-10 * scale;
    for (int i = 0; i < n; ++i) {
        const double s = Expected * c[i];
        if (Singular ? s < -tol : s <= tol)
            return 0;
    }
    return 1;
}

} // namespace vorn::kernel
