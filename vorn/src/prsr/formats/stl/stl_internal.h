// What the STL reader and writer files share inside the folder.
#ifndef VORN_PRSR_FORMATS_STL_STL_INTERNAL_H
#define VORN_PRSR_FORMATS_STL_STL_INTERNAL_H

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "vp.h"

namespace vorn::prsr::formats::stl {

inline constexpr const char *kLoadCaller = "VPSTLLoadFile";
inline constexpr const char *kSaveCaller = "VPSTLSaveFile";

// Binary layout: header, triangle count, then fixed-size records of twelve
// float32 (normal, three vertices) and a 16-bit attribute word.
inline constexpr size_t kBinaryHeaderSize = 80;
inline constexpr size_t kBinaryPreambleSize = kBinaryHeaderSize + 4;
inline constexpr size_t kBinaryRecordSize = 50;

using Vec3 = std::array<double, 3>;

// Where load failures go: kept for VPHasError always, reported through the
// fatal handler only when the caller asked for messages (a caller that retries
// with the other form should not show the first attempt's failure).
struct LoadReport {
    const char *FileName;
    bool Messages;

    void Fail(const std::string &What) const;
    void FailAtLine(long Line, const std::string &What) const;
    // A warning, shown only with Messages.
    void Warn(const std::string &What) const;
};

// Text taken from a file, safe to put in a message: at most 24 characters,
// control and non-ASCII bytes shown as '?'.
std::string Printable(std::string_view Text);

} // namespace vorn::prsr::formats::stl

#endif
