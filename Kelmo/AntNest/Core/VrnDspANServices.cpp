#include "VrnDspANServices.h"

#include <cwchar>
#include <memory>

#include "VrnDspConfigKeys.h"
#include "VrnDspLog.h"
#include "misc.h"
#include "user.h"
#include "vp.h"

namespace
{

constexpr const char *kDefaultFontName = "Times New Roman";
constexpr int kBoldStyle = 2;
// Outline setup the editor passes for flat text: tolerance and depth, the
// outline tolerance and the mode that asks for outline curves.
constexpr double kTextSetup[2] = {0.01, 0.3};
constexpr double kOutlineTolerance = 0.005;
constexpr int kOutlineCurves = 2;

VrnDspANServices DefaultServices;
VrnDspANServices *Installed = &DefaultServices;

} // namespace

VPObjectStruct *VrnDspANServices::MakeTextGeometry(const char *Text, double Size, double Spacing)
{
    if (Text == nullptr)
        return nullptr;
    std::unique_ptr<wchar_t, void (*)(void *)> wide(VornAscii2WChar(Text), VornFree);
    if (wide == nullptr)
        return nullptr;
    VPObjectStruct *geometry = nullptr;
    char *error = nullptr;
    const std::string font = VrnDspANFontName();
    if (UserFontConvertTextToGeom(wide.get(), font.c_str(), kBoldStyle, Size, 1000.0 * Spacing, 0,
                                  kTextSetup, kOutlineTolerance, kOutlineCurves, false, Text,
                                  &geometry, &error) == 0) {
        VPFreeObject(geometry);
        geometry = nullptr;
    }
    VornFree(error);
    return geometry;
}

void VrnDspANServices::StatusPrint(const std::string &Text)
{
    KelmoLogPrintMsg((Text + "\n").c_str(), kKelmoLogInfo);
}

VrnDspANServices &VrnDspANGetServices()
{
    return *Installed;
}

void VrnDspANSetServices(VrnDspANServices *Services)
{
    Installed = Services != nullptr ? Services : &DefaultServices;
}

std::string VrnDspANFontName()
{
    const char *name = VrnDspConfigMain().ANTNestFontName;
    return name != nullptr && name[0] != '\0' ? name : kDefaultFontName;
}
