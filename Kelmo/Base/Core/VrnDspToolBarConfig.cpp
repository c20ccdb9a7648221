/*
 * Turns the flat, null-terminated string list of the configuration into tool bar records. The list
 * is read in order: a bar line opens a new record, and the tool and separator entries after it go
 * into the record opened last, so order in the list is what ties a tool to its bar. The settings
 * of a line come out of its value text by name, and one that is absent or unusable gives way to a
 * default. Nothing is kept between calls; each reads the configuration in force.
 */
#include "VrnDspToolBarConfig.h"

#include <cctype>
#include <cstring>

#include "VrnDspBindings.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspFormat.h"
#include "VrnDspLog.h"
#include "VrnDspScanIntegers.h"

namespace
{

constexpr const char *kBarMarker = "TOOLBAR";
// The separator may be any character: "TOOLBAR:Main" and "TOOLBAR Main" both give the name "Main".
constexpr size_t kBarNameOffset = 8; // the name follows "TOOLBAR" and one separator
constexpr const char *kSeparatorEntry = "SEPARATOR";

void LogError(const std::string &Message)
{
    KelmoLogPrintMsg(Message.c_str(), kKelmoLogError);
}

bool StartsWith(const char *Text, const char *Prefix)
{
    return std::strncmp(Text, Prefix, std::strlen(Prefix)) == 0;
}

// The text after a setting's name and its separator (":" or "=" and blanks)
// up to the next comma; no value when the name is absent.
std::optional<std::string> SettingText(const std::string &Value, const char *Name)
{
    size_t at = Value.find(Name);
    if (at == std::string::npos)
        return std::nullopt;
    at += std::strlen(Name);
    while (at < Value.size() && (Value[at] == ':' || Value[at] == '=' ||
                                 std::isspace(static_cast<unsigned char>(Value[at]))))
        at++;
    const size_t comma = Value.find(',', at);
    // Without a comma the count is npos, which takes the rest of the text. From "Size: 24, Layout:
    // V" the name "Size" gives "24" and "Layout" gives "V".
    return Value.substr(at, comma == std::string::npos ? comma : comma - at);
}

std::optional<int> SettingNumber(const std::string &Value, const char *Name)
{
    std::optional<std::string> text = SettingText(Value, Name);
    int number = 0;
    // An absent name and a text without a readable number give the same empty result, so callers
    // need only one fallback.
    if (!text || VrnDspScanIntegers(text->c_str(), ' ', 1, &number) != 1)
        return std::nullopt;
    return number;
}

VrnDspUserToolBarDef StartBar(const char *Entry, const std::string &Value, int Number)
{
    VrnDspUserToolBarDef bar;
    // An entry of eight characters or fewer, such as "TOOLBAR:", carries no name; as the second
    // bar it becomes "User Toolbar 2".
    bar.Name = std::strlen(Entry) > kBarNameOffset ? Entry + kBarNameOffset
                                                   : VrnDspFormatText("User Toolbar %d", Number);
    if (std::optional<std::string> rgbText = SettingText(Value, "BGRGB")) {
        std::array<int, 3> rgb{};
        // The colour is taken only when all three numbers were read; otherwise Background stays
        // unset.
        if (VrnDspScanIntegers(rgbText->c_str(), ' ', 3, rgb.data()) == 3)
            bar.Background = rgb;
    }
    std::optional<int> size = SettingNumber(Value, "Size");
    bar.IconSize = size && *size > 0 ? *size : kVrnDspDefaultToolIconSize;
    if (std::optional<std::string> layout = SettingText(Value, "Layout"))
        bar.Vertical = !layout->empty() && (*layout)[0] == 'V';
    if (bar.Name == kVrnDspRecentlyUsedBarName) {
        bar.RecentlyUsed = true;
        std::optional<int> maxTools = SettingNumber(Value, "MaxTools");
        // Unlike a size, a MaxTools of 0 is accepted; only a negative or unreadable number gives
        // the default.
        bar.MaxTools = maxTools && *maxTools >= 0 ? *maxTools : kVrnDspDefaultRecentlyUsedTools;
        VrnDspUserToolDef recent;
        recent.ActionId = kVrnDspRecentlyUsedToolId;
        recent.IconSize = bar.IconSize;
        recent.ToolTip = kVrnDspRecentlyUsedToolTip;
        // The bar has no other tools yet, so this one stays first, ahead of the entries the list
        // adds later.
        bar.Tools.push_back(recent);
    }
    return bar;
}

} // namespace

std::vector<VrnDspUserToolBarDef> VrnDspConfigReadUserToolBars()
{
    std::vector<VrnDspUserToolBarDef> bars;
    char **list = VrnDspConfigMain().ToolBarsBinding;
    if (VrnDspConfigMain().ToolBarActive == 0 || list == nullptr)
        return bars;
    for (size_t i = 0; list[i] != nullptr; i += 2) {
        const char *entry = list[i];
        // This check has to come before the step of two: with a null in the value place, i += 2
        // would jump over the terminator and read beyond the list.
        if (list[i + 1] == nullptr) {
            LogError(VrnDspFormatText("Toolbars: incomplete user toolbar line: \"%s\".\n", entry));
            break;
        }
        const std::string value = list[i + 1];
        if (StartsWith(entry, kBarMarker)) {
            // The size is taken before the new bar is added, so the first bar is number 1.
            bars.push_back(StartBar(entry, value, static_cast<int>(bars.size()) + 1));
            continue;
        }
        if (bars.empty()) {
            LogError(VrnDspFormatText(
                "Toolbars: user toolbar entry \"%s\" before the first TOOLBAR ignored.\n", entry));
            continue;
        }
        VrnDspUserToolBarDef &bar = bars.back();
        VrnDspUserToolDef tool;
        if (std::strcmp(entry, kSeparatorEntry) == 0) {
            tool.Separator = true;
            bar.Tools.push_back(tool);
            continue;
        }
        tool.ActionId = VrnDspConfigGetActionId(entry, "");
        if (tool.ActionId == kVrnDspUnboundAction) {
            LogError(
                VrnDspFormatText("Toolbars: Invalid user toolbar action ignored: \"%s\".\n", entry));
            continue;
        }
        std::optional<int> size = SettingNumber(value, "Size");
        // A tool without a usable size takes that of its bar: below a bar of "Size: 24" it gets
        // 24.
        tool.IconSize = size && *size > 0 ? *size : bar.IconSize;
        tool.ToolTip = VrnDspConfigGetActionDescription(tool.ActionId).value_or("");
        bar.Tools.push_back(tool);
    }
    return bars;
}

// Does not look at ToolBarActive, so the count can be above zero while the reader returns no bars.
int VrnDspConfigCountToolBars()
{
    char **list = VrnDspConfigMain().ToolBarsBinding;
    int count = 0;
    for (size_t i = 0; list != nullptr && list[i] != nullptr; i++)
        if (StartsWith(list[i], kBarMarker))
            count++;
    return count;
}
