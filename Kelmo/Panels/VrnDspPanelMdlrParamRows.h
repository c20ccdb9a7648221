// The controls of a function panel's parameters, one row per parameter kind:
// the factory that makes the kind's controls and the functions that move a
// value holder's value into them and back. Making, filling and reading a
// parameter all go through the same row, so a kind cannot be made one way
// and read another.
#ifndef VRN_DSP_PANEL_MDLR_PARAM_ROWS_H
#define VRN_DSP_PANEL_MDLR_PARAM_ROWS_H

#include "VrnMdlrParamKinds.h"

class VrnDspPanelMdlrFuncClass;
struct VrnMdlrPanelParamStruct;
struct VrnDspParamBuild;

struct VrnDspParamControlRow {
    VrnMdlrParamKind Kind;
    // Makes the parameter's controls into the record and the panel's sizers.
    void (*Build)(VrnDspParamBuild &Build);
    // Shows the holder's value (null holders leave the controls as they are).
    void (*Set)(VrnDspPanelMdlrFuncClass &Panel, VrnMdlrPanelParamStruct &Record,
                const void *Value);
    // Writes what the controls show into the holder; null for kinds that hold
    // no value (asking for one is the plug-in's error).
    void (*Get)(VrnDspPanelMdlrFuncClass &Panel, VrnMdlrPanelParamStruct &Record, void *Value);
    // Whether the controls show Held; null when a kind's controls are never
    // compared with the local data.
    bool (*Shows)(const VrnMdlrPanelParamStruct &Record, const void *Held);
};

// The row of Kind; null only for a kind the table lacks.
const VrnDspParamControlRow *VrnDspParamControlRowOf(VrnMdlrParamKind Kind);

#endif
