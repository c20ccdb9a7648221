// The plug-in kit in one include: function and parameter rows and their
// registration (VrnMdlrKitRows.h), local data taking its defaults from the
// rows (VrnMdlrKitData.h), the handler frame (VrnMdlrFrameData.h), the
// owned-object holder (VrnMdlrOwned.h) and the result insertion
// (VrnMdlrInsertResult.h).
#ifndef VRN_MDLR_KIT_H
#define VRN_MDLR_KIT_H

#include "KelmoDllExtensions.h"
#include "VrnMdlrFrameData.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrInsertResult.h"
#include "VrnMdlrKitData.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOwned.h"
#include "VrnMdlrPickFilters.h"

#endif
