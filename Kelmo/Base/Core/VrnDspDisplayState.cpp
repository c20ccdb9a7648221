/*
 * Fills the display state in two stages. VrnDspGraphicsStateInit fetches the kernel's defaults and
 * lays the program's over them; VrnDspGraphicsStateTakeConfig later copies the configured settings
 * onto the shared record. That record is created on first request, so code that asks before the
 * configuration is taken sees the defaults. Fields the configuration does not supply, such as the
 * contour directions and counts, keep their default values.
 */
#include "VrnDspDisplayState.h"

#include <cstddef>

#include "VrnDspConfigKeys.h"
#include "VrnDspLog.h"
#include "misc.h"

// The build stops if a field is put ahead of Kernel, so the address of the whole record stays the
// address of the kernel's part.
static_assert(offsetof(VrnDspGraphicsStateStruct, Kernel) == 0,
              "the display state begins with the kernel's graphics state");

namespace
{

void SetColour(int Colour[3], int Red, int Green, int Blue)
{
    Colour[0] = Red;
    Colour[1] = Green;
    Colour[2] = Blue;
}

void SetDirection(double Direction[3], double X, double Y, double Z)
{
    Direction[0] = X;
    Direction[1] = Y;
    Direction[2] = Z;
}

// Must run after VGGraphicsStateGet, which would otherwise replace these values. A kernel field
// not named here keeps what the kernel supplied.
void SetKernelDefaults(VGGraphicsStateStruct &Kernel)
{
    Kernel.DrawBackFace = 1;
    Kernel.DepthCue = 0;
    Kernel.DrawInternalEdges = 0;
    Kernel.DrawPlanesNormals = 0;
    Kernel.DrawPolygons = 1;
    Kernel.DrawSurfaceMesh = 0;
    Kernel.DrawSurfacePoly = 0;
    Kernel.DrawSurfaceWire = 1;
    Kernel.DrawBoundary = 0;
    Kernel.DrawSilhouettes = 0;
    Kernel.DrawDiscontinuities = 0;
    Kernel.DrawSurfaceSktc = 0;
    Kernel.DrawReflectionLines = 0;
    Kernel.DrawSolid = 0;
    Kernel.DrawVerticesNormals = 0;
    Kernel.FlipNormalsOrientation = 0;
    Kernel.Draw4PerFlat = 1;
    Kernel.LineWidth = 1;
    Kernel.Verbose = 0;
    // The loop variable is a reference, so the writes reach the array itself.
    for (int &isolines : Kernel.NumberOfIsolines)
        isolines = 8;
    Kernel.PolygonOptimal = 20;
    Kernel.PolylineOptimal = 1;
    Kernel.AntiAlias = 0;
    Kernel.ShadingModel = 3;
    Kernel.PolygonFineness = 0.005;
    Kernel.PolylineFineness = 0.001;
    Kernel.ClippingPlanesMinZ = -10.0;
    Kernel.ClippingPlanesMaxZ = 10.0;
    // Set by the program, read only by the kernel.
    Kernel.AmbientLight = 0.2;
    Kernel.RelLowRes = 1.0;
    Kernel.DepthCueNear = 0.0;
    Kernel.DepthCueFar = 1.0;
    Kernel.PointSize = 0.03;
}

void SetProgramDefaults(VrnDspGraphicsStateStruct &State)
{
    State.UseDisplayList = 1;
    State.UseOpenGL32 = 1;
    SetColour(State.BackgroundColour, 30, 50, 115);
    SetColour(State.TopRightColour, 100, 135, 220);
    SetColour(State.BottomLeftColour, 150, 160, 234);
    SetColour(State.BottomRightColour, 155, 170, 230);
    State.DrawContours = 0;
    State.DrawIsophotes = 0;
    State.ClipAtPoles = 0;
    // Contours and isophotes both start with the unit vector along Z.
    SetDirection(State.ContoursDir, 0.0, 0.0, 1.0);
    State.ContoursNum = 10.0;
    SetDirection(State.IsophotesDir, 0.0, 0.0, 1.0);
    State.IsophotesNum = 10.0;
    State.Infinity = VORN_INFINITY;
    State.PointWidth = 0.05;
    State.NormalLength = 0.1;
    State.PolylineZOffset = 0.005;
}

} // namespace

VrnDspGraphicsStateStruct *VrnDspGraphicsStateInit(VrnDspGraphicsStateStruct *State)
{
    *State = VrnDspGraphicsStateStruct{};
    // The order matters: the record has been cleared, the kernel is reset so that the fetch
    // returns its defaults and not earlier settings, and only then do the program's values go on
    // top. The reset call takes no record, so initialising a private record resets the kernel's
    // state too.
    VGGraphicsStateResetDefault();
    VGGraphicsStateGet(&State->Kernel);
    SetKernelDefaults(State->Kernel);
    SetProgramDefaults(*State);
    return State;
}

VrnDspGraphicsStateStruct &VrnDspGraphicsState()
{
    // The lambda runs once, on the first call, and the language makes concurrent first callers
    // wait for it. VrnDspGraphicsStateInit must not call this function, since re-entering the
    // initialisation is undefined.
    static VrnDspGraphicsStateStruct state = [] {
        VrnDspGraphicsStateStruct defaults;
        VrnDspGraphicsStateInit(&defaults);
        return defaults;
    }();
    return state;
}

// No field is tested for having been configured: each value copied here replaces the one in the
// record, so Display must already hold a usable default for settings nobody wrote. Only the record
// changes; nothing is passed to the kernel here.
void VrnDspGraphicsStateApplyConfig(VrnDspGraphicsStateStruct *State,
                                    const VrnDspConfigDisplayDefaults &Display, int Echo)
{
    VGGraphicsStateStruct &kernel = State->Kernel;
    kernel.DrawSolid = Display.DrawSolid;
    kernel.DrawBackFace = Display.DrawBackFace;
    kernel.DrawInternalEdges = Display.DrawInternalEdges;
    kernel.DrawKnotLines = Display.DrawKnotLines;
    kernel.DrawVerticesNormals = Display.DrawVerticesNormals;
    kernel.DrawPlanesNormals = Display.DrawPlanesNormals;
    kernel.Draw4PerFlat = Display.Draw4PerFlat;
    kernel.DrawSurfaceMesh = Display.DrawSurfaceMesh;
    kernel.DrawSurfacePoly = Display.DrawSurfacePoly;
    kernel.DrawSurfaceWire = Display.DrawSurfaceWire;
    kernel.DrawSurfaceSktc = Display.DrawSurfaceSktc;
    kernel.FlipNormalsOrientation = Display.FlipNormalsOrientation;
    kernel.DepthCue = Display.DepthCue;
    for (int i = 0; i < 3; i++)
        kernel.NumberOfIsolines[i] = Display.NumberOfIsolines[i];
    kernel.LineWidth = Display.LineWidth;
    kernel.ShadingModel = Display.ShadingModel;
    kernel.ClippingPlanesMinZ = Display.ClippingPlanesMinZ;
    kernel.ClippingPlanesMaxZ = Display.ClippingPlanesMaxZ;
    kernel.PolylineFineness = Display.PolylineFineness;
    kernel.PolygonFineness = Display.PolygonFineness;
    kernel.DrawBoundary = Display.DrawBoundary;
    kernel.DrawSilhouettes = Display.DrawSilhouettes;
    kernel.DrawReflectionLines = Display.DrawReflectionLines;
    kernel.PolygonOptimal = Display.PolygonOptimal;
    kernel.PolylineOptimal = Display.PolylineOptimal;
    kernel.AntiAlias = Display.AntiAlias;
    kernel.RelLowRes = Display.RelLowRes;
    // The one kernel field here that comes from the log's echo flag and not from Display.
    kernel.Verbose = Echo;

    State->UseDisplayList = Display.UseDisplayList;
    State->UseOpenGL32 = Display.UseOpenGL32;
    for (int i = 0; i < 3; i++) {
        State->BackgroundColour[i] = Display.BackgroundColour[i];
        State->TopRightColour[i] = Display.TopRightColour[i];
        State->BottomLeftColour[i] = Display.BottomLeftColour[i];
        State->BottomRightColour[i] = Display.BottomRightColour[i];
    }
    State->ClipAtPoles = Display.ClipAtPoles;
    State->PointWidth = Display.PointWidth;
    State->NormalLength = Display.NormalLength;
    State->PolylineZOffset = Display.PolylineZOffset;
}

void VrnDspGraphicsStateTakeConfig()
{
    // The values are copied, so a later change to the configuration needs another call. If nothing
    // has used the global state yet, this call first fills it with the defaults.
    VrnDspGraphicsStateApplyConfig(&VrnDspGraphicsState(), VrnDspConfigDisplay(),
                                   KelmoLogGetEcho());
}
