// The function "Spatial UI": its panel's set-up and controls, the handler
// of spatial events on the generic handler stack, the hands' cursors and
// the pointing transformation applied to the view or the selection.
#include <cmath>
#include <cstring>

#include "KelmoDllSpatialUI.h"
#include "SpatialUICursors.h"
#include "VrnDspCameraParams.h"
#include "VrnDspSettingsProps.h"
#include "VrnMdlrFrameData.h"
#include "VrnMdlrSpatialView.h"
#include "attr.h"
#include "geom.h"
#include "misc.h"
#include "prim.h"
#include "vp.h"

namespace
{

// The last spatial event handled, for the training mode's pause.
VrnMdlrSpatialMMouseEventStruct LastSpatialEvent{};

// The event's world and screen positions redone for the current view.
void RecomputePositions(VrnMdlrFuncInfoStruct *FI, VrnMdlrSpatialMMouseEventStruct &E)
{
    VrnMdlrSpatialView view(FI);
    // The count travels inside the event, so it is held to 0..VRN_MDLR_SPATIAL_MAX_ENTRIES before
    // it is used as an index; a negative count simply gives no turns of the loop.
    const int n = std::min(std::max(E.NumOfEvents, 0), VRN_MDLR_SPATIAL_MAX_ENTRIES);
    for (int i = 0; i < n; i++) {
        double world[3], screen[3];
        // The two local arrays are not read afterwards; what the caller gets from this is what
        // Place leaves in E.
        view.Place(E, i, world, screen);
    }
}

// The centre of the selected objects' boxes; false when none is selected.
bool SelectionCentre(VrnMdlrFuncInfoStruct *FI, KelmoDllSpatialUIMenuClass &Menu, double Centre[3])
{
    bool any = false;
    double lo[3], hi[3];
    for (VPObjectStruct *obj : Menu.Menus().SelectedObjs()) {
        // The box is taken from the object the host finds under this name. One that is not found,
        // or has no box, is skipped and does not count towards the result.
        VPObjectStruct *named = KelmoMdlrDllGetObjByName(FI, Menu.ObjectName(obj).c_str(), 2, false);
        GMBBBboxStruct box;
        if (named == nullptr || GMBBComputeBboxObject(named, &box, false) == nullptr)
            continue;
        for (int k = 0; k < 3; k++) {
            // lo and hi hold nothing until the first box sets them. The flag is raised only after
            // all three axes are done, so the first box fills each of them.
            lo[k] = any ? std::min(lo[k], box.Min[k]) : box.Min[k];
            hi[k] = any ? std::max(hi[k], box.Max[k]) : box.Max[k];
        }
        any = true;
    }
    // Each bound is halved before adding, so two huge values cannot overflow: bounds 2 and 6 give
    // 1 + 3 = 4. With no box found, Centre is left as it was.
    if (any)
        for (int k = 0; k < 3; k++)
            Centre[k] = lo[k] / 2 + hi[k] / 2;
    return any;
}

// Feeds one event to the transformer and, when that yields a matrix, applies it to each selected
// object, or to the view when nothing is selected. The poll branch of SpatialUIGenericEventHandler
// passes it to the state machine as a callback.
void Transform(VrnMdlrSpatialUILclClass &Data, const VrnMdlrSpatialMMouseEventStruct &E)
{
    VrnMdlrFuncInfoStruct *FI = Data.FuncInfo;
    KelmoDllSpatialUIMenuClass &menu = *Data.Menu;
    // Byte 0 is the axis switch and byte 1 the grid switch. Without a state block both count as
    // off, so a failed allocation still leaves the pointing usable.
    const bool axis = Data.State != nullptr && Data.State[0] != 0;
    const bool grid = Data.State != nullptr && Data.State[1] != 0;
    VornHmgnMatType final;
    // The centre and the recomputed positions are handed over as callbacks, so they are worked out
    // only if the transformer asks for them. The matrix in final is used only when the result is
    // true.
    const bool apply = Data.Transformer.Step(
        E, axis, grid, Data.Snaps, [&](double C[3]) { return SelectionCentre(FI, menu, C); },
        [&](VrnMdlrSpatialMMouseEventStruct &Ev) { RecomputePositions(FI, Ev); }, final);
    if (!apply)
        return;
    menu.Menus().DropGone();
    const std::vector<VPObjectStruct *> &objects = menu.Menus().SelectedObjs();
    VornHmgnMatType out;
    if (objects.empty()) {
        VornHmgnMatType current;
        // Starting from the unit matrix keeps current defined even if the host writes nothing into
        // it.
        MatGenUnitMat(current);
        KelmoMdlrDllGetViewMat(FI, &current[0][0]);
        Data.Transformer.ViewMatrix(&current[0][0], final, out);
        KelmoMdlrDllSetViewMat(FI, &out[0][0]);
        return;
    }
    // The same step matrix is combined with each object's own present matrix, so the objects keep
    // their separate placements.
    for (VPObjectStruct *obj : objects) {
        Data.Transformer.ObjectMatrix(obj, KelmoMdlrDllGetObjectMatrix(FI, obj), final, out);
        KelmoMdlrDllSetObjectMatrix(FI, obj, &out[0][0], false);
    }
}

// Replaces the cursors of the previous event by those of this one. Training mode turns the
// subtitles on whatever the check box says.
void ShowCursors(VrnMdlrSpatialUILclClass &Data, const VrnMdlrSpatialMMouseEventStruct &E)
{
    VrnMdlrFuncInfoStruct *FI = Data.FuncInfo;
    VPObjectStruct *list = SpatialUICursorList(FI, E, Data.CursorsScale,
                                               Data.TrainingMode != 0 || Data.ShowSubtitles != 0, Data.CursorBox);
    // Clearing happens even when there is no new list; otherwise the cursors of hands that have
    // left would stay on the screen.
    KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
    if (list != nullptr)
        KelmoMdlrDllAddTempDisplayObject(FI, list, false, 3, 3, true);
    KelmoMdlrDllRedrawScreen(FI);
}

} // namespace

VPObjectStruct *SpatialUICursorList(VrnMdlrFuncInfoStruct *FI, const VrnMdlrSpatialMMouseEventStruct &E,
                                    double Scale, bool Subtitles, const VPObjectStruct *CursorBox)
{
    // Camera and view both start from defaults, so the cursors are built from defined values even
    // if the host fills in neither.
    VrnDspCameraParamsStruct camera = VrnDspCameraParamsDefault();
    KelmoMdlrDllGetCrntViewCameraProps(FI, &camera);
    VornHmgnMatType view;
    MatGenUnitMat(view);
    KelmoMdlrDllGetViewMat(FI, &view[0][0]);
    return SpatialUIBuildCursors(camera, view, E, Scale, Subtitles, CursorBox);
}

VrnMdlrSpatialUILclClass::VrnMdlrSpatialUILclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
{
    // The order is that of the panel's controls: training mode is 0, subtitles 1 and the cursor
    // scale 2. SpatialUIFunc uses the same numbers, so a reordering here must be followed there.
    BindInOrder(0, &TrainingMode, &ShowSubtitles, &CursorsScale);
}

VrnMdlrSpatialUILclClass::~VrnMdlrSpatialUILclClass()
{
    if (State != nullptr) {
        // No later payload may carry the address once it is freed.
        const void *none = nullptr;
        KelmoMdlrDllPushGenericEvent(FuncInfo, new VrnMdlrGenericEventStruct(VRN_MDLR_SPATIAL_KIND_STATE, &none,
                                                                            sizeof(none)));
        VornFree(State);
        State = nullptr;
    }
    Menu.reset();
    VPFreeObject(CursorBox);
}

// The payload is the address of the three bytes, not the bytes themselves, so a receiver that
// keeps it sees later changes of the switches without another event.
void VrnMdlrSpatialUILclClass::AnnounceState()
{
    const void *address = State;
    KelmoMdlrDllPushGenericEvent(FuncInfo,
                                 new VrnMdlrGenericEventStruct(VRN_MDLR_SPATIAL_KIND_STATE, &address, sizeof(address)));
}

int SpatialUIGenericEventHandler(VrnMdlrGenericEventStruct *Event)
{
    // Events of other kinds, or without a function, are answered with 0 and left untouched.
    if (Event == nullptr ||
        (Event->Type != VRN_MDLR_SPATIAL_KIND_POLL && Event->Type != VRN_MDLR_SPATIAL_KIND_CONFIRMED) ||
        Event->FuncInfo == nullptr)
        return 0;
    // The cast gives null when the local data is of another class. The test for Menu covers the
    // time before set-up is finished and the case where it failed.
    auto *data = dynamic_cast<VrnMdlrSpatialUILclClass *>(Event->FuncInfo->LclData());
    if (data == nullptr || !data->Menu)
        return 0;
    VrnMdlrSpatialMMouseEventStruct e;
    std::memcpy(&e, Event->Data, sizeof(e));
    // An event that carries no state address shows that its sender does not have it, so it is
    // announced again.
    if (VrnMdlrSpatialUIStateOf(e) == nullptr && data->State != nullptr)
        data->AnnounceState();
    // Only poll events work the menus; confirmed ones go straight on to the drawing of the
    // cursors.
    if (Event->Type == VRN_MDLR_SPATIAL_KIND_POLL) {
        if (data->TrainingMode == 0) {
            int width = 0, height = 0;
            KelmoMdlrDllGetWindowOGLProps(data->FuncInfo, &width, &height);
            // The size is asked for at each poll, so a resized window is taken in; the test
            // prevents a division by zero. 800 by 600 gives about 1.33.
            if (width > 0 && height > 0)
                data->Menu->Menus().SetViewAspect(static_cast<double>(width) / height);
            data->Menu->Menus().Handle(e, data->State, [&] { Transform(*data, e); });
        } else {
            // A select followed by a closed hand: a pause to look at it.
            for (int slot = 0; slot < 2; slot++)
                if (LastSpatialEvent.EventCode[slot] == VRN_MDLR_SPATIAL_CODE_SELECT &&
                    e.EventCode[slot] == VRN_MDLR_SPATIAL_CODE_CLOSED) {
                    // One pause serves both hands, hence the break.
                    VornSleep(500);
                    break;
                }
        }
    }
    ShowCursors(*data, e);
    // Stored for both kinds of event, and only after the comparison above, which needs the
    // previous one.
    LastSpatialEvent = e;
    return 1;
}

void SpatialUIFunc(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrSpatialUILclClass>(FI, VrnMdlrFrame::Readable);
    if (data == nullptr)
        return;
    // A cancel arriving on the very first run must not set anything up, so it falls through to the
    // cancel branch.
    if (FI->RunCount == 0 && FI->Event != VRN_MDLR_EVENT_CANCEL) {
        // The handler may be on the stack before the data is complete, because it returns 0 as
        // long as Menu is empty.
        KelmoMdlrDllPushGenericEventFunc(FI, SpatialUIGenericEventHandler, false, FI, 0, 1.0);
        // Must be set before AnnounceState, which pushes its event through this pointer.
        data->FuncInfo = FI;
        data->State = static_cast<uint8_t *>(VornMalloc(3));
        if (data->State == nullptr) {
            KelmoMdlrDllPrintf(FI, 2, "State struct allocation failed.\n");
        } else {
            std::memset(data->State, 0, 3);
            data->AnnounceState();
        }
        if (const VrnDspGridShadowPropsStruct *grid = KelmoMdlrDllGetGridShadowProps(FI)) {
            data->Snaps.Trans = grid->TranslationSnapStep;
            data->Snaps.Angle = grid->RotationSnapStep;
            data->Snaps.Scale = grid->ScaleSnapFactor;
        }
        // The box is centred on the axis in x and y, from -0.0075 to -0.0075 + 0.015 = 0.0075, and
        // runs from 0 to 5 in z.
        const double corner[3] = {-0.0075, -0.0075, 0};
        data->CursorBox = PrimGenBOXObject(corner, 0.015, 0.015, 5.0);
        if (data->CursorBox != nullptr)
            AttrIDSetObjectRGBColor(data->CursorBox, 255, 255, 255);
        // Both masks are read before the kind mask is changed below, so that the cancel branch can
        // put them back.
        data->SavedGeomPickMask = KelmoMdlrDllPickGeomObjTypeMask(FI, VRN_MDLR_PICK_QUERY_GEOM);
        data->SavedKelmoPickMask = KelmoMdlrDllPickKelmoObjTypeMask(FI, VRN_MDLR_PICK_QUERY_KIND);
        KelmoMdlrDllPickKelmoObjTypeMask(FI, 2);
        data->Menu = std::make_unique<KelmoDllSpatialUIMenuClass>(FI, kSpatialUIDiskFile, kSpatialUIConfigFile);
        if (!data->Menu->Ok()) {
            // With Menu empty again the handler ignores spatial events, and the cancel triggered
            // here leads to the branch that restores the pick masks.
            data->Menu.reset();
            KelmoMdlrDllPrintf(FI, 2, "Menu not configured.\n");
            KelmoMdlrDllTriggerModelingFunc(FI, VRN_MDLR_EVENT_CANCEL);
        }
        return;
    }
    if (FI->Event == VRN_MDLR_EVENT_CANCEL) {
        // Menu is empty here when the set-up failed, so it is tested before use.
        if (data->Menu && data->Menu->Menus().GetActiveFuncStrId() != nullptr)
            KelmoMdlrDllPrintf(FI, 2, "Detected an active Spatial UI active modeling function.\n");
        KelmoMdlrDllPickKelmoObjTypeMask(FI, data->SavedKelmoPickMask);
        KelmoMdlrDllPickGeomObjTypeMask(FI, data->SavedGeomPickMask);
        return;
    }
    switch (FI->IntermediateWidgetMajor) {
    case 0:
        // Training shows every subtitle: the check box has no say then.
        KelmoMdlrDllEnableInputParameter(FI, data->TrainingMode == 0, 1, -1);
        break;
    case 3:
        if (FI->RunCount != 0 && data->Menu)
            data->Menu->Menus().Reset(data->State);
        break;
    default:
        break;
    }
}
