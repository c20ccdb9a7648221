// One line of an RS-274 program cut into its words (letter + number), with
// comments, line numbers, block delete and checksums handled.
#ifndef VORN_PRSR_FORMATS_GCODE_GCODE_WORDS_H
#define VORN_PRSR_FORMATS_GCODE_GCODE_WORDS_H

#include <string>
#include <string_view>
#include <vector>

namespace vorn::prsr::formats::gcode {

struct GcodeWord {
    char Letter;  // upper case 'A'..'Z'
    double Value; // finite
};

// What TokenizeGcodeLine found on one line.
enum class LineKind {
    Words,   // Words holds the block's words (possibly none: a blank or comment line)
    Skipped, // a block-deleted line ("/" first) or a program marker ("%")
    Error    // Error says what is wrong
};

// Cuts Line into words, leaving out "( ... )" and "; ..." comments and the
// "N" line number. A "*nn" checksum is checked against the XOR of the bytes
// before it. Words is cleared first and reused, so a caller that keeps one
// vector for the whole file allocates nothing per line.
LineKind TokenizeGcodeLine(std::string_view Line, std::vector<GcodeWord> &Words,
                           std::string &Error);

} // namespace vorn::prsr::formats::gcode

#endif
