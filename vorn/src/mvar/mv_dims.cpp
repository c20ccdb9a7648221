// Changes of dimension and of the order of directions: iso-multivariates,
// mesh layers, promotion with constant directions, exchange of directions and
// single coordinates as scalars.
#include <cstring>

#include "mvar/mv_util.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;

namespace {

// Rebuilds a multivariate with a changed set or order of directions while keeping its control
// points. A public function first checks its arguments, then describes each direction of the
// result by a DirSpec, taken from the source with SpecOf or from ConstSpec for a constant
// direction. Build turns those descriptions into a new multivariate, and only the mesh is left to
// fill: TakeLayer collapses one direction, SameMesh copies the array unchanged, and MvarMVReverse
// permutes the indices. The source is never modified, and the result belongs to the caller. Bad
// arguments give a null result.
struct DirSpec {
    int Length, Order;
    VornBType Periodic;
    const double *KV;
};

// The knot pointer is borrowed from MV, so the spec must not outlive it. A multivariate without
// knot vectors yields a null KV in each direction.
DirSpec SpecOf(const MvarMVStruct *MV, int d)
{
    return {MV->Lengths[d], MV->Orders[d], MV->Periodic[d],
            MV->KnotVectors != nullptr ? MV->KnotVectors[d] : nullptr};
}

// A constant direction: one point, order 1, knots {0, 1} for a B-spline.
const double kConstKnots[2] = {0.0, 1.0};
// Length 1 and order 1 make the direction add no control points, which is what lets SameMesh copy
// the mesh as it stands.
DirSpec ConstSpec()
{
    return {1, 1, FALSE, kConstKnots};
}

// Repacks the per-direction specs into the parallel arrays BuildMV takes. Specs must hold Dim
// valid entries, and Dim may not exceed kMaxDim, the size of the local arrays.
MvarMVStruct *Build(MvarGeomType GType, CagdPointType PType, const DirSpec *Specs, int Dim)
{
    int lengths[kMaxDim], orders[kMaxDim];
    VornBType periodic[kMaxDim];
    const double *kvs[kMaxDim];
    for (int d = 0; d < Dim; ++d) {
        lengths[d] = Specs[d].Length;
        orders[d] = Specs[d].Order;
        periodic[d] = Specs[d].Periodic;
        kvs[d] = Specs[d].KV;
    }
    return BuildMV(GType, PType, Dim, lengths, orders, periodic, kvs);
}

// Directions of MV without Dir.
int SpecsWithout(const MvarMVStruct *MV, int Dir, DirSpec *Specs)
{
    int n = 0;
    for (int d = 0; d < MV->Dim; ++d)
        if (d != Dir)
            Specs[n++] = SpecOf(MV, d);
    return n;
}

// Copies the points of MV whose index along Dir is Index (or, with a basis
// row, their combination) into the mesh of Out, which lacks Dir.
void TakeLayer(const MvarMVStruct *MV, int Dir, const DirRow &Row, MvarMVStruct *Out)
{
    // The distance in the mesh between neighbours along Dir. With lengths 2 x 3 x 2 and Dir 1 it
    // is 2, and one full run along Dir covers 2 * 3 = 6 points.
    const int stride = MV->SubSpaces[Dir], len = MV->Lengths[Dir];
    const int total = MVAR_CTL_MESH_LENGTH(Out);
    for (int c = FirstCoord(MV->PType); c <= CAGD_NUM_OF_PT_COORD(MV->PType); ++c)
        for (int i = 0; i < total; ++i) {
            // Index i of Out splits into the part below Dir and the part above.
            const int below = i % stride, above = i / stride;
            // The source point with index 0 along Dir. For lengths 2 x 3 x 2 and Dir 1, i = 3
            // gives below 1 and above 1, so base = 1 + 1 * 2 * 3 = 7, the point (1, 0, 1).
            const int base = below + above * stride * len;
            double sum = 0.0;
            // Row.Index holds mesh offsets already multiplied by the stride, not plain indices
            // along Dir. A rational multivariate has its weight combined like any other
            // coordinate, with no division.
            for (int j = 0; j < Row.Count; ++j)
                sum += Row.Basis[j] * MV->Points[c][base + Row.Index[j]];
            Out->Points[c][i] = sum;
        }
}

// Directions of length one change no index: a promoted multivariate's mesh
// is the same array.
void SameMesh(const MvarMVStruct *MV, MvarMVStruct *Out)
{
    const size_t bytes = sizeof(double) * MVAR_CTL_MESH_LENGTH(MV);
    for (int c = FirstCoord(MV->PType); c <= CAGD_NUM_OF_PT_COORD(MV->PType); ++c)
        std::memcpy(Out->Points[c], MV->Points[c], bytes);
}

} // namespace

extern "C" {

// Fixes direction Dir at the parameter t: the basis row of t blends the layers along Dir into one,
// and the other directions keep their orders and knots. The result has one direction fewer.
MvarMVStruct *MvarMVFromMV(const MvarMVStruct *MV, double t, int Dir)
try {
    if (!CheckMV(MV) || !CheckDir(MV, Dir))
        return nullptr;
    // Removing the only direction would leave a multivariate of dimension zero.
    if (MV->Dim < 2) {
        VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    double a, b;
    DirDomain(MV, Dir, a, b);
    DirRow row;
    // The parameter has to be accepted against the domain before it is sampled, since SampleRow
    // works from the value ClampParam leaves in t.
    if (!ClampParam(t, a, b) || !SampleRow(MV, Dir, t, 0, row))
        return nullptr;
    DirSpec specs[kMaxDim];
    const int dim = SpecsWithout(MV, Dir, specs);
    MvarMVStruct *out = Build(MV->GType, MV->PType, specs, dim);
    if (out != nullptr)
        TakeLayer(MV, Dir, row, out);
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Picks one layer of control points instead of evaluating. For an interior index of a B-spline the
// layer is in general not an iso-multivariate of the function, unlike the result of MvarMVFromMV.
MvarMVStruct *MvarMVFromMesh(const MvarMVStruct *MV, int Index, int Dir)
try {
    if (!CheckMV(MV) || !CheckDir(MV, Dir))
        return nullptr;
    if (MV->Dim < 2) {
        VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    if (Index < 0 || Index >= MV->Lengths[Dir]) {
        VornMvarFatalError(CAGD_ERR_INDEX_NOT_IN_MESH);
        return nullptr;
    }
    // A row with a single entry of weight 1 turns TakeLayer's blend into a plain selection of one
    // layer.
    DirRow row;
    row.Count = 1;
    // Scaled by the stride because TakeLayer adds it straight to a mesh position.
    row.Index[0] = Index * MV->SubSpaces[Dir];
    row.Basis[0] = 1.0;
    DirSpec specs[kMaxDim];
    const int dim = SpecsWithout(MV, Dir, specs);
    MvarMVStruct *out = Build(MV->GType, MV->PType, specs, dim);
    if (out != nullptr)
        TakeLayer(MV, Dir, row, out);
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Places the directions of MV at StartAxis and up in a space of NewDim directions and makes the
// rest constant. With two directions, NewDim 4 and StartAxis 1, the result's directions are
// constant, 0, 1, constant.
MvarMVStruct *MvarPromoteMVToMV2(const MvarMVStruct *MV, int NewDim, int StartAxis)
try {
    if (!CheckMV(MV))
        return nullptr;
    // StartAxis + Dim may equal NewDim, which puts the old directions last. NewDim equal to the
    // present dimension is accepted with StartAxis 0 and gives a copy.
    if (NewDim < MV->Dim || NewDim > kMaxDim || StartAxis < 0 || StartAxis + MV->Dim > NewDim) {
        VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    DirSpec specs[kMaxDim];
    for (int d = 0; d < NewDim; ++d)
        specs[d] = d >= StartAxis && d < StartAxis + MV->Dim ? SpecOf(MV, d - StartAxis)
                                                             : ConstSpec();
    MvarMVStruct *out = Build(MV->GType, MV->PType, specs, NewDim);
    if (out == nullptr)
        return nullptr;
    SameMesh(MV, out);
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Inserts one constant direction at position Axis and shifts the later ones up by one. Axis equal
// to the dimension is legal and appends the direction at the end.
MvarMVStruct *MvarPromoteMVToMV(const MvarMVStruct *MV, int Axis)
try {
    if (!CheckMV(MV))
        return nullptr;
    if (Axis < 0 || Axis > MV->Dim || MV->Dim + 1 > kMaxDim) {
        VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    DirSpec specs[kMaxDim];
    // src moves on only when a source direction is used. For two directions and Axis 1 the specs
    // are source 0, constant, source 1.
    for (int d = 0, src = 0; d <= MV->Dim; ++d)
        specs[d] = d == Axis ? ConstSpec() : SpecOf(MV, src++);
    MvarMVStruct *out = Build(MV->GType, MV->PType, specs, MV->Dim + 1);
    if (out == nullptr)
        return nullptr;
    SameMesh(MV, out);
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Exchanges two directions, together with their orders, knots and periodicity, and reorders the
// mesh to match. Equal directions make the permutation the identity, so the result is a plain
// copy.
MvarMVStruct *MvarMVReverse(const MvarMVStruct *MV, int Dir1, int Dir2)
try {
    if (!CheckMV(MV) || !CheckDir(MV, Dir1) || !CheckDir(MV, Dir2))
        return nullptr;
    DirSpec specs[kMaxDim];
    int perm[kMaxDim]; // direction d of the result is direction perm[d] of MV
    for (int d = 0; d < MV->Dim; ++d) {
        perm[d] = d == Dir1 ? Dir2 : d == Dir2 ? Dir1 : d;
        specs[d] = SpecOf(MV, perm[d]);
    }
    MvarMVStruct *out = Build(MV->GType, MV->PType, specs, MV->Dim);
    if (out == nullptr)
        return nullptr;
    const int total = MVAR_CTL_MESH_LENGTH(out);
    for (int i = 0; i < total; ++i) {
        // Splits i into indices by the result's lengths and rebuilds the position with the
        // source's strides. Swapping lengths 2 x 3 gives 3 x 2: i = 4 splits into (1, 1), and src
        // = 1 * 2 + 1 * 1 = 3.
        int src = 0, rest = i;
        for (int d = 0; d < MV->Dim; ++d) {
            const int idx = rest % out->Lengths[d];
            rest /= out->Lengths[d];
            src += idx * MV->SubSpaces[perm[d]];
        }
        for (int c = FirstCoord(MV->PType); c <= CAGD_NUM_OF_PT_COORD(MV->PType); ++c)
            out->Points[c][i] = MV->Points[c][src];
    }
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Extracts one stored coordinate as a scalar multivariate over the same directions. On a rational
// type the values are copied as stored, without dividing by the weight, and the weight itself can
// be asked for.
MvarMVStruct *MvarMVScalarOfCoord(const MvarMVStruct *MV, int Axis)
try {
    if (!CheckMV(MV))
        return nullptr;
    if (Axis < FirstCoord(MV->PType) || Axis > CAGD_NUM_OF_PT_COORD(MV->PType)) {
        VornMvarFatalError(CAGD_ERR_WRONG_INDEX);
        return nullptr;
    }
    DirSpec specs[kMaxDim];
    for (int d = 0; d < MV->Dim; ++d)
        specs[d] = SpecOf(MV, d);
    MvarMVStruct *out = Build(MV->GType, CAGD_PT_E1_TYPE, specs, MV->Dim);
    // A non-rational scalar type keeps its coordinate in slot 1, whatever Axis it came from.
    if (out != nullptr)
        std::memcpy(out->Points[1], MV->Points[Axis], sizeof(double) * MVAR_CTL_MESH_LENGTH(MV));
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
