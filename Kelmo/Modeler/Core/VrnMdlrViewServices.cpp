// The services of views, picking and the mouse cursor for plug-ins, served
// through the view host the frame installs (without one every active-view
// service fails), and the pick filters and picked geometry of the scene.
// GUI thread only.
#include "VrnMdlrViewServices.h"

#include <cstring>

#include "VrnDB.h"
#include "VrnDspDbObject.h"
#include "VrnDspSceneHooks.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrServices.h"
#include "VrnMdlrViewHost.h"
#include "attr.h"
#include "geom.h"

namespace
{

constexpr int kQueryGeometryMask = 0x20000000;
constexpr int kQueryObjectMask = 0x40000000;

// The toolkit's column-major array and the kernel's row-vector matrix hold
// the same numbers in the same order.
void ToKernel(const double Array[16], VornHmgnMatType Matrix)
{
    // The raw copy needs VornHmgnMatType to be 16 contiguous doubles; with another element type or
    // padding both helpers would have to convert element by element.
    std::memcpy(Matrix, Array, 16 * sizeof(double));
}

void ToArray(VornHmgnMatType Matrix, double Array[16])
{
    std::memcpy(Array, Matrix, 16 * sizeof(double));
}

// Returns the mask as it was and stores NewMask, unless NewMask equals QueryOnly. With a mask of
// 3, passing 0x20000000 as both arguments gives 3 and changes nothing, while passing 1 gives 3 and
// leaves 1. The test compares the whole value, not one bit, so the query value combined with other
// bits is stored like an ordinary mask.
int SwapMask(uint32_t &Mask, int NewMask, int QueryOnly)
{
    const int previous = static_cast<int>(Mask);
    if (NewMask != QueryOnly)
        Mask = static_cast<uint32_t>(NewMask);
    return previous;
}

} // namespace

VrnMdlrPickResultStruct VrnMdlrGeometricObjectSelection(VrnMdlrFuncInfoStruct *, double X,
                                                        double Y, int Flag)
{
    const VrnMdlrPickResultStruct pick = VrnMdlrGetViewHost().Pick(X, Y, Flag);
    // A pick that hit no object is replaced by an empty record, so whatever else the host filled
    // in for a miss does not reach the plug-in.
    return pick.Object != nullptr ? pick : VrnMdlrPickResultStruct{};
}

int VrnMdlrPickGeomObjTypeMask(VrnMdlrFuncInfoStruct *, int Mask)
{
    // Without a database there is no filter to read or change. The 0 given then looks the same as
    // a filter that is really 0.
    VrnDBClass *db = VrnDspGetDB();
    return db != nullptr
               ? SwapMask(db->ConfigPanelSettings.SelectableGeometryKinds, Mask, kQueryGeometryMask)
               : 0;
}

// The same exchange on the filter of object kinds. Each filter knows only its own query value: the
// geometry one, 0x20000000, passed here would be stored as a new mask.
int VrnMdlrPickKelmoObjTypeMask(VrnMdlrFuncInfoStruct *, int Mask)
{
    VrnDBClass *db = VrnDspGetDB();
    return db != nullptr
               ? SwapMask(db->ConfigPanelSettings.SelectableObjectKinds, Mask, kQueryObjectMask)
               : 0;
}

VPObjectStruct *VrnMdlrPickGeometry(VrnMdlrFuncInfoStruct *, int AttributeId)
{
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr)
        return nullptr;
    // The highlighted object wins over the selection, and of several selected objects only the
    // front one counts.
    VrnDspDbObjectClass *start = db->HighlightedObject;
    if (start == nullptr) {
        const VrnDspDbObjectList &selected = db->GetSelectedObjects();
        start = selected.empty() ? nullptr : selected.front();
    }
    if (start == nullptr)
        return nullptr;
    // The climb ends at the first ancestor that is not geometry. An object without a kernel object
    // is passed over, but its parents are still tried. A starting object of another kind skips the
    // loop altogether.
    for (VrnDspDbObjectClass *object = start;
         object != nullptr && object->Kind == kVrnDspDbKindGeometry; object = object->Parent)
        if (object->KernelObj != nullptr &&
            AttrIDGetObjectIntAttrib(object->KernelObj, AttributeId) == 1)
            return object->KernelObj;
    // No object on the way had the attribute set to 1, so the starting object answers. This can be
    // null when it has no kernel object, so callers have to check.
    return start->KernelObj;
}

bool VrnMdlrSetCursorPosition(VrnMdlrFuncInfoStruct *, int X, int Y)
{
    return VrnMdlrGetViewHost().SetCursorPosition(X, Y);
}

void VrnMdlrGetCursorPosition(VrnMdlrFuncInfoStruct *, int *X, int *Y)
{
    VrnMdlrGetViewHost().GetCursorPosition(X, Y);
}

void VrnMdlrSetCursorShape(VrnMdlrFuncInfoStruct *, int Shape)
{
    VrnMdlrGetViewHost().SetCursorShape(Shape);
}

void VrnMdlrCaptureCursorFocus(VrnMdlrFuncInfoStruct *, VrnMdlrMouseEventStruct *Event,
                               bool Capture)
{
    // The host finds the window to capture for from the event, so a call without one is dropped.
    if (Event != nullptr)
        VrnMdlrGetViewHost().CaptureMouse(Event, Capture);
}

bool VrnMdlrObj2ScrnCoords(VrnMdlrFuncInfoStruct *, const double *Point, double *Screen,
                           bool Normalised)
{
    // The pointers are tested first, so the host is not called with a null point; the null test
    // and the host's own failure both come back as false.
    return Point != nullptr && Screen != nullptr &&
           VrnMdlrGetViewHost().WorldToScreen(Point, Screen, Normalised);
}

bool VrnMdlrScrn2ObjCoords(VrnMdlrFuncInfoStruct *, const double *Screen, double *Point)
{
    return Point != nullptr && Screen != nullptr &&
           VrnMdlrGetViewHost().ScreenToWorld(Screen, Point);
}

bool VrnMdlrGetViewDir(VrnMdlrFuncInfoStruct *, double *Direction)
{
    // Direction is written only once the view matrix has been fetched and inverted, so a false
    // result leaves the caller's values as they were.
    return Direction != nullptr && VrnMdlrActiveViewDir(Direction);
}

// Rebuilds the view matrix from a new rotation and the old scale and translation. The old rotation
// is dropped as a whole, including any roll about the viewing axis, because the new one depends on
// Direction alone. The host's matrix is replaced only at the last step, so an earlier failure
// leaves the view unchanged.
bool VrnMdlrSetViewDir(VrnMdlrFuncInfoStruct *, const double *Direction)
{
    VrnMdlrViewHost &host = VrnMdlrGetViewHost();
    double array[16];
    if (Direction == nullptr || !host.GetViewMatrix(array))
        return false;
    VornHmgnMatType view, rotation, inverse, scale, translate;
    ToKernel(array, view);
    const double factor = MatScaleFactorMatrix(view);
    double shift[3];
    MatTranslateFactorMatrix(view, shift);
    const VornVecType direction = {Direction[0], Direction[1], Direction[2]};
    // This matrix turns z to Direction, while a view matrix has to turn Direction to the viewer's
    // z, hence the inverse below. VrnMdlrActiveViewDir sends z through the inverse view, so it
    // reads the same direction back, normalised.
    GMGenMatrixZ2Dir(rotation, direction);
    if (!MatInverseMatrix(rotation, inverse))
        return false;
    MatGenMatUnifScale(factor, scale);
    MatGenMatTrans(shift[0], shift[1], shift[2], translate);
    // With row vectors the left factor acts first: rotate, scale, then translate. The shift is
    // therefore not scaled: with factor 2 and shift (5, 0, 0), a point rotated to (1, 0, 0) ends
    // at (7, 0, 0).
    MatMultTwo4by4(inverse, inverse, scale);
    MatMultTwo4by4(inverse, inverse, translate);
    ToArray(inverse, array);
    return host.SetViewMatrix(array);
}

bool VrnMdlrGetViewMat(VrnMdlrFuncInfoStruct *, double *Matrix)
{
    return Matrix != nullptr && VrnMdlrGetViewHost().GetViewMatrix(Matrix);
}

bool VrnMdlrSetViewMat(VrnMdlrFuncInfoStruct *, const double *Matrix)
{
    return Matrix != nullptr && VrnMdlrGetViewHost().SetViewMatrix(Matrix);
}

bool VrnMdlrGetProjMat(VrnMdlrFuncInfoStruct *, double *Matrix)
{
    return Matrix != nullptr && VrnMdlrGetViewHost().GetProjectionMatrix(Matrix);
}

bool VrnMdlrHasViewWindow(VrnMdlrFuncInfoStruct *)
{
    return VrnMdlrGetViewHost().HasViewWindow();
}

bool VrnMdlrGetCrntViewCameraProps(VrnMdlrFuncInfoStruct *, VrnDspCameraParamsStruct *Camera)
{
    // The host's answer is not passed on, so true does not tell whether the record was filled. A
    // caller that needs to know asks VrnMdlrHasViewWindow first.
    if (Camera != nullptr)
        VrnMdlrGetViewHost().GetCamera(Camera);
    return true;
}

bool VrnMdlrSetCrntViewCameraProps(VrnMdlrFuncInfoStruct *, const VrnDspCameraParamsStruct *Camera)
{
    if (Camera != nullptr)
        VrnMdlrGetViewHost().SetCameraAndClipping(Camera);
    return true;
}

void VrnMdlrRedrawScreen(VrnMdlrFuncInfoStruct *)
{
    // Redrawing goes through the call host, not the view host, so it does not depend on a view
    // host being installed.
    VrnMdlrGetCallHost().RefreshAll();
}

void *VrnMdlrCreateNewOffscreenWindow(VrnMdlrFuncInfoStruct *)
{
    return VrnMdlrGetViewHost().CreateOffscreenWindow();
}

bool VrnMdlrReleaseOffscreenWindow(VrnMdlrFuncInfoStruct *, void *Window)
{
    return Window != nullptr && VrnMdlrGetViewHost().ReleaseOffscreenWindow(Window);
}

// Ties the functions above to their slots in the service table that Slots points to. A new service
// needs its own line here as well as its declaration, or its slot is not filled by this function.
void VrnMdlrFillViewSlots(VrnMdlrServiceFn *Slots)
{
    VRN_MDLR_PUT_SERVICE(Slots, GeometricObjectSelection, &VrnMdlrGeometricObjectSelection);
    VRN_MDLR_PUT_SERVICE(Slots, PickGeomObjTypeMask, &VrnMdlrPickGeomObjTypeMask);
    VRN_MDLR_PUT_SERVICE(Slots, PickKelmoObjTypeMask, &VrnMdlrPickKelmoObjTypeMask);
    VRN_MDLR_PUT_SERVICE(Slots, PickGeometry, &VrnMdlrPickGeometry);
    VRN_MDLR_PUT_SERVICE(Slots, SetCursorPosition, &VrnMdlrSetCursorPosition);
    VRN_MDLR_PUT_SERVICE(Slots, GetCursorPosition, &VrnMdlrGetCursorPosition);
    VRN_MDLR_PUT_SERVICE(Slots, SetCursorShape, &VrnMdlrSetCursorShape);
    VRN_MDLR_PUT_SERVICE(Slots, CaptureCursorFocus, &VrnMdlrCaptureCursorFocus);
    VRN_MDLR_PUT_SERVICE(Slots, Obj2ScrnCoords, &VrnMdlrObj2ScrnCoords);
    VRN_MDLR_PUT_SERVICE(Slots, Scrn2ObjCoords, &VrnMdlrScrn2ObjCoords);
    VRN_MDLR_PUT_SERVICE(Slots, GetViewDir, &VrnMdlrGetViewDir);
    VRN_MDLR_PUT_SERVICE(Slots, SetViewDir, &VrnMdlrSetViewDir);
    VRN_MDLR_PUT_SERVICE(Slots, GetViewMat, &VrnMdlrGetViewMat);
    VRN_MDLR_PUT_SERVICE(Slots, SetViewMat, &VrnMdlrSetViewMat);
    VRN_MDLR_PUT_SERVICE(Slots, GetProjMat, &VrnMdlrGetProjMat);
    VRN_MDLR_PUT_SERVICE(Slots, HasViewWindow, &VrnMdlrHasViewWindow);
    VRN_MDLR_PUT_SERVICE(Slots, GetCrntViewCameraProps, &VrnMdlrGetCrntViewCameraProps);
    VRN_MDLR_PUT_SERVICE(Slots, SetCrntViewCameraProps, &VrnMdlrSetCrntViewCameraProps);
    VRN_MDLR_PUT_SERVICE(Slots, RedrawScreen, &VrnMdlrRedrawScreen);
    VRN_MDLR_PUT_SERVICE(Slots, CreateNewOffscreenWindow, &VrnMdlrCreateNewOffscreenWindow);
    VRN_MDLR_PUT_SERVICE(Slots, ReleaseOffscreenWindow, &VrnMdlrReleaseOffscreenWindow);
}
