// The file-name extensions the kernel knows, and reading a foreign format file
// by its extension with the readers' defaults.
#ifndef VORN_PRSR_FORMATS_FOREIGN_READERS_H
#define VORN_PRSR_FORMATS_FOREIGN_READERS_H

#include <span>

#include "vp.h"

namespace vorn::prsr::formats {

// Which reader VPGetDataFiles hands a file to.
enum class ForeignReader { None, Iges, Stl, BinaryStl, Obj, Gcode };

struct KnownExtension {
    const char *Extension; // lower case, without the dot
    ForeignReader Reader;  // None: the kernel's own data files, or written only
};

// Every extension the kernel knows by name: one table for the type names
// (VPGetDataFileType) and the data-file readers.
std::span<const KnownExtension> KnownExtensions();

// The table's row for Name's extension (case ignored, after a trailing ".gz"
// or ".Z"), or null.
const KnownExtension *FindExtension(const char *Name);

// True when Name's extension is a foreign format the kernel reads ("igs",
// "iges", "stl", "bstl", "obj", "nc", "cnc", "gcode", also when compressed
// with gzip); then *Objects holds what the reader gave (null on failure,
// reported).
bool ReadForeignFile(const char *Name, VPObjectStruct **Objects);

} // namespace vorn::prsr::formats

#endif
