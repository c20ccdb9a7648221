// The auxetic tile: a joint per face, set one face at a time; each face
// keeps its own record and the kernel always gets all six.
#include <cstring>

#include "KelmoDllMicroTiles.h"
#include "user_micro.h"

using namespace MicroTiles;

namespace
{

enum Param { kFace = 1, kOutJoint, kJointDiam, kPoisson, kCircular, kClip, kFlexible, kShift };
constexpr int kFaces = 6; // XMin .. ZMax; index 6 is All

class VrnMdlrAuxeticTileLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrAuxeticTileLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI), Face("XMin;XMax;YMin;YMax;ZMin;ZMax;All", 0)
    {
        ParamPtr[kFace] = &Face;
        ParamPtr[kOutJoint] = &HasOutJoint;
        ParamPtr[kJointDiam] = &InnerJointDiameter;
        ParamPtr[kPoisson] = &PoissonRatio;
        ParamPtr[kCircular] = &CircularBars;
        ParamPtr[kClip] = &FlexClipRatio;
        ParamPtr[kFlexible] = &FlexibleJoints;
        ParamPtr[kShift] = &XYShift;
    }

    VrnMdlrOptionsParamStruct Face;
    int HasOutJoint = 1;
    double InnerJointDiameter = 0.15, PoissonRatio = 0;
    int CircularBars = 1;
    double FlexClipRatio = 0.15;
    int FlexibleJoints = 1;
    double XYShift = 0;
    UserMicroAuxeticPrmStruct Records[kFaces] = {};
};

void StoreFace(const VrnMdlrAuxeticTileLclClass &D, UserMicroAuxeticPrmStruct &R)
{
    std::memset(&R, 0, sizeof(R));
    R.HasOutJoint = D.HasOutJoint;
    R.InnerJointDiam = D.InnerJointDiameter;
    R.PoissonRatio = D.PoissonRatio;
}

void LoadFace(VrnMdlrAuxeticTileLclClass &D, const UserMicroAuxeticPrmStruct &R)
{
    D.HasOutJoint = R.HasOutJoint;
    D.InnerJointDiameter = R.InnerJointDiam;
    D.PoissonRatio = R.PoissonRatio;
}

} // namespace

void VrnMdlrMicroAuxeticTile(VrnMdlrFuncInfoStruct *FI)
{
    auto *d = VrnMdlrFrameData<VrnMdlrAuxeticTileLclClass>(FI, VrnMdlrFrame::NotCancel);
    if (d == nullptr)
        return;
    if (FI->RunCount == 0) {
        KelmoMdlrDllSetRealInputDomain(FI, 0, kInfinity, kJointDiam, -1);
        KelmoMdlrDllSetRealInputDomain(FI, 0, 0.5, kClip, -1);
        for (UserMicroAuxeticPrmStruct &r : d->Records)
            StoreFace(*d, r);
    }
    const int f = d->Face.GetSelected();
    if (f >= 0 && f < kFaces) {
        if (FI->IntermediateWidgetMajor == kFace) {
            LoadFace(*d, d->Records[f]);
            KelmoMdlrDllSetInputParameters(FI);
        }
        else
            StoreFace(*d, d->Records[f]);
    }
    else if (f == kFaces) {
        for (UserMicroAuxeticPrmStruct &r : d->Records)
            StoreFace(*d, r);
    }
    else
        KelmoMdlrDllStatusPrintf(FI, 0, "MicroTileFace: Invalid micro tile face.  Only\n   XMin, "
                                        "XMax, YMin, YMax, ZMin, ZMax are allowed.");
    const char *err = nullptr;
    const UserMicroAuxeticPrmStruct *r = d->Records;
    VPObjectStruct *tile = UserMicroAuxeticTile(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5],
                                                d->CircularBars, d->FlexClipRatio,
                                                d->FlexibleJoints, d->XYShift, &err);
    Insert(FI, tile, err, true);
}
