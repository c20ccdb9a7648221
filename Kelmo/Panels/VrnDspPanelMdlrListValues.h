// A table parameter's value holder seen as the list grid's values and back.
#ifndef VRN_DSP_PANEL_MDLR_LIST_VALUES_H
#define VRN_DSP_PANEL_MDLR_LIST_VALUES_H

#include "KelmoMdlrDllListVals.h"
#include "VrnDspListGridModel.h"

VrnDspListValues VrnDspListValuesFromHolder(KelmoMdlrDllListValsClass &Holder);
// The holder keeps its type and takes the values' length, the selected rows
// in ascending order, and each pair's Info text as its point's attribute 197
// (a numeric Info removes it).
void VrnDspListValuesToHolder(const VrnDspListValues &Values, KelmoMdlrDllListValsClass &Holder);

#endif
