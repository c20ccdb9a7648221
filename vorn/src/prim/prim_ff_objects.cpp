// The solid constructors' freeform forms: what PrimGen*Object returns when
// PrimSetGeneratePrimType asks for something other than polygons.
#include "prim/prim_mesh.h"

#include "mdl.h"
#include "prim/prim_ff_util.h"
#include "vp.h"

namespace
{

int CurrentPrimType()
{
    // The settings protocol: query, then put the value straight back.
    const int type = PrimSetGeneratePrimType(VORN_QUERY_INT_VALUE);
    PrimSetGeneratePrimType(type);
    return type;
}

// One model of every surface of the chain (owned), each face bounded by its
// own domain boundary.
MdlModelStruct *ModelOfSurfaces(CagdSrfStruct *Srfs)
{
    MdlModelStruct *model = nullptr;
    MdlTrimSrfStruct **srfTail = nullptr;
    MdlTrimSegStruct **segTail = nullptr;
    while (Srfs != nullptr) {
        CagdSrfStruct *srf = Srfs;
        Srfs = Srfs->Pnext;
        srf->Pnext = nullptr;
        MdlModelStruct *face = MdlModelNewFromSrf(srf);
        if (face == nullptr) {
            CagdSrfFree(srf);
            CagdSrfFreeList(Srfs);
            MdlModelFree(model);
            return nullptr;
        }
        if (model == nullptr) {
            model = face;
        } else {
            // Splice the face's surface and segments into the model; the
            // segments keep pointing at the same trimmed surface.
            *srfTail = face->TrimSrfList;
            *segTail = face->TrimSegList;
            face->TrimSrfList = nullptr;
            face->TrimSegList = nullptr;
            MdlModelFree(face);
        }
        srfTail = &model->TrimSrfList;
        while (*srfTail != nullptr)
            srfTail = &(*srfTail)->Pnext;
        segTail = &model->TrimSegList;
        while (*segTail != nullptr)
            segTail = &(*segTail)->Pnext;
    }
    return model;
}

} // namespace

namespace vorn::prim
{

bool PolygonalPrimitives()
{
    return CurrentPrimType() == PRIM_TYPE_POLYGONS;
}

VPObjectStruct *FreeformPrimitive(const char *FuncName, CagdSrfStruct *Srfs)
{
    if (Srfs == nullptr)
        return nullptr; // reported by the surface constructor
    switch (CurrentPrimType()) {
    case PRIM_TYPE_SURFACE: {
        VPObjectStruct *obj = VPGenSRFObject(Srfs);
        if (obj == nullptr)
            CagdSrfFreeList(Srfs);
        return obj;
    }
    case PRIM_TYPE_MODEL: {
        MdlModelStruct *model = ModelOfSurfaces(Srfs);
        if (model == nullptr)
            return nullptr;
        VPObjectStruct *obj = VPGenMODELObject(model);
        if (obj == nullptr)
            MdlModelFree(model);
        return obj;
    }
    default:
        // Volumetric forms (trivariates, V-models) are not built yet.
        CagdSrfFreeList(Srfs);
        VornNotAvailable(FuncName);
        return nullptr;
    }
}

} // namespace vorn::prim
