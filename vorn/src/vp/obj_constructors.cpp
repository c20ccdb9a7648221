// Object constructors. Every kind is built by one body (GenObject, or the
// kind's Wrap for a payload that is one owned pointer); the named spellings
// (Name, payload, Pnext) call it, and the anonymous UPPER-case spellings call
// those with no name and no next. Every constructor returns reference count 0
// and owns what it wraps.
#include "obj_internal.h"
#include "obj_kinds.h"
#include "common/exception_guard.h"

#include <cstring>

namespace vorn::vp {

namespace {

// The one constructor body: a new object of Kind whose payload FillPayload
// sets. When it cannot (it returns false) the object is freed again.
template <typename Fill>
VPObjectStruct *GenObject(const char *Name, VPObjStructType Kind, VPObjectStruct *Pnext,
                          Fill &&FillPayload)
{
    VPObjectStruct *obj = VPAllocObject(Name, Kind, Pnext);
    // FillPayload runs only on an allocated object. When it returns false, it must leave the
    // payload in a state that VPFreeObject can release.
    if (obj != nullptr && !FillPayload(obj)) {
        VPFreeObject(obj);
        return nullptr;
    }
    return obj;
}

// Copies the reals of a K object from Values (zeros when null).
template <typename K>
VPObjectStruct *GenValues(const char *Name, const double *Values, VPObjectStruct *Pnext)
{
    return GenObject(Name, K::Kind, Pnext, [&](VPObjectStruct *Obj) {
        // The kind decides how many reals are read, so a Values array that is not null must hold
        // at least that many. They are copied, and the caller's array is not needed afterwards.
        std::span<double> slots = K::Slots(Obj);
        for (std::size_t i = 0; i < slots.size(); ++i)
            slots[i] = Values != nullptr ? Values[i] : 0.0;
        // Cannot fail, as the reals lie in the object itself and need no further allocation.
        return true;
    });
}

// Both parameters are really pointers to rows, which is why Src can be null. The size is taken
// from the type, since sizeof on a parameter would give only the size of a pointer.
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
                            int PolyTag)
{
    VPObjectStruct *obj = PolyKind::Wrap(Name, Pl, Pnext);
    // The old polygon kind bits are cleared before the new ones are set, because a plain OR could
    // blend two kinds. Tag bits outside the mask survive.
    if (obj != nullptr)
        obj->Tags = (obj->Tags & ~VP_POLY_TAG_MASK) | PolyTag;
    return obj;
}

// Coordinates given one by one; a null one reads 0.
template <typename K, std::size_t N>
VPObjectStruct *GenFromParts(const double *const (&Parts)[N])
{
    // Stops the build when the number of parts does not fit the kind, so GenValues cannot read
    // past the end of values.
    static_assert(N == K::Count, "one part for every real of the kind");
    double values[N];
    // Each part is tested by itself: x = 1, a null y and z = 3 give 1, 0, 3.
    for (std::size_t i = 0; i < N; ++i)
        values[i] = Parts[i] != nullptr ? *Parts[i] : 0.0;
    return GenValues<K>(nullptr, values, nullptr);
}

} // namespace

} // namespace vorn::vp

using namespace vorn::vp;

extern "C" {

// Polygons, polylines and point lists share one payload type, so the tag alone tells them apart
// and choosing the wrong spelling still compiles.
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

// R points to a single real, which is copied; null gives the number 0.
VPObjectStruct *VPGenNumObject(const char *Name, const double *R, VPObjectStruct *Pnext)
{
    return GenValues<NumericKind>(Name, R, Pnext);
}

// Pt must point to three consecutive reals, or be null for the origin.
VPObjectStruct *VPGenPtObject(const char *Name, const double *Pt, VPObjectStruct *Pnext)
{
    return GenValues<PointKind>(Name, Pt, Pnext);
}

VPObjectStruct *VPGenVecObject(const char *Name, const double *Vec, VPObjectStruct *Pnext)
try {
    return GenValues<VectorKind>(Name, Vec, Pnext);
} catch (...) {
    // An exception must not travel into C callers, so it is reported here and they get a null
    // object, just as after a failed allocation.
    vorn::ReportEscapingException(__func__);
    return {};
}

// Plane must point to four consecutive reals, one more than a point or a vector needs.
VPObjectStruct *VPGenPlaneObject(const char *Name, const double *Plane, VPObjectStruct *Pnext)
{
    return GenValues<PlaneKind>(Name, Plane, Pnext);
}

// A null Mat gives the unit matrix.
VPObjectStruct *VPGenMatObject(const char *Name, VornHmgnMatType Mat, VPObjectStruct *Pnext)
try {
    return GenObject(Name, VP_OBJ_MATRIX, Pnext, [&](VPObjectStruct *Obj) {
        // The matrix has its own allocation, with only a pointer in the object. If that allocation
        // fails, returning false makes GenObject free the object, so no matrix object without a
        // matrix is handed out.
        Obj->U.Mat = static_cast<VornHmgnMatType *>(VornMalloc(sizeof(VornHmgnMatType)));
        if (Obj->U.Mat != nullptr)
            CopyOrUnit(*Obj->U.Mat, Mat);
        return Obj->U.Mat != nullptr;
    });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// The object takes over Crv itself, not a copy, so after a successful call the caller must not
// free the curve separately.
VPObjectStruct *VPGenCrvObject(const char *Name, CagdCrvStruct *Crv, VPObjectStruct *Pnext)
{
    return CurveKind::Wrap(Name, Crv, Pnext);
}

VPObjectStruct *VPGenSrfObject(const char *Name, CagdSrfStruct *Srf, VPObjectStruct *Pnext)
{
    return SurfaceKind::Wrap(Name, Srf, Pnext);
}

// The string is copied; a null string gives "".
VPObjectStruct *VPGenStrObject(const char *Name, const char *Str, VPObjectStruct *Pnext)
try {
    return GenObject(Name, VP_OBJ_STRING, Pnext, [&](VPObjectStruct *Obj) {
        // Because null is replaced by an empty string and a failed copy rejects the object, a
        // finished string object always has a string to read.
        Obj->U.Str = VornStrdup(Str != nullptr ? Str : "");
        return Obj->U.Str != nullptr;
    });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *VPGenListObject(const char *Name, VPObjectStruct *First, VPObjectStruct *Pnext)
try {
    return GenObject(Name, VP_OBJ_LIST_OBJ, Pnext, [&](VPObjectStruct *Obj) {
        // First is stored as the very object passed in, not a copy, and it fills one element;
        // objects linked behind it through Pnext do not become elements. With null, the list stays
        // as it was allocated.
        if (First != nullptr)
            Obj->U.Lst.PObjList[0] = First;
        return true;
    });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Coords holds CAGD_PT_SIZE(PtType) reals: the weight first for a rational
// type, then the coordinates. They land in the record's slots (slot 0 is the
// weight, slot i coordinate i); the other slots are zero. Null Coords gives the
// origin (weight 1 for a rational type).
VPObjectStruct *VPGenCtlPtObject(const char *Name, CagdPointType PtType, const double *Coords,
                                 VPObjectStruct *Pnext)
try {
    // Checked before anything is allocated, so there is nothing to release on this path. The type
    // also decides how many reals are read from Coords.
    if (!CAGD_IS_VALID_PT_TYPE(PtType)) {
        VPFatalError(VP_ERR_PT_TYPE);
        return nullptr;
    }
    return GenObject(Name, VP_OBJ_CTLPT, Pnext, [&](VPObjectStruct *Obj) {
        CagdCtlPtStruct &pt = Obj->U.CtlPt;
        pt.PtType = PtType;
        // Picks the slot where the copy starts. For P2 the reals 2, 5, 7 go to slots 0, 1, 2; for
        // E2 the reals 5, 7 go to slots 1, 2 and the weight slot is not written.
        int first = CAGD_IS_RATIONAL_PT(PtType) ? 0 : 1;
        // Only the slots of the type are written, so the zeros in the others must come from the
        // allocation.
        if (Coords != nullptr)
            std::memcpy(pt.Coords + first, Coords, CAGD_PT_SIZE(PtType) * sizeof(double));
        else if (first == 0)
            pt.Coords[0] = 1.0;
        return true;
    });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *VPGenTrimSrfObject(const char *Name, TrimSrfStruct *TrimSrf,
                                   VPObjectStruct *Pnext)
{
    return TrimSrfKind::Wrap(Name, TrimSrf, Pnext);
}

VPObjectStruct *VPGenTrivarObject(const char *Name, TrivTVStruct *TV, VPObjectStruct *Pnext)
{
    return TrivarKind::Wrap(Name, TV, Pnext);
}

// The instanced name is copied; a null Mat gives the unit matrix.
VPObjectStruct *VPGenInstncObject(const char *Name, const char *InstancedName,
                                  VornHmgnMatType Mat, VPObjectStruct *Pnext)
try {
    return GenObject(Name, VP_OBJ_INSTANCE, Pnext, [&](VPObjectStruct *Obj) {
        auto *instance = static_cast<VPInstanceStruct *>(VornMalloc(sizeof(VPInstanceStruct)));
        // U.Instance has not been set at this point; returning false lets GenObject free the
        // object and give null.
        if (instance == nullptr)
            return false;
        instance->Name = VornStrdup(InstancedName != nullptr ? InstancedName : "");
        CopyOrUnit(instance->Mat, Mat);
        // From here on the instance record belongs to the object and is released along with it.
        Obj->U.Instance = instance;
        return true;
    });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *VPGenTriSrfObject(const char *Name, TrngTriangSrfStruct *TriSrf,
                                  VPObjectStruct *Pnext)
{
    return TriSrfKind::Wrap(Name, TriSrf, Pnext);
}

VPObjectStruct *VPGenModelObject(const char *Name, MdlModelStruct *Model, VPObjectStruct *Pnext)
try {
    return ModelKind::Wrap(Name, Model, Pnext);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *VPGenMultiVarObject(const char *Name, MvarMVStruct *MV, VPObjectStruct *Pnext)
{
    return MultiVarKind::Wrap(Name, MV, Pnext);
}

VPObjectStruct *VPGenVModelObject(const char *Name, VMdlVModelStruct *VModel,
                                  VPObjectStruct *Pnext)
{
    return VModelKind::Wrap(Name, VModel, Pnext);
}

VPObjectStruct *VPGenVoxelVModelObject(const char *Name, VMdlVoxelVModelStruct *Vxl,
                                       VPObjectStruct *Pnext)
{
    return VoxelVModelKind::Wrap(Name, Vxl, Pnext);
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

// Takes the number by value, for callers without a variable to point at. The address of the
// parameter is good enough because the value is copied before the call returns.
VPObjectStruct *VPGenNUMValObject(double R)
{
    return VPGenNumObject(nullptr, &R, nullptr);
}

// Takes three separate pointers, unlike VPGenPtObject, which reads one array. A null pointer
// zeroes just its own coordinate.
VPObjectStruct *VPGenPTObject(const double *x, const double *y, const double *z)
{
    return GenFromParts<PointKind>({x, y, z});
}

VPObjectStruct *VPGenVECObject(const double *x, const double *y, const double *z)
try {
    return GenFromParts<VectorKind>({x, y, z});
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// The coefficients are stored in the order given, A in slot 0 through D in slot 3, and each null
// one reads 0.
VPObjectStruct *VPGenPLANEObject(const double *A, const double *B, const double *C,
                                 const double *D)
{
    return GenFromParts<PlaneKind>({A, B, C, D});
}

// Null is passed on and ends as the unit matrix; otherwise Mat is copied and stays the caller's.
VPObjectStruct *VPGenMATObject(VornHmgnMatType Mat)
try {
    return VPGenMatObject(nullptr, Mat, nullptr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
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
try {
    return VPGenStrObject(nullptr, Str, nullptr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Makes a list of at most one element; a null First is allowed.
VPObjectStruct *VPGenLISTObject(VPObjectStruct *First)
try {
    return VPGenListObject(nullptr, First, nullptr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Coords follows the layout rules of VPGenCtlPtObject, and an invalid PtType gives null after an
// error report.
VPObjectStruct *VPGenCTLPTObject(CagdPointType PtType, const double *Coords)
try {
    return VPGenCtlPtObject(nullptr, PtType, Coords, nullptr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *VPGenTRIMSRFObject(TrimSrfStruct *TrimSrf)
{
    return VPGenTrimSrfObject(nullptr, TrimSrf, nullptr);
}

VPObjectStruct *VPGenTRIVARObject(TrivTVStruct *TV)
{
    return VPGenTrivarObject(nullptr, TV, nullptr);
}

// Both arguments are copied, so the caller keeps its name and matrix. The object itself is
// unnamed; InstancedName goes into the instance record, not into the object's name.
VPObjectStruct *VPGenINSTNCObject(const char *InstancedName, VornHmgnMatType Mat)
try {
    return VPGenInstncObject(nullptr, InstancedName, Mat, nullptr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *VPGenTRISRFObject(TrngTriangSrfStruct *TriSrf)
{
    return VPGenTriSrfObject(nullptr, TriSrf, nullptr);
}

VPObjectStruct *VPGenMODELObject(MdlModelStruct *Model)
try {
    return VPGenModelObject(nullptr, Model, nullptr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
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
