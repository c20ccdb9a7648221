// MTL libraries: only what the kernel's attributes can carry (colour and
// transparency) is kept; every other statement is ignored.
#include "prsr/formats/obj/obj_materials.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "misc.h"
#include "prsr/formats/format_support.h"
#include "prsr/formats/obj/obj_text.h"

namespace vorn::prsr::formats::obj {

namespace {

namespace fs = std::filesystem;

// A library name from the file may only name a file below the OBJ file's folder.
bool StaysInFolder(const fs::path &Name)
{
    if (Name.empty() || Name.is_absolute() || Name.has_root_name())
        return false;
    for (const fs::path &part : Name)
        if (part == "..")
            return false;
    return true;
}

int ToByte(double Intensity)
{
    return static_cast<int>(std::lround(std::clamp(Intensity, 0.0, 1.0) * 255.0));
}

// Parses one library into Out; false after reporting a malformed number or a
// failed reading.
bool ParseLibrary(InputFile &In, const std::string &LibraryName, const char *Caller,
                  MaterialTable &Out)
{
    LineWalker lines(In);
    std::vector<std::string_view> tokens;
    Material *current = nullptr;
    auto number = [&](size_t Index, double &Value) {
        if (Index < tokens.size() && ParseReal(tokens[Index], Value))
            return true;
        ReportLineError(Caller, LibraryName.c_str(), lines.Line(),
                        "\"" + std::string(tokens[0]) + "\" needs a number" +
                            (Index < tokens.size() ? ", not \"" + std::string(tokens[Index]) + "\""
                                                   : std::string()));
        return false;
    };
    while (lines.Next(tokens)) {
        const std::string_view keyword = tokens[0];
        if (keyword == "newmtl") {
            current = &Out[std::string(lines.Rest())];
            *current = Material();
            continue;
        }
        if (current == nullptr)
            continue;
        if (keyword == "Kd") {
            // "Kd spectral ..." and "Kd xyz ..." give colours in other spaces: not kept.
            if (tokens.size() > 1 && (tokens[1] == "spectral" || tokens[1] == "xyz"))
                continue;
            double rgb[3];
            if (!number(1, rgb[0]))
                return false;
            rgb[1] = rgb[2] = rgb[0]; // one value: a grey
            if (tokens.size() > 2 && (!number(2, rgb[1]) || !number(3, rgb[2])))
                return false;
            current->HasColor = true;
            for (int k = 0; k < 3; ++k)
                current->Rgb[k] = ToByte(rgb[k]);
        } else if (keyword == "d" || keyword == "Tr") {
            // "d -halo f" fades with the view angle; its factor still says how opaque.
            const size_t at = tokens.size() > 2 && tokens[1] == "-halo" ? 2 : 1;
            double value = 0.0;
            if (!number(at, value))
                return false;
            value = std::clamp(value, 0.0, 1.0);
            current->HasTransparency = true;
            current->Transparency = keyword == "d" ? 1.0 - value : value;
        }
    }
    if (!lines.Failed().empty()) {
        ReportLineError(Caller, LibraryName.c_str(), lines.Line(), lines.Failed());
        return false;
    }
    return true;
}

// The words of a "mtllib" statement, each a library file: blanks separate
// them, "\\ " is a blank inside a name.
std::vector<std::string> SplitEscaped(const std::string &Statement)
{
    std::vector<std::string> names;
    std::string name;
    for (size_t i = 0; i < Statement.size(); ++i) {
        const char c = Statement[i];
        if (c == '\\' && i + 1 < Statement.size() &&
            (Statement[i + 1] == ' ' || Statement[i + 1] == '\t')) {
            name += Statement[++i];
        } else if (c == ' ' || c == '\t') {
            if (!name.empty())
                names.push_back(std::move(name));
            name.clear();
        } else {
            name += c;
        }
    }
    if (!name.empty())
        names.push_back(std::move(name));
    return names;
}

// The library files a "mtllib" statement names: the whole text when such a
// file exists (names with blanks), else each word.
std::vector<std::string> LibraryNames(const std::string &Statement, const fs::path &Folder)
{
    std::error_code ignored;
    if (fs::is_regular_file(Folder / Statement, ignored))
        return {Statement};
    return SplitEscaped(Statement);
}

} // namespace

bool LoadMaterialLibraries(const std::vector<std::string> &Libraries, const char *ObjFileName,
                           const char *Caller, bool Messages, MaterialTable &Out)
{
    const fs::path folder = fs::path(ObjFileName).parent_path();
    for (const std::string &statement : Libraries) {
        for (const std::string &name : LibraryNames(statement, folder)) {
            const fs::path relative(name);
            if (!StaysInFolder(relative)) {
                if (Messages)
                    VornWarningMsgPrintf("%s: %s: material library \"%s\" is outside the file's "
                                         "folder; not read\n",
                                         Caller, ObjFileName, name.c_str());
                continue;
            }
            const std::string path = (folder / relative).string();
            std::string problem;
            std::unique_ptr<InputFile> in = InputFile::Open(path.c_str(), problem);
            if (in == nullptr) {
                if (Messages)
                    VornWarningMsgPrintf("%s: %s: material library: %s; objects keep their own "
                                         "colour\n",
                                         Caller, ObjFileName, problem.c_str());
                continue;
            }
            if (!ParseLibrary(*in, path, Caller, Out))
                return false;
        }
    }
    return true;
}

} // namespace vorn::prsr::formats::obj
