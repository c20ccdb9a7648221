// A modelling function chosen from an object's popup menu: its open panel
// takes the clicked object's name in every object parameter, and re-runs
// for each such control as after a change.
#ifndef VRN_MDLR_PANEL_OBJECT_FILL_H
#define VRN_MDLR_PANEL_OBJECT_FILL_H

#include "VrnMdlrPanel.h"

// Object parameters whose type word takes scene objects get Name (a table
// or a parameter of another kind is left alone). How many were filled.
int VrnMdlrFillPanelObjectParams(VrnMdlrPanelInterface &Panel, const char *Name);

// The last open panel (in page order) of the function FunctionId, or null.
VrnMdlrPanelInterface *VrnMdlrFindOpenPanelOf(int FunctionId);

#endif
