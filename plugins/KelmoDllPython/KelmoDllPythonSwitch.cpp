/*
 * Answers one menu control from a single process-wide flag: a query turns the flag into text,
 * while any other call flips it and prints the notice.
 */
#include "KelmoDllPythonSwitch.h"

#include <cstring>
#include <string>

namespace
{

bool SecondVersionSelected = false;

void WriteText(VrnDspActionArgStruct &Value, const std::u16string &Text)
{
    // Clearing first leaves no tail of a longer text behind "Python 3".
    std::memset(Value.Value, 0, sizeof(Value.Value));
    std::memcpy(Value.Value, Text.c_str(), (Text.size() + 1) * sizeof(char16_t));
}

} // namespace

void PythonSwitchVersion(VrnMdlrFuncInfoStruct *FI)
{
    // A query is the program filling the control, not the user switching.
    if (FI->MenuValue != nullptr && FI->MenuValue->Query) {
        WriteText(*FI->MenuValue, SecondVersionSelected ? u"Python 2 (not available)" : u"Python 3");
        return;
    }
    SecondVersionSelected = !SecondVersionSelected;
    KelmoMdlrDllPrintf(FI, 0, "%s", kPythonOnlyVersionMessage);
}
