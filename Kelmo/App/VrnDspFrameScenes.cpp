// The frame's scenes: a new scene with its axes, two cameras and two
// lights, and switching the active scene.
#include "GlHeaders.h"

#include <string>

#include <wx/aui/auibook.h>

#include "VrnDspConfig.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbNames.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspFormat.h"
#include "VrnDspFrame.h"
#include "VrnDspFrameScripts.h"
#include "VrnDspWxTextEditWindow.h"
#include "VrnDspSceneFiles.h"
#include "VrnDspSceneHooks.h"
#include "VrnDspUtf8Wx.h"

namespace
{

constexpr const char *kAxesFile = "KelmoAxes.vtd";
constexpr const char *kDefaultObjectsDir = "KelmoData/Objects";

// Names the object's kernel object from Pattern and the object's id; an
// object without a kernel object keeps no name (the name setter reports it).
void NameWithId(VrnDspDbObjectClass *Object, const char *Pattern)
{
    if (Object->UniqueId <= 0)
        Object->UniqueId = VrnDspDbNextId(false);
    const std::string name = VrnDspFormatText(Pattern, static_cast<int>(Object->UniqueId));
    VrnDspDbSetKernelObjName(Object->KernelObj, name.c_str());
}

VrnDspCameraParamsStruct PerspectiveCamera()
{
    VrnDspCameraParamsStruct camera = VrnDspCameraParamsDefault();
    camera.Kind = 1;
    const double eye[3] = {8.0, 8.0, 4.0}, target[3] = {0.0, 0.0, 0.0}, up[3] = {0.0, 0.0, 1.0};
    for (int i = 0; i < 3; i++) {
        camera.EyePos[i] = eye[i];
        camera.LookAt[i] = target[i];
        camera.UpVec[i] = up[i];
    }
    camera.FieldOfView = 45.0;
    camera.Perspective = 1;
    camera.NearClip = 0.5;
    camera.FarClip = 20.0;
    camera.Factor = 1.0;
    camera.AxialOffset = -0.1;
    camera.Size = 0.5;
    return camera;
}

VrnDspLightParamsStruct DefaultLight(double X, double Y, double Z)
{
    VrnDspLightParamsStruct light = VrnDspLightParamsDefault();
    light.Active = light.Visible = light.AmbientOn = light.DiffuseOn = light.SpecularOn = 1;
    light.Ambient = {25, 25, 25, 255, 1};
    light.Diffuse = {255, 255, 255, 255, 1};
    light.Specular = {255, 255, 255, 255, 1};
    light.Position[0] = X;
    light.Position[1] = Y;
    light.Position[2] = Z;
    light.Position[3] = 0.0;
    return light;
}

} // namespace

VrnDspDbObjectSceneClass *VrnDspFrameClass::CreateScene(bool Fill, const char *NamePattern,
                                                        int Index, bool OpenScript)
{
    VrnDspDbObjectSceneClass *scene = Db.NewScene(NamePattern, Index);
    if (scene == nullptr)
        return nullptr;
    // Index -1 is the first place of the scene list, and of the hierarchy.
    scene->SetTreeItem(
        VrnDspGetTreeHooks().AddObject(scene, nullptr, kVrnDspNoFunctionId, Index < 0 ? 0 : Index));
    // The hierarchy keeps one axes object: only the first scene loads them.
    if (Fill)
        FillDefaultScene(scene, Db.Axes == nullptr);
    if (OpenScript && Scripts)
        Scripts->Pages().NewScriptWindow(scene->GetSceneName(), wxID_ANY);
    return scene;
}

void VrnDspFrameClass::FillDefaultScene(VrnDspDbObjectSceneClass *Scene, bool LoadAxes)
{
    if (Scene == nullptr)
        return;
    if (LoadAxes) {
        const char *folder = VrnDspConfigMain().AppObjectsDir;
        const std::string path = std::string(folder != nullptr && *folder != '\0' ? folder
                                                                                   : kDefaultObjectsDir) +
                                 "/" + kAxesFile;
        char found[1024];
        // A missing axes file is no error: the scene goes without axes.
        if (searchpath(path.c_str(), found) != nullptr)
            VrnDspDbLoadFile(&Db, found, kVrnDspDbKindAxes, kVrnDspLoadToGivenScene, Scene, nullptr);
    }
    if (Scene->Cameras->Children.empty()) {
        auto *orthographic = new VrnDspDbObjectCameraClass(nullptr, nullptr, false, true);
        NameWithId(orthographic, "CAMERA1ORTHO_@%06d");
        Db.InsertObject(orthographic, kVrnDspDbKindCamera, Scene, kVrnDspNoFunctionId);

        auto *perspective = new VrnDspDbObjectCameraClass(nullptr, nullptr, false, true);
        NameWithId(perspective, "CAMERA2PERSP_@%06d");
        // Placed and shown in open camera panels, then kept as its reset values.
        perspective->SetParams(PerspectiveCamera(), true);
        perspective->SavedParams = perspective->Params;
        perspective->UpdateMatrix();
        Db.InsertObject(perspective, kVrnDspDbKindCamera, Scene, kVrnDspNoFunctionId);
    }
    if (Scene->Lights->Children.empty()) {
        const struct {
            const char *Pattern;
            double X, Y, Z;
        } lights[] = {{"LIGHT1_@%06d", 1.0, 1.0, 3.0}, {"LIGHT2_@%06d", -1.0, -1.0, -3.0}};
        for (const auto &made : lights) {
            auto *light = new VrnDspDbObjectLightClass(nullptr, nullptr, false, true);
            NameWithId(light, made.Pattern);
            const VrnDspLightParamsStruct params = DefaultLight(made.X, made.Y, made.Z);
            Db.SetLightParams(light, &params, false);
            Db.InsertObject(light, kVrnDspDbKindLight, Scene, kVrnDspNoFunctionId);
        }
    }
}

void VrnDspFrameClass::SetActiveScene(VrnDspDbObjectSceneClass *Scene)
{
    if (Scene == nullptr)
        return;
    // The database tells the hierarchy, which collapses the other scenes
    // and marks this one.
    Db.SetActiveScene(Scene);
    if (PaneSet.ScriptNotebook != nullptr && Scripts)
        if (wxWindow *page = Scripts->Pages().FindNotebookPage(Scene->GetSceneName())) {
            const int index = PaneSet.ScriptNotebook->GetPageIndex(page);
            if (index != wxNOT_FOUND && index != PaneSet.ScriptNotebook->GetSelection())
                PaneSet.ScriptNotebook->SetSelection(static_cast<size_t>(index));
        }
    if (!Scene->Cameras->Children.empty()) {
        auto *first = dynamic_cast<VrnDspDbObjectCameraClass *>(Scene->Cameras->Children.front());
        if (first != nullptr) {
            SetAllWindowsView(first->Params);
            Db.CurrentCamera = first;
        }
    }
    RefreshAll();
}
