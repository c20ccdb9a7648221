// Lines and planes fitted to points in the least-squares sense (principal
// axes of the points' covariance).
#include <algorithm>
#include <cmath>

#include <Eigen/Dense>

#include "cagd.h"
#include "common/exception_guard.h"

namespace
{

// Centroid and covariance of the points; false for fewer than MinPts.
bool Moments(const CagdPtStruct *PtList, int MinPts, Eigen::Vector3d &Centroid,
             Eigen::Matrix3d &Cov, int &Count)
{
    Centroid.setZero();
    Count = 0;
    for (const CagdPtStruct *p = PtList; p != nullptr; p = p->Pnext, ++Count)
        Centroid += Eigen::Vector3d(p->Pt[0], p->Pt[1], p->Pt[2]);
    if (Count < MinPts) {
        VornCagdFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
        return false;
    }
    Centroid /= Count;
    Cov.setZero();
    for (const CagdPtStruct *p = PtList; p != nullptr; p = p->Pnext) {
        const Eigen::Vector3d d = Eigen::Vector3d(p->Pt[0], p->Pt[1], p->Pt[2]) - Centroid;
        Cov += d * d.transpose();
    }
    return true;
}

} // namespace

extern "C" {

double CagdLineFitToPts(const CagdPtStruct *PtList, double LineDir[3], double LinePos[3])
try {
    Eigen::Vector3d centroid;
    Eigen::Matrix3d cov;
    int count = 0;
    if (LineDir == nullptr || LinePos == nullptr || !Moments(PtList, 2, centroid, cov, count))
        return -1.0;
    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> eig(cov);
    // Eigenvalues ascend: the line runs along the largest; the other two
    // measure the spread away from it.
    const Eigen::Vector3d dir = eig.eigenvectors().col(2);
    for (int k = 0; k < 3; ++k) {
        LineDir[k] = dir[k];
        LinePos[k] = centroid[k];
    }
    // The distances themselves: the small eigenvalues carry the rounding of
    // the large one.
    double sum = 0.0;
    for (const CagdPtStruct *p = PtList; p != nullptr; p = p->Pnext) {
        const Eigen::Vector3d d = Eigen::Vector3d(p->Pt[0], p->Pt[1], p->Pt[2]) - centroid;
        sum += (d - d.dot(dir) * dir).squaredNorm();
    }
    return std::sqrt(sum / count);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

double CagdPlaneFitToPts(const CagdPtStruct *PtList, double Plane[4], double Centroid[3])
try {
    Eigen::Vector3d centroid;
    Eigen::Matrix3d cov;
    int count = 0;
    if (Plane == nullptr || !Moments(PtList, 3, centroid, cov, count))
        return -1.0;
    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> eig(cov);
    const Eigen::Vector3d n = eig.eigenvectors().col(0);
    for (int k = 0; k < 3; ++k)
        Plane[k] = n[k];
    Plane[3] = -n.dot(centroid);
    if (Centroid != nullptr)
        for (int k = 0; k < 3; ++k)
            Centroid[k] = centroid[k];
    double sum = 0.0;
    for (const CagdPtStruct *p = PtList; p != nullptr; p = p->Pnext) {
        const double d = n.dot(Eigen::Vector3d(p->Pt[0], p->Pt[1], p->Pt[2]) - centroid);
        sum += d * d;
    }
    return std::sqrt(sum / count);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
