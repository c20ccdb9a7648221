// A modelling function chosen from an object's popup menu: the current
// panel (the one the user sees, normally the function's just opened) takes
// the clicked object's name in every object parameter, and re-runs for each
// such control as after a change.
#ifndef VRN_MDLR_PANEL_OBJECT_FILL_H
#define VRN_MDLR_PANEL_OBJECT_FILL_H

#include <functional>

#include "VrnMdlrPanel.h"

// Object parameters whose type word takes scene objects get Name (a table
// or a parameter of another kind is left alone). How many were filled.
int VrnMdlrFillPanelObjectParams(VrnMdlrPanelInterface &Panel, const char *Name);

// The last open panel (in page order) of the function FunctionId, or null.
VrnMdlrPanelInterface *VrnMdlrFindOpenPanelOf(int FunctionId);

// The window shell tells which function panel is current (its selected
// page); an empty source restores the default, the last open panel of the
// chosen function, for a program without a panel notebook.
using VrnMdlrCurrentPanelSource = std::function<VrnMdlrPanelInterface *()>;
void VrnMdlrSetCurrentPanelSource(VrnMdlrCurrentPanelSource Source);
// The panel an object chosen for FunctionId fills: the current panel when a
// source is installed (null when no function panel is current), else
// VrnMdlrFindOpenPanelOf(FunctionId).
VrnMdlrPanelInterface *VrnMdlrPanelToFill(int FunctionId);

#endif
