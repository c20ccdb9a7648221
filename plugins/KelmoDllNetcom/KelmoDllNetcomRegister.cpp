// The group "Netcom" and the plug-in's one export.
#include "KelmoDllNetcom.h"

#include "KelmoDllNetcomIcon.xpm"

namespace
{

// No OK and no Reset Params button, the Update option shown and on, run with
// event 3 after every refresh of the views, the point size shown.
constexpr VrnMdlrFuncFlags kNetcomFlags = VRN_MDLR_FLAG_POINT_SIZE | VRN_MDLR_FLAG_SETTINGS2 |
                                          VRN_MDLR_FLAG_NO_OK | VRN_MDLR_FLAG_REFRESH_RERUN |
                                          VRN_MDLR_FLAG_UPDATE_ON;
static_assert(kNetcomFlags == 0x1081a0);
// Polygons, points, vectors, curves, surfaces, lists, trivariates,
// multivariates and the other geometric kinds.
constexpr VrnMdlrExprType kNetcomSendableObjects = 0x3decd;

VrnMdlrFuncTableStruct NetcomFunctions[] = {
    {0, "Kelmo", kKelmoNetcomIcon, "VRN_MDLR_NET_COM", "Netcom", "Network communication",
     "Links two or more instances of the program, here or on other computers, so that geometry "
     "and viewing can be shared. Give this side a unique name, set the IP address and the port "
     "of the one server and press Apply to start it. Every client then uses its own unique name "
     "with the same address and port and presses Apply to connect to the server. Send, Recv. or "
     "No view updates decide whether this side leads the others' viewing, follows it or neither. "
     "Ctrl+left mouse adds a marker that every participant sees. Cancel closes the connection "
     "and ends the function.",
     KelmoMdlrNetcom, nullptr, kNetcomFlags, 0, VRN_MDLR_NO_EXPR, 6, 2,
     {VRN_MDLR_STRING_EXPR, VRN_MDLR_BOOLEAN_EXPR, VRN_MDLR_STRING_EXPR, VRN_MDLR_INTEGER_EXPR,
      kNetcomSendableObjects, VRN_MDLR_SELECT_EXPR},
     {"This side's\nname", "Server", "IP\nAddress", "Port\nNumber|W70", "Geometry\nto send",
      "Sync View\nStatus"},
     {"Unique name of the user on this side",
      "Check for a server side, uncheck for a client side.\nThere can be only one server in a "
      "session",
      "IP address to use (typically server side)\nor leave empty on the server to be "
      "automatically updated with its IP address",
      "Port number to use for the communication.",
      "The geometric object to select send to others (once selected)",
      "Allow others to follow your view or follow others' view (or not)"}},
};

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    KelmoMdlrDllRegister(NetcomFunctions, 1, "Netcom", kKelmoNetcomIcon,
                         VRN_MDLR_INTERFACE_VERSION);
    return true;
}
