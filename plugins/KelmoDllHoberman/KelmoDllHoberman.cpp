// "2D Hoberman": a planar expanding structure of scissors around a curve,
// built by the kernel by the chosen type on every run but Cancel, so the
// preview follows each changed control.
#include "KelmoDllHoberman.h"
#include "VrnMdlrFrameData.h"
#include "VrnMdlrInsertResult.h"
#include "user_hoberman.h"

namespace
{

// The kernel's infinity, the open upper bound of a real domain.
constexpr double kInfinity = 2.3197171528332553e25;
// The largest 32-bit signed integer, used as the open upper bound of the integer domains.
constexpr int kIntInfinity = 2147483647;

} // namespace

// Ties each panel input to the member that holds its value, so the function below reads members
// instead of fetching inputs by index. A new control needs its own Bind here.
VrnMdlrHobermanLclClass::VrnMdlrHobermanLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
{
    Bind(HOBERMAN_CURVE, &CurveParam);
    Bind(HOBERMAN_TYPE, &HoberType);
    Bind(HOBERMAN_OFFSET, &Offset);
    Bind(HOBERMAN_NUM_SCISSORS, &NumOfScissors);
    Bind(HOBERMAN_REFINE, &RefineCycles);
    Bind(HOBERMAN_PIN_DIAMS, &PinsHolesDiams);
    Bind(HOBERMAN_THICKNESS, &ScissorThickness);
    Bind(HOBERMAN_REL_WIDTH, &ScissorRelWidth);
    Bind(HOBERMAN_ROUND_RAD, &ScissorRoundRad);
    Bind(HOBERMAN_COLOR_CODES, &AddColorCodes);
    Bind(HOBERMAN_TOL, &Tol);
}

VrnMdlrHobermanLclClass::~VrnMdlrHobermanLclClass() = default;

void VrnMdlrHoberman(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrHobermanLclClass>(FI, VrnMdlrFrame::Read);
    if (data == nullptr || FI->Event == VRN_MDLR_EVENT_CANCEL)
        return;

    // The domains are set once, on the first run. The lower bound 0.00001 keeps sizes and the
    // tolerance above zero, while the rounding radius may be 0 and at least one scissor is needed.
    // The pin input holds three numbers, each of which gets its domain by its own index.
    if (FI->RunCount == 0) {
        KelmoMdlrDllSetIntInputDomain(FI, 1, kIntInfinity, HOBERMAN_NUM_SCISSORS, 0);
        KelmoMdlrDllSetIntInputDomain(FI, 0, kIntInfinity, HOBERMAN_REFINE, 0);
        for (int i = 0; i < 3; i++)
            KelmoMdlrDllSetRealInputDomain(FI, 0.00001, kInfinity, HOBERMAN_PIN_DIAMS, i);
        KelmoMdlrDllSetRealInputDomain(FI, 0.00001, kInfinity, HOBERMAN_THICKNESS, 0);
        KelmoMdlrDllSetRealInputDomain(FI, 0.00001, kInfinity, HOBERMAN_REL_WIDTH, 0);
        KelmoMdlrDllSetRealInputDomain(FI, 0.0, kInfinity, HOBERMAN_ROUND_RAD, 0);
        KelmoMdlrDllSetRealInputDomain(FI, 0.00001, kInfinity, HOBERMAN_TOL, 0);
    }
    // Only the angulated builder rounds corners.
    KelmoMdlrDllEnableInputParameter(FI, data->HoberType.GetSelected() == HOBERMAN_CONST_ANGLE, HOBERMAN_ROUND_RAD,
                                     -1);

    // Equal values are refused too: 0.5 and 0.5 stop here, 0.5 and 0.6 go on. The check comes
    // after the rounding control has been switched, so that control follows the type even when the
    // diameters are rejected.
    if (data->PinsHolesDiams[0] >= data->PinsHolesDiams[1]) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Hoberman: Pin extension must be larger than pin diameter.");
        return;
    }
    if (KelmoMdlrDllGetInputParameters(FI) == nullptr)
        return;
    // Null as long as no curve has been chosen; the run then ends without a message and builds
    // nothing.
    const auto *crv = static_cast<const CagdCrvStruct *>(data->CurveParam.Obj);
    if (crv == nullptr)
        return;

    VPObjectStruct *result = nullptr;
    // The two builders take the same values in the same order, except that the constant angle one
    // also takes the rounding radius, just before the colour codes.
    switch (data->HoberType.GetSelected()) {
        case HOBERMAN_CONST_RADIUS:
            result = UserHoberConstRadMdl(crv, data->Offset, data->NumOfScissors, data->RefineCycles,
                                          data->PinsHolesDiams, data->ScissorThickness, data->ScissorRelWidth,
                                          data->AddColorCodes, data->Tol);
            break;
        case HOBERMAN_CONST_ANGLE:
            result = UserHoberConstAngleMdl(crv, data->Offset, data->NumOfScissors, data->RefineCycles,
                                            data->PinsHolesDiams, data->ScissorThickness, data->ScissorRelWidth,
                                            data->ScissorRoundRad, data->AddColorCodes, data->Tol);
            break;
        // Returns instead of breaking, so an unknown type never reaches the insertion below with a
        // null result.
        default:
            KelmoMdlrDllStatusPrintf(FI, 0,
                                     "Hoberman: Invalid Hoberman type - only Constant Radius or Constant Angle.");
            return;
    }
    // Both types share this one exit, which hands the model over under the name from the panel.
    VrnMdlrInsertResult(FI, result, data->GetName());
}
