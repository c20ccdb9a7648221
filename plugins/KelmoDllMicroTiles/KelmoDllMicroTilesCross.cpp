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
constexpr int kCrossFaces = 6; // UMin .. WMax; index 6 is All

class VrnMdlr3DCrossTileLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlr3DCrossTileLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI), Face("UMin;UMax;VMin;VMax;WMin;WMax;All", 0)
    {
        const double zeros[4] = {0, 0, 0, 0};
        Boundary = FourValueTable(zeros);
        ParamPtr[kFace] = &Face;
        ParamPtr[kOuter] = &OuterRadius;
        ParamPtr[kInner] = &InnerRadius;
        ParamPtr[kYScale] = &YScale;
        ParamPtr[kCircular] = &Circular;
        ParamPtr[kBoundary] = Boundary;
        ParamPtr[kUniform] = &UniformBoundary;
        ParamPtr[kShape] = &BoundaryShape;
        ParamPtr[kCenter] = FaceCenter;
        ParamPtr[kNegative] = &NegativeSpace;
        ParamPtr[kHelix] = HelixParams;
    }
    ~VrnMdlr3DCrossTileLclClass() override { delete Boundary; }

    VrnMdlrOptionsParamStruct Face;
    double OuterRadius = 0.1, InnerRadius = 0, YScale = 1.0;
    int Circular = 1;
    KelmoMdlrDllListValsClass *Boundary;
    int UniformBoundary = 1;
    double BoundaryShape = 0.1;
    double FaceCenter[3] = {0, 0, 0};
    int NegativeSpace = 0;
    double HelixParams[3] = {0, 0, 0};
    UserMicroTileBndryPrmStruct Records[kCrossFaces] = {};
};

void StoreFace(VrnMdlr3DCrossTileLclClass &D, UserMicroTileBndryPrmStruct &R)
{
    std::memset(&R, 0, sizeof(R));
    R.OuterRadius = D.OuterRadius;
    R.InnerRadius = D.InnerRadius;
    R.YScale = D.YScale;
    R.Circular = D.Circular;
    if (const double *b = FourValues(D.Boundary))
        std::memcpy(R.Bndry, b, sizeof(R.Bndry));
    R.BndryShape = D.BoundaryShape;
    std::memcpy(R.FaceCenter, D.FaceCenter, sizeof(R.FaceCenter));
    std::memcpy(R.HelixPrms, D.HelixParams, sizeof(R.HelixPrms));
}

void LoadFace(VrnMdlr3DCrossTileLclClass &D, const UserMicroTileBndryPrmStruct &R)
{
    D.OuterRadius = R.OuterRadius;
    D.InnerRadius = R.InnerRadius;
    D.YScale = R.YScale;
    D.Circular = R.Circular;
    if (double *b = FourValues(D.Boundary))
        std::memcpy(b, R.Bndry, sizeof(R.Bndry));
    D.BoundaryShape = R.BndryShape;
    std::memcpy(D.FaceCenter, R.FaceCenter, sizeof(R.FaceCenter));
    std::memcpy(D.HelixParams, R.HelixPrms, sizeof(R.HelixPrms));
}

bool AnyNonZero(const double *V)
{
    return V != nullptr && (V[0] != 0 || V[1] != 0 || V[2] != 0 || V[3] != 0);
}

// ---- Bifurcation.
enum BifurcateParam {
    kBFace = 1, kBOuter, kBInner, kBYScale, kBCircular, kBGap, kBSaddle, kBTrivars
};
constexpr int kBifurcateFaces = 3; // WMin, WMax1, WMax2; index 3 is All

class VrnMdlrBifurcate1to2TileLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrBifurcate1to2TileLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI), Face("WMin;WMax1;WMax2;All", 0)
    {
        ParamPtr[kBFace] = &Face;
        ParamPtr[kBOuter] = &OuterRadius;
        ParamPtr[kBInner] = &InnerRadius;
        ParamPtr[kBYScale] = &YScale;
        ParamPtr[kBCircular] = &Circular;
        ParamPtr[kBGap] = &SeparationGap;
        ParamPtr[kBSaddle] = &SaddleSize;
        ParamPtr[kBTrivars] = &Trivars;
    }

    VrnMdlrOptionsParamStruct Face;
    double OuterRadius = 0.1, InnerRadius = 0, YScale = 1.0;
    int Circular = 1;
    double SeparationGap = 0.25, SaddleSize = 0.05;
    int Trivars = 1;
    UserMicroTileBndryPrmStruct Records[kBifurcateFaces] = {};
};

void StoreFace(VrnMdlrBifurcate1to2TileLclClass &D, UserMicroTileBndryPrmStruct &R)
{
    std::memset(&R, 0, sizeof(R));
    R.OuterRadius = D.OuterRadius;
    R.InnerRadius = D.InnerRadius;
    R.YScale = D.YScale;
    R.Circular = D.Circular;
}

void LoadFace(VrnMdlrBifurcate1to2TileLclClass &D, const UserMicroTileBndryPrmStruct &R)
{
    D.OuterRadius = R.OuterRadius;
    D.InnerRadius = R.InnerRadius;
    D.YScale = R.YScale;
    D.Circular = R.Circular;
}

} // namespace

void VrnMdlrMicro3DCrossTile(VrnMdlrFuncInfoStruct *FI)
{
    auto *d = VrnMdlrFrameData<VrnMdlr3DCrossTileLclClass>(FI, VrnMdlrFrame::NotCancel);
    if (d == nullptr)
        return;
    const bool first = FI->RunCount == 0;
    if (first) {
        KelmoMdlrDllSetRealInputDomain(FI, 0.00001, kInfinity, kOuter, -1);
        KelmoMdlrDllSetRealInputDomain(FI, 0, kInfinity, kInner, -1);
        KelmoMdlrDllSetRealInputDomain(FI, 0, 1, kShape, -1);
        KelmoMdlrDllSetRealInputDomain(FI, 0, 10, kHelix, 0);
        KelmoMdlrDllSetRealInputDomain(FI, -2, 2, kHelix, 1);
        KelmoMdlrDllSetRealInputDomain(FI, 0, 0.5, kHelix, 2);
        const char *labels[4] = {"wth1", "wth2", "wth3", "wth4"};
        for (int i = 0; i < 4; i++)
            KelmoMdlrDllSetListTitle(FI, kBoundary, 1, i, labels[i]);
        for (UserMicroTileBndryPrmStruct &r : d->Records)
            StoreFace(*d, r);
    }
    UniformStep(FI, FourValues(d->Boundary), 3, kBoundary, kUniform, d->UniformBoundary != 0);

    const int f = d->Face.GetSelected();
    bool shapeKnown = true, shapeOn = false;
    if (f >= 0 && f < kCrossFaces) {
        if (FI->IntermediateWidgetMajor == kFace || first) {
            LoadFace(*d, d->Records[f]);
            KelmoMdlrDllSetInputParameters(FI);
            // The centre cannot move along the face's normal.
            for (int k = 0; k < 3; k++)
                KelmoMdlrDllEnableInputParameter(FI, k != f / 2, kCenter, k);
        }
        else
            StoreFace(*d, d->Records[f]);
        shapeOn = AnyNonZero(d->Records[f].Bndry);
    }
    else if (f == kCrossFaces) {
        for (UserMicroTileBndryPrmStruct &r : d->Records)
            StoreFace(*d, r);
        for (int k = 0; k < 3; k++)
            KelmoMdlrDllEnableInputParameter(FI, true, kCenter, k);
        shapeOn = AnyNonZero(FourValues(d->Boundary));
    }
    else {
        KelmoMdlrDllStatusPrintf(FI, 0, "MicroTileFace: Invalid micro tile face.  Only\n   UMin, "
                                        "UMax, VMin, VMax, WMin, WMax are allowed.");
        shapeKnown = false;
    }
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
    auto *d = VrnMdlrFrameData<VrnMdlrBifurcate1to2TileLclClass>(FI, VrnMdlrFrame::NotCancel);
    if (d == nullptr)
        return;
    if (FI->RunCount == 0) {
        KelmoMdlrDllSetRealInputDomain(FI, 0, kInfinity, kBOuter, -1);
        KelmoMdlrDllSetRealInputDomain(FI, 0, kInfinity, kBInner, -1);
        for (UserMicroTileBndryPrmStruct &r : d->Records)
            StoreFace(*d, r);
    }
    const int f = d->Face.GetSelected();
    if (f >= 0 && f < kBifurcateFaces) {
        if (FI->IntermediateWidgetMajor == kBFace) {
            LoadFace(*d, d->Records[f]);
            KelmoMdlrDllSetInputParameters(FI);
        }
        else
            StoreFace(*d, d->Records[f]);
    }
    else if (f == kBifurcateFaces) {
        for (UserMicroTileBndryPrmStruct &r : d->Records)
            StoreFace(*d, r);
    }
    else
        KelmoMdlrDllStatusPrintf(FI, 0, "MicroTileFace: Invalid micro tile face.  Only\n "
                                        "WMinPrms, WMax1Prms, WMax2Prms are allowed.");
    const char *err = nullptr;
    VPObjectStruct *tile =
        UserMicroBifurcate1to2Tile(&d->Records[0], &d->Records[1], &d->Records[2],
                                   d->SeparationGap, d->SaddleSize, d->Trivars, &err);
    Insert(FI, tile, err, false);
}
