/*
 * Lets plug-ins add, read and change cameras and lights of the active scene and switch the view to
 * a camera. Requests go through a name lookup that gives null without an active scene, and the
 * services turn that into a null or false answer. Cameras and lights share the prefix search and
 * the code that adds an object; only cameras have aliases. A switch of view stores the name of the
 * camera left behind in the view host, where a later "_Last_Camera_" request finds it.
 */
#include "VrnMdlrCameraServices.h"

#include <cstring>
#include <map>
#include <string>
#include <strings.h>

#include "VrnDB.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbCameraParams.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbLightParams.h"
#include "VrnDspDbNames.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspSceneHooks.h"
#include "VrnMdlrServices.h"
#include "VrnMdlrViewHost.h"

namespace
{

// One string serves the camera and the light services alike, so a caller that needs a name for
// longer must copy it before asking again.
std::string Answer;

// Text is copied first, so the pointer stays good after the caller's temporary string is gone.
const char *Answered(const std::string &Text)
{
    Answer = Text;
    return Answer.c_str();
}

// Counts of cameras and lights added per scene.
std::map<const void *, unsigned> CameraCounters, LightCounters;

// Only the length of Name is compared, so "cam" matches "CAMERA1" and "CAMERA2" and the order of
// the children decides. A Name of length 0 matches the first child.
VrnDspDbObjectClass *ByPrefix(VrnDspDbObjectClass *Folder, const char *Name)
{
    if (Folder == nullptr || Name == nullptr)
        return nullptr;
    const size_t length = std::strlen(Name);
    for (VrnDspDbObjectClass *child : Folder->Children)
        if (strncasecmp(child->GetName().c_str(), Name, length) == 0)
            return child;
    return nullptr;
}

// The aliases are tried before the prefix search, so a camera whose display name begins with one
// of them cannot be reached by that text.
VrnDspDbObjectCameraClass *FindCamera(const char *Name)
{
    VrnDBClass *db = VrnDspGetDB();
    VrnDspDbObjectSceneClass *scene = db != nullptr ? db->GetActiveScene() : nullptr;
    if (scene == nullptr || Name == nullptr)
        return nullptr;
    if (strcasecmp(Name, "_Prev_Camera_") == 0)
        return db->GetPrevCamera();
    if (strcasecmp(Name, "_Next_Camera_") == 0)
        return db->GetNextCamera();
    if (strcasecmp(Name, "_Last_Camera_") == 0) {
        // The view host keeps a name, not a pointer, so a camera that has since gone is simply not
        // found. Unlike the prefix search, this compares the whole GetName(true) form with case,
        // and an empty stored name matches nothing.
        const std::string last = VrnMdlrGetViewHost().LastCameraName();
        for (VrnDspDbObjectClass *camera : scene->Cameras->Children)
            if (!last.empty() && camera->GetName(true) == last)
                return dynamic_cast<VrnDspDbObjectCameraClass *>(camera);
        return nullptr;
    }
    // The cast gives null both when nothing matched and when the match is not a camera.
    return dynamic_cast<VrnDspDbObjectCameraClass *>(ByPrefix(scene->Cameras.get(), Name));
}

// The view shows the camera; as after the frame's own switches, the camera
// shown before becomes the one "last camera" goes back to.
std::string Switched(VrnDspDbObjectCameraClass &Camera, int Steps)
{
    // SelectView hands back the name of the camera shown before; storing it lets repeated
    // "_Last_Camera_" switches go back and forth between two cameras.
    std::string previous = Camera.SelectView(Steps);
    VrnMdlrGetViewHost().SetLastCameraName(previous);
    return previous;
}

VrnDspDbObjectLightClass *FindLight(const char *Name)
{
    VrnDBClass *db = VrnDspGetDB();
    VrnDspDbObjectSceneClass *scene = db != nullptr ? db->GetActiveScene() : nullptr;
    return scene != nullptr
               ? dynamic_cast<VrnDspDbObjectLightClass *>(ByPrefix(scene->Lights.get(), Name))
               : nullptr;
}

// Names, inserts and shows a new camera or light; its display name.
template <typename Wrapper, typename Record>
const char *Add(const char *Name, const Record *Params, const char *Base,
                std::map<const void *, unsigned> &Counters, int Kind, bool Visible)
{
    VrnDBClass *db = VrnDspGetDB();
    VrnDspDbObjectSceneClass *scene = db != nullptr ? db->GetActiveScene() : nullptr;
    // Tested before the counter is touched, so a refused call uses up no number.
    if (scene == nullptr || Params == nullptr)
        return nullptr;
    // A scene seen for the first time starts at 0 and is incremented before use, giving "CAMERA1".
    // Objects with a given name do not advance the counter: unnamed, "Top", unnamed gives CAMERA1,
    // the sanitised "Top", CAMERA2.
    const std::string name =
        Name != nullptr && Name[0] != '\0'
            ? VrnDspDbSanitizeName(Name)
            : VrnDspDbSanitizeName((Base + std::to_string(++Counters[scene])).c_str());
    // Name and record are set before the insertion, so the object enters the scene complete. The
    // answer is read back from the object, not taken from the local name.
    auto *object = new Wrapper(nullptr, nullptr, false, true);
    object->SetName(name.c_str());
    object->SetParams(*Params, false);
    db->InsertObject(object, Kind, scene, kVrnDspNoFunctionId);
    object->SetVisible(Visible ? 1 : 0, false);
    return Answered(object->GetName());
}

} // namespace

const char *VrnMdlrAddCamera(VrnMdlrFuncInfoStruct *, const char *Name,
                             const VrnDspCameraParamsStruct *Camera)
{
    // The record is read here before Add() can refuse a null one, hence the test.
    const bool visible = Camera != nullptr && (Camera->Kind & 0xff) != 0;
    return Add<VrnDspDbObjectCameraClass>(Name, Camera, "CAMERA", CameraCounters,
                                          kVrnDspDbKindCamera, visible);
}

// The answer is the name of the camera shown before, not of the one now shown.
const char *VrnMdlrSetViewCamera(VrnMdlrFuncInfoStruct *, const char *Name, int Steps)
{
    VrnDspDbObjectCameraClass *camera = FindCamera(Name);
    return camera != nullptr ? Answered(Switched(*camera, Steps)) : nullptr;
}

bool VrnMdlrGetCameraProps(VrnMdlrFuncInfoStruct *, const char *Name,
                           VrnDspCameraParamsStruct *Camera)
{
    if (Camera == nullptr)
        return false;
    if (Name == nullptr)
        return VrnMdlrGetViewHost().GetCamera(Camera);
    VrnDspDbObjectCameraClass *camera = FindCamera(Name);
    // A camera was found, so the database exists and needs no test of its own.
    return camera != nullptr && VrnDspGetDB()->GetCameraParams(camera, Camera);
}

// The answer depends on Steps: from 0 up the view switches and the previous camera's name comes
// back; a negative value leaves the view alone and gives back Name as passed, even an alias.
const char *VrnMdlrSetCameraProps(VrnMdlrFuncInfoStruct *, const char *Name,
                                  const VrnDspCameraParamsStruct *Camera, int Steps)
{
    VrnDspDbObjectCameraClass *camera = FindCamera(Name);
    if (camera == nullptr || Camera == nullptr)
        return nullptr;
    // Set before the switch, so that the view goes to the new values.
    camera->SetParams(*Camera, false);
    if (Steps >= 0)
        return Answered(Switched(*camera, Steps));
    return Answered(Name);
}

const char *VrnMdlrAddLight(VrnMdlrFuncInfoStruct *, const char *Name,
                            const VrnDspLightParamsStruct *Light)
{
    // The record's second byte is the new light's visibility.
    const bool visible = Light != nullptr && reinterpret_cast<const unsigned char *>(Light)[1] != 0;
    return Add<VrnDspDbObjectLightClass>(Name, Light, "LIGHT", LightCounters, kVrnDspDbKindLight,
                                         visible);
}

bool VrnMdlrGetLightProps(VrnMdlrFuncInfoStruct *, const char *Name, VrnDspLightParamsStruct *Light)
{
    VrnDspDbObjectLightClass *light = FindLight(Name);
    return light != nullptr && Light != nullptr && VrnDspGetDB()->GetLightParams(light, Light);
}

bool VrnMdlrSetLightProps(VrnMdlrFuncInfoStruct *, const char *Name,
                          const VrnDspLightParamsStruct *Light)
{
    VrnDspDbObjectLightClass *light = FindLight(Name);
    if (light == nullptr || Light == nullptr)
        return false;
    light->SetParams(*Light, false);
    return true;
}

void VrnMdlrFillCameraSlots(VrnMdlrServiceFn *Slots)
{
    VRN_MDLR_PUT_SERVICE(Slots, AddCamera, &VrnMdlrAddCamera);
    VRN_MDLR_PUT_SERVICE(Slots, SetViewCamera, &VrnMdlrSetViewCamera);
    VRN_MDLR_PUT_SERVICE(Slots, GetCameraProps, &VrnMdlrGetCameraProps);
    VRN_MDLR_PUT_SERVICE(Slots, SetCameraProps, &VrnMdlrSetCameraProps);
    VRN_MDLR_PUT_SERVICE(Slots, AddLight, &VrnMdlrAddLight);
    VRN_MDLR_PUT_SERVICE(Slots, GetLightProps, &VrnMdlrGetLightProps);
    VRN_MDLR_PUT_SERVICE(Slots, SetLightProps, &VrnMdlrSetLightProps);
}
