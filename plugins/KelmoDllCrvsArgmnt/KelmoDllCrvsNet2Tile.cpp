// Crv Net to Tile: a network of crossing curves into a curve, surface or
// extruded trivariate tile, through the kernel.
#include <cassert>

#include "KelmoDllCrvsArgmnt.h"
#include "VrnMdlrFrameData.h"
#include "user_tile.h"

namespace
{

constexpr double kInfinity = 2.3197171528332553e25;
constexpr VrnMdlrExprType kCrvTable = VRN_MDLR_TABLE_EXPR | VRN_MDLR_CURVE_EXPR;
enum Param { kCurves = 1, kOffset = 2, kExtrudeAmount = 3, kTolerance = 4, kOutputType = 5 };
// Position of "Trivariate Extrude" in the OutputType choice; the extrusion amount is enabled for
// it alone.
constexpr int kTrivariateExtrude = 2;

class Net2TileData : public VrnMdlrLclDataClass
{
  public:
    explicit Net2TileData(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI), Curves(new KelmoMdlrDllListValsClass(kCrvTable, 0)),
          OutputType("Univariate Curve;Bivariate Surface;Trivariate Extrude", 0)
    {
        ParamPtr[kCurves] = Curves;
        ParamPtr[kOffset] = &Offset;
        ParamPtr[kExtrudeAmount] = &ExtrudeAmount;
        ParamPtr[kTolerance] = &Tolerance;
        ParamPtr[kOutputType] = &OutputType;
    }
    ~Net2TileData() override { delete Curves; }
    KelmoMdlrDllListValsClass *Curves;
    double Offset = 0.05;
    double ExtrudeAmount = 1.0;
    double Tolerance = 0.01;
    VrnMdlrOptionsParamStruct OutputType;
};

} // namespace

// The first run only sets the limits of the fields; later runs convert the listed curves anew,
// with the network fetched for the run and freed after it.
void KelmoCrvsNet2Tile(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<Net2TileData>(FI, VrnMdlrFrame::Readable);
    if (data == nullptr)
        return;
    // Cancel is handled before the first-run branch, so no limits are set on a panel that is going
    // away.
    if (FI->Event == VRN_MDLR_EVENT_CANCEL) {
        data->Curves->Reset(1, VRN_MDLR_NO_EXPR);
        return;
    }
    if (FI->RunCount == 0) {
        KelmoMdlrDllSetRealInputDomain(FI, 0.0001, kInfinity, kOffset, -1);
        KelmoMdlrDllSetRealInputDomain(FI, 0.0001, kInfinity, kExtrudeAmount, -1);
        return;
    }
    const int selected = data->OutputType.GetSelected();
    KelmoMdlrDllEnableInputParameter(FI, selected == kTrivariateExtrude, kExtrudeAmount, -1);
    // A selection outside 0 to 2, such as -1, falls back to 0, the univariate curve.
    const int outputCode = selected >= 0 && selected <= 2 ? selected : 0;
    // A network needs curves that cross, so one curve is refused as well as an empty list.
    if (data->Curves->GetLength() <= 1) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Not enough objects to convert.");
        return;
    }
    VPObjectStruct *network = KelmoMdlrDllFetchObjectList(FI, "CrvsNet2Tile", data->Curves);
    if (network == nullptr)
        return;
    VPObjectStruct *tile = UserCrvNetwork2Tile(network, data->Offset, data->Tolerance,
                                               data->ExtrudeAmount, outputCode);
    if (tile != nullptr) {
        VrnMdlrInsertResult(FI, tile, data->GetName());
    }
    // Freed whether or not a tile came out; the returns above come before there is a network to
    // free.
    VPFreeObject(network);
}
