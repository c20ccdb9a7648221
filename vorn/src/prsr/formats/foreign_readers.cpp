// The data-file readers hand foreign formats to their own readers, each with
// the defaults its *SetDefaultParameters call installed.
#include "prsr/formats/foreign_readers.h"

#include <array>
#include <cctype>
#include <string>

#include "prsr/file_names.h"

namespace vorn::prsr::formats {

namespace {

// Maps a file name's extension to a reader and runs that reader on the file. One constant table
// drives it all: FindExtension strips a packing suffix, lowers the case and returns a row, and
// ReadForeignFile picks the loader from that row. A row with reader None is a known extension that
// ReadForeignFile declines by returning false, just as it does for an unknown one. Rows must be in
// lower case without the dot, or the lookup cannot match them.
constexpr std::array kExtensions = {
    KnownExtension{"vtd", ForeignReader::None},      KnownExtension{"vbd", ForeignReader::None},
    KnownExtension{"vcd", ForeignReader::None},      KnownExtension{"vmd", ForeignReader::None},
    KnownExtension{"wrl", ForeignReader::None},      KnownExtension{"igs", ForeignReader::Iges},
    KnownExtension{"iges", ForeignReader::Iges},     KnownExtension{"stl", ForeignReader::Stl},
    KnownExtension{"bstl", ForeignReader::BinaryStl}, KnownExtension{"obj", ForeignReader::Obj},
    KnownExtension{"msh", ForeignReader::None},      KnownExtension{"inp", ForeignReader::None},
    KnownExtension{"3mf", ForeignReader::None},      KnownExtension{"nc", ForeignReader::Gcode},
    KnownExtension{"cnc", ForeignReader::Gcode},     KnownExtension{"gcode", ForeignReader::Gcode},
};

// Only Name's characters are lowered, so Suffix must already be lower case. The cast to unsigned
// char is needed because tolower is undefined for negative char values.
bool EndsWithNoCase(const std::string &Name, const char *Suffix)
{
    const std::string suffix = Suffix;
    if (Name.size() < suffix.size())
        return false;
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(Name[Name.size() - suffix.size() + i])) !=
            suffix[i])
            return false;
    return true;
}

} // namespace

std::span<const KnownExtension> KnownExtensions()
{
    return kExtensions;
}

const KnownExtension *FindExtension(const char *Name)
{
    if (Name == nullptr)
        return nullptr;
    std::string name = Name;
    // At most one packing suffix comes off: "part.IGS.gz" becomes "part.IGS" and then matches
    // "igs".
    for (const char *packing : {".gz", ".z"})
        if (EndsWithNoCase(name, packing)) {
            name.resize(name.size() - std::string(packing).size());
            break;
        }
    const size_t dot = name.find_last_of('.');
    const size_t slash = name.find_last_of('/');
    // A dot before the last slash belongs to a directory, so "a.b/part" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return nullptr;
    std::string extension = name.substr(dot + 1);
    for (char &ch : extension)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (const KnownExtension &known : kExtensions)
        if (extension == known.Extension)
            return &known;
    return nullptr;
}

// True means the extension was claimed, not that reading worked: a file refused by CheckSupported
// also returns true, with *Objects left null.
bool ReadForeignFile(const char *Name, VPObjectStruct **Objects)
{
    *Objects = nullptr;
    const KnownExtension *known = FindExtension(Name);
    if (known == nullptr || known->Reader == ForeignReader::None)
        return false;
    // The readers decompress gzip and compress's LZW as they read.
    if (!CheckSupported(Name, SenseFile(Name), true, true))
        return true;
    switch (known->Reader) {
    case ForeignReader::Iges:
        *Objects = VPIgesLoadFile(Name, nullptr);
        break;
    case ForeignReader::Stl:
        *Objects = VPSTLLoadFile(Name, nullptr);
        break;
    case ForeignReader::BinaryStl: {
        // Works on a copy, so the shared defaults keep their own BinarySTL value for later loads.
        VPSTLLoadParamsStruct params = VPSTLLoadDfltParams;
        params.BinarySTL = 1;
        *Objects = VPSTLLoadFile(Name, &params);
        break;
    }
    case ForeignReader::Obj:
        *Objects = VPOBJLoadFile(Name, nullptr);
        break;
    case ForeignReader::Gcode:
        *Objects = VPNCGCodeLoadFile(Name, nullptr);
        break;
    case ForeignReader::None:
        break;
    }
    return true;
}

} // namespace vorn::prsr::formats
