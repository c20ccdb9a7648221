// First moments of a curve: its centre of mass and principal direction as a
// wire of uniform density, from speed-weighted samples.
#include <cmath>

#include <Eigen/Dense>

#include "cagd.h"
#include "cagd/crv_util.h"
#include "common/exception_guard.h"

using namespace vorn::cagd;

extern "C" {

VornBType CagdCrvFirstMoments(const CagdCrvStruct *Crv, int n, double Pt[3], double Vec[3])
try {
    if (!CheckCrv(Crv))
        return FALSE;
    if (n < 2) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return FALSE;
    }
    double t0, t1;
    CrvDomain(Crv, t0, t1);
    const double dt = (t1 - t0) / n;
    Eigen::Vector3d sum = Eigen::Vector3d::Zero();
    Eigen::Matrix3d second = Eigen::Matrix3d::Zero();
    double mass = 0.0;
    for (int i = 0; i < n; ++i) {
        double d[2][3];
        // Midpoints of n equal parameter steps, each weighted by its length.
        if (!EvalCrvEuclidDerivs(Crv, t0 + (i + 0.5) * dt, 1, d))
            return FALSE;
        const Eigen::Vector3d p(d[0][0], d[0][1], d[0][2]);
        const double w = Eigen::Vector3d(d[1][0], d[1][1], d[1][2]).norm() * dt;
        mass += w;
        sum += w * p;
        second += w * p * p.transpose();
    }
    if (!(mass > 0.0)) {
        VornCagdFatalError(CAGD_ERR_WRONG_CRV);
        return FALSE;
    }
    const Eigen::Vector3d centre = sum / mass;
    const Eigen::Matrix3d covariance = second / mass - centre * centre.transpose();
    Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> solver(covariance);
    Eigen::Vector3d axis = solver.eigenvectors().col(2); // the largest eigenvalue
    // The sign of an eigenvector is arbitrary: its largest component is made positive.
    Eigen::Index largest;
    axis.cwiseAbs().maxCoeff(&largest);
    if (axis[largest] < 0.0)
        axis = -axis;
    for (int c = 0; c < 3; ++c) {
        Pt[c] = centre[c];
        Vec[c] = axis[c];
    }
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
