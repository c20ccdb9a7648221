// "Kinematics": the panel of a mechanism. Three list grids name the points,
// bars and constraints, mirrored row for row on the entity lists; the
// controls under each grid edit the selected entity.
#include "KelmoDllKinematics.h"

#include <cstring>
#include <string>
#include <type_traits>

#include "VrnMdlrFrameData.h"
#include "attr.h"
#include "vp.h"

namespace
{

// The position of an entry is the number stored as a point's Type, so the order must not change: 0
// is the blank entry, 6 is On Curve, 7 On Surface and 8 Rotating Curve, the values tested in
// PointToParams and KnmtcsUpdateParams.
const char *const kPointKinds =
    " ;Fixed;XY plane;X direction;Y direction;Z direction;On Curve;On Surface;Rotating Curve";
// An entry's position is the constraint's Type, as tested in KnmtcsCheckElement and ParamChanged.
// The dashes take up number 12, so that Min Pt-Pt Distance is 13 and Z Diff. Pos. is 17; without
// them the later kinds would shift.
const char *const kConstraintKinds =
    " ;Pt-Pt Distance;Pt-Bar Distance;Pt-Crv Distance;Pt-Srf Distance;Bar-Bar Distance;"
    "Bar-Crv Distance;Bar-Srf Distance;Angular;Orthogonality;Tangency;Parallel;-------;"
    "Min Pt-Pt Distance;Max Pt-Pt Distance;X Diff. Pos.;Y Diff. Pos.;Z Diff. Pos.";

// A null list counts as empty, which lets SetBarEnd pass no bar rows to ElementName and so confine
// the search to points.
int Rows(const KelmoMdlrDllListValsClass *L)
{
    return L == nullptr ? 0 : L->GetLength();
}

// Null means that there is no such row, while an existing row without text gives an empty string.
// Callers rely on that difference.
const char *RowText(const KelmoMdlrDllListValsClass *L, int i)
{
    if (L == nullptr || i < 0 || i >= L->GetLength())
        return nullptr;
    const char *s = const_cast<KelmoMdlrDllListValsClass *>(L)->GetString(i);
    return s == nullptr ? "" : s;
}

// Row k counting the point rows first, then the bar rows; Kind 0 a point,
// 1 a bar, -1 none.
const char *ElementName(const KelmoMdlrDllListValsClass *PointRows, const KelmoMdlrDllListValsClass *BarRows,
                        int k, int &Kind)
{
    Kind = -1;
    if (k < 0)
        return nullptr;
    if (k < Rows(PointRows)) {
        Kind = 0;
        return RowText(PointRows, k);
    }
    // With 3 points and 2 bars, k = 4 becomes 1 here, the second bar, while k = 5 becomes 2, is
    // past the bars and ends with null and Kind still -1.
    k -= Rows(PointRows);
    if (k < Rows(BarRows)) {
        Kind = 1;
        return RowText(BarRows, k);
    }
    return nullptr;
}

// The name follows the object: with a null Obj the holder's name is emptied whatever Name says, so
// a control cannot show a name without an object.
void SetObj(VrnMdlrObjParamStruct &Holder, VPObjectStruct *Obj, const char *Name)
{
    Holder.Obj = Obj;
    Holder.SetName(Obj != nullptr ? Name : "");
}

// Loads a point's record into the controls under the point grid; ParamChanged carries values the
// other way. The linked objects and the centre are cleared first, because a point of another kind
// sets just some of them and would otherwise show those of the point selected before. A null P
// blanks the whole group.
void PointToParams(VrnMdlrFuncInfoStruct *FI, VrnMdlrKinematicsLclClass *D, KnmtcPointStruct *P)
{
    SetObj(D->PointCrv, nullptr, "");
    SetObj(D->PointSrf, nullptr, "");
    SetObj(D->PointAttach, nullptr, "");
    std::memset(D->CenterPoint, 0, sizeof(D->CenterPoint));
    if (P == nullptr) {
        D->PointKind.SetIndex(0);
        std::memset(D->PointCoords, 0, sizeof(D->PointCoords));
        return;
    }
    std::memcpy(D->PointCoords, P->Pos, sizeof(P->Pos));
    D->PointKind.SetIndex(P->Type);
    if (P->Type == 6 || P->Type == 7) {
        // The record keeps its link as a name. When no object of that name is found the control
        // stays empty, but CrvSrfName in the record is left untouched.
        if (VPObjectStruct *o = KelmoMdlrDllGetObjByName(FI, P->CrvSrfName, 2, false))
            SetObj(P->Type == 6 ? D->PointCrv : D->PointSrf, o, P->CrvSrfName);
    } else if (P->Type == 8) {
        std::memcpy(D->CenterPoint, P->Center, sizeof(P->Center));
    }
    if (P->AttachName[0] != '\0')
        if (VPObjectStruct *o = KelmoMdlrDllGetObjByName(FI, P->AttachName, 2, true))
            SetObj(D->PointAttach, o, o->ObjName != nullptr ? o->ObjName : "");
}

// Turns a point's name into its choice in the bar's lists. Choice 0 is the blank entry, so the
// point at index 2 is choice 3. An empty name gives 0 silently, an unknown one gives 0 with a
// message.
int PointChoice(VrnMdlrFuncInfoStruct *FI, VrnMdlrKinematicsLclClass *D, const char *Name)
{
    int i = -1;
    if (Name[0] == '\0')
        return 0;
    if (KnmtcsFindByName(D->Points, Name, &i) == nullptr) {
        KelmoMdlrDllPrintf(FI, 1, "Point \"%s\" not found.\n", Name);
        return 0;
    }
    return i + 1;
}

void BarToParams(VrnMdlrFuncInfoStruct *FI, VrnMdlrKinematicsLclClass *D, KnmtcBarStruct *B)
{
    SetObj(D->BarAttach, nullptr, "");
    if (B == nullptr) {
        D->BarPt1.SetIndex(0);
        D->BarPt2.SetIndex(0);
        return;
    }
    D->BarPt1.SetIndex(PointChoice(FI, D, B->Pt1Name));
    D->BarPt2.SetIndex(PointChoice(FI, D, B->Pt2Name));
    if (B->AttachName[0] != '\0')
        if (VPObjectStruct *o = KelmoMdlrDllGetObjByName(FI, B->AttachName, 2, true))
            SetObj(D->BarAttach, o, o->ObjName != nullptr ? o->ObjName : "");
}

// The inverse of ElementName, shifted by one for the blank entry: with 3 points, the second bar (i
// = 1) gives 3 + 1 + 1 = 5, and ElementName with k = 4 leads back to it. Points are searched
// first, so a name shared by a point and a bar means the point.
int ElementChoice(VrnMdlrFuncInfoStruct *FI, VrnMdlrKinematicsLclClass *D, const char *Name)
{
    int i = -1;
    if (Name[0] == '\0')
        return 0;
    if (KnmtcsFindByName(D->Points, Name, &i) != nullptr)
        return i + 1;
    if (KnmtcsFindByName(D->Bars, Name, &i) != nullptr)
        return static_cast<int>(D->Points.GetNumItems()) + i + 1;
    KelmoMdlrDllPrintf(FI, 1, "Element \"%s\" not found.\n", Name);
    return 0;
}

// The elements are found by name in the current lists, so Points and Bars must be filled before a
// constraint is shown. A null C sets the controls to blank and zero.
void ConstraintToParams(VrnMdlrFuncInfoStruct *FI, VrnMdlrKinematicsLclClass *D, KnmtcConstraintStruct *C)
{
    D->Element1.SetIndex(C == nullptr ? 0 : ElementChoice(FI, D, C->Elem1Name));
    D->Element2.SetIndex(C == nullptr ? 0 : ElementChoice(FI, D, C->Elem2Name));
    D->ConstraintKind.SetIndex(C == nullptr ? 0 : C->Type);
    D->DistToCrvSrf = C == nullptr ? 0 : C->DistToCrvSrf;
    D->ConstraintValue = C == nullptr ? 0 : C->Value;
}

void ClearLists(VrnMdlrKinematicsLclClass *D)
{
    // The solution goes first, since it may still refer to records that the next lines delete. The
    // three current pointers refer to entries of these lists and are reset with them.
    KnmtcsReleaseSolution(D);
    KnmtcsDeleteAll(D->Points);
    KnmtcsDeleteAll(D->Bars);
    KnmtcsDeleteAll(D->Constraints);
    D->CurPoint = nullptr;
    D->CurBar = nullptr;
    D->CurConstraint = nullptr;
}

// The entity of a selected row, with its highlight.
template <class T>
T *SelectRow(VrnMdlrFuncInfoStruct *FI, VrnDspBsList<T *> &List,
             KelmoMdlrDllListValsClass *RowList, const char *Kind)
{
    const int r = FI->IntermediateWidgetMinor;
    // The row is checked against the grid and against the entity list, because the fallback below
    // indexes the entities with the grid's row number.
    if (r < 0 || r >= Rows(RowList) || r >= static_cast<int>(List.GetNumItems()))
        return nullptr;
    // The name decides first and the row number second. After a row's text is edited the entity
    // still has its old name, so the fallback by position finds the entity that RowsChanged then
    // renames.
    T *e = KnmtcsFindByName(List, RowText(RowList, r));
    if (e == nullptr) {
        KelmoMdlrDllPrintf(FI, 2, "%s \"%s\" not found.\n", Kind, RowText(RowList, r));
        e = List[static_cast<uint32_t>(r)];
    }
    return e;
}

bool SelectPoint(VrnMdlrFuncInfoStruct *FI, VrnMdlrKinematicsLclClass *D)
{
    D->CurPoint = SelectRow(FI, D->Points, D->PointRows, "Point");
    if (D->CurPoint == nullptr)
        return false;
    // The pair holds the rows to highlight, here the selected one; -1 marks the slot that is not
    // used.
    const int hp[2] = {FI->IntermediateWidgetMinor, -1};
    KnmtcsDisplay(FI, D, hp, nullptr, false);
    PointToParams(FI, D, D->CurPoint);
    return true;
}

bool SelectBar(VrnMdlrFuncInfoStruct *FI, VrnMdlrKinematicsLclClass *D)
{
    D->CurBar = SelectRow(FI, D->Bars, D->BarRows, "Bar");
    if (D->CurBar == nullptr)
        return false;
    const int hb[2] = {FI->IntermediateWidgetMinor, -1};
    KnmtcsDisplay(FI, D, nullptr, hb, false);
    BarToParams(FI, D, D->CurBar);
    return true;
}

bool SelectConstraint(VrnMdlrFuncInfoStruct *FI, VrnMdlrKinematicsLclClass *D)
{
    D->CurConstraint = SelectRow(FI, D->Constraints, D->ConstraintRows, "Constraint");
    if (D->CurConstraint == nullptr)
        return false;
    // The slots stand for the constraint's two elements. A name is looked up among the points, and
    // among the bars if no point has it, so a point and a bar together fill hp[0] and hb[1]. This
    // is the order ElementChoice uses too.
    int hp[2] = {-1, -1}, hb[2] = {-1, -1};
    const char *names[2] = {D->CurConstraint->Elem1Name, D->CurConstraint->Elem2Name};
    for (int k = 0; k < 2; ++k)
        if (KnmtcsFindByName(D->Points, names[k], &hp[k]) == nullptr)
            KnmtcsFindByName(D->Bars, names[k], &hb[k]);
    KnmtcsDisplay(FI, D, hp, hb, false);
    ConstraintToParams(FI, D, D->CurConstraint);
    return true;
}

// One grid's operation mirrored on its entity list. Returns whether the
// views are to be redrawn without highlight.
template <class T>
bool RowsChanged(VrnMdlrFuncInfoStruct *FI, VrnMdlrKinematicsLclClass *D, VrnDspBsList<T *> &List,
                 VrnDspBsList<T *> &Removed, KelmoMdlrDllListValsClass *RowList, T *&Cur, const char *Kind,
                 void (*ToParams)(VrnMdlrFuncInfoStruct *, VrnMdlrKinematicsLclClass *, T *),
                 bool (*Select)(VrnMdlrFuncInfoStruct *, VrnMdlrKinematicsLclClass *))
{
    const int r = FI->IntermediateWidgetMinor, op = FI->ChangedValue;
    // The grid has already made its change while the entity list has not. After a row is appended
    // to three, the grid has 4 rows, n is 3 and the new row 3 passes the test at <= n below.
    const int n = static_cast<int>(List.GetNumItems());
    const bool inRows = r >= 0 && r < Rows(RowList);
    // The grid inserted an empty row (insert, append) or, duplicating, a
    // copy of row r just before it (reported as r): that row gets a new
    // entity under a new name, so that rows and entities stay one to one.
    const bool copied = op == KNMTCS_ROW_COPIED;
    // A duplicate reported as r = 3 gives at = 2. List[2] is still the original at this point; the
    // copy is inserted at 2 and pushes the original to 3, as in the grid.
    const int at = copied ? r - 1 : r;
    // Inserting at n is allowed, as it appends. Copying needs an existing original, hence the
    // stricter at < n for that case.
    if (inRows && (op == KNMTCS_ROW_INSERTED || op == KNMTCS_ROW_APPENDED || copied) && at >= 0 &&
        at <= n && (!copied || at < n)) {
        const std::string name = KnmtcsNewName(Kind);
        T *e = new T(name.c_str());
        if (copied) {
            // The byte copy takes over the kind, values and link names of the original, and its
            // name as well, which is why the new name has to be set again afterwards.
            std::memcpy(static_cast<void *>(e), static_cast<const void *>(List[static_cast<uint32_t>(at)]),
                        sizeof(T));
            // The copy owns no curve or surface of its original.
            if constexpr (std::is_same_v<T, KnmtcPointStruct>)
                e->KnmtcPt.Crv = nullptr;
            KnmtcsSetName(e->Name, name.c_str());
        }
        List.Insert(e, static_cast<uint32_t>(at));
        Cur = e;
        ToParams(FI, D, e);
        // The grid's own row, empty or bearing the original's text, is replaced by one with the
        // new entity's name. SelectRow depends on the two names being equal.
        RowList->Delete(at);
        RowList->Insert(at, name.c_str());
        return true;
    }
    switch (op) {
        case KNMTCS_ROW_EDITED:
            // Select runs first because it makes Cur the entity of the edited row; without it the
            // new text could go to whichever entity was selected before.
            if (Select(FI, D) && Cur != nullptr) {
                KnmtcsSetName(Cur->Name, RowText(RowList, r));
                // The stored name is written back, so the grid shows the text by which the entity
                // will be looked up.
                if (inRows)
                    RowList->SetString(r, Cur->Name);
            }
            break;
        case KNMTCS_ROW_DOWN:
            // The last row has nothing below it: with n = 4, r = 3 is ignored. The test for moving
            // up excludes row 0 in the same way.
            if (r >= 0 && r < n - 1)
                List.Swap(static_cast<uint32_t>(r), static_cast<uint32_t>(r + 1));
            break;
        case KNMTCS_ROW_UP:
            if (r > 0 && r < n)
                List.Swap(static_cast<uint32_t>(r), static_cast<uint32_t>(r - 1));
            break;
        case KNMTCS_ROW_DELETED:
            // The deleted row's entity goes; a solution may still refer to
            // its record, so it is kept until the solution is released.
            if (r >= 0 && r < n) {
                T *e = List.Delete(static_cast<uint32_t>(r));
                // The selection is dropped just when it was the deleted entity. Otherwise Cur
                // would stay on a record that is no longer in the list, and the controls would go
                // on editing it.
                if (Cur == e)
                    Cur = nullptr;
                Removed.Append(e);
            }
            break;
        case KNMTCS_ROWS_CLEARED:
            // Here the entities are deleted at once instead of being moved to Removed, so the
            // solution that may refer to them has to be released before.
            KnmtcsReleaseSolution(D);
            KnmtcsDeleteAll(List);
            Cur = nullptr;
            ToParams(FI, D, nullptr);
            break;
        // Select has already drawn the views with the row highlighted; false keeps ParamChanged
        // from drawing them again without it.
        case KNMTCS_ROW_SELECTED: Select(FI, D); return false;
        default: break;
    }
    return true;
}

// Sets an end point of the selected bar from its choice.
void SetBarEnd(VrnMdlrFuncInfoStruct *FI, VrnMdlrKinematicsLclClass *D, VrnMdlrOptionsParamStruct &Choice,
               char *Field, const char *Other)
{
    const int k = Choice.Selected;
    if (k == 0 || D->CurBar == nullptr)
        return;
    int kind = -1;
    // Choice k is row k - 1 because of the blank entry, and the null bar list means that no bar
    // can become an end point.
    const char *name = ElementName(D->PointRows, nullptr, k - 1, kind);
    if (name == nullptr)
        return;
    // If Point A is one end and is chosen for the other too, the new choice returns to blank and
    // its field is emptied; the first end keeps Point A.
    if (std::strcmp(name, Other) == 0) {
        KelmoMdlrDllPrintf(FI, 1, "Cannot select the same point for both end points of the bar.\n");
        Choice.SetIndex(0);
        Field[0] = '\0';
    } else {
        KnmtcsSetName(Field, name);
    }
    D->Solved = 0;
}

void SetElement(VrnMdlrFuncInfoStruct *FI, VrnMdlrKinematicsLclClass *D, VrnMdlrOptionsParamStruct &Choice,
                int Other, char *Field)
{
    if (Choice.Selected == 0 || D->CurConstraint == nullptr)
        return;
    // The other element's choice goes along so that the pair can be judged together. A null
    // result, for a refused or unnamed element, clears both the choice and the stored name.
    const char *name = KnmtcsCheckElement(FI, D, Choice.Selected, Other);
    if (name == nullptr) {
        Choice.SetIndex(0);
        Field[0] = '\0';
    } else {
        KnmtcsSetName(Field, name);
    }
    D->Solved = 0;
}

bool PointRowsChanged(VrnMdlrFuncInfoStruct *FI, VrnMdlrKinematicsLclClass *D)
{
    return RowsChanged(FI, D, D->Points, D->RemovedPoints, D->PointRows, D->CurPoint, "Point", PointToParams,
                       SelectPoint);
}
bool BarRowsChanged(VrnMdlrFuncInfoStruct *FI, VrnMdlrKinematicsLclClass *D)
{
    return RowsChanged(FI, D, D->Bars, D->RemovedBars, D->BarRows, D->CurBar, "Bar", BarToParams, SelectBar);
}
bool ConstraintRowsChanged(VrnMdlrFuncInfoStruct *FI, VrnMdlrKinematicsLclClass *D)
{
    return RowsChanged(FI, D, D->Constraints, D->RemovedConstraints, D->ConstraintRows, D->CurConstraint,
                       "Constraint", ConstraintToParams, SelectConstraint);
}

// A control changed: the selected entity follows it.
void ParamChanged(VrnMdlrFuncInfoStruct *FI, VrnMdlrKinematicsLclClass *D)
{
    bool redraw = true;
    KnmtcPointStruct *p = D->CurPoint;
    KnmtcConstraintStruct *c = D->CurConstraint;
    const int major = FI->IntermediateWidgetMajor;
    // The controls listed here display or compute a solution or attach objects, so a change in
    // them leaves Solved as it is, and so does a negative index. Other changes make the solution
    // outdated; KnmtcsUpdateParams then disables its controls, though the solution itself is not
    // released here.
    if (major != KNMTCS_SOL_SET && major != KNMTCS_SOL_SET_PT && major != KNMTCS_CYCLIC &&
        major != KNMTCS_TRACES && major != KNMTCS_SOLVE && major != KNMTCS_POINT_ATTACH &&
        major != KNMTCS_BAR_ATTACH && major >= 0)
        D->Solved = 0;
    switch (major) {
        case KNMTCS_POINT_ROWS: redraw = PointRowsChanged(FI, D); break;
        // With no point selected p is null and the change stays in the control. The same holds for
        // the bar and constraint controls below.
        case KNMTCS_POINT_COORDS: if (p) std::memcpy(p->Pos, D->PointCoords, sizeof(p->Pos)); break;
        case KNMTCS_POINT_KIND: if (p) p->Type = D->PointKind.Selected; break;
        case KNMTCS_CENTER: if (p) std::memcpy(p->Center, D->CenterPoint, sizeof(p->Center)); break;
        // Curve and surface share the field CrvSrfName; the point's Type, 6 or 7, tells which of
        // the two the name refers to.
        case KNMTCS_POINT_CRV: if (p) KnmtcsSetName(p->CrvSrfName, D->PointCrv.Name); break;
        case KNMTCS_POINT_SRF: if (p) KnmtcsSetName(p->CrvSrfName, D->PointSrf.Name); break;
        case KNMTCS_POINT_ATTACH: if (p) KnmtcsSetName(p->AttachName, D->PointAttach.Name); break;
        case KNMTCS_BAR_ROWS: redraw = BarRowsChanged(FI, D); break;
        case KNMTCS_BAR_PT1:
            if (D->CurBar) SetBarEnd(FI, D, D->BarPt1, D->CurBar->Pt1Name, D->CurBar->Pt2Name);
            break;
        case KNMTCS_BAR_PT2:
            if (D->CurBar) SetBarEnd(FI, D, D->BarPt2, D->CurBar->Pt2Name, D->CurBar->Pt1Name);
            break;
        case KNMTCS_BAR_ATTACH: if (D->CurBar) KnmtcsSetName(D->CurBar->AttachName, D->BarAttach.Name); break;
        case KNMTCS_CONSTRAINT_ROWS: redraw = ConstraintRowsChanged(FI, D); break;
        case KNMTCS_CONSTRAINT_KIND:
            if (c) {
                c->Type = D->ConstraintKind.Selected;
                // These are Bar-Crv Distance, Bar-Srf Distance and Tangency. The message does not
                // undo the choice: the kind has already been stored.
                if (c->Type == 6 || c->Type == 7 || c->Type == 10)
                    KelmoMdlrDllPrintf(FI, 2, "Constraint type not supported.\n");
            }
            break;
        case KNMTCS_ELEMENT1:
            if (c) SetElement(FI, D, D->Element1, D->Element2.Selected, c->Elem1Name);
            break;
        case KNMTCS_ELEMENT2:
            if (c) SetElement(FI, D, D->Element2, D->Element1.Selected, c->Elem2Name);
            break;
        case KNMTCS_DIST_TO_CRV_SRF: if (c) c->DistToCrvSrf = D->DistToCrvSrf; break;
        case KNMTCS_CONSTRAINT_VALUE: if (c) c->Value = D->ConstraintValue; break;
        case KNMTCS_SOLVE: KnmtcsSolve(FI, D); break;
        case KNMTCS_SOL_SET:
            // Another solution set is shown from its first point, since the previous point number
            // belonged to a different set.
            D->SolSetPt = 0;
            if (D->Solution != nullptr) KnmtcsEvalSolution(FI, D, D->SolSet, 0);
            break;
        case KNMTCS_SOL_SET_PT: if (D->Solution != nullptr) KnmtcsStepSolution(FI, D); break;
        default: break;
    }
    if (redraw)
        KnmtcsDisplay(FI, D, nullptr, nullptr, false);
}

void RepairName(VrnMdlrFuncInfoStruct *FI, char *Field)
{
    if (Field[0] == '\0')
        return;
    // Checks a link read from a saved mechanism against the names of the scene's objects. An empty
    // answer from KnmtcsRepairLinkedName leaves the field as it was; otherwise the field is
    // overwritten and the user told.
    VrnDspBsList<VPObjectStruct *> objs(5);
    KelmoMdlrDllGetSceneGeometryObjects(FI, &objs, true, false, true);
    std::vector<std::string> names;
    for (uint32_t i = 0; i < objs.GetNumItems(); ++i)
        names.emplace_back(objs[i]->ObjName != nullptr ? objs[i]->ObjName : "");
    const std::string fixed = KnmtcsRepairLinkedName(Field, names);
    if (!fixed.empty()) {
        KelmoMdlrDllPrintf(FI, 1, "Linked object \"%s\" not found and replaced by \"%s\".\n", Field, fixed.c_str());
        KnmtcsSetName(Field, fixed.c_str());
    }
}

// Rebuilds the lists from three text attributes of the result object. A missing attribute leaves
// its list as it was, which is empty because VrnMdlrKinematics calls ClearLists before.
void ReadResult(VrnMdlrFuncInfoStruct *FI, VrnMdlrKinematicsLclClass *D)
{
    VPObjectStruct *obj = KelmoMdlrDllGetObjByName(FI, FI->ResultName, 2, false);
    if (obj == nullptr) {
        KelmoMdlrDllPrintf(FI, 1, "Failed to find geometry titled \"%s\".\n", FI->ResultName);
        return;
    }
    // Points and bars can be linked to scene objects, so their readers get the name fixer.
    // Constraints name points and bars of the mechanism itself and are read without it.
    const KnmtcsNameFixer fix = [FI](char *Field) { RepairName(FI, Field); };
    if (const char *t = AttrIDGetObjectStrAttrib(obj, VRN_MDLR_ATTR_KNMTCS_PTS))
        KnmtcsStrToPoints(t, D->Points, fix);
    if (const char *t = AttrIDGetObjectStrAttrib(obj, VRN_MDLR_ATTR_KNMTCS_BARS))
        KnmtcsStrToBars(t, D->Bars, fix);
    if (const char *t = AttrIDGetObjectStrAttrib(obj, VRN_MDLR_ATTR_KNMTCS_CNSTRNTS))
        KnmtcsStrToConstraints(t, D->Constraints);
    // The grids show the lists read.
    auto fill = [](KelmoMdlrDllListValsClass *Rows, auto &List) {
        // The rows are emptied and refilled in list order, so that row i names entity i again, as
        // RowsChanged requires.
        Rows->Reset(0, VRN_MDLR_NO_EXPR);
        for (uint32_t i = 0; i < List.GetNumItems(); ++i)
            Rows->Insert(static_cast<int>(i), List[i]->Name);
    };
    fill(D->PointRows, D->Points);
    fill(D->BarRows, D->Bars);
    fill(D->ConstraintRows, D->Constraints);
}

} // namespace

VrnMdlrKinematicsLclClass::VrnMdlrKinematicsLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrKitData(FI),
      PointRows(new KelmoMdlrDllListValsClass(VRN_MDLR_STRING_TABLE_EXPR, 0)),
      PointKind(kPointKinds, 0),
      BarRows(new KelmoMdlrDllListValsClass(VRN_MDLR_STRING_TABLE_EXPR, 0)),
      BarPt1(" ", 0), BarPt2(" ", 0),
      ConstraintRows(new KelmoMdlrDllListValsClass(VRN_MDLR_STRING_TABLE_EXPR, 0)),
      ConstraintKind(kConstraintKinds, 0), Element1(" ", 0), Element2(" ", 0),
      CyclicDisplay("Regular;Local Cyclic;Global Cyclic", 0)
{
    // The row lists are pointers already and are passed as they are; the other members are passed
    // by address. KNMTCS_SOLVE has no entry, since ParamChanged takes it as a command and reads no
    // value for it.
    Bind(KNMTCS_POINT_ROWS, PointRows);
    Bind(KNMTCS_POINT_COORDS, &PointCoords);
    Bind(KNMTCS_POINT_KIND, &PointKind);
    Bind(KNMTCS_CENTER, &CenterPoint);
    Bind(KNMTCS_POINT_CRV, &PointCrv);
    Bind(KNMTCS_POINT_SRF, &PointSrf);
    Bind(KNMTCS_POINT_ATTACH, &PointAttach);
    Bind(KNMTCS_BAR_ROWS, BarRows);
    Bind(KNMTCS_BAR_PT1, &BarPt1);
    Bind(KNMTCS_BAR_PT2, &BarPt2);
    Bind(KNMTCS_BAR_ATTACH, &BarAttach);
    Bind(KNMTCS_CONSTRAINT_ROWS, ConstraintRows);
    Bind(KNMTCS_CONSTRAINT_KIND, &ConstraintKind);
    Bind(KNMTCS_ELEMENT1, &Element1);
    Bind(KNMTCS_ELEMENT2, &Element2);
    Bind(KNMTCS_DIST_TO_CRV_SRF, &DistToCrvSrf);
    Bind(KNMTCS_CONSTRAINT_VALUE, &ConstraintValue);
    Bind(KNMTCS_MIN_DOMAIN, &MinDomain);
    Bind(KNMTCS_MAX_DOMAIN, &MaxDomain);
    Bind(KNMTCS_TOLERANCES, &Tolerances);
    Bind(KNMTCS_SOL_SET, &SolSet);
    Bind(KNMTCS_SOL_SET_PT, &SolSetPt);
    Bind(KNMTCS_CYCLIC, &CyclicDisplay);
    Bind(KNMTCS_TRACES, &ShowTraces);
}

// OK and Cancel have released the solution and emptied the lists; whatever
// is left (a panel torn down otherwise) goes here.
VrnMdlrKinematicsLclClass::~VrnMdlrKinematicsLclClass()
{
    ClearLists(this);
    delete PointRows;
    delete BarRows;
    delete ConstraintRows;
}

// Returns the name of choice A if it suits the current constraint beside choice B, or null if not.
// Both count from 1 with 0 as blank, so an element not yet chosen gives a null other, and the
// tests that compare the two are passed over.
const char *KnmtcsCheckElement(VrnMdlrFuncInfoStruct *FI, VrnMdlrKinematicsLclClass *D, int A, int B)
{
    int kind = -1, otherKind = -1;
    const char *name = ElementName(D->PointRows, D->BarRows, A - 1, kind);
    const char *other = ElementName(D->PointRows, D->BarRows, B - 1, otherKind);
    if (name == nullptr || name[0] == '\0' || D->CurConstraint == nullptr)
        return nullptr;
    const char *cname = D->CurConstraint->Name;
    if (other != nullptr && A == B) {
        KelmoMdlrDllPrintf(FI, 1, "Two element in constraint \"%s\" must be different.\n", cname);
        return nullptr;
    }
    const char *broken = nullptr;
    switch (D->CurConstraint->Type) {
        case 1: case 3: case 4: case 13: case 14: case 15: case 16: case 17:
            if (kind != 0)
                broken = "Distance constraint \"%s\" expects points only.\n";
            break;
        case 2: case 10:
            // A point and a bar are accepted in either order: just two of the same kind are
            // refused, and the first one chosen passes whatever it is.
            if (other != nullptr && kind == otherKind)
                broken = D->CurConstraint->Type == 2
                             ? "Distance constraint \"%s\" expects a point and a bar.\n"
                             : "Kinematics: a tangency constraint \"%s\" expects a point and a bar.\n";
            break;
        case 5:
            if (kind != 1)
                broken = "Distance constraint \"%s\" expects bar only.\n";
            break;
        case 8: case 9: case 11:
            if (kind != 1)
                broken = "A parallel/angular/orthogonal constraint \"%s\" expects only bars.\n";
            break;
        // The blank kind, Bar-Crv, Bar-Srf and the separator (0, 6, 7 and 12) have no rule here
        // and accept points and bars alike.
        default: break;
    }
    if (broken != nullptr) {
        // The chosen message serves as the format string, so a message added above must contain
        // exactly one %s, for the constraint's name.
        KelmoMdlrDllPrintf(FI, 1, broken, cname);
        return nullptr;
    }
    return name;
}

void KnmtcsUpdateParams(VrnMdlrFuncInfoStruct *FI, VrnMdlrKinematicsLclClass *D)
{
    // Bars and constraints can be entered once there are two points, and the controls under their
    // grids once there is also a row to edit. With 2 points and no bar, the bar grid is enabled
    // but its end point choices are not.
    const bool P = Rows(D->PointRows) >= 2, B = Rows(D->BarRows) >= 1, C = Rows(D->ConstraintRows) >= 1;
    auto enable = [FI](bool On, int Index) { KelmoMdlrDllEnableInputParameter(FI, On, Index, -1); };
    enable(D->PointKind.Selected == 8, KNMTCS_CENTER);
    enable(D->PointKind.Selected == 6, KNMTCS_POINT_CRV);
    enable(D->PointKind.Selected == 7, KNMTCS_POINT_SRF);
    enable(P, KNMTCS_BAR_ROWS);
    for (int i : {KNMTCS_BAR_PT1, KNMTCS_BAR_PT2, KNMTCS_BAR_ATTACH})
        enable(P && B, i);
    enable(P, KNMTCS_CONSTRAINT_ROWS);
    // The loop relies on the constraint controls having consecutive indices from the kind to the
    // value; a new index placed between them is switched along with them.
    for (int i = KNMTCS_CONSTRAINT_KIND; i <= KNMTCS_CONSTRAINT_VALUE; ++i)
        enable(P && C, i);
    for (int i : {KNMTCS_SOL_SET, KNMTCS_CYCLIC, KNMTCS_TRACES})
        enable(D->Solved != 0, i);
    // The solution is asked for its number of points only if Solved is set, and stepping needs
    // more than one point.
    enable(D->Solved != 0 && UserKnmtcsNumOfSolPts(D->Solution, D->SolSet) > 1, KNMTCS_SOL_SET_PT);
    if (!P)
        return;
    // The blank entry comes first, so row i becomes option i + 1: two points give "
    // ;Point1;Point2" if those are their names. The functions that turn choices into rows subtract
    // this 1.
    std::string options = " ";
    for (int i = 0; i < Rows(D->PointRows); ++i)
        options += std::string(";") + RowText(D->PointRows, i);
    for (VrnMdlrOptionsParamStruct *o : {&D->BarPt1, &D->BarPt2}) {
        // The holder's old strings are freed before they are replaced. Text is set to null as
        // well, so that no pointer to freed memory remains.
        VornFree(o->Options);
        o->Options = VornStrdup(options.c_str());
        VornFree(o->Text);
        o->Text = nullptr;
    }
    KelmoMdlrDllRefreshPanelParams(FI, KNMTCS_BAR_PT1, options.c_str(), D->BarPt1.Selected);
    KelmoMdlrDllRefreshPanelParams(FI, KNMTCS_BAR_PT2, options.c_str(), D->BarPt2.Selected);
    if (!C)
        return;
    // The bars are appended to the string that already holds the points, which yields the
    // numbering that ElementName and ElementChoice count by.
    for (int i = 0; i < Rows(D->BarRows); ++i)
        options += std::string(";") + RowText(D->BarRows, i);
    for (VrnMdlrOptionsParamStruct *o : {&D->Element1, &D->Element2}) {
        VornFree(o->Options);
        o->Options = VornStrdup(options.c_str());
        VornFree(o->Text);
        o->Text = nullptr;
    }
    KelmoMdlrDllRefreshPanelParams(FI, KNMTCS_ELEMENT1, options.c_str(), D->Element1.Selected);
    KelmoMdlrDllRefreshPanelParams(FI, KNMTCS_ELEMENT2, options.c_str(), D->Element2.Selected);
}

int KnmtcsMouseEvent(VrnMdlrMouseEventStruct *Event)
{
    // Data is the function record that VrnMdlrKinematics passed when it registered this handler.
    // Without a panel or this function's own data the handler returns 0 and changes nothing.
    auto *FI = static_cast<VrnMdlrFuncInfoStruct *>(Event->Data);
    if (FI == nullptr || FI->Panel == nullptr)
        return 0;
    auto *D = dynamic_cast<VrnMdlrKinematicsLclClass *>(FI->LclData());
    if (D == nullptr)
        return 0;
    // An event of type 1 with modifier bit 2 set adds a point at the event's coordinates; other
    // events change nothing and still return 1.
    if (Event->Type == 1 && (Event->Modifiers & 2) != 0) {
        const std::string name = KnmtcsNewName("Point");
        // The rows are fetched from the panel before the new one is added, so that it goes after
        // those the panel holds. Row and entity are then both appended at the end, which keeps
        // them one to one.
        KelmoMdlrDllGetInputParameter(FI, KNMTCS_POINT_ROWS, D->PointRows, 0);
        D->PointRows->Insert(D->PointRows->GetLength(), name.c_str());
        auto *p = new KnmtcPointStruct(name.c_str());
        std::memcpy(p->Pos, Event->Coord, sizeof(p->Pos));
        D->Points.Append(p);
        D->CurPoint = p;
        D->Solved = 0;
        PointToParams(FI, D, p);
        KelmoMdlrDllRequestIntermediateUpdate(FI, true);
    }
    return 1;
}

void VrnMdlrKinematics(VrnMdlrFuncInfoStruct *FI)
{
    auto *D = VrnMdlrFrameData<VrnMdlrKinematicsLclClass>(FI, VrnMdlrFrame::Read);
    if (D == nullptr || FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA)
        return;
    // The first run sets up the panel. The lists are emptied before a result is read, because
    // reading fills them, and the controls are blanked afterwards, since nothing is selected yet
    // even when a mechanism was read.
    if (FI->RunCount == 0) {
        KelmoMdlrDllPushMouseEventFunc(FI, KnmtcsMouseEvent, 4291, 2, FI);
        ClearLists(D);
        if (FI->HasResultName())
            ReadResult(FI, D);
        PointToParams(FI, D, nullptr);
        BarToParams(FI, D, nullptr);
        ConstraintToParams(FI, D, nullptr);
    }
    switch (FI->Event) {
        case VRN_MDLR_EVENT_INTERMEDIATE: ParamChanged(FI, D); break;
        case VRN_MDLR_EVENT_OK:
            // The result is made from the lists, so it must be committed before they are cleared.
            // Cancel clears them without committing.
            KnmtcsCommit(FI, D);
            ClearLists(D);
            break;
        case VRN_MDLR_EVENT_CANCEL: ClearLists(D); break;
        default: break;
    }
    // Runs after the event has been handled, so that the enabled controls and the lists of choices
    // match the rows as they are now.
    KnmtcsUpdateParams(FI, D);
}
