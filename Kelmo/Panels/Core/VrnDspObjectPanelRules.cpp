/*
 * Answers the object panel's questions from plain arguments, without keeping state, so the
 * functions can be called in any order. The type numbers serve VrnDspObjectKindFlagsOf alone. The
 * two texture functions form a pair joined by the ", S " mark: what one writes, the other takes
 * apart, so a change to the format has to be made in both.
 */
#include "VrnDspObjectPanelRules.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

// Kernel object types.
constexpr int kCurve = 7;
constexpr int kSurface = 8;
constexpr int kList = 10;
constexpr int kTrimmedSurface = 12;
constexpr int kTrivariate = 13;
constexpr int kTrivariateKind14 = 14;
constexpr int kTriangularSurface = 15;
constexpr int kMultivariate = 17;
constexpr int kVModel = 18;

bool InRange(int Type, int Low, int High)
{
    return Type >= Low && Type <= High;
}

} // namespace

VrnDspObjectKindFlags VrnDspObjectKindFlagsOf(bool HasObject, int Type)
{
    if (!HasObject)
        return {true, true, true};
    // The range 12 to 18 also takes in 16, which has no constant here. Every type counted as
    // trivariate below is bivariate too, while type 12 is bivariate only.
    const bool bivariate = Type == kSurface || Type == kList || InRange(Type, kTrimmedSurface, kVModel);
    return {Type == kCurve || bivariate, bivariate,
            Type == kList || Type == kTrivariate || Type == kTrivariateKind14 ||
                Type == kTriangularSurface || Type == kMultivariate || Type == kVModel};
}

std::string VrnDspTextureAttributeText(const std::string &Name, double ScaleX, double ScaleY)
{
    if (Name.empty())
        return "";
    std::string path = Name;
    std::replace(path.begin(), path.end(), '\\', '/');
    char scales[96];
    std::snprintf(scales, sizeof scales, ", S %f %f", ScaleX, ScaleY);
    return path + scales;
}

std::optional<VrnDspTextureAttribute> VrnDspParseTextureAttribute(const std::string &Text)
{
    if (Text.empty())
        return std::nullopt;
    VrnDspTextureAttribute texture;
    // The last mark counts, so a name may hold ", S " itself: "a, S b, S 2 3" gives the name "a, S
    // b".
    const size_t mark = Text.rfind(", S ");
    if (mark == std::string::npos) {
        texture.Name = Text;
        return texture;
    }
    texture.Name = Text.substr(0, mark);
    const char *scales = Text.c_str() + mark + 4;
    char *end = nullptr;
    const double x = std::strtod(scales, &end);
    // strtod leaves end at its start when it finds no number. After ", S 2" ScaleX is 2 and ScaleY
    // keeps its 1.
    if (end != scales) {
        texture.ScaleX = x;
        const char *next = end;
        const double y = std::strtod(next, &end);
        if (end != next)
            texture.ScaleY = y;
    }
    return texture;
}

bool VrnDspAttributeNameListed(const char *Name)
{
    if (Name == nullptr || Name[0] == '_')
        return false;
    for (const char *fixed : {"rgb", "color", "transp", "ptexture", "pmovie"})
        if (std::strcmp(Name, fixed) == 0)
            return false;
    return true;
}

VrnDspFinenessMode VrnDspNextFinenessMode(const std::string &CurrentLabel, bool Polygons)
{
    // Any label other than "Optimal" leads to the optimal mode, an empty one included.
    if (CurrentLabel == "Optimal")
        return {"Uniform", false, Polygons ? 20.0 : 64.0, 1.0, 1.0};
    return {"Optimal", true, Polygons ? 0.005 : 0.001, 1e-5, 1e-4};
}
