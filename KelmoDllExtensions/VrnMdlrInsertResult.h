// The one way a function hands its result to the program: named after the
// function's Name parameter, inserted (shown as a temporary while the panel
// runs, added to the scene on OK and Apply, or put in place of the object
// being edited), optionally kept on the panel run's undo stack and selected.
#ifndef VRN_MDLR_INSERT_RESULT_H
#define VRN_MDLR_INSERT_RESULT_H

#include "KelmoDllExtensionsApi.h"
#include "VrnMdlrDefs.h"

struct VrnMdlrResultOptions {
    // The result replaces the scene object of its name (the one an earlier
    // Apply of this panel run made under the same Name) instead of adding
    // another.
    bool Replace = false;
    // Inserted without the parameter coding (not re-evaluated as a dependent).
    bool Plain = false;
    int LineWidth = 2;
    bool ClearTemporaries = true;
    // A list's members are named after it.
    bool PropagateNames = true;
    // A copy of the result joins the panel run's undo stack first.
    bool PushUndo = false;
    // On OK and Apply the inserted result becomes the selection.
    bool Select = false;
};

// Names Obj after Name (unnamed when Name is null or empty) and inserts it;
// the program takes Obj over. Nothing happens for a null Obj. True when
// something was inserted.
KELMO_DLL_API bool VrnMdlrInsertResult(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj,
                                       const char *Name, const VrnMdlrResultOptions &Options = {});

// Inserts Obj as VrnMdlrInsertResult does; a null Obj (the kernel made no
// result and said why) shows Failure on the status line instead. True when
// something was inserted.
KELMO_DLL_API bool VrnMdlrInsertOrReport(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj,
                                         const char *Name, const char *Failure,
                                         const VrnMdlrResultOptions &Options = {});

// Inserts Obj as VrnMdlrInsertResult does, under the name it already carries
// (an object read from a peer, a result named while it was built, a list
// whose members were named after it): nothing renames it.
KELMO_DLL_API bool VrnMdlrInsertResultAsNamed(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj,
                                              const VrnMdlrResultOptions &Options = {});

// No result this run: what the panel showed as the function's result goes
// (and, with ClearTemporaries, its temporary objects), nothing is added.
KELMO_DLL_API void VrnMdlrClearResult(VrnMdlrFuncInfoStruct *FI,
                                      const VrnMdlrResultOptions &Options = {});

#endif
