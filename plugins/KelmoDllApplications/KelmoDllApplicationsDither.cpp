// "Dither By Curves": two or three images drawn as one arrangement of curves,
// each pixel's cell taking the strokes a database holds for its levels. The
// databases are read once per process from the auxiliary data folder; the
// images are read by the kernel, which refuses a set of unequal sizes; the
// kernel's large parameter record is one static block, cleared per call.
#include <cstdio>
#include <cstring>
#include <string>

#include "KelmoDllApplications.h"
#include "KelmoDllApplicationsCommon.h"
#include "VrnMdlrAuxiliaryFiles.h"
#include "VrnMdlrFrameData.h"
#include "VrnMdlrInsertResult.h"
#include "geom.h"
#include "img_rgb.h"
#include "misc.h"
#include "user_dither_crvs.h"

namespace
{

constexpr const char *kImageFilter =
    "RE:All Images files|*.png;*.jpg;*.ppm;*.gif;*.rle|PNG file (*.png)|*.png|JPEG file (*.jpg)|*.jpg|PPM file "
    "(*.ppm)|*.ppm|GIF file (*.gif)|*.gif|RLE file (*.rle)|*.rle|All files (*.*)|*.*";

// Loaded once, kept until the process ends; a failed load is tried again.
UserDitherByCurvesDBStruct *DitherDB2 = nullptr, *DitherDB3 = nullptr;
// The kernel's parameter record: static storage, not made per call.
UserDitherByCurvesParamStruct DitherByCrvsParams;

bool Given(const VrnMdlrFileParamStruct &File)
{
    return File.FileName != nullptr && File.FileName[0] != '\0';
}

// The database file of NumImages images in the auxiliary data folder.
std::string DatabasePath(VrnMdlrFuncInfoStruct *FI, int NumImages)
{
    return VrnMdlrAuxiliaryFolder(FI) +
           (NumImages == 2 ? "/Applications/DB_15x15.vtd" : "/Applications/DB_10x10x10_Scl1_8.vtd");
}

void FreeImages(UserDitherByCurvesParamStruct &Record)
{
    for (unsigned char *&pixels : Record.Images) {
        VornFree(pixels);
        pixels = nullptr;
    }
}

} // namespace

VrnMdlrDitherByCurvesLclClass::VrnMdlrDitherByCurvesLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrKitData(FI), Image1(kImageFilter, ""), Image2(kImageFilter, ""), Image3(kImageFilter, "")
{
    BindInOrder(1, &Image1, &Image2, &Image3, &NumImages, &MergeCurves, &AddNoise,
                &DiffuseDithering, &RoundedDisk);
}

void VrnMdlrDitherByCrvs(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrDitherByCurvesLclClass>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0)
        KelmoMdlrDllSetIntInputDomain(FI, 2, 3, 4, 0);
    const int n = data->NumImages == 3 ? 3 : 2;
    KelmoMdlrDllEnableInputParameter(FI, n == 3, 3, -1);
    VrnMdlrFileParamStruct *images[3] = {&data->Image1, &data->Image2, &data->Image3};
    for (int i = 0; i < n; i++)
        if (!Given(*images[i]))
            return;

    UserDitherByCurvesDBStruct *&db = n == 2 ? DitherDB2 : DitherDB3;
    if (db == nullptr && !UserDitherImagesByCurvesGetDB(DatabasePath(FI, n).c_str(), n, &db)) {
        KelmoMdlrDllPrintf(FI, 2, n == 2 ? "Failed to load dither by curves data base for two images\n"
                                         : "Failed to load dither by curves data base for three images\n");
        return;
    }

    UserDitherByCurvesParamStruct &record = DitherByCrvsParams;
    std::memset(&record, 0, sizeof(record));
    record.NumImages = n;
    record.DiffuseDithering = data->DiffuseDithering;
    record.MergeCurves = data->MergeCurves;
    record.RoundedDisk = data->RoundedDisk;
    record.AddNoise = data->AddNoise;
    const char *names[3] = {images[0]->FileName, images[1]->FileName, images[2]->FileName};
    int maxX = 0, maxY = 0, bad = -1;
    switch (VrnImgReadImagesOfOneSize(names, n, record.Images, &maxX, &maxY, &bad)) {
    case VRN_IMG_SET_OK:
        break;
    case VRN_IMG_SET_SIZES:
        KelmoMdlrDllPrintf(FI, 2, "Images of different sizes detected, quitting\".\n");
        return;
    default:
        std::fprintf(stderr, "Failed to read image file \"%s\"\n", bad >= 0 ? names[bad] : "");
        KelmoMdlrDllPrintf(FI, 2, "Failed to read image file \"%s\"\n", bad >= 0 ? names[bad] : "");
        return;
    }
    record.Width = maxX + 1;
    record.Height = maxY + 1;
    if (USER_DITHER_CRVS_WORK_NEEDED(n, record.Width, record.Height) > USER_DITHER_CRVS_WORK_SIZE) {
        FreeImages(record);
        KelmoMdlrDllPrintf(FI, 2, "Images of %d x %d pixels are too large to dither by curves.\n",
                           record.Width, record.Height);
        return;
    }

    VPObjectStruct *result = UserDitherImagesByCurves(db, &record);
    FreeImages(record);
    if (result == nullptr) {
        KelmoMdlrDllPrintf(FI, 2, "Failed to dither the given image.s\n");
        return;
    }
    // The image's height becomes 1.
    VornHmgnMatType scale;
    MatGenMatUnifScale(1.0 / record.Height, scale);
    GMTransformObjectInPlace(result, scale);
    KelmoMdlrDllSetObjectName(FI, result, data->GetName());
    VrnMdlrInsertResult(FI, result, data->GetName());
}
