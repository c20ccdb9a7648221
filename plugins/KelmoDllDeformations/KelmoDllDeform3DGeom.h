// The bend-and-twist controller: a rod through an object's box with an end
// frame at each end, the handles dragged to change it, and the deformation
// through the trivariate swept along the rod. Kernel only, no host.
#ifndef KELMO_DLL_DEFORM_3D_GEOM_H
#define KELMO_DLL_DEFORM_3D_GEOM_H

#include "geom.h"
#include "vp.h"

struct Deform3DEndStruct {
    double BendAmount = 0; // the rod's end tangent is 3 BendAmount long
    double HandleSize = 0;
    double Twist = 0; // degrees
    double T[3] = {1, 0, 0};
    double N[3] = {0, 1, 0};
};

struct Deform3DControllerStruct {
    Deform3DControllerStruct() = default;
    ~Deform3DControllerStruct();
    Deform3DControllerStruct(const Deform3DControllerStruct &) = delete;
    Deform3DControllerStruct &operator=(const Deform3DControllerStruct &) = delete;

    void SetHandleScale(double Scale) { HandleScale = Scale; }
    Deform3DEndStruct &GetEnd(bool Left) { return Left ? this->Left : Right; }
    const double *GetCenter() const { return Center; }
    double GetLength() const { return Length; }

    Deform3DEndStruct Left, Right, SavedLeft, SavedRight;
    VPObjectStruct *LeftObj = nullptr, *RightObj = nullptr; // owned display lists
    double Center[3] = {0, 0, 0}, Axis[3] = {1, 0, 0};
    double SavedCenter[3] = {0, 0, 0}, SavedAxis[3] = {1, 0, 0};
    double Length = 0, SavedLength = 0;
    GMBBBboxStruct BBox = {};
    double HandleScale = 1;
};

// Handle ids as the handle names select them.
enum {
    kDeform3DLeftTH = 1, kDeform3DLeftTC, kDeform3DLeftNH, kDeform3DLeftNC, kDeform3DLeftBH,
    kDeform3DLeftBC, kDeform3DRightTH, kDeform3DRightTC, kDeform3DRightNH, kDeform3DRightNC,
    kDeform3DRightBH, kDeform3DRightBC, kDeform3DLeftO, kDeform3DRightO, kDeform3DCenter
};

// Below this length an object has no extent to deform.
constexpr double kDeform3DMinLength = 1e-12;

// The rest state around Obj's box; false (nothing changed) when the box has
// no extent.
bool Deform3DCtrlInit(Deform3DControllerStruct *C, const VPObjectStruct *Obj);
void Deform3DCtrlSaveState(Deform3DControllerStruct *C);
CagdCrvStruct *Deform3DCtrlRodCurve(const Deform3DControllerStruct *C, bool Refine);
void Deform3DCtrlRebuild(Deform3DControllerStruct *C);
VPObjectStruct *Deform3DCtrlTube(const Deform3DControllerStruct *C);
int Deform3DCtrlHandleId(const char *Name);
void Deform3DCtrlDrag(Deform3DControllerStruct *C, int Id, bool Ctrl, bool Shift, double Dx,
                      double Dy, double Scale, VornHmgnMatType V);
// The controller's own frame (centre at the origin, its axis along x, the
// left end's binormal along z) to the world and back; false when it is singular.
bool Deform3DCtrlFrame(const Deform3DControllerStruct *C, VornHmgnMatType ToWorld,
                       VornHmgnMatType ToLocal);
// A deformed copy of Obj (null when it cannot be made); Obj is kept.
VPObjectStruct *Deform3DCtrlApply(const Deform3DControllerStruct *C, const VPObjectStruct *Obj,
                                  double Smooth);
void Deform3DCtrlCanonical(const Deform3DControllerStruct *C, Deform3DControllerStruct *Copy,
                           VornHmgnMatType Mat);
// The number of swept sections between the ends (the two beyond them not
// counted) for a twist difference of Twist degrees.
int Deform3DSectionCount(double Twist);
// The trivariate swept along the rod of C (in its canonical frame), over
// the cube of side Length about the origin; null when it cannot be made.
TrivTVStruct *Deform3DSweptTV(const Deform3DControllerStruct *C);
VPObjectStruct *Deform3DGeomFFD(const VPObjectStruct *Obj, const Deform3DControllerStruct *C);
void Deform3DArcballVec(double X, double Y, double Vec[3]);
void Deform3DArcballRot(const double Vec[3], VornHmgnMatType Mat);

#endif
