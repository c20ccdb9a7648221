// Micro-structures: the kernel's parameter record filled from script lists
// and composed through a deformation map, or sliced level by level.
#include "VornBindMicroStruct.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "VornBindConventions.h"
#include "VornBuiltinsSupport.h"
#include "VornInterpErrors.h"
#include "expr2tree.h"
#include "geom.h"
#include "mvar.h"
#include "user_micro.h"
#include "user_micro_compose.h"
#include "user_micro_slicer.h"

// Named: the room compiles its files in batches.
namespace bind_micro_struct {

constexpr const char *kName = "MicroStrct";
constexpr int NM = VP_OBJ_NUMERIC;
constexpr int LS = VP_OBJ_LIST_OBJ;
constexpr int VC = VP_OBJ_VECTOR;
constexpr int ANY = kFetchAnyType;
// The tile's number of tiling directions.
constexpr VornAttrIDType kNumDirsAttr = 271;
// The height of a slice outline.
constexpr VornAttrIDType kSliceZAttr = 703;
// Marks the packaged parameters of type 6.
constexpr VornAttrIDType kPackagedAttr = 353;
// The expression variables of a parametric face: the parameter point, then
// the Euclidean point (the letters u, v, w and x, y, z).
constexpr int kParamVar = 20, kEuclidVar = 23;

using Members = std::unique_ptr<VPObjectStruct *[]>;

// Checks List against Types, one entry per expected member, and returns null when it does not fit.
// The result owns just the array of pointers, so whatever must outlast the script's list has to be
// copied, as the tiles are.
Members Fetch(const VPObjectStruct *List, std::initializer_list<int> Types)
{
    const std::vector<int> types(Types);
    return Members(FetchTypedListParams(List, types.data(), static_cast<int>(types.size()), kName));
}

// Turns a script number into 0 or 1, taking magnitudes below 1e-5 as zero: 0.000001 gives 0, while
// -1 and 0.5 give 1.
int Flag(double X)
{
    return std::fabs(X) >= 1e-5 ? 1 : 0;
}

// A face whose values may follow expressions in the cell's place: the plain
// values, and a tree for each of values 0, 1, 3 and 4 given as text.
struct ParamFace {
    // The context the trees are parsed in; FaceAt also writes the variable values into it before
    // evaluating them.
    VornE2TContextStruct *Ctx = nullptr;
    // Indexed by the member's position in the face list. Slot 2 stays null because the Y scale
    // must be a plain number.
    VornE2TExprNodeStruct *Trees[5] = {};
    double Values[3] = {0, 0, 0};
    int Circular = 0;
    double Widths[4] = {0, 0, 0, 0};
    double Bulk = 0;

    ParamFace() = default;
    ParamFace(const ParamFace &) = delete;
    ParamFace &operator=(const ParamFace &) = delete;
    ~ParamFace() { Clear(); }
    void Clear()
    {
        // Trees go before the context they were parsed with. The pointers are reset so that Clear
        // can run again, from a new read or from the destructor.
        for (VornE2TExprNodeStruct *&t : Trees) {
            VornE2TFreeTree(t);
            t = nullptr;
        }
        VornE2TExpr2TreeFree(Ctx);
        Ctx = nullptr;
    }
};

// The kernel record and what the handler keeps beside it: the parametric
// face the tile callback reads.
struct MicroRecord {
    // Owns what the readers put in it: the deformation map, tiles and step arrays. This is why an
    // early return after a half-finished read needs no cleanup of its own.
    UserMicroStructParamStruct P{};
    ParamFace Face;
    bool Parametric = false;

    // Copying is barred because two records would free the same kernel data, and because
    // TileCBData may hold this record's address.
    MicroRecord() = default;
    MicroRecord(const MicroRecord &) = delete;
    MicroRecord &operator=(const MicroRecord &) = delete;
    ~MicroRecord() { UserMicroStructParamFree(&P, 0); }
};

// Member K of a parametric face: a number (no tree) or a text (a tree);
// false after the messages.
bool FaceValue(const VPObjectStruct *M, int K, ParamFace &Face, double &Value)
{
    // An infinite number is refused, since VORN_INFINITY is what Value gets below to mark a member
    // given as text.
    if (M->ObjType == NM && M->U.R != VORN_INFINITY) {
        Value = M->U.R;
        return true;
    }
    if (M->ObjType == VP_OBJ_STRING) {
        Face.Trees[K] = VornE2TExpr2Tree(Face.Ctx, M->U.Str);
        if (Face.Trees[K] != nullptr) {
            Value = VORN_INFINITY;
            return true;
        }
        VornInterpPrintf("MicroTileFace: failed to parse expression %d of param. tile (error %d).\n",
                         K, VornE2TParseError(Face.Ctx));
    }
    VornInterpPrintf("MicroTileFace: failed to parse parameter %d of param. tile.\n", K);
    return false;
}

// Fills Face from six members: outer radius, inner radius, Y scale, circular flag, bulk, and a
// list of boundary widths. All but the Y scale and the widths may be expressions. On failure the
// trees parsed so far stay in Face, to be freed by its next Clear or its destructor.
bool ReadParamFace(const VPObjectStruct *List, ParamFace &Face)
{
    Members m = Fetch(List, {ANY, ANY, NM, ANY, ANY, LS});
    if (!m)
        return false;
    // The old trees must go before a new context replaces the one they belong to.
    Face.Clear();
    Face.Ctx = VornE2TExpr2TreeInit();
    if (Face.Ctx == nullptr)
        return false;
    double v3 = 0, v4 = 0;
    if (!FaceValue(m[0], 0, Face, Face.Values[0]) || !FaceValue(m[1], 1, Face, Face.Values[1]) ||
        !FaceValue(m[3], 3, Face, v3) || !FaceValue(m[4], 4, Face, v4))
        return false;
    Face.Values[2] = m[2]->U.R;
    // A flag given as an expression is stored as 0 here, and FaceAt then decides it from the
    // tree's sign at each point.
    Face.Circular = Face.Trees[3] == nullptr ? Flag(v3) : 0;
    // A bulk given as an expression stores 0: its tree gives it per cell.
    Face.Bulk = Face.Trees[4] == nullptr ? std::clamp(v4, 0.0, 1.0) : 0;
    const int widths = VPListObjectLength(m[5]);
    if (widths == 4) {
        for (int i = 0; i < 4; ++i) {
            const VPObjectStruct *w = VPListObjectGet(m[5], i);
            if (w->ObjType != NM) {
                VornNonFatalError("MicroTileFace: expected a numeric boundary width value.\n");
                return false;
            }
            Face.Widths[i] = w->U.R;
        }
    } else if (widths != 0) {
        VornNonFatalError("MicroTileFace: expected 4 boundary width values (or none).\n");
        return false;
    }
    return true;
}

// Tiling steps, one member per direction, into Steps; false after a message
// (none for an empty list).
bool ReadSteps(const VPObjectStruct *List, UserMicroTilingStepStruct *Steps, int &NumDirs)
{
    // NumDirs is written before any check, so it may be nonzero even when the read fails; callers
    // use it only after true.
    NumDirs = VPListObjectLength(List);
    if (NumDirs == 0)
        return false;
    if (NumDirs > USER_MICRO_MAX_DIRS) {
        VornNonFatalError("Microstrct: %d tiling directions given; at most %d are supported.\n",
                          NumDirs, USER_MICRO_MAX_DIRS);
        return false;
    }
    for (int d = 0; d < NumDirs; ++d) {
        const VPObjectStruct *m = VPListObjectGet(List, d);
        std::vector<double> steps;
        // A bare number is shorthand for a list of one: {4, {1, 2}} gives one step in the first
        // direction and two in the second.
        if (m->ObjType == NM) {
            steps.push_back(m->U.R);
        } else if (m->ObjType == LS) {
            const int n = VPListObjectLength(m);
            for (int i = 0; i < n; ++i) {
                const VPObjectStruct *s = VPListObjectGet(m, i);
                // On failure here, the directions before d already hold allocated arrays. They are
                // left in Steps, and the caller has to free them.
                if (s == nullptr || s->ObjType != NM) {
                    VornNonFatalError("Microstrct: Expected a numeric object in reading "
                                      "tiling-steps.\n");
                    return false;
                }
                steps.push_back(s->U.R);
            }
        } else {
            VornNonFatalError("Microstrct: Expected a list or numeric object in reading "
                              "tiling-steps.\n");
            return false;
        }
        // Room for one extra value keeps the request above zero bytes when a direction's list is
        // empty.
        auto *mem = static_cast<double *>(VornMallocCheckNULL(sizeof(double) * (steps.size() + 1)));
        if (mem == nullptr)
            return false;
        std::copy(steps.begin(), steps.end(), mem);
        Steps[d].NumOfSteps = static_cast<int>(steps.size());
        Steps[d].Steps = mem;
    }
    return true;
}

// Declared early because the parametric faces refer to it; it reads a MicroRecord back through the
// cell's CBData.
VPObjectStruct *CellTile(const UserMicroTileCBCellStruct *Cell);

// The 11-member regular list into Rec's type-1 block.
bool ReadRegular(const VPObjectStruct *List, MicroRecord &Rec)
{
    // The first member is open to any type because a tile may be geometry or a list, including the
    // six-member parametric face examined at the end.
    Members m = Fetch(List, {ANY, NM, NM, NM, LS, NM, NM, NM, NM, NM, NM});
    if (!m)
        return false;
    UserMicroStructParamStruct &p = Rec.P;
    UserMicroRegularParamStruct &r = p.Regular;
    // The slicer reads level after level into the same record, so the tile of the previous read is
    // released before its pointer is overwritten.
    UserMicroTileFreeList(r.Tile);
    // A copy is parsed, which leaves the script's own object untouched.
    r.Tile = UserMicroParseTileFromObj(VPCopyObject(nullptr, m[0], TRUE));
    p.ShellCapBits = VornBindRound(m[1]->U.R);
    p.ShellThickness = m[2]->U.R;
    r.ComposeExactly = Flag(m[3]->U.R);
    // All slots are emptied, not just those about to be filled: a list with two directions after
    // one with three would otherwise keep the old third one.
    for (UserMicroTilingStepStruct &s : r.TilingSteps) {
        VornFree(s.Steps);
        s = UserMicroTilingStepStruct{};
    }
    int dirs = 0;
    if (!ReadSteps(m[4], r.TilingSteps, dirs))
        return false;
    if (r.Tile != nullptr)
        AttrIDSetIntAttrib(&r.Tile->Attr, kNumDirsAttr, dirs);
    r.Reserved1 = Flag(m[5]->U.R);
    r.MaxPolyEdgeLen = m[6]->U.R;
    r.Reserved2 = m[7]->U.R;
    p.ApproxLowOrder = VornBindRound(m[8]->U.R);
    r.GlobalPlacement = Flag(m[9]->U.R);
    r.Reserved0 = Flag(m[10]->U.R);
    Rec.Parametric = false;
    const VPObjectStruct *g = m[0];
    // Six members alone do not make a face parametric. At least one of members 0, 1, 3 and 4 must
    // be text; a face made of numbers alone keeps the tile parsed above.
    if (g->ObjType == LS && VPListObjectLength(g) == 6) {
        bool texts = false;
        for (int k : {0, 1, 3, 4})
            texts = texts || VPListObjectGet(g, k)->ObjType == VP_OBJ_STRING;
        if (texts)
            Rec.Parametric = ReadParamFace(g, Rec.Face);
    }
    return true;
}

// A parametric face at one point of the deformation's domain.
UserMicroTileBndryPrmStruct FaceAt(const MicroRecord &Rec, const double *Uvw, bool &Ok)
{
    const ParamFace &f = Rec.Face;
    UserMicroTileBndryPrmStruct face{};
    face.OuterRadius = f.Values[0];
    face.InnerRadius = f.Values[1];
    face.YScale = f.Values[2];
    face.Circular = f.Circular;
    std::copy(f.Widths, f.Widths + 4, face.Bndry);
    face.BndryShape = f.Bulk;
    const MvarMVStruct *mv = Rec.P.DeformMV;
    double buf[CAGD_MAX_PT_SIZE] = {};
    // At most three parameters fit, as the expressions have three parameter variables and Uvw
    // comes from three-entry arrays.
    if (mv == nullptr || mv->Dim > 3 || !MvarMVEvalToData(mv, Uvw, buf)) {
        Ok = false;
        return face;
    }
    const bool rational = CAGD_IS_RATIONAL_PT(mv->PType);
    const int n = std::min(3, CAGD_NUM_OF_PT_COORD(mv->PType));
    double e3[3] = {0, 0, 0};
    // Rational data starts with the weight, so (2, 4, 6, 8) becomes the point (2, 3, 4).
    // Coordinates the map does not have stay 0.
    for (int c = 0; c < n; ++c)
        e3[c] = rational ? buf[c + 1] / buf[0] : buf[c];
    // The context is shared by the record's trees, so all six variables are set before any tree is
    // evaluated; a stale value would come from the face before. Parameters beyond the map's
    // dimension read as 0, as w does for a surface.
    for (int c = 0; c < 3; ++c) {
        VornE2TSetParamValue(f.Ctx, c < mv->Dim ? Uvw[c] : 0, kParamVar + c);
        VornE2TSetParamValue(f.Ctx, e3[c], kEuclidVar + c);
    }
    if (f.Trees[0] != nullptr)
        face.OuterRadius = VornE2TEvalTree(f.Trees[0]);
    if (f.Trees[1] != nullptr)
        face.InnerRadius = VornE2TEvalTree(f.Trees[1]);
    // Any positive result means circular; zero and negative values do not.
    if (f.Trees[3] != nullptr)
        face.Circular = VornE2TEvalTree(f.Trees[3]) > 0 ? 1 : 0;
    // Clamped per point, as a plain number is when read: an expression reaching 1.3 gives 1.
    if (f.Trees[4] != nullptr)
        face.BndryShape = std::clamp(VornE2TEvalTree(f.Trees[4]), 0.0, 1.0);
    return face;
}

// The tile of one cell: a cross whose six faces follow the expressions at
// the middles of the cell's faces.
VPObjectStruct *CellTile(const UserMicroTileCBCellStruct *Cell)
{
    // The pointer set as TileCBData in MicroStructComposition, so that record must stay alive for
    // the whole composition.
    const auto *rec = static_cast<const MicroRecord *>(Cell->CBData);
    double lo[3], hi[3], mid[3];
    for (int d = 0; d < 3; ++d) {
        // CellMin and CellMax are fractions of the domain. For a domain from 2 to 6 and a cell
        // from 0.25 to 0.5, lo is 3, hi is 4 and mid is 3.5.
        const double span = Cell->DomainMax[d] - Cell->DomainMin[d];
        lo[d] = Cell->DomainMin[d] + span * Cell->CellMin[d];
        hi[d] = Cell->DomainMin[d] + span * Cell->CellMax[d];
        mid[d] = (lo[d] + hi[d]) / 2;
    }
    UserMicroTileBndryPrmStruct faces[6];
    bool ok = true;
    for (int k = 0; k < 6; ++k) {
        double at[3] = {mid[0], mid[1], mid[2]};
        // Faces come in pairs per axis, low side first: k = 3 moves the middle point to the high
        // side of axis 1, and k = 4 to the low side of axis 2. The order must match the arguments
        // of UserMicro3DCrossTile.
        at[k / 2] = k % 2 == 0 ? lo[k / 2] : hi[k / 2];
        faces[k] = FaceAt(*rec, at, ok);
    }
    // One face that could not be evaluated drops the whole tile, so no cell gets a cross with a
    // partly filled face.
    if (!ok)
        return nullptr;
    VPObjectStruct *tile = UserMicro3DCrossTile(&faces[0], &faces[1], &faces[2], &faces[3],
                                                &faces[4], &faces[5], 0, nullptr);
    // The cross is built in its own frame and then moved by the cell's placement matrix.
    if (tile != nullptr)
        GMTransformObjectInPlace(tile, const_cast<double(*)[4]>(Cell->Placement));
    return tile;
}

// The deformation map of a surface, trivariate or multivariate; null after
// Message for another object.
MvarMVStruct *DeformMap(const VPObjectStruct *Deform, const char *Message)
{
    // Each branch makes a multivariate separate from the script's object, so the record can own
    // and free it.
    if (VP_IS_SRF_OBJ(Deform))
        return MvarCnvrtSrfToMV(Deform->U.Srfs);
    if (VP_IS_TRIVAR_OBJ(Deform))
        return MvarCnvrtTVToMV(Deform->U.Trivars);
    if (VP_IS_MVAR_OBJ(Deform))
        return MvarMVCopy(Deform->U.MultiVars);
    // Passed as an argument and not as the format, so a percent sign in Message would be printed
    // as it is.
    VornNonFatalError("%s", Message);
    return nullptr;
}

// Returns true, after a message naming What, when the map has more than three parameters. Triples
// hold three entries and FaceAt handles three variables, so callers must stop on true.
bool TooManyParams(const MvarMVStruct *MV, const char *What)
{
    if (MV->Dim <= 3)
        return false;
    VornNonFatalError("MicroStruct: the deformation map has %d parameters; %s takes at most 3.\n",
                      MV->Dim, What);
    return true;
}

// The first d coordinates of a vector, rounded, into a triple.
void Triple(const VPObjectStruct *Vec, int D, int *Out)
{
    // With D = 2 the vector's third coordinate is ignored and the third entry becomes 0, so a
    // surface map never carries a stray value there.
    for (int c = 0; c < 3; ++c)
        Out[c] = c < D ? VornBindRound(Vec->U.Vec[c]) : 0;
}

// DeformMV must already be set, as its dimension decides how many coordinates of each vector
// count. Type 3 takes three vectors, two values and two flags; any other type is read as two
// vectors and two values.
bool ReadTriples(const VPObjectStruct *List, int Type, UserMicroStructParamStruct &P)
{
    const int d = P.DeformMV->Dim;
    UserMicroTriplesParamStruct &t = P.Triples;
    if (Type == 3) {
        Members m = Fetch(List, {VC, VC, VC, NM, NM, NM, NM});
        if (!m)
            return false;
        for (int i = 0; i < 3; ++i)
            Triple(m[i], d, t.Triples[i]);
        t.Values[0] = m[3]->U.R, t.Values[1] = m[4]->U.R;
        t.Flags[0] = Flag(m[5]->U.R), t.Flags[1] = Flag(m[6]->U.R);
        return true;
    }
    Members m = Fetch(List, {VC, VC, NM, NM});
    if (!m)
        return false;
    Triple(m[0], d, t.Triples[0]);
    Triple(m[1], d, t.Triples[1]);
    t.Values[0] = m[2]->U.R, t.Values[1] = m[3]->U.R;
    return true;
}

// The range test comes first because the type is compared as a plain integer. Everything not
// excluded passes, so points, vectors and poly objects count as geometry as well as freeforms.
bool IsGeometry(const VPObjectStruct *Obj)
{
    const int t = Obj->ObjType;
    return t >= 0 && t < VP_OBJ_TYPE_COUNT && t != NM && t != VP_OBJ_PLANE && t != VP_OBJ_MATRIX &&
           t != VP_OBJ_STRING && t != VP_OBJ_UNDEF && t != LS;
}

// Reads a count, a value, the low-order setting, a list of exactly four tiles, and a flag. The
// members do not follow the order of the record's fields, so the indices below matter.
bool ReadBifurcation(const VPObjectStruct *List, UserMicroStructParamStruct &P)
{
    Members m = Fetch(List, {NM, NM, NM, LS, NM});
    if (!m)
        return false;
    if (VPListObjectLength(m[3]) != 4) {
        VornNonFatalError("MicroStruct: Regular tile and all four bifurcation tiles should be "
                          "provided.\nMissing topologies should be specified as 'nil()'.");
        return false;
    }
    UserMicroBifurcationParamStruct &b = P.Bifurcation;
    for (int i = 0; i < 4; ++i) {
        const VPObjectStruct *t = VPListObjectGet(m[3], i);
        // An empty list leaves the slot null for a topology without a tile. Tile 0, the regular
        // one, has no such choice and must be geometry.
        if (i > 0 && t->ObjType == LS && VPListObjectLength(t) == 0)
            continue;
        if (!IsGeometry(t)) {
            VornNonFatalError("MicroStruct: Regular tile and all its bifurcation tiles should be "
                              "geometric object.\n.");
            return false; // the copies so far go with the record
        }
        b.Tiles[i] = VPCopyObject(nullptr, t, TRUE);
    }
    b.Count = VornBindRound(m[0]->U.R);
    b.Flag = Flag(m[4]->U.R);
    b.Value = m[1]->U.R;
    P.ApproxLowOrder = VornBindRound(m[2]->U.R);
    return true;
}

// Type 6: the deformation, the tile (and a second trivariate) and the steps
// packaged in a list for the fabrication tools, nothing composed.
VPObjectStruct *Packaged(const VPObjectStruct *Deform, const VPObjectStruct *Params)
{
    // Two members are tile and steps; three are tile, second trivariate and steps. Any other shape
    // returns null without a message.
    const int n = VPListObjectLength(Params);
    if (!VP_IS_TRIVAR_OBJ(Deform) || (n != 2 && n != 3))
        return nullptr;
    const VPObjectStruct *first = VPListObjectGet(Params, 0);
    if (first->ObjType != NM && first->ObjType != VP_OBJ_STRING && !VP_IS_TRIVAR_OBJ(first))
        return nullptr;
    if (n == 3 && !VP_IS_TRIVAR_OBJ(VPListObjectGet(Params, 1)))
        return nullptr;
    UserMicroTilingStepStruct steps[USER_MICRO_MAX_DIRS] = {};
    int dirs = 0;
    // The steps are the last member in both shapes. They pass through ReadSteps for its checks and
    // are then rebuilt as script lists, so a direction given as a bare number comes out as a list
    // of one.
    const bool read = ReadSteps(VPListObjectGet(Params, n - 1), steps, dirs);
    std::vector<VPObjectStruct *> perDir;
    for (int d = 0; read && d < dirs; ++d) {
        std::vector<VPObjectStruct *> nums;
        for (int i = 0; i < steps[d].NumOfSteps; ++i)
            nums.push_back(VPGenNUMObject(&steps[d].Steps[i]));
        perDir.push_back(VornBindList(nums));
    }
    // Freed before read is tested, because a failed read can leave arrays for the directions it
    // had finished. No MicroRecord owns them here.
    for (UserMicroTilingStepStruct &s : steps)
        VornFree(s.Steps);
    if (!read)
        return nullptr;
    // The result is built from copies, in the order deformation, tile, optional second trivariate,
    // steps, so it does not share objects with the script's arguments.
    std::vector<VPObjectStruct *> members = {VPCopyObject(nullptr, Deform, TRUE),
                                             VPCopyObject(nullptr, first, TRUE)};
    if (n == 3)
        members.push_back(VPCopyObject(nullptr, VPListObjectGet(Params, 1), TRUE));
    members.push_back(VornBindList(perDir));
    VPObjectStruct *result = VornBindList(members);
    AttrIDSetIntAttrib(&result->Attr, kPackagedAttr, 1);
    return result;
}

const char *kDeformMessage = "MicroStruct: Deformation function can only be a surface, a "
                             "trivariate, or a multivariate.\n";

} // namespace bind_micro_struct

// Types 2 and 6 are settled before a record exists. For 1, 3, 4 and 5 the map is converted first,
// the type's reader fills the record, and only a fully parsed record is composed.
VPObjectStruct *MicroStructComposition(VPObjectStruct *Deform, const double *Type,
                                       VPObjectStruct *Params)
{
    using namespace bind_micro_struct;
    const int type = VornBindRound(*Type);
    if (type == 2) {
        VornNonFatalError("MicroStruct: functional tiling is not supported in the scripting "
                          "language.\n");
        return nullptr;
    }
    if (type == 6)
        return Packaged(Deform, Params);
    if (type < 1 || type > 5) {
        VornNonFatalError("MicroStruct: Invalid tiling type.\n.");
        return nullptr;
    }
    // The record frees itself on every return below, after the composition as well as after a
    // failed read.
    auto rec = std::make_unique<MicroRecord>();
    UserMicroStructParamStruct &p = rec->P;
    // Set before any reader runs: ReadTriples and the parameter count checks look at its
    // dimension.
    p.DeformMV = DeformMap(Deform, kDeformMessage);
    if (p.DeformMV == nullptr)
        return nullptr;
    p.TilingType = type;
    bool parsed = false;
    if (type == 1) {
        parsed = ReadRegular(Params, *rec);
        if (parsed && rec->Parametric) {
            if (TooManyParams(p.DeformMV, "a parametric tile"))
                return nullptr;
            // The callback takes the fixed tile's place, so the tile is freed and its pointer
            // cleared; otherwise the record would free it a second time.
            UserMicroTileFreeList(p.Regular.Tile);
            p.Regular.Tile = nullptr;
            p.Regular.TileCB = CellTile;
            p.Regular.TileCBData = rec.get();
        }
    } else if (type == 3 || type == 4) {
        if (TooManyParams(p.DeformMV, type == 3 ? "tiling type 3" : "tiling type 4"))
            return nullptr;
        // The parameter lists of types 3, 4 and 5 have no shell members, so both fields get fixed
        // values here, while type 1 reads them from its list.
        p.ShellCapBits = 4032;
        p.ShellThickness = -1.0;
        parsed = ReadTriples(Params, type, p);
    } else {
        p.ShellCapBits = 4032;
        p.ShellThickness = -1.0;
        parsed = ReadBifurcation(Params, p);
    }
    if (!parsed)
        return nullptr;
    return UserMicroStructComposition(&p);
}

// Slices a type-1 structure from ZRange[0] to ZRange[1] in steps of ZRange[2], without composing
// it first. Params describes the base tiling, and LevelPairs alternates level numbers with lists
// of the same 11-member form that override it. The result lists the outlines, each tagged with its
// height.
VPObjectStruct *MicroStructSlicer(const double *Levels, const double *ZRange,
                                  VPObjectStruct *Deform, VPObjectStruct *Params,
                                  VPObjectStruct *LevelPairs, const double *Tolerances)
{
    using namespace bind_micro_struct;
    const int levels = VornBindRound(*Levels);
    // A step that is not positive would never reach the top.
    if (!(ZRange[2] > 0)) {
        VornNonFatalError("MicroStructSlicer: the z step must be positive (%g given).\n",
                          ZRange[2]);
        return nullptr;
    }
    // Integer division drops an unpaired last member: five members count as two pairs.
    const int pairs = VPListObjectLength(LevelPairs) / 2;
    // One level is left for the base parameters, so three levels accept at most two pairs.
    if (levels < 1 || pairs > levels - 1) {
        VornNonFatalError("MicroStructSlicer: %d level pairs given for %d levels; at most %d "
                          "(one less than the levels).\n",
                          pairs, levels, levels > 0 ? levels - 1 : 0);
        return nullptr;
    }
    // Declared before the slicer, which is given its address, so that the slicer is destroyed
    // first.
    MicroRecord rec;
    rec.P.DeformMV = DeformMap(Deform, "MicroStructSlicer: Deformation function can only be a "
                                       "surface, a trivariate, or a multivariate.\n.");
    if (rec.P.DeformMV == nullptr)
        return nullptr;
    rec.P.TilingType = 1;
    if (!ReadRegular(Params, rec))
        return nullptr;
    std::unique_ptr<UserMicroSlicerStruct, void (*)(UserMicroSlicerStruct *)> slicer(
        UserMicroSlicerInit(&rec.P, levels), UserMicroSlicerFree);
    if (!slicer)
        return nullptr;
    for (int i = 0; i < pairs; ++i) {
        const VPObjectStruct *level = VPListObjectGet(LevelPairs, 2 * i);
        const VPObjectStruct *list = VPListObjectGet(LevelPairs, 2 * i + 1);
        if (level->ObjType != VP_OBJ_NUMERIC || list->ObjType != VP_OBJ_LIST_OBJ) {
            VornNonFatalError("MicroStructSlicer: Level parameters were expected as pairs of level "
                              "number and parameters list.\n.");
            return nullptr;
        }
        // Each level is read into the same record, replacing the previous tile and steps, and is
        // handed to the slicer before the next read. The order of the two calls in this condition
        // is therefore essential.
        if (!ReadRegular(list, rec) ||
            !UserMicroSlicerSetLevel(slicer.get(), &rec.P, VornBindRound(level->U.R)))
            return nullptr;
    }
    // The script's order differs from the kernel's: its third tolerance goes first, followed by
    // the first and second.
    UserMicroSlicerSetTolerances(slicer.get(), Tolerances[2], Tolerances[0], Tolerances[1],
                                 M_PI / 100);
    std::vector<VPObjectStruct *> outlines;
    // Heights as multiples of the step from the start, so rounding does
    // not drift past the top level.
    const double span = ZRange[1] - ZRange[0];
    // The small addition saves a top level lost to rounding: 0.3 / 0.1 comes out just under 3, and
    // floor alone would give 2. With it the loop runs for k = 0 to 3. A range whose end lies below
    // its start gives -1, so no level is sliced.
    const long long steps = span < 0 ? -1 : static_cast<long long>(std::floor(span / ZRange[2] + 1e-9));
    for (long long k = 0; k <= steps; ++k) {
        const double z = ZRange[0] + static_cast<double>(k) * ZRange[2];
        VPPolygonStruct *outline = UserMicroSlicerGetOutline(slicer.get(), z);
        // A height without an outline is skipped, so list positions do not map to k; the height
        // attribute tells which level an outline belongs to.
        if (outline == nullptr)
            continue;
        VPObjectStruct *obj = VPGenPOLYLINEObject(outline);
        AttrIDSetObjectRealAttrib(obj, kSliceZAttr, z);
        outlines.push_back(obj);
    }
    return VornBindList(outlines);
}
