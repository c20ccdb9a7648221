// Tokens of the binary form (.vbd) read from a memory buffer.
#ifndef VORN_PRSR_BINARY_SOURCE_H
#define VORN_PRSR_BINARY_SOURCE_H

#include <cstdint>

#include "prsr/token_source.h"

namespace vorn::prsr {

// True when Data starts with a valid header; otherwise Problem says why.
bool CheckBinaryHeader(const unsigned char *Data, size_t Size, std::string &Problem);

class BinarySource final : public TokenSource {
public:
    // Data (after the header) must outlive the source; BaseOffset is the
    // offset of Data[0] in the file, for messages.
    BinarySource(const unsigned char *Data, size_t Size, uint64_t BaseOffset);

    size_t Remaining() const override;
    std::string Where() const override;
    size_t NumberBytes() const override { return 5; }
    size_t FormBytes() const override { return 6; }
    size_t BlockByteBytes() const override { return 1; }
    void ReadBlock(unsigned char *Dst, size_t Size) override;
    float ToFloat(const Token &Number) const override;

protected:
    Token Lex() override;

private:
    uint64_t Take(size_t Bytes, const char *What);
    std::string_view TakeBytes(uint64_t Size, const char *What);

    const unsigned char *data_;
    const unsigned char *pos_;
    const unsigned char *end_;
    const unsigned char *tokenStart_;
    uint64_t baseOffset_;
};

} // namespace vorn::prsr

#endif
