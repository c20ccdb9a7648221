// The print-file slots of FPRINTF.
#include "VornBuiltinsPrintFiles.h"

#include <cstdio>
#include <string>

#include "VornInterpErrors.h"
#include "VornInterpState.h"
#include "VornObjectPrintf.h"

namespace
{

// Maps small numbers to open output files, so a script can hold a file as a plain number. The
// index in this process-wide table is the handle: a null entry is free, and a file must be opened
// before it can be printed to or closed.
FILE *Slots[kVornPrintFileSlots] = {};

VPObjectStruct *Number(double Value) { return VPGenNUMValObject(Value); }

VPObjectStruct *OpenInSlot(const char *FileName)
{
    int slot = 0;
    // The lowest free index is taken, so closed handles are reused: with 0 and 2 open, the next
    // file gets 1.
    while (slot < kVornPrintFileSlots && Slots[slot] != nullptr)
        ++slot;
    if (slot == kVornPrintFileSlots) {
        VornNonFatalError("PrinFile: Too many files are open.");
        return Number(-1);
    }
    FILE *file = std::fopen(FileName, "w");
    if (file == nullptr) {
        VornNonFatalError("PrinFile: Failed to open given file.");
        return Number(-1);
    }
    Slots[slot] = file;
    return Number(slot);
}

VPObjectStruct *CloseSlot(double Slot)
{
    // Written as a negated range test so that NaN, which fails every comparison, is refused before
    // the cast to int.
    if (!(Slot >= 0 && Slot < kVornPrintFileSlots) || Slots[static_cast<int>(Slot)] == nullptr) {
        VornNonFatalError("PrinFile: Invalid file handle to close.");
        return Number(-1);
    }
    std::fclose(Slots[static_cast<int>(Slot)]);
    Slots[static_cast<int>(Slot)] = nullptr;
    return Number(Slot);
}

} // namespace

void VornObjectFPrintf(const double *Slot, const char *Control, VPObjectStruct *List)
{
    std::string text, error;
    if (!VornFormatObjectText(Control, List, &text, &error)) {
        VornInterpPutStr(error.c_str());
        return;
    }
    // Empty output ends here, before the handle is checked.
    if (text.empty())
        return;
    const int slot = VornRoundToInt(*Slot);
    if (slot < 0 || slot >= kVornPrintFileSlots || Slots[slot] == nullptr) {
        VornInterpPutStr("FPRINTF: Invalid file handle to print to.");
        return;
    }
    std::fwrite(text.data(), 1, text.size(), Slots[slot]);
    // Flushing hands the text to the system at once instead of when the file is closed.
    std::fflush(Slots[slot]);
}

VPObjectStruct *VornObjectFPrintfSetFile(VPObjectStruct *Arg)
{
    if (Arg->ObjType == VP_OBJ_STRING)
        return OpenInSlot(Arg->U.Str);
    return CloseSlot(Arg->U.R);
}
