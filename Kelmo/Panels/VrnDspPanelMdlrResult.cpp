// What a running function reads from and keeps in its open panel: the text
// of a table cell, a pointer of its own, the options row; and the controls
// refreshed from the function's result object.
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>

#include "KelmoMdlrDllListVals.h"
#include "VrnDspDbObject.h"
#include "VrnDspObjPicker.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnDspPanelMdlrList.h"
#include "VrnDspSceneHooks.h"
#include "VrnMdlrSceneObjects.h"
#include "cagd.h"
#include "mvar.h"
#include "triv.h"
#include "vp.h"

namespace
{

using Kind = VrnMdlrParamKind;

// GetObjByName's flags: geometry, then the temporary display objects.
constexpr int kResultSearch = 0x802;

// The control points of a curve, surface, trivariate or multivariate in the
// kernel's order; periodic curves and surfaces repeat their first Order - 1
// points in each periodic direction.
struct ControlMesh {
    CagdPointType PType = CAGD_PT_E3_TYPE;
    // Borrowed from the object, so a ControlMesh is usable only while that object lives.
    double *const *Points = nullptr;
    // Entry k is the position in the coordinate arrays of the point that fills table row k.
    std::vector<int> Indices;
};

// Walks the grid with U fastest and wraps each index by its length. A periodic curve with 4 points
// and order 3 has a count of 6 and yields 0 1 2 3 0 1; without periodicity the count equals the
// length and nothing wraps.
void PeriodicIndices(int ULength, int UCount, int VLength, int VCount, std::vector<int> &Out)
{
    for (int j = 0; j < VCount; j++)
        for (int i = 0; i < UCount; i++)
            Out.push_back((i % ULength) + (j % VLength) * ULength);
}

// False means there is no mesh to take: the object is of another type or its geometry is null.
// Curves and surfaces fill Indices themselves and return early; the other two only set count and
// share the plain loop from 0 to count - 1 at the end.
bool MeshOf(const VPObjectStruct *Object, ControlMesh &Mesh)
{
    int count = 0;
    switch (Object->ObjType) {
    case VP_OBJ_CURVE: {
        const CagdCrvStruct *crv = Object->U.Crvs;
        if (crv == nullptr)
            return false;
        Mesh.PType = crv->PType;
        Mesh.Points = crv->Points;
        PeriodicIndices(crv->Length, crv->Length + (crv->Periodic ? crv->Order - 1 : 0), 1, 1,
                        Mesh.Indices);
        return true;
    }
    case VP_OBJ_SURFACE: {
        const CagdSrfStruct *srf = Object->U.Srfs;
        if (srf == nullptr)
            return false;
        Mesh.PType = srf->PType;
        Mesh.Points = srf->Points;
        PeriodicIndices(srf->ULength, srf->ULength + (srf->UPeriodic ? srf->UOrder - 1 : 0),
                        srf->VLength, srf->VLength + (srf->VPeriodic ? srf->VOrder - 1 : 0),
                        Mesh.Indices);
        return true;
    }
    case VP_OBJ_TRIVAR: {
        const TrivTVStruct *tv = Object->U.Trivars;
        if (tv == nullptr)
            return false;
        Mesh.PType = tv->PType;
        Mesh.Points = tv->Points;
        count = tv->ULength * tv->VLength * tv->WLength;
        break;
    }
    case VP_OBJ_MULTIVAR: {
        const MvarMVStruct *mv = Object->U.MultiVars;
        if (mv == nullptr || mv->SubSpaces == nullptr)
            return false;
        Mesh.PType = mv->PType;
        Mesh.Points = mv->Points;
        // SubSpaces[Dim] is the product of the lengths in all directions, and so the number of
        // control points.
        count = mv->SubSpaces[mv->Dim];
        break;
    }
    default:
        return false;
    }
    for (int i = 0; i < count; i++)
        Mesh.Indices.push_back(i);
    return true;
}

// The result's control points into a control-point table, weight first.
void FillControlPoints(const ControlMesh &Mesh, KelmoMdlrDllListValsClass &Table)
{
    const bool rational = CAGD_IS_RATIONAL_PT(Mesh.PType);
    const int coords = CAGD_NUM_OF_PT_COORD(Mesh.PType);
    for (int k = 0; k < static_cast<int>(Mesh.Indices.size()); k++) {
        CagdCtlPtStruct *point = Table.GetCtlPt(k);
        const int at = Mesh.Indices[static_cast<std::size_t>(k)];
        point->PtType = Mesh.PType;
        point->Coords[0] = rational && Mesh.Points[0] != nullptr ? Mesh.Points[0][at] : 1.0;
        for (int c = 1; c <= coords; c++)
            point->Coords[c] = Mesh.Points[c] != nullptr ? Mesh.Points[c][at] : 0.0;
    }
}

bool IsNumberTable(VrnMdlrExprType Kind)
{
    return Kind == VRN_MDLR_NUMERIC_TABLE_EXPR || Kind == VRN_MDLR_PT_VEC_TABLE_EXPR ||
           Kind == VRN_MDLR_CTLPT_TABLE_EXPR || Kind == VRN_MDLR_2D_TABLE_EXPR;
}

} // namespace

// Text is written only when the result is NumberText or Text; the two failures leave it as it was.
// The successes differ by the record's type word, which tells the caller if the cell belongs to a
// table of numbers.
VrnMdlrCellRead VrnDspPanelMdlrFuncClass::ReadListCell(int Index, int Row, int Column,
                                                       std::string &Text)
{
    const VrnMdlrPanelParamStruct *record = ParamRecord(Index);
    if (record == nullptr || record->Class != Kind::Table || record->Controls.empty())
        return VrnMdlrCellRead::NoTable;
    auto *grid = dynamic_cast<VrnDspPanelMdlrListClass *>(record->Controls[0]);
    if (grid == nullptr)
        return VrnMdlrCellRead::NoTable;
    if (Row < 0 || Column < 0 || Row >= grid->GetNumberRows() || Column >= grid->GetNumberCols())
        return VrnMdlrCellRead::OutOfRange;
    Text = grid->GetCellValue(Row, Column).utf8_string();
    return IsNumberTable(record->Kind) ? VrnMdlrCellRead::NumberText : VrnMdlrCellRead::Text;
}

// Nothing is freed here: the previous pointer goes back to the caller, who would otherwise lose
// it.
void *VrnDspPanelMdlrFuncClass::SwapExtraData(void *Data)
{
    void *previous = ExtraData;
    ExtraData = Data;
    return previous;
}

// Fills one member from the panel's current settings and returns its address, so the next call
// overwrites what an earlier caller still points at.
VrnMdlrPanelCommonStateStruct *VrnDspPanelMdlrFuncClass::CommonState()
{
    CommonStateValue.Update = UpdateOn;
    CommonStateValue.HideParams = HideParamsOn;
    CommonStateValue.WXYZ = WXYZOn;
    CommonStateValue.Negate = NegateOn;
    CommonStateValue.Show = false; // the options row has no Show box
    CommonStateValue.PointSize = PointSizeValue;
    return &CommonStateValue;
}

// What is refreshed depends on the control: a choice takes Text and Selection, a control-point
// table takes the result's points, an object picker gets a new menu. The first two keep their
// content when their input is missing.
void VrnDspPanelMdlrFuncClass::RefreshParamFromResult(int Index, const char *Text, int Selection)
{
    VPObjectStruct *result =
        FuncInfo->InsertedName != nullptr
            ? VrnMdlrGetObjByName(FuncInfo, FuncInfo->InsertedName, kResultSearch, true)
            : nullptr;
    // A negative Index covers all records: with 5 of them the loop runs from 0 to 4, and with none
    // last is -1 and it does not run.
    const int first = Index < 0 ? 0 : Index;
    const int last = Index < 0 ? ParamRecordCount() - 1 : Index;
    for (int i = first; i <= last; i++) {
        const VrnMdlrPanelParamStruct *record = ParamRecord(i);
        if (record == nullptr || record->Controls.empty() || record->Controls[0] == nullptr)
            continue;
        wxWindow *control = record->Controls[0];
        if (record->Class == Kind::Select) {
            // Without a text the items stay: an empty list would leave the
            // plug-in's choice with nothing to choose.
            if (auto *choice = dynamic_cast<wxChoice *>(control); choice != nullptr && Text != nullptr)
                VrnDspFillChoiceItems(choice, Text, Selection);
        } else if (record->Kind == VRN_MDLR_CTLPT_TABLE_EXPR && result != nullptr) {
            ControlMesh mesh;
            if (!MeshOf(result, mesh))
                continue;
            KelmoMdlrDllListValsClass points(VRN_MDLR_CTLPT_TABLE_EXPR,
                                             static_cast<int>(mesh.Indices.size()));
            FillControlPoints(mesh, points);
            SetParamControl(i, &points);
        } else if (record->Class == Kind::Object) {
            if (auto *picker = dynamic_cast<VrnDspWxHierarchyToolBarClass *>(control))
                picker->SetObjectsMenu(picker->BuildObjectsMenu(false), nullptr);
        }
    }
    if (result == nullptr)
        return;
    // Only a result tied to a scene object has properties to bring in line. The redraw comes after
    // the sync, so that the views show the new attributes.
    if (VrnDspDbObjectClass *wrapper = VrnDspDbObjectOf(result)) {
        wrapper->SyncPropsFromAttributes(false);
        VrnDspGetFrameHooks().RefreshAllViews();
    }
}
