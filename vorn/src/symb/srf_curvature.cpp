// Pointwise differential geometry of surfaces: principal curvatures and
// directions and asymptotic directions at a parameter, from the exact
// derivative surfaces (prepared once and kept on the surface when asked).
//
// Sign: a principal curvature is positive where the surface bends away from
// its normal Su x Sv (a sphere whose normals point out has +1/r).
#include "symb.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <Eigen/Dense>

#include "symb/symb_records.h"
#include "common/exception_guard.h"

using namespace vorn::symb;

namespace
{

struct SrfDiff {
    SrfPtr Su, Sv, Suu, Suv, Svv;
    const CagdSrfStruct *Srf = nullptr;
    bool Init(const CagdSrfStruct *S)
    {
        Spline check;
        if (!SrfToSpline(S, check))
            return false;
        Srf = S;
        Su.reset(CagdSrfDerive(S, CAGD_CONST_U_DIR));
        Sv.reset(CagdSrfDerive(S, CAGD_CONST_V_DIR));
        if (Su && Sv) {
            Suu.reset(CagdSrfDerive(Su.get(), CAGD_CONST_U_DIR));
            Suv.reset(CagdSrfDerive(Su.get(), CAGD_CONST_V_DIR));
            Svv.reset(CagdSrfDerive(Sv.get(), CAGD_CONST_V_DIR));
        }
        if (!Suu || !Suv || !Svv) {
            Report(CAGD_ERR_SRF_FAIL_CMPT);
            return false;
        }
        return true;
    }
};

// The fundamental forms at (u, v): I = (E, F, G), II = (L, M, N) with the
// unit normal n, and the partials.
struct Forms {
    Eigen::Vector3d Su, Sv, N;
    double E, F, G, L, M, Nn;
};

// A normal this short against the partials is no normal: a pole or a
// collapsed edge, where the second form means nothing.
constexpr double kDegenerateNormal = 1e-8;
// How far, as a part of the domain, the limit at a degenerate point is taken.
constexpr double kLimitStep = 1e-4;

bool FormsAt(const SrfDiff &D, double u, double v, Forms &Out)
{
    double su[3], sv[3], suu[3], suv[3], svv[3];
    if (!CagdSrfEvalToE3(D.Su.get(), u, v, su) || !CagdSrfEvalToE3(D.Sv.get(), u, v, sv) ||
        !CagdSrfEvalToE3(D.Suu.get(), u, v, suu) || !CagdSrfEvalToE3(D.Suv.get(), u, v, suv) ||
        !CagdSrfEvalToE3(D.Svv.get(), u, v, svv))
        return false;
    Out.Su = Eigen::Vector3d(su[0], su[1], su[2]);
    Out.Sv = Eigen::Vector3d(sv[0], sv[1], sv[2]);
    Eigen::Vector3d n = Out.Su.cross(Out.Sv);
    const double scale = std::max(Out.Su.squaredNorm(), Out.Sv.squaredNorm());
    if (!(n.norm() > kDegenerateNormal * scale))
        return false;
    Out.N = n.normalized();
    Out.E = Out.Su.dot(Out.Su);
    Out.F = Out.Su.dot(Out.Sv);
    Out.G = Out.Sv.dot(Out.Sv);
    // Bending away from the normal counts positive.
    Out.L = -Out.N.dot(Eigen::Vector3d(suu[0], suu[1], suu[2]));
    Out.M = -Out.N.dot(Eigen::Vector3d(suv[0], suv[1], suv[2]));
    Out.Nn = -Out.N.dot(Eigen::Vector3d(svv[0], svv[1], svv[2]));
    return true;
}

// The forms at (u, v), or where the normal degenerates, at the nearest
// regular parameter a small step into the domain: curvature is continuous,
// so that is its limit (a sphere's pole gets 1 / r). False when no such
// parameter is near either.
bool RegularFormsAt(const SrfDiff &D, double u, double v, Forms &Out)
{
    if (FormsAt(D, u, v, Out))
        return true;
    double u0, u1, v0, v1;
    if (!CagdSrfDomain(D.Srf, &u0, &u1, &v0, &v1))
        return false;
    const double du = (u1 - u0) * kLimitStep * (u < (u0 + u1) / 2 ? 1 : -1);
    const double dv = (v1 - v0) * kLimitStep * (v < (v0 + v1) / 2 ? 1 : -1);
    const double tries[3][2] = {{0, dv}, {du, 0}, {du, dv}};
    for (const auto &t : tries)
        if (FormsAt(D, u + t[0], v + t[1], Out))
            return true;
    Report(CAGD_ERR_CANNOT_COMPUTE_NRML);
    return false;
}

// The prepared derivatives, when they belong to this very record (a copy of
// the record carries the attribute but not the ownership).
const SrfDiff *Prepared(const CagdSrfStruct *Srf)
{
    const auto *diff =
        static_cast<const SrfDiff *>(AttrIDGetRefPtrAttrib(Srf->Attr, VORN_ATTR_ID_CURVATURE_PREP));
    return diff != nullptr && diff->Srf == Srf ? diff : nullptr;
}

// A parametric direction (du, dv) as asked: in the parameter plane or in space.
void Direction(const Forms &F, double du, double dv, VornBType DirInUV, double Out[3])
{
    Eigen::Vector3d d =
        DirInUV ? Eigen::Vector3d(du, dv, 0.0) : Eigen::Vector3d(du * F.Su + dv * F.Sv);
    if (d.norm() > 0.0)
        d.normalize();
    for (int k = 0; k < 3; ++k)
        Out[k] = d[k];
}

bool EvalForms(const CagdSrfStruct *Srf, double u, double v, Forms &Out)
{
    if (Srf == nullptr) {
        Report(CAGD_ERR_UNDEF_SRF);
        return false;
    }
    SrfDiff local;
    const SrfDiff *diff = Prepared(Srf);
    if (diff == nullptr) {
        if (!local.Init(Srf))
            return false;
        diff = &local;
    }
    return RegularFormsAt(*diff, u, v, Out);
}

} // namespace

extern "C" {

VornBType SymbEvalSrfCurvPrep(CagdSrfStruct *Srf, VornBType Init)
try {
    if (Srf == nullptr) {
        Report(CAGD_ERR_UNDEF_SRF);
        return FALSE;
    }
    delete Prepared(Srf);
    AttrIDFreeOneAttribute(&Srf->Attr, VORN_ATTR_ID_CURVATURE_PREP);
    if (!Init)
        return TRUE;
    auto *diff = new (std::nothrow) SrfDiff();
    if (diff == nullptr || !diff->Init(Srf)) {
        delete diff;
        return FALSE;
    }
    AttrIDSetRefPtrAttrib(&Srf->Attr, VORN_ATTR_ID_CURVATURE_PREP, diff);
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType SymbEvalSrfCurvature(const CagdSrfStruct *Srf, double u, double v, VornBType DirInUV,
                               double *K1, double *K2, double D1[3], double D2[3])
try {
    Forms f;
    if (!EvalForms(Srf, u, v, f))
        return FALSE;
    // The shape operator I^-1 II in the parameter plane, its eigenpairs.
    Eigen::Matrix2d first, second;
    first << f.E, f.F, f.F, f.G;
    second << f.L, f.M, f.M, f.Nn;
    const Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::Matrix2d> eig(second, first);
    if (eig.info() != Eigen::Success) {
        Report(CAGD_ERR_CANNOT_COMPUTE_NRML);
        return FALSE;
    }
    // Larger first.
    const int a = eig.eigenvalues()[1] >= eig.eigenvalues()[0] ? 1 : 0, b = 1 - a;
    if (K1 != nullptr)
        *K1 = eig.eigenvalues()[a];
    if (K2 != nullptr)
        *K2 = eig.eigenvalues()[b];
    if (D1 != nullptr)
        Direction(f, eig.eigenvectors()(0, a), eig.eigenvectors()(1, a), DirInUV, D1);
    if (D2 != nullptr)
        Direction(f, eig.eigenvectors()(0, b), eig.eigenvectors()(1, b), DirInUV, D2);
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

int SymbEvalSrfAsympDir(const CagdSrfStruct *Srf, double u, double v, VornBType DirInUV,
                        double D1[3], double D2[3])
try {
    Forms f;
    if (!EvalForms(Srf, u, v, f))
        return 0;
    // L du^2 + 2 M du dv + N dv^2 = 0.
    const double scale = std::max({std::fabs(f.L), std::fabs(f.M), std::fabs(f.Nn), 1e-300});
    const double l = f.L / scale, m = f.M / scale, n = f.Nn / scale;
    const double disc = m * m - l * n;
    constexpr double kZero = 1e-12;
    if (disc < -kZero)
        return 0;
    double dirs[2][2];
    int count = 0;
    const double root = std::sqrt(std::max(disc, 0.0));
    if (std::fabs(l) >= std::fabs(n) && std::fabs(l) > kZero) {
        // du / dv = (-m +- root) / l
        dirs[0][0] = -m + root, dirs[0][1] = l;
        dirs[1][0] = -m - root, dirs[1][1] = l;
    } else if (std::fabs(n) > kZero) {
        dirs[0][0] = n, dirs[0][1] = -m + root;
        dirs[1][0] = n, dirs[1][1] = -m - root;
    } else {
        // L = N = 0: the iso directions.
        dirs[0][0] = 1, dirs[0][1] = 0;
        dirs[1][0] = 0, dirs[1][1] = 1;
    }
    count = disc <= kZero && (std::fabs(l) > kZero || std::fabs(n) > kZero) ? 1 : 2;
    if (D1 != nullptr)
        Direction(f, dirs[0][0], dirs[0][1], DirInUV, D1);
    if (count == 2 && D2 != nullptr)
        Direction(f, dirs[1][0], dirs[1][1], DirInUV, D2);
    return count;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
