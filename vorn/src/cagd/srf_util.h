// Internal helpers shared by the surface-mathematics files: input checks that
// report through the CAGD handler, directions and domains, ownership of
// intermediate surfaces, evaluation with partial derivatives, and the round
// trip through the tensor-product working form.
#ifndef VORN_CAGD_SRF_UTIL_H
#define VORN_CAGD_SRF_UTIL_H

#include <memory>

#include "cagd.h"
#include "common/tensor_spline.h"

namespace vorn::cagd
{

struct SrfListDeleter {
    void operator()(CagdSrfStruct *Srf) const { CagdSrfFreeList(Srf); }
};
using SrfPtr = std::unique_ptr<CagdSrfStruct, SrfListDeleter>;

// Known geometry and point type, orders within 1..CAGD_MAX_ORDER, enough
// points, arrays present, B-spline knots ordered with a non-empty domain,
// finite coordinates and no zero weight. Reports the first problem.
bool CheckSrf(const CagdSrfStruct *Srf);
// The same without the O(mesh) scans of knots and points (for evaluation,
// which checks the knots and the result it computes).
bool CheckSrfFast(const CagdSrfStruct *Srf);

// 0 for CAGD_CONST_U_DIR, 1 for CAGD_CONST_V_DIR; otherwise reports
// CAGD_ERR_DIR_NOT_CONST_UV and gives -1.
int SrfDirIndex(CagdSrfDirType Dir);

// Domain of a checked surface: Min[d], Max[d] for d = 0 (u), 1 (v).
void SrfDomain(const CagdSrfStruct *Srf, double Min[2], double Max[2]);

// Clamps a parameter of direction d into the domain within the tolerance;
// reports CAGD_ERR_U_NOT_IN_SRF / CAGD_ERR_V_NOT_IN_SRF otherwise.
bool ClampSrfParam(const CagdSrfStruct *Srf, int d, double &t);

// Homogeneous evaluation of a surface checked by CheckSrfFast (the
// parameters are checked here): NumDerivs 0 gives S, 1 gives S, S_u, S_v, at
// Out[k * CAGD_MAX_PT_SIZE + c] for the stored coordinates c.
bool EvalSrf(const CagdSrfStruct *Srf, double u, double v, int NumDerivs, double *Out);
// The Euclidean point and (NumDerivs 1) partials in three dimensions
// (missing coordinates 0): Out[0] = S, Out[1] = S_u, Out[2] = S_v.
bool EvalSrfEuclid(const CagdSrfStruct *Srf, double u, double v, int NumDerivs, double Out[][3]);

// Normal = Su x Sv; false when it is degenerate (below a fixed fraction of
// the largest it could be for partials of these lengths: poles, collapsed
// edges, parallel partials).
bool NormalOfPartials(const double Su[3], const double Sv[3], double Normal[3]);
// The unit normal at (u, v) inside the domain or, where degenerate, at a
// point nearby towards the domain's middle; false (nothing reported unless
// an evaluation fails) when none is found.
bool UnitNormalNear(const CagdSrfStruct *Srf, double u, double v, double Normal[3]);

// The record kind a surface keeps through operations.
vorn::tensor::Basis SrfBasis(const CagdSrfStruct *Srf);
// A checked surface in working form (power converted to Bezier), and back.
bool SrfToSpline(const CagdSrfStruct *Srf, vorn::tensor::Spline &Out);
CagdSrfStruct *SplineToSrf(const vorn::tensor::Spline &S, vorn::tensor::Basis B);

} // namespace vorn::cagd

#endif
