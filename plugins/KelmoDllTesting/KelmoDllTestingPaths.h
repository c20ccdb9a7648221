// The paths the testing functions form, checked before anything is read or
// written: file names are plain (no folder part, no ".."), the save folder is
// relative and stays below the testing folder, and a path over its limit is
// refused rather than cut.
#ifndef KELMO_DLL_TESTING_PATHS_H
#define KELMO_DLL_TESTING_PATHS_H

#include <string>

inline constexpr size_t kKelmoTestingMaxPath = 511;
inline constexpr size_t kKelmoTestingMaxBaseName = 255;
inline constexpr const char *kKelmoTestingDefaultSub = "Tests";

// A name without '/' and other than "." and "..", not empty.
bool KelmoTestingIsPlainName(const std::string &Name);
// A relative path (no leading '/') none of whose parts is "..".
bool KelmoTestingIsRelativePath(const std::string &Path);

// "<Dir>/<Sub>/<FileName>.vtd" (Sub "Tests" when empty), or "" with Why set
// when a part is not allowed or the path is over its limit.
std::string KelmoTestingSavePath(const std::string &Dir, const std::string &Sub,
                                 const std::string &FileName, std::string *Why);
// "<Dir>/Data/<FileName>", or "" with Why set.
std::string KelmoTestingLoadPath(const std::string &Dir, const std::string &FileName,
                                 std::string *Why);
// FileName up to its last '.', or "" with Why set when over its limit.
std::string KelmoTestingBaseName(const std::string &FileName, std::string *Why);

#endif
