// Where the current view puts the hands of a spatial multi-mouse event: a
// hand's position, in the device's unit cube about the eye, turned by the
// inverse view, scaled by the camera's distance and moved to the point the
// camera looks at; its screen position follows from the world one.
#ifndef VRN_MDLR_SPATIAL_VIEW_H
#define VRN_MDLR_SPATIAL_VIEW_H

#include "KelmoDllExtensions.h"
#include "VrnDspCameraParams.h"
#include "VrnMdlrSpatialMMouseSlots.h"
#include "geom.h"

class VrnMdlrSpatialView
{
  public:
    // The camera and view of FI's current view (the default camera and the
    // unit view when the host has none or the view does not invert).
    explicit VrnMdlrSpatialView(VrnMdlrFuncInfoStruct *FI) : FI(FI)
    {
        KelmoMdlrDllGetCrntViewCameraProps(FI, &Camera);
        VornHmgnMatType view;
        MatGenUnitMat(view);
        KelmoMdlrDllGetViewMat(FI, &view[0][0]);
        if (!MatInverseMatrix(view, Inverse))
            MatGenUnitMat(Inverse);
    }

    // Hand I of E placed: its world and screen positions set on E and given
    // back.
    void Place(VrnMdlrSpatialMMouseEventStruct &E, int I, double World[3], double Screen[3])
    {
        MatMultVecby4by4(World, E.Pos[I], Inverse);
        const double scale = Camera.GetDistance() / kSqrt3;
        for (int k = 0; k < 3; k++)
            World[k] = World[k] * scale + Camera.LookAt[k];
        VrnMdlrSpatialSetWorld(E, I, World);
        Screen[0] = Screen[1] = Screen[2] = 0;
        KelmoMdlrDllObj2ScrnCoords(FI, World, Screen, true);
        VrnMdlrSpatialSetScreen(E, I, Screen[0], Screen[1]);
    }

  private:
    // The working space's corner (each axis at 1.5) lands on a sphere of
    // the eye's distance around the target.
    static constexpr double kSqrt3 = 1.7320507764816284;
    VrnMdlrFuncInfoStruct *FI;
    VrnDspCameraParamsStruct Camera = VrnDspCameraParamsDefault();
    VornHmgnMatType Inverse;
};

#endif
