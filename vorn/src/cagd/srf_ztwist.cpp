// The twisted extrusion of a curve along Z: the rows of the surface are copies
// of the curve turned about Z and lifted, from the curve itself at v = 0 to
// the copy turned by the whole angle and lifted by 1 at v = 1.
#include <algorithm>
#include <cmath>

#include "cagd.h"
#include "geom.h"
#include "common/exception_guard.h"

namespace
{

constexpr double kPi = 3.14159265358979323846;
constexpr int kMaxVOrder = 4;

// An open B-spline copy of Crv with at least three coordinates, or null.
CagdCrvStruct *OpenSpatialCrv(const CagdCrvStruct *Crv)
{
    CagdCrvStruct *open = CagdCnvrtFloat2OpenCrv(Crv);
    if (open == nullptr || CAGD_NUM_OF_PT_COORD(open->PType) >= 3)
        return open;
    CagdCrvStruct *spatial =
        CagdCoerceCrvTo(open, CAGD_MAKE_PT_TYPE(CAGD_IS_RATIONAL_PT(open->PType), 3), FALSE);
    CagdCrvFree(open);
    return spatial;
}

} // namespace

extern "C" {

CagdSrfStruct *CagdZTwistExtrudeSrf(const CagdCrvStruct *Crv, int Rows, double Angle)
try {
    if (Crv == nullptr || Rows < 2) {
        VornCagdFatalError(Crv == nullptr ? CAGD_ERR_UNDEF_GEOM : CAGD_ERR_WRONG_ORDER);
        return nullptr;
    }
    CagdCrvStruct *crv = OpenSpatialCrv(Crv);
    if (crv == nullptr)
        return nullptr;
    CagdSrfStruct *srf =
        BspSrfNew(crv->Length, Rows, crv->Order, std::min(Rows, kMaxVOrder), crv->PType);
    if (srf == nullptr) {
        CagdCrvFree(crv);
        return nullptr;
    }
    std::copy_n(crv->KnotVector, crv->Length + crv->Order, srf->UKnotVector);
    const int size = CAGD_PT_SIZE(crv->PType);
    const int first = CAGD_IS_RATIONAL_PT(crv->PType) ? 0 : 1;
    for (int j = 0; j < Rows; j++) {
        const double t = static_cast<double>(j) / (Rows - 1);
        VornHmgnMatType mat, lift;
        MatGenMatRotZ1(t * Angle * kPi / 180.0, mat);
        MatGenMatTrans(0.0, 0.0, t, lift);
        MatMultTwo4by4(mat, mat, lift);
        double *row[CAGD_MAX_PT_SIZE] = {};
        for (int k = first; k < first + size; k++) {
            row[k] = srf->Points[k] + j * crv->Length;
            std::copy_n(crv->Points[k], crv->Length, row[k]);
        }
        CagdMatTransformPoints(row, crv->Length, crv->PType, mat);
    }
    CagdCrvFree(crv);
    return srf;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
