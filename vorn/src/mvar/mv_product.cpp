// Products, sums and scaling of multivariates, computed patch by patch in
// Bezier form over the union of the operands' breaks (mv_grid.h).
#include <algorithm>

#include "mvar/mv_grid.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;

namespace {

// The weight of a grid as a scalar; that of a polynomial grid is the
// constant 1 (patches of order 1).
Grid WeightOrOne(const Grid &G)
{
    if (CAGD_IS_RATIONAL_PT(G.PType))
        return ExtractCoord(G, 0);
    Grid one;
    one.CopyLayout(G);
    one.PType = CAGD_PT_E1_TYPE;
    for (int d = 0; d < G.Dim; ++d)
        one.Orders[d] = 1;
    // Order 1 means one coefficient per cell, hence NumCells ones. With the breaks copied from G,
    // the result can be multiplied with G's coordinates and adds no degree to the product.
    one.Data.assign(static_cast<size_t>(G.NumCells()), 1.0);
    return one;
}

// Euclidean coordinate c (1-based) of a grid as a scalar, 0 past its last.
Grid EuclidCoord(const Grid &G, int c)
{
    // Stored coordinates are counted from 0, and in a rational grid number 0 is the weight; the
    // subtraction turns the 1-based c into that count. A rational coordinate comes back still
    // multiplied by its weight, so callers must handle the weights themselves.
    if (c <= CAGD_NUM_OF_PT_COORD(G.PType))
        return ExtractCoord(G, c - FirstCoord(G.PType));
    // Zeros of order 1 over the same breaks.
    Grid zero = WeightOrOne(ExtractCoord(G, 0));
    std::fill(zero.Data.begin(), zero.Data.end(), 0.0);
    return zero;
}

bool ScalarType(CagdPointType PType)
{
    return CAGD_NUM_OF_PT_COORD(PType) == 1;
}

// Whether A and B share kind, point type, orders, lengths, knots and (when
// rational) weights: then their sum is the sum of their control points.
bool SameLayout(const MvarMVStruct *A, const MvarMVStruct *B)
{
    if (A->GType != B->GType || A->PType != B->PType || A->Dim != B->Dim)
        return false;
    for (int d = 0; d < A->Dim; ++d) {
        if (A->Orders[d] != B->Orders[d] || A->Lengths[d] != B->Lengths[d])
            return false;
        // Periodic directions always take the general route through grids; the knot count used in
        // the comparison below, length plus order, is meant for directions that are not periodic.
        if ((A->Periodic != nullptr && A->Periodic[d]) || (B->Periodic != nullptr && B->Periodic[d]))
            return false;
        if (A->GType == MVAR_BSPLINE_TYPE &&
            !std::equal(A->KnotVectors[d], A->KnotVectors[d] + A->Lengths[d] + A->Orders[d],
                        B->KnotVectors[d]))
            return false;
    }
    const int n = A->SubSpaces[A->Dim];
    // The weights must match exactly, without tolerance, as they become the common denominator of
    // the sum. SubSpaces[Dim] is the total number of control points.
    return !CAGD_IS_RATIONAL_PT(A->PType) || std::equal(A->Points[0], A->Points[0] + n, B->Points[0]);
}

// A + Sign * B of the common point type.
MvarMVStruct *AddSub(const MvarMVStruct *A, const MvarMVStruct *B, double Sign)
{
    // The short cut keeps the operands' orders and knots, while the grid route rebuilds the result
    // from patches and, for rational operands, raises the degree by multiplying with the weights.
    if ((A->GType == MVAR_BSPLINE_TYPE || A->GType == MVAR_BEZIER_TYPE) && SameLayout(A, B)) {
        // Weighted points over one weight add as they stand.
        MvarMVStruct *sum = MvarMVCopy(A);
        if (sum == nullptr)
            return nullptr;
        const int n = A->SubSpaces[A->Dim];
        // Starts at 1 so that the weight copied from A stays as it is: with weight 2, 6/2 + 4/2
        // becomes 10/2. Adding the weights as well would give 10/4.
        for (int c = 1; c <= CAGD_NUM_OF_PT_COORD(A->PType); ++c)
            for (int i = 0; i < n; ++i)
                sum->Points[c][i] += Sign * B->Points[c][i];
        return sum;
    }
    Grid ga, gb;
    // From here on both operands are cut at the same breaks, which is what lets the grid
    // operations below combine them patch by patch.
    if (!ToGrids(A, B, ga, gb))
        return nullptr;
    const CagdPointType pType = CagdMergePointType(A->PType, B->PType);
    const bool rational = CAGD_IS_RATIONAL_PT(pType);
    Grid coords[CAGD_MAX_PT_SIZE];
    // A polynomial operand gets the constant weight 1, so the rational formula below also covers a
    // sum of one rational and one polynomial operand.
    const Grid wa = WeightOrOne(ga), wb = WeightOrOne(gb);
    if (rational)
        coords[0] = MultScalars(wa, wb);
    // An operand with fewer coordinates than the common type supplies zeros: an E2 plus an E3
    // leaves the third coordinate of the E3 operand, with its sign.
    for (int c = 1; c <= CAGD_NUM_OF_PT_COORD(pType); ++c) {
        const Grid xa = EuclidCoord(ga, c), xb = EuclidCoord(gb, c);
        // x_a / w_a + s x_b / w_b = (x_a w_b + s x_b w_a) / (w_a w_b).
        coords[c] = rational ? AddScalars(MultScalars(xa, wb), MultScalars(xb, wa), Sign)
                             : AddScalars(xa, xb, Sign);
    }
    return FromGrid(Assemble(pType, coords));
}

} // namespace

extern "C" {

MvarMVStruct *MvarMVMult(const MvarMVStruct *MV1, const MvarMVStruct *MV2)
try {
    if (!CheckMV(MV1) || !CheckMV(MV2))
        return nullptr;
    // Puts the scalar operand first, so the rest treats MV1 as the factor and MV2 as the one that
    // sets the number of coordinates. Only the local pointers are exchanged. If neither operand is
    // scalar the call is refused.
    if (!ScalarType(MV1->PType) && ScalarType(MV2->PType))
        std::swap(MV1, MV2);
    if (!ScalarType(MV1->PType)) {
        VornMvarFatalError(CAGD_ERR_SCALAR_EXPECTED);
        return nullptr;
    }
    Grid gs, gm;
    if (!ToGrids(MV1, MV2, gs, gm))
        return nullptr;
    const bool rational = CAGD_IS_RATIONAL_PT(MV1->PType) || CAGD_IS_RATIONAL_PT(MV2->PType);
    const int numCoords = CAGD_NUM_OF_PT_COORD(MV2->PType);
    const CagdPointType pType = CAGD_MAKE_PT_TYPE(rational, numCoords);
    Grid coords[CAGD_MAX_PT_SIZE];
    const Grid s = EuclidCoord(gs, 1);
    // Numerators and weights are multiplied separately, as (s / ws) * (m / wm) = (s * m) / (ws *
    // wm); one weight product serves all coordinates.
    if (rational)
        coords[0] = MultScalars(WeightOrOne(gs), WeightOrOne(gm));
    for (int c = 1; c <= numCoords; ++c)
        coords[c] = MultScalars(s, EuclidCoord(gm, c));
    return FromGrid(Assemble(pType, coords));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarMVStruct *MvarMVAdd(const MvarMVStruct *MV1, const MvarMVStruct *MV2)
try {
    return AddSub(MV1, MV2, 1.0);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarMVStruct *MvarMVSub(const MvarMVStruct *MV1, const MvarMVStruct *MV2)
try {
    return AddSub(MV1, MV2, -1.0);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarMVStruct *MvarMVScalarScale(const MvarMVStruct *MV, double Scale)
try {
    if (!CheckMV(MV))
        return nullptr;
    MvarMVStruct *out = MvarMVCopy(MV);
    if (out == nullptr)
        return nullptr;
    const int total = MVAR_CTL_MESH_LENGTH(out);
    // The weight at index 0 is left out, otherwise the factor would cancel: 6/2 scaled by 3 must
    // become 18/2 and not 18/6.
    for (int c = 1; c <= CAGD_NUM_OF_PT_COORD(out->PType); ++c)
        for (int i = 0; i < total; ++i)
            out->Points[c][i] *= Scale;
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarMVStruct *MvarMVDotProd(const MvarMVStruct *MV1, const MvarMVStruct *MV2)
try {
    Grid ga, gb;
    if (!ToGrids(MV1, MV2, ga, gb))
        return nullptr;
    const bool rational = CAGD_IS_RATIONAL_PT(MV1->PType) || CAGD_IS_RATIONAL_PT(MV2->PType);
    // Coordinates that only one operand has would be multiplied by zero, so the sum stops at the
    // shorter of the two.
    const int n = std::min(CAGD_NUM_OF_PT_COORD(MV1->PType), CAGD_NUM_OF_PT_COORD(MV2->PType));
    Grid coords[2];
    if (rational)
        coords[0] = MultScalars(WeightOrOne(ga), WeightOrOne(gb));
    // The first product is taken before the loop because the loop adds to an existing grid, and
    // coords[1] starts out empty.
    coords[1] = MultScalars(EuclidCoord(ga, 1), EuclidCoord(gb, 1));
    for (int c = 2; c <= n; ++c)
        coords[1] = AddScalars(coords[1], MultScalars(EuclidCoord(ga, c), EuclidCoord(gb, c)), 1.0);
    return FromGrid(Assemble(rational ? CAGD_PT_P1_TYPE : CAGD_PT_E1_TYPE, coords));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarMVStruct *MvarMVVecDotProd(const MvarMVStruct *MV, const double *Vec)
try {
    if (!CheckMV(MV))
        return nullptr;
    if (Vec == nullptr) {
        VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    const bool rational = CAGD_IS_RATIONAL_PT(MV->PType);
    // Serves as a scalar of the right shape; its values are all overwritten below. For a
    // polynomial input it is the result itself, for a rational one only a buffer.
    MvarMVStruct *out = MvarMVScalarOfCoord(MV, 1);
    if (out == nullptr)
        return nullptr;
    const int total = MVAR_CTL_MESH_LENGTH(MV);
    for (int i = 0; i < total; ++i) {
        double sum = 0.0;
        // The dot product is applied to the control points directly, which is exact since it is
        // linear. Vec must hold as many numbers as the point type has coordinates.
        for (int c = 1; c <= CAGD_NUM_OF_PT_COORD(MV->PType); ++c)
            sum += Vec[c - 1] * MV->Points[c][i];
        out->Points[1][i] = sum;
    }
    if (!rational)
        return out;
    // The weights stay: the dot product is linear in the homogeneous coordinates.
    MvarMVStruct *weighted = MvarMVCopy(MV);
    if (weighted == nullptr) {
        MvarMVFree(out);
        return nullptr;
    }
    // A P1 result has just the weight and one coordinate, so the other arrays are freed and
    // cleared before the type is changed. Afterwards nothing would tell how many there were.
    for (int c = 2; c <= CAGD_NUM_OF_PT_COORD(MV->PType); ++c) {
        VornFree(weighted->Points[c]);
        weighted->Points[c] = nullptr;
    }
    std::copy(out->Points[1], out->Points[1] + total, weighted->Points[1]);
    weighted->PType = CAGD_PT_P1_TYPE;
    MvarMVFree(out);
    return weighted;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarMVStruct *MvarMVCrossProd(const MvarMVStruct *MV1, const MvarMVStruct *MV2)
try {
    Grid ga, gb;
    if (!ToGrids(MV1, MV2, ga, gb))
        return nullptr;
    const bool rational = CAGD_IS_RATIONAL_PT(MV1->PType) || CAGD_IS_RATIONAL_PT(MV2->PType);
    // Index 0 is an empty filler so that the indices match the 1-based coordinates. Each
    // coordinate is extracted once here and used in two products below. Missing ones are zero, so
    // planar operands work as well.
    const Grid a[4] = {Grid(), EuclidCoord(ga, 1), EuclidCoord(ga, 2), EuclidCoord(ga, 3)};
    const Grid b[4] = {Grid(), EuclidCoord(gb, 1), EuclidCoord(gb, 2), EuclidCoord(gb, 3)};
    Grid coords[4];
    if (rational)
        coords[0] = MultScalars(WeightOrOne(ga), WeightOrOne(gb));
    for (int c = 1; c <= 3; ++c) {
        // The two other axes in cyclic order: c = 1 gives (2, 3), c = 2 gives (3, 1) and c = 3
        // gives (1, 2), so that coords[c] = a[i] b[j] - a[j] b[i].
        const int i = c % 3 + 1, j = (c + 1) % 3 + 1;
        coords[c] = AddScalars(MultScalars(a[i], b[j]), MultScalars(a[j], b[i]), -1.0);
    }
    return FromGrid(Assemble(rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE, coords));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
