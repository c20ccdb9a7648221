// Internal helpers of the symbolic family: ownership of intermediate records,
// checked conversion of curves, surfaces and trivariates into the
// tensor-product working form and back, and the family's error report.
#ifndef VORN_SYMB_SYMB_RECORDS_H
#define VORN_SYMB_SYMB_RECORDS_H

#include <memory>

#include "cagd.h"
#include "common/tensor_spline.h"
#include "symb.h"
#include "triv.h"

namespace vorn::symb
{

using tensor::Spline;

struct CrvDeleter {
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFreeList(Crv); }
};
struct SrfDeleter {
    void operator()(CagdSrfStruct *Srf) const { CagdSrfFreeList(Srf); }
};
struct TVDeleter {
    void operator()(TrivTVStruct *TV) const { TrivTVFreeList(TV); }
};
struct PtDeleter {
    void operator()(CagdPtStruct *Pt) const { CagdPtFreeList(Pt); }
};
using CrvPtr = std::unique_ptr<CagdCrvStruct, CrvDeleter>;
using SrfPtr = std::unique_ptr<CagdSrfStruct, SrfDeleter>;
using TVPtr = std::unique_ptr<TrivTVStruct, TVDeleter>;
using PtPtr = std::unique_ptr<CagdPtStruct, PtDeleter>;

// Reports through the symbolic family's handler.
void Report(int ErrCode);

// Checked records into the working form (null records and invalid ones are
// reported and give false).
bool CrvToSpline(const CagdCrvStruct *Crv, Spline &Out);
bool SrfToSpline(const CagdSrfStruct *Srf, Spline &Out);
bool TVToSpline(const TrivTVStruct *TV, Spline &Out);

// Back to records: a Bezier record when AsBezier and every direction is one
// Bezier piece, else a B-spline record. Null (reported) on failure.
CagdCrvStruct *SplineToCrv(const Spline &S, bool AsBezier);
CagdSrfStruct *SplineToSrf(const Spline &S, bool AsBezier);
TrivTVStruct *SplineToTV(const Spline &S, bool AsBezier);

// The Euclidean coordinates count and rationality of a point type.
inline int NumCoords(CagdPointType PType)
{
    return CAGD_NUM_OF_PT_COORD(PType);
}
inline bool IsRational(CagdPointType PType)
{
    return CAGD_IS_RATIONAL_PT(PType) != 0;
}

} // namespace vorn::symb

#endif
