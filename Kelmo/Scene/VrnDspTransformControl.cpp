// The controller object: its geometry around the controlled objects, its
// placement, its appearance, and choosing a handle.
#include "VrnDspTransformControl.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "VrnDB.h"
#include "VrnDspBindingsPrompts.h"
#include "VrnDspDbAttributes.h"
#include "VrnDspFormat.h"
#include "prim.h"
#include "vp.h"

namespace
{

// Grows Into to enclose Box, skipping a box without dimension or with reversed X limits. While Any
// is false the first box replaces Into, because a zeroed Into would pull in the origin: a box from
// 2 to 5 would otherwise come out as 0 to 5.
void UnionBox(GMBBBboxStruct &Into, const GMBBBboxStruct &Box, bool &Any)
{
    if (Box.Dim <= 0 || Box.Min[0] > Box.Max[0])
        return;
    for (int i = 0; i < 3; i++) {
        Into.Min[i] = Any ? std::min(Into.Min[i], Box.Min[i]) : Box.Min[i];
        Into.Max[i] = Any ? std::max(Into.Max[i], Box.Max[i]) : Box.Max[i];
    }
    Into.Dim = 3;
    Any = true;
}

// The box of a kernel object's geometry mapped by Matrix (its corners).
GMBBBboxStruct MappedBox(const VPObjectStruct *Kernel, VornHmgnMatType Matrix, bool Map)
{
    GMBBBboxStruct box{};
    GMBBComputeBboxObject(Kernel, &box, FALSE); // hidden objects count
    if (!Map || box.Dim <= 0 || box.Min[0] > box.Max[0])
        return box;
    GMBBBboxStruct mapped{};
    bool any = false;
    // The bits of corner choose the limits: corner 5 (binary 101) takes the maximum X, minimum Y
    // and maximum Z. The result encloses the mapped box, not the mapped geometry, so it can be
    // loose: a unit square turned by 45 degrees gives a box about 1.414 wide.
    for (int corner = 0; corner < 8; corner++) {
        const double p[3] = {corner & 1 ? box.Max[0] : box.Min[0],
                             corner & 2 ? box.Max[1] : box.Min[1],
                             corner & 4 ? box.Max[2] : box.Min[2]};
        double q[3];
        MatMultPtby4by4(q, p, Matrix);
        GMBBBboxStruct point{};
        for (int i = 0; i < 3; i++)
            point.Min[i] = point.Max[i] = q[i];
        point.Dim = 3;
        UnionBox(mapped, point, any);
    }
    return mapped;
}

// The tolerance lets a matrix that carries only rounding noise count as unit, which spares
// FitToObjects the corner mapping.
bool IsUnit(VornHmgnMatType M)
{
    return MatIsUnitMatrix(M, 1e-5) != FALSE;
}

// Only the length of Handle is compared, so a part name may carry any suffix after the handle's
// name.
bool Prefix(const char *Name, const char *Handle, bool IgnoreCase)
{
    const size_t n = std::strlen(Handle);
    return IgnoreCase ? strncasecmp(Name, Handle, n) == 0 : std::strncmp(Name, Handle, n) == 0;
}

} // namespace

// Settles the controller kind, measures the objects, then builds the gadget around the measured
// box. The order matters: FitToObjects reads the kind from the first object, and the geometry
// needs the box that FitToObjects leaves behind.
VrnDspDbObjTransCtrlrClass::VrnDspDbObjTransCtrlrClass(const VrnDspDbObjectList &Controlled)
    : VrnDspDbObjectClass(nullptr, kVrnDspDbKindTransCtrl, nullptr, false, true)
{
    const VrnDBClass *db = VrnDspGetDB();
    // The first object's TransformMode gives the kind for the whole list. A zero is replaced by
    // the spatial kind and written back to that object, since FitToObjects would otherwise return
    // at its mode check without measuring anything.
    ControllerMode = Controlled.empty() ? 0 : Controlled.front()->TransformMode;
    if (ControllerMode == 0) {
        ControllerMode = kVrnDspControllerSpatial;
        if (!Controlled.empty())
            Controlled.front()->TransformMode = kVrnDspControllerSpatial;
    }
    FitToObjects(Controlled);
    Objects = Controlled;

    const double minSize = db != nullptr ? db->ConfigPanelSettings.ControllerMinSize : 0.1;
    const double tessellation =
        db != nullptr ? db->ConfigPanelSettings.ControllerRelTessellation : 1.0;
    // The margin goes into a copy, so Box stays tight around the objects. A side of length 4 with
    // a minimum size of 0.1 gets a margin of 1 at each end and becomes 6 long. A flat side of
    // length 0 gets 0.05 at each end, so the gadget still has thickness there.
    GMBBBboxStruct widened = Box;
    for (int i = 0; i < 3; i++) {
        const double margin = std::max((Box.Max[i] - Box.Min[i]) / 4.0, minSize / 2.0);
        widened.Min[i] -= margin;
        widened.Max[i] += margin;
    }
    widened.Dim = 3;
    VPObjectStruct *geometry;
    if (ControllerMode == kVrnDspControllerPlanar)
        geometry = PrimGenTransformController2D(&widened, 1, 1, 1);
    else if (db != nullptr && db->ConfigPanelSettings.ControllerShape == 1)
        geometry = PrimGenTransformControllerSphere(&widened, 1, 1, 1, 1.0, tessellation);
    else
        geometry = PrimGenTransformControllerBox(&widened, 1, 1, 1, 1.0, tessellation);
    // Without geometry the controller still exists with its box, matrix and object list set, but
    // it has no parts to draw or pick.
    if (geometry == nullptr)
        return;
    // Attributes on the top object are propagated by name to the objects below it.
    for (const VornAttribStruct *a = geometry->Attr; a != nullptr; a = a->Pnext)
        AttrPropagateAttr(geometry, AttrGetAttribName(a));
    SetKernelObject(geometry, true);
    VrnDspDbObjectList parts;
    VrnDspDbCollectSubtree(this, parts);
    for (VrnDspDbObjectClass *part : parts) {
        part->NewMark = false;
        part->OglProps.Edit().DrwBBSolid.Value = 1;
        part->OglProps.Edit().DrwBBWrfrm.Value = 0;
        part->OglProps.Edit().DrwSIsos.Value = 0;
        part->OglProps.Edit().DrwKnotLns.Value = 0;
    }
}

// Sets Box in the controller's own frame and Matrix as the map from that frame to the world; the
// two must be read together. An empty list resets the matrix but leaves the old Box in place.
void VrnDspDbObjTransCtrlrClass::FitToObjects(const VrnDspDbObjectList &Controlled)
{
    MatGenUnitMat(Matrix);
    if (Controlled.empty())
        return;
    const int mode = Controlled.front()->TransformMode;
    Box = GMBBBboxStruct{};
    bool any = false;
    VornHmgnMatType view;
    VrnDspOglWindowPropsClass *props = nullptr;
    // Planar kind: the objects are measured in view coordinates, each point going through the
    // object's world matrix first and the view second. The inverse of the view then carries the
    // box back into the world.
    if (mode == kVrnDspControllerPlanar && VrnDspGetFrameHooks().ActiveView(view, &props)) {
        for (VrnDspDbObjectClass *object : Controlled) {
            if (object == nullptr || object->KernelObj == nullptr)
                continue;
            VornHmgnMatType world, combined;
            const bool moved = object->GetWorldMatrix(world);
            if (moved)
                MatMultTwo4by4(combined, world, view);
            UnionBox(Box, MappedBox(object->KernelObj, moved ? combined : view, true), any);
        }
        // The controller faces the viewer.
        MatInverseMatrix(view, Matrix);
        return;
    }
    // A planar controller without an active view also gets past this check and is measured like
    // the spatial kind.
    if (mode != kVrnDspControllerPlanar && mode != kVrnDspControllerSpatial)
        return;
    // A single object keeps its unmapped box and lends the controller its world matrix, so the
    // handles follow the object's own axes. Several objects share one box in world axes instead,
    // and Matrix stays unit.
    if (Controlled.size() == 1) {
        VrnDspDbObjectClass *object = Controlled.front();
        if (object->KernelObj != nullptr) {
            Box = MappedBox(object->KernelObj, Matrix, false);
            object->GetWorldMatrix(Matrix);
        }
        return;
    }
    for (VrnDspDbObjectClass *object : Controlled) {
        if (object == nullptr || object->KernelObj == nullptr)
            continue;
        VornHmgnMatType world;
        object->GetWorldMatrix(world);
        UnionBox(Box, MappedBox(object->KernelObj, world, !IsUnit(world)), any);
    }
}

// Stores the transparency twice for each part concerned: as an attribute on the kernel object, if
// there is one, and as a display property.
void VrnDspDbObjTransCtrlrClass::ApplyAppearance()
{
    const VrnDBClass *db = VrnDspGetDB();
    const double transparency = db != nullptr ? db->ConfigPanelSettings.ControllerTransparency : 0.0;
    // Written as "%f" text, so stored with its six decimals.
    const std::string text = VrnDspFormatText("%f", transparency);
    // For example, 0.12345678 is formatted as 0.123457, and that is the value stored.
    const double value = std::strtod(text.c_str(), nullptr);
    VrnDspDbObjectList parts;
    VrnDspDbCollectSubtree(this, parts);
    for (VrnDspDbObjectClass *part : parts) {
        // Groups between the controller and its leaves are left untouched.
        if (part != this && !part->IsLeaf())
            continue;
        if (part->KernelObj != nullptr)
            AttrIDSetObjectRealAttrib(part->KernelObj, VRN_DSP_ATTR_TRANSPARENCY, value);
        part->OglProps.Edit().ObjTransp.Value = value;
    }
}

// Gives null without a database, without a controller, or when the stored object is of another
// class. The pointer is borrowed; the database keeps ownership, so don't hold it across a reset of
// TransformController.
VrnDspDbObjTransCtrlrClass *VrnDspTransCtrlStateStruct::Controller() const
{
    return Database != nullptr
               ? dynamic_cast<VrnDspDbObjTransCtrlrClass *>(Database->TransformController.get())
               : nullptr;
}

// Only the number of objects is compared, so another list of the same size keeps the present
// geometry and box. Changes made through AddToTransformSet for objects other than cameras, or
// through RemoveFromTransformSet, free the controller, which makes the next call build a new one.
void VrnDspTransCtrlStateStruct::UpdateController(const VrnDspDbObjectList &Objects)
{
    if (Objects.empty() || Database == nullptr)
        return;
    VrnDspDbObjTransCtrlrClass *controller = Controller();
    if (controller == nullptr || controller->Objects.size() != Objects.size()) {
        Database->TransformController.reset();
        auto fresh = std::make_unique<VrnDspDbObjTransCtrlrClass>(Objects);
        fresh->ApplyAppearance();
        controller = fresh.get();
        Database->TransformController = std::move(fresh);
    }
    // Box is in the controller's frame, so its middle must go through the world matrix before it
    // can serve as Centre. Limits of 2 and 6 on X give 4 before mapping.
    const double middle[3] = {(controller->Box.Min[0] + controller->Box.Max[0]) / 2.0,
                              (controller->Box.Min[1] + controller->Box.Max[1]) / 2.0,
                              (controller->Box.Min[2] + controller->Box.Max[2]) / 2.0};
    VornHmgnMatType world;
    controller->GetWorldMatrix(world);
    MatMultPtby4by4(Centre, middle, world);
    // An origin that was chosen at the centre moves along with it; any other user origin stays
    // where it was put.
    if (OriginAtCentre) {
        std::copy(Centre, Centre + 3, UserOrigin);
        UserOriginSet = true;
    }
}

void VrnDspTransCtrlStateStruct::RefitToTransformSet()
{
    if (Database != nullptr && !Database->TransformSetRoot->Children.empty())
        UpdateController(Database->TransformSetRoot->Children);
}

// Renews only the controller's box and matrix. Its geometry, its Objects list and Centre keep
// their values until UpdateController runs.
void VrnDspTransCtrlStateStruct::SetObjects(const VrnDspDbObjectList &Objects)
{
    if (VrnDspDbObjTransCtrlrClass *controller = Controller())
        controller->FitToObjects(Objects);
}

void VrnDspTransCtrlStateStruct::FreeController()
{
    if (Database != nullptr)
        Database->TransformController.reset();
}

void VrnDspTransCtrlStateStruct::SetMode(int NewMode, int Flags, bool X, bool Y, bool Z)
{
    if (Flags & kVrnDspControllerAltFlag) {
        // The prompt starts from the origin already chosen, or from the controller's centre if
        // there is none.
        const double *start = UserOriginSet ? UserOrigin : Centre;
        const std::string initial =
            VrnDspFormatText("%.7g %.7g %.7g", start[0], start[1], start[2]);
        const std::optional<std::string> answer = VrnDspAskText(
            "Set the transformation's origin", "Transformation control center:", initial);
        double p[3];
        // A cancelled prompt or an answer with fewer than three numbers leaves the origin as it
        // was.
        if (answer && std::sscanf(answer->c_str(), "%lf %lf %lf", &p[0], &p[1], &p[2]) == 3) {
            std::copy(p, p + 3, UserOrigin);
            UserOriginSet = true;
            // All three coordinates must lie within 1e-5 of Centre. With a centre of 1 2 3, the
            // answer "1 2 3" ties the origin to the centre for later updates, while "1 2 4" fixes
            // it in place.
            OriginAtCentre = true;
            for (int i = 0; i < 3; i++)
                OriginAtCentre = OriginAtCentre && std::fabs(p[i] - Centre[i]) <= 1e-5;
        }
    } else {
        Mode = NewMode;
        AxisX = X, AxisY = Y, AxisZ = Z;
    }
    if (VrnDspDbObjTransCtrlrClass *controller = Controller())
        controller->ApplyAppearance();
}

// Matches the name without regard to case. The result tells whether a named part was picked, not
// whether a handle matched: an unknown name beginning with R or S returns true and keeps the
// current mode, while other unknown names set the mode to none.
bool VrnDspTransCtrlStateStruct::SelectHandle(const VPObjectStruct *Picked, int Flags)
{
    if (Picked == nullptr || Picked->ObjName == nullptr || Picked->ObjName[0] == '\0')
        return false;
    const char *name = Picked->ObjName;
    struct Handle {
        const char *Name;
        int Mode;
        bool X, Y, Z;
    };
    // In this order: the longer names come before their prefixes.
    static constexpr Handle kHandles[] = {
        {"ROT_X", kVrnDspTransformRotate, true, false, false},
        {"ROT_Y", kVrnDspTransformRotate, false, true, false},
        {"ROT_Z", kVrnDspTransformRotate, false, false, true},
        {"Scale_XYZ", kVrnDspTransformScale, true, true, true},
        {"Scale_X", kVrnDspTransformScale, true, false, false},
        {"Scale_Y", kVrnDspTransformScale, false, true, false},
        {"Scale_Z", kVrnDspTransformScale, false, false, true},
        {"TransScale_XY", kVrnDspTransformTranslate, true, true, false},
        {"TransScale_YZ", kVrnDspTransformTranslate, false, true, true},
        {"TransScale_XZ", kVrnDspTransformTranslate, true, false, true},
        {"TransScale_X", kVrnDspTransformTranslate, true, false, false},
        {"TransScale_Y", kVrnDspTransformTranslate, false, true, false},
        {"TransScale_Z", kVrnDspTransformTranslate, false, false, true}};
    // The first match wins. If TransScale_X were tried before TransScale_XY, a part named
    // TransScale_XY would lose its Y axis.
    for (const Handle &handle : kHandles) {
        if (!Prefix(name, handle.Name, true))
            continue;
        // On a translation handle the modifier means scaling. It is removed from the flags passed
        // on, because SetMode would otherwise open the origin prompt and ignore the new mode and
        // axes.
        if (handle.Mode == kVrnDspTransformTranslate) {
            const bool scale = (Flags & kVrnDspControllerAltFlag) != 0;
            SetMode(scale ? kVrnDspTransformScale : kVrnDspTransformTranslate,
                    Flags & ~kVrnDspControllerAltFlag, handle.X, handle.Y, handle.Z);
        } else {
            SetMode(handle.Mode, Flags, handle.X, handle.Y, handle.Z);
        }
        return true;
    }
    if (name[0] != 'R' && name[0] != 'S')
        SetMode(kVrnDspTransformNone, Flags, false, false, false);
    return true;
}

// The planar counterpart of SelectHandle, with case-sensitive names and no handle that moves along
// Z.
bool VrnDspTransCtrlStateStruct::SelectHandle2D(const VPObjectStruct *Picked, int Flags)
{
    if (Picked == nullptr || Picked->ObjName == nullptr || Picked->ObjName[0] == '\0')
        return false;
    const char *name = Picked->ObjName;
    if (Prefix(name, "ROT_Z", false)) {
        SetMode(kVrnDspTransformRotate, Flags, false, false, true);
    } else if (Prefix(name, "Scale_XYZ", false)) {
        SetMode(kVrnDspTransformScale, Flags, true, true, true);
    } else if (name[0] == 'T') {
        // A name can begin with only one of these two prefixes, so one axis is set. Other names
        // beginning with T leave mode and axes alone.
        const bool x = Prefix(name, "TransScale_X", false);
        const bool y = Prefix(name, "TransScale_Y", false);
        if (x || y) {
            const bool scale = (Flags & kVrnDspControllerAltFlag) != 0;
            SetMode(scale ? kVrnDspTransformScale : kVrnDspTransformTranslate,
                    Flags & ~kVrnDspControllerAltFlag, x, y, false);
        }
    } else if (name[0] != 'R' && name[0] != 'S') {
        SetMode(kVrnDspTransformNone, Flags, false, false, false);
    }
    return true;
}

bool VrnDspTransCtrlStateStruct::SelectHandleOfController(const VPObjectStruct *Picked, int Flags)
{
    const VrnDspDbObjTransCtrlrClass *controller = Controller();
    // Without a controller the kind is 0, which takes the spatial path, so a named part can still
    // set the mode. A kind other than 0, 2 or 3 is refused.
    const int kind = controller != nullptr ? controller->ControllerMode : 0;
    if (kind == 0 || kind == kVrnDspControllerSpatial)
        return SelectHandle(Picked, Flags);
    if (kind == kVrnDspControllerPlanar)
        return SelectHandle2D(Picked, Flags);
    return false;
}
