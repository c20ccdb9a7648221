// The commands of the frame's views, cameras, scenes and objects, installed
// by id into the command table.
#include "GlHeaders.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "OglWindow.h"
#include "VrnDspCommandTable.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspFrame.h"
#include "VrnDspFrameObjects.h"
#include "VrnDspLog.h"
#include "VrnDspSceneHooks.h"
#include "VrnDspFrameCommandIds.h"

namespace
{

// Camera switches: immediately, or in the configured number of steps.
constexpr int kImmediately = 0;
constexpr int kGradually = -1;
// Near clipping of the two projections.
constexpr double kOrthographicNear = -10.0;
// A perspective projection needs its near plane in front of the eye, so it must stay above zero.
// An orthographic one can start behind the eye, which is why the value above may be negative.
constexpr double kPerspectiveNear = 0.1;

// Direction runs from the look-at point to the eye. SetViewDirection multiplies it by the present
// distance, so it must have length 1 or the view would also zoom: at distance 5, {0, 0, 1} puts
// the eye 5 along z from the look-at point.
struct ViewPreset {
    int Id;
    double Direction[3];
    double Up[3];
};

// The highlighted object, else every selected object.
std::vector<VrnDspDbObjectClass *> Targets(VrnDBClass &Db)
{
    if (Db.HighlightedObject != nullptr)
        return {Db.HighlightedObject};
    const VrnDspDbObjectList &selected = Db.GetSelectedObjects();
    // Handlers loop over this copy, so a change to the selection during the loop cannot upset the
    // iteration. The objects themselves are still only pointed to.
    return std::vector<VrnDspDbObjectClass *>(selected.begin(), selected.end());
}

void SwitchCamera(VrnDspFrameClass &Frame, VrnDspDbObjectCameraClass *Camera, int Steps)
{
    if (Camera == nullptr)
        return;
    // The name SelectView hands back is kept instead of a pointer, so the last-camera commands
    // hold nothing that could dangle once a camera is deleted.
    Frame.SetLastCameraName(Camera->SelectView(Steps));
}

// Searches the active scene only and takes the first match when names repeat. Null is a normal
// result, which SwitchCamera ignores.
VrnDspDbObjectCameraClass *CameraNamed(VrnDBClass &Db, const std::string &Name)
{
    VrnDspDbObjectSceneClass *scene = Db.GetActiveScene();
    // An empty name means there is nothing to look for; without this test it could match a camera
    // that has no name.
    if (scene == nullptr || Name.empty())
        return nullptr;
    for (VrnDspDbObjectClass *camera : scene->Cameras->Children)
        if (camera->GetName(true) == Name)
            return dynamic_cast<VrnDspDbObjectCameraClass *>(camera);
    return nullptr;
}

void SetProjection(VrnDspFrameClass &Frame, bool Perspective, double Near)
{
    gr::OglWindow *view = Frame.FindOglWindow(true);
    if (view == nullptr)
        return;
    view->Props().Persp.Value = Perspective ? 1 : 0;
    view->Props().ClipPlnNear.Value = Near;
    // Must follow both assignments: StoreViewInCurrentCamera reads the projection and near plane
    // back from the view's properties, and would otherwise record the old ones in the camera.
    Frame.StoreViewInCurrentCamera(nullptr);
    Frame.RefreshAll();
}

void ToggleVisibility(VrnDspDbObjectClass *Folder)
{
    if (Folder != nullptr)
        Folder->SetVisible(Folder->IsVisible() ? 0 : 1, true);
}

// Lights, cameras, grid and axes: all hidden when any is shown, else all shown.
void ToggleAuxiliaryGeometry(VrnDspFrameClass &Frame)
{
    VrnDBClass &db = Frame.Database();
    VrnDspDbObjectSceneClass *scene = db.GetActiveScene();
    // Entries may be null, so both loops below test them. The grid is kept out of the list because
    // its geometry has to be updated before its visibility is set.
    std::vector<VrnDspDbObjectClass *> parts = {db.Axes};
    if (scene != nullptr) {
        parts.push_back(scene->Lights.get());
        parts.push_back(scene->Cameras.get());
    }
    bool anyShown = db.Grid != nullptr && db.Grid->IsVisible();
    for (VrnDspDbObjectClass *part : parts)
        anyShown = anyShown || (part != nullptr && part->IsVisible());
    // One shown part is enough to hide the rest: with only the grid visible, the first run gives 0
    // and hides it, and the next finds nothing shown, gives 1 and shows every part.
    const int value = anyShown ? 0 : 1;
    for (VrnDspDbObjectClass *part : parts)
        if (part != nullptr)
            part->SetVisible(value, false);
    if (db.Grid != nullptr) {
        db.UpdateGridGeometry();
        db.Grid->SetVisible(value, false);
    }
    Frame.RefreshAll();
}

} // namespace

// The handlers capture the frame's pointer, so they may run only while the frame exists. They look
// up scenes, cameras and objects when the command runs, not when it is installed.
void VrnDspFrameClass::InstallViewCommands()
{
    VrnDspSetCommandHandler(kVrnDspNewSceneCommand, [this] {
        if (VrnDspDbObjectSceneClass *scene = CreateScene(true, nullptr, -1, true))
            SetActiveScene(scene);
    });
    VrnDspSetCommandHandler(kVrnDspCmdClearGeometryFolder, [this] {
        Db.ClearGeometryFolder(true);
        RefreshAll();
    });
    VrnDspSetCommandHandler(kVrnDspCmdShowRecentIcons, [this] { Bars->ShowRecentIconsBar(true); });
    VrnDspSetCommandHandler(kVrnDspCmdHideRecentIcons, [this] { Bars->ShowRecentIconsBar(false); });

    // ---- graphics windows
    VrnDspSetCommandValueHandler(kVrnDspCmdWindowsArrangement, [this](VrnDspActionArgStruct *Arg) {
        int32_t value = 0;
        // A query is answered with 0 and changes nothing. The value travels as raw bytes, so the
        // argument's buffer must hold at least four.
        if (Arg->Query) {
            std::memcpy(Arg->Value, &value, sizeof(value));
            return;
        }
        std::memcpy(&value, Arg->Value, sizeof(value));
        // The argument counts from 0 and arrangements from 1, so 2 asks for arrangement 3. Values
        // outside 0 to 3 are ignored.
        if (value >= 0 && value <= 3)
            SetWindowsArrangement(value + 1);
    });
    // The four command ids must stay consecutive, since the arrangement is worked out from the
    // offset: the third id gives 2 + 1 = 3.
    for (int id = kVrnDspCmdViewWindowOne; id <= kVrnDspCmdViewWindowFour; id++)
        VrnDspSetCommandHandler(id, [this, id] { SetWindowsArrangement(id - kVrnDspCmdViewWindowOne + 1); });
    VrnDspSetCommandHandler(kVrnDspCmdViewFullScreen, [this] { SetFullScreenWindow(!FullViewMode); });
    VrnDspSetCommandHandler(kVrnDspCmdViewUnfocus, [this] {
        gr::OglWindow *view = FindOglWindow(true);
        if (view != nullptr && view->IsActive())
            view->SetActive(false); // refreshes
    });

    // ---- view directions and projections
    const double third = 1.0 / std::sqrt(3.0);
    // Each direction has length 1, the isometric one because its three squared parts of 1/3 add up
    // to 1. The up vector must not be parallel to the direction, so the two views along y take z
    // as up while the other axis views take y.
    const ViewPreset presets[] = {
        {kVrnDspCmdViewUp, {0, -1, 0}, {0, 0, 1}},   {kVrnDspCmdViewDown, {0, 1, 0}, {0, 0, -1}},
        {kVrnDspCmdViewRight, {-1, 0, 0}, {0, 1, 0}}, {kVrnDspCmdViewLeft, {1, 0, 0}, {0, 1, 0}},
        {kVrnDspCmdViewBack, {0, 0, -1}, {0, 1, 0}},  {kVrnDspCmdViewFront, {0, 0, 1}, {0, 1, 0}},
        {kVrnDspCmdViewIsometric, {third, third, third}, {0, 0, 1}}};
    // The preset is captured by value because the array is gone once this function returns, long
    // before a command runs.
    for (const ViewPreset &preset : presets)
        VrnDspSetCommandHandler(preset.Id, [this, preset] {
            SetViewDirection(preset.Direction, preset.Up);
        });
    VrnDspSetCommandHandler(kVrnDspCmdViewOrthographic,
                            [this] { SetProjection(*this, false, kOrthographicNear); });
    VrnDspSetCommandHandler(kVrnDspCmdViewPerspective, [this] { SetProjection(*this, true, kPerspectiveNear); });

    // ---- cameras
    VrnDspSetCommandHandler(kVrnDspCmdNextCameraNow, [this] { SwitchCamera(*this, Db.GetNextCamera(), kImmediately); });
    VrnDspSetCommandHandler(kVrnDspCmdPreviousCameraNow,
                            [this] { SwitchCamera(*this, Db.GetPrevCamera(), kImmediately); });
    VrnDspSetCommandHandler(kVrnDspCmdNextCameraGradually,
                            [this] { SwitchCamera(*this, Db.GetNextCamera(), kGradually); });
    VrnDspSetCommandHandler(kVrnDspCmdPreviousCameraGradually,
                            [this] { SwitchCamera(*this, Db.GetPrevCamera(), kGradually); });
    // The name is resolved at each run, so a camera since deleted or renamed, or one outside the
    // active scene, leaves the view as it is.
    VrnDspSetCommandHandler(kVrnDspCmdLastCameraNow,
                            [this] { SwitchCamera(*this, CameraNamed(Db, LastCameraName), kImmediately); });
    VrnDspSetCommandHandler(kVrnDspCmdLastCameraGradually,
                            [this] { SwitchCamera(*this, CameraNamed(Db, LastCameraName), kGradually); });
    VrnDspSetCommandHandler(kVrnDspCmdNewCamera, [this] { NewCamera(); });

    // ---- objects
    VrnDspSetCommandHandler(kVrnDspCmdShow, [this] {
        for (VrnDspDbObjectClass *object : Targets(Db))
            VrnDspShowObject(object, 0);
        RefreshAll();
    });
    VrnDspSetCommandHandler(kVrnDspCmdHide, [this] {
        for (VrnDspDbObjectClass *object : Targets(Db))
            VrnDspHideObject(object, 0);
        RefreshAll();
    });
    // Showing and hiding both record one object, the last handled. After three objects are hidden
    // together, this brings back only the third. Taking it also clears the record, so a second run
    // in a row shows nothing more.
    VrnDspSetCommandHandler(kVrnDspCmdObjectUnhideLast, [this] {
        // The object alone: a scene's axes and grid stay as they are.
        if (VrnDspDbObjectClass *last = VrnDspTakeLastToggledObject())
            last->SetVisible(1, false);
        RefreshAll();
    });
    VrnDspSetCommandHandler(kVrnDspCmdPrintSummary, [this] {
        for (VrnDspDbObjectClass *object : Targets(Db))
            object->Print(0, false);
    });
    VrnDspSetCommandHandler(kVrnDspCmdPrintDetails, [this] {
        for (VrnDspDbObjectClass *object : Targets(Db))
            object->Print(0, true);
    });
    VrnDspSetCommandHandler(kVrnDspCmdRecenter, [this] {
        for (VrnDspDbObjectClass *object : Targets(Db))
            FitViewToObject(object);
    });
    VrnDspSetCommandHandler(kVrnDspCmdEditGeometry, [this] {
        VrnDspDbObjectClass *object =
            VrnDspSingleCommandTarget(Db, "Please select single object to edit its geometry.\n");
        if (object == nullptr)
            return;
        // An object already being edited is turned away here, before its visibility is touched or
        // a second creator is opened on it.
        if (object->BeingEdited) {
            KelmoLogPrintMsg("The object is already being edited.\n", kKelmoLogWarning);
            return;
        }
        object->SetVisible(1, false);
        VrnDspGetModelerHooks().OpenCreatorForEditing(object);
    });
    VrnDspSetCommandHandler(kVrnDspCmdLightsVisibility, [this] {
        if (VrnDspDbObjectSceneClass *scene = Db.GetActiveScene())
            ToggleVisibility(scene->Lights.get());
    });
    VrnDspSetCommandHandler(kVrnDspCmdCamerasVisibility, [this] {
        if (VrnDspDbObjectSceneClass *scene = Db.GetActiveScene())
            ToggleVisibility(scene->Cameras.get());
    });
    VrnDspSetCommandHandler(kVrnDspCmdAuxiliaryVisibility, [this] { ToggleAuxiliaryGeometry(*this); });
}
