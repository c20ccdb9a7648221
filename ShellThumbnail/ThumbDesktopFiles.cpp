/*
 * Works out where the per-user desktop files belong, fills the thumbnailer template and runs the
 * MIME database tool. The path functions take the data folder as an argument, so a caller asks
 * VrnThumbDataHome once, checks it for empty and hands it on. Writing the files is left to the
 * caller; the database update makes sense only after the MIME package is in place.
 */
#include "ThumbDesktopFiles.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ThumbDesktopTemplates.h"

extern char **environ;

namespace
{

void ReplaceAll(std::string &Text, std::string_view From, const std::string &To)
{
    // The search resumes behind the inserted text, so a replacement that itself contains From
    // cannot make the loop run for ever.
    for (size_t at = Text.find(From); at != std::string::npos; at = Text.find(From, at + To.size()))
        Text.replace(at, From.size(), To);
}

// A value of string type: backslashes doubled (control characters are
// refused before).
std::string StringValue(const std::string &Text)
{
    std::string value;
    for (const char c : Text)
        value += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return value;
}

// One argument of an Exec key: in double quotes with ", `, $ and \ escaped
// by a backslash, and % doubled, since the desktop expands field codes.
std::string QuotedArgument(const std::string &Argument)
{
    std::string quoted = "\"";
    for (const char c : Argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
        if (c == '%')
            quoted += '%';
    }
    return quoted + "\"";
}

std::filesystem::path FindOnPath(const std::string &Program)
{
    const char *path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "";
    while (!folders.empty()) {
        const size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
        // Empty and relative PATH entries are skipped, so the program found does not depend on the
        // current folder.
        if (folder.empty() || folder.front() != '/')
            continue;
        const std::filesystem::path candidate = std::filesystem::path(folder) / Program;
        // Folders can carry the execute bit too, hence the second test.
        if (access(candidate.c_str(), X_OK) == 0 && std::filesystem::is_regular_file(candidate))
            return candidate;
    }
    return {};
}

} // namespace

std::filesystem::path VrnThumbDataHome()
{
    const char *dataHome = std::getenv("XDG_DATA_HOME");
    // An empty or relative value is no absolute path and falls through to HOME.
    if (dataHome != nullptr && std::filesystem::path(dataHome).is_absolute())
        return dataHome;
    const char *home = std::getenv("HOME");
    if (home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "share";
    return {};
}

std::filesystem::path VrnThumbMimePackageFile(const std::filesystem::path &DataHome)
{
    return DataHome / "mime" / "packages" / "kelmo-scene.xml";
}

std::filesystem::path VrnThumbThumbnailerFile(const std::filesystem::path &DataHome)
{
    return DataHome / "thumbnailers" / "kelmo.thumbnailer";
}

std::string VrnThumbMimePackage() { return kVrnThumbMimePackageText; }

std::optional<std::string> VrnThumbThumbnailerEntry(const std::string &Thumbnailer)
{
    // Without the cast, bytes of UTF-8 names from 0x80 up would be negative where char is signed
    // and be refused as control characters.
    for (const char c : Thumbnailer)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return std::nullopt;
    std::string entry = kVrnThumbThumbnailerTemplate;
    ReplaceAll(entry, "@TRY_EXEC@", StringValue(Thumbnailer));
    // Quoting comes first and string escaping second, because a reader undoes them in the opposite
    // order: /a$b becomes "/a\$b" and then "/a\\$b".
    ReplaceAll(entry, "@EXEC@", StringValue(QuotedArgument(Thumbnailer)));
    return entry;
}

bool VrnThumbUpdateMimeDatabase(const std::filesystem::path &DataHome)
{
    const std::filesystem::path program = FindOnPath("update-mime-database");
    if (program.empty())
        return false;
    std::string name = program.string();
    std::string folder = (DataHome / "mime").string();
    // No shell is involved, so blanks or quotes in the folder name need no escaping.
    char *arguments[] = {name.data(), folder.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, name.c_str(), nullptr, nullptr, arguments, environ) != 0)
        return false;
    int status = 0;
    // A signal may interrupt the wait; only then is it repeated.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
