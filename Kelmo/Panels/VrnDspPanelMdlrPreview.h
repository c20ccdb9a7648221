// The preview of a table of points or control points that a function panel
// shows while the function runs: every listed point, the current row's point
// highlighted, and a control mesh (or polyline) of the preview size.
#ifndef VRN_DSP_PANEL_MDLR_PREVIEW_H
#define VRN_DSP_PANEL_MDLR_PREVIEW_H

#include "VrnDspListGridModel.h"
#include "VrnDspSettingsRecords.h"

struct VPObjectStruct;

// Real attribute of a preview object: the factor on the drawn point size.
inline constexpr int kVrnDspAttrPointSizeFactor = 511;

struct VrnDspPointListPreviewStyle {
    int PickRow = -1;         // the row whose point is highlighted (-1: none)
    bool MarkCurrent = true;  // highlight the pick row's point
    int MeshRows = 1;         // preview mesh size: below 0 none, below 2 a polyline
    int MeshCols = 1;
    double PointSize = 0.05;
    VrnDspRGBColorStruct Current{0, 0, 0, 0, 0}; // colour of the current point and the mesh
    VrnDspRGBColorStruct Points{0, 0, 0, 0, 0};  // colour of the point list
};

// Objects[0]: a list object holding the point list (and the mesh when there
// is one); Objects[1]: the current point. Both null when there are no rows.
// The caller owns both.
void VrnDspBuildPointListPreview(const VrnDspListValues &Values, VrnDspListKind Kind,
                                 const VrnDspPointListPreviewStyle &Style,
                                 VPObjectStruct *Objects[2]);

#endif
