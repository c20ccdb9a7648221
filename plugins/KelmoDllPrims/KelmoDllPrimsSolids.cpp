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

class CylinderData : public VrnMdlrKitData
{
  public:
    explicit CylinderData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        PointParams(1, Base, Height);
        BindInOrder(3, &Radius, &Bottom, &Top);
        ParamPtr[6] = &Fineness;
        Bind(7, &TrianglesOnly);
    }
    double Base[3] = {0, 0, -1}, Height[3] = {0, 0, 2};
    double Radius;
    int Bottom;
    int Top;
    int Fineness = KelmoPrimsFineness();
    int TrianglesOnly;
};

class ConeData : public VrnMdlrKitData
{
  public:
    explicit ConeData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        PointParams(1, Base, Height);
        BindInOrder(3, &Radius, &Bottom);
        ParamPtr[5] = &Fineness;
        Bind(6, &TrianglesOnly);
    }
    double Base[3] = {0, 0, -1}, Height[3] = {0, 0, 2};
    double Radius;
    int Bottom;
    int Fineness = KelmoPrimsFineness();
    int TrianglesOnly;
};

class TConeData : public VrnMdlrKitData
{
  public:
    explicit TConeData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        PointParams(1, Base, Height);
        BindInOrder(3, &BottomRadius, &TopRadius, &Bottom, &Top);
        ParamPtr[7] = &Fineness;
        Bind(8, &TrianglesOnly);
    }
    double Base[3] = {0, 0, -1}, Height[3] = {0, 0, 2};
    double BottomRadius;
    double TopRadius;
    int Bottom;
    int Top;
    int Fineness = KelmoPrimsFineness();
    int TrianglesOnly;
};

class TorusData : public VrnMdlrKitData
{
  public:
    explicit TorusData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        PointParams(1, Center, Normal);
        BindInOrder(3, &MajorRadius, &MinorRadius);
        ParamPtr[5] = &Fineness;
        Bind(6, &TrianglesOnly);
    }
    double Center[3] = {0, 0, 0}, Normal[3] = {0, 0, 1};
    double MajorRadius;
    double MinorRadius;
    int Fineness = KelmoPrimsFineness();
    int TrianglesOnly;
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
    auto *data = Enter<KelmoPrimsSphereData>(FI);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0) {
        RoundRanges(FI, 2, 2, 3);
        KelmoMdlrDllPushGenericEventFunc(FI, KelmoPrimsSphereSpatial, false, FI, 0, 1.0);
    }
    PrimSetResolution(KelmoPrimsResolution(data->Fineness));
    if (Refused(FI, KelmoPrimsCheckSphere(data->Radius)))
        return;
    BuildAndInsert(FI, data, data->TrianglesOnly,
                   [&] { return PrimGenSPHEREObject(data->Center, data->Radius); });
}

void KelmoPrimsCylinder(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = Enter<CylinderData>(FI);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0)
        RoundRanges(FI, 3, 3, 6);
    PrimSetResolution(KelmoPrimsResolution(data->Fineness));
    if (Refused(FI, KelmoPrimsCheckCylinder(data->Height, data->Radius)))
        return;
    BuildAndInsert(FI, data, data->TrianglesOnly, [&] {
        return PrimGenCYLINObject(data->Base, data->Height, data->Radius,
                                  KelmoPrimsCaps(data->Bottom, data->Top));
    });
}

void KelmoPrimsCone(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = Enter<ConeData>(FI);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0)
        RoundRanges(FI, 3, 3, 5);
    PrimSetResolution(KelmoPrimsResolution(data->Fineness));
    if (Refused(FI, KelmoPrimsCheckCone(data->Height, data->Radius)))
        return;
    BuildAndInsert(FI, data, data->TrianglesOnly, [&] {
        return PrimGenCONEObject(data->Base, data->Height, data->Radius, data->Bottom);
    });
}

void KelmoPrimsTCone(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = Enter<TConeData>(FI);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0)
        RoundRanges(FI, 3, 4, 7);
    PrimSetResolution(KelmoPrimsResolution(data->Fineness));
    if (Refused(FI, KelmoPrimsCheckTCone(data->Height, data->BottomRadius, data->TopRadius)))
        return;
    BuildAndInsert(FI, data, data->TrianglesOnly, [&] {
        return PrimGenCONE2Object(data->Base, data->Height, data->BottomRadius, data->TopRadius,
                                  KelmoPrimsCaps(data->Bottom, data->Top));
    });
}

void KelmoPrimsTorus(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = Enter<TorusData>(FI);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0)
        RoundRanges(FI, 3, 4, 5);
    PrimSetResolution(KelmoPrimsResolution(data->Fineness));
    if (Refused(FI, KelmoPrimsCheckTorus(data->Normal, data->MajorRadius, data->MinorRadius)))
        return;
    BuildAndInsert(FI, data, data->TrianglesOnly, [&] {
        return PrimGenTORUSObject(data->Center, data->Normal, data->MajorRadius,
                                  data->MinorRadius);
    });
}
