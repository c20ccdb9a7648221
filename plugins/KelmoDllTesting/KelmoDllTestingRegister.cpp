// The group "Kelmo Testing" and the plug-in's one export: each function's
// parameters written once as rows (type, name, tool tip, default), the
// table the program reads made from them.
#include "KelmoDllTesting.h"
#include "KelmoDllTestingPaths.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOneGroupExport.h"

#include "KelmoDllTestingLoadIcon.xpm"
#include "KelmoDllTestingSaveIcon.xpm"
#include "KelmoDllTestingSetPathIcon.xpm"
#include "KelmoDllTestingTransformIcon.xpm"

namespace
{

// The order of rows in these tables is the contract with the data classes, whose Bind calls use
// the row index. The default is the same constant that KelmoTestingSavePath uses for an empty
// folder, so a call that leaves this out and a host with no path set save to the same place.
constexpr VrnMdlrParam kSetPathParams[] = {
    {VRN_MDLR_STRING_EXPR, "Testing Save Path", "Saves files relative path.",
     kKelmoTestingDefaultSub},
};

// Save appends ".vtd" to whatever name it gets, so the default here ends up on disk as
// "KelmoTestingPrim.vtd.vtd". As the folder flag defaults to true, a script that gives no
// parameters saves the geometry folder and needs no object of that name.
constexpr VrnMdlrParam kSaveParams[] = {
    {VRN_MDLR_STRING_EXPR, "File Name",
     "Test File name.\n This name is also used as object name to save when SaveGeomFolder "
     "parameter is false.",
     "KelmoTestingPrim.vtd"},
    {VRN_MDLR_BOOLEAN_EXPR, "Save geometry folder",
     "Check to save geometry folder, \nUncheck to save given object (by name) to test file.", true},
    {VRN_MDLR_BOOLEAN_EXPR, "Can Ignore\n Unique ID",
     "If precise match failed, attempt a second search for a matching name\nusing the base "
     "name only",
     false},
};

// The kinds must match the fields in LoadData: the Unicode row fills a wchar_t pointer, the plain
// one a char pointer. Neither row has a default, and Load refuses an empty file name.
constexpr VrnMdlrParam kLoadParams[] = {
    {VRN_MDLR_UNICODE_STRING_EXPR, "File Name", "The file name (with extension) to load."},
    {VRN_MDLR_STRING_EXPR, "Name",
     "Resulting object's name (must include unique id so we can get loaded object by name "
     "later on)."},
};

// The order of the choices is the Type number of KelmoTestingTransformMatrix: 0 translation, 1
// scale, 2 rotation. The three numbers are offsets, factors or degrees accordingly. Their default
// of 0 leaves an object in place for a translation or rotation, but as scale factors it collapses
// the object to the point (cx, cy, 0), so a script that scales must give all three.
constexpr VrnMdlrParam kTransformParams[] = {
    {VRN_MDLR_GEOMETRY_EXPR, "Object", "Object to transform"},
    {VRN_MDLR_SELECT_EXPR, "Transformation type", "Type of transformation request",
     VrnMdlrChoices{"Translation;Scale;Rotate", 0}},
    {VRN_MDLR_NUMERIC_EXPR, "Transformation\n in X", "X coordinate of transformation", 0.0},
    {VRN_MDLR_NUMERIC_EXPR, "Transformation\n in y", "Y coordinate of transformation", 0.0},
    {VRN_MDLR_NUMERIC_EXPR, "Transformation\n in z", "Z coordinate of transformation", 0.0},
};

// The name is taken below the testing folder's Data/, as for Load. The line format quoted in the
// tool tip is the one KelmoTestingReadSpatialEvents enforces, so the two must change together.
constexpr VrnMdlrParam kPlayParams[] = {
    {VRN_MDLR_UNICODE_STRING_EXPR, "File Name",
     "The recording's file name (with extension): one event a line, \"3 code x y z\"."},
};

// Most rows run a step of a test script and give nothing back; Load gives
// the object it loaded, Play is a settings row beside the function it plays to.
constexpr VrnMdlrRowStyle kStepRows{};
// The first value holds the flags, none here; the second is the kind of the result, left at its
// default by the other two styles.
constexpr VrnMdlrRowStyle kLoadRows{0, VRN_MDLR_ANY_OBJECT_EXPR};
constexpr VrnMdlrRowStyle kSettingsRows{VRN_MDLR_FLAG_SETTINGS};

// clang-format off
const VrnMdlrKitRow kTestingFunctions[] = {
    VrnMdlrRow(kStepRows, "VRN_MDLR_TESTING_SET_SAVE_FILES_PATH", "Set Path",
               "Set relative path of geometry testing file",
               kKelmoTestingSetPathIcon, KelmoTestingSetSaveFilesPath, nullptr, kSetPathParams,
               "Set the relative path for saving geometry files while running system testing by "
               "tst file.."),
    VrnMdlrRow(kStepRows, "VRN_MDLR_TESTING_SAVE", "Save",
               "Save to test file",
               kKelmoTestingSaveIcon, KelmoTestingSave, nullptr, kSaveParams,
               "Saves Geometry folder / given object to test geometry file, used while running "
               "system testing by tst file."),
    VrnMdlrRow(kLoadRows, "VRN_MDLR_TESTING_LOAD_GEOMETRY", "Load",
               "Load a file",
               kKelmoTestingLoadIcon, KelmoTestingLoad, nullptr, kLoadParams,
               "Loads a given geometry file into the active scene while testing by a "
               "configuration file. Loaded files must lie in the data testing directory."),
    VrnMdlrRow(kStepRows, "VRN_MDLR_TESTING_TRANSFORM", "Transform",
               "Transform Object",
               kKelmoTestingTransformIcon, KelmoTestingTransform, nullptr, kTransformParams,
               "Transform object, according to the type of transformation requested and the "
               "given parameters, used while running system testing by tst file."),
    // Its panel opens beside the function it plays to, which stays open and
    // keeps its handlers.
    VrnMdlrRow(kSettingsRows, "VRN_MDLR_TESTING_PLAY_EVENTS", "Play Events",
               "Play recorded events",
               kKelmoTestingLoadIcon, KelmoTestingPlayEvents, nullptr, kPlayParams,
               "Plays a recorded sequence of spatial (hand-tracking) events, a file of the data "
               "testing directory, to the functions open, used while running system testing by "
               "tst file."),
};
// clang-format on

} // namespace

// Exports the table above. Scripts and tests call a function by the identifier string in its row,
// so changing one breaks the recorded calls that use it.
VRN_MDLR_ONE_GROUP_EXPORT(kTestingFunctions, "Kelmo Testing")
