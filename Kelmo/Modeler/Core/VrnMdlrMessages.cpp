/*
 * Lets plug-ins register interpreters, append script code and report results in the status line.
 * Each registration goes into two lists under the same id: a vector of records for listing, and a
 * deque of entries that are found by id to be run. Nothing here removes a registration, so both
 * lists only grow. The report functions turn a name and its numbers into one line of text and send
 * it to the same status field.
 */
#include "VrnMdlrMessages.h"

#include <deque>
#include <string>

#include "VornInterpStop.h"
#include "VrnDspFormat.h"
#include "VrnInterpHost.h"
#include "VrnMdlrScriptGen.h"
#include "VrnMdlrServices.h"

namespace
{

std::vector<VrnDspInterpreterStruct> &Interpreters()
{
    static std::vector<VrnDspInterpreterStruct> interpreters;
    return interpreters;
}

// The interpreter's view of each registration, kept where it was made so the
// pointers handed out stay valid while more are registered.
std::deque<VrnInterpRegistryEntry> &InterpreterEntries()
{
    static std::deque<VrnInterpRegistryEntry> entries;
    return entries;
}

// Only counts up, so ids stay unique; registering the same callback twice gives two ids.
int NextInterpreterId = kVrnMdlrFirstInterpreterId;

const char *NameOrEmpty(const char *Name)
{
    return Name != nullptr ? Name : "";
}

// A report is shown in status field 0 as it is.
void Report(const std::string &Text)
{
    VrnMdlrClass::CallerLabelledStatus(nullptr, 0, Text.c_str());
}

} // namespace

// The vector may move its records when another interpreter is registered, so don't keep pointers
// or iterators into it across a registration.
const std::vector<VrnDspInterpreterStruct> &VrnMdlrInterpreters()
{
    return Interpreters();
}

void VrnMdlrAppendScriptCodeService(VrnMdlrFuncInfoStruct *, const char *Text)
{
    VrnMdlrAppendScriptCode(Text);
}

int VrnMdlrRegisterInterpFunc(VrnMdlrFuncInfoStruct *, VrnMdlrInterpFuncType Callback,
                              const char *Name, const char *Prompt, const char *Extension,
                              uint64_t Flag)
{
    VrnDspInterpreterStruct entry;
    entry.Id = NextInterpreterId++;
    entry.Name = Name;
    entry.Prompt = Prompt;
    entry.Extension = Extension;
    entry.Callback = Callback;
    entry.Flag = Flag;
    Interpreters().push_back(entry);
    VrnInterpRegistryEntry &runnable = InterpreterEntries().emplace_back();
    runnable.Kind = entry.Id;
    runnable.Prompt = NameOrEmpty(Prompt);
    runnable.Callback = Callback;
    // The flag's value itself travels in the pointer, so the callback must cast it back and not
    // dereference it. Where pointers have 32 bits, the upper half of the flag is lost.
    runnable.UserData = reinterpret_cast<void *>(static_cast<uintptr_t>(Flag));
    return entry.Id;
}

bool VrnMdlrInterpKeepAnswering(VrnMdlrFuncInfoStruct *)
{
    return VornInterpAnswerHost();
}

const VrnInterpRegistryEntry *VrnMdlrFindInterpreter(int Kind)
{
    for (const VrnInterpRegistryEntry &entry : InterpreterEntries())
        if (entry.Kind == Kind)
            return &entry;
    return nullptr;
}

void VrnMdlrReportNumericRetValue(VrnMdlrFuncInfoStruct *, const char *Name, double Value)
{
    Report(VrnDspFormatText("%s: %f.", NameOrEmpty(Name), Value));
}

void VrnMdlrReportVectorRetValue(VrnMdlrFuncInfoStruct *, const char *Name, const double *Vector)
{
    // Vector must hold three numbers; a null one reports nothing.
    if (Vector == nullptr)
        return;
    Report(VrnDspFormatText("%s: [%f  %f  %f].", NameOrEmpty(Name), Vector[0], Vector[1],
                            Vector[2]));
}

void VrnMdlrReportCtlptRetValue(VrnMdlrFuncInfoStruct *, const char *Name, int PointType,
                                const double *Coords)
{
    // Types below 1100 have no count under the formula below, so they are dropped without a
    // report.
    if (Coords == nullptr || PointType < 1100)
        return;
    // The low bit marks a rational point and the rest gives the number of coordinates. Type 1102
    // gives 2 / 2 + 1 = 2 and shows Coords[1] and Coords[2]; type 1103 also gives 2, as 3 / 2
    // rounds down to 1, and shows Coords[0] in front.
    const bool rational = (PointType & 1) != 0;
    const int count = (PointType - 1100) / 2 + 1;
    std::string text = std::string(NameOrEmpty(Name)) + " [";
    if (rational)
        text += VrnDspFormatText("%f", Coords[0]);
    // Coordinates start at index 1 for both sorts of point, so Coords needs count + 1 entries even
    // when the first is not shown.
    for (int i = 1; i <= count; i++)
        text += VrnDspFormatText(" %f", Coords[i]);
    Report(text + "].");
}

void VrnMdlrFillMessageSlots(VrnMdlrServiceFn *Slots)
{
    VRN_MDLR_PUT_SERVICE(Slots, AppendScriptCode, &VrnMdlrAppendScriptCodeService);
    VRN_MDLR_PUT_SERVICE(Slots, RegisterInterpFunc, &VrnMdlrRegisterInterpFunc);
    VRN_MDLR_PUT_SERVICE(Slots, InterpKeepAnswering, &VrnMdlrInterpKeepAnswering);
    VRN_MDLR_PUT_SERVICE(Slots, ReportNumericRetValue, &VrnMdlrReportNumericRetValue);
    VRN_MDLR_PUT_SERVICE(Slots, ReportVectorRetValue, &VrnMdlrReportVectorRetValue);
    VRN_MDLR_PUT_SERVICE(Slots, ReportCtlptRetValue, &VrnMdlrReportCtlptRetValue);
}
