// Camera and light records as the panels hand them to the database.
#include "VrnDB.h"
#include "VrnDspDbCameraHooks.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspLog.h"

namespace {

// The camera itself when it is a leaf, else each leaf below it.
VrnDspDbObjectList LeavesOf(VrnDspDbObjectClass *Object)
{
    VrnDspDbObjectList leaves;
    VrnDspDbCollectLeaves(Object, leaves);
    return leaves;
}

// Does for one leaf what SetCameraParams does for the camera it is given, apart from the panels.
void TakeCameraParams(VrnDspDbObjectCameraClass *Camera, const VrnDspCameraParamsStruct &Params,
                      bool Keep)
{
    Camera->Params = Params;
    Camera->SetVisible(Params.Kind != 0 ? 1 : 0, false);
    Camera->UpdateMatrix();
    // SavedParams changes only with Keep, so without it the earlier saved record survives a change
    // of Params.
    if (Keep) {
        Camera->SavedParams = Camera->Params;
        Camera->UpdateMatrix();
    }
}

} // namespace

// Sets the camera itself and then the camera leaves collected from it. A camera that is itself a
// leaf is in that list too and gets the same values twice.
bool VrnDBClass::SetCameraParams(VrnDspDbObjectCameraClass *Camera,
                                 const VrnDspCameraParamsStruct *Params, bool Panels, bool Keep)
{
    if (Camera == nullptr || Params == nullptr) {
        KelmoLogErrPrintf("Cannot find the camera!\n");
        return false;
    }
    Camera->Params = *Params;
    // Kind 0 hides the camera; any other kind shows it.
    Camera->SetVisible(Params->Kind != 0 ? 1 : 0, false);
    Camera->UpdateMatrix();
    if (Panels)
        VrnDspGetCameraViewHooks().UpdateCameraLightPanels(Camera);
    if (Keep) {
        Camera->SavedParams = Camera->Params;
        Camera->UpdateMatrix();
    }
    // Leaves that are not cameras fail the cast and are skipped.
    for (VrnDspDbObjectClass *leaf : LeavesOf(Camera))
        if (auto *part = dynamic_cast<VrnDspDbObjectCameraClass *>(leaf))
            TakeCameraParams(part, *Params, Keep);
    return true;
}

bool VrnDBClass::GetCameraParams(const VrnDspDbObjectCameraClass *Camera,
                                 VrnDspCameraParamsStruct *Params) const
{
    // On a null argument nothing is written to Params, so the caller must check the result before
    // reading it.
    if (Camera == nullptr || Params == nullptr) {
        KelmoLogErrPrintf("Cannot find the camera!\n");
        return false;
    }
    *Params = Camera->Params;
    return true;
}

bool VrnDBClass::SetLightParams(VrnDspDbObjectLightClass *Light,
                                const VrnDspLightParamsStruct *Params, bool Panels)
{
    if (Light == nullptr || Params == nullptr) {
        KelmoLogErrPrintf("Cannot find the light!\n");
        return false;
    }
    Light->SetParams(*Params, Panels);
    // The display list is marked out of date before the refresh, so that the redraw does not use
    // the old one.
    Light->GetSetLstNeedsUpd(1);
    VrnDspGetFrameHooks().RefreshAllViews();
    return true;
}

bool VrnDBClass::GetLightParams(const VrnDspDbObjectLightClass *Light,
                                VrnDspLightParamsStruct *Params) const
{
    if (Light == nullptr || Params == nullptr) {
        KelmoLogErrPrintf("Cannot find the light!\n");
        return false;
    }
    *Params = Light->Params;
    return true;
}
