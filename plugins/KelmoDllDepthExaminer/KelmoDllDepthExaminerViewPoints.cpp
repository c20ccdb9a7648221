// Cameras for the depth examiner: from view points of the scene (objects
// named "viewpoint..." or tagged so in attribute 492) and from Ctrl-clicks
// on polygons.
#include <algorithm>
#include <cmath>
#include <functional>

#include "KelmoDllDepthExaminer.h"
#include "KelmoDllDepthExaminerNames.h"
#include "VrnMdlrHostWords.h"
#include "attr.h"
#include "geom.h"

namespace
{

constexpr int kViewPointAttribute = 492;
constexpr double kSceneSizeShare = 0.02;

std::string CameraNameOf(const VPObjectStruct *Obj)
{
    return DepthExaminer::ViewPointCameraName(
        Obj->ObjName, AttrIDGetObjectStrAttrib(Obj, kViewPointAttribute));
}

// The scene's geometry as one list object (the host's; never freed here).
VPObjectStruct *SceneList(VrnMdlrFuncInfoStruct *FI)
{
    VrnDspBsList<VPObjectStruct *> list;
    KelmoMdlrDllGetSceneGeometryObjects(FI, &list, false, true, true);
    return list.IsEmpty() ? nullptr : list[0];
}

// Depth first: Visit true, or an object that is no list, ends the descent.
void Walk(VPObjectStruct *Obj, const std::function<bool(VPObjectStruct *)> &Visit)
{
    if (Obj == nullptr || Visit(Obj) || Obj->ObjType != VP_OBJ_LIST_OBJ)
        return;
    for (int i = 0; VPObjectStruct *member = VPListObjectGet(Obj, i); i++)
        Walk(member, Visit);
}

double SceneSize(VrnMdlrFuncInfoStruct *FI)
{
    VPObjectStruct *scene = SceneList(FI);
    GMBBBboxStruct box;
    if (scene == nullptr || GMBBComputeBboxObject(scene, &box, false) == nullptr)
        return 0;
    double largest = 0;
    for (int i = 0; i < 3; i++)
        largest = std::max(largest, box.Max[i] - box.Min[i]);
    return largest > 0 ? kSceneSizeShare * largest : 0;
}

// The view point's eye (its box's centre) and the point it looks at: along
// minus the first polygon's normal, or along X for other kinds (warned).
bool ViewPointPlacement(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, double Eye[3],
                        double LookAt[3])
{
    if (Obj->ObjType == VP_OBJ_LIST_OBJ && VPListObjectLength(Obj) == 1)
        Obj = VPListObjectGet(Obj, 0);
    GMBBBboxStruct box;
    if (GMBBComputeBboxObject(Obj, &box, false) == nullptr)
        return false;
    double direction[3] = {1, 0, 0};
    VPPolygonStruct *polygon = Obj->ObjType == VP_OBJ_POLY ? Obj->U.Pl : nullptr;
    // A polygon read from a file may carry no plane yet: a zero normal would
    // look at the eye itself and render nothing.
    if (polygon != nullptr &&
        std::hypot(polygon->Plane[0], polygon->Plane[1], polygon->Plane[2]) == 0)
        VPUpdatePolyPlane(polygon);
    if (polygon != nullptr &&
        std::hypot(polygon->Plane[0], polygon->Plane[1], polygon->Plane[2]) > 0) {
        for (int i = 0; i < 3; i++)
            direction[i] = -polygon->Plane[i];
    } else {
        KelmoMdlrDllPrintf(FI, 1,
                           "View point is not a polygonal object and view direction cannot be "
                           "extracted. X axis selected instead.\n");
    }
    for (int i = 0; i < 3; i++) {
        Eye[i] = (box.Min[i] + box.Max[i]) / 2;
        LookAt[i] = Eye[i] + direction[i];
    }
    return true;
}

} // namespace

VrnDspCameraParamsStruct DepthExaminerCamera(VrnMdlrFuncInfoStruct *FI,
                                             const VrnMdlrDepthExaminerLclClass &Data,
                                             const double Eye[3], const double LookAt[3])
{
    VrnDspCameraParamsStruct camera = VrnDspCameraParamsDefault();
    camera.Kind = 0;
    for (int i = 0; i < 3; i++) {
        camera.EyePos[i] = Eye[i];
        camera.LookAt[i] = LookAt[i];
        camera.UpVec[i] = i == 2 ? 1 : 0;
    }
    camera.FieldOfView = Data.CameraOptions[2];
    camera.NearClip = Data.CameraOptions[0];
    camera.FarClip = Data.CameraOptions[1];
    camera.Factor = 0;
    camera.Size = SceneSize(FI);
    return camera;
}

void DepthExaminerConvertViewPoints(VrnMdlrFuncInfoStruct *FI, VrnMdlrDepthExaminerLclClass &Data)
{
    Walk(SceneList(FI), [&](VPObjectStruct *Obj) {
        const std::string name = CameraNameOf(Obj);
        if (name.empty())
            return false;
        KelmoMdlrDllSetObjectVisible(FI, Obj, false);
        double eye[3], lookAt[3];
        if (ViewPointPlacement(FI, Obj, eye, lookAt)) {
            const VrnDspCameraParamsStruct camera = DepthExaminerCamera(FI, Data, eye, lookAt);
            KelmoMdlrDllAddCamera(FI, name.c_str(), &camera);
        }
        return true;
    });
}

void DepthExaminerRenderViewPoints(VrnMdlrFuncInfoStruct *FI, VrnMdlrDepthExaminerLclClass &Data)
{
    Walk(SceneList(FI), [&](VPObjectStruct *Obj) {
        const std::string name = CameraNameOf(Obj);
        if (name.empty())
            return false;
        double eye[3], lookAt[3];
        if (!ViewPointPlacement(FI, Obj, eye, lookAt))
            return true;
        if (KelmoMdlrDllSetViewCamera(FI, name.c_str(), 0) == nullptr) {
            KelmoMdlrDllPrintf(FI, 2,
                               "Failed to select camera named \"%s\" - create all cameras first.\n",
                               name.c_str());
            return true;
        }
        // The render looks from the view point itself, with the panel's
        // camera options, as its camera was made: the view's own camera
        // record need not keep a perspective (its clipping, field of view
        // and zoom follow the view window).
        const VrnDspCameraParamsStruct camera = DepthExaminerCamera(FI, Data, eye, lookAt);
        DepthRenderRequest request = DepthRequestFromCamera(Data, camera);
        const struct {
            std::string *Name;
            const char *Default;
        } files[] = {{&request.HistFile, ".txt"},
                     {&request.ZBufferFile, ".ppm"},
                     {&request.RGBFile, ".ppm"}};
        for (const auto &file : files) {
            std::string substituted;
            *file.Name = DepthExaminer::PerCameraFileName(*file.Name, name, file.Default,
                                                          &substituted);
            if (!substituted.empty())
                KelmoMdlrDllPrintf(FI, 1, "No file type specified, using \"%s\" instead.\n",
                                   substituted.c_str());
        }
        KelmoMdlrDllPrintf(FI, 1, "Rendering from camera \"%s\":\n", name.c_str());
        DepthExaminerRender(FI, Data, request);
        return true;
    });
}

int DepthExaminerMouse(VrnMdlrMouseEventStruct *Event)
{
    if ((Event->Modifiers & VRN_MDLR_MOD_CTRL) == 0 || Event->Type != VRN_MDLR_MOUSE_LEFT_DOWN)
        return true;
    auto *FI = static_cast<VrnMdlrFuncInfoStruct *>(Event->Data);
    // Nothing picked gives no direction to look along: the click is not
    // taken and no camera is made.
    if (Event->PObj == nullptr || Event->PPoly == nullptr)
        return false;
    if (Event->PObj->ObjType != VP_OBJ_POLY) {
        KelmoMdlrDllPrintf(FI, 1, "Object selected is of not supported geometry type\n");
        return false;
    }
    auto *data = dynamic_cast<VrnMdlrDepthExaminerLclClass *>(FI->LclData());
    if (data == nullptr)
        return false;
    const double sign = (Event->Modifiers & VRN_MDLR_MOD_SHIFT) != 0 ? -1 : 1;
    double lookAt[3];
    for (int i = 0; i < 3; i++)
        lookAt[i] = Event->Coord[i] + sign * Event->PPoly->Plane[i];
    const std::string name = "DptExmnr" + std::to_string(DepthExaminer::NextClickCameraNumber());
    const VrnDspCameraParamsStruct camera = DepthExaminerCamera(FI, *data, Event->Coord, lookAt);
    KelmoMdlrDllAddCamera(FI, name.c_str(), &camera);
    KelmoMdlrDllSetViewCamera(FI, name.c_str(), -1);
    return true;
}
