// What a data file's name says about its format and compression.
#ifndef VORN_PRSR_FILE_NAMES_H
#define VORN_PRSR_FILE_NAMES_H

#include <string>

#include "prsr/byte_io.h"
#include "vp.h"

namespace vorn::prsr {

struct FileKind {
    VPFileType Type;
    Packing Compression;
};

// By extension, case-insensitively, after a trailing ".Z" or ".gz"; an
// unknown extension is the text form.
FileKind SenseFile(const char *Name);

// True when files of this kind can be read or written here; otherwise keeps
// the reason ("<file>: ...") for VPHasError, reports it when Report, and
// returns false. Reading tells which verb to use.
bool CheckSupported(const char *Name, const FileKind &Kind, bool Reading, bool Report);

} // namespace vorn::prsr

#endif
