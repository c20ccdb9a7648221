// The type text of a file name's extension, for callers that choose a reader
// or writer by it (the script SAVE and LOAD).
#include <cctype>
#include <string>

#include "prsr/formats/foreign_readers.h"
#include "vp.h"
#include "common/exception_guard.h"

const char *VPGetDataFileType(const char *FileName, VornBType *Compressed)
try {
    if (Compressed != nullptr)
        *Compressed = FALSE;
    if (FileName == nullptr)
        return "???";
    const std::string name = FileName;
    for (const char *suffix : {".gz", ".z"}) {
        const size_t length = std::char_traits<char>::length(suffix);
        bool same = name.size() >= length;
        for (size_t i = 0; same && i < length; ++i)
            same = std::tolower(static_cast<unsigned char>(name[name.size() - length + i])) ==
                   suffix[i];
        if (same && Compressed != nullptr)
            *Compressed = TRUE;
    }
    const vorn::prsr::formats::KnownExtension *known = vorn::prsr::formats::FindExtension(FileName);
    return known != nullptr ? known->Extension : "???";
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
