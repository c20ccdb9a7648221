// What plug-ins do with the menu tab (the services' slot signatures): set,
// read, enable and disable the menu-tab control of one of their icon-less
// functions, found by string id, and pop up a list of choices. The frame
// serves the menu tab through VrnMdlrMenuHost; without it nothing is found.
#ifndef VRN_MDLR_MENU_WIDGETS_H
#define VRN_MDLR_MENU_WIDGETS_H

#include <string>

#include "VrnMdlrRecords.h"

// Wide texts of plug-ins' menu values hold at most this many characters.
inline constexpr int kVrnMdlrMenuTextMax = 255;

class VrnMdlrMenuHost
{
  public:
    virtual ~VrnMdlrMenuHost() = default;
    // Every menu-tab control of the id, by kind (the action value layout).
    virtual bool SetMenuControlValue(int Id, const VrnDspActionArgStruct &Value, int Kind)
    {
        return (void)Id, (void)Value, (void)Kind, true;
    }
    virtual bool GetMenuControlValue(int Id, int Kind, VrnDspActionArgStruct &Value)
    {
        return (void)Id, (void)Kind, (void)Value, false;
    }
    virtual void EnableMenuControls(int Id, bool Enable) { (void)Id, (void)Enable; }
    // The chosen index of the ";"-separated labels, -1 for none.
    virtual int PopupMenu(const std::string &Labels, int X, int Y)
    {
        return (void)Labels, (void)X, (void)Y, -1;
    }
};
VrnMdlrMenuHost &VrnMdlrGetMenuHost();
// The caller keeps the host alive; null puts the default back.
void VrnMdlrSetMenuHost(VrnMdlrMenuHost *Host);

void VrnMdlrSetModelingFuncMenuValue(VrnMdlrFuncInfoStruct *FI, const char *StrId,
                                     const VrnDspActionArgStruct *Value);
bool VrnMdlrGetModelingFuncMenuValue(VrnMdlrFuncInfoStruct *FI, const char *StrId,
                                     VrnDspActionArgStruct *Value);
bool VrnMdlrEnableModelingFuncMenu(VrnMdlrFuncInfoStruct *FI, const char *StrId, bool Enable);
int VrnMdlrPopupMenu(VrnMdlrFuncInfoStruct *FI, const char *Labels, int X, int Y);

#endif
