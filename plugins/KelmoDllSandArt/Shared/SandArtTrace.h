// Development traces of the sand-art units (every pixel of a mask read,
// every vertex a drop touches) on the standard error stream. They cost
// more than a drop itself, so they stay off unless switched on, by a call
// or by the environment variable KELMO_SAND_VERBOSE.
#ifndef SAND_ART_TRACE_H
#define SAND_ART_TRACE_H

#include <atomic>
#include <cstdlib>

inline std::atomic<int> &SandArtVerboseFlag()
{
    static std::atomic<int> flag{std::getenv("KELMO_SAND_VERBOSE") != nullptr ? 1 : 0};
    return flag;
}
inline bool SandArtVerbose()
{
    return SandArtVerboseFlag().load(std::memory_order_relaxed) != 0;
}
inline void SandArtSetVerbose(bool On)
{
    SandArtVerboseFlag().store(On ? 1 : 0, std::memory_order_relaxed);
}

#endif
