/*
 * Supplies the default services of the Ant Nest and keeps track of which service object is in use.
 * Text becomes outline geometry through the user font functions, and status texts go to the log.
 * Every question passes through the helper Answer, which logs the prompt and takes the next queued
 * answer. No answer counts as Cancel: the method returns false and leaves the caller's value as it
 * was. Components reach all this through VrnDspANGetServices, which returns the installed object.
 */
#include "VrnDspANServices.h"

#include <cstdlib>
#include <cwchar>
#include <optional>
#include <memory>

#include "VrnDspConfigKeys.h"
#include "VrnDspDbObject.h"
#include "VrnDspLog.h"
#include "VrnDspTestMode.h"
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
// Never null: it starts at the default, and VrnDspANSetServices puts the default back when given
// null. VrnDspANGetServices relies on this when it dereferences the pointer.
VrnDspANServices *Installed = &DefaultServices;

} // namespace

VPObjectStruct *VrnDspANServices::MakeTextGeometry(const char *Text, double Size, double Spacing)
{
    if (Text == nullptr)
        return nullptr;
    // The converted text is released by VornFree on every way out of the method.
    std::unique_ptr<wchar_t, void (*)(void *)> wide(VornAscii2WChar(Text), VornFree);
    if (wide == nullptr)
        return nullptr;
    VPObjectStruct *geometry = nullptr;
    char *error = nullptr;
    const std::string font = VrnDspANFontName();
    // Spacing is passed on in thousandths, so 0.15 becomes 150. A return of zero means failure;
    // anything built so far is then freed, so that the caller sees either whole geometry or null.
    if (UserFontConvertTextToGeom(wide.get(), font.c_str(), kBoldStyle, Size, 1000.0 * Spacing, 0,
                                  kTextSetup, kOutlineTolerance, kOutlineCurves, false, Text,
                                  &geometry, &error) == 0) {
        VPFreeObject(geometry);
        geometry = nullptr;
    }
    // Freed after success and failure alike; the message itself is not reported.
    VornFree(error);
    return geometry;
}

void VrnDspANServices::StatusPrint(const std::string &Text)
{
    KelmoLogPrintMsg((Text + "\n").c_str(), kKelmoLogInfo);
}

namespace
{

std::optional<std::string> Answer(const std::string &Title, const std::string &Text)
{
    VrnDspTestMode::LogPrompt(Title, Text);
    return VrnDspTestMode::TakeAnswer();
}

} // namespace

bool VrnDspANServices::AskFile(const std::string &Message, const std::string &Wildcard, bool,
                               bool, std::string &Path)
{
    const std::optional<std::string> answer = Answer(Message, Wildcard);
    if (answer)
        Path = *answer;
    return answer.has_value();
}

bool VrnDspANServices::AskFont(std::string &Face)
{
    const std::optional<std::string> answer = Answer("Font", Face);
    if (answer)
        Face = *answer;
    return answer.has_value();
}

bool VrnDspANServices::AskString(const std::string &Title, const std::string &, std::string &Text)
{
    const std::optional<std::string> answer = Answer(Title, Text);
    if (answer)
        Text = *answer;
    return answer.has_value();
}

bool VrnDspANServices::AskChoice(const std::string &Title, const std::string &,
                                 const std::vector<std::string> &Choices, std::string &Text,
                                 int &Index)
{
    const std::optional<std::string> answer = Answer(Title, Text);
    if (!answer)
        return false;
    Text = *answer;
    // An answer that is not among the choices still counts as OK, with Index -1. If a choice
    // occurs twice the last one wins: with a, b, a the answer a gives 2.
    Index = -1;
    for (size_t i = 0; i < Choices.size(); i++)
        if (Choices[i] == Text)
            Index = static_cast<int>(i);
    return true;
}

bool VrnDspANServices::AskObject(const std::string &Title, const std::string &, uint64_t,
                                 std::string &Name, unsigned &Index)
{
    const std::optional<std::string> answer = Answer(Title, Name);
    if (answer) {
        Name = *answer;
        // The queued answer holds only a name, so the index is set to 0.
        Index = 0;
    }
    return answer.has_value();
}

bool VrnDspANServices::AskReal(const std::string &Title, const std::string &Label, double &Value)
{
    const std::optional<std::string> answer = Answer(Title, Label);
    // Text that does not start with a number gives 0, and the call still returns true.
    if (answer)
        Value = std::strtod(answer->c_str(), nullptr);
    return answer.has_value();
}

bool VrnDspANServices::AskPair(const std::string &Title, const std::string &Label, double Pair[2])
{
    const std::optional<std::string> answer = Answer(Title, Label);
    if (!answer)
        return false;
    char *end = nullptr;
    Pair[0] = std::strtod(answer->c_str(), &end);
    // Skips the separators between the numbers: "1.5, 8" gives 1.5 and 8. A single "4" gives 4 and
    // 0, since nothing is left for the second conversion.
    while (*end == ' ' || *end == ',')
        end++;
    Pair[1] = std::strtod(end, nullptr);
    return true;
}

bool VrnDspANServices::Confirm(const std::string &Title, const std::string &Text)
{
    const std::optional<std::string> answer = Answer(Title, Text);
    // The comparison is exact, so "Yes" or any other text counts as no.
    return answer.has_value() && (*answer == "yes" || *answer == "ok");
}

bool VrnDspANServices::AskColour(unsigned char Rgba[4])
{
    const std::string current = std::to_string(Rgba[0]) + "," + std::to_string(Rgba[1]) + "," +
                                std::to_string(Rgba[2]);
    const std::optional<std::string> answer = Answer("Colour", current);
    if (!answer)
        return false;
    // "red,green,blue" with an optional alpha (else opaque), each 0 to 255.
    long channels[4] = {0, 0, 0, 255};
    // The channels are gathered separately and copied only at the end, so a refused answer leaves
    // Rgba unchanged.
    const char *at = answer->c_str();
    int count = 0;
    for (; count < 4 && *at != '\0'; count++) {
        char *end = nullptr;
        channels[count] = std::strtol(at, &end, 10);
        // Refuses a part without digits, such as "red", and a number outside 0 to 255.
        if (end == at || channels[count] < 0 || channels[count] > 255)
            return false;
        at = end;
        while (*at == ',' || *at == ' ')
            at++;
    }
    // "10,20,30" passes with alpha 255. "10,20" has too few parts, and "1,2,3,4,5" stops after
    // four with text left over, so both are refused.
    if (count < 3 || *at != '\0')
        return false;
    for (int i = 0; i < 4; i++)
        Rgba[i] = static_cast<unsigned char>(channels[i]);
    return true;
}

void VrnDspANServices::ShowObjectAttributes(VrnDspDbObjectClass *Object)
{
    VrnDspTestMode::LogPrompt("Advance Object Attributes",
                              Object != nullptr ? Object->GetName() : std::string());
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
