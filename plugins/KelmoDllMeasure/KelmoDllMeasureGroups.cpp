// The groups of the result list: one per table row, built, highlighted,
// rebuilt and read back from a list made earlier.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "KelmoDllMeasure.h"
#include "KelmoDllMeasureGeom.h"
#include "attr.h"
#include "geom.h"
#include "user.h"

namespace
{

// Turns each row of the control point table into a display group: member 0 is the arrow, member 1
// its label, and member 2, present once the row has left its anchor, the extension lines. CtlPts,
// AnchorPts, Lengths and Arrows share the row number as index, so their order has to agree.
// MeasureBuildGroup reads the row and returns a group without storing it; the caller puts it into
// Arrows, for one row with MeasureReplaceItem, and then calls MeasureHighlight, which relies on
// the member positions. MeasureReadAnchors goes the other way and recovers anchors from the
// extension lines.
VrnMdlrMeasureDistanceLclClass *DataOf(VrnMdlrFuncInfoStruct *FI)
{
    return dynamic_cast<VrnMdlrMeasureDistanceLclClass *>(FI->LclData());
}

bool HasHighByte(const char *Text)
{
    // Read as unsigned, since plain char may be signed and would then never reach 128.
    for (const unsigned char *c = reinterpret_cast<const unsigned char *>(Text); *c; c++)
        if (*c >= 128)
            return true;
    return false;
}

// Deletes and reinserts at the same index, or appends when R equals the count. An R further out
// stores nothing, so the list never gets a gap: with 2 lengths, R = 2 is added and R = 3 ignored.
void SetLength(VrnMdlrMeasureDistanceLclClass *Data, int R, double L)
{
    const uint32_t r = static_cast<uint32_t>(R);
    if (r < Data->Lengths.GetNumItems())
        Data->Lengths.Delete(r);
    if (r <= Data->Lengths.GetNumItems())
        Data->Lengths.Insert(L, r);
}

} // namespace

// Points into the row itself, so writing through the result moves the arrow. Coords 1 to 3 hold
// the first end, 4 to 6 the second and 7 the value shown.
double *MeasureP1(CagdCtlPtStruct *Row)
{
    return &Row->Coords[1];
}

double *MeasureP2(CagdCtlPtStruct *Row)
{
    return &Row->Coords[4];
}

// Coords[7] is not looked at, and an arrow with both ends at the origin counts as empty too.
bool MeasureRowEmpty(CagdCtlPtStruct *Row)
{
    for (int k = 1; k <= 6; k++)
        if (Row->Coords[k] != 0.0)
            return false;
    return true;
}

int MeasureGroupCount(const VPObjectStruct *Arrows)
{
    return Arrows != nullptr ? VPListObjectLength(Arrows) : 0;
}

void MeasureReplaceItem(VPObjectStruct *List, int Index, VPObjectStruct *Item)
{
    if (Index < VPListObjectLength(List)) {
        VPListObjectDelete(List, Index, TRUE);
        VPListObjectInsert2(List, Index, Item);
    } else {
        VPListObjectAppend(List, Item);
    }
}

std::string MeasureCellFormat(const VrnMdlrMeasureDistanceLclClass *Data)
{
    // The percent sign goes in as an argument so that it survives into the result: a precision of
    // 4 gives "%.4f".
    char format[32];
    std::snprintf(format, sizeof format, "%s.%df", "%", Data->Precision);
    return format;
}

// Adds only the anchors that are not there yet, from the rows as they stand now. It must therefore
// run before a row is moved, or the moved position would become the anchor.
void MeasureAnchorRowsUpTo(VrnMdlrMeasureDistanceLclClass *Data, int R)
{
    const int rows = Data->CtlPts->GetLength();
    for (int i = Data->AnchorPts->GetLength(); i <= R && i < rows; i++)
        Data->AnchorPts->Insert(i, Data->CtlPts->GetCtlPt(i));
}

bool MeasureLoadFont(VrnMdlrFuncInfoStruct *FI)
{
    const VrnMdlrSystemPropsStruct *props = KelmoMdlrDllGetKelmoSystemProps(FI);
    const char *aux = props != nullptr && props->AuxiliaryDir != nullptr ? props->AuxiliaryDir : ".";
    char path[4096];
    std::snprintf(path, sizeof path, "%s/%s", aux, "Measure/Symbols.vtd");
    if (UserText2OutlineCurves2DInit(path) == nullptr) {
        KelmoMdlrDllPrintf(FI, 2, "Failed to load fonts from \"%s\".\n", path);
        return false;
    }
    return true;
}

VPObjectStruct *MeasurePlacedLabel(VrnMdlrFuncInfoStruct *FI, int R, const char *Text)
{
    VrnMdlrMeasureDistanceLclClass *data = DataOf(FI);
    CagdCtlPtStruct *row = data->CtlPts->GetCtlPt(R);
    double height = 0;
    VPObjectStruct *label = UserText2OutlineCurves2D(Text, data->MeasureParams[0],
                                                     data->MeasureParams[1], &height);
    // An empty list stands in for a label that could not be made, so that the label keeps index 1
    // in its group.
    if (label == nullptr)
        return VPGenLISTObject(nullptr);
    VrnDspSetObjRGBAttr(label, data->InfoColor);
    const double *dragged = nullptr;
    if (R < data->AnchorPts->GetLength() && data->OrthoDragging &&
        MeasurePointsDiffer(MeasureP1(row), MeasureP1(data->AnchorPts->GetCtlPt(R))))
        dragged = MeasureP1(data->AnchorPts->GetCtlPt(R));
    VornHmgnMatType m;
    MeasureLabelMatrix(label, height, MeasureP1(row), MeasureP2(row), dragged,
                       data->MeasureParams[0], m);
    VPObjectStruct *placed = GMTransformObject(label, m);
    VPFreeObject(label);
    return placed;
}

VPObjectStruct *MeasureBuildGroup(VrnMdlrFuncInfoStruct *FI, int R)
{
    VrnMdlrMeasureDistanceLclClass *data = DataOf(FI);
    CagdCtlPtStruct *row = data->CtlPts->GetCtlPt(R);
    std::string text;
    bool dropped = false;
    // A stored text wins over the number, and a leading "=" is cut off, so "=5" shows as 5. A text
    // with a byte of 128 or more is removed from the row, which then shows its measured length.
    if (const char *stored = AttrIDGetStrAttrib(row->Attr, kMeasureRowTextAttr)) {
        if (HasHighByte(stored)) {
            AttrIDFreeOneAttribute(&row->Attr, kMeasureRowTextAttr);
            dropped = true;
        } else {
            text = stored[0] == '=' ? stored + 1 : stored;
        }
    }
    const bool hasText = !dropped && AttrIDGetStrAttrib(row->Attr, kMeasureRowTextAttr) != nullptr;
    if (!hasText) {
        double d[3];
        for (int k = 0; k < 3; k++)
            d[k] = MeasureP2(row)[k] - MeasureP1(row)[k];
        const double length = GMVecLength(d);
        const uint32_t r = static_cast<uint32_t>(R);
        // Lengths holds the length last measured, not the number shown. A number typed over it
        // thus stays while the arrow keeps its length: 7 typed on an arrow of length 5 is replaced
        // only when the ends come to lie at least 1e-5 nearer or farther apart.
        if (dropped || (r < data->Lengths.GetNumItems() &&
                        std::fabs(data->Lengths[r] - length) >= kMeasureSamePointEps)) {
            row->Coords[7] = length;
            SetLength(data, R, length);
        }
        char value[64];
        std::snprintf(value, sizeof value, MeasureCellFormat(data).c_str(), row->Coords[7]);
        text = value;
    }

    std::string message;
    VPObjectStruct *arrow = MeasureArrowGeom(MeasureP1(row), MeasureP2(row), data->ArrowHeadLen,
                                             data->ArrowColor, &message);
    if (!message.empty())
        KelmoMdlrDllStatusPrintf(FI, 0, "%s", message.c_str());
    VPObjectStruct *group = VPGenLISTObject(nullptr);
    VPListObjectAppend(group, arrow);
    VPListObjectAppend(group, MeasurePlacedLabel(FI, R, text.c_str()));
    if (R < data->AnchorPts->GetLength()) {
        CagdCtlPtStruct *anchor = data->AnchorPts->GetCtlPt(R);
        if (MeasurePointsDiffer(MeasureP1(row), MeasureP1(anchor)))
            VPListObjectAppend(group, MeasureExtensionLines(MeasureP1(row), MeasureP2(row),
                                                            MeasureP1(anchor), MeasureP2(anchor),
                                                            data->MeasureParams[2],
                                                            data->ArrowColor));
    }
    return group;
}

void MeasureHighlight(VrnMdlrFuncInfoStruct *FI)
{
    VrnMdlrMeasureDistanceLclClass *data = DataOf(FI);
    const int n = MeasureGroupCount(data->Arrows);
    const int rows = data->CtlPts->GetLength();
    // The old row gets its two colours back by member, arrow and label separately. This is done
    // only while groups and rows are equal in number, as otherwise the index could name another
    // row's group.
    if (data->HighlightedRow != -1 && data->CurRow != -1 && data->HighlightedRow != data->CurRow &&
        data->HighlightedRow < n && n == rows) {
        VPObjectStruct *group = VPListObjectGet(data->Arrows, data->HighlightedRow);
        VrnDspSetObjRGBAttr(VPListObjectGet(group, 0), data->ArrowColor);
        VrnDspSetObjRGBAttr(VPListObjectGet(group, 1), data->InfoColor);
        data->HighlightedRow = -1;
    }
    // A lone arrow is not highlighted, as there is nothing to tell it from.
    if (data->CurRow >= 0 && data->CurRow < n && n > 1 && n == rows) {
        VrnDspSetObjRGBAttr(VPListObjectGet(data->Arrows, data->CurRow), data->HighlightColor);
        data->HighlightedRow = data->CurRow;
    }
}

void MeasureRebuildAll(VrnMdlrFuncInfoStruct *FI)
{
    VrnMdlrMeasureDistanceLclClass *data = DataOf(FI);
    data->Arrows = VPGenLISTObject(nullptr);
    AttrIDSetObjectIntAttrib(data->Arrows, kMeasureTempPreviewAttr, 1);
    KelmoMdlrDllSetObjectName(FI, data->Arrows, data->GetName());
    // A row without a recorded length starts at 0.0, so MeasureBuildGroup sees a change and writes
    // the measured length into the row, 5 for (0, 0, 0) to (3, 4, 0).
    for (int i = 0; i < data->CtlPts->GetLength(); i++) {
        // Rows keep the length they had: a rebuild for Apply must not shift them.
        if (static_cast<uint32_t>(i) >= data->Lengths.GetNumItems())
            data->Lengths.Append(0.0);
        VPListObjectAppend(data->Arrows, MeasureBuildGroup(FI, i));
    }
}

void MeasureReadAnchors(VrnMdlrFuncInfoStruct *FI, const VPObjectStruct *Obj)
{
    VrnMdlrMeasureDistanceLclClass *data = DataOf(FI);
    if (Obj == nullptr || Obj->ObjType != VP_OBJ_LIST_OBJ)
        return;
    for (int i = 0; const VPObjectStruct *group = VPListObjectGet(Obj, i); i++) {
        if (group->ObjType != VP_OBJ_LIST_OBJ || VPListObjectLength(group) != 3)
            continue;
        const VPObjectStruct *lines = VPListObjectGet(group, 2);
        const VPObjectStruct *l1 = VPListObjectGet(lines, 0), *l2 = VPListObjectGet(lines, 1);
        if (l1 == nullptr || l2 == nullptr || l1->ObjType != VP_OBJ_POLY ||
            l2->ObjType != VP_OBJ_POLY || l1->U.Pl == nullptr || l2->U.Pl == nullptr ||
            l1->U.Pl->PVertex == nullptr || l1->U.Pl->PVertex->Pnext == nullptr ||
            l2->U.Pl->PVertex == nullptr || l2->U.Pl->PVertex->Pnext == nullptr)
            continue;
        // Fills the rows before i first, because groups without extension lines were skipped and
        // the anchor must land at index i.
        MeasureAnchorRowsUpTo(data, i - 1);
        CagdCtlPtStruct anchor;
        std::memset(&anchor, 0, sizeof anchor);
        anchor.PtType = CAGD_PT_E7_TYPE;
        for (int k = 0; k < 3; k++) {
            // The second vertex of each extension line is the measured point; the first lies
            // beyond the arrow's end.
            anchor.Coords[1 + k] = l1->U.Pl->PVertex->Pnext->Coord[k];
            anchor.Coords[4 + k] = l2->U.Pl->PVertex->Pnext->Coord[k];
        }
        if (i <= data->AnchorPts->GetLength())
            data->AnchorPts->Insert(i, &anchor);
    }
}
