// Reads an AVI movie of uncompressed video back: its headers and its frames.
// Every size is checked against the file, so a damaged or foreign file gives
// an error, never a read outside the data.
#ifndef KELMO_PLATFORM_AVI_READER_H
#define KELMO_PLATFORM_AVI_READER_H

#include <cstdint>
#include <string>
#include <vector>

#include "AviFormat.h"

namespace avi
{

struct AviMovie {
    AviMainHeader Main;
    AviStreamHeader Stream;                   // of the first video stream
    AviBitmapInfoHeader Format;               // of that stream
    std::vector<std::vector<uint8_t>> Frames; // the '00db' / '00dc' chunks in file order
    std::vector<AviIndexEntry> Index;         // empty without an 'idx1' chunk
};

// Reads Path into Movie; false with the reason in *Error (may be null).
bool ReadAviFile(const std::string &Path, AviMovie &Movie, std::string *Error);
// The same from bytes already in memory.
bool ParseAvi(const std::vector<uint8_t> &Bytes, AviMovie &Movie, std::string *Error);

} // namespace avi

#endif
