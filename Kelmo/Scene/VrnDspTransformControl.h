// The transform controller: a scene object (kind 1024) whose geometry is the
// kernel's handle gadget around the bounding box of the objects in the
// interactive-transformation set, and the state of a drag on it. Picking a
// handle chooses the mode and axes; a drag turns mouse motion into a step
// that is snapped to the configured steps and reported in the status line.
#ifndef VRN_DSP_TRANSFORM_CONTROL_H
#define VRN_DSP_TRANSFORM_CONTROL_H

#include <string>

#include "VrnDspDbObject.h"
#include "geom.h"

class VrnDBClass;

// The controller's modes are the transform kinds, VrnDspTransformMode.
// Controller kinds (the first controlled object's TransformMode).
inline constexpr int kVrnDspControllerPlanar = 2;
inline constexpr int kVrnDspControllerSpatial = 3;
// The modifier value that turns a translation handle into scaling, or asks
// for the transformation's origin on the other handles.
inline constexpr int kVrnDspControllerAltFlag = 2;

class VrnDspDbObjTransCtrlrClass : public VrnDspDbObjectClass
{
  public:
    // The controller of Objects (not owned), its geometry built around them.
    explicit VrnDspDbObjTransCtrlrClass(const VrnDspDbObjectList &Objects);
    // Resets the matrix and measures the objects: the box, and the matrix
    // that places the controller (the view's inverse for the planar kind,
    // the single object's world matrix for the spatial kind).
    void FitToObjects(const VrnDspDbObjectList &Objects);
    // The configured transparency on the controller and every part.
    void ApplyAppearance();

    int ControllerMode = kVrnDspControllerSpatial;
    GMBBBboxStruct Box{};
    VrnDspDbObjectList Objects;
};

struct VrnDspTransCtrlStateStruct {
    explicit VrnDspTransCtrlStateStruct(VrnDBClass *Owner) : Database(Owner) {}

    // The controller in the database, or null.
    VrnDspDbObjTransCtrlrClass *Controller() const;
    // Makes (or remakes, when the number of objects changed) the controller
    // and takes its centre; nothing for an empty list.
    void UpdateController(const VrnDspDbObjectList &Objects);
    // UpdateController with the database's transformation set, when it holds objects.
    void RefitToTransformSet();
    void SetObjects(const VrnDspDbObjectList &Objects);
    void FreeController();
    // Flags with kVrnDspControllerAltFlag ask for the origin (a point dialog)
    // and keep mode and axes; otherwise mode and axes are set.
    void SetMode(int NewMode, int Flags, bool X, bool Y, bool Z);
    // By the picked part's name; false without an object or a name.
    bool SelectHandle(const VPObjectStruct *Picked, int Flags);
    bool SelectHandle2D(const VPObjectStruct *Picked, int Flags);
    // The controller's kind decides: spatial (0 or 3) or planar (2).
    bool SelectHandleOfController(const VPObjectStruct *Picked, int Flags);
    // Mouse motion (Dx right, Dy up, in pixels) turned into a step of the
    // current mode; ViewMatrix in the kernel's layout. False in mode 0.
    bool DragToTransform(double Dx, double Dy, double DepthFactor, double Sensitivity,
                         const VornHmgnMatType ViewMatrix, double ViewScale, int *AxisCount,
                         double Vector[3], double *Angle);
    // One drag step: accumulates, snaps, turns Vector / Angle into the change
    // of the applied amounts and shows the status text, which it returns.
    // A button-down code starts the drag; an up code only returns.
    std::string DragStep(int MouseEvent, int StepMode, bool LengthSnap, double Vector[3],
                         double *Angle);

    double Applied[3] = {0.0, 0.0, 0.0};
    double Raw[3] = {0.0, 0.0, 0.0};
    double AppliedAngle = 0.0;
    double RawAngle = 0.0;
    double Centre[3] = {0.0, 0.0, 0.0};
    int Mode = kVrnDspTransformNone;
    bool AxisX = false, AxisY = false, AxisZ = false;
    bool OriginAtCentre = false;
    double UserOrigin[3] = {0.0, 0.0, 0.0};
    bool UserOriginSet = false;
    // Cleared while a drag hides the controller (a configuration option).
    bool ControllerVisible = true;
    VrnDBClass *Database;
};

// Scale factors never reach zero or below: a fast drag would otherwise put a
// logarithm of a non-positive number into a matrix.
inline constexpr double kVrnDspMinScaleFactor = 1e-6;

#endif
