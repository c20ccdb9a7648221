// The display of the hands of a spatial event: per hand its cursor (turned
// by the pointing angle), in an orthographic view a cursor box, and on
// request its subtitle, each scaled with the eye's distance and facing the
// viewer. Kernel only.
#ifndef KELMO_SPATIAL_UI_CURSORS_H
#define KELMO_SPATIAL_UI_CURSORS_H

#include "VrnDspCameraParams.h"
#include "VrnMdlrSpatialMMouseSlots.h"
#include "geom.h"

// A new list "UI_CURSOR_LIST" of "UI_CURSOR_RIGHT"/"_LEFT" (slot 0 is the
// right hand unless the first user is left-handed), "UI_CURSOR_BOX..." and
// "UI_SUBTITLE..." copies; null when there is nothing to show. A hand
// without a cursor or subtitle object gets none.
VPObjectStruct *SpatialUIBuildCursors(const VrnDspCameraParamsStruct &Camera, VornHmgnMatType View,
                                      const VrnMdlrSpatialMMouseEventStruct &E, double Scale, bool Subtitles,
                                      const VPObjectStruct *CursorBox);

#endif
