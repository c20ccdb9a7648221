// The four functions of the group "Query Operations": the length, area,
// volume and bounding box of one chosen object, shown on the status line and
// inserted as result objects.
#ifndef KELMO_DLL_QUERY_H
#define KELMO_DLL_QUERY_H

#include "KelmoDllExtensions.h"

void QueryLength(VrnMdlrFuncInfoStruct *FI);
void QueryArea(VrnMdlrFuncInfoStruct *FI);
void QueryVolume(VrnMdlrFuncInfoStruct *FI);
void QueryBBox(VrnMdlrFuncInfoStruct *FI);

// The chosen object of the call's panel as length, area and volume measure
// it: polygons as they are, a curve's display polylines (made when missing),
// the polygons of a freeform. Null, with the status message, for other kinds
// or a curve without polylines. Neither freed nor kept by the caller.
VPObjectStruct *QueryPolyRepresentation(VrnMdlrFuncInfoStruct *FI);

// The bounding box of Obj as a list of numbers MinX, MaxX, MinY, MaxY, ...
// each named by string attribute 565; Min and Max get the first three
// dimensions. Null when Obj has no box.
VPObjectStruct *QueryBBoxList(const VPObjectStruct *Obj, double Min[3], double Max[3]);

#endif
