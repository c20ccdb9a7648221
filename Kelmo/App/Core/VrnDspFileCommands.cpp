/*
 * Holds the filter strings of the file dialogs and the small decisions around them: which save
 * filter an object gets, which save mode the chosen entry means, and how far a window is scaled to
 * fill a printed page. It keeps no state and opens no file. The strings and the mode lookup are
 * tied by position alone, so reordering a save filter changes what saving does.
 */
#include "VrnDspFileCommands.h"

#include <algorithm>

#include "VrnDspSceneFileKeys.h"

const char *const kVrnDspLoadGeometryFilter =
    "All Geometry files|*.ktd;*.vtd;*.vbd;*.igs;*.iges;*.obj;*.nc;*.cnc;*.gcode;*.stl;*.bstl|"
    "Kelmo text files (*.ktd)|*.ktd|Vorn text files (*.vtd)|*.vtd|Vorn binary files (*.vbd)|*.vbd|"
    "IGES files (*.ig{e}s)|*.igs;*.iges|OBJ files (*.obj)|*.obj|"
    "CNC files (*.(c)nc)|*.nc;*.cnc;*.gcode|STL files (*.stl)|*.stl|"
    "STL binary files (*.bstl)|*.bstl|All files (*.*)|*.*";

const char *const kVrnDspSaveScenesFilter =
    "Kelmo text files (*.ktd)|*.ktd|Vorn text files (*.vtd)|*.vtd";

const char *const kVrnDspSaveObjectFilter =
    "Kelmo text files (*.ktd)|*.ktd|Vorn text files (*.vtd)|*.vtd|IGES files (*.igs)|*.igs|"
    "IGES files (*.iges)|*.iges|STL files (*.stl)|*.stl|OBJ files (*.obj)|*.obj|"
    "MSH files (*.msh)|*.msh|INP files (*.inp)|*.inp|PS files (*.ps)|*.ps|"
    "EPS files (*.eps)|*.eps|VRML 2.0 files (*.wrl)|*.wrl|CNC files (*.nc)|*.nc|"
    "CNC files (*.gcode)|*.gcode";

const char *const kVrnDspMatrixFilter = "Vorn Matrix file (*.vmd)|*.vmd|All files (*.*)|*.*";

const char *const kVrnDspSaveImageFilter =
    "BMP file (*.bmp)|*.bmp|JPEG file (*.jpg)|*.jpg|PNG file (*.png)|*.png|PCX file (*.pcx)|*.pcx|"
    "PNM file (*.pnm)|*.pnm|TIFF file (*.tiff)|*.tiff|XPM file (*.xpm)|*.xpm|"
    "ICON file (*.ico)|*.ico|Cursor file (*.cur)|*.cur|All files (*.*)|*.*";

namespace
{
// The export mode: the writer follows the path's extension.
constexpr int kSaveModeExport = 3;
} // namespace

const char *VrnDspSaveFilterFor(bool ObjectHasKernelObject)
{
    return ObjectHasKernelObject ? kVrnDspSaveObjectFilter : kVrnDspSaveScenesFilter;
}

// FilterIndex counts from 0. Both save filters start with .ktd and .vtd, so 0 and 1 mean the same
// in either list; index 2 (.igs in the object list) and a negative index both give 3.
int VrnDspSaveModeForFilter(int FilterIndex)
{
    switch (FilterIndex) {
    case 0:
        return kVrnDspSaveModeScene;
    case 1:
        return kVrnDspSaveModeData;
    default:
        return kSaveModeExport;
    }
}

double VrnDspPrintScale(int Width, int Height, int PageWidth, int PageHeight)
{
    if (Width <= 0 || Height <= 0)
        return 0.0;
    // The casts avoid integer division. An 800 x 600 window on a 2400 x 3000 page gives min(3000 /
    // 600, 2400 / 800) = min(5, 3) = 3, so the width sets the scale.
    return std::min(static_cast<double>(PageHeight) / Height, static_cast<double>(PageWidth) / Width);
}
