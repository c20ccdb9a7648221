// The interaction object; see the header.
#include "VrnDspInteraction.h"

#include <cstring>

#include "VrnDB.h"
#include "VrnDspOglObjectProps.h"
#include "VrnDspPickSurface.h"
#include "VrnDspSelectionList.h"
#include "geom.h"
#include "vp.h"

namespace
{

constexpr double kAbsentValue = 1e6;

// How many of the pick's parameter values the picked kernel object's type
// has: one for a curve, two for surfaces, three for trivariates.
int ParameterCount(const VPObjectStruct *Object)
{
    if (Object == nullptr)
        return 0;
    switch (Object->ObjType) {
    case VP_OBJ_CURVE:
        return 1;
    case VP_OBJ_SURFACE:
    case VP_OBJ_TRIMSRF:
    case VP_OBJ_TRISRF:
    case VP_OBJ_MODEL:
        return 2;
    case VP_OBJ_TRIVAR:
    case VP_OBJ_VMODEL:
        return 3;
    default:
        return 0;
    }
}

bool HasParameters(const VrnDspPickRecordStruct &Record)
{
    return Record.Uvw[0] < kAbsentValue;
}

// A pick that leaves the pushed handlers without the surface parameters
// under the pointer: nothing hit (between the isolines of a surface drawn as
// wires), or a surface hit along its lines or points, whose parameters are
// not measured (only faces drawn solid give them).
bool LacksSurfaceParameters(const VrnDspPickRecordStruct &Record)
{
    if (Record.SceneObject == nullptr)
        return true;
    const VPObjectStruct *object = Record.Object;
    if (object == nullptr || (!VP_IS_SRF_OBJ(object) && !VP_IS_TRIMSRF_OBJ(object)))
        return false;
    const VrnDspOglObjectPropsClass &props = Record.SceneObject->OglProps;
    return !(props.DrwPgns.GetValue() && props.DrwSolid.GetValue() && Record.Polygon != nullptr);
}

} // namespace

VrnMdlrMouseEventStruct VrnDspMouseRecordOf(const VrnDspPickRecordStruct &Record,
                                            const VrnDspPickRequest &Request, double Sensitivity,
                                            void *View)
{
    VrnMdlrMouseEventStruct event{};
    event.WinX = Request.X;
    event.WinY = Request.Y;
    std::memcpy(event.ViewMat, Record.Matrix, sizeof(event.ViewMat));
    VornHmgnMatType matrix, inverse;
    std::memcpy(matrix, Record.Matrix, sizeof(matrix));
    if (Record.SceneObject != nullptr) {
        for (int i = 0; i < 3; i++)
            event.Coord[i] = Record.Point[i];
        const int count = HasParameters(Record) ? ParameterCount(Record.Object) : 0;
        for (int i = 0; i < count; i++)
            event.UV[i] = static_cast<float>(Record.Uvw[i]);
        event.PObj = Record.Object;
        event.PPoly = Record.Polygon;
    } else {
        event.InvViewMatValid = MatInverseMatrix(matrix, inverse) ? 1 : 0;
        if (event.InvViewMatValid) {
            std::memcpy(event.InvViewMat, inverse, sizeof(event.InvViewMat));
            // The ray under the pointer through two depths, each divided by
            // its w: a direction mapped as a vector is the ray's only for an
            // affine projection.
            const double nearEnd[3] = {Request.X, Request.Y, -1.0};
            const double farEnd[3] = {Request.X, Request.Y, 1.0};
            double point[3], far[3], direction[3];
            MatMultPtby4by4(point, nearEnd, inverse);
            MatMultPtby4by4(far, farEnd, inverse);
            for (int i = 0; i < 3; i++)
                direction[i] = far[i] - point[i];
            const VornPlaneType plane = {0.0, 0.0, 1.0, 0.0};
            if (GMPointFromLinePlane(point, direction, plane, event.Coord, nullptr))
                event.Coord[2] = 0.0;
            else
                event.Coord[0] = event.Coord[1] = event.Coord[2] = 0.0;
        }
    }
    for (int i = 0; i < 3; i++)
        event.ScaledCoord[i] = event.Coord[i] * Sensitivity;
    event.Modifiers = Request.Modifiers;
    event.Type = Request.ButtonCode;
    event.Window = View;
    return event;
}

void VrnDspInteractionClass::ProcessPick(VrnDspPickRecordStruct *Record,
                                         const VrnDspPickRequest &Request, bool *Handled,
                                         gr::OglWindow *View)
{
    VrnDspPickInScene(Db, Record, Request);
    if (Request.SelectObject)
        SelectPicked(*Record, Request.Toggle);

    // The stacks' handlers get the surface point under the pointer by the
    // surface's geometry when the pick gave no parameters; what was picked
    // and selected above, and what the views' own handlers see, stay as the
    // pick found them.
    VrnDspPickRecordStruct underPointer;
    underPointer.Init();
    bool surfaceUnderPointer = false;
    if (!InputStacks.MouseStack().Empty() && LacksSurfaceParameters(*Record)) {
        VornHmgnMatType matrix;
        for (int i = 0; i < 16; i++)
            matrix[i / 4][i % 4] = Request.Matrix[i];
        underPointer.Construct(Request.X, Request.Y, matrix, Request.Perspective,
                               static_cast<int>(Db.ConfigPanelSettings.SelectableObjectKinds),
                               static_cast<int>(Db.ConfigPanelSettings.SelectableGeometryKinds));
        surfaceUnderPointer = VrnDspPickSurfaceUnderRay(Db, &underPointer);
        // The pointer just off a surface's edge meets no surface there, while
        // its lines are hit within the pick distance (in front of any other
        // surface the ray meets): the parameters of the point hit.
        const bool lineInFront = surfaceUnderPointer && Record->SceneObject != nullptr &&
                                 Record->SceneObject != underPointer.SceneObject &&
                                 Record->Depth > underPointer.Depth;
        if ((!surfaceUnderPointer || lineInFront) && Record->SceneObject != nullptr) {
            VrnDspPickRecordStruct onLine;
            onLine.Init();
            onLine.CopyFrom(*Record);
            if (VrnDspPickSurfaceParamsOfHit(&onLine)) {
                underPointer.Free();
                underPointer.MoveFrom(onLine);
                surfaceUnderPointer = true;
            }
            onLine.Free();
        }
    }
    VrnMdlrMouseEventStruct event = VrnDspMouseRecordOf(
        surfaceUnderPointer ? underPointer : *Record, Request, Db.MouseSense.MouseFactor, View);
    // Handlers pushed by the current panel's function come first; they know
    // their panel by its host interface.
    const void *panel = CurrentPanel ? CurrentPanel() : nullptr;
    DispatchDepth++;
    bool handled = InputStacks.DispatchMouse(event, panel);
    DispatchDepth--;
    // The views' own handlers come after the stack's.
    if (!handled)
        handled = OfferToHandlers(*Record, Request.ButtonCode);
    underPointer.Free();
    if (Handled != nullptr)
        *Handled = handled;
}

void VrnDspInteractionClass::SelectPicked(const VrnDspPickRecordStruct &Record, bool Toggle)
{
    const VrnDspPickSelection outcome = ApplySelection(Record, Toggle);
    // The picked object's item is shown in the hierarchy, however deep it
    // lies, unless the user turned that off.
    if (outcome == VrnDspPickSelection::Selected && Record.SceneObject != nullptr &&
        Db.ConfigPanelSettings.SelectionInHierarchy != 0 && OnSelected)
        OnSelected(Record.SceneObject->GetName());
}

bool VrnDspInteractionClass::HasMouseHandlers() const
{
    return !InputStacks.MouseStack().Empty() || VrnDspViewInput::HasMouseHandlers();
}

bool VrnDspInteractionClass::CallKeyboardHandlers(int Key, int UniChar, int Modifiers)
{
    DispatchDepth++;
    const bool handled = InputStacks.CallKeyboardHandlers(Key, UniChar, Modifiers);
    DispatchDepth--;
    return handled;
}

void VrnDspInteractionClass::DispatchGenericEvent(void *Record, gr::OglWindow *)
{
    DispatchDepth++;
    InputStacks.DispatchGeneric(static_cast<VrnMdlrGenericEventStruct *>(Record),
                                VrnMdlrGetSpatialCursorHost());
    DispatchDepth--;
}
