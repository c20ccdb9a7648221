// A fixture plug-in for the Ant Nest journeys: one function with a name and
// a size that inserts a square outline of that size about the origin, so a
// change of the size shows in the views.
#include <iterator>

#include "KelmoDllExtensions.h"
#include "VrnMdlrLclData.h"
#include "cagd.h"
#include "vp.h"

namespace
{

// An XPM image: the header gives 2 by 2 pixels, 1 colour and 1 character per pixel, so the pixel
// rows are 2 characters long.
const char *const kIcon[] = {"2 2 1 1", ". c #00C000", "..", ".."};

class SquareData : public VrnMdlrLclDataClass
{
  public:
    explicit SquareData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        // Slot 1 is the row's second parameter, Size. Slot 0 stays as the base constructor left
        // it, and MakeSquare reads both.
        ParamPtr[1] = &Size;
    }
    double Size = 0.5;
};

void MakeSquare(VrnMdlrFuncInfoStruct *FI)
{
    if (FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA) {
        FI->LclData(new SquareData(FI));
        return;
    }
    if (FI->_LclData == nullptr || FI->Event == VRN_MDLR_EVENT_CANCEL)
        return;
    auto *data = static_cast<SquareData *>(FI->_LclData);
    for (int i = 0; i < 2; i++)
        KelmoMdlrDllGetInputParameter(FI, i, data->ParamPtr[i], 0);
    // The parameters are read on other events too, but only Ok and Apply build a curve.
    if (FI->Event != VRN_MDLR_EVENT_OK && FI->Event != VRN_MDLR_EVENT_APPLY)
        return;
    const double h = data->Size / 2.0;
    // Size 0.5 gives h = 0.25 and corners at plus and minus 0.25. The fifth point repeats the
    // first; without it the outline would lack its left edge.
    const double xs[5] = {-h, h, h, -h, -h}, ys[5] = {-h, -h, h, h, -h};
    // Order 2 joins the 5 control points by straight edges.
    CagdCrvStruct *curve = BspCrvNew(5, 2, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(5, 2, curve->KnotVector);
    for (int i = 0; i < 5; i++) {
        curve->Points[1][i] = xs[i];
        curve->Points[2][i] = ys[i];
        curve->Points[3][i] = 0.0;
    }
    VPObjectStruct *square = VPGenCRVObject(curve);
    VPSetObjectName(square, data->GetName());
    KelmoMdlrDllInsertModelingFuncObj(FI, square, false, false, 1, true, false);
}

// The count of 2, the types, the names and the ParamPtr slots must stay in the same order.
VrnMdlrFuncTableStruct FixtureFunctions[] = {
    {0, "Square", kIcon, "VRN_MDLR_FIXTURE_SQUARE", "Fixture Square", "Makes a square",
     "Makes a square outline about the origin.", MakeSquare, nullptr,
     VRN_MDLR_FLAG_UPDATE | VRN_MDLR_FLAG_UPDATE_ON, 0, VRN_MDLR_CURVE_EXPR, 2, 2,
     {VRN_MDLR_STRING_EXPR, VRN_MDLR_NUMERIC_EXPR},
     {"Name", "Size"},
     {"Function Name", "Edge length"}},
};

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    KelmoMdlrDllRegister(FixtureFunctions, static_cast<int>(std::size(FixtureFunctions)),
                         "Ant Nest Fixture", kIcon, VRN_MDLR_INTERFACE_VERSION);
    return true;
}
