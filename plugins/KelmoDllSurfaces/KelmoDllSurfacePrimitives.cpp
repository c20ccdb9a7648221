// Plane, sphere, cylinder, cone, truncated cone and torus: one kernel call
// each from the panel's numbers; the plane also follows tracked hands.
#include "KelmoDllSurfaces.h"
#include "VrnMdlrHandGestures.h"
#include "VrnMdlrSpatialMMouseEvent.h"

#include <cstring>

namespace
{

// The values take their rows' defaults.
struct PlaneData : VrnMdlrKitData {
    // The seven bound values take slots 1 to 7 in the order listed, slot 0 being the name.
    // Reordering them here would need the same change in the plane's parameter rows.
    explicit PlaneData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        BindInOrder(1, &MinX, &MinY, &MaxX, &MaxY, &ZLevel, &Orders, &Lengths);
    }
    double MinX, MinY, MaxX, MaxY, ZLevel;
    int Orders, Lengths;
    // Not a panel parameter: it is bound to no slot and tells SrfPlaneGenericEventCB whether a
    // hand gesture is already under way. It goes back to 0 when a gesture ends.
    int SpatialActive = 0;
};

// Centre, radii, height and the check boxes of the round primitives; each
// function binds the fields it has, which take their rows' defaults.
struct RoundData : VrnMdlrKitData {
    // The centre takes slot 1 for all the round primitives, which is why their own bindings start
    // at 2.
    explicit RoundData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI) { Bind(1, Center); }
    using VrnMdlrKitData::BindInOrder;
    double Center[3] = {0, 0, 0};
    double Radius = 0, Radius2 = 0, Height = 0;
    int Rational = 0, TopCap = 0, BottomCap = 0;
};

// Packs two check boxes into the kernel's caps bits, bottom as 1 and top as 2: bottom alone gives
// 1, top alone 2, both 3, neither 0.
int CapsWord(int Bottom, int Top)
{
    return (Bottom ? 1 : 0) + (Top ? 2 : 0);
}

// Event 1 makes the data with the function's own parameters bound by
// Bind; any other event (but Cancel) builds the surface and inserts it.
template <class Binder, class Builder>
void RunRound(VrnMdlrFuncInfoStruct *FI, Binder Bind, Builder Build)
{
    if (FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA) {
        auto *data = new RoundData(FI);
        Bind(*data);
        // The data stays with FI from here on; later events get this same object back through
        // VrnMdlrFrameData.
        FI->LclData(data);
        return;
    }
    if (RoundData *data = VrnMdlrFrameData<RoundData>(FI, VrnMdlrFrame::Acting))
        InsertSrfResult(FI, Build(*data), data->GetName());
}

} // namespace

void SrfPlaneFunc(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<PlaneData>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    // Registered on the first run only, and before the order test, so a plane with a rejected
    // order still follows the hands.
    if (FI->RunCount == 0)
        KelmoMdlrDllPushGenericEventFunc(FI, SrfPlaneGenericEventCB, false, FI, 0, 1.0);
    // A B-spline needs at least as many control points as its order: order 3 with length 2 is
    // refused, 3 with 3 passes.
    if (data->Orders < 2 || data->Lengths < data->Orders) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Incorrect Order or Length.");
        return;
    }
    InsertSrfResult(FI,
                    CagdPrimPlaneSrfOrderLen(data->MinX, data->MinY, data->MaxX, data->MaxY,
                                             data->ZLevel, data->Orders, data->Lengths),
                    data->GetName());
}

// Turns tracked hands into the plane's corners by writing straight into the local data, then asks
// for an update so that SrfPlaneFunc rebuilds from it.
int SrfPlaneGenericEventCB(VrnMdlrGenericEventStruct *Event)
{
    if (Event == nullptr || Event->Type != 3)
        return 0;
    VrnMdlrSpatialMMouseEventStruct payload;
    // Copied into a local struct instead of being read through a cast pointer, so the alignment of
    // Data does not matter. Data must hold at least a whole payload.
    std::memcpy(&payload, Event->Data, sizeof(payload));
    VrnMdlrFuncInfoStruct *FI = payload.FuncInfo != nullptr ? payload.FuncInfo : Event->FuncInfo;
    if (FI == nullptr)
        return 0;
    auto *data = dynamic_cast<PlaneData *>(FI->LclData());
    assert(data != nullptr && "LclData != NULL" && "KelmoDllSurfaces/KelmoDllSurfaceCreate1");
    // Still needed after the assert, which vanishes when NDEBUG is defined.
    if (data == nullptr)
        return 0;
    // The first event of a gesture only marks it as started; its positions are not used.
    if (data->SpatialActive == 0) {
        KelmoMdlrDllRequestIntermediateUpdate(FI, false);
        data->SpatialActive = 1;
        return 0;
    }
    if (payload.EventCode[0] == 3 && payload.EventCode[1] == 3) {
        // Taken as they come: the hands may cross, nothing orders them.
        data->MinX = payload.Pos[1][0];
        data->MinY = payload.Pos[1][1];
        data->MaxX = payload.Pos[0][0];
        data->MaxY = payload.Pos[0][1];
        // The plane stays level, at the mean height of the two hands: heights 1 and 3 give ZLevel
        // 2.
        data->ZLevel = (payload.Pos[0][2] + payload.Pos[1][2]) / 2;
        KelmoMdlrDllRequestIntermediateUpdate(FI, false);
        data->SpatialActive = 1;
    }
    // A code that maps to a modeling event ends the gesture. The flag is cleared before the
    // trigger, so the next hand event counts as a first one again.
    if (const int event = VrnMdlrGestureEvent(payload.EventCode[0])) {
        data->SpatialActive = 0;
        KelmoMdlrDllTriggerModelingFunc(FI, event);
    }
    KelmoMdlrDllRequestIntermediateUpdate(FI, false);
    return 0;
}

void SrfSphereFunc(VrnMdlrFuncInfoStruct *FI)
{
    RunRound(
        FI, [](RoundData &D) { D.BindInOrder(2, &D.Radius, &D.Rational); },
        [](const RoundData &D) { return CagdPrimSphereSrf(D.Center, D.Radius, D.Rational != 0); });
}

void SrfCylinFunc(VrnMdlrFuncInfoStruct *FI)
{
    RunRound(
        FI,
        [](RoundData &D) {
            D.BindInOrder(2, &D.Radius, &D.Height, &D.Rational, &D.TopCap, &D.BottomCap);
        },
        [](const RoundData &D) {
            // The rows list the top cap before the bottom one, while CapsWord takes the bottom
            // first.
            return CagdPrimCylinderSrf(D.Center, D.Radius, D.Height, D.Rational != 0,
                                       CapsWord(D.BottomCap, D.TopCap));
        });
}

void SrfConeFunc(VrnMdlrFuncInfoStruct *FI)
{
    RunRound(
        FI, [](RoundData &D) { D.BindInOrder(2, &D.Radius, &D.Height, &D.Rational, &D.BottomCap); },
        [](const RoundData &D) {
            // One check box drives the whole caps word: 3 sets both bits, 0 neither.
            return CagdPrimConeSrf(D.Center, D.Radius, D.Height, D.Rational != 0,
                                   D.BottomCap ? 3 : 0);
        });
}

void SrfTConeFunc(VrnMdlrFuncInfoStruct *FI)
{
    RunRound(
        FI,
        [](RoundData &D) {
            // Here the bottom cap is bound before the top one, the reverse of the cylinder.
            D.BindInOrder(2, &D.Radius, &D.Radius2, &D.Height, &D.Rational, &D.BottomCap,
                          &D.TopCap);
        },
        [](const RoundData &D) {
            return CagdPrimCone2Srf(D.Center, D.Radius, D.Radius2, D.Height, D.Rational != 0,
                                    CapsWord(D.BottomCap, D.TopCap));
        });
}

void SrfTorusFunc(VrnMdlrFuncInfoStruct *FI)
{
    RunRound(
        FI,
        // Radius is the major radius, Radius2 the minor.
        [](RoundData &D) { D.BindInOrder(2, &D.Radius, &D.Radius2, &D.Rational); },
        [](const RoundData &D) {
            return CagdPrimTorusSrf(D.Center, D.Radius, D.Radius2, D.Rational != 0);
        });
}
