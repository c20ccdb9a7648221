// Sameness of two curves or surfaces up to a planar similarity: rotation
// about the Z axis, uniform scale and translation in the XY plane, found by
// least squares on the control points (as complex numbers z2 = a z1 + b) and
// accepted when every control point then lands within Eps.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <vector>

#include "cagd.h"
#include "common/exception_guard.h"

namespace {

using Complex = std::complex<double>;

// Control points divided by their weights, with the weights kept beside them at the same index.
// Both entry points first compare types, sizes and knots, then build one mesh per object with
// MeshOf and leave the rest to Similarity, which alone writes the results.
struct Mesh {
    std::vector<Complex> Pts;
    std::vector<double> Weights;
};

Mesh MeshOf(double *const *Points, CagdPointType PType, int Count)
{
    Mesh m;
    const bool rational = CAGD_IS_RATIONAL_PT(PType);
    const int coords = CAGD_NUM_OF_PT_COORD(PType);
    for (int i = 0; i < Count; ++i) {
        const double w = rational ? Points[0][i] : 1.0;
        // Only X and Y are read, so a Z coordinate has no say in the match; a one-coordinate point
        // type gets y = 0.
        const double x = Points[1][i] / w, y = coords >= 2 ? Points[2][i] / w : 0.0;
        m.Pts.emplace_back(x, y);
        m.Weights.push_back(w);
    }
    return m;
}

bool SameKnots(const double *A, const double *B, int Count, double Eps)
{
    // The negated comparison makes a NaN difference count as a mismatch.
    for (int i = 0; i < Count; ++i)
        if (!(std::fabs(A[i] - B[i]) <= Eps))
            return false;
    return true;
}

// The similarity taking A onto B, when one does within Eps.
bool Similarity(const Mesh &A, const Mesh &B, double Eps, double *Trans, double *Rot, double *Scale)
{
    if (A.Pts.size() != B.Pts.size() || A.Pts.empty())
        return false;
    // A similarity moves points but leaves weights alone, so these must agree by themselves, and a
    // common factor between them is not divided out. The tolerance is relative above 1: with Eps
    // 0.01 a weight of 4 may differ by 0.04, one of 0.5 by 0.01.
    for (size_t i = 0; i < A.Weights.size(); ++i)
        if (!(std::fabs(A.Weights[i] - B.Weights[i]) <= Eps * std::max(1.0, std::fabs(A.Weights[i]))))
            return false;
    Complex ma(0.0), mb(0.0);
    for (size_t i = 0; i < A.Pts.size(); ++i) {
        ma += A.Pts[i];
        mb += B.Pts[i];
    }
    ma /= static_cast<double>(A.Pts.size());
    mb /= static_cast<double>(B.Pts.size());
    Complex num(0.0);
    double den = 0.0;
    // Taking both sets about their centroids removes b, leaving a as a single quotient. Points 0,
    // 2 onto 1, 1+4i: the centroids are 1 and 1+2i, num = 4i, den = 2, so a = 2i and b = 1, a
    // quarter turn with scale 2. A mirror image would need the conjugate of z1, which this form
    // cannot express.
    for (size_t i = 0; i < A.Pts.size(); ++i) {
        num += (B.Pts[i] - mb) * std::conj(A.Pts[i] - ma);
        den += std::norm(A.Pts[i] - ma);
    }
    if (!(den > 0.0))
        return false; // a single point: no scale or rotation to speak of
    const Complex a = num / den, b = mb - a * ma;
    // The fit exists for unrelated meshes too, so each point has to be checked before it is
    // accepted.
    for (size_t i = 0; i < A.Pts.size(); ++i)
        if (!(std::abs(a * A.Pts[i] + b - B.Pts[i]) <= Eps))
            return false;
    // Nothing is written before this point, so a failed attempt leaves the caller's values
    // untouched. Any of the three may be null. Trans applies after the rotation and scale about
    // the origin, and Rot is in radians.
    if (Trans != nullptr) {
        Trans[0] = b.real();
        Trans[1] = b.imag();
        Trans[2] = 0.0;
    }
    if (Rot != nullptr)
        *Rot = std::arg(a);
    if (Scale != nullptr)
        *Scale = std::abs(a);
    return true;
}

} // namespace

extern "C" {

VornBType CagdCrvsSameUptoRigidScl2D(const CagdCrvStruct *Crv1, const CagdCrvStruct *Crv2, double *Trans,
                                     double *Rot, double *Scale, double Eps)
try {
    if (Crv1 == nullptr || Crv2 == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_CRV);
        return FALSE;
    }
    // Equal lengths and orders also keep the knot comparison below within both vectors.
    if (Crv1->GType != Crv2->GType || Crv1->PType != Crv2->PType || Crv1->Length != Crv2->Length ||
        Crv1->Order != Crv2->Order || Crv1->Periodic != Crv2->Periodic)
        return FALSE;
    const Mesh a = MeshOf(Crv1->Points, Crv1->PType, Crv1->Length);
    auto matches = [&](const CagdCrvStruct *C) {
        return (C->GType != CAGD_CBSPLINE_TYPE ||
                SameKnots(Crv1->KnotVector, C->KnotVector, CAGD_CRV_KV_LEN(Crv1), Eps)) &&
               Similarity(a, MeshOf(C->Points, C->PType, C->Length), Eps, Trans, Rot, Scale);
    };
    if (matches(Crv2))
        return TRUE;
    // The same curve run the other way.
    CagdCrvStruct *rev = CagdCrvReverse(Crv2);
    // A match here describes the map from Crv1 onto the reversed Crv2.
    const bool same = rev != nullptr && matches(rev);
    CagdCrvFree(rev);
    return same ? TRUE : FALSE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType CagdSrfsSameUptoRigidScl2D(const CagdSrfStruct *Srf1, const CagdSrfStruct *Srf2, double *Trans,
                                     double *Rot, double *Scale, double Eps)
try {
    if (Srf1 == nullptr || Srf2 == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_SRF);
        return FALSE;
    }
    if (Srf1->GType != Srf2->GType || Srf1->PType != Srf2->PType || Srf1->ULength != Srf2->ULength ||
        Srf1->VLength != Srf2->VLength || Srf1->UOrder != Srf2->UOrder || Srf1->VOrder != Srf2->VOrder ||
        Srf1->UPeriodic != Srf2->UPeriodic || Srf1->VPeriodic != Srf2->VPeriodic)
        return FALSE;
    // Knots are compared as they stand, so a shifted or rescaled parameter domain does not match.
    if (Srf1->GType == CAGD_SBSPLINE_TYPE &&
        (!SameKnots(Srf1->UKnotVector, Srf2->UKnotVector, CAGD_SRF_UKV_LEN(Srf1), Eps) ||
         !SameKnots(Srf1->VKnotVector, Srf2->VKnotVector, CAGD_SRF_VKV_LEN(Srf1), Eps)))
        return FALSE;
    // Both meshes are flattened in the same order, so points pair up by index; unlike for curves,
    // no reversed direction is tried.
    const int n = Srf1->ULength * Srf1->VLength;
    return Similarity(MeshOf(Srf1->Points, Srf1->PType, n), MeshOf(Srf2->Points, Srf2->PType, n), Eps, Trans,
                      Rot, Scale)
               ? TRUE
               : FALSE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
