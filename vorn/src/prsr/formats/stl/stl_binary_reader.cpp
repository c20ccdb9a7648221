// Binary STL: 80-byte header, uint32 triangle count, 50-byte records, read
// a block of records at a time.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "prsr/formats/stl/stl_readers.h"
#include "prsr/formats/stl/stl_triangle_builder.h"

namespace vorn::prsr::formats::stl {

namespace {

constexpr size_t kRecordsPerBlock = 4096;

uint32_t Word32(const unsigned char *Bytes, bool BigEndian)
{
    if (BigEndian)
        return (uint32_t(Bytes[0]) << 24) | (uint32_t(Bytes[1]) << 16) |
               (uint32_t(Bytes[2]) << 8) | uint32_t(Bytes[3]);
    return (uint32_t(Bytes[3]) << 24) | (uint32_t(Bytes[2]) << 16) | (uint32_t(Bytes[1]) << 8) |
           uint32_t(Bytes[0]);
}

double Float32(const unsigned char *Bytes, bool BigEndian)
{
    const uint32_t bits = Word32(Bytes, BigEndian);
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// The first word of Head is "solid" (any case), after blanks and a UTF-8
// byte-order mark.
bool StartsWithSolid(std::string_view Head)
{
    if (Head.substr(0, 3) == "\xEF\xBB\xBF")
        Head.remove_prefix(3);
    while (!Head.empty() && (Head.front() == ' ' || Head.front() == '\t' || Head.front() == '\r' ||
                             Head.front() == '\n'))
        Head.remove_prefix(1);
    static constexpr std::string_view kSolid = "solid";
    if (Head.size() < kSolid.size())
        return false;
    for (size_t i = 0; i < kSolid.size(); ++i)
        if ((Head[i] | 0x20) != kSolid[i])
            return false;
    return Head.size() == kSolid.size() || static_cast<unsigned char>(Head[kSolid.size()]) <= ' ';
}

uint64_t ExpectedSize(uint64_t Count)
{
    return kBinaryPreambleSize + Count * kBinaryRecordSize;
}

} // namespace

bool LooksBinary(std::string_view Head, long long Size, bool BigEndian)
{
    if (Head.size() < kBinaryPreambleSize)
        return false;
    if (!StartsWithSolid(Head))
        return true;
    if (Size < 0)
        return false;
    // Many writers start the header of a binary file with "solid" too: the
    // size decides. A text file's count bytes are letters or blanks, which
    // would ask for hundreds of millions of triangles.
    const uint64_t expected =
        ExpectedSize(Word32(reinterpret_cast<const unsigned char *>(Head.data()) +
                                kBinaryHeaderSize,
                            BigEndian));
    const uint64_t size = static_cast<uint64_t>(Size);
    return size >= expected && size - expected < kBinaryRecordSize;
}

bool ReadBinaryStl(InputFile &In, long long Size, const LoadReport &Report, bool BigEndian,
                   bool Flip, OwnedObject &Result, long &Triangles)
{
    unsigned char preamble[kBinaryPreambleSize];
    const size_t got = In.Read(preamble, sizeof(preamble));
    if (!In.Failed().empty()) {
        Report.Fail(In.Failed());
        return false;
    }
    if (got < kBinaryPreambleSize) {
        Report.Fail("too short for a binary STL file (" + std::to_string(got) +
                    " bytes, at least " + std::to_string(kBinaryPreambleSize) + " expected)");
        return false;
    }
    const uint64_t count = Word32(preamble + kBinaryHeaderSize, BigEndian);
    const uint64_t expected = ExpectedSize(count);
    auto shortFile = [&](uint64_t Have) {
        Report.Fail("the triangle count " + std::to_string(count) + " needs " +
                    std::to_string(expected) + " bytes but the file has " + std::to_string(Have) +
                    " (not a binary STL file, or truncated)");
        return false;
    };
    if (Size >= 0 && static_cast<uint64_t>(Size) < expected)
        return shortFile(static_cast<uint64_t>(Size));
    if (count == 0) {
        Report.Fail("holds no triangles");
        return false;
    }

    TriangleBuilder builder(Flip);
    std::vector<unsigned char> block(kRecordsPerBlock * kBinaryRecordSize);
    uint64_t done = 0;
    while (done < count) {
        const uint64_t records = std::min<uint64_t>(count - done, kRecordsPerBlock);
        const size_t bytes = static_cast<size_t>(records) * kBinaryRecordSize;
        const size_t read = In.Read(block.data(), bytes);
        if (!In.Failed().empty()) {
            Report.Fail(In.Failed());
            return false;
        }
        if (read < bytes)
            return shortFile(kBinaryPreambleSize + done * kBinaryRecordSize + read);
        const unsigned char *record = block.data();
        for (uint64_t t = 0; t < records; ++t, record += kBinaryRecordSize) {
            Vec3 values[4]; // the normal, then the three vertices
            bool finite = true;
            for (int i = 0; i < 4; ++i)
                for (int k = 0; k < 3; ++k) {
                    values[i][k] = Float32(record + 4 * (3 * i + k), BigEndian);
                    if (!std::isfinite(values[i][k])) {
                        // The normal is only a fallback: a broken one is dropped.
                        finite = finite && i == 0;
                        values[i][k] = 0;
                    }
                }
            if (!finite) {
                Report.Fail("triangle " + std::to_string(done + t + 1) +
                            " has a value that is not a finite number (wrong byte order?)");
                return false;
            }
            if (!builder.Add(values[0], values[1], values[2], values[3])) {
                Report.Fail("not enough memory for " + std::to_string(count) + " triangles");
                return false;
            }
        }
        done += records;
    }
    // Some writers pad the file: what follows the last triangle is ignored.
    uint64_t trailing = 0;
    for (size_t n; (n = In.Read(block.data(), block.size())) > 0;)
        trailing += n;
    if (trailing > 0)
        Report.Warn(std::to_string(trailing) + " bytes after the last of the " +
                    std::to_string(count) + " triangles were ignored");
    Triangles = builder.Count();
    Result.reset(builder.Finish(std::string()));
    if (Result == nullptr) {
        Report.Fail("not enough memory for the polygon object");
        return false;
    }
    return true;
}

} // namespace vorn::prsr::formats::stl
