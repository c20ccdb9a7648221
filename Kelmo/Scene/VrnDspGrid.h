// The grid object's geometry and the grid snapping of picked points, as plain
// functions of the grid and shadow settings.
#ifndef VRN_DSP_GRID_H
#define VRN_DSP_GRID_H

#include "VrnDspSettingsRecords.h"

struct VPPolygonStruct;

// One quadrilateral per shown plane, made in the order XY, XZ, YZ and each
// put in front of the ones before (so the YZ plane comes first). A plane
// whose rectangle spans no plane is left out. Null when no plane is shown.
// The caller owns the list.
VPPolygonStruct *VrnDspGridBuildPlanes(const VrnDspGridShadowPropsStruct &Props);

// With SnapToGrid on, each coordinate is rounded to the translation snapping
// step, halves away from zero; otherwise the point is left as it is.
void VrnDspGridSnapPoint(const VrnDspGridShadowPropsStruct &Props, double Point[3]);

#endif
