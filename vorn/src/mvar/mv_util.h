// What the multivariate operations share: ownership of records, input checks
// that report through the MVAR handler, domains, strides of the control mesh,
// and the mapping of a curve operation over every line of one direction.
#ifndef VORN_MVAR_MV_UTIL_H
#define VORN_MVAR_MV_UTIL_H

#include <functional>
#include <memory>
#include <vector>

#include "mvar.h"

namespace vorn::mvar {

// Dimensions above this are refused: evaluation keeps one basis row per
// direction on the stack.
constexpr int kMaxDim = MVAR_MAX_DIM;

struct MVListDeleter {
    void operator()(MvarMVStruct *MV) const { MvarMVFreeList(MV); }
};
using MVPtr = std::unique_ptr<MvarMVStruct, MVListDeleter>;

struct CrvListDeleter {
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFreeList(Crv); }
};
using CrvPtr = std::unique_ptr<CagdCrvStruct, CrvListDeleter>;

struct SrfListDeleter {
    void operator()(CagdSrfStruct *Srf) const { CagdSrfFreeList(Srf); }
};
using SrfPtr = std::unique_ptr<CagdSrfStruct, SrfListDeleter>;

struct PtListDeleter {
    void operator()(MvarPtStruct *Pt) const { MvarPtFreeList(Pt); }
};
using MvPtPtr = std::unique_ptr<MvarPtStruct, PtListDeleter>;

struct PolyListDeleter {
    void operator()(MvarPolylineStruct *P) const { MvarPolylineFreeList(P); }
};
using MvPolyPtr = std::unique_ptr<MvarPolylineStruct, PolyListDeleter>;

// Index of the first stored coordinate: the weight of a rational type, else x.
inline int FirstCoord(CagdPointType PType)
{
    return CAGD_IS_RATIONAL_PT(PType) ? 0 : 1;
}

// Checks what every operation relies on: a known kind and point type, a
// dimension in 1..kMaxDim, allocated arrays, orders within 1..CAGD_MAX_ORDER
// and at most the length (periodic excepted), Bezier and power orders equal
// to their lengths, and ordered B-spline knots with a non-empty domain.
// Reports the first problem (VornMvarFatalError) and returns false.
bool CheckMV(const MvarMVStruct *MV);

// Dir in 0..Dim - 1, else CAGD_ERR_DIR_NOT_VALID.
bool CheckDir(const MvarMVStruct *MV, int Dir);

// Points the basis of direction Dir runs over (a periodic direction repeats
// its first Order - 1 points).
inline int EvalLength(const MvarMVStruct *MV, int Dir)
{
    return MV->Lengths[Dir] + (MV->Periodic[Dir] ? MV->Orders[Dir] - 1 : 0);
}

// Domain of a checked multivariate along Dir: the knots' for a B-spline, else [0, 1].
void DirDomain(const MvarMVStruct *MV, int Dir, double &Min, double &Max);

// t clamped into [Min, Max] when it lies within CAGD_PARAM_TOL (relative) of
// it; CAGD_ERR_WRONG_DOMAIN (NaN too) otherwise.
bool ClampParam(double &t, double Min, double Max);

// A new multivariate of that shape (B-spline knots uniform open, to be
// replaced by the caller), points zero. Null (reported) on failure.
MvarMVStruct *NewShape(MvarGeomType GType, CagdPointType PType, int Dim, const int *Lengths,
                       const int *Orders);

// A multivariate of explicit directions: knots copied from KVs[d] (B-spline
// only; MVAR_MVAR_KV_LEN of them), periodic flags from Periodic (null: none).
// Points zero. Null (reported) on failure.
MvarMVStruct *BuildMV(MvarGeomType GType, CagdPointType PType, int Dim, const int *Lengths,
                      const int *Orders, const VornBType *Periodic, const double *const *KVs);

// A power-basis multivariate converted to Bezier into Holder (returned), any
// other returned as is. Null when the conversion failed (reported).
const MvarMVStruct *NonPower(const MvarMVStruct *MV, MVPtr &Holder);

// The same function with every direction a non-periodic B-spline direction
// (Bezier directions get Order zeros and Order ones, periodic ones are
// unwrapped and opened). A new record, or null (reported).
MvarMVStruct *ToOpenBspline(const MvarMVStruct *MV);

// Index of the first point of line Line (0 .. total / Lengths[Dir] - 1) along Dir.
int LineStart(const MvarMVStruct *MV, int Dir, int Line);
inline int NumLines(const MvarMVStruct *MV, int Dir)
{
    return MVAR_CTL_MESH_LENGTH(MV) / MV->Lengths[Dir];
}

// Runs a curve operation on every line of MV along Dir (as a curve of MV's
// kind, knots and point type) and assembles its results: the operation may
// return a chain of curves (as subdivision does), giving a chain of
// multivariates, the k-th made of the k-th curves. Direction Dir takes the
// results' order, length, knots and periodicity; the other directions keep
// theirs. Every line must give the same shape. The operation must be linear in
// the control points (refinement, subdivision, degree raising, polynomial
// derivatives). Attributes are not carried. Null when the operation fails
// (it reports) or the shapes disagree.
using CrvOp = std::function<CagdCrvStruct *(const CagdCrvStruct *)>;
MvarMVStruct *MapLines(const MvarMVStruct *MV, int Dir, const CrvOp &Op);

// The tensor product values of one point of every direction: Coef[c] =
// sum over the mesh of prod_d Basis_d[i_d] * P_c[index], where direction d
// contributes Count[d] functions at mesh positions Index[d][j] (already
// multiplied by the stride). Out has CAGD_PT_SIZE(PType) entries.
struct DirRow {
    int Count = 0;
    int Index[CAGD_MAX_ORDER];
    double Basis[CAGD_MAX_ORDER];
};
void ContractRows(const MvarMVStruct *MV, const DirRow *Rows, double *Out);

// Basis row of direction Dir at t (t inside the domain), values when Deriv is
// 0, first derivatives when 1. False on unordered knots (reported).
bool SampleRow(const MvarMVStruct *MV, int Dir, double t, int Deriv, DirRow &Row);

} // namespace vorn::mvar

#endif
