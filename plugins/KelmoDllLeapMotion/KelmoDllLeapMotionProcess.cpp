// The processor of kinds 3 and 4: before any handler sees a payload of ours
// it gets, per hand, the world position (the device's working space mapped
// around the camera's target), its place on the screen, the object under it
// and the grid-snapped position.
#include <algorithm>
#include <cstring>

#include "KelmoDllLeapMotion.h"
#include "VrnDspCameraParams.h"
#include "VrnDspSettingsProps.h"
#include "VrnMdlrSpatialView.h"
#include "geom.h"

static_assert(sizeof(VrnMdlrPickResultStruct) == VRN_MDLR_SPATIAL_PICK_SIZE);

void LeapMotionProcessSpatialMMouseEvent(VrnMdlrGenericEventStruct *Event)
{
    if (Event == nullptr ||
        (Event->Type != VRN_MDLR_SPATIAL_KIND_POLL && Event->Type != VRN_MDLR_SPATIAL_KIND_CONFIRMED))
        return;
    VrnMdlrSpatialMMouseEventStruct p;
    std::memcpy(&p, Event->Data, sizeof(p));
    // Other senders' payloads (replays of stored events) pass untouched.
    if (!LeapMotionIsLive(VrnMdlrSpatialSenderData(p)))
        return;
    auto *data = static_cast<VrnMdlrLeapMotionLclClass *>(VrnMdlrSpatialSenderData(p));
    VrnMdlrFuncInfoStruct *FI = data->FuncInfo;
    if (FI == nullptr || p.NumOfEvents < 0 || p.NumOfEvents > VRN_MDLR_SPATIAL_MAX_ENTRIES)
        return;

    VrnMdlrSpatialView view(FI);
    int width = 0, height = 0;
    KelmoMdlrDllGetWindowOGLProps(FI, &width, &height);
    const double a = std::max(std::max(width, height), 1);
    const VrnDspGridShadowPropsStruct *grid = KelmoMdlrDllGetGridShadowProps(FI);
    const double step = grid != nullptr ? grid->TranslationSnapStep : 0.0;

    for (int i = 0; i < p.NumOfEvents; i++) {
        if (p.EventCode[i] == VRN_MDLR_SPATIAL_CODE_EMPTY)
            continue;
        double world[3], screen[3];
        view.Place(p, i, world, screen);
        const double x = (screen[0] + width / a) * a / 2;
        const double y = (height / a - screen[1]) * a / 2;
        const VrnMdlrPickResultStruct pick = KelmoMdlrDllGeometricObjectSelection(FI, x, y, 0);
        VrnMdlrSpatialSetPick(p, i, &pick);
        double snapped[3];
        for (int k = 0; k < 3; k++)
            snapped[k] = LeapMotionSnap(world[k], step);
        VrnMdlrSpatialSetSnapped(p, i, snapped);
    }
    std::memcpy(Event->Data, &p, sizeof(p));
}
