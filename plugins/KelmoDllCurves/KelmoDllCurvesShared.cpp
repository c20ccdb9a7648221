// Routines every group of the curve plug-in uses: inserting results,
// reading object parameters, copying table points into curves, and the
// Ctrl+Shift dragging of control points.
#include <cmath>
#include <string>

#include "KelmoDllCurves.h"
#include "VrnMdlrHostWords.h"

namespace
{

constexpr int kGeometryWholeHierarchy = 2050;

void SetBoolProp(VrnMdlrFuncInfoStruct *FI, VrnDspOglObjectPropsClass *Props, const char *Name,
                 bool Value)
{
    KelmoMdlrDllSetOGLProp(FI, Props, Name, VRN_MDLR_OGL_PROP_BOOL, &Value);
}

} // namespace

void VrnMdlrCrvInsertObj(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *Name)
{
    // A null result still clears what the panel showed.
    if (!VrnMdlrInsertResult(FI, Obj, Name))
        VrnMdlrClearResult(FI);
}

void VrnMdlrCrvInsertNewCurve(VrnMdlrFuncInfoStruct *FI, CagdCrvStruct *Crv, const char *Name)
{
    // Name is often the panel's own name text, which the insertion may read
    // back from the panel and replace: the inserted object is looked up by
    // a copy.
    const std::string name = Name != nullptr ? Name : "";
    VrnMdlrCrvInsertObj(FI, VPGenCRVObject(Crv), Name);
    if (name.empty())
        return;
    VPObjectStruct *inserted =
        KelmoMdlrDllGetObjByName(FI, name.c_str(), kGeometryWholeHierarchy, false);
    if (inserted == nullptr)
        return;
    VrnDspOglObjectPropsClass *props = KelmoMdlrDllGetObjectOGLProps(FI, inserted);
    if (props == nullptr)
        return;
    if (FI->Event == VRN_MDLR_EVENT_INTERMEDIATE) {
        SetBoolProp(FI, props, "DrwCtMsh", true);
    } else {
        SetBoolProp(FI, props, "LstNeedsUpd", true);
        SetBoolProp(FI, props, "DrwCtMsh", false);
    }
}

void VrnMdlrCrvInsertSymbResult(VrnMdlrFuncInfoStruct *FI, CagdCrvStruct *Crv, const char *Name)
{
    VrnMdlrCrvInsertObj(FI, VPGenCRVObject(Crv), Name);
}

void VrnMdlrCrvInsertOrReport(VrnMdlrFuncInfoStruct *FI, CagdCrvStruct *Crv, const char *Name,
                              const char *Failure)
{
    VrnMdlrInsertOrReport(FI, Crv != nullptr ? VPGenCRVObject(Crv) : nullptr, Name, Failure);
}

// The host hands a curve (surface) parameter over as the curve (surface)
// record itself, already checked.
const CagdCrvStruct *VrnMdlrCrvOfParam(const VrnMdlrObjParamStruct &Param)
{
    return static_cast<const CagdCrvStruct *>(Param.GetObj());
}

const CagdSrfStruct *VrnMdlrSrfOfParam(const VrnMdlrObjParamStruct &Param)
{
    return static_cast<const CagdSrfStruct *>(Param.GetObj());
}

bool VrnMdlrCrvIsEditable(VrnMdlrFuncInfoStruct *FI, const CagdCrvStruct *Crv)
{
    if (Crv != nullptr && (CAGD_IS_BEZIER_CRV(Crv) || CAGD_IS_BSPLINE_CRV(Crv)))
        return true;
    // A power-basis curve from the panel is the user's input, not a fault of
    // the program: say so and go on.
    KelmoMdlrDllStatusPrintf(FI, 0, "Only Bezier or B-spline curves.");
    return false;
}

int VrnMdlrCrvNearestCtlPt(const double Coord[3], KelmoMdlrDllListValsClass *Table)
{
    const int n = Table->GetLength();
    if (n <= 0)
        return -1;
    const CagdPointType ptype = Table->GetCtlPt(0)->PtType;
    int best = -1;
    double bestDist = 0;
    for (int i = 0; i < n; i++) {
        // The coordinates as stored, read with the first point's type.
        double e3[4] = {}; // weight slot first
        CagdCoercePointsTo(e3, CAGD_PT_E3_TYPE, Table->GetCtlPt(i)->Coords, ptype);
        const double d = (e3[1] - Coord[0]) * (e3[1] - Coord[0]) +
                         (e3[2] - Coord[1]) * (e3[2] - Coord[1]) +
                         (e3[3] - Coord[2]) * (e3[3] - Coord[2]);
        if (best < 0 || d < bestDist) {
            best = i;
            bestDist = d;
        }
    }
    return best;
}

void VrnMdlrCrvCopyCtlPts(CagdCrvStruct *Crv, KelmoMdlrDllListValsClass *Table)
{
    const CagdPointType ptype = Crv->PType;
    const bool rational = CAGD_IS_RATIONAL_PT(ptype);
    const int coords = CAGD_NUM_OF_PT_COORD(ptype);
    for (int i = 0; i < Crv->Length && i < Table->GetLength(); i++) {
        // Every point's stored coordinates are read with the curve's type.
        const double *values = Table->GetCtlPt(i)->Coords;
        for (int j = rational ? 0 : 1; j <= coords; j++)
            Crv->Points[j][i] = values[j];
    }
}

int VrnMdlrCrvCompareReals(const void *A, const void *B)
{
    const double a = *static_cast<const double *>(A), b = *static_cast<const double *>(B);
    return a > b ? 1 : (a < b ? -1 : 0);
}

namespace
{

// Puts the table's point Index at the event's position, keeping its weight.
void MoveDraggedPoint(VrnMdlrFuncInfoStruct *FI, const VrnMdlrMouseEventStruct *Event,
                      KelmoMdlrDllListValsClass *Table, int Index)
{
    if (Index < 0 || Index >= Table->GetLength())
        return;
    CagdCtlPtStruct point = *Table->GetCtlPt(Index);
    point.Attr = nullptr;
    const double weight = CAGD_IS_RATIONAL_PT(point.PtType) ? point.Coords[0] : 1.0;
    const int coords = CAGD_NUM_OF_PT_COORD(point.PtType);
    for (int j = 0; j < 3 && j < coords; j++)
        point.Coords[j + 1] = Event->Coord[j] * weight;
    Table->SetCtlPt(Index, &point);
    KelmoMdlrDllRequestIntermediateUpdate(FI, true);
}

} // namespace

int VrnMdlrCrvDragCtlPts(VrnMdlrFuncInfoStruct *FI, VrnMdlrMouseEventStruct *Event,
                         KelmoMdlrDllListValsClass *Table, const VrnMdlrCrvDragState &State)
{
    const int both = VRN_MDLR_MOD_CTRL | VRN_MDLR_MOD_SHIFT;
    if ((Event->Modifiers & both) != both) {
        State.PickFilters->Restore(FI);
        return false;
    }
    VrnMdlrPickFilters &filters = *State.PickFilters;
    if (!*State.Dragging)
        filters.Narrow(FI, VRN_MDLR_KIND_TEMPORARY, 1);
    const auto narrowWhileDragging = [&] {
        filters.Narrow(FI, filters.Kind(), filters.Geom() & ~kCrvCurveGeomBit);
    };
    switch (Event->Type) {
    case VRN_MDLR_MOUSE_LEFT_DOWN: {
        const VPObjectStruct *picked = Event->PObj;
        if (picked == nullptr || !VP_IS_POLY_OBJ(picked) || !VP_IS_POINTLIST_OBJ(picked))
            return false;
        const int index = VrnMdlrCrvNearestCtlPt(Event->Coord, Table);
        if (index < 0)
            return false;
        KelmoMdlrDllCaptureCursorFocus(FI, Event, true);
        narrowWhileDragging();
        *State.PickedIndex = index;
        *State.Dragging = true;
        return true;
    }
    case VRN_MDLR_MOUSE_LEFT_UP:
        if (!*State.Dragging)
            return false;
        // The point ends where the button is let go: the view may have
        // merged the last motion into the release.
        MoveDraggedPoint(FI, Event, Table, *State.PickedIndex);
        KelmoMdlrDllCaptureCursorFocus(FI, Event, false);
        *State.Dragging = false;
        *State.PickedIndex = -1;
        filters.Restore(FI);
        return true;
    case VRN_MDLR_MOUSE_OTHER: {
        const int index = *State.PickedIndex;
        if (!*State.Dragging || index < 0 || index >= Table->GetLength())
            return false;
        narrowWhileDragging();
        MoveDraggedPoint(FI, Event, Table, index);
        return true;
    }
    default: return false;
    }
}
