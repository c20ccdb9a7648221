// Triangles to the bytes of a text or binary STL file.
#include <cstdint>
#include <cstring>
#include <limits>

#include "prsr/formats/format_support.h"
#include "prsr/formats/stl/stl_writer.h"

namespace vorn::prsr::formats::stl {

namespace {

// A name on the "solid" line must stay on that line.
std::string SolidLineName(const std::string &Name)
{
    std::string out = Name;
    // The cast to unsigned keeps bytes from 0x80 up, as in UTF-8 names, which would be negative
    // where char is signed. A name "a\nb" becomes "a_b"; unchanged, its "b" would start a line of
    // its own where a facet belongs.
    for (char &c : out)
        if (static_cast<unsigned char>(c) < 0x20)
            c = '_';
    return out;
}

// Puts the space before each number, so the caller's keyword needs none after it, and ends the
// line itself.
void AppendReals(const Vec3 &V, const std::string &Format, std::string &Out)
{
    for (int k = 0; k < 3; ++k) {
        Out += ' ';
        Out += FormatReal(Format, V[k]);
    }
    Out += '\n';
}

void AppendWord32(uint32_t Word, bool BigEndian, std::string &Out)
{
    char bytes[4];
    for (int i = 0; i < 4; ++i) {
        // For 0x01020304, big-endian shifts by 24, 16, 8, 0 and writes 01 02 03 04; little-endian
        // writes 04 03 02 01. Shifting the value keeps the host's own byte order out of the
        // result.
        const int shift = BigEndian ? 8 * (3 - i) : 8 * i;
        bytes[i] = static_cast<char>((Word >> shift) & 0xff);
    }
    Out.append(bytes, sizeof(bytes));
}

void AppendFloat32(double Value, bool BigEndian, std::string &Out)
{
    const float single = static_cast<float>(Value);
    uint32_t bits;
    // Takes over the bit pattern instead of converting the value: 1.0 becomes 0x3f800000.
    std::memcpy(&bits, &single, sizeof(bits));
    AppendWord32(bits, BigEndian, Out);
}

} // namespace

std::string EncodeText(const std::vector<SolidTriangles> &Solids, const std::string &RealFormat)
{
    std::string out;
    for (const SolidTriangles &solid : Solids) {
        const std::string name = SolidLineName(solid.Name);
        const std::string nameSuffix = name.empty() ? "" : " " + name;
        out += "solid" + nameSuffix + "\n";
        for (const Triangle &t : solid.Triangles) {
            out += "  facet normal";
            AppendReals(t.Normal, RealFormat, out);
            out += "    outer loop\n";
            for (const Vec3 &corner : t.Corner) {
                out += "      vertex";
                AppendReals(corner, RealFormat, out);
            }
            out += "    endloop\n  endfacet\n";
        }
        out += "endsolid" + nameSuffix + "\n";
    }
    return out;
}

bool EncodeBinary(const std::vector<SolidTriangles> &Solids, bool BigEndian, std::string &Bytes)
{
    // 64 bits wide, so a sum past the 32-bit limit is caught below instead of wrapping.
    uint64_t count = 0;
    for (const SolidTriangles &solid : Solids)
        count += solid.Triangles.size();
    if (count > std::numeric_limits<uint32_t>::max())
        return false;
    // Cleared only after the count check, so a refused call leaves the caller's bytes as they
    // were.
    Bytes.clear();
    // The exact final size: 12 triangles take 84 + 12 * 50 = 684 bytes.
    Bytes.reserve(kBinaryPreambleSize + count * kBinaryRecordSize);
    // A header that starts with "solid" would pass for a text file's start.
    std::string header = "Binary STL written by the Kelmo geometry kernel";
    // Padded to exactly 80 bytes, because the triangle count has to start at offset 80.
    header.resize(kBinaryHeaderSize, ' ');
    Bytes += header;
    AppendWord32(static_cast<uint32_t>(count), BigEndian, Bytes);
    for (const SolidTriangles &solid : Solids)
        for (const Triangle &t : solid.Triangles) {
            for (int k = 0; k < 3; ++k)
                AppendFloat32(t.Normal[k], BigEndian, Bytes);
            for (const Vec3 &corner : t.Corner)
                for (int k = 0; k < 3; ++k)
                    AppendFloat32(corner[k], BigEndian, Bytes);
            // Twelve floats of 4 bytes and these 2 bytes make up the 50 of a record.
            Bytes.append(2, '\0'); // attribute byte count
        }
    return true;
}

} // namespace vorn::prsr::formats::stl
