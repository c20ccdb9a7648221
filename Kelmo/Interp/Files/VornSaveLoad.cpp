// SAVE and LOAD: the extension picks the format, the kernel reads and writes.
// Loaded named members of a list become script variables.
#include "VornSaveLoad.h"

#include <cstdio>
#include <string>
#include <strings.h>
#include <vector>

#include "VornInterpErrors.h"
#include "VornInterpState.h"
#include "VornListCycle.h"
#include "VornObjDB.h"
#include "VornSaveLoadForeign.h"

namespace {

bool SameType(const char *Type, std::initializer_list<const char *> Names)
{
    for (const char *name : Names)
        if (strcasecmp(Type, name) == 0)
            return true;
    return false;
}

bool IsNativeType(const char *Type) { return SameType(Type, {"vtd", "vbd", "vcd", "vmd"}); }

// SAVE leaves the freeform-to-polygon settings as it found them.
class ConversionStateGuard
{
  public:
    // Copied by value, so settings installed during the save cannot change the copy that the
    // destructor puts back.
    ConversionStateGuard() : saved_(*VPFreeForm2PolysSetCState(nullptr)) {}
    ~ConversionStateGuard() { VPFreeForm2PolysSetCState(&saved_); }
    ConversionStateGuard(const ConversionStateGuard &) = delete;
    ConversionStateGuard &operator=(const ConversionStateGuard &) = delete;

  private:
    VPFFCState saved_;
};

void WriteNative(const std::string &Name, const char *CallerName, VPObjectStruct *Obj)
{
    int handle = VPOpenDataFile(Name.c_str(), FALSE, FALSE);
    if (handle < 0) {
        // The message shows the name the script gave, which can differ from the one opened:
        // "part.xyz" is reported while "part.xyz.vtd" is written.
        VornInterpPrintf("Failed to open file \"%s\" for write.", CallerName);
        return;
    }
    bool written = VPPutObjectToHandler(handle, Obj) != FALSE;
    // The file takes the target's place at the close, which can still fail
    // (a full disk, the target replaced meanwhile): the previous file stays.
    VPCloseStream(handle, TRUE);
    written = written && VPHasError() == nullptr;
    if (!written)
        VornInterpPrintf("Failed to write file \"%s\".", CallerName);
}

void PrintToInterpreter(VPObjectStruct *Obj)
{
    // The print function is swapped only around this one write, and the previous one is put back.
    VPPrintFuncType previous = VPSetPrintFunc(VornInterpPrintFunc);
    VPPutObjectToFile(nullptr, Obj);
    VPSetPrintFunc(previous);
}

// Every named member of the list hierarchy below Loaded (not Loaded itself).
void CollectNamedMembers(VPObjectStruct *List, std::vector<VPObjectStruct *> &Named)
{
    // A stack of lists replaces recursion, and a nested list waits until its parent has been read
    // to the end. For members a, L1(b), c, L2(d), all named, the result is a, L1, c, L2, d, b. The
    // order matters when names repeat, because later entries replace earlier ones as variables.
    std::vector<VPObjectStruct *> pending{List};
    while (!pending.empty()) {
        VPObjectStruct *list = pending.back();
        pending.pop_back();
        for (int i = 0;; ++i) {
            VPObjectStruct *member = VPListObjectGet(list, i);
            if (member == nullptr)
                break;
            if (member->ObjName != nullptr && member->ObjName[0] != '\0')
                Named.push_back(member);
            if (member->ObjType == VP_OBJ_LIST_OBJ)
                pending.push_back(member);
        }
    }
}

void MembersBecomeVariables(VPObjectStruct *Loaded)
{
    // A single object that is not a list creates no variable, even when it has a name.
    if (Loaded->ObjType != VP_OBJ_LIST_OBJ)
        return;
    std::vector<VPObjectStruct *> named;
    CollectNamedMembers(Loaded, named);
    for (VPObjectStruct *member : named) {
        // A variable that already has the name is unlinked before the member is linked. This
        // covers older script variables as well as a member of the same name linked earlier in
        // this loop, so the last one in collection order remains.
        if (VPObjectStruct *existing = VornDBFindObject(member->ObjName))
            VornDBUnlinkObject(existing);
        VornDBLinkObject(member);
    }
}

// Error gets the kernel's text when the file stopped at an error: closing the
// stream clears it.
VPObjectStruct *ReadNative(const std::string &Name, std::string &Error)
{
    const bool flat = VornStateFlatLoad() != 0;
    // The flatten setting is global to the kernel, so it is changed only for a flat load and
    // restored before the first return below.
    VornBType oldFlatten = flat ? VPSetFlattenObjects(TRUE) : FALSE;
    VPObjectStruct *chain = nullptr;
    int handle = VPOpenDataFile(Name.c_str(), TRUE, FALSE);
    if (handle >= 0) {
        VPObjectStruct **tail = &chain;
        while (VPObjectStruct *obj = VPGetObjects(handle)) {
            *tail = obj;
            // One call can return several objects chained by Pnext. Moving tail to the end of that
            // chain makes the next batch follow it, so file order is kept and nothing already read
            // is overwritten.
            while (*tail != nullptr)
                tail = &(*tail)->Pnext;
        }
        if (const char *error = VPHasError())
            Error = error;
        VPCloseStream(handle, TRUE);
    }
    if (flat)
        VPSetFlattenObjects(oldFlatten);
    // A file that stopped at an error (one past the decompressed limit among
    // them) loads nothing, not the objects before the error.
    if (!Error.empty()) {
        // The objects read before the error are still owned here, so the whole chain is freed; no
        // member has become a variable yet.
        VPFreeObjectList(chain);
        return nullptr;
    }
    if (chain == nullptr)
        return nullptr;
    // A flat load wraps even a single object in a list and leaves the script variables alone.
    if (flat)
        return VPObjLnkListToListObject(chain);
    // One object is returned as it is, while two or more are gathered into a new list. In both
    // cases the named members below the result become variables, but the result itself does not.
    VPObjectStruct *loaded = chain->Pnext == nullptr ? chain : VPObjLnkListToListObject(chain);
    MembersBecomeVariables(loaded);
    loaded->Count = 0;
    return loaded;
}

} // namespace

void SaveObjectInFile(const char *FileName, VPObjectStruct *Obj)
{
    if (Obj == nullptr)
        return;
    if (FileName == nullptr || FileName[0] == '\0') {
        PrintToInterpreter(Obj);
        return;
    }
    if (VornListHoldsItself(Obj)) {
        VornNonFatalError("SAVE: List \"%s\" holds itself and cannot be saved.\n",
                          VPGetObjectName(Obj));
        return;
    }
    VornBType compressed = FALSE;
    const char *type = VPGetDataFileType(FileName, &compressed);
    // Declared ahead of the format branches, so each return below it restores the settings that a
    // foreign writer may have replaced.
    ConversionStateGuard conversionState;
    // Such a type now counts as native, so no ".vtd" is added further down and the file gets
    // exactly the name given.
    if (std::string(type) == "???")
        type = "vtd";
    std::string name = FileName;
    // "3mf" is not among the foreign save types, so it is tested here as well; otherwise
    // "part.3mf" would fall through and be written natively as "part.3mf.vtd".
    if (VornIsForeignSaveType(type) || SameType(type, {"3mf"})) {
        if (compressed) {
            VornNonFatalError("SAVE: Compressed file \"%s\", not supported.\n", FileName);
            return;
        }
        if (SameType(type, {"3mf"})) {
            const char *warning = "Warning: The 3MF file format is not supported in this VORN version.\n";
            std::fputs(warning, stderr);
            VornInterpPutStr(warning);
            return;
        }
        VornSaveForeign(type, FileName, Obj);
        return;
    }
    if (!IsNativeType(type))
        name += ".vtd";
    WriteNative(name, FileName, Obj);
}

VPObjectStruct *LoadObjectFromFile(const char *FileName)
{
    if (FileName == nullptr || FileName[0] == '\0') {
        VornNonFatalError("LOAD: Failed to load file \"%s\".\n", FileName != nullptr ? FileName : "");
        return nullptr;
    }
    VornBType compressed = FALSE;
    const char *type = VPGetDataFileType(FileName, &compressed);
    if (VornIsForeignLoadType(type)) {
        if (compressed) {
            VornNonFatalError("LOAD: Compressed file \"%s\", not supported.\n", FileName);
            return nullptr;
        }
        return VornLoadForeign(type, FileName);
    }
    std::string name = FileName;
    // A type that is neither foreign nor native leads to the native reader with ".vtd" added, so
    // "part.xyz" is looked for as "part.xyz.vtd".
    if (!IsNativeType(type))
        name += ".vtd";
    std::string error;
    VPObjectStruct *loaded = ReadNative(name, error);
    if (loaded != nullptr)
        return loaded;
    // ReadNative fills error only from a file it could open. After a failed open the kernel may
    // still hold a reason, which is picked up here.
    if (error.empty() && VPHasError() != nullptr)
        error = VPHasError();
    if (!error.empty()) {
        VornInterpPutStr("Data file parsing error:");
        VornInterpPutStr(error.c_str());
    }
    // Reports the name actually tried, including an added ".vtd".
    VornNonFatalError("LOAD: Failed to load file \"%s\".\n", name.c_str());
    return nullptr;
}
