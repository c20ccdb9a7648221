// Fitting a plane, sphere, cylinder, circle or cone to the vertices of a
// polygon mesh, with outliers: least squares on all points, then again on the
// points within the tolerance of the fitted shape, for the given number of
// rounds. Cylinders and cones are found from the vertex normals (a cylinder's
// normals are all across its axis, a cone's all at one angle to it).
#include <Eigen/Dense>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "geom.h"
#include "geom/poly_mesh_graph.h"
#include "common/exception_guard.h"

namespace
{

using Eigen::Matrix3d;
using Eigen::MatrixXd;
using Eigen::Vector3d;
using Eigen::VectorXd;

struct Sample {
    Vector3d P, N;
};

// A shape's parameters from samples, and a sample's distance to it.
struct Model {
    int ParamCount;
    int MinSamples;
    std::function<bool(const std::vector<Sample> &, double *)> Fit;
    std::function<double(const Sample &, const double *)> Distance;
};

Vector3d Smallest(const Matrix3d &M)
{
    Eigen::SelfAdjointEigenSolver<Matrix3d> eig(M);
    return eig.eigenvectors().col(0);
}

bool FitPlane(const std::vector<Sample> &S, double *P)
{
    Vector3d c = Vector3d::Zero();
    for (const Sample &s : S)
        c += s.P;
    c /= static_cast<double>(S.size());
    Matrix3d m = Matrix3d::Zero();
    for (const Sample &s : S)
        m += (s.P - c) * (s.P - c).transpose();
    const Vector3d n = Smallest(m);
    P[0] = n.x(), P[1] = n.y(), P[2] = n.z(), P[3] = -n.dot(c);
    return true;
}

// |p|^2 = 2 c . p + (r^2 - |c|^2), linear in c and the constant.
bool FitSphere(const std::vector<Sample> &S, double *P)
{
    MatrixXd a(S.size(), 4);
    VectorXd b(S.size());
    for (size_t i = 0; i < S.size(); ++i) {
        a.row(static_cast<long>(i)) << 2 * S[i].P.x(), 2 * S[i].P.y(), 2 * S[i].P.z(), 1.0;
        b(static_cast<long>(i)) = S[i].P.squaredNorm();
    }
    const VectorXd x = a.colPivHouseholderQr().solve(b);
    const double r2 = x(3) + x.head<3>().squaredNorm();
    if (!(r2 > 0))
        return false;
    P[0] = x(0), P[1] = x(1), P[2] = x(2), P[3] = std::sqrt(r2);
    return true;
}

// The circle in the plane of axes U, W of a frame, fitted as the sphere is.
bool FitCircle2(const std::vector<std::array<double, 2>> &Pts, double *C)
{
    MatrixXd a(Pts.size(), 3);
    VectorXd b(Pts.size());
    for (size_t i = 0; i < Pts.size(); ++i) {
        a.row(static_cast<long>(i)) << 2 * Pts[i][0], 2 * Pts[i][1], 1.0;
        b(static_cast<long>(i)) = Pts[i][0] * Pts[i][0] + Pts[i][1] * Pts[i][1];
    }
    const VectorXd x = a.colPivHouseholderQr().solve(b);
    const double r2 = x(2) + x(0) * x(0) + x(1) * x(1);
    if (!(r2 > 0))
        return false;
    C[0] = x(0), C[1] = x(1), C[2] = std::sqrt(r2);
    return true;
}

bool FitXYCircle(const std::vector<Sample> &S, double *P)
{
    std::vector<std::array<double, 2>> pts;
    for (const Sample &s : S)
        pts.push_back({s.P.x(), s.P.y()});
    return FitCircle2(pts, P);
}

// The axis is across every normal; the section across it is a circle.
bool FitCylinder(const std::vector<Sample> &S, double *P)
{
    Matrix3d m = Matrix3d::Zero();
    for (const Sample &s : S)
        m += s.N * s.N.transpose();
    const Vector3d axis = Smallest(m).normalized();
    const Vector3d u = axis.unitOrthogonal(), w = axis.cross(u);
    std::vector<std::array<double, 2>> pts;
    for (const Sample &s : S)
        pts.push_back({s.P.dot(u), s.P.dot(w)});
    double c[3];
    if (!FitCircle2(pts, c))
        return false;
    const Vector3d point = c[0] * u + c[1] * w;
    P[0] = point.x(), P[1] = point.y(), P[2] = point.z();
    P[3] = axis.x(), P[4] = axis.y(), P[5] = axis.z(), P[6] = c[2];
    return true;
}

// n . axis is the same for every normal; every tangent plane holds the apex.
bool FitCone(const std::vector<Sample> &S, double *P)
{
    MatrixXd a(S.size(), 4);
    for (size_t i = 0; i < S.size(); ++i)
        a.row(static_cast<long>(i)) << S[i].N.x(), S[i].N.y(), S[i].N.z(), -1.0;
    Eigen::JacobiSVD<MatrixXd> svd(a, Eigen::ComputeFullV);
    Eigen::Vector4d v = svd.matrixV().col(3);
    Vector3d axis = v.head<3>();
    const double length = axis.norm();
    if (!(length > 0))
        return false;
    const double sine = v(3) / length;
    axis /= length;
    MatrixXd b(S.size(), 3);
    VectorXd rhs(S.size());
    for (size_t i = 0; i < S.size(); ++i) {
        b.row(static_cast<long>(i)) = S[i].N.transpose();
        rhs(static_cast<long>(i)) = S[i].N.dot(S[i].P);
    }
    const Vector3d apex = b.colPivHouseholderQr().solve(rhs);
    P[0] = apex.x(), P[1] = apex.y(), P[2] = apex.z();
    P[3] = axis.x(), P[4] = axis.y(), P[5] = axis.z();
    // The half angle from the positions (a normal averaged at the apex says
    // little about it): the mean of each point's angle off the axis.
    double sum = 0.0;
    int count = 0;
    for (const Sample &s : S) {
        const Vector3d d = s.P - apex;
        const double along = d.dot(axis), across = (d - along * axis).norm();
        if (d.norm() > 1e-12 * (1.0 + apex.norm())) {
            sum += std::atan2(across, std::fabs(along));
            ++count;
        }
    }
    P[6] = count > 0 ? sum / count : std::asin(std::fmin(1.0, std::fabs(sine)));
    return true;
}

Model ModelOf(int Shape)
{
    switch (Shape) {
    case 0:
        return {4, 3, FitPlane, [](const Sample &s, const double *p) {
                    return std::fabs(p[0] * s.P.x() + p[1] * s.P.y() + p[2] * s.P.z() + p[3]);
                }};
    case 1:
        return {4, 4, FitSphere, [](const Sample &s, const double *p) {
                    return std::fabs((s.P - Vector3d(p[0], p[1], p[2])).norm() - p[3]);
                }};
    case 2:
        return {7, 5, FitCylinder, [](const Sample &s, const double *p) {
                    const Vector3d axis(p[3], p[4], p[5]);
                    const Vector3d d = s.P - Vector3d(p[0], p[1], p[2]);
                    return std::fabs((d - d.dot(axis) * axis).norm() - p[6]);
                }};
    case 3:
        return {3, 3, FitXYCircle, [](const Sample &s, const double *p) {
                    return std::fabs(std::hypot(s.P.x() - p[0], s.P.y() - p[1]) - p[2]);
                }};
    case 4:
        return {7, 5, FitCone, [](const Sample &s, const double *p) {
                    const Vector3d axis(p[3], p[4], p[5]);
                    const Vector3d d = s.P - Vector3d(p[0], p[1], p[2]);
                    const double along = d.dot(axis), across = (d - along * axis).norm();
                    // Distance to the cone's generator line in the plane of d.
                    return std::fabs(across * std::cos(p[6]) - std::fabs(along) * std::sin(p[6]));
                }};
    default:
        return {0, 0, nullptr, nullptr};
    }
}

} // namespace

extern "C" {

double GMFitObjectWithOutliers(const VPPolygonStruct *Pls, int Shape, double *Params,
                               double Tol, int Rounds)
try {
    const Model model = ModelOf(Shape);
    if (model.Fit == nullptr) {
        VornFatalErrorPrintf("GMFitObjectWithOutliers: no shape %d to fit\n", Shape);
        return -1.0;
    }
    const vorn::geom::PolyMeshGraph graph(Pls, false);
    std::vector<Sample> all;
    for (int i = 0; i < graph.Size(); ++i) {
        const auto &p = graph.Point(i), &n = graph.Normal(i);
        all.push_back({Vector3d(p[0], p[1], p[2]), Vector3d(n[0], n[1], n[2])});
    }
    if (static_cast<int>(all.size()) < model.MinSamples || !model.Fit(all, Params)) {
        VornFatalErrorPrintf("GMFitObjectWithOutliers: too few points to fit the shape\n");
        return -1.0;
    }
    std::vector<Sample> inliers = all;
    for (int round = 0; round < Rounds; ++round) {
        std::vector<Sample> kept;
        for (const Sample &s : all)
            if (model.Distance(s, Params) <= Tol)
                kept.push_back(s);
        if (static_cast<int>(kept.size()) < model.MinSamples || kept.size() == inliers.size())
            break;
        std::vector<double> refit(Params, Params + model.ParamCount);
        if (!model.Fit(kept, refit.data()))
            break;
        std::copy(refit.begin(), refit.end(), Params);
        inliers.swap(kept);
    }
    double sum = 0.0;
    for (const Sample &s : inliers)
        sum += model.Distance(s, Params) * model.Distance(s, Params);
    return std::sqrt(sum / static_cast<double>(inliers.size()));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
