// Reading a foreign format file by its extension, with the readers' defaults.
#ifndef VORN_PRSR_FORMATS_FOREIGN_READERS_H
#define VORN_PRSR_FORMATS_FOREIGN_READERS_H

#include "vp.h"

namespace vorn::prsr::formats {

// True when Name's extension is a foreign format the kernel reads ("igs",
// "iges", "stl", "bstl", "obj", "nc", "cnc", "gcode"); then *Objects holds what
// the reader gave (null on failure, reported).
bool ReadForeignFile(const char *Name, VPObjectStruct **Objects);

} // namespace vorn::prsr::formats

#endif
