// Micro-structure tiles: the operation code picks a tile kind, the list
// carries its parameters in a fixed order; every kind ends in one kernel
// builder whose object is the value.
#include "VornBindMicroTiles.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include "VornBindConventions.h"
#include "VornBuiltinsSupport.h"
#include "VornInterpErrors.h"
#include "user_micro.h"
#include "user_tile_pack.h"

// Named: the room compiles its files in batches.
namespace bind_micro_tiles {

// Turns a numeric tile code and a parameter list into a tile object. MicroStructGenTile rounds the
// code and calls the matching builder, which fetches the list members by expected type, checks
// what types alone can't express, and passes plain numbers to the kernel. Num and Rnd read members
// by position, so a builder's type list and its indexes must change together. Nested face lists go
// through ReadFace or ReadAuxetic into kernel records first. A builder that refuses its input
// returns null, and no state is kept between calls.
constexpr const char *kTile = "MicroTile";
constexpr const char *kFace = "MicroTileFace";
constexpr int NM = VP_OBJ_NUMERIC;
constexpr int LS = VP_OBJ_LIST_OBJ;
constexpr int PT = VP_OBJ_POINT;

using Members = std::unique_ptr<VPObjectStruct *[]>;

// The returned array belongs to the caller, but freeing it releases only the array of pointers,
// not the objects they point to. The result is null when the list doesn't match Types, so each
// caller tests it before using an index.
Members Fetch(const VPObjectStruct *List, std::initializer_list<int> Types, const char *Name)
{
    const std::vector<int> types(Types);
    return Members(
        FetchTypedListParams(List, types.data(), static_cast<int>(types.size()), Name));
}

// The Count numbers of List into Out (the typed-list messages under Name).
bool Numbers(const VPObjectStruct *List, int Count, double *Out, const char *Name)
{
    // One numeric type per expected member is built here, because Count is known only at run time
    // and Fetch takes a fixed list.
    const std::vector<int> types(static_cast<size_t>(Count), NM);
    Members m(FetchTypedListParams(List, types.data(), Count, Name));
    if (!m)
        return false;
    for (int i = 0; i < Count; ++i)
        Out[i] = m[i]->U.R;
    return true;
}

// The numbers of a list of exactly Count numeric members, without a message
// (the caller reports its own).
bool PlainNumbers(const VPObjectStruct *List, int Count, double *Out)
{
    if (List->ObjType != LS || VPListObjectLength(List) != Count)
        return false;
    // Out is filled as the loop goes, so after a false result its leading entries may already be
    // overwritten and must not be used.
    for (int i = 0; i < Count; ++i) {
        const VPObjectStruct *v = VPListObjectGet(List, i);
        if (v->ObjType != NM)
            return false;
        Out[i] = v->U.R;
    }
    return true;
}

double Num(const Members &M, int I)
{
    return M[I]->U.R;
}

int Rnd(const Members &M, int I)
{
    return VornBindRound(M[I]->U.R);
}

// A tile-face list of eight members into the kernel's face record.
bool ReadFace(const VPObjectStruct *List, UserMicroTileBndryPrmStruct &Face)
{
    // The record is reset first, so the optional parts left out of the list (widths, face centre,
    // helix) stay zero in the kernel call.
    Face = UserMicroTileBndryPrmStruct{};
    Members m = Fetch(List, {NM, NM, NM, NM, NM, LS, LS, LS}, kFace);
    if (!m)
        return false;
    Face.OuterRadius = Num(m, 0);
    Face.InnerRadius = Num(m, 1);
    Face.YScale = Num(m, 2);
    Face.Circular = Rnd(m, 3);
    const int widths = VPListObjectLength(m[5]);
    // The boundary widths are all or nothing: four numbers fill Bndry in order, an empty list
    // keeps the zeros, and another length refuses the face.
    if (widths == 4) {
        for (int i = 0; i < 4; ++i) {
            const VPObjectStruct *w = VPListObjectGet(m[5], i);
            if (w->ObjType != NM) {
                VornNonFatalError("%s: expected a numeric boundary width value.\n", kFace);
                return false;
            }
            Face.Bndry[i] = w->U.R;
        }
    } else if (widths != 0) {
        VornNonFatalError("%s: expected 4 boundary width values (or none).\n", kFace);
        return false;
    }
    // The fifth member is clamped to the range 0 to 1 before it is stored: 1.5 becomes 1, -0.2
    // becomes 0 and 0.4 stays. The comparison with 0 also turns a NaN into 0.
    const double bulk = std::min(Num(m, 4), 1.0);
    Face.BndryShape = bulk > 0 ? bulk : 0;
    // Centre and helix lists may be empty; the length test comes first so that an empty list is
    // accepted without a message, while a non-empty one must yield three numbers.
    if (VPListObjectLength(m[6]) != 0 && !Numbers(m[6], 3, Face.FaceCenter, kFace))
        return false;
    if (VPListObjectLength(m[7]) != 0 && !Numbers(m[7], 3, Face.HelixPrms, kFace))
        return false;
    return true;
}

// M must hold face lists in its first Count positions, and Faces needs room for Count records.
// Reading stops at the first bad face, leaving the later records unset, so callers drop the whole
// tile on false.
bool ReadFaces(const Members &M, int Count, UserMicroTileBndryPrmStruct *Faces)
{
    for (int i = 0; i < Count; ++i)
        if (!ReadFace(M[i], Faces[i]))
            return false;
    return true;
}

// One row ties a tiling code to its kernel functions, so the plain and dual builders share a
// single lookup.
struct SemiRegular {
    int Code;
    VPObjectStruct *(*Primal)(int, double);
    VPObjectStruct *(*Dual)(int, double, double, double);
    int (*Neighbours)(VPObjectStruct *); // null: the tiling has no neighbour bands
};

// A new tiling needs a row here and its code in the error text of FindSemiRegular, which spells
// out the supported codes by hand.
constexpr SemiRegular kSemiRegular[] = {
    {848, UserTile2DSemi848, UserTile2DSemi848D, UserTile2DSemi848DSetRectNeighborsAttrib},
    {1246, UserTile2DSemi1246, UserTile2DSemi1246D, UserTile2DSemi1246DSetRectNeighborsAttrib},
    {4346, UserTile2DSemi4346, UserTile2DSemi4346D, UserTile2DSemi4346DSetRectNeighborsAttrib},
    {6363, UserTile2DSemi6363, UserTile2DSemi6363D, UserTile2DSemi6363DSetRectNeighborsAttrib},
    {12312, UserTile2DSemi12312, UserTile2DSemi12312D,
     UserTile2DSemi12312DSetRectNeighborsAttrib},
    {33336, UserTile2DSemi33336, UserTile2DSemi33336D, nullptr},
    {43433, UserTile2DSemi43433, UserTile2DSemi43433D,
     UserTile2DSemi43433DSetRectNeighborsAttrib},
    {44333, UserTile2DSemi44333, UserTile2DSemi44333D,
     UserTile2DSemi44333DSetRectNeighborsAttrib},
};

// Returns a pointer into the static table, so the caller never frees it. Dual affects only the
// wording of the message, as both kinds are searched by the same codes.
const SemiRegular *FindSemiRegular(int Code, bool Dual)
{
    for (const SemiRegular &s : kSemiRegular)
        if (s.Code == Code)
            return &s;
    VornNonFatalError("%s: Invalid 2D semi-regular %stile type requested.\n\tOnly 848, 1246, "
                      "4346, 6363, 12312, 33336, 43433 and 44333 are supported.\n",
                      kFace, Dual ? "dual " : "");
    return nullptr;
}

VPObjectStruct *Cross(const VPObjectStruct *Params)
{
    Members m = Fetch(Params, {LS, LS, LS, LS, LS, LS, NM}, kTile);
    UserMicroTileBndryPrmStruct f[6];
    // The null test must stay first: ReadFaces indexes m without checking it. The same order is
    // used in Bifurcate.
    if (!m || !ReadFaces(m, 6, f))
        return nullptr;
    // The seventh member is truncated rather than rounded as integers are elsewhere here, so 2.7
    // is passed as 2.
    return UserMicro3DCrossTile(&f[0], &f[1], &f[2], &f[3], &f[4], &f[5],
                                VornBindTrunc(Num(m, 6)), nullptr);
}

VPObjectStruct *Bifurcate(const VPObjectStruct *Params)
{
    Members m = Fetch(Params, {LS, LS, LS, NM, NM, NM}, kTile);
    UserMicroTileBndryPrmStruct f[3];
    if (!m || !ReadFaces(m, 3, f))
        return nullptr;
    return UserMicroBifurcate1to2Tile(&f[0], &f[1], &f[2], Num(m, 3), Num(m, 4), Rnd(m, 5),
                                      nullptr);
}

VPObjectStruct *Semi(const VPObjectStruct *Params)
{
    Members m = Fetch(Params, {NM, NM, NM}, kTile);
    if (!m)
        return nullptr;
    const SemiRegular *s = FindSemiRegular(Rnd(m, 0), false);
    // The table row supplies the function, and the second and third members are its arguments, the
    // second rounded to an integer.
    return s != nullptr ? s->Primal(Rnd(m, 1), Num(m, 2)) : nullptr;
}

VPObjectStruct *SemiDual(const VPObjectStruct *Params)
{
    const int n = VPListObjectLength(Params);
    if (Params->ObjType != LS || n < 5 || n > 7) {
        VornNonFatalError("%s: expected a list of either 5, 6 or 7 elemnts, for 3D/2D "
                          "semi-regular dual tiles.\n",
                          kTile);
        return nullptr;
    }
    double v[7];
    if (!Numbers(Params, n, v, kTile))
        return nullptr;
    const SemiRegular *s = FindSemiRegular(VornBindRound(v[0]), true);
    if (s == nullptr)
        return nullptr;
    // The dual is held by an owner because it may serve only as input to the packing below, in
    // which case it is freed when the function returns.
    VornObjPtr dual(s->Dual(VornBindRound(v[1]), v[2], v[3], v[4]));
    // The test for five members must precede the look at v[5], which is filled only for six or
    // more. Packing happens when the sixth number rounds to 1; otherwise the single dual is handed
    // over, or null if the kernel made none.
    if (!dual || n == 5 || VornBindRound(v[5]) != 1)
        return dual.release();
    // The seventh number is the count for the packing and defaults to 1, so a list of six ending
    // in 1 packs with a count of 1.
    const int count = n == 7 ? VornBindRound(v[6]) : 1;
    VPObjectStruct *macro = UserPackTileCreateRectangularTile(dual.get(), count);
    // If packing fails, the result falls back to the unpacked dual instead of null, so the caller
    // still gets a tile.
    if (macro == nullptr)
        return dual.release();
    // The status returned by the neighbour function is ignored, so the packed tile is returned
    // whatever it reports.
    if (s->Neighbours != nullptr)
        s->Neighbours(macro);
    return macro;
}

VPObjectStruct *Spring(const VPObjectStruct *Params)
{
    Members m = Fetch(Params, {NM, PT, LS, NM}, kTile);
    if (!m)
        return nullptr;
    const int order = Rnd(m, 0);
    if (order != 2 && order != 3) {
        VornNonFatalError("%s: Invalid spring order requested.\n\tOnly linear (2) or "
                          "quadratic (3) orders are supported.\n",
                          kFace);
        return nullptr;
    }
    double widths[4];
    if (!Numbers(m[2], 4, widths, kTile))
        return nullptr;
    const double *p = m[1]->U.Pt;
    return UserMicroZSpringTile(order, p[0], p[1], p[2], widths, Num(m, 3));
}

VPObjectStruct *Diagonal(const VPObjectStruct *Params)
{
    Members m = Fetch(Params, {NM, LS, NM, NM, LS}, kTile);
    if (!m)
        return nullptr;
    const int n = VPListObjectLength(m[1]);
    if (n != 1 && n != 3 && n != 8 && n != 10) {
        VornNonFatalError("%s: Invalid number of corner sizes - expected 1, 3, 8 or 10.\n", kFace);
        return nullptr;
    }
    // The kernel is given ten corner values whatever the list length; zero initialisation covers
    // the last two when the list has only one or eight numbers.
    double given[10], corners[10] = {};
    if (!Numbers(m[1], n, given, kTile))
        return nullptr;
    // Eight or ten numbers are copied as they stand. A shorter list repeats its first number over
    // the first eight slots, and with three numbers the other two go last: (0.2, 0.1, 0.3) gives
    // eight times 0.2, then 0.1 and 0.3.
    if (n >= 8) {
        std::copy(given, given + n, corners);
    } else {
        std::fill(corners, corners + 8, given[0]);
        if (n == 3)
            corners[8] = given[1], corners[9] = given[2];
    }
    double skin[2] = {0, 0};
    const int skins = VPListObjectLength(m[4]);
    // PlainNumbers is used because it stays silent, so a wrong length and a non-numeric member
    // both give the one message below. An empty list keeps both thicknesses at 0.
    if (skins != 0 && !PlainNumbers(m[4], 2, skin)) {
        VornNonFatalError("%s: Invalid number of ZSkin thicknesses - expected 0 or 2.\n", kFace);
        return nullptr;
    }
    return UserMicroDiagTile1(Num(m, 0), corners, Num(m, 2), Num(m, 3), skin, nullptr);
}

// A face list of two (kind, a) or three (kind, a, b) numbers; false without
// a message for another length, as the tile then has no meaning.
bool ReadAuxetic(const VPObjectStruct *List, UserMicroAuxeticPrmStruct &Face)
{
    Face = UserMicroAuxeticPrmStruct{};
    const int n = VPListObjectLength(List);
    // The zeros supply the third value when the list has two numbers: (1, 0.3) gives HasOutJoint
    // 1, InnerJointDiam 0.3 and PoissonRatio 0.
    double v[3] = {0, 0, 0};
    if ((n != 2 && n != 3) || !Numbers(List, n, v, kTile))
        return false;
    Face.HasOutJoint = VornBindRound(v[0]);
    Face.InnerJointDiam = v[1];
    Face.PoissonRatio = v[2];
    return true;
}

VPObjectStruct *Auxetic(const VPObjectStruct *Params)
{
    // The list length selects the layout: five members mean one face list shared by all six sides
    // plus four numbers, and other lengths are fetched as six face lists plus four numbers.
    const bool shared = VPListObjectLength(Params) == 5;
    Members m = shared ? Fetch(Params, {LS, NM, NM, NM, NM}, kTile)
                       : Fetch(Params, {LS, LS, LS, LS, LS, LS, NM, NM, NM, NM}, kTile);
    if (!m)
        return nullptr;
    UserMicroAuxeticPrmStruct f[6];
    if (shared) {
        // The one face is a list of three numbers.
        Members k = Fetch(m[0], {NM, NM, NM}, kTile);
        if (!k)
            return nullptr;
        f[0] = UserMicroAuxeticPrmStruct{};
        f[0].HasOutJoint = Rnd(k, 0), f[0].InnerJointDiam = Num(k, 1), f[0].PoissonRatio = Num(k, 2);
        std::fill(f + 1, f + 6, f[0]);
    } else {
        for (int i = 0; i < 6; ++i)
            if (!ReadAuxetic(m[i], f[i]))
                return nullptr;
    }
    // Index of the first number after the faces, so one kernel call serves both layouts: the
    // numbers sit at 1 to 4 when the face is shared and at 6 to 9 otherwise.
    const int s = shared ? 1 : 6;
    return UserMicroAuxeticTile(&f[0], &f[1], &f[2], &f[3], &f[4], &f[5], Rnd(m, s),
                                Num(m, s + 1), Rnd(m, s + 2), Num(m, s + 3), nullptr);
}

VPObjectStruct *BiStable(const VPObjectStruct *Params)
{
    // A value that isn't a list counts as length 0, so it falls into the same refusal as a wrong
    // length.
    const int n = Params->ObjType == LS ? VPListObjectLength(Params) : 0;
    if (n != 6 && n != 7) {
        VornNonFatalError("%s: expected a list of 5 or 6 elemnts, for 3D/2D bistable tile.\n",
                          kTile);
        return nullptr;
    }
    // Six members select the 3D tile and seven the 2D one, which takes one more number. In both
    // the dimension list comes last, at index n - 1.
    Members m = n == 6 ? Fetch(Params, {NM, NM, NM, NM, NM, LS}, kTile)
                       : Fetch(Params, {NM, NM, NM, NM, NM, NM, LS}, kTile);
    if (!m)
        return nullptr;
    const int dims = VPListObjectLength(m[n - 1]);
    double w[3];
    if ((dims != 2 && dims != 3) || !PlainNumbers(m[n - 1], dims, w)) {
        VornNonFatalError("%s: expected a list of 2 or 3 dimensions.\n", kTile);
        return nullptr;
    }
    // With two dimensions given, the third is taken from the first parameter, so w is complete
    // before either kernel call.
    if (dims == 2)
        w[2] = Num(m, 0);
    if (n == 6)
        return UserMicroBiStableTile3D(Num(m, 0), Num(m, 1), Num(m, 2), Num(m, 3), Num(m, 4), w[0],
                                       w[1], w[2], nullptr);
    return UserMicroBiStableTile2D(Num(m, 0), Num(m, 1), Num(m, 2), Num(m, 3), Num(m, 4), Num(m, 5),
                                   w[0], w[1], w[2], nullptr);
}

VPObjectStruct *Rag(const VPObjectStruct *Params)
{
    Members m = Fetch(Params, {NM, NM, NM}, kTile);
    return m ? UserMicro4SidedTextureRagTile(Num(m, 0), Rnd(m, 1), Rnd(m, 2)) : nullptr;
}

VPObjectStruct *TwistShear(const VPObjectStruct *Params)
{
    Members m = Fetch(Params, {NM, NM, NM, NM, NM, NM}, kTile);
    return m ? UserMicroMakeTwistShearTile(Num(m, 0), Num(m, 1), Num(m, 2), Num(m, 3), Num(m, 4),
                                           Num(m, 5), nullptr)
             : nullptr;
}

VPObjectStruct *Bending(const VPObjectStruct *Params)
{
    Members m = Fetch(Params, {LS, NM, NM, NM}, kTile);
    if (!m)
        return nullptr;
    const VPObjectStruct *d0 = VPListObjectGet(m[0], 0);
    // The second member is asked for only when a first exists. Members after the second are
    // ignored.
    const VPObjectStruct *d1 = d0 != nullptr ? VPListObjectGet(m[0], 1) : nullptr;
    if (d0 == nullptr || d1 == nullptr || d0->ObjType != NM || d1->ObjType != NM) {
        VornNonFatalError("%s: expected a list of 2 dims.\n", kTile);
        return nullptr;
    }
    const double dims[2] = {d0->U.R, d1->U.R};
    return UserMicroBendingTile(dims, Num(m, 1), Rnd(m, 2), Rnd(m, 3), nullptr);
}

VPObjectStruct *Collapse(const VPObjectStruct *Params)
{
    Members m = Fetch(Params, {NM, NM, NM, NM, LS}, kTile);
    if (!m)
        return nullptr;
    double helix[3] = {0, 0, 0};
    const int n = VPListObjectLength(m[4]);
    if (n == 3) {
        for (int i = 0; i < 3; ++i) {
            const VPObjectStruct *h = VPListObjectGet(m[4], i);
            // A non-numeric member counts as 0 here and doesn't refuse the tile, while a length
            // other than 0 or 3 does.
            helix[i] = h->ObjType == NM ? h->U.R : 0;
        }
    } else if (n != 0) {
        VornNonFatalError("%s: expected 3 numeric parameters for HelicalArms.\n", kTile);
        return nullptr;
    }
    return UserMicroBiStableCollapse2D(Num(m, 0), Num(m, 1), Num(m, 2), Num(m, 3), helix, nullptr);
}

VPObjectStruct *CollapseXY(const VPObjectStruct *Params)
{
    Members m = Fetch(Params, {NM, NM, NM}, kTile);
    return m ? UserMicroBiStableCollapse2DXY(Num(m, 0), Num(m, 1), Num(m, 2), nullptr) : nullptr;
}

} // namespace bind_micro_tiles

// Code is rounded before the switch, so 6.8 selects case 7. The case numbers are what callers
// pass, so renumbering them changes the meaning of existing calls. An unknown code reports a
// message and gives null.
VPObjectStruct *MicroStructGenTile(const double *Code, VPObjectStruct *Params)
{
    using namespace bind_micro_tiles;
    switch (VornBindRound(*Code)) {
    case 1: return Cross(Params);
    case 2: return Bifurcate(Params);
    case 3: return Semi(Params);
    case 4: return SemiDual(Params);
    case 5: return Spring(Params);
    case 6: return Diagonal(Params);
    case 7: return Auxetic(Params);
    case 8: return BiStable(Params);
    case 9: return Rag(Params);
    case 10: return TwistShear(Params);
    case 11: return Bending(Params);
    case 12: return Collapse(Params);
    case 13: return CollapseXY(Params);
    default:
        VornNonFatalError("%s: Invalid tile type requested.\n", kTile);
        return nullptr;
    }
}
