// The tiles without per-face records: Z spring, diagonal, bistable,
// twist/shear, bending and bistable collapse.
#include "KelmoDllMicroTiles.h"
#include "user_micro.h"

using namespace MicroTiles;

namespace
{

// ---- Z spring.
enum SpringParam { kOrder = 1, kSpringParams, kWidths, kUniformWidths, kCrossHeight };

class VrnMdlrZSpringTileLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrZSpringTileLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        const double widths[4] = {0.4, 0.4, 0.4, 0.4};
        // Created before PointParams, which takes the pointer's value. The object owns the table
        // and its destructor deletes it.
        CrossWidths = FourValueTable(widths);
        PointParams(kOrder, &SpringOrder, SpringParams, CrossWidths, &UniformCrnrSize,
                    &CrossHeight);
    }
    ~VrnMdlrZSpringTileLclClass() override { delete CrossWidths; }

    int SpringOrder = 3;
    // One vector parameter on the panel, but the builder takes its entries as three separate
    // arguments.
    double SpringParams[3] = {0.2, 0.4, 1.2};
    KelmoMdlrDllListValsClass *CrossWidths;
    int UniformCrnrSize = 1;
    double CrossHeight = 0.15;
};

// ---- Diagonal.
enum DiagParam { kCenterSize = 1, kUniformCorners, kCornerSizes, kVertScale, kSmooth, kSkin };

class VrnMdlrDiagTileLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrDiagTileLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI),
          CornerSizes(new KelmoMdlrDllListValsClass(VRN_MDLR_NUMERIC_TABLE_EXPR, 0))
    {
        CornerSizes->Reset(10, VRN_MDLR_NO_EXPR);
        // The first eight entries are the ones the uniform flag evens out; the last two start at
        // zero and are always set on their own.
        const double defaults[10] = {0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0, 0};
        for (int i = 0; i < 10; i++)
            CornerSizes->SetNumber(i, defaults[i]);
        PointParams(kCenterSize, &CenterSize, &UniformCrnrSize, CornerSizes, &CrnrVertScale,
                    &SmoothFactor, Skin);
    }
    ~VrnMdlrDiagTileLclClass() override { delete CornerSizes; }

    double CenterSize = 0.15;
    int UniformCrnrSize = 1;
    // Owned here and deleted in the destructor. It is created in the initializer list, so it is
    // valid by the time the constructor body fills it and hands it to PointParams.
    KelmoMdlrDllListValsClass *CornerSizes;
    double CrnrVertScale = 1.0, SmoothFactor = 0.1;
    double Skin[3] = {0, 0, 0};
};

// ---- Bistable.
enum BiStableParam {
    kType = 1, kFrameSize, kHorGap, kRodsThickness, kRodsSpring, kRodsAngle, kBClip, kWeight
};

class VrnMdlrBiStableTile2DLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrBiStableTile2DLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI), Type("2D;3D", 0)
    {
        PointParams(kType, &Type, &FrameSize, &FrameHorGap, &RodsThickness, &RodsSpring, &RodsAngle,
                    &FlexClipRatio, WeightSizes);
    }

    VrnMdlrOptionsParamStruct Type;
    // The default rod thickness, 0.025, lies below the default frame size, 0.1, as the domain set
    // in VrnMdlrMicroBiStableTile demands.
    double FrameSize = 0.1, FrameHorGap = 0, RodsThickness = 0.025, RodsSpring = 0,
           RodsAngle = 10.0, FlexClipRatio = 0.2;
    double WeightSizes[3] = {0.2, 0.2, 0.15};
};

// ---- Twist/shear.
class VrnMdlrTwistShearTileLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrTwistShearTileLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI)
    {
        // Parameters are numbered from 1 and the array from 0, so Values[3], the X twist shift, is
        // parameter 4. The range list in VrnMdlrShearTwistTile uses the same numbers.
        for (int i = 0; i < 6; i++)
            ParamPtr[i + 1] = &Values[i];
    }
    // Base height, rod width, rod space, X twist shift, mid rod scale,
    // elastic fraction.
    double Values[6] = {0.1, 0.12, 0.22, 0.42, 0.5, 0.2};
};

// ---- Bending.
enum BendingParam { kFlexWH = 1, kRigidLength, kBendXY, kMerged };

class VrnMdlrBendingTileLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrBendingTileLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        PointParams(kFlexWH, FlexWidthHeight, &RigidLength, &BendXY, &Merged);
    }
    // A single vector parameter, passed whole to the builder; ranges are set for entries 0 and 1
    // only.
    double FlexWidthHeight[3] = {0.2, 0.8, 0};
    double RigidLength = 0.2;
    int BendXY = 0, Merged = 0;
};

// ---- Bistable collapse.
enum CollapseParam { kFrameThick = 1, kJoints, kSideLevel, kCClip, kLoops, kMinor, kMajor };

class VrnMdlrBiStableCollapse2DTileLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrBiStableCollapse2DTileLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI)
    {
        PointParams(kFrameThick, &FrameThickness, &JointsSize, &SideJointLevel, &FlexClipRatio,
                    &NumLoops, &MinorRadius, &MajorRadius);
    }
    double FrameThickness = 0.2, JointsSize = 0.25, SideJointLevel = 0.45, FlexClipRatio = 0.25;
    // Zero means no helix; from 1 up, the two radii below become editable.
    int NumLoops = 0;
    double MinorRadius = 0.2, MajorRadius = 0.2;
};

} // namespace

void VrnMdlrMicroZSpringTile(VrnMdlrFuncInfoStruct *FI)
{
    auto *d = TileData<VrnMdlrZSpringTileLclClass>(FI, {IntRange(2, 3, kOrder)});
    if (d == nullptr)
        return;
    if (FI->RunCount == 0)
        TitleFourWidths(FI, kWidths);
    double *w = FourValues(d->CrossWidths);
    // Comes before the copy below, so that widths evened out in this call are the ones the builder
    // gets.
    UniformStep(FI, w, 3, kWidths, kUniformWidths, d->UniformCrnrSize != 0);
    // Starts at zero so that the builder receives four defined numbers even when the table gives
    // no values.
    double widths[4] = {0, 0, 0, 0};
    for (int i = 0; w != nullptr && i < 4; i++)
        widths[i] = w[i];
    // The spring builder reports nothing: no tile, no message.
    VPObjectStruct *tile = UserMicroZSpringTile(d->SpringOrder, d->SpringParams[0],
                                                d->SpringParams[1], d->SpringParams[2], widths,
                                                d->CrossHeight);
    Insert(FI, tile, nullptr, false);
}

void VrnMdlrMicroDiagTile(VrnMdlrFuncInfoStruct *FI)
{
    auto *d = TileData<VrnMdlrDiagTileLclClass>(FI, {RealRange(0, kInfinity, kVertScale)});
    if (d == nullptr)
        return;
    if (FI->RunCount == 0)
        KelmoMdlrDllSetListTitle(FI, kCornerSizes, 1, 0, "Corner Size");
    // The builder is handed a bare pointer with no length, so a table of fewer than ten entries is
    // treated as having no values at all.
    double *sizes = d->CornerSizes->GetLength() >= 10 ? d->CornerSizes->GetNumbers() : nullptr;
    // Last is 7, so the uniform flag spreads entry 0 over entries 1 to 7 and leaves 8 and 9 alone:
    // a first entry of 0.2 gives eight times 0.2 followed by the user's own last two numbers.
    UniformStep(FI, sizes, 7, kCornerSizes, kUniformCorners, d->UniformCrnrSize != 0);
    if (sizes == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Diagonal tile: the corner sizes need ten numbers.");
        // Leaves before the builder and Insert, so this call yields a message and no new tile.
        return;
    }
    const char *err = nullptr;
    VPObjectStruct *tile = UserMicroDiagTile1(d->CenterSize, sizes, d->CrnrVertScale,
                                              d->SmoothFactor, d->Skin, &err);
    Insert(FI, tile, err, true);
}

void VrnMdlrMicroBiStableTile(VrnMdlrFuncInfoStruct *FI)
{
    // The rod thickness is missing from this first-run list because its upper bound depends on the
    // frame size, so it is set again on each call below. A frame of 0.1 allows rods up to
    // 0.099995; the smallest frame, 0.00002, still leaves 0.00001 to 0.000015, so the range does
    // not become empty within the frame's limits.
    auto *d = TileData<VrnMdlrBiStableTile2DLclClass>(
        FI, {RealRange(0.00002, 0.25, kFrameSize), RealRange(0, 0.25, kHorGap),
             RealRange(-1, 1, kRodsSpring), RealRange(-45, 45, kRodsAngle),
             RealRange(0, 0.5, kBClip), RealRange(0.00001, 0.5, kWeight, 0),
             RealRange(0.00001, 0.5, kWeight, 1), RealRange(0.00001, 0.5, kWeight, 2)});
    if (d == nullptr)
        return;
    // The rods must stay thinner than the frame they hang from.
    KelmoMdlrDllSetRealInputDomain(FI, 0.00001, d->FrameSize - 0.000005, kRodsThickness, -1);
    const int type = d->Type.GetSelected();
    // Only the 2D builder takes the horizontal gap, so the parameter is closed for the 3D type.
    KelmoMdlrDllEnableInputParameter(FI, type == 0, kHorGap, -1);
    const char *err = nullptr;
    const double *w = d->WeightSizes;
    VPObjectStruct *tile = nullptr;
    // Both builders take the same remaining values in the same order; the three weight sizes are
    // passed one by one.
    if (type == 0)
        tile = UserMicroBiStableTile2D(d->FrameSize, d->FrameHorGap, d->RodsThickness,
                                       d->RodsSpring, d->RodsAngle, d->FlexClipRatio, w[0], w[1],
                                       w[2], &err);
    else if (type == 1)
        tile = UserMicroBiStableTile3D(d->FrameSize, d->RodsThickness, d->RodsSpring,
                                       d->RodsAngle, d->FlexClipRatio, w[0], w[1], w[2], &err);
    else {
        KelmoMdlrDllStatusPrintf(FI, 0, "BiStable: Invalid BiStable type - only 2D or 3D.");
        // Neither builder has run, so Insert is skipped and the message above stays the only
        // result.
        return;
    }
    Insert(FI, tile, err, false);
}

void VrnMdlrShearTwistTile(VrnMdlrFuncInfoStruct *FI)
{
    // The bare numbers 1 to 6 are the parameter numbers that the constructor ties to Values[0] to
    // Values[5]. Only the X twist shift, number 4, may be negative.
    auto *d = TileData<VrnMdlrTwistShearTileLclClass>(
        FI, {RealRange(0.00001, 0.49999, 1), RealRange(0.00001, 0.5, 2), RealRange(0.01, 1, 3),
             RealRange(-1, 1, 4), RealRange(0.00001, 1, 5), RealRange(0.00001, 0.49999, 6)});
    if (d == nullptr)
        return;
    const double *v = d->Values;
    const char *err = nullptr;
    // The arguments follow the order of Values, so reordering that array means changing this call
    // and the range list as well.
    VPObjectStruct *tile = UserMicroMakeTwistShearTile(v[0], v[1], v[2], v[3], v[4], v[5], &err);
    Insert(FI, tile, err, false);
}

void VrnMdlrMicroBendingTile(VrnMdlrFuncInfoStruct *FI)
{
    // The third entry of the flex vector gets no range here, though it is passed on with the other
    // two.
    auto *d = TileData<VrnMdlrBendingTileLclClass>(FI, {RealRange(0.00001, 1, kFlexWH, 0),
                                                        RealRange(0.00001, 1, kFlexWH, 1),
                                                        RealRange(0.00001, 1, kRigidLength)});
    if (d == nullptr)
        return;
    const char *err = nullptr;
    VPObjectStruct *tile =
        UserMicroBendingTile(d->FlexWidthHeight, d->RigidLength, d->BendXY, d->Merged, &err);
    Insert(FI, tile, err, false);
}

void VrnMdlrMicroBiStableCollapse2D(VrnMdlrFuncInfoStruct *FI)
{
    auto *d = TileData<VrnMdlrBiStableCollapse2DTileLclClass>(
        FI, {RealRange(0.00001, 0.5, kFrameThick), RealRange(0.00001, 0.99999, kJoints),
             RealRange(0.00001, 0.99999, kSideLevel), RealRange(0.00001, 0.49999, kCClip),
             IntRange(0, 10, kLoops), RealRange(0.00001, 0.49999, kMinor),
             RealRange(0.00001, 5, kMajor)});
    if (d == nullptr)
        return;
    // Worked out afresh on every call, so the radii open or close as soon as the loop count moves
    // between 0 and 1.
    const bool helix = d->NumLoops >= 1;
    KelmoMdlrDllEnableInputParameter(FI, helix, kMinor, -1);
    KelmoMdlrDllEnableInputParameter(FI, helix, kMajor, -1);
    // The builder takes the loop count and both radii as one array of doubles; the cast is needed
    // because braces do not allow an int variable to narrow to double. With no loops the radii are
    // still passed, so the defaults give {0, 0.2, 0.2}, and three loops give {3, 0.2, 0.2}.
    const double helixPrms[3] = {static_cast<double>(d->NumLoops), d->MinorRadius,
                                 d->MajorRadius};
    const char *err = nullptr;
    VPObjectStruct *tile = UserMicroBiStableCollapse2D(d->FrameThickness, d->JointsSize,
                                                       d->SideJointLevel, d->FlexClipRatio,
                                                       helixPrms, &err);
    // With false as the last argument, the builder's text is shown only when there is no tile; the
    // diagonal tile passes true and shows it either way.
    Insert(FI, tile, err, false);
}
