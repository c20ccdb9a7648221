// Binary STL: 80-byte header, uint32 triangle count, 50-byte records.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "prsr/formats/stl/stl_readers.h"
#include "prsr/formats/stl/stl_triangle_builder.h"

namespace vorn::prsr::formats::stl {

namespace {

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

} // namespace

bool ReadBinaryStl(std::string_view Bytes, const LoadReport &Report, bool BigEndian, bool Flip,
                   OwnedObject &Result, long &Triangles)
{
    if (Bytes.size() < kBinaryPreambleSize) {
        Report.Fail("too short for a binary STL file (" + std::to_string(Bytes.size()) +
                    " bytes, at least " + std::to_string(kBinaryPreambleSize) + " expected)");
        return false;
    }
    const auto *data = reinterpret_cast<const unsigned char *>(Bytes.data());
    const uint64_t count = Word32(data + kBinaryHeaderSize, BigEndian);
    const uint64_t expected = kBinaryPreambleSize + count * kBinaryRecordSize;
    if (expected != Bytes.size()) {
        Report.Fail("the triangle count " + std::to_string(count) + " needs " +
                    std::to_string(expected) + " bytes but the file has " +
                    std::to_string(Bytes.size()) + " (not a binary STL file, or truncated)");
        return false;
    }
    if (count == 0) {
        Report.Fail("holds no triangles");
        return false;
    }

    TriangleBuilder builder(Flip);
    const unsigned char *record = data + kBinaryPreambleSize;
    for (uint64_t t = 0; t < count; ++t, record += kBinaryRecordSize) {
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
            Report.Fail("triangle " + std::to_string(t + 1) + " has a value that is not a finite "
                        "number (wrong byte order?)");
            return false;
        }
        if (!builder.Add(values[0], values[1], values[2], values[3])) {
            Report.Fail("not enough memory for " + std::to_string(count) + " triangles");
            return false;
        }
    }
    Triangles = builder.Count();
    Result.reset(builder.Finish(std::string()));
    if (Result == nullptr) {
        Report.Fail("not enough memory for the polygon object");
        return false;
    }
    return true;
}

} // namespace vorn::prsr::formats::stl
