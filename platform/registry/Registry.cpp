/*
 * Keeps a tree of named keys, each holding named texts, in memory and as a line-based text file.
 * The table is sorted by the lower-case path, so lookups ignore ASCII case, while each record
 * keeps the spelling to show and save. Load replaces the whole table and Save writes the whole
 * table; a change made in between stays in memory until Save is called.
 */
#include "Registry.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ReplaceFile.h"

namespace registry
{

namespace
{

// Only A to Z are folded, whatever the locale, so two names that differ in the case of an accented
// letter stay distinct.
std::string Folded(const std::string &Text)
{
    std::string folded = Text;
    for (char &c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

bool IsKeyPath(const std::string &Path)
{
    if (Path.empty() || Path.front() == '\\' || Path.back() == '\\' ||
        Path.find("\\\\") != std::string::npos)
        return false;
    // Without the cast, a signed char would make UTF-8 bytes above 0x7F negative and so refuse
    // them as control characters.
    for (const char c : Path)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    return true;
}

std::string Quoted(const std::string &Text)
{
    std::string quoted = "\"";
    for (const char c : Text) {
        switch (c) {
        case '\\': quoted += "\\\\"; break;
        case '"': quoted += "\\\""; break;
        case '\n': quoted += "\\n"; break;
        case '\r': quoted += "\\r"; break;
        case '\t': quoted += "\\t"; break;
        default: quoted += c;
        }
    }
    return quoted + "\"";
}

// Reads a quoted text at Line[At] and moves At past it; false when the
// quotes or an escape are malformed.
bool ReadQuoted(const std::string &Line, size_t &At, std::string &Text)
{
    if (At >= Line.size() || Line[At] != '"')
        return false;
    Text.clear();
    for (At++; At < Line.size(); At++) {
        char c = Line[At];
        if (c == '"') {
            At++;
            return true;
        }
        if (c == '\\') {
            if (++At >= Line.size())
                return false;
            switch (Line[At]) {
            case '\\': c = '\\'; break;
            case '"': c = '"'; break;
            case 'n': c = '\n'; break;
            case 'r': c = '\r'; break;
            case 't': c = '\t'; break;
            default: return false;
            }
        }
        Text += c;
    }
    return false;
}

} // namespace

Status Registry::Load(const std::filesystem::path &File)
{
    Table.clear();
    std::error_code error;
    // A missing file counts as an empty registry and a success; error is set only when the look-up
    // itself fails.
    if (!std::filesystem::exists(File, error))
        return error ? Status::AccessDenied : Status::Success;
    std::ifstream in(File, std::ios::binary);
    if (!in)
        return Status::AccessDenied;
    std::ostringstream whole;
    whole << in.rdbuf();
    if (in.bad())
        return Status::ReadFault;
    std::istringstream lines(whole.str());
    std::string line;
    Key *current = nullptr;
    while (std::getline(lines, line)) {
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const std::string path = line.size() >= 2 && line.back() == ']'
                                         ? line.substr(1, line.size() - 2)
                                         : std::string();
            if (!IsKeyPath(path)) {
                Table.clear();
                return Status::InvalidData;
            }
            current = &Create(path);
            continue;
        }
        std::string name, data;
        size_t at = 0;
        // The @ stands for the value with the empty name, so name stays empty and at moves to 1,
        // where the = must follow.
        const bool named = line.front() == '@' ? (at = 1, true) : ReadQuoted(line, at, name);
        // For "a"="b", at is 3 after the name, 4 at the opening quote of the data and 7, the
        // line's length, at the end. Anything left over fails the load.
        const bool read = named && at < line.size() && line[at] == '=' &&
                          ReadQuoted(line, ++at, data) && at == line.size();
        // A value line before the first header belongs to no key and makes the whole load fail.
        if (current == nullptr || !read) {
            Table.clear();
            return Status::InvalidData;
        }
        current->Values[Folded(name)] = {name, data};
    }
    return Status::Success;
}

Status Registry::Save(const std::filesystem::path &File) const
{
    std::string text = "; Kelmo per-user registry\n";
    for (const auto &[folded, key] : Table) {
        text += "[" + key.Path + "]\n";
        for (const auto &[name, value] : key.Values)
            text += (value.Name.empty() ? std::string("@") : Quoted(value.Name)) + "=" +
                    Quoted(value.Data) + "\n";
    }
    return ReplaceFile(File, text);
}

// Adds the key and its missing parents: for A\B\C first A, then A\B. try_emplace leaves existing
// keys alone, so their values and first spelling stay.
Registry::Key &Registry::Create(const std::string &Path)
{
    // The keys above first, so a tree deleted later takes them as a whole.
    for (size_t cut = Path.find('\\'); cut != std::string::npos; cut = Path.find('\\', cut + 1)) {
        const std::string parent = Path.substr(0, cut);
        Table.try_emplace(Folded(parent), Key{parent, {}});
    }
    return Table.try_emplace(Folded(Path), Key{Path, {}}).first->second;
}

Status Registry::SetString(const std::string &Key, const std::string &Name, const std::string &Data)
{
    if (!IsKeyPath(Key) || Name.find('\0') != std::string::npos ||
        Data.find('\0') != std::string::npos)
        return Status::InvalidData;
    Create(Key).Values[Folded(Name)] = {Name, Data};
    return Status::Success;
}

std::optional<std::string> Registry::GetString(const std::string &Key, const std::string &Name) const
{
    const auto key = Table.find(Folded(Key));
    if (key == Table.end())
        return std::nullopt;
    const auto value = key->second.Values.find(Folded(Name));
    if (value == key->second.Values.end())
        return std::nullopt;
    return value->second.Data;
}

bool Registry::HasKey(const std::string &Key) const { return Table.count(Folded(Key)) > 0; }

Status Registry::DeleteTree(const std::string &Key)
{
    const std::string folded = Folded(Key);
    if (Table.erase(folded) == 0)
        return Status::NotFound;
    // The trailing backslash spares siblings: deleting A looks for entries starting with a\, so Ab
    // survives. The sort order puts those entries side by side, so the loop can stop at the first
    // other one.
    const std::string below = folded + "\\";
    for (auto it = Table.lower_bound(below); it != Table.end() && it->first.starts_with(below);)
        it = Table.erase(it);
    return Status::Success;
}

std::vector<std::string> Registry::Keys() const
{
    std::vector<std::string> paths;
    for (const auto &[folded, key] : Table)
        paths.push_back(key.Path);
    return paths;
}

std::filesystem::path DefaultRegistryFile()
{
    const char *configHome = std::getenv("XDG_CONFIG_HOME");
    // A relative or empty value is ignored and HOME is tried next; with neither usable the result
    // is an empty path.
    if (configHome != nullptr && std::filesystem::path(configHome).is_absolute())
        return std::filesystem::path(configHome) / "Kelmo" / "registry";
    const char *home = std::getenv("HOME");
    if (home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".config" / "Kelmo" / "registry";
    return {};
}

} // namespace registry
