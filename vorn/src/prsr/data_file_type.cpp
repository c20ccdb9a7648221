// The type text of a file name's extension, for callers that choose a reader
// or writer by it (the script SAVE and LOAD).
#include <cctype>
#include <string>

#include "vp.h"

namespace {

// Extensions the kernel knows by name, lower case.
const char *const kKnownTypes[] = {"vtd", "vbd", "vcd", "vmd", "wrl", "igs", "iges", "stl",
                                   "obj", "msh", "inp", "3mf", "nc",  "cnc", "gcode"};

std::string Lower(std::string Text)
{
    for (char &ch : Text)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return Text;
}

bool EndsWithNoCase(const std::string &Name, const std::string &Suffix)
{
    return Name.size() >= Suffix.size() &&
           Lower(Name.substr(Name.size() - Suffix.size())) == Suffix;
}

} // namespace

const char *VPGetDataFileType(const char *FileName, VornBType *Compressed)
{
    if (Compressed != nullptr)
        *Compressed = FALSE;
    if (FileName == nullptr)
        return "???";
    std::string name = FileName;
    for (const char *suffix : {".gz", ".z"}) {
        if (EndsWithNoCase(name, suffix)) {
            name.resize(name.size() - std::char_traits<char>::length(suffix));
            if (Compressed != nullptr)
                *Compressed = TRUE;
            break;
        }
    }
    size_t dot = name.find_last_of('.');
    size_t slash = name.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "???";
    std::string extension = Lower(name.substr(dot + 1));
    for (const char *known : kKnownTypes)
        if (extension == known)
            return known;
    return "???";
}
