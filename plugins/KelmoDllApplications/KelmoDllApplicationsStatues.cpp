// "3D Statue" and "3D Pixel Statue": statues whose views along the axes draw
// two or three images, of blobs sized by the pixels or of dithered pixels.
#include <algorithm>
#include <cstdio>
#include <string>

#include "KelmoDllApplications.h"
#include "KelmoDllApplicationsCommon.h"
#include "VrnMdlrFrameData.h"
#include "VrnMdlrInsertResult.h"
#include "geom.h"
#include "prim.h"
#include "user_statues.h"

namespace
{

// The image filter of the statues' file parameters.
constexpr const char *kImageFilter =
    "RE:All Images files|*.png;*.jpg;*.ppm;*.gif;*.rle|PNG file (*.png)|*.png|JPEG file (*.jpg)|*.jpg|PPM file "
    "(*.ppm)|*.ppm|GIF file (*.gif)|*.gif|RLE file (*.rle)|*.rle|All files (*.*)|*.*";

// A null pointer and an empty name both count as no file. The null test has to come first, because
// the second test reads the first character.
bool Given(const VrnMdlrFileParamStruct &File)
{
    return File.FileName != nullptr && File.FileName[0] != '\0';
}

// The wait cursor while the kernel works, the normal one after.
struct WaitCursor {
    // Ties the cursor to a scope: the destructor runs on every way out, so an early return cannot
    // leave the wait cursor on. FI is only borrowed and must outlive the object.
    explicit WaitCursor(VrnMdlrFuncInfoStruct *Record) : FI(Record) { KelmoMdlrDllSetCursorShape(FI, 7); }
    ~WaitCursor() { KelmoMdlrDllSetCursorShape(FI, 0); }
    // A copy would reset the cursor when it dies, while the first object is still waiting, so
    // copying is ruled out.
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
    VrnMdlrFuncInfoStruct *FI;
};

// Compared directly with the panel's Shape.Selected, so the order here has to match the order of
// the choices, counted from 0.
enum StatueShape { kCube, kSphere, kCross2D, kCross3D, kOther };

} // namespace

VrnMdlr3DStatueImgLclClass::VrnMdlr3DStatueImgLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrKitData(FI), Image1(kImageFilter, ""), Image2(kImageFilter, ""), Image3(kImageFilter, "")
{
    // The order fixes the parameter numbers used below: Image3 is 3, OtherBlob 6, Resolution 9 and
    // Intensity 11. Moving a field means changing the domain and enable calls too.
    BindInOrder(1, &Image1, &Image2, &Image3, &Coloring, &Shape, &OtherBlob, &Spread,
                &TextureMapping, &Resolution, &Negate, &Intensity, &MinIntensity);
}

VrnMdlr3DPixelsImgLclClass::VrnMdlr3DPixelsImgLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrKitData(FI), Image1(kImageFilter, ""), Image2(kImageFilter, ""), Image3(kImageFilter, "")
{
    // Numbered from 1 in this order, so DitherSize is 4, MatchingWidth 5, Contrast 7 and Spread 8
    // in the calls of VrnMdlr3DPixelsImages.
    BindInOrder(1, &Image1, &Image2, &Image3, &DitherSize, &MatchingWidth, &Negate, &Contrast,
                &Spread);
}

void VrnMdlr3DStatueImages(VrnMdlrFuncInfoStruct *FI)
{
    // The panel's read may fail (no other blob picked): the images still count.
    auto *data = VrnMdlrFrameData<VrnMdlr3DStatueImgLclClass>(FI, VrnMdlrFrame::NotCancel);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0) {
        KelmoMdlrDllSetIntInputDomain(FI, 3, kAppsIntInfinity, 9, 0);
        KelmoMdlrDllSetRealInputDomain(FI, 1e-5, kAppsInfinity, 11, 0);
    }
    const int shape = data->Shape.Selected;
    // Done before the image test, so the panel follows the chosen shape even while no image has
    // been picked.
    KelmoMdlrDllEnableInputParameter(FI, shape == kCross3D, 3, -1);
    KelmoMdlrDllEnableInputParameter(FI, shape == kOther, 6, -1);
    // The third image is required for kCross3D alone; with another shape a name left in that field
    // is ignored.
    if (!Given(data->Image1) || !Given(data->Image2) || (shape == kCross3D && !Given(data->Image3)))
        return;

    VPObjectStruct *blob = nullptr;
    // Cube and sphere both span -0.5 to 0.5 about the origin. The two cross shapes match no branch
    // and pass a null blob to the kernel.
    if (shape == kCube) {
        const double corner[3] = {-0.5, -0.5, -0.5};
        blob = PrimGenBOXObject(corner, 1, 1, 1);
    }
    else if (shape == kSphere) {
        const double centre[3] = {0, 0, 0};
        blob = PrimGenSPHEREObject(centre, 0.5);
    }
    else if (shape == kOther) {
        const auto *picked = static_cast<const VPObjectStruct *>(data->OtherBlob.Obj);
        // Nothing has been allocated yet on this path, so leaving here needs no cleanup.
        if (picked == nullptr)
            return;
        // A copy, because the blob is freed after the kernel call and the picked object must
        // survive that.
        blob = VPCopyObject(nullptr, picked, false);
    }
    // Translates the panel's choice into the kernel's code, which is not consecutive: choice 2
    // becomes 3 and choice 4 becomes 7. The clamp keeps the index inside the table, so a choice of
    // 9 would also give 7.
    static const int kSpreadCodes[5] = {0, 1, 3, 6, 7};
    const int spread = kSpreadCodes[std::clamp(data->Spread.Selected, 0, 4)];

    VPObjectStruct *statue = nullptr;
    {
        // The inner block ends the wait as soon as the kernel returns, before any message or
        // insertion.
        WaitCursor wait(FI);
        statue = shape == kCross3D
                     ? UserMake3DStatueFrom3Images(data->Image1.FileName, data->Image2.FileName,
                                                   data->Image3.FileName, data->TextureMapping, blob, spread,
                                                   data->Coloring.Selected, data->Resolution, data->Negate,
                                                   data->Intensity, data->MinIntensity, 1.0)
                     : UserMake3DStatueFrom2Images(data->Image1.FileName, data->Image2.FileName,
                                                   data->TextureMapping, blob, spread, data->Coloring.Selected,
                                                   data->Resolution, data->Negate, data->Intensity,
                                                   data->MinIntensity, 1.0);
    }
    // Freed ahead of the null test, so that the failure path releases it as well.
    VPFreeObject(blob); // the kernel copies what it uses
    if (statue == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to process input (invalid images?).");
        return;
    }
    // The cells made of plates are named Name_k, their plates Name_k_1, Name_k_2.
    const char *name = data->GetName();
    // The list index starts at 0 but the names start at 1; the loop stops at the first null
    // member.
    if (name != nullptr && name[0] != '\0' && VP_IS_OLST_OBJ(statue))
        for (int k = 1; VPObjectStruct *cell = VPListObjectGet(statue, k - 1); k++) {
            // Cells that are not lists of at least two members are skipped but still use up a
            // number. With the name S, a plain first cell and a second one of plates give S_2,
            // S_2_1 and S_2_2, and no S_1.
            if (!VP_IS_OLST_OBJ(cell) || VPListObjectGet(cell, 0) == nullptr || VPListObjectGet(cell, 1) == nullptr)
                continue;
            const std::string cellName = std::string(name) + "_" + std::to_string(k);
            KelmoMdlrDllSetObjectName(FI, cell, cellName.c_str());
            KelmoMdlrDllSetObjectName(FI, VPListObjectGet(cell, 0), (cellName + "_1").c_str());
            KelmoMdlrDllSetObjectName(FI, VPListObjectGet(cell, 1), (cellName + "_2").c_str());
        }
    VrnMdlrResultOptions options;
    options.PropagateNames = false;
    VrnMdlrInsertResult(FI, statue, name, options);
}

void VrnMdlr3DPixelsImages(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlr3DPixelsImgLclClass>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0) {
        KelmoMdlrDllSetIntInputDomain(FI, 2, 4, 4, 0);
        KelmoMdlrDllSetIntInputDomain(FI, 1, 10000, 5, 0);
        KelmoMdlrDllSetIntInputDomain(FI, 1, 20, 7, 0);
        // Read on the first run only and kept in data as the base for the point size set at the
        // end, so repeated runs do not multiply an already scaled value.
        if (VrnDspOglObjectPropsClass *props = KelmoMdlrDllGetDefaultOGLProps(FI))
            KelmoMdlrDllGetOGLProp(FI, props, "PtSize", VRN_MDLR_OGL_PROP_REAL, &data->DefaultPtSize);
    }
    const bool three = Given(data->Image3);
    // MatchingWidth is open with two images and Spread with three, so one of the two is always
    // disabled.
    KelmoMdlrDllEnableInputParameter(FI, !three, 5, -1);
    KelmoMdlrDllEnableInputParameter(FI, three, 8, -1);
    if (!Given(data->Image1) || !Given(data->Image2))
        return;

    VPObjectStruct *pixels = nullptr;
    // Lives to the end of the function, so the wait cursor also covers scaling and insertion.
    WaitCursor wait(FI);
    int count = 0;
    pixels = three ? User3DDither3Images(data->Image1.FileName, data->Image2.FileName, data->Image3.FileName,
                                         data->DitherSize, data->MatchingWidth, data->Negate, data->Contrast,
                                         data->Spread.Selected, 0.0, &count)
                   : User3DDither2Images(data->Image1.FileName, data->Image2.FileName, data->DitherSize,
                                         data->MatchingWidth, data->Negate, data->Contrast, data->Spread.Selected,
                                         0.0, &count);
    if (pixels == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to process input (invalid images?).");
        return;
    }
    // Normalised to a largest extent of 1; a statue of one point has no
    // extent to scale by and is kept as it is.
    GMBBBboxStruct box;
    GMBBComputeBboxObject(pixels, &box, false);
    // The largest of the three extents. A box of 200 by 100 by 50 gives 200, so the factor is
    // 0.005 and the result measures 1 by 0.5 by 0.25.
    double size = 0.0;
    for (int c = 0; c < 3; c++)
        size = std::max(size, box.Max[c] - box.Min[c]);
    // The threshold also keeps the division below away from zero.
    if (size > 1e-12) {
        VornHmgnMatType scale;
        MatGenMatUnifScale(1.0 / size, scale);
        VPObjectStruct *scaled = GMTransformObject(pixels, scale);
        // The transform yields a separate object, so the unscaled one is freed only once the new
        // one exists. If it fails, the unscaled pixels are inserted instead.
        if (scaled != nullptr) {
            VPFreeObject(pixels);
            pixels = scaled;
        }
    }
    else
        KelmoMdlrDllStatusPrintf(FI, 0, "The pixel statue has no extent: not scaled.");
    // The display properties below belong to the inserted object, so they are touched only when
    // the insertion succeeded.
    if (!VrnMdlrInsertResult(FI, pixels, data->GetName()))
        return;
    VrnDspOglObjectPropsClass *props = KelmoMdlrDllGetObjectOGLProps(FI, pixels);
    const VrnMdlrPanelCommonStateStruct *state = KelmoMdlrDllGetPanelCommonState(FI);
    if (props != nullptr && state != nullptr) {
        // The panel's point size acts as a factor on the stored default: a default of 2 with a
        // factor of 1.5 gives 3.
        const double ptSize = data->DefaultPtSize * state->PointSize;
        const bool rebuild = true;
        KelmoMdlrDllSetOGLProp(FI, props, "PtSize", VRN_MDLR_OGL_PROP_REAL, &ptSize);
        KelmoMdlrDllSetOGLProp(FI, props, "LstNeedsUpd", VRN_MDLR_OGL_PROP_BOOL, &rebuild);
    }
}
