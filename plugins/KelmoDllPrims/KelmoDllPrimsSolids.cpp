// The solid constructors: box, general box, sphere, cylinder, cone,
// truncated cone and torus. Each checks its values (the first failure goes to
// the status line and builds nothing) and builds in the form the kernel's
// primitive type says.
#include <cassert>

#include "KelmoDllPrimsChecks.h"
#include "VrnMdlrFrameData.h"
#include "KelmoDllPrimsData.h"
#include "prim.h"

namespace
{

constexpr double kInfinity = 2.3197171528332553e25;
constexpr int kMaxFineness = 2147483647;
constexpr int kMinFineness = 2;

class GBoxData : public VrnMdlrKitData
{
  public:
    explicit GBoxData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        PointParams(1, Corner, Dir1, Dir2, Dir3);
        Bind(5, &TrianglesOnly);
    }
    double Corner[3] = {0, 0, 0};
    double Dir1[3] = {1, 0, 0}, Dir2[3] = {0, 1, 0}, Dir3[3] = {0, 0, 1};
    int TrianglesOnly;
};

// Cylinder and cones: an axis from a base point along a height vector
// (parameters 1 and 2).
class AxisSolidData : public KelmoPrimsRoundData
{
  public:
    AxisSolidData(const VrnMdlrFuncInfoStruct *FI, int FinenessParam)
        : KelmoPrimsRoundData(FI, FinenessParam)
    {
        PointParams(1, Base, Height);
    }
    double Base[3] = {0, 0, -1}, Height[3] = {0, 0, 2};
};

class CylinderData : public AxisSolidData
{
  public:
    explicit CylinderData(const VrnMdlrFuncInfoStruct *FI) : AxisSolidData(FI, 6)
    {
        BindInOrder(3, &Radius, &Bottom, &Top);
    }
    double Radius;
    int Bottom;
    int Top;
};

class ConeData : public AxisSolidData
{
  public:
    explicit ConeData(const VrnMdlrFuncInfoStruct *FI) : AxisSolidData(FI, 5)
    {
        BindInOrder(3, &Radius, &Bottom);
    }
    double Radius;
    int Bottom;
};

class TConeData : public AxisSolidData
{
  public:
    explicit TConeData(const VrnMdlrFuncInfoStruct *FI) : AxisSolidData(FI, 7)
    {
        BindInOrder(3, &BottomRadius, &TopRadius, &Bottom, &Top);
    }
    double BottomRadius;
    double TopRadius;
    int Bottom;
    int Top;
};

class TorusData : public KelmoPrimsRoundData
{
  public:
    explicit TorusData(const VrnMdlrFuncInfoStruct *FI) : KelmoPrimsRoundData(FI, 5)
    {
        PointParams(1, Center, Normal);
        BindInOrder(3, &MajorRadius, &MinorRadius);
    }
    double Center[3] = {0, 0, 0}, Normal[3] = {0, 0, 1};
    double MajorRadius;
    double MinorRadius;
};

// The frame shared by every constructor: local data on event 1, the panel's
// values read (false: nothing more to do), Cancel ends. Returns the local
// data, or null when the call ends here.
template <typename Data> Data *Enter(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<Data>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return nullptr;
    return data;
}

bool Refused(VrnMdlrFuncInfoStruct *FI, const char *Message)
{
    if (Message == nullptr)
        return false;
    KelmoMdlrDllStatusPrintf(FI, 0, "%s", Message);
    return true;
}

// Builds under circular vertex lists (the primitives' own form), then inserts.
template <typename Build>
void BuildAndInsert(VrnMdlrFuncInfoStruct *FI, const VrnMdlrLclDataClass *Data, int TrianglesOnly,
                    Build Make)
{
    const VornBType previous = VPSetPolyListCirc(true);
    VPObjectStruct *made = Make();
    KelmoPrimsInsert(FI, made, Data->GetName(), TrianglesOnly != 0);
    VPSetPolyListCirc(previous);
}

void RoundRanges(VrnMdlrFuncInfoStruct *FI, int FirstRadius, int LastRadius, int FinenessParam)
{
    for (int param = FirstRadius; param <= LastRadius; param++)
        KelmoMdlrDllSetRealInputDomain(FI, 0, kInfinity, param, 0);
    KelmoMdlrDllSetIntInputDomain(FI, kMinFineness, kMaxFineness, FinenessParam, 0);
}

// A round solid's run: on the first call the radii (parameters FirstRadius
// to LastRadius) kept from going negative, the fineness from going below
// kMinFineness, and FirstRun; then the kernel's resolution from the
// fineness, Check's refusal or the solid Make builds.
template <typename Data, typename Check, typename Make>
void BuildRound(VrnMdlrFuncInfoStruct *FI, int FirstRadius, int LastRadius, Check Checks,
                Make Build, void (*FirstRun)(VrnMdlrFuncInfoStruct *) = nullptr)
{
    auto *data = Enter<Data>(FI);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0) {
        RoundRanges(FI, FirstRadius, LastRadius, data->FinenessParam);
        if (FirstRun != nullptr)
            FirstRun(FI);
    }
    PrimSetResolution(KelmoPrimsResolution(data->Fineness));
    if (Refused(FI, Checks(*data)))
        return;
    BuildAndInsert(FI, data, data->TrianglesOnly, [&] { return Build(*data); });
}

} // namespace

void KelmoPrimsBox(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = Enter<KelmoPrimsBoxData>(FI);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0)
        KelmoMdlrDllPushGenericEventFunc(FI, KelmoPrimsBoxSpatial, false, FI, 0, 1.0);
    if (Refused(FI, KelmoPrimsCheckBox(data->Width, data->Height, data->Depth)))
        return;
    BuildAndInsert(FI, data, data->TrianglesOnly, [&] {
        return PrimGenBOXObject(data->Corner, data->Width, data->Height, data->Depth);
    });
}

void KelmoPrimsGBox(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = Enter<GBoxData>(FI);
    if (data == nullptr || Refused(FI, KelmoPrimsCheckGBox(data->Dir1, data->Dir2, data->Dir3)))
        return;
    BuildAndInsert(FI, data, data->TrianglesOnly, [&] {
        return PrimGenGBOXObject(data->Corner, data->Dir1, data->Dir2, data->Dir3);
    });
}

void KelmoPrimsSphere(VrnMdlrFuncInfoStruct *FI)
{
    using D = KelmoPrimsSphereData;
    BuildRound<D>(
        FI, 2, 2, [](const D &S) { return KelmoPrimsCheckSphere(S.Radius); },
        [](const D &S) { return PrimGenSPHEREObject(S.Center, S.Radius); },
        [](VrnMdlrFuncInfoStruct *Fi) {
            KelmoMdlrDllPushGenericEventFunc(Fi, KelmoPrimsSphereSpatial, false, Fi, 0, 1.0);
        });
}

void KelmoPrimsCylinder(VrnMdlrFuncInfoStruct *FI)
{
    BuildRound<CylinderData>(
        FI, 3, 3, [](const CylinderData &C) { return KelmoPrimsCheckCylinder(C.Height, C.Radius); },
        [](const CylinderData &C) {
            return PrimGenCYLINObject(C.Base, C.Height, C.Radius, KelmoPrimsCaps(C.Bottom, C.Top));
        });
}

void KelmoPrimsCone(VrnMdlrFuncInfoStruct *FI)
{
    BuildRound<ConeData>(
        FI, 3, 3, [](const ConeData &C) { return KelmoPrimsCheckCone(C.Height, C.Radius); },
        [](const ConeData &C) { return PrimGenCONEObject(C.Base, C.Height, C.Radius, C.Bottom); });
}

void KelmoPrimsTCone(VrnMdlrFuncInfoStruct *FI)
{
    BuildRound<TConeData>(
        FI, 3, 4,
        [](const TConeData &C) {
            return KelmoPrimsCheckTCone(C.Height, C.BottomRadius, C.TopRadius);
        },
        [](const TConeData &C) {
            return PrimGenCONE2Object(C.Base, C.Height, C.BottomRadius, C.TopRadius,
                                      KelmoPrimsCaps(C.Bottom, C.Top));
        });
}

void KelmoPrimsTorus(VrnMdlrFuncInfoStruct *FI)
{
    BuildRound<TorusData>(
        FI, 3, 4,
        [](const TorusData &T) {
            return KelmoPrimsCheckTorus(T.Normal, T.MajorRadius, T.MinorRadius);
        },
        [](const TorusData &T) {
            return PrimGenTORUSObject(T.Center, T.Normal, T.MajorRadius, T.MinorRadius);
        });
}
