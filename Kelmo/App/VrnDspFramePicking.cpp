// Picking in the views and the feedback about the pointer: the pick with
// its selection updates and status line, the mouse record handed to the
// pushed handlers, the hover and pick reports and the highlight.
#include "GlHeaders.h"

#include <cmath>
#include <cstring>

#include "OglWindow.h"
#include "VrnDspFormat.h"
#include "VrnDspFrame.h"
#include "VrnDspFrameTreeStyling.h"
#include "VrnDspOglObjectProps.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnDspPickSelection.h"
#include "VrnDspPickSurface.h"
#include "VrnDspSelectionList.h"
#include "VrnDspStatusBar.h"
#include "VrnDspUtf8Wx.h"
#include "VrnDspWidgetsHost.h"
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

// The mouse record of a pick: its point (on z = 0 under the pointer when
// nothing was hit), parameter values, matrices and the view it came from.
VrnMdlrMouseEventStruct MouseRecordOf(const VrnDspPickRecordStruct &Record,
                                      const VrnDspPickRequest &Request, double Sensitivity,
                                      gr::OglWindow *View)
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

} // namespace

void VrnDspFrameClass::ProcessPick(VrnDspPickRecordStruct *Record, const VrnDspPickRequest &Request,
                                   bool *Handled, gr::OglWindow *View)
{
    Record->Free();
    VornHmgnMatType matrix;
    for (int i = 0; i < 16; i++)
        matrix[i / 4][i % 4] = Request.Matrix[i];
    Record->Construct(Request.X, Request.Y, matrix, Request.Perspective,
                      static_cast<int>(Db.ConfigPanelSettings.SelectableObjectKinds),
                      static_cast<int>(Db.ConfigPanelSettings.SelectableGeometryKinds));
    Db.PickObject(Record);
    if (Request.SelectPolygon && Db.PolygonSelection != nullptr)
        Db.PolygonSelection->Select(*Record, Request.Toggle);
    if (Request.SelectObject)
        SelectPicked(*Record, Request.Toggle);

    // The pushed handlers get the surface point under the pointer by the
    // surface's geometry when the pick gave no parameters; what was picked
    // and selected above, and what the views' own handlers see, stay as the
    // pick found them.
    VrnDspPickRecordStruct underPointer;
    underPointer.Init();
    bool surfaceUnderPointer = false;
    if (!InputStacks.MouseStack().Empty() && LacksSurfaceParameters(*Record)) {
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
    VrnMdlrMouseEventStruct event = MouseRecordOf(surfaceUnderPointer ? underPointer : *Record,
                                                  Request, Db.MouseSense.MouseFactor, View);
    // Handlers pushed by the current panel's function come first; they know
    // their panel by its host interface.
    VrnDspPanelMdlrFuncClass *current = GetCurrentPanel();
    const void *panel = current != nullptr ? static_cast<VrnMdlrPanelInterface *>(current) : nullptr;
    InputDispatchDepth++;
    bool handled = InputStacks.DispatchMouse(event, panel);
    InputDispatchDepth--;
    // The views' own handlers (pushed as functions) come after the stack's.
    for (auto handler = MouseHandlers.rbegin(); handler != MouseHandlers.rend() && !handled;
         ++handler)
        handled = (*handler)(*Record, Request.ButtonCode);
    underPointer.Free();
    if (Handled != nullptr)
        *Handled = handled;
    if (View != nullptr)
        VrnDspViewFrame::SetWindowCursor(kVrnDspCursorArrow, View);
}

void VrnDspFrameClass::SelectPicked(const VrnDspPickRecordStruct &Record, bool Toggle)
{
    const VrnDspPickSelection outcome = VrnDspSelectPicked(Db, Record, Toggle);
    const std::string name = Record.SceneObject != nullptr ? Record.SceneObject->GetName() : "";
    const std::string status = VrnDspPickSelectionStatus(outcome, name);
    if (!status.empty())
        StatusPrintf(0, "%s", status.c_str());
    // The picked object's item is shown in the hierarchy, however deep it
    // lies, unless the user turned that off.
    if (outcome == VrnDspPickSelection::Selected && Db.ConfigPanelSettings.SelectionInHierarchy != 0)
        VrnDspExpandHierarchyToName(this, name);
}

void VrnDspFrameClass::ReportHoverObject(VrnDspDbObjectClass *Object)
{
    const std::string name = Object != nullptr ? Object->GetName() : std::string();
    if (name.empty()) {
        SetStatusMessage("", 0);
        SetStatusMessage("Ready", 1);
        return;
    }
    SetStatusMessage(name, 1);
}

std::string VrnDspPickPositionText(const VrnDspPickRecordStruct &Pick, const std::string &Name)
{
    const double *p = Pick.Point;
    const double *uvw = Pick.Uvw;
    if (std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]) >= kAbsentValue)
        return Name;
    if (!HasParameters(Pick))
        return VrnDspFormatText("%s: XYZ = [%.4f, %.4f, %.4f]", Name.c_str(), p[0], p[1], p[2]);
    if (uvw[2] < kAbsentValue)
        return VrnDspFormatText("%s: XYZ = [%.4f, %.4f, %.4f], UVW = [%.3f, %.3f, %.3f]",
                                Name.c_str(), p[0], p[1], p[2], uvw[0], uvw[1], uvw[2]);
    if (uvw[1] >= kAbsentValue)
        return VrnDspFormatText("%s: XYZ = [%.4f, %.4f, %.4f], T = [%.3f]", Name.c_str(), p[0],
                                p[1], p[2], uvw[0]);
    if (Pick.PolygonId <= 0)
        return VrnDspFormatText("%s: XYZ = [%.4f, %.4f, %.4f], UV = [%.3f, %.3f]", Name.c_str(),
                                p[0], p[1], p[2], uvw[0], uvw[1]);
    return VrnDspFormatText("%s[%d]: XYZ = [%.4f, %.4f, %.4f], UV = [%.3f, %.3f]", Name.c_str(),
                            Pick.PolygonId, p[0], p[1], p[2], uvw[0], uvw[1]);
}

void VrnDspFrameClass::ReportPickPosition(const VrnDspPickRecordStruct *Pick)
{
    if (StatusBar == nullptr || Pick == nullptr) {
        SetStatusMessage("Ready", 1);
        return;
    }
    std::string name;
    if (Pick->SceneObject != nullptr) {
        name = Pick->SceneObject->GetName();
        if (name.empty()) {
            SetStatusMessage("", 0);
            SetStatusMessage("Ready", 1);
            return;
        }
    }
    const std::string text = VrnDspPickPositionText(*Pick, name);
    StatusBar->FitFieldToText(VrnDspUtf8ToWx(text.c_str()), 1);
    SetStatusMessage(text, 1);
}

void VrnDspFrameClass::HighlightInActiveWindow(VrnDspDbObjectClass *Object, int Kind)
{
    gr::OglWindow *view = FindOglWindow(true);
    if (view == nullptr)
        return;
    if (Object == nullptr) {
        view->HighlightObject(false, nullptr, 1);
        return;
    }
    if (Object->KernelObj != nullptr &&
        (VrnDspObjTypeToBit(static_cast<int>(Object->KernelObj->ObjType)) &
         static_cast<int>(Db.ConfigPanelSettings.SelectableGeometryKinds)) == 0)
        return;
    if (!Object->IsVisible())
        return;
    view->HighlightObject(true, Object, Kind);
    RefreshAll();
}
