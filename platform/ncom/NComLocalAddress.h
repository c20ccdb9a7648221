// This host's IPv4 addresses, read from its interfaces (the host name may map
// to an address no peer can reach, such as Debian's 127.0.1.1).
#ifndef KELMO_PLATFORM_NCOM_NCOM_LOCAL_ADDRESS_H
#define KELMO_PLATFORM_NCOM_NCOM_LOCAL_ADDRESS_H

#include <string>

namespace ncom {

// The first non-loopback IPv4 address of an interface that is up, else
// "127.0.0.1".
std::string SelfAddress();
// Whether Address (dotted) belongs to one of this host's interfaces,
// loopback included.
bool IsLocalAddress(const std::string &Address);

} // namespace ncom

#endif
