// The function "Obj Measure" of the group "Measure Distances": dimension
// arrows between pairs of points with labels of glyph outlines, kept in one
// result list with a group per table row.
#ifndef KELMO_DLL_MEASURE_H
#define KELMO_DLL_MEASURE_H

#include <string>

#include "KelmoDllExtensions.h"
#include "VrnDspBsList.h"
#include "VrnMdlrHostWords.h"

inline constexpr VornAttrIDType kMeasureRowTextAttr = 197;
inline constexpr VornAttrIDType kMeasureTempPreviewAttr = 92;

class VrnMdlrMeasureDistanceLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrMeasureDistanceLclClass(const VrnMdlrFuncInfoStruct *FI);
    ~VrnMdlrMeasureDistanceLclClass() override;

    KelmoMdlrDllListValsClass *CtlPts;
    double MeasureParams[3] = {0.02, 0.75, 0.05};
    int Precision = 6;
    double ArrowHeadLen = 0.3;
    int OrthoDragging = 1;
    KelmoMdlrDllListValsClass *AnchorPts;
    VrnDspBsList<double> Lengths;
    VPObjectStruct *Arrows = nullptr;
    // Kept by name and looked up when used: the object may be gone by then.
    std::string AlignObj;
    int Dragging = 0;
    int AlignPending = 0;
    int CurRow = -1;
    int HighlightedRow = -1;
    int SavedGeomMask = VRN_MDLR_PICK_DEFAULT_GEOM;
    int SavedObjKindMask = VRN_MDLR_PICK_DEFAULT_KIND;
    VrnMdlrColorParamStruct ArrowColor{200, 0, 0, 0, 1};
    VrnMdlrColorParamStruct InfoColor{0, 255, 255, 0, 1};
    VrnMdlrColorParamStruct HighlightColor{150, 240, 255, 0, 1};
    int DragRow = -1;
    double DragStart[3] = {0, 0, 0};
    double DragOrigP1[3] = {0, 0, 0}, DragOrigP2[3] = {0, 0, 0};
    // Set when the symbol file could not be read: the panel then does nothing.
    bool FontFailed = false;
    bool MousePushed = false;
};

void MeasureDistance(VrnMdlrFuncInfoStruct *FI);
int MeasureMouseCallBack(VrnMdlrMouseEventStruct *Event);

// ---- Groups, built from the local data and the table.
bool MeasureLoadFont(VrnMdlrFuncInfoStruct *FI);
// The group of row R (arrow, label, extension lines when it left its anchor).
VPObjectStruct *MeasureBuildGroup(VrnMdlrFuncInfoStruct *FI, int R);
// The label of Text placed above the arrow of row R.
VPObjectStruct *MeasurePlacedLabel(VrnMdlrFuncInfoStruct *FI, int R, const char *Text);
void MeasureHighlight(VrnMdlrFuncInfoStruct *FI);
void MeasureRebuildAll(VrnMdlrFuncInfoStruct *FI);
void MeasureReadAnchors(VrnMdlrFuncInfoStruct *FI, const VPObjectStruct *Obj);
// Every row up to R gets an anchor (a copy of the row) when it has none.
void MeasureAnchorRowsUpTo(VrnMdlrMeasureDistanceLclClass *Data, int R);
// The printf format of the value column, "%.<Precision>f".
std::string MeasureCellFormat(const VrnMdlrMeasureDistanceLclClass *Data);
// The rows and anchors as points: P1 (coordinates 1-3), P2 (4-6).
double *MeasureP1(CagdCtlPtStruct *Row);
double *MeasureP2(CagdCtlPtStruct *Row);
bool MeasureRowEmpty(CagdCtlPtStruct *Row);
int MeasureGroupCount(const VPObjectStruct *Arrows);
void MeasureReplaceItem(VPObjectStruct *List, int Index, VPObjectStruct *Item);

#endif
