// Expanding scissor structures (the argument checks the kernel relies on,
// then the straight-link or the angulated-link model), spheres packed on
// surfaces and meshes, the steps of a gear design by sweeping, truss
// lattices and jigsaw puzzles.
#include "VornBindMechanisms.h"

#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <vector>

#include "VornBindConventions.h"
#include "VornBuiltinsSupport.h"
#include "VornInterpErrors.h"
#include "attr_merge.h"
#include "geom.h"
#include "mvar.h"
#include "user_hoberman.h"
#include "user_packing.h"
#include "user_puzzle.h"
#include "user_truss.h"

// Checks and converts the arguments for scissor structures, sphere packing, gear sweeping, truss
// lattices and puzzles, then leaves the construction to a kernel routine. The gear sweep alone
// keeps state: one process-wide record that VrnGear2DSweep fills, passes to UserGr2DSwpMain and
// partly empties again. Its operations therefore depend on earlier ones, and operation 7 makes the
// next equations the current ones. VornBindFreeGearSweep empties the record at reset and exit. The
// other functions do not depend on earlier calls.
VPObjectStruct *VornHoberGenExpandingMdl(VPObjectStruct *Crv, const double *Type,
                                         const double *Offset, const double *Scissors,
                                         const double *Cycles, const double *Pins,
                                         const double *Thickness, const double *A,
                                         const double *B, const double *C, const double *D)
{
    // Pins[0] is the diameter and Pins[1] the extension. The negated test also refuses equal
    // values and NaN, which a plain comparison for the wrong order would let through.
    if (!(Pins[0] < Pins[1])) {
        std::fprintf(stderr, "Pin extension must be larger than pin diameter.\n");
        return nullptr;
    }
    const int scissors = VornBindRound(*Scissors);
    // Tested after the rounding, because the rounded count is what the kernel receives.
    if (scissors <= 0) {
        std::fprintf(stderr, "Number of scissors must be positive.\n");
        return nullptr;
    }
    if (!(*Thickness > 0.0)) {
        std::fprintf(stderr, "Thickness must be positive.\n");
        return nullptr;
    }
    // The object's attributes join the curve's own (the argument changes).
    AttrMergeAttributes(&Crv->U.Crvs->Attr, Crv->Attr, TRUE);
    switch (VornBindRound(*Type)) {
    // Type 0 does not use B; type 1 takes all four trailing arguments.
    case 0:
        return UserHoberConstRadMdl(Crv->U.Crvs, *Offset, scissors, VornBindRound(*Cycles), Pins,
                                    *Thickness, *A, VornBindRound(*C), *D);
    case 1:
        return UserHoberConstAngleMdl(Crv->U.Crvs, *Offset, scissors, VornBindRound(*Cycles), Pins,
                                      *Thickness, *A, *B, VornBindRound(*C), *D);
    default:
        VornNonFatalError("Hoberman: Invalid Hoberman type - only 0 or 1.\n");
        return nullptr;
    }
}

VPObjectStruct *VornSpherePacking(VPObjectStruct *Obj, const double *Radius, const double *Seed,
                                  const double *Rounds)
{
    UserSpkBorderStruct *border = nullptr;
    // Remembers how the border was made, since each kind has its own delete function.
    bool surface = false;
    if (VP_IS_SRF_OBJ(Obj)) {
        border = UserSpkSurfObjBorderNew(Obj, 0.001, 1e-8);
        surface = true;
    }
    else if (VP_IS_POLY_OBJ(Obj) && VP_IS_POLYGON_OBJ(Obj)) {
        // The region is read as triangle fans of convex polygons: a convex
        // copy, the argument stays as it is.
        VornObjPtr convex(GMConvexPolyObject(Obj, FALSE));
        if (!convex)
            return nullptr;
        // The border is built from the convex copy, which is freed at the end of this block. The
        // first length follows the radius: 0.5 gives 1.05.
        border = UserSpkPolyObjBorderNew(convex.get(), 2.1 * *Radius, *Radius);
    }
    else {
        std::printf("Given object to pack spheres in is neither a SURFACE nor a POLYGON object.\n");
        return nullptr;
    }
    if (border == nullptr)
        return nullptr;
    // Rounds is cut to a whole number, not rounded, so 2.9 gives 2.
    VPObjectStruct *spheres = UserSpkSolveForBorder(border, *Radius, *Seed, VornBindTrunc(*Rounds));
    if (surface)
        UserSpkSurfObjBorderDelete(border);
    else
        UserSpkPolyObjBorderDelete(border);
    return spheres;
}

namespace
{

// GEAR2DSWEEP's state: zero at start, one for the process, emptied at reset
// and (by this holder) at exit.
struct GearSweepHolder {
    // Zeroed, so the free functions meet null pointers when no operation has run.
    UserGr2DSwpStruct State{};
    // The called function empties the global GearSweep, not this object, so the type suits that
    // one instance alone.
    ~GearSweepHolder() { VornBindFreeGearSweep(); }
};
GearSweepHolder GearSweep;

// Takes the array by reference to keep its length of three, and nulls each entry so that a later
// call does not free it again.
void FreeMVs(MvarMVStruct *(&MVs)[3])
{
    for (MvarMVStruct *&mv : MVs) {
        MvarMVFree(mv);
        mv = nullptr;
    }
}

// The reference lets the slot itself be nulled, so it can be freed again or refilled.
void FreeSlot(VPObjectStruct *&Slot)
{
    VPFreeObject(Slot);
    Slot = nullptr;
}

// The members of Params of the given kinds, under GEAR2DSWEEP's name.
std::unique_ptr<VPObjectStruct *[]> GearParams(const VPObjectStruct *Params,
                                               std::initializer_list<int> Kinds)
{
    // The array frees itself, while its entries stay with Params. That is why the operations copy
    // the objects they put in the record.
    const std::vector<int> kinds(Kinds);
    return std::unique_ptr<VPObjectStruct *[]>(FetchTypedListParams(
        Params, kinds.data(), static_cast<int>(kinds.size()), "Gear2DSweep"));
}

} // namespace

// Hands out the live record, not a copy, so changes made through it are seen by the next
// operation.
UserGr2DSwpStruct &VornBindGearSweepState()
{
    return GearSweep.State;
}

void VornBindFreeGearSweep()
{
    UserGr2DSwpStruct &s = GearSweep.State;
    FreeSlot(s.Obj1);
    FreeSlot(s.Obj2);
    FreeSlot(s.Obj3);
    FreeMVs(s.CrntMVs);
    FreeMVs(s.NextMVs);
    // Frees come first; this then zeroes the numbers as well, so no setting from an earlier design
    // remains.
    s = UserGr2DSwpStruct{};
}

// Each operation checks its parameters, loads the record, runs the kernel step and releases what
// is no longer needed. Bad parameters return before the record's other fields change.
VPObjectStruct *VrnGear2DSweep(const double *Operation, VPObjectStruct *Params)
{
    UserGr2DSwpStruct &s = GearSweep.State;
    // The kernel step receives nothing but the record, so the operation number has to be stored
    // there first.
    s.Operation = VornBindRound(*Operation);
    constexpr int N = VP_OBJ_NUMERIC;
    switch (s.Operation) {
    case 1: {
        auto p = GearParams(Params, {VP_OBJ_LIST_OBJ, N});
        if (!p)
            return nullptr;
        FreeSlot(s.Obj1);
        s.Obj1 = VPCopyObject(nullptr, p[0], TRUE);
        s.X1 = p[1]->U.R;
        const bool ok = UserGr2DSwpMain(&s);
        // The result is taken out of the record before the clean-up, so that it belongs to the
        // caller and a later FreeSlot cannot free it.
        VPObjectStruct *result = s.Obj2;
        s.Obj2 = nullptr;
        FreeSlot(s.Obj1);
        FreeMVs(s.CrntMVs);
        // On failure the comma expression frees whatever result was made and then yields null.
        return ok ? result : (VPFreeObject(result), nullptr);
    }
    // The curve goes in through Obj2 and the result comes out of Obj3. The number for I1 is cut to
    // a whole number.
    case 2: {
        auto p = GearParams(Params, {VP_OBJ_CURVE, N, N});
        if (!p)
            return nullptr;
        FreeSlot(s.Obj2);
        s.Obj2 = VPCopyObject(nullptr, p[0], TRUE);
        s.X2 = p[1]->U.R;
        s.I1 = VornBindTrunc(p[2]->U.R);
        const bool ok = UserGr2DSwpMain(&s);
        VPObjectStruct *result = s.Obj3;
        s.Obj3 = nullptr;
        FreeSlot(s.Obj1);
        FreeSlot(s.Obj2);
        return ok ? result : (VPFreeObject(result), nullptr);
    }
    // The surface copy lasts for this call alone; 1 reports success.
    case 3: {
        auto p = GearParams(Params, {VP_OBJ_SURFACE, N});
        if (!p)
            return nullptr;
        FreeSlot(s.Obj3);
        s.Obj3 = VPCopyObject(nullptr, p[0], TRUE);
        s.X1 = p[1]->U.R;
        const bool ok = UserGr2DSwpMain(&s);
        FreeSlot(s.Obj3);
        return ok ? VPGenNUMValObject(1.0) : nullptr;
    }
    // Sets X3 and X1 and needs no object.
    case 4: {
        auto p = GearParams(Params, {N, N});
        if (!p)
            return nullptr;
        s.X3 = p[0]->U.R;
        s.X1 = p[1]->U.R;
        return UserGr2DSwpMain(&s) ? VPGenNUMValObject(1.0) : nullptr;
    }
    // Like operation 4, with a curve added that is kept in Obj1 for this call alone.
    case 5: {
        auto p = GearParams(Params, {N, N, VP_OBJ_CURVE});
        if (!p)
            return nullptr;
        s.X3 = p[0]->U.R;
        s.X1 = p[1]->U.R;
        FreeSlot(s.Obj1);
        s.Obj1 = VPCopyObject(nullptr, p[2], TRUE);
        const bool ok = UserGr2DSwpMain(&s);
        FreeSlot(s.Obj1);
        return ok ? VPGenNUMValObject(1.0) : nullptr;
    }
    // Two real numbers, then four that are cut to whole ones.
    case 6: {
        auto p = GearParams(Params, {N, N, N, N, N, N});
        if (!p)
            return nullptr;
        s.X3 = p[0]->U.R;
        s.X2 = p[1]->U.R;
        s.I1 = VornBindTrunc(p[2]->U.R);
        s.I2 = VornBindTrunc(p[3]->U.R);
        s.I3 = VornBindTrunc(p[4]->U.R);
        s.I4 = VornBindTrunc(p[5]->U.R);
        return UserGr2DSwpMain(&s) ? VPGenNUMValObject(1.0) : nullptr;
    }
    // Params is not read. The equations are moved on even if the kernel step fails, so ok is kept
    // and reported afterwards.
    case 7: {
        const bool ok = UserGr2DSwpMain(&s);
        // The next equations become current and their fields are cleared,
        // so that a second step cannot free them twice.
        FreeMVs(s.CrntMVs);
        for (int i = 0; i < 3; i++) {
            s.CrntMVs[i] = s.NextMVs[i];
            s.NextMVs[i] = nullptr;
        }
        return ok ? VPGenNUMValObject(1.0) : nullptr;
    }
    default:
        VornNonFatalError("Gear2DSweep: Undefined operation ignored.\n");
        return nullptr;
    }
}

namespace
{
// The kernel's records as the lattice reads them.
static_assert(sizeof(UserTrussTolStruct) == 168);
// A change in the record's layout stops the build here. The two 8-byte steps, 56 to 64 to 72,
// leave no room for a field between these.
static_assert(offsetof(UserTrussTolStruct, ZeroLength) == 56);
static_assert(offsetof(UserTrussTolStruct, NodeMerge) == 64);
static_assert(offsetof(UserTrussTolStruct, Reserved2) == 72);

// The strut diameter when the list gives none: twice this times the scale.
constexpr double kTrussHalfDiameter = 1.414203562373095;
} // namespace

// Turns two parameter lists into kernel records. Spheres also sets the scale that applies to the
// strut lengths, so it is read before Truss.
VPObjectStruct *VrnTrussLatticeConstruct(VPObjectStruct *Geom, VPObjectStruct *Spheres,
                                         VPObjectStruct *Truss)
{
    if (!VP_IS_POLY_OBJ(Geom) && !VP_IS_SRF_OBJ(Geom) && !VP_IS_OLST_OBJ(Geom)) {
        VornNonFatalError(
            "Truss: Input geometry must be one of: list of points, a polygonal or surface model.\n");
        return nullptr;
    }
    constexpr int N = VP_OBJ_NUMERIC;
    double scale = 1.0;
    UserTrussSphereParamStruct sphere{};
    bool withSpheres = false;
    // The length decides the meaning: none gives scale 1 and no spheres, one number is the scale
    // alone, and a longer list must hold the five sphere values, the first of which is the scale
    // too.
    const int sphereCount = VPListObjectLength(Spheres);
    if (sphereCount == 1) {
        const VPObjectStruct *s = VPListObjectGet(Spheres, 0);
        if (!VP_IS_NUM_OBJ(s)) {
            VornNonFatalError("SphereTrussParams: Expected numerical parameter.\n");
            return nullptr;
        }
        scale = s->U.R;
    } else if (sphereCount != 0) {
        static const int kFive[5] = {N, N, N, N, N};
        std::unique_ptr<VPObjectStruct *[]> p(
            FetchTypedListParams(Spheres, kFive, 5, "SphereTrussParams"));
        if (!p)
            return nullptr;
        sphere.Scale = p[0]->U.R;
        sphere.RelDiameter = p[1]->U.R;
        sphere.Resolution = VornBindRound(p[2]->U.R);
        sphere.MinValence = p[3]->U.R;
        sphere.Reserved1 = p[4]->U.R;
        scale = p[0]->U.R;
        withSpheres = true;
    }
    // The eighth entry may be of any type, because a number there stands for no object.
    static const int kEight[8] = {N, N, N, N, N, N, N, kFetchAnyType};
    std::unique_ptr<VPObjectStruct *[]> t(FetchTypedListParams(Truss, kEight, 8, "TrussParams"));
    if (!t)
        return nullptr;
    UserTrussParamStruct truss{};
    // A given diameter is used unscaled. Zero or a negative one takes the default, which does
    // follow the scale: 0.5 gives 2 * 1.41421 * 0.5, about 1.41421.
    truss.Diameter = t[0]->U.R > 0.0 ? t[0]->U.R : 2.0 * kTrussHalfDiameter * scale;
    // The four lengths are relative to the scale: 3 with a scale of 0.5 becomes 1.5.
    truss.MaxLength = t[1]->U.R * scale;
    truss.MinLength = t[2]->U.R * scale;
    truss.EndGap = t[3]->U.R * scale;
    truss.Reserved2 = t[4]->U.R * scale;
    // Points into the Truss list without copying, so that list must outlive the kernel call.
    truss.Reserved3 = VP_IS_NUM_OBJ(t[7]) ? nullptr : t[7];
    truss.Sides = VornBindRound(t[6]->U.R);
    truss.Caps = VornBindRound(t[5]->U.R);

    UserTrussTolStruct tol{};
    // The defaults fill the whole record, so the three settings of this binding must follow them
    // or they would be overwritten.
    UserTrussDefaultTol(&tol);
    tol.ZeroLength = 0.01;
    tol.NodeMerge = 1e-6;
    tol.Reserved2 = 0.01;
    return UserTrussConstructLatticeMain(Geom, withSpheres ? &sphere : nullptr, &truss, &tol);
}

VPObjectStruct *VornJigsawPuzzle3D(VPObjectStruct *Obj, VPObjectStruct *Tile, const double *V,
                                   const double *W, const double *Number)
{
    GMBBBboxStruct box;
    // The kernel takes the tile's extent along with the tile, for a surface and for a model alike.
    GMBBComputeBboxObject(Tile, &box, FALSE);
    // A zero W keeps the heights along the surface's normal.
    const bool noW = W[0] == 0.0 && W[1] == 0.0 && W[2] == 0.0;
    if (VP_IS_SRF_OBJ(Obj)) {
        // The kernel hands its surface's attributes to the pieces: the copy's
        // surface carries the object's.
        VPObjectStruct *copy = VPCopyObject(nullptr, Obj, TRUE);
        AttrMergeAttributes(&copy->U.Srfs->Attr, Obj->Attr, TRUE);
        // The kernel wants a list of surfaces, so a list of one is built and ended with null. Its
        // owner frees it, and the copy in it, on return.
        VornObjPtr srfs(VPGenLISTObject(nullptr));
        VPListObjectInsert(srfs.get(), 0, copy);
        VPListObjectInsert(srfs.get(), 1, nullptr);
        return UserPuz3DComposeTileOverSrf(Tile, &box, srfs.get(), 1, V, noW ? nullptr : W);
    }
    // The model is passed without a copy, and Number is used in this case alone.
    if (VP_IS_MODEL_OBJ(Obj))
        return UserPuz3DComposeTileOverModel(Tile, &box, Obj->U.Mdls, V, noW ? nullptr : W,
                                             VornBindRound(*Number));
    VornNonFatalError("JigSawPuzzle: Expected a surface or a model.\n");
    return nullptr;
}
