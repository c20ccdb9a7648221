// Freeform boxes: six bilinear Bezier patches whose normals point out.
#include <algorithm>
#include <cmath>

#include "geom.h"
#include "prim.h"
#include "prim/prim_ff_util.h"
#include "common/exception_guard.h"

using namespace vorn::prim;

namespace
{

// Relative to the product of the edge lengths, a smaller volume is none.
constexpr double kRelMinVolume = 1e-12;

// The patch Corner + s A + t B (s, t in [0, 1]); its normal is A x B.
CagdSrfStruct *Parallelogram(const double Corner[3], const double A[3], const double B[3])
{
    CagdSrfStruct *srf = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    if (srf == nullptr)
        return nullptr;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i)
            for (int c = 0; c < 3; ++c)
                srf->Points[c + 1][j * 2 + i] = Corner[c] + i * A[c] + j * B[c];
    return srf;
}

} // namespace

namespace vorn::prim::ff
{

CagdSrfStruct *ParallelepipedSrf(const char *FuncName, const double Pt[3], const double A[3],
                                 const double B[3], const double C[3])
{
    if (Pt == nullptr || A == nullptr || B == nullptr || C == nullptr) {
        VornFatalErrorPrintf("%s: missing corner or edge\n", FuncName);
        return nullptr;
    }
    double bc[3];
    GMVecCrossProd(bc, B, C);
    const double det = GMVecDotProd(A, bc);
    if (!(std::fabs(det) > kRelMinVolume * GMVecLength(A) * GMVecLength(B) * GMVecLength(C)) ||
        !std::isfinite(det)) {
        VornFatalErrorPrintf("%s: the edges span no volume\n", FuncName);
        return nullptr;
    }
    // A left-handed triple is the same solid with its first two edges swapped.
    const double *a = det > 0.0 ? A : B, *b = det > 0.0 ? B : A;
    double aEnd[3], bEnd[3], cEnd[3];
    for (int k = 0; k < 3; ++k) {
        aEnd[k] = Pt[k] + a[k];
        bEnd[k] = Pt[k] + b[k];
        cEnd[k] = Pt[k] + C[k];
    }
    // a-min, a-max, b-min, b-max, c-min, c-max; each pair of edges ordered so
    // that their cross product points out.
    const double *faces[6][3] = {{Pt, C, b},   {aEnd, b, C}, {Pt, a, C},
                                 {bEnd, C, a}, {Pt, b, a},   {cEnd, a, b}};
    SrfPtr chain;
    for (const auto &face : faces) {
        CagdSrfStruct *patch = Parallelogram(face[0], face[1], face[2]);
        if (patch == nullptr)
            return nullptr;
        Append(chain, patch);
    }
    return chain.release();
}

} // namespace vorn::prim::ff

extern "C" {

CagdSrfStruct *PrimGenBOXSrf(const VornVecType Pt, double WidthX, double WidthY, double WidthZ)
try {
    static const char *const kFunc = "PrimGenBOXSrf";
    const double widths[3] = {WidthX, WidthY, WidthZ};
    if (Pt == nullptr) {
        VornFatalErrorPrintf("%s: no corner point\n", kFunc);
        return nullptr;
    }
    for (double w : widths)
        if (!(w != 0.0) || !std::isfinite(w)) {
            VornFatalErrorPrintf("%s: width %g gives no volume\n", kFunc, w);
            return nullptr;
        }
    // From the minimum corner with positive edges, so the faces come in the
    // order x-min, x-max, y-min, y-max, z-min, z-max.
    double lo[3], size[3];
    for (int c = 0; c < 3; ++c) {
        lo[c] = std::min(Pt[c], Pt[c] + widths[c]);
        size[c] = std::max(Pt[c], Pt[c] + widths[c]) - lo[c];
    }
    const double dx[3] = {size[0], 0, 0}, dy[3] = {0, size[1], 0}, dz[3] = {0, 0, size[2]};
    return ff::ParallelepipedSrf(kFunc, lo, dx, dy, dz);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
