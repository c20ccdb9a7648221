// Reproducible pseudo-random numbers: the same seed gives the same sequence on
// every run and machine, independent of the C library's rand().
#include "misc.h"
#include "common/exception_guard.h"

#include <cstdint>
#include <mutex>

namespace {

// xoshiro256** seeded through splitmix64, as its authors recommend.
class RandomSequence {
public:
    explicit RandomSequence(uint64_t Seed) { Reseed(Seed); }

    void Reseed(uint64_t Seed)
    {
        for (uint64_t &word : State) {
            Seed += 0x9E3779B97F4A7C15ull;
            uint64_t z = Seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }

    uint64_t Next()
    {
        uint64_t result = Rotl(State[1] * 5, 7) * 9;
        uint64_t t = State[1] << 17;
        State[2] ^= State[0];
        State[3] ^= State[1];
        State[1] ^= State[2];
        State[0] ^= State[3];
        State[2] ^= t;
        State[3] = Rotl(State[3], 45);
        return result;
    }

private:
    static uint64_t Rotl(uint64_t X, int K) { return (X << K) | (X >> (64 - K)); }

    uint64_t State[4];
};

std::mutex RandomLock;
RandomSequence Sequence(0);

} // namespace

extern "C" {

void VornRandomInit(long Seed)
{
    std::lock_guard<std::mutex> lock(RandomLock);
    Sequence.Reseed(static_cast<uint64_t>(Seed));
}

// Uniform between Min and Max: the top 53 bits scaled to [0, 1).
double VornRandom(double Min, double Max)
try {
    uint64_t bits;
    {
        std::lock_guard<std::mutex> lock(RandomLock);
        bits = Sequence.Next();
    }
    double unit = static_cast<double>(bits >> 11) * 0x1.0p-53;
    return Min + (Max - Min) * unit;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
