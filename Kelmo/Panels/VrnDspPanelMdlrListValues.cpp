// Moving a table parameter's items between its holder and the list grid.
#include "VrnDspPanelMdlrListValues.h"

#include <algorithm>

#include "attr.h"

namespace
{

// Copies a table parameter between its holder and the plain values the list grid works on. The
// holder's type selects the form in both directions: numbers, points as three numbers each,
// control points with optional Info text, or strings. Reading appends item by item; writing first
// resizes the holder, then fills it by index. This constant bounds both copies of control-point
// coordinates to 20 slots or CAGD_MAX_PT_SIZE, whichever is smaller.
constexpr int kSlots = std::min<int>(20, CAGD_MAX_PT_SIZE);
// The kernel string attribute that carries a pair's Info text.
constexpr VornAttrIDType kPairInfoAttr = 197;

bool IsPointTable(VrnMdlrExprType Type)
{
    return Type == VRN_MDLR_CTLPT_TABLE_EXPR || Type == VRN_MDLR_2D_TABLE_EXPR;
}

} // namespace

// A type that none of the branches covers yields empty values. Selected rows are not read back
// from the holder.
VrnDspListValues VrnDspListValuesFromHolder(KelmoMdlrDllListValsClass &Holder)
{
    VrnDspListValues values;
    const VrnMdlrExprType type = Holder.GetType();
    const int length = Holder.GetLength();
    for (int i = 0; i < length; ++i) {
        if (type == VRN_MDLR_NUMERIC_TABLE_EXPR) {
            values.Numbers.push_back(Holder.GetNumber(i));
        } else if (type == VRN_MDLR_PT_VEC_TABLE_EXPR) {
            const double *point = Holder.GetPtVec(i);
            // Points are laid end to end, so point i takes up numbers 3i to 3i + 2.
            values.Numbers.insert(values.Numbers.end(), point, point + 3);
        } else if (IsPointTable(type)) {
            const CagdCtlPtStruct *point = Holder.GetCtlPt(i);
            VrnDspListCtlPt item;
            item.PtType = static_cast<int>(point->PtType);
            std::copy(point->Coords, point->Coords + kSlots, item.Slots);
            if (const char *info = AttrIDGetStrAttrib(point->Attr, kPairInfoAttr)) {
                item.HasInfo = true;
                item.Info = info;
            }
            values.CtlPts.push_back(item);
        } else if (KelmoMdlrDllListValsClass::IsGenericType(type)) {
            // A null string becomes an empty one, which keeps the item count and the row numbers
            // aligned with the holder.
            const char *text = Holder.GetString(i);
            values.Strings.push_back(text != nullptr ? text : "");
        }
    }
    return values;
}

void VrnDspListValuesToHolder(const VrnDspListValues &Values, KelmoMdlrDllListValsClass &Holder)
{
    const VrnMdlrExprType type = Holder.GetType();
    std::vector<int> selected = Values.SelectedRows;
    // Values is const, so a copy is sorted. The holder's old selection is cleared before the new
    // rows are appended.
    std::sort(selected.begin(), selected.end());
    Holder.SelectedRows().DeleteAll(false);
    for (int row : selected)
        Holder.SelectedRows().Append(row);
    if (type == VRN_MDLR_NUMERIC_TABLE_EXPR) {
        Holder.Reset(static_cast<int>(Values.Numbers.size()), VRN_MDLR_NO_EXPR);
        for (int i = 0; i < Holder.GetLength(); ++i)
            Holder.SetNumber(i, Values.Numbers[static_cast<std::size_t>(i)]);
    } else if (type == VRN_MDLR_PT_VEC_TABLE_EXPR) {
        // Three numbers make one point and the division drops a remainder: 7 numbers give 2
        // points, and the seventh is not copied.
        Holder.Reset(static_cast<int>(Values.Numbers.size() / 3), VRN_MDLR_NO_EXPR);
        for (int i = 0; i < Holder.GetLength(); ++i)
            Holder.SetPtVec(i, &Values.Numbers[3 * static_cast<std::size_t>(i)]);
    } else if (IsPointTable(type)) {
        Holder.Reset(static_cast<int>(Values.CtlPts.size()), VRN_MDLR_NO_EXPR);
        for (int i = 0; i < Holder.GetLength(); ++i) {
            const VrnDspListCtlPt &item = Values.CtlPts[static_cast<std::size_t>(i)];
            CagdCtlPtStruct *point = Holder.GetCtlPt(i);
            point->PtType = static_cast<CagdPointType>(item.PtType);
            std::copy(item.Slots, item.Slots + kSlots, point->Coords);
            // Without Info the attribute is removed, so that text left on the point from before is
            // not read back as this row's Info.
            if (item.HasInfo)
                AttrIDSetStrAttrib(&point->Attr, kPairInfoAttr, item.Info.c_str());
            else
                AttrIDFreeOneAttribute(&point->Attr, kPairInfoAttr);
        }
    } else if (KelmoMdlrDllListValsClass::IsGenericType(type)) {
        Holder.Reset(static_cast<int>(Values.Strings.size()), VRN_MDLR_NO_EXPR);
        for (int i = 0; i < Holder.GetLength(); ++i)
            Holder.SetString(i, Values.Strings[static_cast<std::size_t>(i)].c_str());
    }
}
