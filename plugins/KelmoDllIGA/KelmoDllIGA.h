// The isogeometric-analysis editor: one function whose panel keeps the
// materials, fields and boundary faces and saves them as an XML file.
#ifndef KELMO_DLL_IGA_H
#define KELMO_DLL_IGA_H

#include "KelmoDllExtensions.h"

void VrnMdlrIsoGeomAnalysis(VrnMdlrFuncInfoStruct *FI);

#endif
