// The questions plug-ins ask the user through the program's prompts, and
// their colour maps (the services' slot signatures). In test mode the
// prompts take queued answers and never wait.
#ifndef VRN_MDLR_DIALOG_SERVICES_H
#define VRN_MDLR_DIALOG_SERVICES_H

#include <string>

#include "VrnDspColorMap.h"
#include "VrnMdlrParamValues.h"
#include "VrnMdlrRecords.h"

// A plug-in's colour map as the program's colour map, and back.
VrnDspColorMapStruct VrnMdlrToColorMap(const VrnMdlrColorMapList &List);
void VrnMdlrFromColorMap(const VrnDspColorMapStruct &Map, VrnMdlrColorMapList &List);

// The program's modal dialogs, as the frame offers them (the toolkit's, which
// in test mode take queued answers). Each gives true when the user pressed
// OK and then holds the answer in its last argument. The default asks no one
// and answers false.
class VrnMdlrDialogHost
{
  public:
    virtual ~VrnMdlrDialogHost() = default;
    virtual void ShowError(const std::string &Text) { (void)Text; }
    virtual bool AskReal(const std::string &Title, const std::string &Message, double &Value)
    {
        return (void)Title, (void)Message, (void)Value, false;
    }
    virtual bool AskPoint(const std::string &Title, const std::string &Message, double Point[3])
    {
        return (void)Title, (void)Message, (void)Point, false;
    }
    virtual bool EditText(const std::string &Title, std::wstring &Text)
    {
        return (void)Title, (void)Text, false;
    }
    virtual bool AskFolder(const std::string &Message, std::string &Path)
    {
        return (void)Message, (void)Path, false;
    }
    virtual bool AskFile(const std::string &Message, const std::string &Wildcard, std::string &Path)
    {
        return (void)Message, (void)Wildcard, (void)Path, false;
    }
    // Starts from the colour given.
    virtual bool AskColour(unsigned char Rgb[3]) { return (void)Rgb, false; }
    // The control of parameter Index of the record's panel shows the colour
    // (the panel's part: nothing without one).
    // By default the panel's button parameter Index shows the colour.
    virtual void ShowParamColour(VrnMdlrFuncInfoStruct *FI, int Index, const unsigned char Rgb[3]);
    // The symbol picker: the chosen symbol's character code and its font.
    virtual bool AskSymbol(int &Code, std::string &Font) { return (void)Code, (void)Font, false; }
    // The colour-map editor on the map (its samples go to Samples).
    virtual bool EditColourMap(VrnMdlrColorMapList &Map, VrnMdlrColorMapList &Samples)
    {
        return (void)Map, (void)Samples, false;
    }
};
VrnMdlrDialogHost &VrnMdlrGetDialogHost();
// The caller keeps the host alive; null puts the default back.
void VrnMdlrSetDialogHost(VrnMdlrDialogHost *Host);

bool VrnMdlrShowErrorDialog(VrnMdlrFuncInfoStruct *FI, const char *Text);
// On OK the value (point, text) is replaced; new texts are the caller's.
bool VrnMdlrGetAsyncInputReal(VrnMdlrFuncInfoStruct *FI, const char *Title, const char *Message,
                              double *Value);
bool VrnMdlrGetAsyncInputPoint(VrnMdlrFuncInfoStruct *FI, const char *Title, const char *Message,
                               double *Point);
bool VrnMdlrGetAsyncInputEditStr(VrnMdlrFuncInfoStruct *FI, const char *Title, wchar_t **Text);
bool VrnMdlrGetAsyncInputDirName(VrnMdlrFuncInfoStruct *FI, const char *Message, char **Path);
bool VrnMdlrGetAsyncInputFileName(VrnMdlrFuncInfoStruct *FI, const char *Message,
                                  const char *Wildcard, char **Path);
// On OK the colour is stored, and shown by the control of parameter
// ParamIndex (-1: none) of the record's panel.
bool VrnMdlrGetAsyncInputColor(VrnMdlrFuncInfoStruct *FI, unsigned char *Red,
                               unsigned char *Green, unsigned char *Blue, int ParamIndex);
bool VrnMdlrGetAsyncInputColorMap(VrnMdlrFuncInfoStruct *FI, VrnMdlrColorMapList *ColorMap);
// The symbol picker: the chosen character's code and a copy of its font
// name (the caller frees it); false when nothing was chosen.
bool VrnMdlrGetAsyncInputSymbol(VrnMdlrFuncInfoStruct *FI, int *Code, char **Font);

// OK/Cancel confirmation of two lines; true on OK.
bool VrnMdlrGetAsyncInputConfirm(VrnMdlrFuncInfoStruct *FI, const char *First, const char *Second);
// The entered text as a new string; the empty text (never null) on Cancel.
char *VrnMdlrPopupGetString(VrnMdlrFuncInfoStruct *FI, const char *Message, const char *Initial);
// Three bytes of the map's colour at T (a buffer the next call overwrites),
// or null for an empty map or T outside [0, 1].
const unsigned char *VrnMdlrGetMapColorRGBFromFloat(VrnMdlrFuncInfoStruct *FI,
                                                    const VrnMdlrColorMapList *ColorMap, double T);
// Count quadrilaterals tiling the unit square, coloured by the map at each
// vertex's x; null, with an error, for an empty map.
VPObjectStruct *VrnMdlrGetMapColorBarAsPolys(VrnMdlrFuncInfoStruct *FI,
                                             const VrnMdlrColorMapList *ColorMap, int Count);

#endif
