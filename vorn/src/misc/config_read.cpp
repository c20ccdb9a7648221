// VornConfig: reads a key file into a key table (syntax in config_syntax.h).
// Unknown keys and malformed values are reported with the file and line and
// skipped, so one bad line never costs the rest of the settings.
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "misc/config_syntax.h"
#include "common/exception_guard.h"

namespace {

constexpr size_t kSearchPathSize = 512;
constexpr const char *kDefaultExtension = ".cfg";
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

thread_local std::string LastFileRead;

bool Exists(const std::string &Path)
{
    struct stat info;
    return stat(Path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> Locate(const std::string &Name)
{
    if (Name.front() == '/')
        return Exists(Name) ? std::optional<std::string>(Name) : std::nullopt;
    char found[kSearchPathSize];
    if (searchpath(Name.c_str(), found) != nullptr && Exists(found))
        return std::string(found);
    return std::nullopt;
}

// The program passes its own name ("Kelmo") as well as explicit file names, so
// a name without an extension is also tried with ".cfg".
std::optional<std::string> LocateConfigFile(const char *FileName)
{
    std::string name(FileName);
    if (auto path = Locate(name))
        return path;
    size_t slash = name.rfind('/');
    size_t baseStart = slash == std::string::npos ? 0 : slash + 1;
    if (name.find('.', baseStart) == std::string::npos)
        return Locate(name + kDefaultExtension);
    return std::nullopt;
}

const VornConfigStruct *FindKey(const VornConfigStruct *SetUp, int NumVars, const std::string &Key)
{
    for (int i = 0; i < NumVars; i++)
        if (SetUp[i].VarName != nullptr && SetUp[i].VarData != nullptr &&
            VornStrICmp(SetUp[i].VarName, Key.c_str()) == 0)
            return &SetUp[i];
    return nullptr;
}

bool IsBlank(char C)
{
    return C == ' ' || C == '\t';
}

// A list's items may continue on the following lines; it is stored once the
// next key (or the end of the file) shows that it is complete.
class ConfigReader {
public:
    ConfigReader(const std::string &Path, VornConfigStruct *SetUp, int NumVars)
        : Path(Path), SetUp(SetUp), NumVars(NumVars) {}

    void ReadLine(std::string_view RawLine, int LineNumber)
    {
        Line = LineNumber;
        // Editors on other systems may start the file with a UTF-8 byte order mark.
        if (LineNumber == 1 && RawLine.substr(0, 3) == kUtf8ByteOrderMark)
            RawLine.remove_prefix(3);
        std::string_view text = vorn::StripConfigComment(RawLine);
        if (text.empty())
            return;
        if (text.front() == '"' || text.front() == ';') {
            ContinueList(text);
            return;
        }
        FinishList();
        size_t keyEnd = 0;
        while (keyEnd < text.size() && !IsBlank(text[keyEnd]))
            keyEnd++;
        std::string key(text.substr(0, keyEnd));
        std::string_view value = vorn::StripConfigComment(text.substr(keyEnd));
        const VornConfigStruct *entry = FindKey(SetUp, NumVars, key);
        if (entry == nullptr) {
            VornWarningMsgPrintf("%s:%d: unknown key \"%s\" ignored\n", Path.c_str(), Line,
                                 key.c_str());
        } else if (entry->VarType == VORN_CFG_STRING_LIST) {
            StartList(*entry, value);
        } else if (value.empty() || !vorn::StoreConfigValue(*entry, value)) {
            ReportMalformed(*entry);
        }
    }

    void FinishList()
    {
        if (ListEntry != nullptr)
            vorn::StoreConfigList(*ListEntry, ListItems);
        ListEntry = nullptr;
        ListItems.clear();
    }

private:
    void StartList(const VornConfigStruct &Entry, std::string_view Value)
    {
        ListItems.clear();
        if (!vorn::SplitConfigList(Value, ListItems)) {
            ReportMalformed(Entry);
            return;
        }
        ListEntry = &Entry;
    }

    void ContinueList(std::string_view Text)
    {
        if (ListEntry == nullptr) {
            VornWarningMsgPrintf("%s:%d: value without a key ignored\n", Path.c_str(), Line);
            return;
        }
        std::vector<std::string> items;
        if (!vorn::SplitConfigList(Text, items)) {
            ReportMalformed(*ListEntry);
            return;
        }
        ListItems.insert(ListItems.end(), items.begin(), items.end());
    }

    void ReportMalformed(const VornConfigStruct &Entry)
    {
        VornWarningMsgPrintf("%s:%d: malformed %s value of \"%s\" ignored\n", Path.c_str(), Line,
                             vorn::ConfigTypeName(Entry.VarType), Entry.VarName);
    }

    const std::string &Path;
    VornConfigStruct *SetUp;
    int NumVars;
    int Line = 0;
    const VornConfigStruct *ListEntry = nullptr;
    std::vector<std::string> ListItems;
};

} // namespace

extern "C" {

// Returns the full name of the file read, valid until the next call on the same
// thread, or null when no file was found or it could not be read.
const char *VornConfig(const char *FileName, VornConfigStruct *SetUp, int NumVars)
try {
    if (FileName == nullptr || (SetUp == nullptr && NumVars > 0)) {
        VornFatalError("VornConfig: null argument\n");
        return nullptr;
    }
    if (*FileName == '\0')
        return nullptr;
    std::optional<std::string> path = LocateConfigFile(FileName);
    if (!path)
        return nullptr;
    std::ifstream file(*path, std::ios::binary);
    if (!file) {
        VornWarningMsgPrintf("VornConfig: cannot read \"%s\"\n", path->c_str());
        return nullptr;
    }
    ConfigReader reader(*path, SetUp, NumVars);
    std::string line;
    for (int number = 1; std::getline(file, line); number++)
        reader.ReadLine(line, number);
    reader.FinishList();
    if (file.bad()) {
        VornWarningMsgPrintf("VornConfig: error while reading \"%s\"\n", path->c_str());
        return nullptr;
    }
    LastFileRead = *path;
    return LastFileRead.c_str();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
