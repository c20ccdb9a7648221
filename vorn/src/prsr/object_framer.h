// Cuts one top-level object out of a stream, reading no further than its
// closing bracket, so that a pipe delivers each object as soon as it is
// complete. The object's bytes then go to the in-memory parser.
#ifndef VORN_PRSR_OBJECT_FRAMER_H
#define VORN_PRSR_OBJECT_FRAMER_H

#include <cstdint>
#include <string>

#include "prsr/byte_io.h"

namespace vorn::prsr {

// Text form. Line is the stream's current line (advanced past the object);
// StartLine receives the line where the object's text begins. False when only
// blanks and comments were left. A truncated object is returned as it is, for
// the parser to report.
bool FrameTextObject(ByteInput &In, std::string &Out, int &Line, int &StartLine);

// Binary form (after the header). Offset is the stream's byte offset,
// StartOffset receives the object's. False at the end of the input.
bool FrameBinaryObject(ByteInput &In, std::string &Out, uint64_t &Offset, uint64_t &StartOffset);

} // namespace vorn::prsr

#endif
