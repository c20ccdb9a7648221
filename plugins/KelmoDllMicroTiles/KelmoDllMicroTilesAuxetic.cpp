// The auxetic tile: a joint per face, set one face at a time; each face
// keeps its own record and the kernel always gets all six.
#include "KelmoDllMicroTiles.h"
#include "user_micro.h"

using namespace MicroTiles;

namespace
{

// The numbering starts at 1 and follows the argument order of PointParams in the constructor;
// ranges and the changed-widget test use these numbers, so the two lists must be changed together.
enum Param { kFace = 1, kOutJoint, kJointDiam, kPoisson, kCircular, kClip, kFlexible, kShift };
constexpr int kFaces = 6; // XMin .. ZMax; index 6 is All

class VrnMdlrAuxeticTileLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrAuxeticTileLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI), Face("XMin;XMax;YMin;YMax;ZMin;ZMax;All", 0)
    {
        PointParams(kFace, &Face, &HasOutJoint, &InnerJointDiameter, &PoissonRatio, &CircularBars,
                    &FlexClipRatio, &FlexibleJoints, &XYShift);
    }

    VrnMdlrOptionsParamStruct Face;
    int HasOutJoint = 1;
    double InnerJointDiameter = 0.15, PoissonRatio = 0;
    int CircularBars = 1;
    double FlexClipRatio = 0.15;
    int FlexibleJoints = 1;
    double XYShift = 0;
    // Zeroed until the first run fills all six from the panel; after that they, not the panel's
    // joint values, are what the builder reads.
    UserMicroAuxeticPrmStruct Records[kFaces] = {};
};

using Panel = VrnMdlrAuxeticTileLclClass;
using Record = UserMicroAuxeticPrmStruct;
// Only these three values differ per face. The bar, clip, flexible joint and shift values are
// shared by the whole tile and go straight to the builder.
constexpr auto kFaceFields =
    std::tuple{FaceField{&Panel::HasOutJoint, &Record::HasOutJoint},
               FaceField{&Panel::InnerJointDiameter, &Record::InnerJointDiam},
               FaceField{&Panel::PoissonRatio, &Record::PoissonRatio}};

void StoreFace(const Panel &D, Record &R)
{
    StoreFields(D, R, kFaceFields);
}

void LoadFace(Panel &D, const Record &R)
{
    LoadFields(D, R, kFaceFields);
}

} // namespace

void VrnMdlrMicroAuxeticTile(VrnMdlrFuncInfoStruct *FI)
{
    auto *d = TileData<VrnMdlrAuxeticTileLclClass>(
        FI, {RealRange(0, kInfinity, kJointDiam), RealRange(0, 0.5, kClip)});
    if (d == nullptr)
        return;
    // This has to precede the face step, which writes only the selected record: with XMin chosen,
    // the other five would otherwise reach the builder as zeros.
    if (FI->RunCount == 0)
        StoreAllFaces(*d, d->Records);
    // An invalid selection only puts up a message; the tile is still built from the records as
    // they stand.
    if (StepFaceRecords(FI, *d, d->Records, d->Face.GetSelected(), kFace, false) ==
        FaceStep::Invalid)
        KelmoMdlrDllStatusPrintf(FI, 0, "MicroTileFace: Invalid micro tile face.  Only\n   XMin, "
                                        "XMax, YMin, YMax, ZMin, ZMax are allowed.");
    const char *err = nullptr;
    const UserMicroAuxeticPrmStruct *r = d->Records;
    VPObjectStruct *tile = UserMicroAuxeticTile(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5],
                                                d->CircularBars, d->FlexClipRatio,
                                                d->FlexibleJoints, d->XYShift, &err);
    Insert(FI, tile, err, true);
}
