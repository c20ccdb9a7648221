// Multivariates: splitting into scalar multivariates per stored
// coordinate and merging them back (the scalars keep the shape and knots and
// hold the stored coordinates as they are).
#include <cstring>

#include "common/ctl_mesh.h"
#include "mvar.h"
#include "common/exception_guard.h"

namespace {

bool SameShape(const MvarMVStruct *A, const MvarMVStruct *B)
{
    if (A->Dim != B->Dim || A->GType != B->GType)
        return false;
    for (int d = 0; d < A->Dim; ++d) {
        if (A->Lengths[d] != B->Lengths[d] || A->Orders[d] != B->Orders[d] ||
            A->Periodic[d] != B->Periodic[d])
            return false;
        // Knots are compared byte for byte, with no tolerance: two vectors that differ only by
        // rounding count as different shapes. The lengths and orders were found equal just above,
        // so A's knot count holds for B too.
        if (A->GType == MVAR_BSPLINE_TYPE &&
            std::memcmp(A->KnotVectors[d], B->KnotVectors[d],
                        sizeof(double) * MVAR_MVAR_KV_LEN(A, d)) != 0)
            return false;
    }
    return true;
}

// A copy of Shape's record holding Coords (one array per stored coordinate
// of PType, null entries zero-filled).
MvarMVStruct *WithCoords(const MvarMVStruct *Shape, CagdPointType PType,
                         const double *const Coords[CAGD_MAX_PT_SIZE])
{
    // Copying the whole record brings along orders, lengths and knots; only the control points are
    // then replaced, since their number of coordinates may change. The old arrays go first, before
    // their pointers are overwritten.
    MvarMVStruct *mv = MvarMVCopy(Shape);
    if (mv == nullptr)
        return nullptr;
    vorn::FreeCtlMesh(mv->Points);
    mv->PType = PType;
    const size_t n = static_cast<size_t>(MVAR_CTL_MESH_LENGTH(Shape));
    if (!vorn::AllocCtlMesh(mv->Points, PType, n)) {
        MvarMVFree(mv);
        return nullptr;
    }
    const int first = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1;
    for (int c = first; c <= CAGD_NUM_OF_PT_COORD(PType); ++c)
        if (Coords[c] != nullptr)
            std::memcpy(mv->Points[c], Coords[c], sizeof(double) * n);
    return mv;
}

} // namespace

extern "C" {

int MvarMVSplitScalar(const MvarMVStruct *MV, MvarMVStruct *Scalars[CAGD_MAX_PT_SIZE])
try {
    // Cleared up front so that the caller can tell which entries were filled, and so that the
    // clean-up below can run over the whole array at any stage.
    for (int c = 0; c < CAGD_MAX_PT_SIZE; ++c)
        Scalars[c] = nullptr;
    if (MV == nullptr || !CAGD_IS_VALID_PT_TYPE(MV->PType)) {
        VornMvarFatalError(CAGD_ERR_UNDEF_GEOM);
        return 0;
    }
    const int numCoords = CAGD_NUM_OF_PT_COORD(MV->PType);
    // A rational input puts its weight in entry 0; for a polynomial one that entry stays null,
    // which is how MvarMVMergeScalar recognises the kind.
    for (int c = CAGD_IS_RATIONAL_PT(MV->PType) ? 0 : 1; c <= numCoords; ++c) {
        const double *coords[CAGD_MAX_PT_SIZE] = {};
        // The scalar is of type E1, whose single coordinate is number 1, whichever coordinate c it
        // came from.
        coords[1] = MV->Points[c];
        Scalars[c] = WithCoords(MV, CAGD_PT_E1_TYPE, coords);
        if (Scalars[c] == nullptr) {
            // All or nothing: if one scalar fails, those already made are freed and the array is
            // null again.
            for (int k = 0; k < CAGD_MAX_PT_SIZE; ++k)
                MvarMVFree(Scalars[k]), Scalars[k] = nullptr;
            return 0;
        }
    }
    // The weight is not counted: a P3 input fills four entries and returns 3.
    return numCoords;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarMVStruct *MvarMVMergeScalar(const MvarMVStruct *const Scalars[CAGD_MAX_PT_SIZE])
try {
    const MvarMVStruct *first = Scalars[1];
    if (first == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    int numCoords = 0;
    // Counting stops at the first null, so entries beyond a gap are ignored: x, y, null, z merges
    // into two coordinates.
    while (numCoords + 1 < CAGD_MAX_PT_SIZE && Scalars[numCoords + 1] != nullptr)
        ++numCoords;
    const double *coords[CAGD_MAX_PT_SIZE] = {};
    for (int c = 0; c <= numCoords; ++c) {
        const MvarMVStruct *s = Scalars[c];
        // Only the weight can be null here, as entries 1 to numCoords were just found present.
        if (s == nullptr)
            continue;
        if (s->PType != CAGD_PT_E1_TYPE) {
            VornMvarFatalError(CAGD_ERR_SCALAR_EXPECTED);
            return nullptr;
        }
        if (!SameShape(first, s)) {
            VornMvarFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
            return nullptr;
        }
        // Only borrowed: WithCoords copies the numbers, so the scalars still belong to the caller.
        coords[c] = s->Points[1];
    }
    return WithCoords(first, CAGD_MAKE_PT_TYPE(Scalars[0] != nullptr, numCoords), coords);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
