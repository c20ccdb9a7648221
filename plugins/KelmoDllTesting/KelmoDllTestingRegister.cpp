// The group "Kelmo Testing" and the plug-in's one export.
#include "KelmoDllTesting.h"

#include "KelmoDllTestingLoadIcon.xpm"
#include "KelmoDllTestingSaveIcon.xpm"
#include "KelmoDllTestingSetPathIcon.xpm"
#include "KelmoDllTestingTransformIcon.xpm"

namespace
{

VrnMdlrFuncTableStruct TestingFunctions[] = {
    {0, nullptr, kKelmoTestingSetPathIcon, "VRN_MDLR_TESTING_SET_SAVE_FILES_PATH", "Set Path",
     "Set relative path of geometry testing file",
     "Set the relative path for saving geometry files while running system testing by tst file..",
     KelmoTestingSetSaveFilesPath, nullptr, 0, 0, VRN_MDLR_NO_EXPR, 1, 2,
     {VRN_MDLR_STRING_EXPR},
     {"Testing Save Path"},
     {"Saves files relative path."}},
    {0, nullptr, kKelmoTestingSaveIcon, "VRN_MDLR_TESTING_SAVE", "Save", "Save to test file",
     "Saves Geometry folder / given object to test geometry file, used while running system "
     "testing by tst file.",
     KelmoTestingSave, nullptr, 0, 0, VRN_MDLR_NO_EXPR, 3, 2,
     {VRN_MDLR_STRING_EXPR, VRN_MDLR_BOOLEAN_EXPR, VRN_MDLR_BOOLEAN_EXPR},
     {"File Name", "Save geometry folder", "Can Ignore\n Unique ID"},
     {"Test File name.\n This name is also used as object name to save when SaveGeomFolder "
      "parameter is false.",
      "Check to save geometry folder, \nUncheck to save given object (by name) to test file.",
      "If precise match failed, attempt a second search for a matching name\nusing the base "
      "name only"}},
    {0, nullptr, kKelmoTestingLoadIcon, "VRN_MDLR_TESTING_LOAD_GEOMETRY", "Load", "Load a file",
     "Loads a given geometry file into the active scene while testing by a configuration file. "
     "Loaded files must lie in the data testing directory.",
     KelmoTestingLoad, nullptr, 0, 0, 0x1ffff, 2, 2,
     {VRN_MDLR_UNICODE_STRING_EXPR, VRN_MDLR_STRING_EXPR},
     {"File Name", "Name"},
     {"The file name (with extension) to load.",
      "Resulting object's name (must include unique id so we can get loaded object by name "
      "later on)."}},
    {0, nullptr, kKelmoTestingTransformIcon, "VRN_MDLR_TESTING_TRANSFORM", "Transform",
     "Transform Object",
     "Transform object, according to the type of transformation requested and the given "
     "parameters, used while running system testing by tst file.",
     KelmoTestingTransform, nullptr, 0, 0, VRN_MDLR_NO_EXPR, 5, 2,
     {VRN_MDLR_GEOMETRY_EXPR, VRN_MDLR_SELECT_EXPR, VRN_MDLR_NUMERIC_EXPR, VRN_MDLR_NUMERIC_EXPR,
      VRN_MDLR_NUMERIC_EXPR},
     {"Object", "Transformation type", "Transformation\n in X", "Transformation\n in y",
      "Transformation\n in z"},
     {"Object to transform", "Type of transformation request", "X coordinate of transformation",
      "Y coordinate of transformation", "Z coordinate of transformation"}},
    {0, nullptr, kKelmoTestingLoadIcon, "VRN_MDLR_TESTING_PLAY_EVENTS", "Play Events",
     "Play recorded events",
     "Plays a recorded sequence of spatial (hand-tracking) events, a file of the data testing "
     "directory, to the functions open, used while running system testing by tst file.",
     // A settings row: its panel opens beside the function it plays to,
     // which stays open and keeps its handlers.
     KelmoTestingPlayEvents, nullptr, VRN_MDLR_FLAG_SETTINGS, 0, VRN_MDLR_NO_EXPR, 1, 2,
     {VRN_MDLR_UNICODE_STRING_EXPR},
     {"File Name"},
     {"The recording's file name (with extension): one event a line, \"3 code x y z\"."}},
};

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    KelmoMdlrDllRegister(TestingFunctions, 5, "Kelmo Testing", nullptr, VRN_MDLR_INTERFACE_VERSION);
    return true;
}
