// "Dither by 3D lines": the handler, reading the panel and handing the
// lines to the program.
#include "KelmoDllWireDither.h"

#include "KelmoDllWireDitherRun.h"
#include "VrnMdlrFrameData.h"
#include "VrnMdlrInsertResult.h"

// Turns the panel's images and numeric settings into a set of 3D lines and inserts them in the
// program as a named object. The data class binds its fields to the numbered panel parameters, and
// the handler reads them on each call. The first call with an open panel only prepares the
// controls; later ones compute when the user accepts or a result name is present. Projection
// images are a side output, written to files before the lines are inserted.
const char *const kWireDitherImageFilter =
    "RE:All Images files|*.png;*.jpg;*.ppm;*.gif;*.rle|PNG file (*.png)|*.png|JPEG file "
    "(*.jpg)|*.jpg|PPM file (*.ppm)|*.ppm|GIF file (*.gif)|*.gif|RLE file (*.rle)|*.rle|All "
    "files (*.*)|*.*";

VrnMdlrWireDitherLclClass::VrnMdlrWireDitherLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrKitData(FI)
{
    // Position sets the parameter number, counting from 1: Method is 3, NumLines 4, Intensity 5,
    // FeatureImportance 6 and NumPins 7. The handler's domain calls use these numbers, so
    // reordering the fields means changing them too.
    BindInOrder(1, &Image1, &Image2, &Method, &NumLines, &Intensity, &FeatureImportance, &NumPins,
                &Fairness1, &Fairness2, &Projection1, &Projection2);
}

namespace
{

constexpr int kNumPinsParam = 7;

bool UsesPins(const VrnMdlrWireDitherLclClass &D)
{
    return D.Method.Selected == WIRE_DITHER_COMBINATORIAL ||
           D.Method.Selected == WIRE_DITHER_COMBINATORIAL_CLR;
}

void WriteProjection(VrnMdlrFuncInfoStruct *FI, const VornImgPrcssImgStruct *Img,
                     const VrnMdlrFileParamStruct &Path)
{
    // A null file name is treated as empty, and an empty path skips the write without a message.
    const std::string path = Path.FileName != nullptr ? Path.FileName : "";
    if (Img != nullptr && !path.empty() && !WireDitherWriteProjection(Img, path))
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to write the projection image \"%s\".", path.c_str());
}

} // namespace

void VrnMdlrWireDither(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrWireDitherLclClass>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    const bool panelOpen = FI->Panel != nullptr;
    if (panelOpen && FI->RunCount == 0) {
        // The panel's first run sets its controls up and computes nothing.
        KelmoMdlrDllSetIntInputDomain(FI, 0, 30000, 4, -1);
        KelmoMdlrDllSetIntInputDomain(FI, 0, 512, kNumPinsParam, -1);
        KelmoMdlrDllSetRealInputDomain(FI, 0.0, 1.0, 5, -1);
        KelmoMdlrDllSetRealInputDomain(FI, 0.0, 10.0, 6, -1);
        KelmoMdlrDllEnableInputParameter(FI, UsesPins(*data), kNumPinsParam, -1);
        return;
    }
    // The method may have changed since the last call, so the pin count is enabled or disabled
    // again. Control then falls through to the acceptance test below.
    if (FI->Event == VRN_MDLR_EVENT_INTERMEDIATE)
        KelmoMdlrDllEnableInputParameter(FI, UsesPins(*data), kNumPinsParam, -1);
    const bool accepted = FI->Event == VRN_MDLR_EVENT_OK || FI->Event == VRN_MDLR_EVENT_APPLY;
    if (!accepted && !FI->HasResultName())
        return;

    WireDitherSettings s;
    s.Image1 = data->Image1.FileName != nullptr ? data->Image1.FileName : "";
    s.Image2 = data->Image2.FileName != nullptr ? data->Image2.FileName : "";
    s.Method = data->Method.Selected;
    s.NumLines = data->NumLines;
    s.NumPins = data->NumPins;
    s.Intensity = data->Intensity;
    s.FeatureImportance = data->FeatureImportance;
    s.Fairness1 = data->Fairness1;
    s.Fairness2 = data->Fairness2;
    WireDitherResult r = WireDitherCompute(s);
    if (WireDitherMayWriteFiles(FI->Event, panelOpen)) {
        WriteProjection(FI, r.Proj1, data->Projection1);
        WriteProjection(FI, r.Proj2, data->Projection2);
    }
    // Both images are released before the check on the lines, so the early return for a missing
    // result does not leak them.
    VornImgPrcssDeleteImg(r.Proj1);
    VornImgPrcssDeleteImg(r.Proj2);
    if (r.Lines == nullptr)
        return;
    VPObjectStruct *lines = r.Lines;
    if (!VrnMdlrInsertResult(FI, lines, data->GetName()))
        return;
    // Overlapping wires darken the picture as the projections show it.
    if (VrnDspOglObjectPropsClass *props = KelmoMdlrDllGetObjectOGLProps(FI, lines)) {
        const bool on = true;
        KelmoMdlrDllSetOGLProp(FI, props, "SbtrctBlnd", VRN_MDLR_OGL_PROP_BOOL, &on);
    }
}
