// In-place transforms of the freeform records. Each transforms the record it is
// given (not the rest of its Pnext chain); compound records (trimmed surfaces,
// models, volumetric models) transform their Euclidean parts only, as their
// trimming curves live in parameter space.
#include "transform_internal.h"
#include "common/exception_guard.h"

#include <cmath>

using vorn::geom::ReportNullInput;

extern "C" {

// Moves the control points of each kind of freeform record by a matrix. The simple records work
// out how many control points they hold and pass their arrays to CagdMatTransformPoints; trimmed
// surfaces, models and volumetric models walk their parts and call the functions of the simpler
// records. A voxel model has no control points, so its bounding box is recomputed instead. The
// extern "C" functions report a null record and catch exceptions themselves, so trouble in one
// part of a compound record does not stop the loop over the others.
void CagdCrvMatTransform(CagdCrvStruct *Crv, VornHmgnMatType Mat)
try {
    if (Crv == nullptr) {
        ReportNullInput("CagdCrvMatTransform");
        return;
    }
    CagdMatTransformPoints(Crv->Points, Crv->Length, Crv->PType, Mat);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// The control mesh is treated as one flat run of points: a 4 by 3 mesh is 12 points in each
// coordinate array.
void CagdSrfMatTransform(CagdSrfStruct *Srf, VornHmgnMatType Mat)
try {
    if (Srf == nullptr) {
        ReportNullInput("CagdSrfMatTransform");
        return;
    }
    CagdMatTransformPoints(Srf->Points, Srf->ULength * Srf->VLength, Srf->PType, Mat);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void TrivTVMatTransform(TrivTVStruct *TV, VornHmgnMatType Mat)
try {
    if (TV == nullptr) {
        ReportNullInput("TrivTVMatTransform");
        return;
    }
    CagdMatTransformPoints(TV->Points, TV->ULength * TV->VLength * TV->WLength, TV->PType, Mat);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// A triangular mesh is not a full grid, so its point count comes from TrngTriSrfMeshSize and not
// from a product of lengths.
void TrngTriSrfMatTransform(TrngTriangSrfStruct *TriSrf, VornHmgnMatType Mat)
try {
    if (TriSrf == nullptr) {
        ReportNullInput("TrngTriSrfMatTransform");
        return;
    }
    CagdMatTransformPoints(TriSrf->Points, TrngTriSrfMeshSize(TriSrf), TriSrf->PType, Mat);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void MvarMVMatTransform(MvarMVStruct *MV, VornHmgnMatType Mat)
try {
    // A multivariate without SubSpaces is reported like a null record, so the mesh length below is
    // taken only when both pointers are set.
    if (MV == nullptr || MV->SubSpaces == nullptr) {
        ReportNullInput("MvarMVMatTransform");
        return;
    }
    CagdMatTransformPoints(MV->Points, MVAR_CTL_MESH_LENGTH(MV), MV->PType, Mat);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void TrimSrfMatTransform(TrimSrfStruct *TrimSrf, VornHmgnMatType Mat)
try {
    if (TrimSrf == nullptr) {
        ReportNullInput("TrimSrfMatTransform");
        return;
    }
    if (TrimSrf->Srf != nullptr)
        CagdSrfMatTransform(TrimSrf->Srf, Mat);
    // The Euclidean trimming curves must move with the surface, or they would no longer lie on it.
    // A segment need not have one, and those without are skipped.
    for (TrimCrvStruct *loop = TrimSrf->TrimCrvList; loop != nullptr; loop = loop->Pnext)
        for (TrimCrvSegStruct *seg = loop->TrimCrvSegList; seg != nullptr; seg = seg->Pnext)
            if (seg->EucCrv != nullptr)
                CagdCrvMatTransform(seg->EucCrv, Mat);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void MdlModelMatTransform(MdlModelStruct *Model, VornHmgnMatType Mat)
try {
    if (Model == nullptr) {
        ReportNullInput("MdlModelMatTransform");
        return;
    }
    for (MdlTrimSrfStruct *srf = Model->TrimSrfList; srf != nullptr; srf = srf->Pnext)
        if (srf->Srf != nullptr)
            CagdSrfMatTransform(srf->Srf, Mat);
    // In a model the trimming segments hang in a list of their own beside the surfaces, so the
    // Euclidean curves are reached from here and not through each surface.
    for (MdlTrimSegStruct *seg = Model->TrimSegList; seg != nullptr; seg = seg->Pnext)
        if (seg->EucCrv != nullptr)
            CagdCrvMatTransform(seg->EucCrv, Mat);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void VMdlVModelMatTransform(VMdlVModelStruct *VModel, VornHmgnMatType Mat)
try {
    if (VModel == nullptr) {
        ReportNullInput("VMdlVModelMatTransform");
        return;
    }
    for (VMdlVolumeElementStruct *element = VModel->VolElements; element != nullptr;
         element = element->Pnext) {
        if (element->TV != nullptr)
            TrivTVMatTransform(element->TV, Mat);
        // Boundary surfaces are trimmed surfaces, so this call moves their Euclidean trimming
        // curves as well.
        for (TrimSrfStruct *srf = element->BndrySrfs; srf != nullptr; srf = srf->Pnext)
            TrimSrfMatTransform(srf, Mat);
    }
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

} // extern "C"

namespace vorn::geom {

// A voxel grid stays axis aligned: under a rotation its box grows to hold the
// rotated one, and the voxels themselves are not resampled.
void VoxelVModelMatTransform(VMdlVoxelVModelStruct *Vxl, VornHmgnMatType Mat)
{
    // The extremes start out infinite so that the first corner replaces both. Finding them afresh
    // also keeps Min below Max under a mirroring: x from 1 to 3 scaled by -1 gives -3 to -1.
    double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    double hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (int corner = 0; corner < 8; corner++) {
        double p[3];
        // The bits of corner choose Max or Min for each axis: corner 5, binary 101, takes Max in
        // x, Min in y and Max in z.
        for (int axis = 0; axis < 3; axis++)
            p[axis] = (corner >> axis) & 1 ? Vxl->Max[axis] : Vxl->Min[axis];
        MatMultPtby4by4(p, p, Mat);
        for (int axis = 0; axis < 3; axis++) {
            lo[axis] = std::fmin(lo[axis], p[axis]);
            hi[axis] = std::fmax(hi[axis], p[axis]);
        }
    }
    // Stored only after the loop, since every corner is built from the old Min and Max.
    for (int axis = 0; axis < 3; axis++) {
        Vxl->Min[axis] = lo[axis];
        Vxl->Max[axis] = hi[axis];
    }
}

} // namespace vorn::geom
