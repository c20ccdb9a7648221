// Object constructors. Each kind is built once by its named form (Name, payload,
// Pnext); the anonymous UPPER-case spellings call it with no name and no next.
// Every constructor returns reference count 0 and owns what it wraps.
#include "obj_internal.h"

#include <cstring>

namespace {

void CopyOrUnit(VornHmgnMatType Dst, const VornHmgnMatType Src)
{
    if (Src != nullptr) {
        std::memcpy(Dst, Src, sizeof(VornHmgnMatType));
        return;
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            Dst[i][j] = i == j ? 1.0 : 0.0;
}

VPObjectStruct *GenPolyKind(const char *Name, VPPolygonStruct *Pl, VPObjectStruct *Pnext,
                            int PolyKind)
{
    VPObjectStruct *obj = VPAllocObject(Name, VP_OBJ_POLY, Pnext);
    if (obj != nullptr) {
        obj->U.Pl = Pl;
        obj->Tags = (obj->Tags & ~VP_POLY_TAG_MASK) | PolyKind;
    }
    return obj;
}

// Copies N reals from Values (zeros when null) into Dst.
void CopyReals(double *Dst, const double *Values, int N)
{
    for (int i = 0; i < N; ++i)
        Dst[i] = Values != nullptr ? Values[i] : 0.0;
}

double Deref(const double *Value)
{
    return Value != nullptr ? *Value : 0.0;
}

} // namespace

extern "C" {

VPObjectStruct *VPGenPolyObject(const char *Name, VPPolygonStruct *Pl, VPObjectStruct *Pnext)
{
    return GenPolyKind(Name, Pl, Pnext, VP_POLYGON_OBJ);
}

VPObjectStruct *VPGenPolylineObject(const char *Name, VPPolygonStruct *Pl,
                                    VPObjectStruct *Pnext)
{
    return GenPolyKind(Name, Pl, Pnext, VP_POLYLINE_OBJ);
}

VPObjectStruct *VPGenPointListObject(const char *Name, VPPolygonStruct *Pl,
                                     VPObjectStruct *Pnext)
{
    return GenPolyKind(Name, Pl, Pnext, VP_POINTLIST_OBJ);
}

VPObjectStruct *VPGenNumObject(const char *Name, const double *R, VPObjectStruct *Pnext)
{
    VPObjectStruct *obj = VPAllocObject(Name, VP_OBJ_NUMERIC, Pnext);
    if (obj != nullptr)
        obj->U.R = Deref(R);
    return obj;
}

VPObjectStruct *VPGenPtObject(const char *Name, const double *Pt, VPObjectStruct *Pnext)
{
    VPObjectStruct *obj = VPAllocObject(Name, VP_OBJ_POINT, Pnext);
    if (obj != nullptr)
        CopyReals(obj->U.Pt, Pt, 3);
    return obj;
}

VPObjectStruct *VPGenVecObject(const char *Name, const double *Vec, VPObjectStruct *Pnext)
{
    VPObjectStruct *obj = VPAllocObject(Name, VP_OBJ_VECTOR, Pnext);
    if (obj != nullptr)
        CopyReals(obj->U.Vec, Vec, 3);
    return obj;
}

VPObjectStruct *VPGenPlaneObject(const char *Name, const double *Plane, VPObjectStruct *Pnext)
{
    VPObjectStruct *obj = VPAllocObject(Name, VP_OBJ_PLANE, Pnext);
    if (obj != nullptr)
        CopyReals(obj->U.Plane, Plane, 4);
    return obj;
}

// A null Mat gives the unit matrix.
VPObjectStruct *VPGenMatObject(const char *Name, VornHmgnMatType Mat, VPObjectStruct *Pnext)
{
    VPObjectStruct *obj = VPAllocObject(Name, VP_OBJ_MATRIX, Pnext);
    if (obj == nullptr)
        return nullptr;
    obj->U.Mat = static_cast<VornHmgnMatType *>(VornMalloc(sizeof(VornHmgnMatType)));
    if (obj->U.Mat == nullptr) {
        VPFreeObject(obj);
        return nullptr;
    }
    CopyOrUnit(*obj->U.Mat, Mat);
    return obj;
}

VPObjectStruct *VPGenCrvObject(const char *Name, CagdCrvStruct *Crv, VPObjectStruct *Pnext)
{
    VPObjectStruct *obj = VPAllocObject(Name, VP_OBJ_CURVE, Pnext);
    if (obj != nullptr)
        obj->U.Crvs = Crv;
    return obj;
}

VPObjectStruct *VPGenSrfObject(const char *Name, CagdSrfStruct *Srf, VPObjectStruct *Pnext)
{
    VPObjectStruct *obj = VPAllocObject(Name, VP_OBJ_SURFACE, Pnext);
    if (obj != nullptr)
        obj->U.Srfs = Srf;
    return obj;
}

// The string is copied; a null string gives "".
VPObjectStruct *VPGenStrObject(const char *Name, const char *Str, VPObjectStruct *Pnext)
{
    VPObjectStruct *obj = VPAllocObject(Name, VP_OBJ_STRING, Pnext);
    if (obj == nullptr)
        return nullptr;
    obj->U.Str = VornStrdup(Str != nullptr ? Str : "");
    if (obj->U.Str == nullptr) {
        VPFreeObject(obj);
        return nullptr;
    }
    return obj;
}

VPObjectStruct *VPGenListObject(const char *Name, VPObjectStruct *First, VPObjectStruct *Pnext)
{
    VPObjectStruct *obj = VPAllocObject(Name, VP_OBJ_LIST_OBJ, Pnext);
    if (obj != nullptr && First != nullptr)
        obj->U.Lst.PObjList[0] = First;
    return obj;
}

// Coords holds CAGD_PT_SIZE(PtType) reals: the weight first for a rational
// type, then the coordinates. They land in the record's slots (slot 0 is the
// weight, slot i coordinate i); the other slots are zero. Null Coords gives the
// origin (weight 1 for a rational type).
VPObjectStruct *VPGenCtlPtObject(const char *Name, CagdPointType PtType, const double *Coords,
                                 VPObjectStruct *Pnext)
{
    if (!CAGD_IS_VALID_PT_TYPE(PtType)) {
        VPFatalError(VP_ERR_PT_TYPE);
        return nullptr;
    }
    VPObjectStruct *obj = VPAllocObject(Name, VP_OBJ_CTLPT, Pnext);
    if (obj == nullptr)
        return nullptr;
    CagdCtlPtStruct &pt = obj->U.CtlPt;
    pt.PtType = PtType;
    int first = CAGD_IS_RATIONAL_PT(PtType) ? 0 : 1;
    if (Coords != nullptr)
        CopyReals(pt.Coords + first, Coords, CAGD_PT_SIZE(PtType));
    else if (first == 0)
        pt.Coords[0] = 1.0;
    return obj;
}

VPObjectStruct *VPGenTrimSrfObject(const char *Name, TrimSrfStruct *TrimSrf,
                                   VPObjectStruct *Pnext)
{
    VPObjectStruct *obj = VPAllocObject(Name, VP_OBJ_TRIMSRF, Pnext);
    if (obj != nullptr)
        obj->U.TrimSrfs = TrimSrf;
    return obj;
}

VPObjectStruct *VPGenTrivarObject(const char *Name, TrivTVStruct *TV, VPObjectStruct *Pnext)
{
    VPObjectStruct *obj = VPAllocObject(Name, VP_OBJ_TRIVAR, Pnext);
    if (obj != nullptr)
        obj->U.Trivars = TV;
    return obj;
}

// The instanced name is copied; a null Mat gives the unit matrix.
VPObjectStruct *VPGenInstncObject(const char *Name, const char *InstancedName,
                                  VornHmgnMatType Mat, VPObjectStruct *Pnext)
{
    VPObjectStruct *obj = VPAllocObject(Name, VP_OBJ_INSTANCE, Pnext);
    if (obj == nullptr)
        return nullptr;
    auto *instance = static_cast<VPInstanceStruct *>(VornMalloc(sizeof(VPInstanceStruct)));
    if (instance == nullptr) {
        VPFreeObject(obj);
        return nullptr;
    }
    instance->Name = VornStrdup(InstancedName != nullptr ? InstancedName : "");
    CopyOrUnit(instance->Mat, Mat);
    obj->U.Instance = instance;
    return obj;
}

VPObjectStruct *VPGenTriSrfObject(const char *Name, TrngTriangSrfStruct *TriSrf,
                                  VPObjectStruct *Pnext)
{
    VPObjectStruct *obj = VPAllocObject(Name, VP_OBJ_TRISRF, Pnext);
    if (obj != nullptr)
        obj->U.TriSrfs = TriSrf;
    return obj;
}

VPObjectStruct *VPGenModelObject(const char *Name, MdlModelStruct *Model, VPObjectStruct *Pnext)
{
    VPObjectStruct *obj = VPAllocObject(Name, VP_OBJ_MODEL, Pnext);
    if (obj != nullptr)
        obj->U.Mdls = Model;
    return obj;
}

VPObjectStruct *VPGenMultiVarObject(const char *Name, MvarMVStruct *MV, VPObjectStruct *Pnext)
{
    VPObjectStruct *obj = VPAllocObject(Name, VP_OBJ_MULTIVAR, Pnext);
    if (obj != nullptr)
        obj->U.MultiVars = MV;
    return obj;
}

VPObjectStruct *VPGenVModelObject(const char *Name, VMdlVModelStruct *VModel,
                                  VPObjectStruct *Pnext)
{
    VPObjectStruct *obj = VPAllocObject(Name, VP_OBJ_VMODEL, Pnext);
    if (obj != nullptr)
        obj->U.VMdls = VModel;
    return obj;
}

VPObjectStruct *VPGenVoxelVModelObject(const char *Name, VMdlVoxelVModelStruct *Vxl,
                                       VPObjectStruct *Pnext)
{
    VPObjectStruct *obj = VPAllocObject(Name, VP_OBJ_VXL_VMODEL, Pnext);
    if (obj != nullptr)
        obj->U.VxlVMdls = Vxl;
    return obj;
}

// ---- Anonymous spellings.

VPObjectStruct *VPGenPOLYObject(VPPolygonStruct *Pl)
{
    return VPGenPolyObject(nullptr, Pl, nullptr);
}

VPObjectStruct *VPGenPOLYLINEObject(VPPolygonStruct *Pl)
{
    return VPGenPolylineObject(nullptr, Pl, nullptr);
}

VPObjectStruct *VPGenPOINTLISTObject(VPPolygonStruct *Pl)
{
    return VPGenPointListObject(nullptr, Pl, nullptr);
}

VPObjectStruct *VPGenNUMObject(const double *R)
{
    return VPGenNumObject(nullptr, R, nullptr);
}

VPObjectStruct *VPGenNUMValObject(double R)
{
    return VPGenNumObject(nullptr, &R, nullptr);
}

VPObjectStruct *VPGenPTObject(const double *x, const double *y, const double *z)
{
    const double pt[3] = {Deref(x), Deref(y), Deref(z)};
    return VPGenPtObject(nullptr, pt, nullptr);
}

VPObjectStruct *VPGenVECObject(const double *x, const double *y, const double *z)
{
    const double vec[3] = {Deref(x), Deref(y), Deref(z)};
    return VPGenVecObject(nullptr, vec, nullptr);
}

VPObjectStruct *VPGenPLANEObject(const double *A, const double *B, const double *C,
                                 const double *D)
{
    const double plane[4] = {Deref(A), Deref(B), Deref(C), Deref(D)};
    return VPGenPlaneObject(nullptr, plane, nullptr);
}

VPObjectStruct *VPGenMATObject(VornHmgnMatType Mat)
{
    return VPGenMatObject(nullptr, Mat, nullptr);
}

VPObjectStruct *VPGenCRVObject(CagdCrvStruct *Crv)
{
    return VPGenCrvObject(nullptr, Crv, nullptr);
}

VPObjectStruct *VPGenSRFObject(CagdSrfStruct *Srf)
{
    return VPGenSrfObject(nullptr, Srf, nullptr);
}

VPObjectStruct *VPGenSTRObject(const char *Str)
{
    return VPGenStrObject(nullptr, Str, nullptr);
}

VPObjectStruct *VPGenLISTObject(VPObjectStruct *First)
{
    return VPGenListObject(nullptr, First, nullptr);
}

VPObjectStruct *VPGenCTLPTObject(CagdPointType PtType, const double *Coords)
{
    return VPGenCtlPtObject(nullptr, PtType, Coords, nullptr);
}

VPObjectStruct *VPGenTRIMSRFObject(TrimSrfStruct *TrimSrf)
{
    return VPGenTrimSrfObject(nullptr, TrimSrf, nullptr);
}

VPObjectStruct *VPGenTRIVARObject(TrivTVStruct *TV)
{
    return VPGenTrivarObject(nullptr, TV, nullptr);
}

VPObjectStruct *VPGenINSTNCObject(const char *InstancedName, VornHmgnMatType Mat)
{
    return VPGenInstncObject(nullptr, InstancedName, Mat, nullptr);
}

VPObjectStruct *VPGenTRISRFObject(TrngTriangSrfStruct *TriSrf)
{
    return VPGenTriSrfObject(nullptr, TriSrf, nullptr);
}

VPObjectStruct *VPGenMODELObject(MdlModelStruct *Model)
{
    return VPGenModelObject(nullptr, Model, nullptr);
}

VPObjectStruct *VPGenMULTIVARObject(MvarMVStruct *MV)
{
    return VPGenMultiVarObject(nullptr, MV, nullptr);
}

VPObjectStruct *VPGenVMODELObject(VMdlVModelStruct *VModel)
{
    return VPGenVModelObject(nullptr, VModel, nullptr);
}

VPObjectStruct *VPGenVXLVMDLObject(VMdlVoxelVModelStruct *Vxl)
{
    return VPGenVoxelVModelObject(nullptr, Vxl, nullptr);
}

} // extern "C"
