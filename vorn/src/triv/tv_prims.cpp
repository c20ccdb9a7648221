// Trivariate primitives: boxes from their corners or face centres, and
// trivariates swept from a surface (straight extrusion, twisted extrusion
// along Z). A swept trivariate's w layers are moved copies of the surface.
#include <algorithm>
#include <cmath>
#include <vector>

#include "geom.h"
#include "triv.h"
#include "common/exception_guard.h"

namespace
{

constexpr double kPi = 3.14159265358979323846;

struct Layer {
    VornHmgnMatType Mat;
};

// An open B-spline copy of Srf with at least three coordinates, or null.
CagdSrfStruct *OpenSpatialSrf(const CagdSrfStruct *Srf)
{
    CagdSrfStruct *open = CagdCnvrtFloat2OpenSrf(Srf);
    if (open == nullptr || CAGD_NUM_OF_PT_COORD(open->PType) >= 3)
        return open;
    CagdSrfStruct *spatial =
        CagdCoerceSrfTo(open, CAGD_MAKE_PT_TYPE(CAGD_IS_RATIONAL_PT(open->PType), 3), FALSE);
    CagdSrfFree(open);
    return spatial;
}

// The trivariate whose w layers are Srf moved by each layer's matrix, of
// order WOrder (<= the number of layers) along w over uniform open knots.
TrivTVStruct *LayeredTV(const CagdSrfStruct *Srf, std::vector<Layer> &Layers, int WOrder)
{
    CagdSrfStruct *srf = OpenSpatialSrf(Srf);
    if (srf == nullptr)
        return nullptr;
    const int layers = static_cast<int>(Layers.size());
    TrivTVStruct *tv = TrivBspTVNew(srf->ULength, srf->VLength, layers, srf->UOrder, srf->VOrder,
                                    WOrder, srf->PType);
    if (tv == nullptr) {
        CagdSrfFree(srf);
        return nullptr;
    }
    std::copy_n(srf->UKnotVector, srf->ULength + srf->UOrder, tv->UKnotVector);
    std::copy_n(srf->VKnotVector, srf->VLength + srf->VOrder, tv->VKnotVector);
    const int plane = tv->UVPlane;
    const int size = CAGD_PT_SIZE(srf->PType);
    const int first = CAGD_IS_RATIONAL_PT(srf->PType) ? 0 : 1;
    for (int w = 0; w < layers; w++) {
        double *slice[CAGD_MAX_PT_SIZE] = {};
        for (int k = first; k < first + size; k++) {
            std::copy_n(srf->Points[k], plane, tv->Points[k] + w * plane);
            slice[k] = tv->Points[k] + w * plane;
        }
        CagdMatTransformPoints(slice, plane, srf->PType, Layers[w].Mat);
    }
    CagdSrfFree(srf);
    return tv;
}

// The tri-quadratic part of the box through six face centres: the Bezier
// control values of a quadratic through A at 0, 0 at 1/2 and B at 1.
void QuadraticThroughCentres(const double A[3], const double B[3], double Out[3][3])
{
    for (int k = 0; k < 3; k++) {
        Out[0][k] = A[k];
        Out[1][k] = -0.5 * (A[k] + B[k]);
        Out[2][k] = B[k];
    }
}

} // namespace

extern "C" {

TrivTVStruct *TrivNSPrimGenBox(const double Corners[8][3])
try {
    TrivTVStruct *tv = TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE);
    if (tv == nullptr)
        return nullptr;
    // Corners run round the bottom (w = 0) counter-clockwise, then the top.
    static const int kUV[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int c = 0; c < 8; c++) {
        const int index = TRIV_MESH_UVW(tv, kUV[c % 4][0], kUV[c % 4][1], c / 4);
        for (int k = 0; k < 3; k++)
            tv->Points[k + 1][index] = Corners[c][k];
    }
    return tv;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

TrivTVStruct *TrivNSPrimGenBox2(const double FaceCentres[6][3], int Order)
try {
    if (Order < 3) {
        VornTrivFatalError(CAGD_ERR_WRONG_ORDER);
        return nullptr;
    }
    // T(u, v, w) = C + f(u) + g(v) + h(w): each a quadratic through the two
    // face centres of its direction (less C) and 0 in the middle, so that the
    // centre of every face is where the given point is.
    double centre[3] = {0.0, 0.0, 0.0};
    for (int f = 0; f < 6; f++)
        for (int k = 0; k < 3; k++)
            centre[k] += FaceCentres[f][k] / 6.0;
    double parts[3][3][3];
    for (int d = 0; d < 3; d++) {
        double a[3], b[3];
        for (int k = 0; k < 3; k++) {
            a[k] = FaceCentres[2 * d][k] - centre[k];
            b[k] = FaceCentres[2 * d + 1][k] - centre[k];
        }
        QuadraticThroughCentres(a, b, parts[d]);
    }
    TrivTVStruct *tv = TrivBzrTVNew(3, 3, 3, CAGD_PT_E3_TYPE);
    if (tv == nullptr)
        return nullptr;
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            for (int l = 0; l < 3; l++)
                for (int k = 0; k < 3; k++)
                    tv->Points[k + 1][TRIV_MESH_UVW(tv, i, j, l)] =
                        centre[k] + parts[0][i][k] + parts[1][j][k] + parts[2][l][k];
    for (CagdSrfDirType dir : {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR, CAGD_CONST_W_DIR}) {
        if (Order == 3)
            break;
        TrivTVStruct *raised = TrivTVDegreeRaiseN(tv, dir, Order);
        TrivTVFree(tv);
        if ((tv = raised) == nullptr)
            return nullptr;
    }
    return tv;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

TrivTVStruct *TrivExtrudeTV(const CagdSrfStruct *Srf, const VornVecType Vec, int WOrder)
try {
    if (Srf == nullptr) {
        VornTrivFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    std::vector<Layer> layers(2);
    MatGenUnitMat(layers[0].Mat);
    MatGenMatTrans(Vec[0], Vec[1], Vec[2], layers[1].Mat);
    TrivTVStruct *tv = LayeredTV(Srf, layers, 2);
    if (tv == nullptr || WOrder <= 2)
        return tv;
    TrivTVStruct *raised = TrivTVDegreeRaiseN(tv, CAGD_CONST_W_DIR, WOrder);
    TrivTVFree(tv);
    return raised;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

TrivTVStruct *TrivZTwistExtrudeSrf(const CagdSrfStruct *Srf, int Layers, double Angle)
try {
    if (Srf == nullptr || Layers < 2) {
        VornTrivFatalError(Srf == nullptr ? CAGD_ERR_UNDEF_GEOM : CAGD_ERR_WRONG_ORDER);
        return nullptr;
    }
    std::vector<Layer> layers(Layers);
    for (int j = 0; j < Layers; j++) {
        const double t = static_cast<double>(j) / (Layers - 1);
        VornHmgnMatType trans;
        MatGenMatRotZ1(t * Angle * kPi / 180.0, layers[j].Mat);
        MatGenMatTrans(0.0, 0.0, t, trans);
        MatMultTwo4by4(layers[j].Mat, layers[j].Mat, trans);
    }
    return LayeredTV(Srf, layers, std::min(Layers, 4));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
