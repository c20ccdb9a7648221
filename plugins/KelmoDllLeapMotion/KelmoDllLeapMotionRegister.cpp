// The group "LeapMotionInput", its one row, and the plug-in's export.
#include "KelmoDllLeapMotion.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOneGroupExport.h"

#include "KelmoDllLeapMotionInputIcon.xpm"

namespace
{

// The order is a contract with the input code: the button is entry 0, the widget that toggles the
// thread, and BindInOrder(1, ...) ties the next four entries to EventDelay, Sensitivity,
// DeviceElevationCenter and LeftHanded. Inserting or moving an entry means changing that binding
// too.
constexpr VrnMdlrParam kLeapParams[] = {
    {VRN_MDLR_BUTTON_EXPR, "Start/Stop Leap Motion", "Start or Stop LeapMotionThread"},
    {VRN_MDLR_NUMERIC_EXPR, "Event\nDelay",
     "The duration to pause in between pushing generic events, in millisecs.", 100.0},
    {VRN_MDLR_NUMERIC_EXPR, "Sensitivity",
     "A larger number makes the hands' movement on the screen more sensitive; a smaller one makes "
     "the user spread the hands over a larger space above the device (some icons may then become "
     "unreachable).",
     1.0},
    {VRN_MDLR_NUMERIC_EXPR, "Device\nElevation\nCenter",
     "The height of the working space center above the Leap Motion sensor, in millimeters. Working "
     "within a window with a higher center allows more flexibility of the resolution parameter.",
     250.0},
    {VRN_MDLR_BOOLEAN_EXPR, "User1\nLeft-handed",
     "Check when user 1 is left-handed. It matters only with a single user, since the hands of "
     "several users cannot be told apart.",
     false},
};

// LeapMotionInputFunc publishes the panel values before it looks at which widget called it, and
// toggles the thread only for widget 0. A call for a number row therefore hands its new value to a
// running poll loop, which reads the values afresh on each pass, with no restart.
constexpr VrnMdlrRowStyle kNumberRows{VRN_MDLR_FLAG_NO_RESET | VRN_MDLR_FLAG_SETTINGS2 |
                                          VRN_MDLR_FLAG_NO_APPLY | VRN_MDLR_FLAG_NO_OK |
                                          VRN_MDLR_FLAG_UPDATE_ON,
                                      VRN_MDLR_NUMERIC_EXPR};

// clang-format off
const VrnMdlrKitRow kLeapFunctions[] = {
    VrnMdlrRow(kNumberRows, "VRN_MDLR_LEAP_MOTION_INPUT", "Leap Motion Input",
               "Get input from Leap Motion",
               kLeapMotionInputIcon, LeapMotionInputFunc, nullptr, kLeapParams,
               "Get input from Leap Motion, to be interpreted by various modules such as Spatial "
               "UI, Sand Art, etc.\nSupports up to 5 users."),
};
// clang-format on

} // namespace

// The icon is given twice, here with the group name and in the row for the function itself.
VRN_MDLR_ONE_GROUP_EXPORT(kLeapFunctions, "LeapMotionInput", kLeapMotionInputIcon)
