// Freeform box: six bilinear Bezier patches whose normals point out.
#include <algorithm>
#include <cmath>

#include "prim.h"
#include "prim/prim_ff_util.h"

using namespace vorn::prim;

namespace
{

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

extern "C" {

CagdSrfStruct *PrimGenBOXSrf(const VornVecType Pt, double WidthX, double WidthY, double WidthZ)
{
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
    double lo[3], hi[3], size[3];
    for (int c = 0; c < 3; ++c) {
        lo[c] = std::min(Pt[c], Pt[c] + widths[c]);
        hi[c] = std::max(Pt[c], Pt[c] + widths[c]);
        size[c] = hi[c] - lo[c];
    }
    const double dx[3] = {size[0], 0, 0}, dy[3] = {0, size[1], 0}, dz[3] = {0, 0, size[2]};
    const double xMax[3] = {hi[0], lo[1], lo[2]}, yMax[3] = {lo[0], hi[1], lo[2]},
                 zMax[3] = {lo[0], lo[1], hi[2]};
    // x-min, x-max, y-min, y-max, z-min, z-max; each pair of edges ordered so
    // that their cross product points out.
    const double *faces[6][3] = {{lo, dz, dy},   {xMax, dy, dz}, {lo, dx, dz},
                                 {yMax, dz, dx}, {lo, dy, dx},   {zMax, dx, dy}};
    ff::SrfPtr chain;
    for (const auto &face : faces) {
        CagdSrfStruct *patch = Parallelogram(face[0], face[1], face[2]);
        if (patch == nullptr)
            return nullptr;
        ff::Append(chain, patch);
    }
    return chain.release();
}

} // extern "C"
