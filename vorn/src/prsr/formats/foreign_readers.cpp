// The data-file readers hand foreign formats to their own readers, each with
// the defaults its *SetDefaultParameters call installed.
#include "prsr/formats/foreign_readers.h"

#include <cctype>
#include <string>

namespace vorn::prsr::formats {

namespace {

std::string LowerExtension(const char *Name)
{
    const std::string name = Name;
    const size_t dot = name.find_last_of('.');
    const size_t slash = name.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    std::string extension = name.substr(dot + 1);
    for (char &ch : extension)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return extension;
}

} // namespace

bool ReadForeignFile(const char *Name, VPObjectStruct **Objects)
{
    *Objects = nullptr;
    if (Name == nullptr)
        return false;
    const std::string extension = LowerExtension(Name);
    if (extension == "igs" || extension == "iges") {
        *Objects = VPIgesLoadFile(Name, nullptr);
    } else if (extension == "stl") {
        *Objects = VPSTLLoadFile(Name, nullptr);
    } else if (extension == "bstl") {
        VPSTLLoadParamsStruct params = VPSTLLoadDfltParams;
        params.BinarySTL = 1;
        *Objects = VPSTLLoadFile(Name, &params);
    } else if (extension == "obj") {
        *Objects = VPOBJLoadFile(Name, nullptr);
    } else if (extension == "nc" || extension == "cnc" || extension == "gcode") {
        *Objects = VPNCGCodeLoadFile(Name, nullptr);
    } else {
        return false;
    }
    return true;
}

} // namespace vorn::prsr::formats
