// Planar Curve Tiling: one of the shipped tiles (half its boundary as
// curves), closed, packed over a box or a block of duplications; its curves
// edited one at a time in another function's panel, the neighbours following
// so that the half boundary stays connected; saved as a new tile file.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "KelmoDllCrvsArgmnt.h"
#include "VrnMdlrFrameData.h"
#include "KelmoDllCurveTilerRules.h"
#include "KelmoDllTilerRules.h"
#include "VrnMdlrAuxiliaryFiles.h"
#include "VrnMdlrInsertResult.h"
#include "VrnMdlrPickFilters.h"
#include "attr.h"
#include "user_tile_pack.h"

namespace
{

enum Param {
    kTiles = 1, kEditType = 2, kEditCurves = 3, kTileName = 4, kTilesOptions = 5, kSkew = 6,
    kNumDups = 7, kBBoxMin = 8, kBBoxMax = 9, kInclusion = 10
};
constexpr int kMergeCurves = 1;
constexpr int kAltClicked = 15; // a grid row clicked with Alt
constexpr VornAttrIDType kParamsAttr = 382;
constexpr const char *kTileFolder = "/CurveTiler/Tiling";
constexpr VrnMdlrExprType kNamesTable = 0x40000000000;

// State of one open panel. TilesList is the loaded tiles in the scene, Ends the stored end points
// of the current tile's curves, and the Edited fields follow a curve open in another panel from
// one run to the next.
class CurveTilerData : public VrnMdlrLclDataClass
{
  public:
    explicit CurveTilerData(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI), Tiles("", -1),
          EditType("Edit Bspline;Edit Curve;MR Edit Curve", 0),
          EditCurves(new KelmoMdlrDllListValsClass(VRN_MDLR_TABLE_EXPR | VRN_MDLR_CURVE_EXPR, 0)),
          TileName("W:VTD files (*.vtd)|*.vtd", ""), TilesOptions("Chain Curves;Merge Curves", 1),
          Inclusion(KelmoTiler::kInclusionOptions, 0)
    {
        ParamPtr[kTiles] = &Tiles;
        ParamPtr[kEditType] = &EditType;
        ParamPtr[kEditCurves] = EditCurves;
        ParamPtr[kTileName] = &TileName;
        ParamPtr[kTilesOptions] = &TilesOptions;
        ParamPtr[kSkew] = &Skew;
        ParamPtr[kNumDups] = &NumDups;
        ParamPtr[kBBoxMin] = BBoxMin;
        ParamPtr[kBBoxMax] = BBoxMax;
        ParamPtr[kInclusion] = &Inclusion;
    }
    ~CurveTilerData() override { delete EditCurves; }
    // ParamPtr points into this very object and EditCurves is deleted by it, so a copy would share
    // the first one's fields and delete the list twice.
    CurveTilerData(const CurveTilerData &) = delete;
    CurveTilerData &operator=(const CurveTilerData &) = delete;

    VrnMdlrOptionsParamStruct Tiles, EditType;
    KelmoMdlrDllListValsClass *EditCurves;
    VrnMdlrFileParamStruct TileName;
    VrnMdlrOptionsParamStruct TilesOptions;
    double Skew = 0.0;
    int NumDups = 10;
    double BBoxMin[3] = {-5, -5, 0}, BBoxMax[3] = {5, 5, 0};
    VrnMdlrOptionsParamStruct Inclusion;

    // While null, KelmoCurveTiler takes the run as the first and loads the tiles.
    VPObjectStruct *TilesList = nullptr; // the scene's, once inserted
    KelmoCrvTiler::TileEnds Ends;
    int TileType = 1;
    int EditedCrvIndex = -1;
    // Not empty while an edit panel is taken to be open; EditedCrvIndex is that curve's place
    // among the members, -1 for none.
    std::string EditedCrvName;
    std::set<int> EditedCrvs;
    // Raised by the Alt-click and answered later in the run, after the result is in the scene.
    bool EditRequested = false;
    VrnMdlrPickFilters PickFilters; // only filters this panel widened are put back
};

// Runs on Cancel and on OK. Both parts are tested first because the panel may end before any tiles
// were loaded or filters saved.
void EndPanel(VrnMdlrFuncInfoStruct *FI, CurveTilerData &Data)
{
    if (Data.TilesList != nullptr)
        KelmoMdlrDllDeleteModelingFuncObj(FI, Data.TilesList);
    Data.TilesList = nullptr;
    if (Data.PickFilters.IsSaved())
        Data.PickFilters.Restore(FI);
}

// The key under which a result carries edited curve K: KelmoCurveTiler writes it and LoadTiles
// reads it, so results already saved depend on this spelling. Curve 3 is "Edit_3".
std::string EditName(int K)
{
    return "Edit_" + std::to_string(K);
}

// Loads every tile file into the hidden list "Curve_Tiler" (with the curves
// an edited result kept) and fills the "Tiles" choice. False when none.
bool LoadTiles(VrnMdlrFuncInfoStruct *FI, CurveTilerData &Data)
{
    const VrnMdlrAuxiliaryFiles listed = VrnMdlrListAuxiliaryFiles(FI, kTileFolder, "*.vtd");
    const std::string &folder = listed.Folder;
    if (listed.Paths.empty()) {
        KelmoMdlrDllPrintf(FI, 2, "Curve Tiler files were not found. Check directory: \"%s\"\n",
                           folder.c_str());
        return false;
    }
    std::vector<std::string> paths = listed.Paths;
    // One order on every system: the directory's own order is not stable.
    std::sort(paths.begin(), paths.end());
    std::string options;
    int preferred = -1;
    for (const std::string &path : paths) {
        const std::string name = KelmoCrvTiler::TileNameOfPath(path, kTileFolder);
        if (name.empty())
            continue;
        // The number of semicolons so far is the index the next name will get: after "A;B;" it is
        // 2. This has to be counted before the name is added, and only the first match counts.
        if (preferred < 0 && name.find("Tile_3_6_3_6") != std::string::npos)
            preferred = static_cast<int>(std::count(options.begin(), options.end(), ';'));
        options += name + ";";
    }
    if (Data.Tiles.GetSelected() == -1)
        Data.Tiles.SetIndex(preferred >= 0 ? preferred : 0);
    KelmoMdlrDllSetSelectionParamData(FI, kTiles, Data.Tiles.GetSelected(), options.c_str(),
                                      folder.c_str());

    // These pointers lead into the strings of paths, which must not change or go until the files
    // are read.
    std::vector<const char *> names;
    for (const std::string &path : paths)
        names.push_back(path.c_str());
    VPObjectStruct *loaded = VPGetDataFiles(names.data(), static_cast<int>(names.size()), 1, 1);
    if (loaded == nullptr) {
        KelmoMdlrDllPrintf(FI, 2, "Tiler files are not found.\n");
        return false;
    }
    // One file gives its list; several give a list of them.
    std::vector<VPObjectStruct *> tiles;
    if (names.size() == 1) {
        tiles.push_back(loaded);
    } else {
        // Each tile is copied out, so that the loaded list can be freed as a whole.
        for (int i = 0; VPObjectStruct *t = VPListObjectGet(loaded, i); i++)
            tiles.push_back(VPCopyObject(nullptr, t, true));
        VPFreeObject(loaded);
    }
    const VPObjectStruct *edited =
        FI->HasResultName() ? KelmoMdlrDllGetObjByName(FI, FI->ResultName, 2, false) : nullptr;
    Data.TilesList = VPGenListObject("Curve_Tiler", nullptr, nullptr);
    for (size_t j = 0; j < tiles.size(); j++) {
        VPObjectStruct *tile = tiles[j];
        if (edited != nullptr && static_cast<int>(j) == Data.Tiles.GetSelected()) {
            // An edited result carries the curves it was made with.
            for (int k = 0; k < VPListObjectLength(tile); k++) {
                // The curve is copied because kept belongs to the old result's attributes. The
                // file's curve is freed and its slot k refilled, and k is marked as edited so the
                // next OK or Apply stores it again.
                const VPObjectStruct *kept = AttrGetObjAttrib(edited->Attr, EditName(k).c_str());
                if (kept == nullptr || kept->ObjType != VP_OBJ_CURVE)
                    continue;
                VPObjectStruct *crv = VPGenCrvObject(kept->ObjName, CagdCrvCopy(kept->U.Crvs),
                                                     nullptr);
                VPFreeObject(VPListObjectGet(tile, k));
                VPListObjectInsert(tile, k, crv);
                Data.EditedCrvs.insert(k);
            }
        }
        VPListObjectAppend(Data.TilesList, tile);
    }
    // A list the scene did not take still belongs to this function. With TilesList back at null
    // the next run tries the load again.
    if (!KelmoMdlrDllInsertModelingNewObj(FI, Data.TilesList)) {
        VPFreeObject(Data.TilesList);
        Data.TilesList = nullptr;
        return false;
    }
    KelmoMdlrDllSetObjectVisible(FI, Data.TilesList, false);
    KelmoMdlrDllSetObjectSaveable(FI, Data.TilesList, false, true);
    KelmoMdlrDllSetObjectSelectable(FI, Data.TilesList, false, true);
    // Last, so that no failed load leaves filters changed; EndPanel restores them.
    Data.PickFilters.SaveAddingTemporaries(FI);
    return true;
}

// Writes the tile under the file's base name, its members named
// <base>_A, <base>_B ..., leaving the host's bookkeeping attributes out.
void SaveTile(const VPObjectStruct *Tile, const std::string &FileName)
{
    static const VornAttrIDType skip[] = {484, 479, 552, 381, 554, 339, 367, ATTRIB_ID_NONE};
    // Sets which attributes copies leave out, a setting that outlasts the call; the previous one
    // goes back right after this copy, or later copies elsewhere would lose attributes too.
    const VornAttrIDType *previous = AttrIDCopyValidAttrIDList(skip);
    // The renaming below is done on a copy, since the panel finds the tile and its curves by their
    // present names.
    VPObjectStruct *copy = VPCopyObject(nullptr, Tile, true);
    AttrIDCopyValidAttrIDList(previous);
    const std::string base = KelmoCrvTiler::SavedTileName(FileName);
    VPSetObjectName(copy, base.c_str());
    for (int j = 0; VPObjectStruct *member = VPListObjectGet(copy, j); j++)
        VPSetObjectName(member, (base + "_" + static_cast<char>('A' + j)).c_str());
    VPPutObjectToFile3(FileName.c_str(), copy, 0);
    VPFreeObject(copy);
}

// The lattice vector named by the tile's attribute, or the default with the
// reason on the status line.
void LatticeVector(VrnMdlrFuncInfoStruct *FI, const VPObjectStruct *Tile, VornAttrIDType Id,
                   const char *Label, const KelmoCrvTiler::TileEnds &Ends, double Vec[3])
{
    const char *text = AttrIDGetObjectStrAttrib(Tile, Id);
    int crvA = -1, crvB = -1, ptA = -1, ptB = -1;
    const std::string shown = text != nullptr ? text : "";
    if (!KelmoCrvTiler::VrnMdlrCrvTilerParseVecAttr(text, &crvA, &crvB, &ptA, &ptB)) {
        KelmoMdlrDllStatusPrintf(FI, 0, (std::string(Label) + " Attribute (" + shown +
                                         ") - Failed to parse.").c_str());
        return;
    }
    const int n = static_cast<int>(Ends.Start.size());
    // The text names two points, each as a curve counted from 0 and an end, 1 for its start or 2
    // for its end. Any value out of range returns early, and the caller's default in Vec stands.
    if (crvA < 0 || crvA >= n || crvB < 0 || crvB >= n || (ptA != 1 && ptA != 2) ||
        (ptB != 1 && ptB != 2)) {
        KelmoMdlrDllStatusPrintf(
            FI, 0,
            (std::string(Label) + " Attribute (" + shown +
             ") - Incorrect index of curve or point. Crv index expected between 0 to " +
             std::to_string(n - 1) + ".")
                .c_str());
        return;
    }
    const KelmoCrvTiler::Pt3 &a = ptA == 1 ? Ends.Start[static_cast<size_t>(crvA)]
                                           : Ends.End[static_cast<size_t>(crvA)];
    const KelmoCrvTiler::Pt3 &b = ptB == 1 ? Ends.Start[static_cast<size_t>(crvB)]
                                           : Ends.End[static_cast<size_t>(crvB)];
    // From point a to point b: with a at (1,0,0) and b at (3,2,0), Vec becomes (2,2,0).
    for (int k = 0; k < 3; k++)
        Vec[k] = b[k] - a[k];
}

// The closed tile packed over the domain; null when the packer refuses it.
VPObjectStruct *TileDomain(const CagdCrvStruct *Chain, const CurveTilerData &Data,
                           const std::vector<int> &Perm, const double Vec1[3],
                           const double Vec2[3], bool UseDups)
{
    CagdCrvStruct *closed = KelmoCrvTiler::CloseTile(
        Chain, Perm, Data.Ends, Data.TilesOptions.GetSelected() == kMergeCurves);
    if (closed == nullptr)
        return nullptr;
    VPObjectStruct *tile = VPGenCRVObject(closed);
    const double zero = 0.0, one = 1.0;
    AttrIDSetObjectObjAttrib(tile, USER_TILE_VEC1_ATTR, VPGenVECObject(&Vec1[0], &Vec1[1], &Vec1[2]),
                             false);
    AttrIDSetObjectObjAttrib(tile, USER_TILE_VEC2_ATTR, VPGenVECObject(&Vec2[0], &Vec2[1], &Vec2[2]),
                             false);
    AttrIDSetObjectObjAttrib(tile, USER_TILE_VEC3_ATTR, VPGenVECObject(&zero, &zero, &one), false);
    // A tile without a type passes none on, as the missing value must not reach the packer as a
    // real type.
    if (Data.TileType != VORN_ATTR_MISSING_INT)
        AttrIDSetObjectIntAttrib(tile, USER_TILE_TYPE_ATTR, Data.TileType);
    // The packing is planar only when both corners lie within 1e-5 of Z = 0; a box from Z 0 to 1
    // makes the dimension 3.
    const bool flat = std::fabs(Data.BBoxMin[2]) < 1e-5 && std::fabs(Data.BBoxMax[2]) < 1e-5;
    // In duplication mode a count of 10 gives the range -10 to 10 along two directions; otherwise
    // null goes in and the box decides.
    const int dupMin[2] = {-Data.NumDups, -Data.NumDups}, dupMax[2] = {Data.NumDups, Data.NumDups};
    UserPackTileStruct *packer = UserPackTileCreateTileObject(
        tile, UseDups ? dupMin : nullptr, UseDups ? dupMax : nullptr, flat ? 2 : 3);
    VPObjectStruct *result = nullptr;
    if (packer != nullptr) {
        GMBBBboxStruct box{};
        for (int k = 0; k < 3; k++) {
            box.Min[k] = Data.BBoxMin[k];
            box.Max[k] = Data.BBoxMax[k];
        }
        box.Dim = 3;
        result = UserPackTilesInDomain(
            packer, &box, UseDups ? KelmoTiler::kNoClipping : Data.Inclusion.GetSelected(),
            Data.Skew, 0);
        UserPackTileFreeTileObject(packer);
    }
    VPFreeObject(tile);
    return result;
}

// The cases follow the order of the EditType choice. An empty answer tells the caller to leave the
// curve's attribute alone.
std::string Coding(int EditType, const std::string &Name, const CagdCrvStruct *Crv)
{
    switch (EditType) {
    case 0: return KelmoCrvTiler::VrnMdlrCrvTilerBspCrvCoding(Name, Crv);
    case 1: return KelmoCrvTiler::VrnMdlrCrvTilerEditCrvCoding(Name, Crv);
    case 2: return KelmoCrvTiler::VrnMdlrCrvTilerMRCrvEditCoding(Name, Crv);
    default: return "";
    }
}

// The tile's member curves, linked in order for the run (unlinked by Unchain).
std::vector<VPObjectStruct *> Chain(VPObjectStruct *Tile)
{
    std::vector<VPObjectStruct *> members;
    for (int j = 0; VPObjectStruct *m = VPListObjectGet(Tile, j); j++)
        if (m->ObjType == VP_OBJ_CURVE && m->U.Crvs != nullptr)
            members.push_back(m);
    // Three members give c0 to c1 to c2 to null. The links join curves that belong to separate
    // objects, so Unchain has to run before one of them is copied or freed by itself.
    for (size_t j = 0; j < members.size(); j++)
        members[j]->U.Crvs->Pnext = j + 1 < members.size() ? members[j + 1]->U.Crvs : nullptr;
    return members;
}

void Unchain(const std::vector<VPObjectStruct *> &Members)
{
    for (VPObjectStruct *m : Members)
        m->U.Crvs->Pnext = nullptr;
}

} // namespace

// Each run works in this order: load the tiles if needed, find the chosen one, link its curves,
// follow a running edit, pack the domain, unlink, then insert the result. Between Chain and
// Unchain only an empty tile returns early, and there nothing was linked.
void KelmoCurveTiler(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<CurveTilerData>(FI, VrnMdlrFrame::Readable);
    if (data == nullptr)
        return;
    if (FI->Event == VRN_MDLR_EVENT_CANCEL) {
        EndPanel(FI, *data);
        return;
    }
    // Taken before LoadTiles fills TilesList, because later steps ask again whether this is the
    // first run.
    const bool first = data->TilesList == nullptr;
    if (first) {
        KelmoMdlrDllSetIntInputDomain(FI, 0, 99, kNumDups, -1);
        if (!LoadTiles(FI, *data))
            return;
    }
    // With duplications in use the box is not checked, as it is then all zero. Otherwise X and Y
    // must each have a positive extent: 5 to 5 is refused, and so is NaN, by the negated
    // comparison; Z may be flat.
    const bool useDups = KelmoTiler::UsesDuplicates(data->BBoxMin, data->BBoxMax);
    KelmoMdlrDllEnableInputParameter(FI, useDups, kNumDups, -1);
    if (useDups) {
        KelmoMdlrDllSetSelectionParamData(FI, kInclusion, KelmoTiler::kNoClipping, nullptr,
                                          nullptr);
    } else if (!(data->BBoxMax[0] - data->BBoxMin[0] > 0.0 &&
                 data->BBoxMax[1] - data->BBoxMin[1] > 0.0)) {
        KelmoMdlrDllStatusPrintf(FI, 0, "BBox is not valid.");
        return;
    }
    if (data->Tiles.Text == nullptr)
        KelmoMdlrDllSetSelectionParamData(FI, kTiles, data->Tiles.GetSelected(), nullptr, nullptr);
    const std::string tileName = data->Tiles.Text != nullptr ? data->Tiles.Text : "";
    VPObjectStruct *tile = KelmoMdlrDllGetObjByName(FI, tileName.c_str(), 2, false);
    if (tile == nullptr || tile->ObjType != VP_OBJ_LIST_OBJ) {
        KelmoMdlrDllStatusPrintf(FI, 0,
                                 ("Failed to fetch " + tileName +
                                  " object - Verify that tile and object names are the same.")
                                     .c_str());
        return;
    }
    const std::string fileName = data->TileName.GetFileName();
    // Saved while the members are still unlinked, so each goes out with its own curve and not its
    // neighbours'.
    if (!fileName.empty())
        SaveTile(tile, fileName);

    const std::vector<VPObjectStruct *> members = Chain(tile);
    const int n = static_cast<int>(members.size());
    if (n == 0) {
        KelmoMdlrDllStatusPrintf(FI, 0, ("Tile " + tileName + " has no curves.").c_str());
        return;
    }
    CagdCrvStruct *chain = members.front()->U.Crvs;
    data->EditCurves->Reset(0, kNamesTable);
    for (int j = 0; j < n; j++)
        data->EditCurves->Insert(j, members[static_cast<size_t>(j)]->ObjName);

    std::string permMessage;
    const std::vector<int> perm = KelmoCrvTiler::ClosingPermutation(
        AttrIDGetObjectStrAttrib(tile, 611), n, &permMessage);
    if (!permMessage.empty())
        KelmoMdlrDllStatusPrintf(FI, 0, permMessage.c_str());

    const int major = FI->IntermediateWidgetMajor;
    // The end points are stored afresh only for a new tile or another number of curves; on other
    // runs the follow step below is given the ones kept from before.
    if (first || major == kTiles || static_cast<int>(data->Ends.Start.size()) != n) {
        // Indices of edited curves mean nothing in another tile. On a first run the set otherwise
        // stays, since LoadTiles may have just filled it.
        if (major == kTiles)
            data->EditedCrvs.clear();
        data->TileType = AttrIDGetObjectIntAttrib(tile, USER_TILE_TYPE_ATTR);
        const bool skew = data->TileType != VORN_ATTR_MISSING_INT;
        KelmoMdlrDllEnableInputParameter(FI, skew, kSkew, -1);
        // The skew field is disabled for such a tile, so an amount left from another tile must not
        // act.
        if (!skew)
            data->Skew = 0.0;
        data->Ends = KelmoCrvTiler::VrnMdlrCrvTilerStoreEndPts(chain);
    }
    if (!data->EditedCrvName.empty()) {
        // No panel for that name means the edit was closed: the curve is hidden again and the
        // record cleared. While it is open, each run lets the neighbours follow.
        if (KelmoMdlrDllGetObjectPanelFuncInfo(FI, data->EditedCrvName.c_str()) == nullptr) {
            if (data->EditedCrvIndex >= 0 && data->EditedCrvIndex < n)
                KelmoMdlrDllSetObjectVisible(FI, members[static_cast<size_t>(data->EditedCrvIndex)],
                                             false);
            data->EditedCrvIndex = -1;
            data->EditedCrvName.clear();
        } else {
            KelmoCrvTiler::VrnMdlrCrvTilerFollowEdit(chain, data->EditedCrvIndex, &data->Ends,
                                                     &data->EditedCrvs);
        }
    }
    if (major == kEditCurves && FI->ChangedValue == kAltClicked) {
        if (!data->EditedCrvName.empty())
            KelmoMdlrDllStatusPrintf(FI, 0, "Edit Geometry panel is already open - close current "
                                            "panel first.");
        else
            data->EditRequested = true;
    }
    if (first || major == kEditType) {
        for (VPObjectStruct *m : members) {
            const std::string coding = Coding(data->EditType.GetSelected(), m->ObjName, m->U.Crvs);
            if (!coding.empty())
                AttrIDSetObjectStrAttrib(m, kParamsAttr, coding.c_str());
        }
    }
    // These defaults, a unit square lattice, hold if an attribute cannot be used.
    double vec1[3] = {1, 0, 0}, vec2[3] = {0, 1, 0};
    LatticeVector(FI, tile, USER_TILE_VEC1_ATTR, "Vec1", data->Ends, vec1);
    LatticeVector(FI, tile, USER_TILE_VEC2_ATTR, "Vec2", data->Ends, vec2);
    KelmoMdlrDllSetInputParameters(FI);

    VPObjectStruct *result = TileDomain(chain, *data, perm, vec1, vec2, useDups);
    Unchain(members);
    if (result != nullptr) {
        KelmoMdlrDllSetObjectName(FI, result, data->GetName());
        // Previews do without the edited curves; a result that is kept carries them, so that
        // reopening it can restore its shape.
        if (FI->Event == VRN_MDLR_EVENT_OK || FI->Event == VRN_MDLR_EVENT_APPLY) {
            for (int k : data->EditedCrvs) {
                if (k < 0 || k >= n)
                    continue;
                const VPObjectStruct *m = members[static_cast<size_t>(k)];
                AttrSetObjectObjAttrib(result, EditName(k).c_str(),
                                       VPGenCrvObject(m->ObjName, CagdCrvCopy(m->U.Crvs), nullptr),
                                       false);
            }
        }
        VrnMdlrInsertResultAsNamed(FI, result);
        KelmoMdlrDllAddTempDisplayObject(FI, KelmoTiler::BBoxPolyline(data->BBoxMin, data->BBoxMax),
                                         false, 3, 3, false);
        // Served here because the curves are now unlinked, so the edit panel is given one curve
        // alone. Rows out of range and curves that are not B-splines only get the message.
        if (data->EditRequested) {
            data->EditRequested = false;
            const int row = FI->IntermediateWidgetMinor;
            VPObjectStruct *m = row >= 0 && row < n ? members[static_cast<size_t>(row)] : nullptr;
            if (m != nullptr && CAGD_IS_BSPLINE_CRV(m->U.Crvs)) {
                KelmoMdlrDllSetObjectVisible(FI, m, true);
                data->EditedCrvIndex = row;
                data->EditedCrvName = m->ObjName;
                KelmoMdlrDllEditObjectGeometry(FI, m, 0, 1, 1);
            } else {
                KelmoMdlrDllStatusPrintf(FI, 0, "Allow editing only B-spline curves.");
            }
        }
    }
    // Apply keeps the tiles for further runs; OK is done with them once the result is in.
    if (FI->Event == VRN_MDLR_EVENT_OK)
        EndPanel(FI, *data);
}
