// "Graph Select": the handler and the mouse (Ctrl rectangle with its outline,
// Shift sketch).
#include <cassert>
#include <cstring>

#include "KelmoDllGrSelect.h"
#include "VrnMdlrFrameData.h"
#include "KelmoDllGrSelectRegion.h"
#include "VrnMdlrHostWords.h"
#include "prim.h"

namespace
{

// The digit after each colon is that name's initial state, read by SetInitialKinds. A name's
// position counts too, since KindAllowed looks up Options by the index GrSelectKindOption returns;
// a reordered list needs that mapping changed with it.
constexpr const char *kKindNames = "Point:1,Vector:0,CtlPt:1;Plane:0,Poly:1,Curve:1;Surface:1,"
                                   "TrimSrf:1,TriSrf:0;Trivar:1,Multivar:1,String:0;Model:1, "
                                   "VModel:1";

void SetInitialKinds(VrnMdlrMultiOptionsStruct &Kinds)
{
    // The states written after each name's colon, in order.
    int i = 0;
    // "Point:1,Vector:0" gives Options[0] = 1 and Options[1] = 0. Reading c[1] stays inside the
    // text, because at worst it is the terminator, and the option count bounds the writes.
    for (const char *c = kKindNames; *c != '\0' && i < Kinds.NumMultiOptions; c++)
        if (*c == ':')
            Kinds.Options[i++] = c[1] == '1' ? 1 : 0;
}

// The outline shown while a rectangle or sketch is dragged, in world space.
void ShowOutline(VrnMdlrGrSelectLclClass *Data, VPPolygonStruct *Outline)
{
    // Removing the previous outline first leaves one outline on screen instead of a trail of them.
    // The polygon is handed over here, so callers pass one they don't use again.
    KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(Data->FI, true);
    KelmoMdlrDllAddTempDisplayObject(Data->FI, VPGenPOLYLINEObject(Outline), false, 2, 1, true);
    KelmoMdlrDllRequestIntermediateUpdate(Data->FI, false);
}

void ShowRectangle(VrnMdlrGrSelectLclClass *Data)
{
    VornHmgnMatType view, proj, vp, inverse;
    MatGenUnitMat(view);
    MatGenUnitMat(proj);
    KelmoMdlrDllGetViewMat(Data->FI, &view[0][0]);
    KelmoMdlrDllGetProjMat(Data->FI, &proj[0][0]);
    MatMultTwo4by4(vp, view, proj);
    // The inverse takes normalised mouse positions back to world space. If the matrix can't be
    // inverted, the function returns before ShowOutline, so the last outline stays.
    if (!MatInverseMatrix(vp, inverse))
        return;
    const double *a = Data->Corner1, *b = Data->Corner2;
    // The corners run round the perimeter: from (-0.5, -0.5) and (0.5, 0.25) come (-0.5, -0.5),
    // (-0.5, 0.25), (0.5, 0.25), (0.5, -0.5). Another order would draw crossing lines.
    const double screen[4][3] = {{a[0], a[1], 0}, {a[0], b[1], 0}, {b[0], b[1], 0}, {b[0], a[1], 0}};
    double world[4][3];
    for (int i = 0; i < 4; i++)
        MatMultPtby4by4(world[i], screen[i], inverse);
    VPPolygonStruct *outline = PrimGenPolygon4Vrtx(world[0], world[1], world[2], world[3], nullptr,
                                                   nullptr, nullptr);
    if (outline == nullptr)
        return;
    // Closed by a fifth vertex on the first, so the polyline draws all four sides.
    VPVertexStruct *last = outline->PVertex;
    // Stops at the fourth vertex whether the list ends in null or loops back to its first vertex.
    // Appending there also opens a loop, as a polyline needs.
    while (last->Pnext != nullptr && last->Pnext != outline->PVertex)
        last = last->Pnext;
    last->Pnext = VPAllocVertex2(nullptr);
    std::memcpy(last->Pnext->Coord, outline->PVertex->Coord, sizeof last->Pnext->Coord);
    ShowOutline(Data, outline);
}

int Rectangle(VrnMdlrGrSelectLclClass *Data, VrnMdlrMouseEventStruct *Event)
{
    switch (Event->Type) {
    case VRN_MDLR_MOUSE_LEFT_DOWN:
        KelmoMdlrDllCaptureCursorFocus(Data->FI, Event, true);
        Data->Corner1[0] = Event->WinX, Data->Corner1[1] = Event->WinY, Data->Corner1[2] = 0;
        // A click without motion selects at the click, never by an older corner.
        std::memcpy(Data->Corner2, Data->Corner1, sizeof Data->Corner2);
        Data->Dragging = true;
        return 1;
    case VRN_MDLR_MOUSE_LEFT_UP:
        KelmoMdlrDllCaptureCursorFocus(Data->FI, Event, false);
        Data->Dragging = false;
        // The rectangle ends at the last motion's position, as Corner2 isn't taken from the
        // release event.
        GrSelectByRectangle(Data);
        return 1;
    case VRN_MDLR_MOUSE_OTHER:
        // Motion outside a drag is reported as not handled, by returning 0.
        if (!Data->Dragging)
            return 0;
        Data->Corner2[0] = Event->WinX, Data->Corner2[1] = Event->WinY, Data->Corner2[2] = 0;
        ShowRectangle(Data);
        return 1;
    default: return 0;
    }
}

int Sketch(VrnMdlrGrSelectLclClass *Data, VrnMdlrMouseEventStruct *Event)
{
    switch (Event->Type) {
    case VRN_MDLR_MOUSE_LEFT_DOWN:
        KelmoMdlrDllCaptureCursorFocus(Data->FI, Event, true);
        VPFreePolygon(Data->Sketch);
        Data->Sketch = VPAllocPolygon(0, nullptr, nullptr);
        Data->Sketching = true;
        return 1;
    case VRN_MDLR_MOUSE_OTHER: {
        if (!Data->Sketching || Data->Sketch == nullptr)
            return 0;
        // New vertices go in front, so the list runs from the newest point to the oldest. Coord
        // holds the world position that the outline needs.
        VPVertexStruct *v = VPAllocVertex2(Data->Sketch->PVertex);
        v->Coord[0] = Event->Coord[0], v->Coord[1] = Event->Coord[1], v->Coord[2] = 0;
        // The normalised position, for the selection at the release.
        v->Normal[0] = Event->WinX, v->Normal[1] = Event->WinY, v->Normal[2] = 0;
        Data->Sketch->PVertex = v;
        // The outline gets a copy because Data->Sketch goes on growing and is freed separately at
        // the release.
        ShowOutline(Data, VPCopyPolygon(Data->Sketch));
        return 1;
    }
    case VRN_MDLR_MOUSE_LEFT_UP: {
        KelmoMdlrDllCaptureCursorFocus(Data->FI, Event, false);
        Data->Sketching = false;
        if (Data->Sketch == nullptr)
            return 1;
        int count = 0;
        for (VPVertexStruct *v = Data->Sketch->PVertex; v != nullptr; v = v->Pnext, count++) {
            // Moves the sketch from world space to the normalised space that Find's matrices map
            // into. A vertex with Coord (3.2, 1.5) and Normal (0.25, -0.4) ends with Coord (0.25,
            // -0.4, 0) and a zero Normal.
            v->Coord[0] = v->Normal[0], v->Coord[1] = v->Normal[1], v->Coord[2] = 0;
            v->Normal[0] = v->Normal[1] = v->Normal[2] = 0;
        }
        // With fewer than two points the earlier selection is kept and just the outline is
        // removed, which HandToHost does in the other case.
        if (count >= 2)
            GrSelectBySketch(Data);
        else
            KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(Data->FI, true);
        // The region built by GrSelectBySketch borrows this polygon, so it can be freed only after
        // that call has returned.
        VPFreePolygon(Data->Sketch);
        Data->Sketch = nullptr;
        return 1;
    }
    default: return 0;
    }
}

} // namespace

VrnMdlrGrSelectLclClass::VrnMdlrGrSelectLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrLclDataClass(FI), Kinds(kKindNames, 16)
{
    SetInitialKinds(Kinds);
    // Binds parameters 1 to 4, then 6, then 8 to 11. GraphSelect uses the same numbers in its
    // enabling calls and its switch, so a moved parameter must change in both places.
    PointParams(1, &PartialContainment, &EntityKind, &SelectAll, &Kinds);
    ParamPtr[6] = &Action;
    PointParams(8, &AttrType, &AttrName, &OtherName, &AttrValue);
}

VrnMdlrGrSelectLclClass::~VrnMdlrGrSelectLclClass()
{
    VornFree(OtherName);
    VornFree(AttrValue);
    VPFreePolygon(Sketch);
}

int GraphSelectMouse(VrnMdlrMouseEventStruct *Event)
{
    auto *data = static_cast<VrnMdlrGrSelectLclClass *>(Event->Data);
    if (data == nullptr || data->FI == nullptr)
        return 0;
    // Ctrl is tested first, so with both keys held the rectangle wins.
    if ((Event->Modifiers & VRN_MDLR_MOD_CTRL) != 0)
        return Rectangle(data, Event);
    if ((Event->Modifiers & VRN_MDLR_MOD_SHIFT) != 0)
        return Sketch(data, Event);
    return 0;
}

void GraphSelect(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrGrSelectLclClass>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    // The null FI marks data whose mouse handler isn't registered yet, so later runs don't push it
    // again. FI is set before the push because GraphSelectMouse ignores events without it.
    if (FI->RunCount == 0 && data->FI == nullptr) {
        data->FI = FI;
        KelmoMdlrDllPushMouseEventFunc(FI, GraphSelectMouse, VRN_MDLR_MOUSE_EVENT_MASK,
                                       VRN_MDLR_MOD_CTRL | VRN_MDLR_MOD_SHIFT, data);
    }
    // Refreshed on each run, since the mouse code reaches the host through this pointer.
    data->FI = FI;
    const int action = data->Action.GetSelected();
    KelmoMdlrDllEnableInputParameter(FI, action == 0, 7, -1);
    KelmoMdlrDllEnableInputParameter(FI, action == 1, 8, -1);
    KelmoMdlrDllEnableInputParameter(FI, action == 1, 9, -1);
    // The free name is needed only when the attribute name is entry 0, "Other".
    KelmoMdlrDllEnableInputParameter(FI, action == 1 && data->AttrName.GetSelected() == 0, 10, -1);
    KelmoMdlrDllEnableInputParameter(FI, action == 1, 11, -1);
    switch (FI->IntermediateWidgetMajor) {
    case 2: KelmoMdlrDllEnableInputParameter(FI, data->EntityKind.GetSelected() == 0, 3, -1); break;
    case 3: {
        // Cleared whether the option was switched on or off, so switching it off hands the host
        // two empty lists.
        data->Selection.clear();
        if (data->SelectAll) {
            VrnDspBsList<VPObjectStruct *> scene;
            KelmoMdlrDllGetSceneGeometryObjects(FI, &scene, true, false, true);
            for (uint32_t i = 0; i < scene.GetNumItems(); i++)
                if (scene[i] != nullptr && scene[i]->ObjName != nullptr)
                    data->Selection.emplace_back(scene[i]->ObjName, -1);
        }
        VrnDspBsList<VPObjectStruct *> objects;
        VrnDspBsList<VPPolygonStruct *> polygons;
        // Names that no longer resolve are left out of the host's list but stay in Selection until
        // Resolve next runs.
        for (const auto &entry : data->Selection)
            if (VPObjectStruct *obj = KelmoMdlrDllGetObjByName(FI, entry.first.c_str(), 2, true))
                objects.Append(obj);
        KelmoMdlrDllSelectObjects(FI, data->EntityKind.GetSelected(), &objects, &polygons);
        break;
    }
    case 7: GrSelectCopy(FI, data); break;
    case 12: GrSelectSetAttribute(FI, data); break;
    default: break;
    }
}
