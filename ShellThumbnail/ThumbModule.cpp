/*
 * Counts the module's locks in one atomic number shared by all threads.
 */
#include "ThumbModule.h"

#include <atomic>

namespace
{
std::atomic<long> ModuleLocks{0};
}

void VrnThumbModuleLock() { ++ModuleLocks; }

void VrnThumbModuleUnlock()
{
    long locks = ModuleLocks.load();
    // A failed exchange reloads locks, so zero is tested again before the next try.
    while (locks > 0 && !ModuleLocks.compare_exchange_weak(locks, locks - 1)) {
    }
}

long VrnThumbModuleLocks() { return ModuleLocks.load(); }
