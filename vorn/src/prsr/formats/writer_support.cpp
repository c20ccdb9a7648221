// Exact reals and shared positions for the text writers.
#include "prsr/formats/writer_support.h"

#include <bit>
#include <charconv>

namespace vorn::prsr::formats {

// Prints reals and numbers triples for the text writers; ExactTripleIndex compares bits after the
// same + 0.0 that AppendReal applies, so finite triples sharing an index also print alike.
void AppendReal(std::string &Out, double Value)
{
    // The shortest form of a double needs at most 24 characters, so to_chars cannot run out of
    // room.
    char text[32];
    // Plain to_chars is the shortest round-trip form; + 0.0 turns -0 into 0.
    const auto result = std::to_chars(text, text + sizeof(text), Value + 0.0);
    Out.append(text, result.ptr);
}

void AppendTriple(std::string &Out, const double *Xyz)
{
    AppendReal(Out, Xyz[0]);
    Out += ' ';
    AppendReal(Out, Xyz[1]);
    Out += ' ';
    AppendReal(Out, Xyz[2]);
}

size_t ExactTripleIndex::KeyHash::operator()(const Key &K) const
{
    uint64_t h = 0x9e3779b97f4a7c15ull;
    for (uint64_t b : K.Bits) {
        h ^= b + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdull;
    }
    return static_cast<size_t>(h ^ (h >> 33));
}

int ExactTripleIndex::Insert(const double *Xyz, bool &Added)
{
    Key key;
    for (int k = 0; k < 3; ++k)
        key.Bits[k] = std::bit_cast<uint64_t>(Xyz[k] + 0.0);
    // Size() is read before the insertion, so a new triple gets the number of earlier ones; a
    // known key keeps its index.
    const auto [it, added] = indices_.try_emplace(key, Size());
    Added = added;
    return it->second;
}

} // namespace vorn::prsr::formats
