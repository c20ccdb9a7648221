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

// Replaces an owned record (null stays null) by its converted form; false,
// the record kept, when the conversion fails.
template <typename T, typename Convert>
bool ReplaceOwned(T *&Record, Convert &&ConvertOne, void (*Free)(T *))
{
    if (Record == nullptr)
        return true;
    T *converted = ConvertOne(Record);
    if (converted == nullptr)
        return false;
    Free(Record);
    Record = converted;
    return true;
}

bool CoerceOwnedSrf(CagdSrfStruct *&Srf, CagdPointType PType)
{
    return ReplaceOwned(
        Srf, [&](const CagdSrfStruct *S) { return CagdCoerceSrfTo(S, PType, FALSE); },
        CagdSrfFree);
}

// A copy of Record changed in place by ChangeCopy; null, the copy freed, when
// the change fails.
template <typename T, typename Change>
T *ChangedCopy(const T *Record, T *(*Copy)(const T *), void (*Free)(T *), Change &&ChangeCopy)
{
    T *copy = Copy(Record);
    if (copy != nullptr && !ChangeCopy(copy)) {
        Free(copy);
        return nullptr;
    }
    return copy;
}

bool CheckTypes(CagdPointType From, CagdPointType To)
{
    if (CAGD_IS_VALID_PT_TYPE(From) && CAGD_IS_VALID_PT_TYPE(To))
        return true;
    VornCagdFatalError(CAGD_ERR_UNSUPPORT_PT);
    return false;
}

// A copy of Record whose NumPts-point mesh is converted to PType.
template <typename T>
T *CoerceMesh(const T *Record, CagdPointType PType, T *(*Copy)(const T *), void (*Free)(T *),
              int NumPts)
{
    if (!CheckTypes(Record->PType, PType))
        return nullptr;
    return ChangedCopy(Record, Copy, Free, [&](T *Mesh) {
        if (!ReplaceMesh(Mesh->Points, NumPts, Record->PType, PType))
            return false;
        Mesh->PType = PType;
        return true;
    });
}

} // namespace

TrivTVStruct *CoerceTVTo(const TrivTVStruct *TV, CagdPointType PType)
{
    return CoerceMesh(TV, PType, TrivTVCopy, TrivTVFree,
                      TV->ULength * TV->VLength * TV->WLength);
}

TrngTriangSrfStruct *CoerceTriSrfTo(const TrngTriangSrfStruct *TriSrf, CagdPointType PType)
{
    return CoerceMesh(TriSrf, PType, TrngTriSrfCopy, TrngTriSrfFree, TrngTriSrfMeshSize(TriSrf));
}

MvarMVStruct *CoerceMVTo(const MvarMVStruct *MV, CagdPointType PType)
{
    return CoerceMesh(MV, PType, MvarMVCopy, MvarMVFree, MVAR_CTL_MESH_LENGTH(MV));
}

TrimSrfStruct *CoerceTrimSrfTo(const TrimSrfStruct *TrimSrf, CagdPointType PType)
{
    return ChangedCopy(TrimSrf, TrimSrfCopy, TrimSrfFree,
                       [&](TrimSrfStruct *Copy) { return CoerceOwnedSrf(Copy->Srf, PType); });
}

MdlModelStruct *CoerceModelTo(const MdlModelStruct *Model, CagdPointType PType)
{
    return ChangedCopy(Model, MdlModelCopy, MdlModelFree, [&](MdlModelStruct *Copy) {
        for (MdlTrimSrfStruct *face = Copy->TrimSrfList; face != nullptr; face = face->Pnext)
            if (!CoerceOwnedSrf(face->Srf, PType))
                return false;
        return true;
    });
}

VMdlVModelStruct *CoerceVModelTo(const VMdlVModelStruct *VModel, CagdPointType PType)
{
    auto coerceTV = [&](const TrivTVStruct *TV) { return CoerceTVTo(TV, PType); };
    return ChangedCopy(VModel, VMdlVModelCopy, VMdlVModelFree, [&](VMdlVModelStruct *Copy) {
        for (VMdlVolumeElementStruct *e = Copy->VolElements; e != nullptr; e = e->Pnext) {
            if (!ReplaceOwned(e->TV, coerceTV, TrivTVFree))
                return false;
            for (TrimSrfStruct *s = e->BndrySrfs; s != nullptr; s = s->Pnext)
                if (!CoerceOwnedSrf(s->Srf, PType))
                    return false;
        }
        return true;
    });
}

} // namespace vorn::vp
