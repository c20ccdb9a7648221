// Internal helpers shared by the trivariate-mathematics files: input checks
// that report through the TRIV handler, directions and domains, ownership,
// and the round trip through the tensor-product working form.
#ifndef VORN_TRIV_TV_UTIL_H
#define VORN_TRIV_TV_UTIL_H

#include <memory>

#include "common/tensor_spline.h"
#include "triv.h"

namespace vorn::triv
{

struct TVListDeleter {
    void operator()(TrivTVStruct *TV) const { TrivTVFreeList(TV); }
};
using TVPtr = std::unique_ptr<TrivTVStruct, TVListDeleter>;

// As the surface checks, in three directions (see srf_util.h).
bool CheckTV(const TrivTVStruct *TV);
bool CheckTVFast(const TrivTVStruct *TV);

// 0, 1, 2 for CAGD_CONST_U_DIR, _V_DIR, _W_DIR; otherwise reports
// CAGD_ERR_DIR_NOT_CONST_UV and gives -1.
int TVDirIndex(CagdSrfDirType Dir);

// One direction of a record as the plain values the tensor helpers take.
struct DirView {
    int Length, Order;
    bool Periodic;
    const double *KV;
};
DirView TVDir(const TrivTVStruct *TV, int d);
// Mesh stride of direction d: 1, ULength, UVPlane.
int TVStride(const TrivTVStruct *TV, int d);

void TVDomain(const TrivTVStruct *TV, double Min[3], double Max[3]);
// Clamps a parameter of direction d into the domain within the tolerance;
// reports CAGD_ERR_U_NOT_IN_SRF, CAGD_ERR_V_NOT_IN_SRF or (w)
// CAGD_ERR_WRONG_DOMAIN otherwise.
bool ClampTVParam(const TrivTVStruct *TV, int d, double &t);

vorn::tensor::Basis TVBasis(const TrivTVStruct *TV);
bool TVToSpline(const TrivTVStruct *TV, vorn::tensor::Spline &Out);
TrivTVStruct *SplineToTV(const vorn::tensor::Spline &S, vorn::tensor::Basis B);

} // namespace vorn::triv

#endif
