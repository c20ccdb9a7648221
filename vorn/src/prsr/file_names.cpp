// File-name sensing and the formats this kernel cannot handle (yet).
#include "prsr/file_names.h"

#include <cstring>
#include <string_view>

#include "prsr/read_errors.h"
#include "prsr/token_source.h"
#include "common/exception_guard.h"

namespace vorn::prsr {

namespace {

// Judges a data file by its name alone, without opening it. A compression suffix is recognised and
// stripped first, and the extension before it then gives the type. A separate check turns a type
// and compression into a yes or no for reading or writing and records the reason for a no. The C
// entry point returns just the type and drops the compression.
bool EndsWith(std::string_view Name, std::string_view Suffix, bool CaseSensitive)
{
    // Keeps the subtraction below from wrapping around when the name is shorter than the suffix.
    if (Name.size() < Suffix.size())
        return false;
    std::string_view tail = Name.substr(Name.size() - Suffix.size());
    return CaseSensitive ? tail == Suffix : SameKeyword(tail, Suffix);
}

} // namespace

FileKind SenseFile(const char *Name)
{
    FileKind kind{VP_FILE_TYPE_UNKNOWN, Packing::None};
    // Only a null name stays unknown; an unrecognised extension ends up as VTD.
    if (Name == nullptr)
        return kind;
    std::string_view name(Name);
    // At most one suffix is removed: "part.vbd.gz" becomes Gzip with "part.vbd" left, which then
    // matches VBD.
    if (EndsWith(name, ".gz", false)) {
        kind.Compression = Packing::Gzip;
        name.remove_suffix(3);
    } else if (EndsWith(name, ".Z", false)) {
        kind.Compression = Packing::Lzw;
        name.remove_suffix(2);
    }
    kind.Type = EndsWith(name, ".vbd", false)   ? VP_FILE_TYPE_VBD
                : EndsWith(name, ".vcd", false) ? VP_FILE_TYPE_VCD
                : EndsWith(name, ".vmd", false) ? VP_FILE_TYPE_VMD
                                                : VP_FILE_TYPE_VTD;
    return kind;
}

bool CheckSupported(const char *Name, const FileKind &Kind, bool Reading, bool Report)
{
    // Has to come before the std::string is built, which must not be given null.
    if (Name == nullptr) {
        SetFileError("(null): no file name\n", Report);
        return false;
    }
    const std::string name = Name;
    // compress's format is read (through libarchive), never written.
    if (Kind.Compression == Packing::Lzw && !Reading) {
        SetFileError(name + ": .Z (LZW) compressed files cannot be written\n", Report);
        return false;
    }
    if (Kind.Type == VP_FILE_TYPE_VCD || Kind.Type == VP_FILE_TYPE_VMD) {
        SetFileError(name + ": " + (Kind.Type == VP_FILE_TYPE_VCD ? ".vcd" : ".vmd") +
                         " files are not supported yet\n",
                     Report);
        return false;
    }
    return true;
}

} // namespace vorn::prsr

extern "C" VPFileType VPSenseFileType(const char *FileName)
try {
    return vorn::prsr::SenseFile(FileName).Type;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
