// The group "Netcom" and the plug-in's one export: the function's parameters
// written once as rows, the table the program reads made from them.
#include "KelmoDllNetcom.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOneGroupExport.h"

#include "KelmoDllNetcomIcon.xpm"

namespace
{

// Polygons, points, vectors, control points, curves, surfaces, lists,
// trivariates, multivariates and the other geometric kinds.
constexpr VrnMdlrExprType kNetcomSendable =
    VRN_MDLR_GEOMETRY_EXPR | VRN_MDLR_PT_VEC_EXPR | VRN_MDLR_CTLPT_EXPR;

constexpr VrnMdlrParam kNetcomParams[] = {
    {VRN_MDLR_STRING_EXPR, "This side's\nname", "Unique name of the user on this side", "Kelmo"},
    {VRN_MDLR_BOOLEAN_EXPR, "Server",
     "Check for a server side, uncheck for a client side.\nThere can be only one server in a "
     "session",
     true},
    {VRN_MDLR_STRING_EXPR, "IP\nAddress",
     "IP address to use (typically server side)\nor leave empty on the server to be "
     "automatically updated with its IP address",
     ""},
    {VRN_MDLR_INTEGER_EXPR, "Port\nNumber|W70", "Port number to use for the communication.", 5000},
    {kNetcomSendable, "Geometry\nto send",
     "The geometric object to select send to others (once selected)"},
    {VRN_MDLR_SELECT_EXPR, "Sync View\nStatus",
     "Allow others to follow your view or follow others' view (or not)",
     VrnMdlrChoices{"No View Updates;Send View Updates;Recv. View Updates", kNetcomRecvView}},
};

// No OK and no Reset Params button, the Update option shown and on, run with
// event 3 after every refresh of the views, point size shown.
constexpr VrnMdlrRowStyle kNetcomRows{VRN_MDLR_FLAG_POINT_SIZE | VRN_MDLR_FLAG_SETTINGS2 |
                                      VRN_MDLR_FLAG_NO_OK | VRN_MDLR_FLAG_REFRESH_RERUN |
                                      VRN_MDLR_FLAG_UPDATE_ON};

// clang-format off
const VrnMdlrKitRow kNetcomFunctions[] = {
    VrnMdlrRow(kNetcomRows, "VRN_MDLR_NET_COM", "Netcom",
               "Network communication",
               kKelmoNetcomIcon, KelmoMdlrNetcom, "Kelmo", kNetcomParams,
               "Links two or more instances of the program, here or on other computers, so that "
               "geometry and viewing can be shared. Give this side a unique name, set the IP "
               "address and the port of the one server and press Apply to start it. Every client "
               "then uses its own unique name with the same address and port and presses Apply "
               "to connect to the server. Send, Recv. or No view updates decide whether this "
               "side leads the others' viewing, follows it or neither. Ctrl+left mouse adds a "
               "marker that every participant sees. Cancel closes the connection and ends the "
               "function."),
};
// clang-format on

} // namespace

VRN_MDLR_ONE_GROUP_EXPORT(kNetcomFunctions, "Netcom", kKelmoNetcomIcon)
