// What the OBJ and VRML writers share: reals printed so that they read back
// exactly, and dense indices of exactly equal positions (shared vertices).
#ifndef VORN_PRSR_FORMATS_OBJ_WRITER_SUPPORT_H
#define VORN_PRSR_FORMATS_OBJ_WRITER_SUPPORT_H

#include <cstdint>
#include <string>
#include <unordered_map>

namespace vorn::prsr::formats {

// Appends the shortest decimal text that reads back to exactly Value (finite).
void AppendReal(std::string &Out, double Value);
// Appends "X Y Z" (three reals separated by blanks).
void AppendTriple(std::string &Out, const double *Xyz);

// Hands out 0, 1, 2 ... to distinct triples; exactly equal triples (0.0 and
// -0.0 taken as equal) get the same index. Hashing keeps it linear.
class ExactTripleIndex {
public:
    // The index of Xyz; Added tells whether it was new.
    int Insert(const double *Xyz, bool &Added);
    int Size() const { return static_cast<int>(indices_.size()); }

private:
    struct Key {
        uint64_t Bits[3];
        bool operator==(const Key &Other) const
        {
            return Bits[0] == Other.Bits[0] && Bits[1] == Other.Bits[1] &&
                   Bits[2] == Other.Bits[2];
        }
    };
    struct KeyHash {
        size_t operator()(const Key &K) const;
    };
    std::unordered_map<Key, int, KeyHash> indices_;
};

} // namespace vorn::prsr::formats

#endif
