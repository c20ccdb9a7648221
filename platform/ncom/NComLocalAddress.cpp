/*
 * Walks the host's network interfaces to find an IPv4 address to show to others and to tell
 * whether a given address is the host's own. Both questions use the same walk, which hands each
 * address to a lambda and stops when that returns true. Nothing is kept between calls, so a
 * changed interface counts from the next call on.
 */
#include "NComLocalAddress.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include "NCom.h"

namespace ncom {

namespace {

// Calls Visit(address, is loopback) for every IPv4 address of an interface
// that is up, until it returns true.
template <class Visitor> void ForEachAddress(Visitor Visit)
{
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0)
        return;
    for (ifaddrs *it = list; it != nullptr; it = it->ifa_next) {
        // An interface may have no address at all, so the null test has to come before the family
        // is read.
        if (it->ifa_addr == nullptr || it->ifa_addr->sa_family != AF_INET ||
            (it->ifa_flags & IFF_UP) == 0)
            continue;
        const in_addr addr = reinterpret_cast<const sockaddr_in *>(it->ifa_addr)->sin_addr;
        // Leaves the loop rather than the function, so the list is still freed.
        if (Visit(addr, (it->ifa_flags & IFF_LOOPBACK) != 0))
            break;
    }
    freeifaddrs(list);
}

} // namespace

std::string SelfAddress()
{
    std::string found = "127.0.0.1";
    ForEachAddress([&](const in_addr &Addr, bool Loopback) {
        if (Loopback)
            return false;
        char text[NComAddressBufferSize] = {};
        if (inet_ntop(AF_INET, &Addr, text, sizeof(text)) == nullptr)
            return false;
        found = text;
        return true;
    });
    return found;
}

bool IsLocalAddress(const std::string &Address)
{
    in_addr wanted{};
    // Only a dotted address converts; a host name or an empty text counts as not local.
    if (inet_pton(AF_INET, Address.c_str(), &wanted) != 1)
        return false;
    bool local = false;
    ForEachAddress([&](const in_addr &Addr, bool) {
        local = Addr.s_addr == wanted.s_addr;
        return local;
    });
    return local;
}

} // namespace ncom
