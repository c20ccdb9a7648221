// Point-type conversion of the freeform records that cagd.h has no coercion
// for: each record is copied and its control mesh replaced point by point.
#include "record_coerce.h"

#include <cstring>

#include "common/ctl_mesh.h"
#include "common/point_convert.h"

namespace vorn::vp {

namespace {

// Replaces the NumPts-point mesh of type From by the same points in type To.
bool ReplaceMesh(double *Points[CAGD_MAX_PT_SIZE], int NumPts, CagdPointType From,
                 CagdPointType To)
{
    double *converted[CAGD_MAX_PT_SIZE];
    if (!AllocCtlMesh(converted, To, static_cast<size_t>(NumPts)))
        return false;
    double source[CAGD_MAX_PT_SIZE], target[CAGD_MAX_PT_SIZE];
    for (int i = 0; i < NumPts; ++i) {
        GatherPoint(source, Points, i, From);
        ConvertPoint(target, To, source, From);
        ScatterPoint(converted, i, target, To);
    }
    FreeCtlMesh(Points);
    std::memcpy(Points, converted, sizeof(converted));
    return true;
}

// Replaces an owned surface by the same surface in PType.
bool CoerceOwnedSrf(CagdSrfStruct *&Srf, CagdPointType PType)
{
    if (Srf == nullptr)
        return true;
    CagdSrfStruct *converted = CagdCoerceSrfTo(Srf, PType, FALSE);
    if (converted == nullptr)
        return false;
    CagdSrfFree(Srf);
    Srf = converted;
    return true;
}

bool CheckTypes(CagdPointType From, CagdPointType To)
{
    if (CAGD_IS_VALID_PT_TYPE(From) && CAGD_IS_VALID_PT_TYPE(To))
        return true;
    VornCagdFatalError(CAGD_ERR_UNSUPPORT_PT);
    return false;
}

} // namespace

TrivTVStruct *CoerceTVTo(const TrivTVStruct *TV, CagdPointType PType)
{
    if (!CheckTypes(TV->PType, PType))
        return nullptr;
    TrivTVStruct *copy = TrivTVCopy(TV);
    if (copy == nullptr)
        return nullptr;
    if (!ReplaceMesh(copy->Points, TV->ULength * TV->VLength * TV->WLength, TV->PType, PType)) {
        TrivTVFree(copy);
        return nullptr;
    }
    copy->PType = PType;
    return copy;
}

TrngTriangSrfStruct *CoerceTriSrfTo(const TrngTriangSrfStruct *TriSrf, CagdPointType PType)
{
    if (!CheckTypes(TriSrf->PType, PType))
        return nullptr;
    TrngTriangSrfStruct *copy = TrngTriSrfCopy(TriSrf);
    if (copy == nullptr)
        return nullptr;
    if (!ReplaceMesh(copy->Points, TrngTriSrfMeshSize(TriSrf), TriSrf->PType, PType)) {
        TrngTriSrfFree(copy);
        return nullptr;
    }
    copy->PType = PType;
    return copy;
}

MvarMVStruct *CoerceMVTo(const MvarMVStruct *MV, CagdPointType PType)
{
    if (!CheckTypes(MV->PType, PType))
        return nullptr;
    MvarMVStruct *copy = MvarMVCopy(MV);
    if (copy == nullptr)
        return nullptr;
    if (!ReplaceMesh(copy->Points, MVAR_CTL_MESH_LENGTH(MV), MV->PType, PType)) {
        MvarMVFree(copy);
        return nullptr;
    }
    copy->PType = PType;
    return copy;
}

TrimSrfStruct *CoerceTrimSrfTo(const TrimSrfStruct *TrimSrf, CagdPointType PType)
{
    TrimSrfStruct *copy = TrimSrfCopy(TrimSrf);
    if (copy != nullptr && !CoerceOwnedSrf(copy->Srf, PType)) {
        TrimSrfFree(copy);
        return nullptr;
    }
    return copy;
}

MdlModelStruct *CoerceModelTo(const MdlModelStruct *Model, CagdPointType PType)
{
    MdlModelStruct *copy = MdlModelCopy(Model);
    if (copy == nullptr)
        return nullptr;
    for (MdlTrimSrfStruct *face = copy->TrimSrfList; face != nullptr; face = face->Pnext) {
        if (!CoerceOwnedSrf(face->Srf, PType)) {
            MdlModelFree(copy);
            return nullptr;
        }
    }
    return copy;
}

VMdlVModelStruct *CoerceVModelTo(const VMdlVModelStruct *VModel, CagdPointType PType)
{
    VMdlVModelStruct *copy = VMdlVModelCopy(VModel);
    if (copy == nullptr)
        return nullptr;
    for (VMdlVolumeElementStruct *e = copy->VolElements; e != nullptr; e = e->Pnext) {
        bool ok = true;
        if (e->TV != nullptr) {
            TrivTVStruct *tv = CoerceTVTo(e->TV, PType);
            ok = tv != nullptr;
            if (ok) {
                TrivTVFree(e->TV);
                e->TV = tv;
            }
        }
        for (TrimSrfStruct *s = e->BndrySrfs; ok && s != nullptr; s = s->Pnext)
            ok = CoerceOwnedSrf(s->Srf, PType);
        if (!ok) {
            VMdlVModelFree(copy);
            return nullptr;
        }
    }
    return copy;
}

} // namespace vorn::vp
