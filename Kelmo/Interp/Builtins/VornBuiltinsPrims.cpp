// Primitive built-ins of the script language.
#include "VornBuiltinsPrims.h"

#include <cmath>
#include <vector>

#include "VornBuiltinsSupport.h"
#include "VornInptEval.h"
#include "VornInptEvalInternal.h"
#include "VornInterpErrors.h"
#include "VrnDspFormat.h"
#include "VornInterpState.h"
#include "prim.h"
#include "vmdl.h"

namespace
{

// These built-ins turn script arguments into calls of the library's shape constructors and hand
// back the new object, or null when none was made. Those that depend on the primitive resolution
// set it immediately before the constructor runs, and many pass the result through Solid, which
// prints a message for a null. GenGBOXObject differs in that it receives its arguments unevaluated
// and evaluates them itself. The two extrusions choose a constructor by the kind of object they
// are given, so the kind of the result follows from the input.
constexpr double kSameAngle = 1e-14;

// Solids built after the resolution is set; a failure writes Message.
VPObjectStruct *Solid(VPObjectStruct *Obj, const char *Message)
{
    if (Obj == nullptr)
        VornInterpPutStr(Message);
    return Obj;
}

// Drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2. Converting a double that does not
// fit an int is undefined in C++, so the value is first held within plus or minus 1e9 (3e12 gives
// 1000000000), and infinities and NaN give 0.
int Truncated(double Value)
{
    return std::isfinite(Value) ? static_cast<int>(std::fmax(std::fmin(std::trunc(Value), 1e9), -1e9))
                                : 0;
}

// The arguments of GBOX: evaluated in order, each a point or a vector.
bool GBoxPoints(VornInptPrsrTreeStruct *ArgList, int Count, std::vector<std::vector<double>> &Pts)
{
    // The argument functions expect a call node, so a temporary one is set up whose right side is
    // the argument list.
    VornInptPrsrTreeStruct call{};
    call.RightArg = ArgList;
    VornEvalCtx ctx;
    ctx.Depth = kVornEvalCondDepth;
    for (int i = 0; i < Count; ++i) {
        // A null node means the evaluation gave nothing, and the function stops without adding a
        // message of its own. Later arguments are then not evaluated.
        VornInptPrsrTreeStruct *node = InptEvalEvalTree(InptPrsrGetArg(&call, i, Count), ctx);
        if (node == nullptr)
            return false;
        const VPObjectStruct *obj = node->ValueObj;
        if (obj == nullptr || (obj->ObjType != VP_OBJ_POINT && obj->ObjType != VP_OBJ_VECTOR)) {
            InptEvalRaise(IE_ERR_TYPE_MISMATCH, "Vector data expected");
            return false;
        }
        // Points and vectors are both read through U.Pt, and the three coordinates are copied so
        // that they no longer depend on the evaluated node.
        Pts.emplace_back(obj->U.Pt, obj->U.Pt + 3);
    }
    return true;
}

} // namespace

VPObjectStruct *GenBOXObject(const double *Pt, const double *WidthX, const double *WidthY,
                             const double *WidthZ)
{
    // The constructor runs while the argument of Solid is being evaluated, so the resolution has
    // to be set in a statement of its own before it. The other solids below follow the same order.
    VornSetPrimResolution();
    return Solid(PrimGenBOXObject(Pt, *WidthX, *WidthY, *WidthZ),
                 "Invalid parameters to BOX primitive\n");
}

// Four arguments build the box with the primitive constructor; six or eight are taken as corner
// points and build a trivariate instead.
VPObjectStruct *GenGBOXObject(VornInptPrsrTreeStruct *ArgList)
{
    VornInptPrsrTreeStruct call{};
    call.RightArg = ArgList;
    const int count = InptPrsrCountArgs(&call);
    // The count is checked before anything is evaluated, so a call with the wrong number of
    // arguments has no side effects from them.
    if (count != 4 && count != 6 && count != 8) {
        VornInterpPrintf("Expected 4/6/8 points/vectors, found %d.n", count);
        return nullptr;
    }
    std::vector<std::vector<double>> pts;
    if (!GBoxPoints(ArgList, count, pts))
        return nullptr;
    if (count == 4) {
        VornSetPrimResolution();
        return Solid(PrimGenGBOXObject(pts[0].data(), pts[1].data(), pts[2].data(), pts[3].data()),
                     "Invalid parameters to GBOX primitive\n");
    }
    // With six arguments only the first six rows are filled, and those go to the six-corner
    // constructor. The last two rows hold values only when eight were given.
    double corners[8][3];
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < 3; ++k)
            corners[i][k] = pts[i][k];
    TrivTVStruct *tv = count == 6 ? TrivNSPrimGenBox2(corners, 3) : TrivNSPrimGenBox(corners);
    return tv != nullptr ? VPGenTRIVARObject(tv) : nullptr;
}

VPObjectStruct *GenCONEObject(const double *Pt, const double *Dir, const double *Radius,
                              const double *Caps)
{
    VornSetPrimResolution();
    return Solid(PrimGenCONEObject(Pt, Dir, *Radius, Truncated(*Caps)),
                 "Invalid parameters to CONE primitive\n");
}

VPObjectStruct *GenCONE2Object(const double *Pt, const double *Dir, const double *Radius1,
                               const double *Radius2, const double *Caps)
{
    VornSetPrimResolution();
    return Solid(PrimGenCONE2Object(Pt, Dir, *Radius1, *Radius2, Truncated(*Caps)),
                 "Invalid parameters to CONE2 primitive\n");
}

VPObjectStruct *GenCYLINObject(const double *Pt, const double *Dir, const double *Radius,
                               const double *Caps)
{
    VornSetPrimResolution();
    return Solid(PrimGenCYLINObject(Pt, Dir, *Radius, Truncated(*Caps)),
                 "Invalid parameters to CYLIN primitive\n");
}

VPObjectStruct *GenSPHEREObject(const double *Center, const double *Radius)
{
    VornSetPrimResolution();
    return Solid(PrimGenSPHEREObject(Center, *Radius), "Invalid parameters to SPHERE primitive\n");
}

VPObjectStruct *GenTORUSObject(const double *Center, const double *Normal, const double *Rmajor,
                               const double *Rminor)
{
    VornSetPrimResolution();
    return Solid(PrimGenTORUSObject(Center, Normal, *Rmajor, *Rminor),
                 "Invalid parameters to TORUS primitive\n");
}

// The result does not pass through Solid, so a null comes back without a message from here.
VPObjectStruct *GenPOLYDISKObject(const double *Normal, const double *Trans, const double *Radius)
{
    VornSetPrimResolution();
    return PrimGenPOLYDISKObject(Normal, Trans, *Radius);
}

VPObjectStruct *GenPOLYGONObject(VPObjectStruct *PtList, const double *Kind)
{
    return PrimGenPOLYGONObject(PtList, VornRoundToInt(*Kind));
}

VPObjectStruct *GenObjectFromPolyList(VPObjectStruct *PolyList)
{
    return PrimGenObjectFromPolyList(PolyList);
}

VPObjectStruct *GenCROSSECObject(VPObjectStruct *Obj) { return PrimGenCROSSECObject(Obj); }

VPObjectStruct *GenSURFREVObject(VPObjectStruct *Cross)
{
    VornSetPrimResolution();
    return PrimGenSURFREVObject(Cross);
}

VPObjectStruct *GenSURFREVAxisObject(VPObjectStruct *Cross, const double *Axis)
{
    VornSetPrimResolution();
    return PrimGenSURFREVAxisObject(Cross, Axis);
}

VPObjectStruct *GenSURFREV2Object(VPObjectStruct *Cross, const double *Start, const double *End)
{
    // Angles closer than 1e-14 count as equal, so 90 and 90 are refused. From 64 upward
    // neighbouring doubles lie further apart than that, so for such angles the test amounts to
    // exact equality.
    if (std::fabs(*Start - *End) < kSameAngle) {
        VornNonFatalError("Start angle must be different than end angle.");
        return nullptr;
    }
    VornSetPrimResolution();
    return PrimGenSURFREV2Object(Cross, *Start, *End);
}

VPObjectStruct *GenSURFREV2AxisObject(VPObjectStruct *Cross, const double *Start,
                                      const double *End, const double *Axis)
{
    VornSetPrimResolution();
    return PrimGenSURFREV2AxisObject(Cross, *Start, *End, Axis);
}

// A list is extruded member by member into a list of the same nesting, and an empty list gives an
// empty list. A surface becomes a trivariate, a trimmed surface a volumetric model or a boundary
// model, and other kinds go to the general primitive constructor.
VPObjectStruct *GenEXTRUDEObject(VPObjectStruct *Obj, const double *Dir, const double *Number)
{
    switch (Obj->ObjType) {
    case VP_OBJ_LIST_OBJ: {
        VPObjectStruct *list = VPGenLISTObject(nullptr);
        for (int i = 0; VPObjectStruct *member = VPListObjectGet(Obj, i); ++i) {
            VPObjectStruct *extruded = GenEXTRUDEObject(member, Dir, Number);
            if (extruded == nullptr) {
                // One failing member fails the whole list: the members extruded so far are freed
                // with it, and an enclosing list does the same in turn.
                VPFreeObject(list);
                return nullptr;
            }
            VPListObjectAppend(list, extruded);
        }
        return list;
    }
    case VP_OBJ_SURFACE: {
        TrivTVStruct *tv = TrivExtrudeTV(Obj->U.Srfs, Dir, VornRoundToInt(*Number));
        return tv != nullptr ? VPGenTRIVARObject(tv) : nullptr;
    }
    case VP_OBJ_TRIMSRF: {
        VMdlVModelStruct *vmodel = VMdlExtrudeTrimSrf(Obj->U.TrimSrfs, Dir, *Number);
        if (vmodel == nullptr)
            return nullptr;
        // A Number that rounds to 0 asks for the boundary alone; any other value returns the
        // volumetric model itself.
        if (VornRoundToInt(*Number) != 0)
            return VPGenVMODELObject(vmodel);
        MdlModelStruct *boundary = VMdlGetBndryVElement(vmodel, 0);
        // The boundary is copied before the volumetric model is freed, so the returned model does
        // not rely on memory that is about to go.
        MdlModelStruct *model = boundary != nullptr ? MdlModelCopy(boundary) : nullptr;
        VMdlVModelFree(vmodel);
        return model != nullptr ? VPGenMODELObject(model) : nullptr;
    }
    default:
        VornSetPrimResolution();
        return PrimGenEXTRUDEObject(Obj, Dir, VornRoundToInt(*Number));
    }
}

// The twist adds one parametric direction: a curve becomes a surface and a surface a trivariate.
// Other kinds give null without a message, and a row count that fails the check ends the call
// before the kind is looked at.
VPObjectStruct *GenZTwistEXTRUDEObject(VPObjectStruct *Obj, const double *Number,
                                       const double *Angle)
{
    int number = 0;
    if (!VornCountWithinCeiling(*Number, "ZTEXTRUDE", "rows", number))
        return nullptr;
    if (Obj->ObjType == VP_OBJ_CURVE) {
        CagdSrfStruct *srf = CagdZTwistExtrudeSrf(Obj->U.Crvs, number, *Angle);
        return srf != nullptr ? VPGenSRFObject(srf) : nullptr;
    }
    if (Obj->ObjType == VP_OBJ_SURFACE) {
        TrivTVStruct *tv = TrivZTwistExtrudeSrf(Obj->U.Srfs, number, *Angle);
        return tv != nullptr ? VPGenTRIVARObject(tv) : nullptr;
    }
    return nullptr;
}
