/*
 * Reads the curve and surface constructor lists of the main configuration anew on each call, looks
 * a function up by its label, and checks the listed functions against the plug-in registry.
 * Nothing is cached, so a changed list shows in the next call. The check has to run after the
 * registry is installed and filled, because without one each pair counts as missing.
 */
#include "VrnDspBindingsConstructors.h"

#include <cctype>

#include "VrnDspBindingsHost.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspFormat.h"
#include "VrnDspLog.h"
#include "misc.h"

namespace
{

// Functions and labels alternate up to a null. Both entries of a pair are tested before i moves on
// by two, so the terminator is never passed; a null List gives no pairs.
std::vector<VrnDspConstructor> ReadPairs(char **List)
{
    std::vector<VrnDspConstructor> pairs;
    for (size_t i = 0; List != nullptr && List[i] != nullptr && List[i + 1] != nullptr; i += 2)
        pairs.push_back({List[i], List[i + 1]});
    return pairs;
}

// Format needs two %s, the function first and the label second.
int CheckList(const std::vector<VrnDspConstructor> &Pairs, const char *Format)
{
    VrnDspMdlrFunctionRegistry *registry = VrnDspGetMdlrFunctionRegistry();
    int reported = 0;
    for (const VrnDspConstructor &pair : Pairs) {
        if (registry != nullptr && registry->FindByStrId(pair.Function.c_str()) != nullptr)
            continue;
        std::string message = VrnDspFormatText(Format, pair.Function.c_str(), pair.Label.c_str());
        KelmoLogPrintMsg(message.c_str(), kKelmoLogError);
        reported++;
    }
    return reported;
}

} // namespace

std::vector<VrnDspConstructor> VrnDspConfigGetCurveConstructors()
{
    return ReadPairs(VrnDspConfigMain().CurveConstructors);
}

std::vector<VrnDspConstructor> VrnDspConfigGetSurfaceConstructors()
{
    return ReadPairs(VrnDspConfigMain().SurfaceConstructors);
}

std::optional<std::string> VrnDspConfigFindConstructor(const char *Label)
{
    if (Label == nullptr)
        return std::nullopt;
    while (std::isspace(static_cast<unsigned char>(*Label)))
        Label++;
    for (const auto &pairs : {VrnDspConfigGetCurveConstructors(), VrnDspConfigGetSurfaceConstructors()})
        for (const VrnDspConstructor &pair : pairs)
            if (VornStrICmp(pair.Label.c_str(), Label) == 0)
                return pair.Function;
    return std::nullopt;
}

int VrnDspConfigCheckConstructors()
{
    return CheckList(VrnDspConfigGetCurveConstructors(),
                     "Configuration: Failed to find curve constructor \"%s\" named \"%s\".\n") +
           CheckList(VrnDspConfigGetSurfaceConstructors(),
                     "Configuration: Failed to find surface constructor \"%s\" named \"%s\".\n");
}
