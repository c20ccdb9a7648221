// The handler of "Obj Measure": the panel's events, the table bookkeeping
// (anchors, stored lengths, groups follow their rows) and the colours.
#include <cassert>
#include <cmath>

#include "KelmoDllMeasure.h"
#include "KelmoDllMeasureGeom.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrInsertResult.h"
#include "attr.h"
#include "geom.h"

namespace
{

// Handles one event of a measurement panel per call, keeping four row-indexed sequences in step:
// the table CtlPts, the anchors, the stored lengths and the display groups in Arrows.
// MeasureDistance is the entry: it creates the local data, runs FirstCall once, passes the changed
// widget to its handler, then either previews Arrows or gives a list to the scene through Finish.
// Anchors, lengths and groups may be shorter than the table, so handlers test each one's length
// before indexing it. CurRow carries the affected row from TableChanged to the row handlers.
constexpr int kParamTable = 1, kParamParams = 2, kParamArrowColor = 3, kParamInfoColor = 4,
              kParamPrecision = 5, kParamHeadLen = 6;

// These values are compared with the host's ChangedValue, and TableChanged treats kCellEdited to
// kRowDeleted (1 to 7) as the codes that must name a row. The order therefore matters as much as
// the values.
enum TableChange {
    kCellEdited = 1, kDragged, kPicked, kCopied, kMovedDown, kMovedUp, kRowDeleted, kAllDeleted,
    kRowInserted, kRowAppended, kRowSelected
};

// Puts back the two masks FirstCall saved. If it runs before they were saved, the defaults from
// the class declaration are applied instead.
void RestorePickFilters(VrnMdlrFuncInfoStruct *FI, VrnMdlrMeasureDistanceLclClass *Data)
{
    KelmoMdlrDllPickKelmoObjTypeMask(FI, Data->SavedObjKindMask);
    KelmoMdlrDllPickGeomObjTypeMask(FI, Data->SavedGeomMask);
}

// Empties the groups, lengths and anchors but keeps the Arrows list object, because a null Arrows
// makes MeasureDistance stop before any handler.
void ResetAll(VrnMdlrMeasureDistanceLclClass *Data)
{
    // A reset can arrive before FirstCall, when Arrows is still null. Index 0 is deleted each time
    // because the remaining groups move down.
    while (Data->Arrows != nullptr && VPListObjectLength(Data->Arrows) > 0)
        VPListObjectDelete(Data->Arrows, 0, TRUE);
    Data->Lengths.DeleteAll(false);
    Data->AnchorPts->Reset(0, VRN_MDLR_NO_EXPR);
    Data->HighlightedRow = Data->CurRow = -1;
}

// Fallback comes back unchanged when there are no properties to read.
VrnDspRGBColorStruct FrontFace(VrnMdlrFuncInfoStruct *FI, VrnDspOglObjectPropsClass *Props,
                               VrnDspRGBColorStruct Fallback)
{
    VrnDspRGBColorStruct colour = Fallback;
    if (Props != nullptr)
        KelmoMdlrDllGetOGLProp(FI, Props, "FFaceClr", VRN_MDLR_OGL_PROP_COLOR, &colour);
    return colour;
}

// The one-time set-up of a panel; false when the font did not load.
bool FirstCall(VrnMdlrFuncInfoStruct *FI, VrnMdlrMeasureDistanceLclClass *Data)
{
    if (!MeasureLoadFont(FI)) {
        // The flag makes every later call of MeasureDistance return early, so nothing tries to
        // build labels without glyphs.
        Data->FontFailed = true;
        return false;
    }
    if (const auto *config =
            reinterpret_cast<const VrnDspRGBColorStruct *>(KelmoMdlrDllGetConfigProps(FI)))
        Data->HighlightColor = VrnMdlrColorParamStruct(config->Red, config->Green, config->Blue,
                                                       config->Alpha, 1);
    KelmoMdlrDllSetListPrintfFormatStr(FI, kParamTable, MeasureCellFormat(Data).c_str());

    VrnDspOglObjectPropsClass *shaft = nullptr, *label = nullptr;
    // With a result name, the anchors and both colours come from the existing object, so editing
    // it keeps its look: item 0 of its first group is the arrow, item 1 the glyphs. If the name is
    // not found, both property pointers stay null and the fallback colours apply. A new
    // measurement takes its arrow colour from the default properties.
    if (FI->ResultName != nullptr && FI->ResultName[0] != '\0') {
        if (VPObjectStruct *made = KelmoMdlrDllGetObjByName(FI, FI->ResultName, 2, false)) {
            MeasureReadAnchors(FI, made);
            const VPObjectStruct *group = VPListObjectGet(made, 0);
            if (const VPObjectStruct *arrow = VPListObjectGet(group, 0))
                shaft = KelmoMdlrDllGetObjectOGLProps(FI, VPListObjectGet(arrow, 0));
            if (const VPObjectStruct *glyphs = VPListObjectGet(group, 1))
                label = KelmoMdlrDllGetObjectOGLProps(FI, VPListObjectGet(glyphs, 0));
        }
    } else {
        shaft = KelmoMdlrDllGetDefaultOGLProps(FI);
    }
    const VrnDspRGBColorStruct arrow = FrontFace(FI, shaft, Data->ArrowColor);
    Data->ArrowColor = VrnMdlrColorParamStruct(arrow.Red, arrow.Green, arrow.Blue, 0, 1);
    const VrnDspRGBColorStruct info =
        FrontFace(FI, label, VrnDspRGBColorStruct(0, 255, 255));
    Data->InfoColor = VrnMdlrColorParamStruct(info.Red, info.Green, info.Blue, 0, 1);
    KelmoMdlrDllSetParamButtonColor(FI, kParamArrowColor, Data->ArrowColor.Red,
                                    Data->ArrowColor.Green, Data->ArrowColor.Blue);
    KelmoMdlrDllSetParamButtonColor(FI, kParamInfoColor, Data->InfoColor.Red,
                                    Data->InfoColor.Green, Data->InfoColor.Blue);

    KelmoMdlrDllPushMouseEventFunc(FI, MeasureMouseCallBack, 4291, 6, FI);
    Data->MousePushed = true;
    // The masks are saved before the kinds are widened below. Saved afterwards, the temporary kind
    // would still be pickable once RestorePickFilters had run.
    Data->SavedGeomMask = KelmoMdlrDllPickGeomObjTypeMask(FI, VRN_MDLR_PICK_QUERY_GEOM);
    Data->SavedObjKindMask = KelmoMdlrDllPickKelmoObjTypeMask(FI, VRN_MDLR_PICK_QUERY_KIND);
    KelmoMdlrDllPickKelmoObjTypeMask(FI, Data->SavedObjKindMask | VRN_MDLR_KIND_TEMPORARY);
    // Comes after the colours are settled, because groups are built from the local data.
    MeasureRebuildAll(FI);
    return true;
}

// Moves the arrow of row R beside the object Ctrl-clicked before, when it is
// still in the scene and the arrow is not seen end-on.
void AlignRow(VrnMdlrFuncInfoStruct *FI, VrnMdlrMeasureDistanceLclClass *Data, int R)
{
    // The anchor must be copied before the row moves. It keeps the measured points, to which the
    // extension lines lead back from the shifted arrow.
    MeasureAnchorRowsUpTo(Data, R);
    const VPObjectStruct *object = KelmoMdlrDllGetObjByName(FI, Data->AlignObj.c_str(), 2, false);
    // The request is used up here, before the checks, so a missing object or an end-on arrow does
    // not leave it pending for the next row.
    Data->AlignObj.clear();
    Data->AlignPending = 0;
    if (object == nullptr)
        return;
    GMBBBboxStruct box;
    double view[3] = {0, 0, 1};
    if (GMBBComputeBboxObject(object, &box, FALSE) == nullptr || box.Dim <= 0)
        return;
    KelmoMdlrDllGetViewDir(FI, view);
    // The shift equals the longest side of the object's box: a box of 2 by 5 by 1 moves the arrow
    // by 5.
    double extent = 0;
    for (int k = 0; k < 3; k++)
        extent = std::max(extent, box.Max[k] - box.Min[k]);
    CagdCtlPtStruct *row = Data->CtlPts->GetCtlPt(R);
    double move[3];
    if (!MeasureOffsetFromObject(MeasureP1(row), MeasureP2(row), view, extent, move)) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Arrow is parallel to the view direction; it was not moved.");
        return;
    }
    // Both ends get the same shift, so the measured length does not change.
    for (int k = 0; k < 3; k++) {
        MeasureP1(row)[k] += move[k];
        MeasureP2(row)[k] += move[k];
    }
    KelmoMdlrDllSetInputParameter(FI, kParamTable, Data->CtlPts);
}

// Does nothing when either index lies outside the list, which can be shorter than the table. The
// signs are tested before the casts, since a negative index would turn into a huge unsigned one.
void SwapLengths(VrnDspBsList<double> &Lengths, int A, int B)
{
    const uint32_t n = Lengths.GetNumItems();
    if (A == B || A < 0 || B < 0 || static_cast<uint32_t>(A) >= n || static_cast<uint32_t>(B) >= n)
        return;
    std::swap(Lengths[static_cast<uint32_t>(A)], Lengths[static_cast<uint32_t>(B)]);
}

// Rebuilds the group of CurRow. N is the number of groups before the change: when it equals the
// row count the row already has a group, which is replaced; otherwise the row is new. With 4 rows
// and 3 groups, row 3 gets a group at the end and nothing is deleted.
void RowValuesChanged(VrnMdlrFuncInfoStruct *FI, VrnMdlrMeasureDistanceLclClass *Data, int N)
{
    const int rows = Data->CtlPts->GetLength();
    const int r = Data->CurRow;
    if (rows == 0 || r < 0 || r >= rows)
        return;
    CagdCtlPtStruct *row = Data->CtlPts->GetCtlPt(r);
    if (MeasureRowEmpty(row))
        return;
    const char *text = AttrIDGetStrAttrib(row->Attr, kMeasureRowTextAttr);
    // Only the first point has been picked so far, so a point marker is shown and no group is
    // built.
    if (text != nullptr && std::string(text) == "1st_Pt") {
        double *p = MeasureP1(row);
        KelmoMdlrDllAddTempDisplayObject(FI, VPGenPTObject(&p[0], &p[1], &p[2]), false, 3, 3, false);
        Data->CurRow = -1;
        return;
    }
    if (N == rows) {
        if (r < N)
            VPListObjectDelete(Data->Arrows, r, TRUE);
        double d[3];
        for (int k = 0; k < 3; k++)
            d[k] = MeasureP2(row)[k] - MeasureP1(row)[k];
        // A changed length means that other points are being measured, so the anchor is replaced
        // by the new row. A pure shift keeps the length and the old anchor: with a stored length
        // of 5, moving both ends by (0, 2, 0) still gives 5, while moving one end to make it 6
        // renews the anchor.
        if (r < Data->AnchorPts->GetLength() &&
            static_cast<uint32_t>(r) < Data->Lengths.GetNumItems() &&
            std::fabs(GMVecLength(d) - Data->Lengths[static_cast<uint32_t>(r)]) >=
                kMeasureSamePointEps) {
            Data->AnchorPts->Delete(r);
            Data->AnchorPts->Insert(r, row);
        }
    } else if (r < Data->AnchorPts->GetLength()) {
        // Inserting pushes the anchors of the following rows down by one, as their rows were. A
        // row beyond the last anchor gets none here.
        Data->AnchorPts->Insert(r, row);
    }
    // Has to precede MeasureBuildGroup, which builds from the row's final position.
    if (Data->AlignPending)
        AlignRow(FI, Data, r);
    VPObjectStruct *group = MeasureBuildGroup(FI, r);
    if (r <= VPListObjectLength(Data->Arrows))
        VPListObjectInsert2(Data->Arrows, r, group);
    else
        VPListObjectAppend(Data->Arrows, group);
}

// Exchanges the anchors, groups and lengths of rows J - 1 and J. Moving row 2 down calls this with
// J = 3, moving it up with J = 2.
void RowMoved(VrnMdlrMeasureDistanceLclClass *Data, int J)
{
    const int anchors = Data->AnchorPts->GetLength();
    if (J < 1 || J >= Data->CtlPts->GetLength())
        return;
    if (J < anchors) {
        // A copy is needed because the entry it comes from is deleted below. Clearing Attr and
        // Pnext keeps the copy from sharing that entry's attributes and link. For anchors a, b and
        // J = 1, the insert gives a, b, a and the delete leaves b, a.
        CagdCtlPtStruct upper = *Data->AnchorPts->GetCtlPt(J - 1);
        upper.Attr = nullptr;
        upper.Pnext = nullptr;
        Data->AnchorPts->Insert(J + 1, &upper);
        // When only the upper row has an anchor, it moves down to J, and the row now at J - 1 gets
        // a copy of itself, so that no gap opens in the anchor list.
        Data->AnchorPts->Delete(J - 1);
    } else if (J - 1 < anchors) {
        CagdCtlPtStruct upper = *Data->AnchorPts->GetCtlPt(J - 1);
        upper.Attr = nullptr;
        upper.Pnext = nullptr;
        Data->AnchorPts->Insert(J, &upper);
        Data->AnchorPts->Delete(J - 1);
        Data->AnchorPts->Insert(J - 1, Data->CtlPts->GetCtlPt(J - 1));
    }
    const int groups = MeasureGroupCount(Data->Arrows);
    if (J < groups) {
        VPObjectStruct *upper = VPListObjectGet(Data->Arrows, J - 1);
        // FALSE keeps the group alive, since the next line inserts the same object again. After
        // the removal the lower group sits at J - 1, so inserting at J completes the exchange.
        VPListObjectDelete(Data->Arrows, J - 1, FALSE);
        VPListObjectInsert2(Data->Arrows, J, upper);
    }
    SwapLengths(Data->Lengths, J - 1, J);
}

void TableChanged(VrnMdlrFuncInfoStruct *FI, VrnMdlrMeasureDistanceLclClass *Data, int N)
{
    const int rows = Data->CtlPts->GetLength();
    const int minor = FI->IntermediateWidgetMinor;
    const int code = FI->ChangedValue;
    // The host's report is checked against the table: a row it cannot have
    // changes nothing.
    const bool rowCode = code >= kCellEdited && code <= kRowDeleted;
    // After a deletion the table is already shorter, so the limit also takes in the group count N.
    // Deleting the last of 3 rows reports row 2 with 2 rows left, and N = 3 lets it through.
    if (minor < -1 || (rowCode && (minor < 0 || minor >= std::max(rows, code == kRowDeleted ? N : rows)))) {
        KelmoMdlrDllPrintf(FI, 1, "Table change %d reported for row %d of %d rows; ignored.\n",
                           code, minor, rows);
        return;
    }
    // A report of -1 names no row and leaves CurRow as it was.
    if (minor != -1)
        Data->CurRow = minor;
    // When the table has outgrown the lengths, a 0.0 is put in at the current row, so the later
    // lengths stay with their rows. This comes before the switch because the handlers index
    // Lengths by row.
    if (static_cast<uint32_t>(rows) > Data->Lengths.GetNumItems() && Data->CurRow >= 0 &&
        static_cast<uint32_t>(Data->CurRow) <= Data->Lengths.GetNumItems())
        Data->Lengths.Insert(0.0, static_cast<uint32_t>(Data->CurRow));
    switch (code) {
    case kCellEdited:
    case kDragged:
    case kPicked:
    case kCopied: RowValuesChanged(FI, Data, N); break;
    case kMovedDown: RowMoved(Data, Data->CurRow + 1); break;
    case kMovedUp: RowMoved(Data, Data->CurRow); break;
    case kRowDeleted:
        if (Data->CurRow < MeasureGroupCount(Data->Arrows))
            VPListObjectDelete(Data->Arrows, Data->CurRow, TRUE);
        if (Data->CurRow < Data->AnchorPts->GetLength())
            Data->AnchorPts->Delete(Data->CurRow);
        if (static_cast<uint32_t>(Data->CurRow) < Data->Lengths.GetNumItems())
            Data->Lengths.Delete(static_cast<uint32_t>(Data->CurRow));
        break;
    case kAllDeleted: ResetAll(Data); break;
    case kRowInserted: Data->HighlightedRow++; break;
    default: break;
    }
}

void ColourChanged(VrnMdlrFuncInfoStruct *FI, VrnMdlrMeasureDistanceLclClass *Data, int Param,
                   int N)
{
    KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
    unsigned char red = 255, green = 255, blue = 255;
    // Without a colour from the host, the stored colour and the groups stay as they are.
    if (!KelmoMdlrDllGetAsyncInputColor(FI, &red, &green, &blue, Param))
        return;
    KelmoMdlrDllPrintf(FI, 0, "Color selection: %u, %u, %u.\n", red, green, blue);
    // Bound by reference, so the assignment updates the local data and groups built later use the
    // new colour too.
    VrnMdlrColorParamStruct &colour = Param == kParamArrowColor ? Data->ArrowColor : Data->InfoColor;
    colour = VrnMdlrColorParamStruct(red, green, blue, 0, 1);
    for (int i = 0; i < N; i++)
        VrnDspSetObjRGBAttr(VPListObjectGet(VPListObjectGet(Data->Arrows, i),
                                            Param == kParamArrowColor ? 0 : 1),
                            colour);
}

// Replaces item 1 of each group. The label shows the row's own text if it has one, otherwise the
// value in Coords[7] printed with the current precision: 12.3456 with Precision 2 becomes 12.35.
void RebuildLabels(VrnMdlrFuncInfoStruct *FI, VrnMdlrMeasureDistanceLclClass *Data, int N,
                   bool PrecisionChanged)
{
    const std::string format = MeasureCellFormat(Data);
    if (PrecisionChanged)
        KelmoMdlrDllSetListPrintfFormatStr(FI, kParamTable, format.c_str());
    for (int i = 0; i < N && i < Data->CtlPts->GetLength(); i++) {
        CagdCtlPtStruct *row = Data->CtlPts->GetCtlPt(i);
        const char *text = AttrIDGetStrAttrib(row->Attr, kMeasureRowTextAttr);
        // A row's own text does not depend on the precision, so its label can stay.
        if (text != nullptr && PrecisionChanged)
            continue;
        char value[64];
        if (text == nullptr) {
            std::snprintf(value, sizeof value, format.c_str(), row->Coords[7]);
            text = value;
        }
        MeasureReplaceItem(VPListObjectGet(Data->Arrows, i), 1, MeasurePlacedLabel(FI, i, text));
    }
}

void RebuildArrows(VrnMdlrMeasureDistanceLclClass *Data, int N)
{
    for (int i = 0; i < N && i < Data->CtlPts->GetLength(); i++) {
        CagdCtlPtStruct *row = Data->CtlPts->GetCtlPt(i);
        if (MeasureRowEmpty(row))
            return;
        VPObjectStruct *group = VPListObjectGet(Data->Arrows, i);
        MeasureReplaceItem(group, 0,
                           MeasureArrowGeom(MeasureP1(row), MeasureP2(row), Data->ArrowHeadLen,
                                            Data->ArrowColor, nullptr));
        // Extension lines are redrawn only for a row that has an anchor and has left it.
        if (i < Data->AnchorPts->GetLength()) {
            CagdCtlPtStruct *anchor = Data->AnchorPts->GetCtlPt(i);
            if (MeasurePointsDiffer(MeasureP1(row), MeasureP1(anchor)))
                MeasureReplaceItem(group, 2,
                                   MeasureExtensionLines(MeasureP1(row), MeasureP2(row),
                                                         MeasureP1(anchor), MeasureP2(anchor),
                                                         Data->MeasureParams[2], Data->ArrowColor));
        }
    }
}

// Hands a list to the scene and settles what the panel keeps. On apply a freshly built list is
// inserted and the working one goes back into Arrows, so the panel can continue; on OK the working
// list itself is inserted and Arrows becomes null.
void Finish(VrnMdlrFuncInfoStruct *FI, VrnMdlrMeasureDistanceLclClass *Data)
{
    VPObjectStruct *working = nullptr;
    if (FI->Event == VRN_MDLR_EVENT_APPLY) {
        working = Data->Arrows;
        MeasureRebuildAll(FI);
    } else if (Data->HighlightedRow >= 0 &&
               Data->HighlightedRow < MeasureGroupCount(Data->Arrows)) {
        VPObjectStruct *group = VPListObjectGet(Data->Arrows, Data->HighlightedRow);
        VrnDspSetObjRGBAttr(VPListObjectGet(group, 0), Data->ArrowColor);
        VrnDspSetObjRGBAttr(VPListObjectGet(group, 1), Data->InfoColor);
    }
    VPObjectStruct *result = Data->Arrows;
    // The mark belongs to the preview and must not stay on an object that goes into the scene.
    AttrIDFreeOneAttribute(&result->Attr, kMeasureTempPreviewAttr);
    VrnMdlrInsertResultAsNamed(FI, result);
    const bool notBold = false;
    for (int i = 0; VPObjectStruct *group = VPListObjectGet(result, i); i++)
        KelmoMdlrDllSetObjHierarchyProp(FI, group, 6, &notBold, true);
    RestorePickFilters(FI, Data);
    Data->Arrows = working;
}

} // namespace

VrnMdlrMeasureDistanceLclClass::VrnMdlrMeasureDistanceLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrLclDataClass(FI),
      CtlPts(new KelmoMdlrDllListValsClass(VRN_MDLR_CTLPT_TABLE_EXPR, 0)),
      AnchorPts(new KelmoMdlrDllListValsClass(VRN_MDLR_CTLPT_TABLE_EXPR, 0))
{
    // The first argument is the number of the first parameter bound: 1 and 2 are the table and
    // MeasureParams, 5 to 7 the precision, head length and ortho switch. The colour buttons, 3 and
    // 4, have no member bound here.
    PointParams(1, CtlPts, MeasureParams);
    PointParams(5, &Precision, &ArrowHeadLen, &OrthoDragging);
}

// Frees the two tables the constructor made. Arrows is not freed here, because the cancel branch
// and Finish decide who owns it.
VrnMdlrMeasureDistanceLclClass::~VrnMdlrMeasureDistanceLclClass()
{
    delete CtlPts;
    delete AnchorPts;
}

void MeasureDistance(VrnMdlrFuncInfoStruct *FI)
{
    // Must be handled first, as every other event needs the object created here.
    if (FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA) {
        FI->LclData(new VrnMdlrMeasureDistanceLclClass(FI));
        return;
    }
    auto *data = dynamic_cast<VrnMdlrMeasureDistanceLclClass *>(FI->LclData());
    assert(data != nullptr && "LclData != NULL");
    if (data == nullptr || data->FontFailed || KelmoMdlrDllGetInputParameters(FI) == nullptr)
        return;
    if (FI->Event == VRN_MDLR_EVENT_CANCEL) {
        RestorePickFilters(FI, data);
        // A list with groups is on the display, whose clean-up frees it once
        // it is no longer kept; an empty one was never shown and is ours.
        if (MeasureGroupCount(data->Arrows) > 0)
            AttrIDFreeOneAttribute(&data->Arrows->Attr, kMeasureTempPreviewAttr);
        else
            VPFreeObject(data->Arrows);
        // A null Arrows marks the panel as finished.
        data->Arrows = nullptr;
        return;
    }
    if (FI->Event == VRN_MDLR_EVENT_RESET_PARAMS) {
        ResetAll(data);
        return;
    }
    // Set-up must not run twice: it would push the mouse callback again and save the already
    // widened kind mask as the one to restore.
    if (FI->RunCount == 0 && data->Arrows == nullptr && !FirstCall(FI, data))
        return;
    if (data->Arrows == nullptr)
        return;
    // Counted before the handler runs, because RowValuesChanged compares this count with the rows
    // to tell a new row from an edited one. It is taken again after the switch, since handlers add
    // and remove groups.
    int n = MeasureGroupCount(data->Arrows);
    KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
    switch (FI->IntermediateWidgetMajor) {
    case kParamTable: TableChanged(FI, data, n); break;
    case kParamArrowColor:
    case kParamInfoColor: ColourChanged(FI, data, FI->IntermediateWidgetMajor, n); break;
    case kParamParams:
        // Values 0 and 1 affect the labels; value 2 is the overshoot of the extension lines, which
        // RebuildArrows redraws.
        if (FI->IntermediateWidgetMinor == 0 || FI->IntermediateWidgetMinor == 1)
            RebuildLabels(FI, data, n, false);
        else if (FI->IntermediateWidgetMinor == 2)
            RebuildArrows(data, n);
        break;
    case kParamPrecision: RebuildLabels(FI, data, n, true); break;
    case kParamHeadLen: RebuildArrows(data, n); break;
    default: break;
    }
    n = MeasureGroupCount(data->Arrows);
    const bool finishing = FI->Event == VRN_MDLR_EVENT_OK || FI->Event == VRN_MDLR_EVENT_APPLY;
    // An empty list is not put on display; the cancel branch relies on this when it frees such a
    // list itself.
    if (!finishing && n > 0) {
        MeasureHighlight(FI);
        KelmoMdlrDllSetObjectName(FI, data->Arrows, data->GetName());
        KelmoMdlrDllAddTempDisplayObject(FI, data->Arrows, false, 3, 1, true);
    }
    // Comes after the switch, so a change reported with the same event is part of the result.
    if (finishing)
        Finish(FI, data);
}
