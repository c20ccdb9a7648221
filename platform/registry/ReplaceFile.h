// Writing a whole file so that readers see either its old or its new
// content, never a part: the bytes go to a temporary file beside it, which
// is then renamed over it.
#ifndef KELMO_PLATFORM_REGISTRY_REPLACE_FILE_H
#define KELMO_PLATFORM_REGISTRY_REPLACE_FILE_H

#include <filesystem>
#include <string_view>

#include "RegistryStatus.h"

namespace registry
{

// Writes Bytes as the file Path (its folder made when missing). On failure
// the file is as it was and no temporary file is left.
Status ReplaceFile(const std::filesystem::path &Path, std::string_view Bytes);

} // namespace registry

#endif
