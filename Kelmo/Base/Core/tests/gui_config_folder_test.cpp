/*
 * Checks how the full path of KelmoGui64.cfg is worked out from a configured folder and the
 * environment variables HOME, USER and XDG_CONFIG_HOME.
 */
#include <string>

#include <gtest/gtest.h>

#include "BaseTestSupport.h"
#include "VrnDspGuiConfig.h"

namespace
{

TEST(GuiConfigFolder, KeyValueWithHomeOrUserAndTheDefaultFolder)
{
    const char *unset = nullptr;
    // A null member leaves that variable unset for the row. At most one placeholder is replaced:
    // "HOME/USER" keeps its USER and "HOME/a/HOME" its second HOME. If the variable is unset, or
    // HOME is empty, the word stays as written. An empty value selects the default folder, where a
    // relative XDG_CONFIG_HOME is passed over in favour of .config below HOME.
    const struct {
        const char *Value;
        const char *Home;
        const char *User;
        const char *ConfigHome;
        const char *Expected;
    } rows[] = {
        {"HOME/Kelmo", "/home/ann", "ann", unset, "/home/ann/Kelmo/KelmoGui64.cfg"},
        {"HOME/Kelmo", unset, "ann", unset, "HOME/Kelmo/KelmoGui64.cfg"},
        {"/srv/USER/kelmo", "/home/ann", "ann", unset, "/srv/ann/kelmo/KelmoGui64.cfg"},
        {"/srv/USER/kelmo", "/home/ann", unset, unset, "/srv/USER/kelmo/KelmoGui64.cfg"},
        {"HOME/USER", "/home/ann", "ann", unset, "/home/ann/USER/KelmoGui64.cfg"},
        {"HOME/a/HOME", "/h", unset, unset, "/h/a/HOME/KelmoGui64.cfg"},
        {"HOME/Kelmo", "", "ann", unset, "HOME/Kelmo/KelmoGui64.cfg"},
        {"/etc/kelmo/", "/home/ann", "ann", unset, "/etc/kelmo/KelmoGui64.cfg"},
        {"", "/home/ann", "ann", "/xdg/config", "/xdg/config/Kelmo/KelmoGui64.cfg"},
        {"", "/home/ann", "ann", unset, "/home/ann/.config/Kelmo/KelmoGui64.cfg"},
        {"", "/home/ann", "ann", "relative/config", "/home/ann/.config/Kelmo/KelmoGui64.cfg"},
        {"", "/", "root", unset, "/.config/Kelmo/KelmoGui64.cfg"},
        {"HOME", "/home/ann", "ann", unset, "/home/ann/KelmoGui64.cfg"},
    };
    for (const auto &row : rows) {
        // The guards are scoped to one pass of the loop, so the settings of one row end before
        // those of the next begin.
        ScopedEnv home("HOME", row.Home);
        ScopedEnv user("USER", row.User);
        ScopedEnv configHome("XDG_CONFIG_HOME", row.ConfigHome);
        EXPECT_EQ(VrnDspGuiConfigFilePath(row.Value), row.Expected)
            << "value \"" << row.Value << "\", HOME " << (row.Home ? row.Home : "unset");
    }
}

TEST(GuiConfigFolder, EmptyValueNeverNamesTheRoot)
{
    ScopedEnv home("HOME", nullptr);
    ScopedEnv configHome("XDG_CONFIG_HOME", nullptr);
    const std::string path = VrnDspGuiConfigFilePath("");
    EXPECT_NE(path, "/KelmoGui64.cfg");
    // Only the tail is pinned, which leaves the choice of the fallback folder open.
    EXPECT_NE(path.find("Kelmo/KelmoGui64.cfg"), std::string::npos) << path;
}

} // namespace
