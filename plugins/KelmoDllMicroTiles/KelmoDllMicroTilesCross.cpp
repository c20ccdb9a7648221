// The 3D cross and the one-to-two bifurcation: tiles of arms whose sections
// the user sets one face at a time; each face keeps its own record and the
// kernel always gets all of them.
#include <cstring>

#include "KelmoDllMicroTiles.h"
#include "user_micro.h"

using namespace MicroTiles;

namespace
{

// ---- 3D cross.
enum CrossParam {
    kFace = 1, kOuter, kInner, kYScale, kCircular, kBoundary, kUniform, kShape, kCenter,
    kNegative, kHelix
};
// Faces come in min/max pairs per axis, an order on which the f / 2 computation in
// VrnMdlrMicro3DCrossTile relies.
constexpr int kCrossFaces = 6; // UMin .. WMax; index 6 is All

// The section of an arm, on the panels of both tiles of this file.
struct ArmSection {
    double OuterRadius = 0.1, InnerRadius = 0, YScale = 1.0;
    int Circular = 1;
};

using Record = UserMicroTileBndryPrmStruct;
constexpr auto kArmFields = std::tuple{FaceField{&ArmSection::OuterRadius, &Record::OuterRadius},
                                       FaceField{&ArmSection::InnerRadius, &Record::InnerRadius},
                                       FaceField{&ArmSection::YScale, &Record::YScale},
                                       FaceField{&ArmSection::Circular, &Record::Circular}};

class VrnMdlr3DCrossTileLclClass : public VrnMdlrLclDataClass, public ArmSection
{
  public:
    explicit VrnMdlr3DCrossTileLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI), Face("UMin;UMax;VMin;VMax;WMin;WMax;All", 0)
    {
        const double zeros[4] = {0, 0, 0, 0};
        // The table must exist before PointParams, which is given the pointer itself and not the
        // address of the member.
        Boundary = FourValueTable(zeros);
        PointParams(kFace, &Face, &OuterRadius, &InnerRadius, &YScale, &Circular, Boundary,
                    &UniformBoundary, &BoundaryShape, FaceCenter, &NegativeSpace, HelixParams);
    }
    ~VrnMdlr3DCrossTileLclClass() override { delete Boundary; }

    VrnMdlrOptionsParamStruct Face;
    // Owned by this object: created in the constructor and deleted in the destructor.
    KelmoMdlrDllListValsClass *Boundary;
    int UniformBoundary = 1;
    double BoundaryShape = 0.1;
    double FaceCenter[3] = {0, 0, 0};
    int NegativeSpace = 0;
    double HelixParams[3] = {0, 0, 0};
    UserMicroTileBndryPrmStruct Records[kCrossFaces] = {};
};

using Cross = VrnMdlr3DCrossTileLclClass;
// Adds the cross's own per-face values to the arm section. The uniform flag and NegativeSpace are
// left out because they belong to the whole tile, not to a face.
constexpr auto kCrossFields =
    std::tuple_cat(kArmFields, std::tuple{FaceField{&Cross::BoundaryShape, &Record::BndryShape},
                                          FaceField{&Cross::FaceCenter, &Record::FaceCenter},
                                          FaceField{&Cross::HelixParams, &Record::HelixPrms}});

// The boundary table is held by pointer, so its four values go beside the map.
void StoreFace(Cross &D, Record &R)
{
    // StoreFields clears the whole record first, so the boundary values must be copied after it.
    // Without a table to read, the record's four values stay zero.
    StoreFields(D, R, kCrossFields);
    if (const double *b = FourValues(D.Boundary))
        std::memcpy(R.Bndry, b, sizeof(R.Bndry));
}

void LoadFace(Cross &D, const Record &R)
{
    LoadFields(D, R, kCrossFields);
    if (double *b = FourValues(D.Boundary))
        std::memcpy(b, R.Bndry, sizeof(R.Bndry));
}

// Tells whether a boundary has any size at all: {0, 0, 0.2, 0} gives true, while four zeros or a
// null pointer give false.
bool AnyNonZero(const double *V)
{
    return V != nullptr && (V[0] != 0 || V[1] != 0 || V[2] != 0 || V[3] != 0);
}

// ---- Bifurcation.
enum BifurcateParam {
    kBFace = 1, kBOuter, kBInner, kBYScale, kBCircular, kBGap, kBSaddle, kBTrivars
};
constexpr int kBifurcateFaces = 3; // WMin, WMax1, WMax2; index 3 is All

class VrnMdlrBifurcate1to2TileLclClass : public VrnMdlrLclDataClass, public ArmSection
{
  public:
    explicit VrnMdlrBifurcate1to2TileLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI), Face("WMin;WMax1;WMax2;All", 0)
    {
        PointParams(kBFace, &Face, &OuterRadius, &InnerRadius, &YScale, &Circular, &SeparationGap,
                    &SaddleSize, &Trivars);
    }

    VrnMdlrOptionsParamStruct Face;
    double SeparationGap = 0.25, SaddleSize = 0.05;
    int Trivars = 1;
    UserMicroTileBndryPrmStruct Records[kBifurcateFaces] = {};
};

// The gap, the saddle size and the trivariate flag are not stored here; they apply to the whole
// tile and are passed to the builder directly.
void StoreFace(const VrnMdlrBifurcate1to2TileLclClass &D, Record &R)
{
    StoreFields(D, R, kArmFields);
}

void LoadFace(VrnMdlrBifurcate1to2TileLclClass &D, const Record &R)
{
    LoadFields(D, R, kArmFields);
}

} // namespace

void VrnMdlrMicro3DCrossTile(VrnMdlrFuncInfoStruct *FI)
{
    auto *d = TileData<VrnMdlr3DCrossTileLclClass>(
        FI, {RealRange(0.00001, kInfinity, kOuter), RealRange(0, kInfinity, kInner),
             RealRange(0, 1, kShape), RealRange(0, 10, kHelix, 0), RealRange(-2, 2, kHelix, 1),
             RealRange(0, 0.5, kHelix, 2)});
    if (d == nullptr)
        return;
    // Also passed as LoadNow below, so that a single face selected on the first run takes the
    // Loaded branch, which sets the locks on the centre entries.
    const bool first = FI->RunCount == 0;
    if (first) {
        TitleFourWidths(FI, kBoundary);
        // Must come before the face step, which on the first run loads a record back into the
        // panel; unfilled records would replace the panel's defaults with zeros.
        StoreAllFaces(*d, d->Records);
    }
    // Runs before the face step so that evened-out values are what gets stored: with the flag just
    // set, {0.2, 0, 0, 0} becomes four times 0.2 and reaches the record in the same call.
    UniformStep(FI, FourValues(d->Boundary), 3, kBoundary, kUniform, d->UniformBoundary != 0);

    // For a single face, f / 2 is the axis of its normal: VMax is 3, 3 / 2 gives 1, so entry 1 of
    // the centre is disabled and entries 0 and 2 stay open.
    const int f = d->Face.GetSelected();
    bool shapeKnown = true, shapeOn = false;
    switch (StepFaceRecords(FI, *d, d->Records, f, kFace, first)) {
    case FaceStep::Loaded:
        // The centre cannot move along the face's normal.
        for (int k = 0; k < 3; k++)
            KelmoMdlrDllEnableInputParameter(FI, k != f / 2, kCenter, k);
        shapeOn = AnyNonZero(d->Records[f].Bndry);
        break;
    // The centre locks are not touched here, since the face is the same as when it was loaded.
    case FaceStep::Stored:
        shapeOn = AnyNonZero(d->Records[f].Bndry);
        break;
    // No single normal applies, so all three centre entries are opened. The boundary is read from
    // the panel because f is 6 here, one past the last record.
    case FaceStep::All:
        for (int k = 0; k < 3; k++)
            KelmoMdlrDllEnableInputParameter(FI, true, kCenter, k);
        shapeOn = AnyNonZero(FourValues(d->Boundary));
        break;
    case FaceStep::Invalid:
        KelmoMdlrDllStatusPrintf(FI, 0, "MicroTileFace: Invalid micro tile face.  Only\n   UMin, "
                                        "UMax, VMin, VMax, WMin, WMax are allowed.");
        // Leaves the shape parameter's enabled state as it was, as there is no face to judge it
        // by. The tile is still built from the unchanged records.
        shapeKnown = false;
        break;
    }
    // The shape value is open for editing only while the boundary has a nonzero entry.
    if (shapeKnown)
        KelmoMdlrDllEnableInputParameter(FI, shapeOn, kShape, -1);

    const char *err = nullptr;
    const UserMicroTileBndryPrmStruct *r = d->Records;
    VPObjectStruct *tile =
        UserMicro3DCrossTile(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5], d->NegativeSpace, &err);
    Insert(FI, tile, err, false);
}

void VrnMdlrBifurcate1to2Tile(VrnMdlrFuncInfoStruct *FI)
{
    auto *d = TileData<VrnMdlrBifurcate1to2TileLclClass>(
        FI, {RealRange(0, kInfinity, kBOuter), RealRange(0, kInfinity, kBInner)});
    if (d == nullptr)
        return;
    // Gives all three arms the panel's section before the face step, which updates just the
    // selected one.
    if (FI->RunCount == 0)
        StoreAllFaces(*d, d->Records);
    // LoadNow is false: on the first run every record already equals the panel, so there is
    // nothing to bring back.
    if (StepFaceRecords(FI, *d, d->Records, d->Face.GetSelected(), kBFace, false) ==
        FaceStep::Invalid)
        KelmoMdlrDllStatusPrintf(FI, 0, "MicroTileFace: Invalid micro tile face.  Only\n "
                                        "WMinPrms, WMax1Prms, WMax2Prms are allowed.");
    const char *err = nullptr;
    VPObjectStruct *tile =
        UserMicroBifurcate1to2Tile(&d->Records[0], &d->Records[1], &d->Records[2],
                                   d->SeparationGap, d->SaddleSize, d->Trivars, &err);
    Insert(FI, tile, err, false);
}
