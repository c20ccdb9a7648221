// Rigid registration of a point set onto another point set or onto a
// surface: iterative closest points with the best rigid motion of each step
// (Kabsch, by SVD) onto points, or the linearised motion minimising the
// distances to the tangent planes onto a surface (which, unlike point to
// point steps, does not crawl when points must slide along the surface),
// started from the centroid alignment and from the principal-axes
// alignments, the best result kept.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <Eigen/Dense>

#include "user.h"
#include "common/exception_guard.h"

namespace
{

using Vec3 = Eigen::Vector3d;
// The closest point of the target to P; a surface target also sets *Normal
// (a unit vector; Normal may be null).
using Closest = std::function<Vec3(const Vec3 &P, Vec3 *Normal)>;

struct Rigid {
    Eigen::Matrix3d R = Eigen::Matrix3d::Identity();
    Vec3 T = Vec3::Zero();
    Vec3 Apply(const Vec3 &P) const { return R * P + T; }
};

// The rigid motion taking From onto To best in the least-squares sense.
Rigid Kabsch(const std::vector<Vec3> &From, const std::vector<Vec3> &To)
{
    Vec3 cf = Vec3::Zero(), ct = Vec3::Zero();
    for (size_t i = 0; i < From.size(); ++i) {
        cf += From[i];
        ct += To[i];
    }
    cf /= static_cast<double>(From.size());
    ct /= static_cast<double>(To.size());
    Eigen::Matrix3d h = Eigen::Matrix3d::Zero();
    for (size_t i = 0; i < From.size(); ++i)
        h += (From[i] - cf) * (To[i] - ct).transpose();
    const Eigen::JacobiSVD<Eigen::Matrix3d> svd(h, Eigen::ComputeFullU | Eigen::ComputeFullV);
    Eigen::Matrix3d d = Eigen::Matrix3d::Identity();
    d(2, 2) = (svd.matrixV() * svd.matrixU().transpose()).determinant() < 0 ? -1.0 : 1.0;
    Rigid r;
    r.R = svd.matrixV() * d * svd.matrixU().transpose();
    r.T = ct - r.R * cf;
    return r;
}

double RmsError(const std::vector<Vec3> &Pts, const Rigid &M, const Closest &Near)
{
    double sum = 0.0;
    for (const Vec3 &p : Pts) {
        const Vec3 q = M.Apply(p);
        sum += (Near(q, nullptr) - q).squaredNorm();
    }
    return std::sqrt(sum / static_cast<double>(Pts.size()));
}

// The rigid motion minimising the squared distances of From to the planes
// through To with the normals Normals, linearised in the rotation (whose
// exact rotation is then taken); the identity when undetermined.
Rigid PointToPlane(const std::vector<Vec3> &From, const std::vector<Vec3> &To, const std::vector<Vec3> &Normals)
{
    Eigen::Matrix<double, 6, 6> ata = Eigen::Matrix<double, 6, 6>::Zero();
    Eigen::Matrix<double, 6, 1> atb = Eigen::Matrix<double, 6, 1>::Zero();
    for (size_t i = 0; i < From.size(); ++i) {
        Eigen::Matrix<double, 6, 1> row;
        row << From[i].cross(Normals[i]), Normals[i];
        ata += row * row.transpose();
        atb += row * (To[i] - From[i]).dot(Normals[i]);
    }
    Rigid r;
    const Eigen::Matrix<double, 6, 1> x = ata.completeOrthogonalDecomposition().solve(atb);
    if (!x.allFinite())
        return r;
    const Vec3 w = x.head<3>();
    const double angle = w.norm();
    if (angle > 0.0)
        r.R = Eigen::AngleAxisd(angle, w / angle).toRotationMatrix();
    r.T = x.tail<3>();
    return r;
}

// Iterative closest points from Start.
Rigid Icp(const std::vector<Vec3> &Pts, Rigid Start, const Closest &Near, bool ToPlanes, double Alpha,
          double Tol, UserRegisterCallBackFuncType CallBack, double &Err)
{
    Rigid cur = Start;
    Err = RmsError(Pts, cur, Near);
    for (int it = 0; it < 200 && Err > Tol; ++it) {
        std::vector<Vec3> moved, targets, normals;
        for (const Vec3 &p : Pts) {
            Vec3 n = Vec3::Zero();
            moved.push_back(cur.Apply(p));
            targets.push_back(Near(moved.back(), &n));
            normals.push_back(n);
        }
        const Rigid step = ToPlanes ? PointToPlane(moved, targets, normals) : Kabsch(moved, targets);
        Rigid next;
        next.R = step.R * cur.R;
        next.T = step.R * cur.T + step.T;
        const double err = RmsError(Pts, next, Near);
        const bool improved = err < Err;
        if (improved)
            cur = next;
        const double gain = Err - err;
        if (improved)
            Err = err;
        if (CallBack != nullptr) {
            VornHmgnMatType mat;
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j)
                    mat[i][j] = cur.R(j, i);
                mat[i][3] = 0.0;
                mat[3][i] = cur.T[i];
            }
            mat[3][3] = 1.0;
            if (CallBack(it, Err, mat))
                break;
        }
        if (!improved || gain <= Alpha * std::max(Err, 1e-300))
            break;
    }
    return cur;
}

// Starting motions: the centroids aligned, and the principal axes of the
// two sets aligned in the four right-handed ways.
std::vector<Rigid> Starts(const std::vector<Vec3> &Pts, const std::vector<Vec3> &Target)
{
    const auto moments = [](const std::vector<Vec3> &P, Vec3 &C, Eigen::Matrix3d &Axes) {
        C = Vec3::Zero();
        for (const Vec3 &p : P)
            C += p;
        C /= static_cast<double>(P.size());
        Eigen::Matrix3d cov = Eigen::Matrix3d::Zero();
        for (const Vec3 &p : P)
            cov += (p - C) * (p - C).transpose();
        Axes = Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d>(cov).eigenvectors();
        if (Axes.determinant() < 0)
            Axes.col(0) *= -1.0;
    };
    Vec3 ca, cb;
    Eigen::Matrix3d aa, ab;
    moments(Pts, ca, aa);
    moments(Target, cb, ab);
    std::vector<Rigid> out;
    Rigid centroid;
    centroid.T = cb - ca;
    out.push_back(centroid);
    const double flips[4][3] = {{1, 1, 1}, {-1, -1, 1}, {-1, 1, -1}, {1, -1, -1}};
    for (const auto &f : flips) {
        Eigen::Matrix3d target = ab;
        for (int k = 0; k < 3; ++k)
            target.col(k) *= f[k];
        Rigid r;
        r.R = target * aa.transpose();
        r.T = cb - r.R * ca;
        out.push_back(r);
    }
    return out;
}

double Register(const std::vector<Vec3> &Pts, const std::vector<Vec3> &TargetSamples, const Closest &Near,
                bool ToPlanes, double Alpha, double Tol, UserRegisterCallBackFuncType CallBack, VornHmgnMatType RegMat)
{
    double best = INFINITY;
    Rigid bestM;
    for (const Rigid &start : Starts(Pts, TargetSamples)) {
        double err = INFINITY;
        const Rigid m = Icp(Pts, start, Near, ToPlanes, Alpha, Tol, CallBack, err);
        if (err < best) {
            best = err;
            bestM = m;
        }
        if (best <= Tol)
            break;
    }
    // Row vectors: [x y z 1] * M, the rotation transposed, translation last.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            RegMat[i][j] = bestM.R(j, i);
        RegMat[i][3] = 0.0;
        RegMat[3][i] = bestM.T[i];
    }
    RegMat[3][3] = 1.0;
    return best;
}

std::vector<Vec3> Read(const double *Pts, int Num)
{
    std::vector<Vec3> out;
    for (int i = 0; i < Num; ++i)
        out.emplace_back(Pts[3 * i], Pts[3 * i + 1], Pts[3 * i + 2]);
    return out;
}

} // namespace

extern "C" {

double UserRegisterTwoPointSets(int NumPts1, const double *PtsSet1, int NumPts2, const double *PtsSet2,
                                double AlphaConverge, double Tolerance, UserRegisterCallBackFuncType CallBack,
                                VornHmgnMatType RegMat)
{
    return vorn::GuardedEntry("UserRegisterTwoPointSets", -1.0, [&]() -> double {
        if (PtsSet1 == nullptr || PtsSet2 == nullptr || NumPts1 < 3 || NumPts2 < 1 || RegMat == nullptr) {
            VornUserFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
            return -1.0;
        }
        const std::vector<Vec3> a = Read(PtsSet1, NumPts1), b = Read(PtsSet2, NumPts2);
        const Closest near = [&](const Vec3 &P, Vec3 * /*Normal*/) {
            size_t best = 0;
            double bestD = INFINITY;
            for (size_t i = 0; i < b.size(); ++i) {
                const double d = (b[i] - P).squaredNorm();
                if (d < bestD)
                    bestD = d, best = i;
            }
            return b[best];
        };
        return Register(a, b, near, false, AlphaConverge, Tolerance, CallBack, RegMat);
    });
}

double UserRegisterPointSetSrf(int NumPts, const double *PtsSet, const CagdSrfStruct *Srf,
                               double AlphaConverge, double Tolerance, UserRegisterCallBackFuncType CallBack,
                               VornHmgnMatType RegMat)
{
    return vorn::GuardedEntry("UserRegisterPointSetSrf", -1.0, [&]() -> double {
        if (PtsSet == nullptr || NumPts < 3 || Srf == nullptr || RegMat == nullptr) {
            VornUserFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
            return -1.0;
        }
        double u0, u1, v0, v1;
        if (!CagdSrfDomain(Srf, &u0, &u1, &v0, &v1))
            return -1.0;
        // Samples of the surface: starting guesses of the closest points, and
        // the target's principal axes.
        constexpr int kGrid = 48;
        std::vector<Vec3> samples;
        std::vector<std::pair<double, double>> params;
        for (int j = 0; j <= kGrid; ++j)
            for (int i = 0; i <= kGrid; ++i) {
                const double u = u0 + (u1 - u0) * i / kGrid, v = v0 + (v1 - v0) * j / kGrid;
                double p[3];
                CagdSrfEvalToE3(Srf, u, v, p);
                samples.emplace_back(p[0], p[1], p[2]);
                params.emplace_back(u, v);
            }
        const Closest near = [&](const Vec3 &P, Vec3 *Normal) {
            size_t best = 0;
            for (size_t i = 1; i < samples.size(); ++i)
                if ((samples[i] - P).squaredNorm() < (samples[best] - P).squaredNorm())
                    best = i;
            // Newton on (S - P) . Su = (S - P) . Sv = 0 from the nearest sample.
            double u = params[best].first, v = params[best].second;
            Vec3 s = samples[best];
            for (int it = 0; it < 10; ++it) {
                double p[3], su[3], sv[3];
                if (!CagdSrfEvalToE3(Srf, u, v, p) || !CagdSrfTangentToData(Srf, u, v, CAGD_CONST_V_DIR, FALSE, su) ||
                    !CagdSrfTangentToData(Srf, u, v, CAGD_CONST_U_DIR, FALSE, sv))
                    break;
                const Vec3 r = Vec3(p[0], p[1], p[2]) - P, a(su[0], su[1], su[2]), b(sv[0], sv[1], sv[2]);
                Eigen::Matrix2d j;
                j << a.dot(a), a.dot(b), a.dot(b), b.dot(b);
                const Eigen::Vector2d g(r.dot(a), r.dot(b));
                if (std::fabs(j.determinant()) < 1e-300)
                    break;
                const Eigen::Vector2d step = j.ldlt().solve(g);
                const double nu = std::clamp(u - step[0], u0, u1), nv = std::clamp(v - step[1], v0, v1);
                double q[3];
                CagdSrfEvalToE3(Srf, nu, nv, q);
                if ((Vec3(q[0], q[1], q[2]) - P).squaredNorm() >= (s - P).squaredNorm())
                    break;
                u = nu, v = nv, s = Vec3(q[0], q[1], q[2]);
            }
            if (Normal != nullptr) {
                double n[3];
                *Normal = CagdSrfNormalToData(Srf, u, v, TRUE, n) ? Vec3(n[0], n[1], n[2]) : Vec3::Zero();
            }
            return s;
        };
        return Register(Read(PtsSet, NumPts), samples, near, true, AlphaConverge, Tolerance, CallBack, RegMat);
    });
}

} // extern "C"
