// Semi-Regular tiles: a translational unit of one of the semi-regular
// planar tilings from the kernel, optionally made a rectangular macro-tile,
// packed over a box or a block of duplications.
#include <cassert>
#include <cmath>
#include <string>

#include "KelmoDllCrvsArgmnt.h"
#include "VrnMdlrFrameData.h"
#include "KelmoDllTilerRules.h"
#include "user_tile_pack.h"

namespace
{

// Builds one unit of a semi-regular tiling and packs copies of it over a box or a block of
// duplications, then inserts the result in the model. Each run first reconciles the panel: a
// changed type may switch the geometry list, which in turn decides the box height and which inputs
// are enabled. Only then are the box and type checked and geometry built. These numbers index
// ParamPtr and are also compared with the widget that triggered the run, so both uses must stay in
// step.
enum Param {
    kType = 1, kGeomType = 2, kNumDups = 3, kTileSize = 4, kIndent = 5, kCrvAmt = 6,
    kBBoxMin = 7, kBBoxMax = 8, kRectangular = 9, kNormalize = 10, kMergeNeighbors = 11,
    kInclusion = 12
};

// Holds the input values between the panel and the run; ParamPtr gives the host the address of
// each one, so the members must live as long as this object. DualMode has no input of its own: it
// remembers which geometry list is showing.
class SemiRegData : public VrnMdlrLclDataClass
{
  public:
    explicit SemiRegData(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI),
          Type("848 Primal;1246 Primal;4346 Primal;6363 Primal;12312 Primal;33336 Primal;"
               "44333 Primal;43433 Primal;848 Dual;1246 Dual;4346 Dual;6363 Dual;12312 Dual;"
               "33336 Dual;44333 Dual;43433 Dual",
               0),
          GeomType(KelmoTiler::kPrimalGeomOptions, 0), Inclusion(KelmoTiler::kInclusionOptions, 0)
    {
        ParamPtr[kType] = &Type;
        ParamPtr[kGeomType] = &GeomType;
        ParamPtr[kNumDups] = &NumDups;
        ParamPtr[kTileSize] = &TileSize;
        ParamPtr[kIndent] = &Indent;
        ParamPtr[kCrvAmt] = &CrvAmt;
        ParamPtr[kBBoxMin] = BBoxMin;
        ParamPtr[kBBoxMax] = BBoxMax;
        ParamPtr[kRectangular] = &Rectangular;
        ParamPtr[kNormalize] = &Normalize;
        ParamPtr[kMergeNeighbors] = &MergeNeighbors;
        ParamPtr[kInclusion] = &Inclusion;
    }
    VrnMdlrOptionsParamStruct Type, GeomType;
    int NumDups = 10;
    double TileSize = 0.15, Indent = 0.8, CrvAmt = 0.5;
    double BBoxMin[3] = {-1, -1, 0}, BBoxMax[3] = {1, 1, 0};
    int Rectangular = 0, Normalize = 1, MergeNeighbors = 0;
    VrnMdlrOptionsParamStruct Inclusion;
    bool DualMode = false;
};

// The type choice changed: the geometry choice follows into the dual or
// primal list, keeping the same kind of geometry.
void FollowType(VrnMdlrFuncInfoStruct *FI, SemiRegData &Data)
{
    KelmoMdlrDllSetSelectionParamData(FI, kType, Data.Type.GetSelected(), nullptr, nullptr);
    const std::string text = Data.Type.Text != nullptr ? Data.Type.Text : "";
    const KelmoTiler::GeomChoice next =
        KelmoTiler::SwitchGeomChoice(text, Data.DualMode, Data.GeomType.GetSelected());
    if (next.Options.empty())
        return;
    Data.DualMode = next.DualMode;
    KelmoMdlrDllSetSelectionParamData(FI, kGeomType, next.Index, next.Options.c_str(), nullptr);
}

} // namespace

void KelmoSemiRegTiler(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<SemiRegData>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0)
        KelmoMdlrDllSetIntInputDomain(FI, 0, 99, kNumDups, -1);

    // The box alone decides between the two ways of packing. With duplications, NumDups = 10 gives
    // limits of -10 and 10 on both axes, and clipping is turned off.
    const bool useDups = KelmoTiler::UsesDuplicates(data->BBoxMin, data->BBoxMax);
    KelmoMdlrDllEnableInputParameter(FI, useDups, kNumDups, -1);
    const int dupMin[2] = {-data->NumDups, -data->NumDups}, dupMax[2] = {data->NumDups, data->NumDups};
    if (useDups)
        KelmoMdlrDllSetSelectionParamData(FI, kInclusion, KelmoTiler::kNoClipping, nullptr,
                                          nullptr);

    const int major = FI->IntermediateWidgetMajor;
    if (major == kType)
        FollowType(FI, *data);
    // Read after FollowType, which may just have replaced the geometry choice; the height and the
    // enabled inputs below depend on it.
    const int geom = data->GeomType.GetSelected();
    // The top is recomputed only when one of these four inputs triggered the run, so a height
    // typed by the user survives changes to the others.
    if (major == kType || major == kGeomType || major == kRectangular || major == kNormalize) {
        data->BBoxMax[2] = KelmoTiler::BoxTopZ(data->DualMode, geom, data->Rectangular != 0,
                                               data->Normalize != 0, data->TileSize);
    }
    const bool rectAllowed = KelmoTiler::RectangularAllowed(data->DualMode, geom);
    KelmoMdlrDllEnableInputParameter(FI, data->DualMode, kIndent, -1);
    KelmoMdlrDllEnableInputParameter(FI, data->DualMode, kCrvAmt, -1);
    KelmoMdlrDllEnableInputParameter(FI, rectAllowed, kRectangular, -1);
    KelmoMdlrDllEnableInputParameter(FI, rectAllowed && data->Rectangular != 0, kNormalize, -1);
    KelmoMdlrDllEnableInputParameter(FI, rectAllowed && data->Rectangular != 0, kMergeNeighbors,
                                     -1);
    // The panel shows what this run changed (choices, their options, the box)
    // before its next run reads the values back.
    KelmoMdlrDllSetInputParameters(FI);

    // Only x and y need a positive extent. Equal z values are accepted because a flat tile uses
    // them, as the default box from 0 to 0 does. Duplications skip the test.
    if (!useDups && !(data->BBoxMax[0] - data->BBoxMin[0] > 0.0 &&
                      data->BBoxMax[1] - data->BBoxMin[1] > 0.0)) {
        KelmoMdlrDllStatusPrintf(FI, 0, "BBox is not valid.");
        return;
    }
    const int type = data->Type.GetSelected();
    if (type < 0 || type >= KelmoTiler::kNumSemiRegTypes) {
        KelmoMdlrDllStatusPrintf(FI, 0,
                                 "MicroTileFace: Invalid 2D semi-regular tile type requested. Only "
                                 "848/D, 1246/D, 4346/D, 6363/D, 12312/D, 13336/D, 44333/D, "
                                 "43433/D are allowed.");
        return;
    }
    // The unit belongs to this function from here on, and each later path frees it or its
    // rectangular replacement exactly once.
    VPObjectStruct *tile = KelmoTiler::SemiRegularUnit(type, geom, data->TileSize, data->Indent,
                                                         data->CrvAmt);
    if (tile == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "No tile of this type and geometry.");
        return;
    }
    // Flat means that both z values are about 0, not merely equal: 0 and 0 pack in two dimensions,
    // 0 and 0.15 in three, and so do 1 and 1.
    const bool flat = std::fabs(data->BBoxMin[2]) < 1e-5 && std::fabs(data->BBoxMax[2]) < 1e-5;
    if (rectAllowed && data->Rectangular != 0) {
        // The macro-tile replaces the unit, which is freed once the new one exists. If none can be
        // made, the plain unit is packed instead. Neighbours are marked before packing, and only
        // for types that have a marker.
        if (VPObjectStruct *rect = UserPackTileCreateRectangularTile(tile, data->Normalize)) {
            const KelmoTiler::RectNeighborMarker mark = KelmoTiler::RectNeighborMarkerOf(type);
            if (data->MergeNeighbors != 0 && mark != nullptr)
                mark(rect);
            VPFreeObject(tile);
            tile = rect;
        }
    }
    // Null limits tell the packer that no duplication range applies, leaving the box to bound the
    // tiles.
    UserPackTileStruct *packer = UserPackTileCreateTileObject(
        tile, useDups ? dupMin : nullptr, useDups ? dupMax : nullptr, flat ? 2 : 3);
    VPObjectStruct *result = nullptr;
    if (packer != nullptr) {
        GMBBBboxStruct box{};
        for (int k = 0; k < 3; k++) {
            box.Min[k] = data->BBoxMin[k];
            box.Max[k] = data->BBoxMax[k];
        }
        box.Dim = 3;
        // No clipping is passed directly when duplicating, so the outcome does not depend on the
        // panel having taken over the selection set above.
        result = UserPackTilesInDomain(
            packer, &box, useDups ? KelmoTiler::kNoClipping : data->Inclusion.GetSelected(), 0.0,
            data->MergeNeighbors);
        UserPackTileFreeTileObject(packer);
    }
    // Freed after the packer, so the tile outlives the packer built from it.
    VPFreeObject(tile);
    if (result == nullptr)
        return;
    // The result is handed to the host and not freed here. The box outline is a temporary display,
    // shown only when packing gave a result.
    VrnMdlrInsertResult(FI, result, data->GetName());
    KelmoMdlrDllAddTempDisplayObject(FI, KelmoTiler::BBoxPolyline(data->BBoxMin, data->BBoxMax),
                                     false, 3, 3, false);
}
