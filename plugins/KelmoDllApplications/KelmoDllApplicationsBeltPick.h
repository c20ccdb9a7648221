// Which belt circle a click picks, apart from the handler so that it can be
// checked alone.
#ifndef KELMO_DLL_APPLICATIONS_BELT_PICK_H
#define KELMO_DLL_APPLICATIONS_BELT_PICK_H

#include "KelmoMdlrDllListVals.h"
#include "VrnMdlrInputEvents.h"

// The row (X, Y, R) nearest the picked point (x, y, z), the radius taken as
// the third coordinate since each preview circle lies at height R; the first
// of equally near rows. -1 for an empty table or a pick that is not of a
// preview circle (a polygon object).
int BeltCurveNearestCircle(const VrnMdlrMouseEventStruct *Event, KelmoMdlrDllListValsClass *Circles);

// Where the pointer's ray meets the plane z = Height (a dragged circle's own
// plane, where it is drawn): its (x, y) in Centre. False when the view's
// matrix has no inverse or the ray runs along the plane.
bool BeltCurvePointUnder(const VrnMdlrMouseEventStruct &Event, double Height, double Centre[2]);

#endif
