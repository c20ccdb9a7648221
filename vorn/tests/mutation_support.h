// Random damage to valid file contents, for the bounded fuzz loops of the
// readers' tests: byte flips, insertions, deletions, duplications, cuts and
// integers replaced by edge values, with the bytes that matter to a grammar
// inserted more often than others.
#ifndef VORN_TESTS_MUTATION_SUPPORT_H
#define VORN_TESTS_MUTATION_SUPPORT_H

#include <functional>
#include <random>
#include <string>
#include <string_view>

namespace fuzz_test {

struct MutationStyle {
    std::string_view Alphabet;  // bytes of the grammar, each inserted as often as all others
    size_t KeepPrefix = 0;      // a header left alone half of the time
    // Replaces the integer at or after At by Value; the default rewrites the
    // next run of decimal digits.
    std::function<void(std::string &Data, size_t At, int Value)> ReplaceInteger;
};

// Counts at the edges of what a reader must refuse or accept.
inline int EdgeInteger(std::mt19937 &Rng)
{
    static const int kValues[] = {0, 1, -1, 2, 3, 64, 65, 65536, 1000000, 2147483647, -2147483647};
    return kValues[Rng() % (sizeof(kValues) / sizeof(kValues[0]))];
}

inline void ReplaceDecimalInteger(std::string &Data, size_t At, int Value)
{
    const size_t start = Data.find_first_of("0123456789", At);
    if (start == std::string::npos)
        return;
    const size_t end = Data.find_first_not_of("0123456789", start);
    Data.replace(start, (end == std::string::npos ? Data.size() : end) - start,
                 std::to_string(Value));
}

inline char RandomByte(std::mt19937 &Rng, std::string_view Alphabet)
{
    std::uniform_int_distribution<int> any(0, 255);
    if (Alphabet.empty() || Rng() % 2 != 0)
        return static_cast<char>(any(Rng));
    return Alphabet[Rng() % Alphabet.size()];
}

// One to three edits of Data.
inline std::string Mutate(std::string Data, std::mt19937 &Rng, const MutationStyle &Style)
{
    const size_t keep = Style.KeepPrefix > 0 && Rng() % 2 == 0 ? Style.KeepPrefix : 0;
    const int edits = 1 + static_cast<int>(Rng() % 3);
    for (int e = 0; e < edits && Data.size() > keep; ++e) {
        const size_t at = keep + Rng() % (Data.size() - keep);
        const size_t span = 1 + Rng() % 8;
        switch (Rng() % 6) {
        case 0:
            Data[at] = RandomByte(Rng, Style.Alphabet);
            break;
        case 1:
            Data.insert(Data.begin() + static_cast<std::ptrdiff_t>(at),
                        RandomByte(Rng, Style.Alphabet));
            break;
        case 2:
            Data.erase(at, span);
            break;
        case 3:
            Data.insert(at, Data.substr(at, span));
            break;
        case 4:
            if (Style.ReplaceInteger)
                Style.ReplaceInteger(Data, at, EdgeInteger(Rng));
            else
                ReplaceDecimalInteger(Data, at, EdgeInteger(Rng));
            break;
        default:
            // A cut, rarer than the other edits: most damage is inside a file.
            if (Rng() % 4 == 0)
                Data.resize(at);
            else
                Data[at] = RandomByte(Rng, Style.Alphabet);
            break;
        }
    }
    return Data;
}

} // namespace fuzz_test

#endif
