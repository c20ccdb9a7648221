// Results of the registry and of its file writer.
#ifndef KELMO_PLATFORM_REGISTRY_STATUS_H
#define KELMO_PLATFORM_REGISTRY_STATUS_H

#include <cstdint>

namespace registry
{

// Numbered as the system error numbers of the same meaning, so that a
// caller can hand them on as results of that kind.
enum class Status : std::uint32_t {
    Success = 0,
    NotFound = 2,     // no such key or value
    AccessDenied = 5, // a file or folder could not be made or opened
    InvalidData = 13, // a malformed key path, or a registry file that does not read
    WriteFault = 29,
    ReadFault = 30,
};

} // namespace registry

#endif
