// "Sand Art": the panel's life cycle. The first call pushes the mouse and
// generic-event handlers and starts the drop thread; the tray (a tiled
// model), its walls and the hands' cursors are shown as temporaries until
// OK; Apply and OK insert the relief and its walls as a list.
#include "KelmoDllSandArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "Shared/SandArtHands.h"
#include "Shared/SandArtMaskFiles.h"
#include "Shared/SandArtPourMouse.h"
#include "Shared/SandArtResult.h"
#include "VrnDspAttrIds.h"
#include "VrnDspBasicDefs.h"
#include "VrnMdlrAuxiliaryFiles.h"
#include "VrnMdlrFrameData.h"
#include "attr.h"
#include "geom.h"
#include "misc.h"
#include "vp.h"

namespace
{

constexpr int kNumTiles = 10;

// The model's members get the texture and white colours.
void TextureMembers(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArtLclClass *Data, bool Redraw)
{
    for (int i = 0; Data->Model != nullptr && i < VPListObjectLength(Data->Model); i++) {
        VPObjectStruct *member = VPListObjectGet(Data->Model, i);
        AttrIDSetObjectStrAttrib(member, kSandAttrTexture, Data->Texture.FileName);
        AttrIDSetObjectStrAttrib(member, kSandAttrColour, "255,255,255");
        AttrIDSetObjectStrAttrib(member, kSandAttrBackColour, "255,255,255");
        AttrIDFreeObjectAttribute(member, kSandAttrTextureRef);
        AttrIDFreeObjectAttribute(member, kSandAttrTextureName);
        // Redraw is for members already on display: ChangeTexture alters them in place and has to
        // mark their display data as outdated. ResetGrid passes false, since it shows the model
        // right afterwards.
        if (Redraw)
            if (VrnDspOglObjectPropsClass *props = KelmoMdlrDllGetObjectOGLProps(FI, member)) {
                const bool on = true;
                KelmoMdlrDllSetOGLProp(FI, props, "LstNeedsUpd", VRN_MDLR_OGL_PROP_BOOL, &on);
            }
    }
}

// The colours are lost from the model for good, though the grid can supply them again.
// ChangeTexture therefore notes the loss in ColorsStripped and rebuilds the model when the texture
// is removed.
void StripPolygonColors(VPObjectStruct *Model)
{
    for (int i = 0; Model != nullptr && i < VPListObjectLength(Model); i++)
        for (VPPolygonStruct *pl = VPListObjectGet(Model, i)->U.Pl; pl != nullptr; pl = pl->Pnext)
            AttrIDFreeOneAttribute(&pl->Attr, kSandAttrColour);
}

// A new tile model of the whole grid, kept by the panel and shown.
void RebuildModel(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArtLclClass *Data, bool UseColors)
{
    // The old model leaves the display before it is freed, so the display is not left with a
    // dangling object. ResetGrid, ChangeTexture and ClearInput each call SandArtShowTempObjects
    // after this.
    SandArtHide(FI, Data->Model);
    VPFreeObject(Data->Model);
    Data->Model = Data->Grid->UpdateGeometry(FI, nullptr, UseColors);
    AttrIDSetObjectIntAttrib(Data->Model, kSandAttrTempPreview, 1);
}

// A new grid from the panel's size and resolution (edited objects are read
// back on the panel's first call), its model and walls shown.
bool ResetGrid(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArtLclClass *Data, const VPObjectStruct *Edited)
{
    Data->LowestHeight = 0;
    Data->ColorsStripped = false;
    // InsertResult makes a list with the relief first and the walls second, so member 0 is what
    // gets read back. A single polygonal object is taken whole; anything else leaves base null.
    const VPObjectStruct *base = nullptr;
    if (Edited != nullptr && VP_IS_OLST_OBJ(Edited))
        base = VPListObjectGet(Edited, 0);
    else if (Edited != nullptr && VP_IS_POLY_OBJ(Edited))
        base = Edited;
    // Replaces the old grid, which makes the undo records stale; both callers clear them
    // afterwards. The resolutions are stored as reals and truncated, so 50.9 gives 50.
    Data->Grid = std::make_unique<VrnMdlrSandArtGridClass>(Data->GridSize, static_cast<int>(Data->GridRes[0]),
                                                           static_cast<int>(Data->GridRes[1]), kNumTiles,
                                                           Data->BaseColor, base);
    // Coloured cells read back from the edited object switch colouring on, so that the rebuilt
    // model shows them. With a texture set the flag stays as it is.
    if (Edited != nullptr && !Data->HasTexture())
        Data->MaskColor.IsSet = Data->Grid->HasColoredCells() ? 1 : Data->MaskColor.IsSet;
    RebuildModel(FI, Data, Data->MaskColor.IsSet != 0);
    double floor = -Data->WallsDelta;
    if (Edited != nullptr) {
        // The polygons are generated only because the grid records its lowest height on the way,
        // and are freed at once. With a lowest height of -0.5 and a WallsDelta of 0.2 the floor
        // goes to -0.7; a new empty grid gets -0.2.
        Data->Grid->SetMinHeight(0);
        VPFreeObject(Data->Grid->GenPolygonObject(0, 0, Data->Grid->GetXRes(), Data->Grid->GetYRes(), false,
                                                  false, false));
        Data->LowestHeight = Data->Grid->GetMinHeight();
        floor = Data->LowestHeight - Data->WallsDelta;
    }
    SandArtHide(FI, Data->Walls);
    SandArtBuildWalls(Data, floor);
    // The rebuilt model has new members, so the texture must be set on them again.
    if (Data->HasTexture())
        TextureMembers(FI, Data, false);
    SandArtShowTempObjects(FI, Data);
    return Data->Model != nullptr;
}

bool SetUp(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArtLclClass *Data)
{
    // SetUp also runs when the parameters are reset, and the handlers and the thread must not be
    // started a second time then.
    if (FI->RunCount == 0 && FI->Event != VRN_MDLR_EVENT_RESET_PARAMS) {
        KelmoMdlrDllPushGenericEventFunc(FI, SandArtGenericEventCB, false, FI, 0, 1.0);
        KelmoMdlrDllPushMouseEventFunc(FI, SandArtMouseCB, 4291, kSandPourMouseClasses, FI);
        SandArtStartDropThread(FI, &Data->Pour);
    }
    VPFreeObject(Data->HandLine);
    Data->HandLine = SandArtBuildHandLine(Data->SandArtParams[1]);
    // Remembers the height the line was built for, from which SandArtRescaleHandLine works when
    // the hand height changes.
    Data->LastHandZ = Data->SandArtParams[1];

    const VPObjectStruct *edited = nullptr;
    VrnDspRGBColorStruct defaultColor(255, 255, 255, 0, 1);
    if (VrnDspOglObjectPropsClass *defaults = KelmoMdlrDllGetDefaultOGLProps(FI))
        KelmoMdlrDllGetOGLProp(FI, defaults, "FFaceClr", VRN_MDLR_OGL_PROP_COLOR, &defaultColor);
    // An object is taken up for editing only on the first call; a reset of the parameters starts
    // from an empty tray in the default colour.
    if (FI->HasResultName() && FI->RunCount == 0) {
        VPObjectStruct *existing = KelmoMdlrDllGetObjByName(FI, FI->ResultName, 2, false);
        Data->BaseColor = defaultColor;
        if (existing != nullptr) {
            if (VrnDspOglObjectPropsClass *props = KelmoMdlrDllGetObjectOGLProps(FI, existing))
                KelmoMdlrDllGetOGLProp(FI, props, "FFaceClr", VRN_MDLR_OGL_PROP_COLOR, &Data->BaseColor);
            // The panel shows its own model in place of the object, so the object itself is
            // hidden.
            KelmoMdlrDllSetObjectVisible(FI, existing, false);
            edited = existing;
        }
        Data->MaskColor = Data->BaseColor;
        // An object whose colour differs from the default turns mask colouring on, unless a
        // texture is used. UseColors reads this flag.
        Data->MaskColor.IsSet = Data->BaseColor != defaultColor && !Data->HasTexture() ? 1 : 0;
    } else {
        Data->BaseColor = defaultColor;
        Data->MaskColor = defaultColor;
        Data->MaskColor.IsSet = 0;
    }
    if (Data->HasTexture()) {
        VrnDspSetRGBA(Data->MaskColor, 255, 255, 255, 0);
        KelmoMdlrDllEnableInputParameter(FI, false, kSandMaskColor, -1);
        Data->TextureOn = true;
    }
    // Has to follow the colour settings: the grid is built with BaseColor, and MaskColor.IsSet
    // decides whether the model gets polygon colours.
    ResetGrid(FI, Data, edited);
    // The records name vertices of the grid just replaced.
    SandArtClearUndo(FI, Data);
    SandArtListMasks<VrnMdlrSandArtMaskClass>(FI, Data, kSandMaskFolder, kSandMaskPatterns, "GaussianFull25",
                                              kSandMask);
    // Loaded once and kept for later resets. Without a cursor SetUp fails, and the modelling
    // function goes no further in that call.
    if (Data->CursorGeom == nullptr)
        Data->CursorGeom = SandArtLoadCursorFile(FI);
    if (Data->CursorGeom == nullptr)
        return false;
    KelmoMdlrDllEnableInputParameter(FI, false, kSandRedo, -1);
    KelmoMdlrDllSetIntInputDomain(FI, 1, 100, kSandGridSize, 0);
    KelmoMdlrDllSetIntInputDomain(FI, 1, kSandMaxDropsPerSecond, kSandDropsPerSecond, 0);
    KelmoMdlrDllSetRealInputDomain(FI, 30, 10000, kSandGridRes, 0);
    KelmoMdlrDllSetRealInputDomain(FI, 30, 10000, kSandGridRes, 1);
    // The last argument is the component. The two scales, 0 and 2, are kept above zero, while the
    // hand height, 1, is given no range here.
    KelmoMdlrDllSetRealInputDomain(FI, 1e-5, 100, kSandParams, 0);
    KelmoMdlrDllSetRealInputDomain(FI, 1e-5, 100, kSandParams, 2);
    KelmoMdlrDllSetParamButtonColor(FI, kSandMaskColor, Data->MaskColor.Red, Data->MaskColor.Green,
                                    Data->MaskColor.Blue);
    return true;
}

void ChangeTexture(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArtLclClass *Data)
{
    VrnDspSetRGBA(Data->MaskColor, Data->BaseColor.Red, Data->BaseColor.Green, Data->BaseColor.Blue, 255);
    if (Data->HasTexture()) {
        // Polygon colours are taken off the model when a texture comes on, and the flag records
        // that they must be restored later.
        if (Data->MaskColor.IsSet) {
            StripPolygonColors(Data->Model);
            Data->ColorsStripped = true;
        }
        Data->TextureOn = true;
        TextureMembers(FI, Data, true);
        KelmoMdlrDllEnableInputParameter(FI, false, kSandMaskColor, -1);
        return;
    }
    KelmoMdlrDllEnableInputParameter(FI, true, kSandMaskColor, -1);
    Data->TextureOn = false;
    // Stripped colours cannot be recovered from the model, so a new one is made from the grid. If
    // nothing was stripped, the loop below just swaps the texture and white for the base colour.
    if (Data->ColorsStripped) {
        RebuildModel(FI, Data, true);
        Data->ColorsStripped = false;
        SandArtShowTempObjects(FI, Data);
        return;
    }
    for (int i = 0; Data->Model != nullptr && i < VPListObjectLength(Data->Model); i++) {
        VPObjectStruct *member = VPListObjectGet(Data->Model, i);
        AttrIDFreeObjectAttribute(member, kSandAttrTexture);
        AttrIDSetObjectStrAttrib(member, kSandAttrColour, VrnDspRGBToStr(Data->BaseColor));
        AttrIDSetObjectStrAttrib(member, kSandAttrBackColour, VrnDspRGBToStr(Data->BaseColor));
    }
}

void ClearInput(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArtLclClass *Data)
{
    // Asked before anything is touched, so declining leaves the sand, the walls and the undo
    // records as they were.
    if (!KelmoMdlrDllGetAsyncInputConfirm(FI, "Confirm Clear", "Please confirm you like to clear Sand Art:"))
        return;
    Data->Grid->Reset();
    RebuildModel(FI, Data, Data->UseColors());
    // The tray is flat again, so the floor returns to -WallsDelta, as for a new grid, and the old
    // drop records no longer apply.
    Data->LowestHeight = 0;
    SandArtHide(FI, Data->Walls);
    SandArtBuildWalls(Data, -Data->WallsDelta);
    SandArtClearUndo(FI, Data);
    SandArtShowTempObjects(FI, Data);
}

// Apply and OK: the relief at full resolution and its walls, as a list
// named after Name.
void InsertResult(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArtLclClass *Data)
{
    VrnMdlrSandArtGridClass &grid = *Data->Grid;
    // The lowest height is reset and then found anew while the relief is generated. The walls
    // below use it, so the relief must come first.
    grid.SetMinHeight(0);
    VPObjectStruct *model = grid.GenPolygonObject(0, 0, grid.GetXRes(), grid.GetYRes(), Data->TextureOn,
                                                  Data->UseColors(), grid.HasBounds());
    if (model == nullptr)
        return;
    if (Data->TextureOn) {
        AttrIDSetObjectStrAttrib(model, kSandAttrTexture, Data->Texture.FileName);
        AttrIDSetObjectStrAttrib(model, kSandAttrColour, "255,255,255");
        AttrIDSetObjectStrAttrib(model, kSandAttrBackColour, "255,255,255");
    } else {
        AttrIDSetObjectStrAttrib(model, kSandAttrColour, VrnDspRGBToStr(Data->BaseColor));
    }
    // The panel's walls stay on screen; the result takes a copy.
    VPObjectStruct *shown = Data->Walls;
    // SandArtBuildWalls replaces whatever Data->Walls holds. Setting it to null protects the walls
    // on display; the new ones are then moved to the result and the shown ones put back.
    Data->Walls = nullptr;
    SandArtBuildWalls(Data, grid.GetMinHeight() - Data->WallsDelta);
    VPObjectStruct *walls = Data->Walls;
    // The host never frees an object with this attribute, and these walls now belong to the
    // result.
    AttrIDFreeObjectAttribute(walls, kSandAttrTempPreview);
    VPSetObjectName(walls, "Walls");
    Data->Walls = shown;
    VPObjectStruct *result = VPGenLISTObject(nullptr);
    // The relief must be the first member, because ResetGrid reads member 0 when the result is
    // edited again.
    VPListObjectAppend(result, model);
    VPListObjectAppend(result, walls);
    SandArtInsertResult(FI, result, Data->GetName());
}

} // namespace

VrnMdlrSandArtLclClass::VrnMdlrSandArtLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
{
    Bind(kSandGridSize, &GridSize);
    // GridRes and SandArtParams are arrays, so their address is stored directly, while the single
    // values go through Bind.
    ParamPtr[kSandGridRes] = GridRes;
    Bind(kSandMask, &MaskName);
    Bind(kSandOperation, &OperationType);
    Bind(kSandDropsPerSecond, &DropsPerSecond);
    ParamPtr[kSandParams] = SandArtParams;
    Bind(kSandTexture, &Texture);
    Bind(kSandSubtitles, &ShowSubtitles);
    Bind(kSandCursorScale, &CursorScale);
    Bind(kSandWallsDelta, &WallsDelta);
    LastHandZ = SandArtParams[1];
}

// A panel closed without OK or Cancel still has its thread and its
// temporaries: both go before what they use.
VrnMdlrSandArtLclClass::~VrnMdlrSandArtLclClass()
{
    // The thread shares Pour with this object, so it must have stopped before any member is
    // destroyed. No call record exists at this point, hence the null.
    SandArtStopDropThread(nullptr, &Pour);
    for (VPObjectStruct *obj : {Model, Walls, HandLine}) {
        SandArtHide(nullptr, obj);
        VPFreeObject(obj);
    }
    VPFreeObject(CursorGeom);
    // Undo records may share CurrentMask, so Clear is told about it and the mask is deleted once,
    // afterwards.
    Undo.Clear(CurrentMask);
    delete CurrentMask;
}

void SandArtModelingFunc(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrSandArtLclClass>(FI, VrnMdlrFrame::Readable);
    if (data == nullptr)
        return;
    data->DropsPerSecond = SandArtDropsPerSecond(data->DropsPerSecond);
    // Stored on each call that finds its data, so the running drop thread picks up a changed rate
    // without being restarted.
    data->Pour.DropsPerSecond.store(data->DropsPerSecond);
    // Handled before set-up and the parameter cases, so cancelling neither builds a grid nor
    // inserts anything.
    if (FI->Event == VRN_MDLR_EVENT_CANCEL) {
        SandArtStopDropThread(FI, &data->Pour);
        SandArtClearUndo(FI, data);
        SandArtRemoveCursors(FI, data);
        return;
    }
    const bool setUp = FI->RunCount == 0 || FI->Event == VRN_MDLR_EVENT_RESET_PARAMS;
    if (setUp && !SetUp(FI, data)) {
        data->CursorList = data->SubtitleList = nullptr;
        return;
    }
    // Any choice other than option 1, including none at all, counts as operation 0.
    data->OpType = data->OperationType.GetSelected() == 1 ? 1 : 0;
    // On a set-up call -1 leads to the default case: SetUp has just built everything, and a
    // parameter's own case must not do it again.
    switch (setUp ? -1 : FI->IntermediateWidgetMajor) {
    case kSandGridSize:
    case kSandGridRes:
        // No object is passed, so a new size or resolution starts with an empty tray and the
        // poured sand is dropped.
        ResetGrid(FI, data, nullptr);
        SandArtClearUndo(FI, data);
        break;
    case kSandMask:
        SandArtChangeMask<VrnMdlrSandArtMaskClass>(data);
        break;
    case kSandParams:
        // Only component 1, the hand height, changes the hand line; the two scales need no update
        // here.
        if (FI->IntermediateWidgetMinor == 1)
            SandArtRescaleHandLine(data->HandLine, data->LastHandZ, data->SandArtParams[1]);
        break;
    case kSandTexture:
        ChangeTexture(FI, data);
        break;
    case kSandMaskColor:
        SandArtPickMaskColor(FI, kSandMaskColor, data->MaskColor);
        // This case and the next three return at once, skipping the mask warning, the insertion of
        // a result and the reset of the cursor lists at the end.
        return;
    case kSandUndo:
        SandArtUndo(FI, data);
        return;
    case kSandRedo:
        SandArtRedo(FI, data);
        return;
    case kSandInsertTop:
        SandArtInsertTopModel(FI, data, data->TextureOn, data->UseColors());
        return;
    case kSandWallsDelta:
        SandArtHide(FI, data->Walls);
        // Measured from the grid's current lowest height, so the floor stays below sand already
        // dug out.
        SandArtBuildWalls(data, data->Grid->GetMinHeight() - data->WallsDelta);
        SandArtShowTempObjects(FI, data);
        break;
    case kSandClear:
        ClearInput(FI, data);
        break;
    default:
        break;
    }
    SandArtWarnMaskBeyondGrid(FI, data);
    if (FI->Event == VRN_MDLR_EVENT_OK || FI->Event == VRN_MDLR_EVENT_APPLY) {
        InsertResult(FI, data);
        // OK ends the session, so the thread stops and the records go. Apply leaves the panel
        // running and shows its temporaries again.
        if (FI->Event == VRN_MDLR_EVENT_OK) {
            SandArtStopDropThread(FI, &data->Pour);
            SandArtClearUndo(FI, data);
        } else {
            SandArtShowTempObjects(FI, data);
        }
    }
    // The host frees these two lists, so the pointers are dropped here and not freed.
    data->CursorList = data->SubtitleList = nullptr;
}
