// Script code, interpreters and value reports for plug-ins (the messages
// themselves, PrintLine and StatusPrintf, are VrnMdlrClass's).
#ifndef VRN_MDLR_MESSAGES_H
#define VRN_MDLR_MESSAGES_H

#include <cstdint>
#include <vector>

#include "VrnMdlrRecords.h"

// An interpreter a plug-in registered: ids count up from 10 (1 is the
// program's own script language); the texts stay the plug-in's.
struct VrnDspInterpreterStruct {
    int32_t Id = 0;
    int32_t Zero = 0;
    const char *Name = nullptr;
    const char *Prompt = nullptr;
    const char *Extension = nullptr;
    VrnMdlrInterpFuncType Callback = nullptr;
    uint64_t Flag = 0;
};
inline constexpr int kVrnMdlrFirstInterpreterId = 10;

const std::vector<VrnDspInterpreterStruct> &VrnMdlrInterpreters();

struct VrnInterpRegistryEntry;
// What the script interpreter needs to hand a text of kind Kind to the
// registered interpreter: its prompt, its callback and its user value (the
// flag it was registered with). Null when no interpreter has that id. The
// entry lives as long as the process.
const VrnInterpRegistryEntry *VrnMdlrFindInterpreter(int Kind);

void VrnMdlrAppendScriptCodeService(VrnMdlrFuncInfoStruct *FI, const char *Text);
int VrnMdlrRegisterInterpFunc(VrnMdlrFuncInfoStruct *FI, VrnMdlrInterpFuncType Callback,
                              const char *Name, const char *Prompt, const char *Extension,
                              uint64_t Flag);
bool VrnMdlrInterpKeepAnswering(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrReportNumericRetValue(VrnMdlrFuncInfoStruct *FI, const char *Name, double Value);
void VrnMdlrReportVectorRetValue(VrnMdlrFuncInfoStruct *FI, const char *Name,
                                 const double *Vector);
void VrnMdlrReportCtlptRetValue(VrnMdlrFuncInfoStruct *FI, const char *Name, int PointType,
                                const double *Coords);

#endif
