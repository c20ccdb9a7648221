// Differential geometry of the iso-surfaces of a scalar trivariate: the
// gradient, the Hessian and the principal curvatures and directions at a
// point of the parameter space, from the exact derivative trivariates.
#include <cmath>
#include <memory>
#include <new>

#include <Eigen/Dense>

#include "triv/tv_util.h"
#include "common/exception_guard.h"

using namespace vorn::triv;

// Built once by the prelude and then read by the evaluators, so the derivation cost is paid once
// for many points. The Hessian is symmetric, so six second derivatives cover its nine entries.
struct TrivTVCurvatureStruct {
    TVPtr First[3];  // d/du, d/dv, d/dw
    TVPtr Second[6]; // uu, uv, uw, vv, vw, ww
};

namespace
{

// The first Euclidean coordinate of TV at (u, v, w).
bool ScalarAt(const TrivTVStruct *TV, const double *UVW, double &Out)
{
    // Sized for the largest point type, since the evaluator writes as many values as the type of
    // TV has. For a rational type the weight comes first and must be divided out.
    double buf[CAGD_MAX_PT_SIZE];
    if (!TrivTVEvalToData(TV, UVW[0], UVW[1], UVW[2], buf))
        return false;
    Out = CAGD_IS_RATIONAL_PT(TV->PType) ? buf[1] / buf[0] : buf[0];
    return true;
}

bool GradientAt(const TrivTVCurvatureStruct *H, const double *UVW, Eigen::Vector3d &G)
{
    for (int d = 0; d < 3; ++d)
        if (!ScalarAt(H->First[d].get(), UVW, G[d]))
            return false;
    return true;
}

bool HessianAt(const TrivTVCurvatureStruct *H, const double *UVW, Eigen::Matrix3d &M)
{
    // These tables must match the order in which the prelude fills Second. For k = 4 they give row
    // 1 and column 2, so the vw derivative lands in M(1, 2) and M(2, 1).
    const int row[6] = {0, 0, 0, 1, 1, 2}, col[6] = {0, 1, 2, 1, 2, 2};
    for (int k = 0; k < 6; ++k) {
        double v = 0.0;
        if (!ScalarAt(H->Second[k].get(), UVW, v))
            return false;
        M(row[k], col[k]) = M(col[k], row[k]) = v;
    }
    return true;
}

} // namespace

extern "C" {

// The handle stores derivative trivariates and no pointer to TV. The caller owns it and hands it
// to the postlude for release.
TrivTVCurvatureStruct *TrivEvalTVCurvaturePrelude(const TrivTVStruct *TV)
try {
    if (TV == nullptr || !CheckTV(TV)) {
        if (TV == nullptr)
            VornTrivFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    // Held by a unique_ptr so that a derivative failing halfway releases the ones already made.
    std::unique_ptr<TrivTVCurvatureStruct> h(new (std::nothrow) TrivTVCurvatureStruct());
    if (!h)
        return nullptr;
    const CagdSrfDirType dirs[3] = {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR, CAGD_CONST_W_DIR};
    for (int d = 0; d < 3; ++d) {
        h->First[d].reset(TrivTVDerive(TV, dirs[d]));
        if (!h->First[d])
            return nullptr;
    }
    // Second derivatives are taken from the first ones, so the loop above must be finished. Entry
    // 4 derives First[1], which is d/dv, along w.
    const int from[6] = {0, 0, 0, 1, 1, 2}, by[6] = {0, 1, 2, 1, 2, 2};
    for (int k = 0; k < 6; ++k) {
        h->Second[k].reset(TrivTVDerive(h->First[from[k]].get(), dirs[by[k]]));
        if (!h->Second[k])
            return nullptr;
    }
    return h.release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Deleting the handle destroys its nine TVPtr members with it; a null handle does nothing.
void TrivEvalTVCurvaturePostlude(TrivTVCurvatureStruct *Handle)
{
    delete Handle;
}

// The values go through a local vector, so Gradient is left untouched when one of the three
// evaluations fails.
VornBType TrivEvalGradient(const TrivTVCurvatureStruct *Handle, const double UVW[3],
                           double Gradient[3])
try {
    Eigen::Vector3d g;
    if (Handle == nullptr || UVW == nullptr || !GradientAt(Handle, UVW, g))
        return FALSE;
    for (int k = 0; k < 3; ++k)
        Gradient[k] = g[k];
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// As with the gradient, the caller's matrix is written only after all six second derivatives have
// been evaluated.
VornBType TrivEvalHessian(const TrivTVCurvatureStruct *Handle, const double UVW[3],
                          double Hessian[3][3])
try {
    Eigen::Matrix3d m;
    if (Handle == nullptr || UVW == nullptr || !HessianAt(Handle, UVW, m))
        return FALSE;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            Hessian[i][j] = m(i, j);
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// K1 is the larger curvature, with D1 as its direction; K2 and D2 are the smaller one's. The
// results come from the eigenvalues and eigenvectors of a 2 by 2 matrix on the tangent plane, and
// any output pointer may be null.
VornBType TrivEvalCurvature(const TrivTVCurvatureStruct *Handle, const double UVW[3], double *K1,
                            double *K2, double D1[3], double D2[3])
try {
    Eigen::Vector3d g;
    Eigen::Matrix3d h;
    if (Handle == nullptr || UVW == nullptr || !GradientAt(Handle, UVW, g) ||
        !HessianAt(Handle, UVW, h))
        return FALSE;
    const double len = g.norm();
    // Without a gradient the iso-surface has no normal here. The negated test stops a NaN length
    // too.
    if (!(len > 0.0)) {
        VornTrivFatalError(CAGD_ERR_CANNOT_COMPUTE_NRML);
        return FALSE;
    }
    // The shape operator on the tangent plane of the iso-surface (normal
    // along the gradient; bending away from it counts positive).
    const Eigen::Vector3d n = g / len;
    // The helper must not be close to parallel with n, or the cross product would be nearly zero.
    // For n = (1, 0, 0) it is the Y axis, giving e1 = (0, 0, 1) and e2 = (0, -1, 0).
    const Eigen::Vector3d helper =
        std::fabs(n[0]) < 0.9 ? Eigen::Vector3d::UnitX() : Eigen::Vector3d::UnitY();
    const Eigen::Vector3d e1 = n.cross(helper).normalized(), e2 = n.cross(e1);
    Eigen::Matrix2d s;
    // This is the Hessian restricted to e1 and e2, then divided by the gradient length. For x^2 +
    // y^2 + z^2 at (2, 0, 0), the Hessian is 2 on the diagonal and the gradient length is 4, so
    // both curvatures are 0.5, one over the radius.
    s << e1.dot(h * e1), e1.dot(h * e2), e2.dot(h * e1), e2.dot(h * e2);
    s /= len;
    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix2d> eig(s);
    const int a = eig.eigenvalues()[1] >= eig.eigenvalues()[0] ? 1 : 0, b = 1 - a;
    if (K1 != nullptr)
        *K1 = eig.eigenvalues()[a];
    if (K2 != nullptr)
        *K2 = eig.eigenvalues()[b];
    // The eigenvectors are coordinates in the e1, e2 frame, so they are turned back into parameter
    // space. The frame is orthonormal, which keeps the directions at unit length; their signs are
    // arbitrary.
    const Eigen::Vector3d d1 = eig.eigenvectors()(0, a) * e1 + eig.eigenvectors()(1, a) * e2;
    const Eigen::Vector3d d2 = eig.eigenvectors()(0, b) * e1 + eig.eigenvectors()(1, b) * e2;
    for (int k = 0; k < 3; ++k) {
        if (D1 != nullptr)
            D1[k] = d1[k];
        if (D2 != nullptr)
            D2[k] = d2[k];
    }
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
