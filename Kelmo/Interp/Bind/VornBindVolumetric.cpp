// Volumetric models made by revolving, sweeping or ruling trimmed surfaces,
// objects exploded into their parts, and displacement textures over surfaces
// and meshes.
#include "VornBindVolumetric.h"

#include <cstdlib>
#include <vector>

#include "VornBindConventions.h"
#include "VornInterpErrors.h"
#include "attr.h"
#include "geom.h"
#include "mdl.h"
#include "user.h"
#include "vmdl.h"

namespace {

constexpr VornAttrIDType kFrameKindAttr = 357; // int: 1 keeps the start frame

// Lets a failed kernel call pass to the script as null instead of being wrapped in an object.
VPObjectStruct *VModelOrNull(VMdlVModelStruct *VM) { return VM ? VPGenVMODELObject(VM) : nullptr; }

} // namespace

// A list is worked through member by member with the same axis and angles, and since each member
// comes back through this function, nested lists work too. Anything that is neither a list nor a
// trimmed surface gives null.
VPObjectStruct *GenVMODELREVObject(VPObjectStruct *Obj, const double *AxisPt,
                                   const double *AxisDir, const double *Start,
                                   const double *End, const double *Rational)
{
    if (Obj->ObjType == VP_OBJ_LIST_OBJ)
        return VornBindEachMember(Obj, [&](VPObjectStruct *Member) {
            return GenVMODELREVObject(Member, AxisPt, AxisDir, Start, End, Rational);
        });
    if (Obj->ObjType != VP_OBJ_TRIMSRF)
        return nullptr;
    return VModelOrNull(VMdlOfRevAxisTrimSrf(Obj->U.TrimSrfs, AxisPt, AxisDir,
                                             *Start, *End, *Rational != 0.0));
}

// Scale and Frame may each be given in several forms, and the object type decides which kernel
// argument they fill. TrimSrf and Axis have one form only, and their union members are read as a
// trimmed surface and a curve.
VPObjectStruct *GenVMODELSWEEPObject(VPObjectStruct *TrimSrf, VPObjectStruct *Axis,
                                     VPObjectStruct *Scale, VPObjectStruct *Frame,
                                     const double *Refine)
{
    const CagdCrvStruct *axis = Axis->U.Crvs;
    // Owns the refined axis until the function returns, because the plain pointer axis may refer
    // to it during the sweep.
    VornCrvPtr refined;
    // The sign is dropped, so -3 refines like 3, and 0 sweeps along the axis as given.
    const int refine = std::abs(VornBindRound(*Refine));
    if (refine > 0) {
        refined.reset(CagdSweepAxisRefine(axis, nullptr, refine));
        if (!refined)
            return nullptr;
        axis = refined.get();
    }
    // A scale curve leaves the number at 1.0, and a number leaves the curve null. Any other object
    // means no scaling curve and a factor of 1.0.
    const CagdCrvStruct *scaleCrv = Scale->ObjType == VP_OBJ_CURVE ? Scale->U.Crvs : nullptr;
    const double scale = Scale->ObjType == VP_OBJ_NUMERIC ? Scale->U.R : 1.0;
    const void *frame = nullptr;
    // Kind 2 goes with a frame curve. Otherwise the kind is 1, with a vector or with null.
    int frameKind = 1;
    if (Frame->ObjType == VP_OBJ_CURVE) {
        frame = Frame->U.Crvs;
        frameKind = 2;
    } else {
        if (Frame->ObjType == VP_OBJ_VECTOR)
            frame = Frame->U.Vec;
        // The attribute can turn kind 1 into 0, with or without a vector. It is not consulted for
        // a frame curve.
        if (AttrIDGetIntAttrib(Frame->Attr, kFrameKindAttr) == 1)
            frameKind = 0;
    }
    return VModelOrNull(
        VMdlSweepTrimSrf(TrimSrf->U.TrimSrfs, axis, scaleCrv, scale, frame, frameKind));
}

VPObjectStruct *GenRuledVMdlObject(VPObjectStruct *TrimSrf, VPObjectStruct *Srf,
                                   const double *AsVModel)
{
    VMdlVModelStruct *vm = VMdlRuledTrimSrf(TrimSrf->U.TrimSrfs, Srf->U.Srfs, 2, 2);
    if (vm == nullptr)
        return nullptr;
    if (VornBindRound(*AsVModel) != 0)
        return VPGenVMODELObject(vm);
    // The boundary model of the volume alone.
    MdlModelStruct *bndry = VMdlGetBndryVElement(vm, 0);
    // The boundary belongs to the volumetric model, so it is copied before that model is freed.
    // With no boundary the model is still freed and the result is null.
    MdlModelStruct *copy = bndry != nullptr ? MdlModelCopy(bndry) : nullptr;
    VMdlVModelFree(vm);
    return copy != nullptr ? VPGenMODELObject(copy) : nullptr;
}

VPObjectStruct *VornExplodeObject(VPObjectStruct *Obj, const double *Mode, const double *Dir,
                                  const double *Amount, const double *Center,
                                  const double *Flags)
{
    // Flags is a reserved word of the kernel: passed on, it changes nothing.
    return GMObjExplodeObject(Obj, VornBindRound(*Mode), Dir, *Amount, Center,
                              VornBindRound(*Flags));
}

// Each kind of geometry has its own kernel call, and only the two surface calls take the extra
// zero at the end.
VPObjectStruct *EvalDDMForSrf(VPObjectStruct *Obj, VPObjectStruct *Texture, const double *A,
                              const double *B, const double *N)
{
    const int n = VornBindRound(*N);
    switch (Obj->ObjType) {
    case VP_OBJ_SURFACE:
        return UserDDMPolysOverSrf(Obj->U.Srfs, Texture, *A, *B, n, 0);
    case VP_OBJ_TRIMSRF:
        return UserDDMPolysOverTrimmedSrf(Obj->U.TrimSrfs, Texture, *A, *B, n, 0);
    case VP_OBJ_POLY:
        // A polyline object leaves the switch here and ends at the same message as an unsupported
        // type.
        if (VP_IS_POLYGON_OBJ(Obj))
            return UserDDMPolysOverPolys(Obj, Texture, *A, *B, n);
        break;
    default:
        break;
    }
    VornNonFatalError("Expecting either a polygonal mesh or a (trimmed) surface.");
    return nullptr;
}
