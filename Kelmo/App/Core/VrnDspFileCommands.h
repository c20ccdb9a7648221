// What the frame's file commands ask and how they read the answers: the
// filters and questions of their file dialogs, the save mode a chosen filter
// selects, and the printer scale that fits a window on a page. The commands
// themselves (dialogs, the data base, the views) are the frame's.
#ifndef VRN_DSP_FILE_COMMANDS_H
#define VRN_DSP_FILE_COMMANDS_H

// Filters of the file dialogs ("label|patterns|..."); the order of the
// entries matters where the chosen filter index is read.
extern const char *const kVrnDspLoadGeometryFilter;
extern const char *const kVrnDspSaveScenesFilter;
extern const char *const kVrnDspSaveObjectFilter;
extern const char *const kVrnDspMatrixFilter;
extern const char *const kVrnDspSaveImageFilter;

// Questions of the dialogs and messages of the commands.
inline constexpr const char *kVrnDspLoadGeometryQuestion =
    "Please choose a geometry file name to load from";
inline constexpr const char *kVrnDspSaveSceneQuestion =
    "Please choose a file name to save current scene at";
inline constexpr const char *kVrnDspSaveAllScenesQuestion =
    "Please choose a file name to save all scenes at";
inline constexpr const char *kVrnDspSaveObjectQuestion =
    "Please choose a file name to save geometry at";
inline constexpr const char *kVrnDspSaveMatrixQuestion = "Please choose a file name to save matrix at";
inline constexpr const char *kVrnDspLoadMatrixQuestion =
    "Please choose a file name to load matrix from";
inline constexpr const char *kVrnDspSaveImageQuestion =
    "Please choose a file name to save the graphics window image at";
inline constexpr const char *kVrnDspDefaultMatrixFile = "matrix.vmd";
inline constexpr const char *kVrnDspLoadMatrixFailed = "Loading Matrix Failed!\n";
inline constexpr const char *kVrnDspNoWindowToPrint = "No focused graphic window was found to print.\n";
inline constexpr const char *kVrnDspNoWindowForImage =
    "No focused graphic window was found to save its image.\n";

// The filter of the save dialog: the long export list for an object that
// carries a kernel object, else the two scene formats.
const char *VrnDspSaveFilterFor(bool ObjectHasKernelObject);

// The save mode the chosen filter selects: the first (".ktd") a scene file
// (2), the second (".vtd") the kernel's data file (1), any other an export
// chosen by the path's extension (3).
int VrnDspSaveModeForFilter(int FilterIndex);

// The one scale of both printer axes that fits a Width x Height window on a
// PageWidth x PageHeight page: min(PageHeight / Height, PageWidth / Width);
// 0 for an empty window.
double VrnDspPrintScale(int Width, int Height, int PageWidth, int PageHeight);

#endif
