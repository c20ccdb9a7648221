// What the frame does to views, cameras and objects: view directions, the
// view copied into the current camera and back, a camera made from the view,
// fitting the view to an object, and showing or hiding objects.
#include "GlHeaders.h"

#include <cmath>
#include <cstring>

#include "OglWindow.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbMatrices.h"
#include "VrnDspDbNames.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspFormat.h"
#include "VrnDspFrame.h"
#include "VrnDspFrameObjects.h"
#include "geom.h"

namespace
{

// The object last shown or hidden by VrnDspShowObject / VrnDspHideObject.
VrnDspDbObjectClass *LastToggled = nullptr;

// Camera records made from a view carry these in their last two fields.
constexpr double kViewCameraOffset = -2.0;
constexpr double kViewCameraSize = 0.5;

bool Contains(const VrnDspDbObjectClass *Root, const VrnDspDbObjectClass *Object)
{
    if (Root == nullptr)
        return false;
    if (Root == Object)
        return true;
    for (const VrnDspDbObjectClass *child : Root->Children)
        if (Contains(child, Object))
            return true;
    return false;
}

void SetShown(VrnDspDbObjectClass *Object, bool Shown, int Flag)
{
    if (Object == nullptr)
        return;
    VrnDBClass *db = VrnDspGetDB();
    const int value = Shown ? 1 : 0;
    Object->SetVisible(value, Flag != 0);
    LastToggled = Object;
    if (Object->Kind != kVrnDspDbKindScene || db == nullptr)
        return;
    // A scene takes the shared axes and grid with it.
    if (db->Axes != nullptr)
        db->Axes->SetVisible(value, false);
    if (db->Grid != nullptr) {
        db->UpdateGridGeometry();
        db->Grid->SetVisible(value, false);
    }
}

} // namespace

bool VrnDspIsSceneObject(const VrnDBClass &Db, const VrnDspDbObjectClass *Object)
{
    if (Object == nullptr)
        return false;
    if (Object == Db.Axes || Object == Db.Grid.get())
        return true;
    for (const auto &scene : Db.Scenes)
        if (scene.get() == Object || Contains(scene->GeomRoot.get(), Object) ||
            Contains(scene->Cameras.get(), Object) || Contains(scene->Lights.get(), Object))
            return true;
    return false;
}

void VrnDspShowObject(VrnDspDbObjectClass *Object, int Flag)
{
    SetShown(Object, true, Flag);
}

void VrnDspHideObject(VrnDspDbObjectClass *Object, int Flag)
{
    SetShown(Object, false, Flag);
}

VrnDspDbObjectClass *VrnDspTakeLastToggledObject()
{
    VrnDspDbObjectClass *last = LastToggled;
    LastToggled = nullptr;
    const VrnDBClass *db = VrnDspGetDB();
    // The object may have been deleted since it was shown or hidden.
    return db != nullptr && VrnDspIsSceneObject(*db, last) ? last : nullptr;
}

void VrnDspFrameClass::SetViewDirection(const double Direction[3], const double Up[3])
{
    gr::OglWindow *view = FindOglWindow(true);
    if (view == nullptr)
        return;
    VrnDspCameraParamsStruct camera;
    view->GetCamera(&camera);
    double distance = 0.0;
    for (int i = 0; i < 3; i++)
        distance += (camera.EyePos[i] - camera.LookAt[i]) * (camera.EyePos[i] - camera.LookAt[i]);
    distance = std::sqrt(distance);
    for (int i = 0; i < 3; i++) {
        camera.EyePos[i] = camera.LookAt[i] + distance * Direction[i];
        camera.UpVec[i] = Up[i];
    }
    view->SetCamera(camera);
    StoreViewInCurrentCamera(nullptr);
    RefreshAll();
}

void VrnDspFrameClass::StoreViewInCamera(VrnDspDbObjectCameraClass *Camera)
{
    if (Camera == nullptr || Camera == Db.CurrentCamera)
        StoreViewInCurrentCamera(nullptr);
}

void VrnDspFrameClass::StoreViewInCurrentCamera(const double *Offset)
{
    VrnDspDbObjectCameraClass *camera = Db.CurrentCamera;
    gr::OglWindow *view = FindOglWindow(true);
    if (camera == nullptr || view == nullptr)
        return;
    double viewMatrix[16];
    view->GetViewMatrixD(viewMatrix);
    VornHmgnMatType kernelView, inverse;
    std::memcpy(kernelView, viewMatrix, sizeof(kernelView));
    if (!MatInverseMatrix(kernelView, inverse))
        return;
    VrnDspCameraParamsStruct record = camera->Params;
    record.Kind = 1;
    for (int i = 0; i < 3; i++) {
        record.EyePos[i] = inverse[3][i];
        record.LookAt[i] = inverse[3][i] - inverse[2][i];
        record.UpVec[i] = inverse[1][i];
    }
    const VrnDspOglWindowPropsClass &props = view->Props();
    record.FieldOfView = props.PerspAngle.GetValue();
    record.Perspective = props.Persp.GetValue() ? 1 : 0;
    record.NearClip = props.ClipPlnNear.GetValue();
    record.FarClip = props.ClipPlnFar.GetValue();
    record.Factor = MatScaleFactorMatrix(inverse);
    record.AxialOffset = kViewCameraOffset;
    record.Size = kViewCameraSize;
    camera->SetParams(record, true);
    if (Offset != nullptr) {
        for (int i = 0; i < 3; i++)
            record.EyePos[i] += Offset[i];
        camera->SetParams(record, true);
        SetAllWindowsView(record);
    }
}

void VrnDspFrameClass::SetAllWindowsView(VrnDspDbObjectCameraClass *Camera)
{
    if (Camera != nullptr)
        SetAllWindowsView(Camera->Params);
}

void VrnDspFrameClass::SetAllWindowsView(const VrnDspCameraParamsStruct &Params)
{
    for (gr::OglWindow *view : Views()) {
        if (view == nullptr)
            break;
        // The window keeps the look-at point, looks back along eye - target
        // and makes the up vector orthogonal to it.
        view->SetCamera(Params);
    }
}

void VrnDspFrameClass::FitViewToObject(VrnDspDbObjectClass *Object)
{
    if (Object == nullptr)
        return;
    // A view set from the centring matrix stands at a distance of 1 / scale
    // box extents, and shows 0.41 of that distance either side of its centre:
    // at scale 1 a box turned in view runs past the view's edges. At 0.4 its
    // half diagonal (0.87 extents) stays inside.
    constexpr double kFitScale = 0.4;
    VornHmgnMatType centring;
    double depth = 0.0;
    if (VrnDspDbCenteringMatrix(Object, centring, kFitScale, nullptr, true, true, true, &depth)) {
        double reach = 0.0;
        const bool haveReach = VrnDspDbBoxReach(Object, &reach);
        for (gr::OglWindow *view : Views()) {
            double matrix[16];
            std::memcpy(matrix, centring, sizeof(matrix));
            // Each view's own projection decides where its eye stands, not
            // the active view's.
            if (view->Props().Persp.GetValue()) {
                matrix[14] = depth - kVrnDspPerspectiveFitStandOff;
                if (haveReach)
                    VrnDspDbFitClippingToReach(view->Props(), reach);
            }
            view->SetViewMatrix(matrix);
        }
    }
    RefreshAll();
}

VrnDspDbObjectCameraClass *VrnDspFrameClass::NewCamera()
{
    VrnDspDbObjectSceneClass *scene = Db.GetActiveScene();
    if (scene == nullptr)
        return nullptr;
    auto *camera = new VrnDspDbObjectCameraClass(nullptr, nullptr, false, true);
    VrnDspDbSetKernelObjName(camera->KernelObj,
                             VrnDspFormatText("CAMERA%u", scene->CameraCounter++).c_str());
    Db.InsertObject(camera, kVrnDspDbKindCamera, scene, kVrnDspNoFunctionId);
    camera->StoreView();
    LastCameraName = camera->SelectView(0);
    return camera;
}
