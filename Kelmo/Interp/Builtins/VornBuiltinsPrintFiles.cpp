// The print-file slots of FPRINTF.
#include "VornBuiltinsPrintFiles.h"

#include <cstdio>
#include <memory>
#include <string>

#include "VornInterpErrors.h"
#include "VornInterpState.h"
#include "VornObjectPrintf.h"
#include "VornReplacingFile.h"

namespace
{

// A file takes its target's place when its slot is closed (or at the
// program's end); until then the old file stays as it was.
std::unique_ptr<VornReplacingFile> Slots[kVornPrintFileSlots];

VPObjectStruct *Number(double Value) { return VPGenNUMValObject(Value); }

VPObjectStruct *OpenInSlot(const char *FileName)
{
    // The slot is looked for before the file is opened, so a full table leaves the named file
    // alone.
    int slot = 0;
    while (slot < kVornPrintFileSlots && Slots[slot] != nullptr)
        ++slot;
    if (slot == kVornPrintFileSlots) {
        VornNonFatalError("PrinFile: Too many files are open.");
        return Number(-1);
    }
    std::string reason;
    std::unique_ptr<VornReplacingFile> file = VornReplacingFile::Open(FileName, reason);
    if (file == nullptr) {
        VornNonFatalError("PrinFile: Failed to open given file.");
        VornInterpPutStr(("PrinFile: " + reason).c_str());
        return Number(-1);
    }
    // The slot is filled only after a successful open, so a failed one leaves it empty for the
    // next call.
    Slots[slot] = std::move(file);
    return Number(slot);
}

VPObjectStruct *CloseSlot(double Slot)
{
    // The range is tested on the double before it is cast. Written as a negation the test also
    // turns NaN away, and -0.5 is refused although a cast would make it 0.
    if (!(Slot >= 0 && Slot < kVornPrintFileSlots) || Slots[static_cast<int>(Slot)] == nullptr) {
        VornNonFatalError("PrinFile: Invalid file handle to close.");
        return Number(-1);
    }
    // Moving the file out empties the slot before the close is tried, so the slot can be used
    // again even when saving fails.
    std::unique_ptr<VornReplacingFile> file = std::move(Slots[static_cast<int>(Slot)]);
    std::string reason;
    if (!file->Close(reason)) {
        VornNonFatalError("PrinFile: Failed to save given file; the old file is kept.");
        VornInterpPutStr(("PrinFile: " + reason).c_str());
        return Number(-1);
    }
    return Number(Slot);
}

} // namespace

void VornObjectFPrintf(const double *Slot, const char *Control, VPObjectStruct *List)
{
    std::string text, error;
    // The text is formatted before the slot is looked at, so a format error is the one reported
    // when both are wrong, and an empty text returns without checking the slot at all.
    if (!VornFormatObjectText(Control, List, &text, &error)) {
        VornInterpPutStr(error.c_str());
        return;
    }
    if (text.empty())
        return;
    const int slot = VornRoundToInt(*Slot);
    if (slot < 0 || slot >= kVornPrintFileSlots || Slots[slot] == nullptr) {
        VornInterpPutStr("FPRINTF: Invalid file handle to print to.");
        return;
    }
    std::fwrite(text.data(), 1, text.size(), Slots[slot]->Stream());
    // Each print is flushed, so the text does not wait in the stream's buffer until the slot is
    // closed.
    Slots[slot]->Flush();
}

VPObjectStruct *VornObjectFPrintfSetFile(VPObjectStruct *Arg)
{
    if (Arg->ObjType == VP_OBJ_STRING)
        return OpenInSlot(Arg->U.Str);
    return CloseSlot(Arg->U.R);
}
