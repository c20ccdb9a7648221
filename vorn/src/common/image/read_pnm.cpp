// PPM and PGM, binary (P6, P5) and text (P3, P2), read by hand.
#include <cctype>

#include "common/image/image.h"

namespace vorn::image {

namespace {

// A cursor over the file's bytes. Number, SkipOneSpace and Sample each continue where the last
// call stopped, so they must be called in file order. The bytes are held by reference and must
// outlive the reader.
class PnmReader
{
  public:
    explicit PnmReader(const std::vector<unsigned char> &Bytes) : Data(Bytes) {}

    // The next decimal number of the header or of a text body; comments
    // ('#' to the end of the line) are skipped. False at the end or on junk.
    bool Number(long &Value)
    {
        // Loops because comments may follow one another with white space between them.
        for (;;) {
            while (Pos < Data.size() && std::isspace(Data[Pos]))
                Pos++;
            if (Pos < Data.size() && Data[Pos] == '#') {
                while (Pos < Data.size() && Data[Pos] != '\n')
                    Pos++;
                continue;
            }
            break;
        }
        if (Pos >= Data.size() || !std::isdigit(Data[Pos]))
            return false;
        Value = 0;
        while (Pos < Data.size() && std::isdigit(Data[Pos])) {
            Value = Value * 10 + (Data[Pos++] - '0');
            // Tested after each digit, so a long run of digits is refused before Value can
            // overflow. 65535 is also the largest maximum the format allows.
            if (Value > 65535)
                return false;
        }
        return true;
    }
    // The binary body starts after exactly one white space.
    bool SkipOneSpace()
    {
        // Skipping more than one would lose data: the first sample of a binary body may itself
        // have the value of a white space character.
        if (Pos >= Data.size() || !std::isspace(Data[Pos]))
            return false;
        Pos++;
        return true;
    }
    bool Sample(bool Binary, bool Wide, long &Value)
    {
        if (!Binary)
            return Number(Value);
        const size_t width = Wide ? 2 : 1;
        if (Pos + width > Data.size())
            return false;
        // Two-byte samples are stored high byte first: 0x01 0x02 is 258.
        Value = Wide ? (Data[Pos] << 8) | Data[Pos + 1] : Data[Pos];
        Pos += width;
        return true;
    }

  private:
    const std::vector<unsigned char> &Data;
    size_t Pos = 2; // after the magic number
};

} // namespace

bool ReadPnm(const std::vector<unsigned char> &Bytes, Image &Out, std::string &Error)
{
    if (Bytes.size() < 2 || Bytes[0] != 'P') {
        Error = "not a PPM image";
        return false;
    }
    // The digit decides two things separately: 5 and 6 are binary, 2 and 5 are grey. Kind 3 is
    // neither, so it is read as text with three samples per pixel.
    const char kind = static_cast<char>(Bytes[1]);
    const bool binary = kind == '5' || kind == '6';
    const bool grey = kind == '2' || kind == '5';
    PnmReader reader(Bytes);
    long width, height, maximum;
    // The order follows the header. Number stops right after the last digit, which leaves
    // SkipOneSpace at the separator before a binary body.
    if (!reader.Number(width) || !reader.Number(height) || !reader.Number(maximum) ||
        maximum < 1 || (binary && !reader.SkipOneSpace())) {
        Error = "damaged PPM header";
        return false;
    }
    if (!SizeAcceptable(width, height)) {
        Error = "PPM of an unsupported size";
        return false;
    }
    Out.Width = static_cast<int>(width);
    Out.Height = static_cast<int>(height);
    Out.Alpha = false;
    Out.Pixels.resize(static_cast<size_t>(width) * height * 3);
    // A maximum above 255 makes binary samples two bytes wide; text samples are not affected.
    const bool wide = maximum > 255;
    for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; i++) {
        for (int c = 0; c < (grey ? 1 : 3); c++) {
            long value;
            if (!reader.Sample(binary, wide, value) || value > maximum) {
                Error = "damaged or truncated PPM data";
                return false;
            }
            // Scales to 0..255 and rounds to nearest: with a maximum of 15, a sample of 7 becomes
            // (1785 + 7) / 15 = 119. The check that value does not exceed maximum keeps the result
            // within a byte.
            const auto byte = static_cast<unsigned char>((value * 255 + maximum / 2) / maximum);
            if (grey)
                Out.Pixels[i * 3] = Out.Pixels[i * 3 + 1] = Out.Pixels[i * 3 + 2] = byte;
            else
                Out.Pixels[i * 3 + c] = byte;
        }
    }
    return true;
}

} // namespace vorn::image
