// Laying out the sections of an IGES file.
#include "prsr/formats/iges/iges_file_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace vorn::prsr::formats::iges {

namespace {

// Cuts Fields (each followed by its delimiter) into records of Width
// columns. Fields never split, but for a string longer than a record, which
// fills its records and continues on the next.
std::vector<std::string> Chunk(const std::vector<std::string> &Fields, size_t Width)
{
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < Fields.size(); ++i) {
        // The delimiter joins its field before anything is measured, so it cannot be parted from a
        // number and pushed onto the next record.
        std::string piece = Fields[i] + (i + 1 == Fields.size() ? ';' : ',');
        // Digits running straight up to the first H mark a string, the form IgesString writes,
        // such as 5HKelmo. A number such as 1.0E-9 has no H and fails the first test.
        const bool isString = piece.find('H') != std::string::npos &&
                              !piece.empty() && piece[0] >= '0' && piece[0] <= '9' &&
                              piece.find_first_not_of("0123456789") == piece.find('H');
        while (!piece.empty()) {
            // No branch lets a record grow past Width, so this unsigned subtraction cannot wrap.
            // With Width 64 and 10 columns taken, room is 54: a 60-character string moves whole to
            // a new record, while a 70-character one leaves 54 here and 16 for the next.
            const size_t room = Width - lines.back().size();
            if (piece.size() <= room) {
                lines.back() += piece;
                piece.clear();
            } else if (isString && room > 0 && piece.size() > Width) {
                // Only a string longer than a whole record is cut.
                lines.back() += piece.substr(0, room);
                piece.erase(0, room);
                lines.emplace_back();
            } else if (lines.back().empty()) {
                // Longer than a record and not a string: cannot happen for numbers.
                lines.back() = piece.substr(0, Width);
                piece.erase(0, Width);
                lines.emplace_back();
            } else {
                lines.emplace_back();
            }
        }
    }
    if (lines.back().empty() && lines.size() > 1)
        lines.pop_back();
    return lines;
}

std::string Padded(const std::string &Text, size_t Width)
{
    std::string out = Text;
    // resize cuts as well as pads, so a longer Text loses its end instead of shifting the columns
    // after it.
    out.resize(Width, ' ');
    return out;
}

std::string Record(const std::string &Text, char Section, int Sequence)
{
    char tail[16];
    std::snprintf(tail, sizeof(tail), "%c%07d", Section, Sequence);
    return Padded(Text, 72) + tail + "\n";
}

// Right-aligns a number in an eight-column directory field. A value needing more than eight
// characters comes back whole, so callers must stay within that width to keep later columns in
// place.
std::string Field8(long long Value)
{
    std::string text = std::to_string(Value);
    if (text.size() < 8)
        text.insert(0, 8 - text.size(), ' ');
    return text;
}

std::string Timestamp()
{
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof(buffer), "%Y%m%d.%H%M%S", &utc);
    return buffer;
}

} // namespace

std::string IgesReal(double Value)
{
    if (!std::isfinite(Value))
        throw IgesWriteError{"a number that is not finite"};
    char buffer[40];
    // Without a precision, to_chars gives the shortest text that reads back as the same double,
    // whatever the locale.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), Value);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    const size_t exponent = text.find('e');
    std::string mantissa = text.substr(0, exponent);
    // A real needs its decimal point: 5 becomes 5.0, and 100000, which to_chars writes as 1e+05,
    // becomes 1.0E+05.
    if (mantissa.find('.') == std::string::npos)
        mantissa += ".0";
    if (exponent == std::string::npos)
        return mantissa;
    return mantissa + "E" + text.substr(exponent + 1);
}

std::string IgesInt(long long Value)
{
    return std::to_string(Value);
}

// The count is in bytes, and Chunk relies on this prefix to tell a string from a number.
std::string IgesString(const std::string &Text)
{
    return std::to_string(Text.size()) + "H" + Text;
}

int IgesFileWriter::Add(int Type, int Form, const std::vector<std::string> &Fields,
                        const EntityMeta &Meta)
{
    std::vector<std::string> all;
    all.reserve(Fields.size() + 1);
    all.push_back(IgesInt(Type));
    all.insert(all.end(), Fields.begin(), Fields.end());
    entities_.push_back(Entity{Type, Form, Meta, Chunk(all, 64)});
    // Each entity takes two directory records, so the first gets 1, the second 3, the third 5.
    // Finish derives the same numbers from the position in entities_, so entities may not be
    // reordered or removed once added.
    return static_cast<int>(entities_.size()) * 2 - 1;
}

std::string IgesFileWriter::Finish(const std::string &FileName) const
{
    std::string out;
    out += Record("Geometry written by the Kelmo kernel (libvorn64).", 'S', 1);
    const std::string stamp = Timestamp();
    // Order is meaning here: ReadGlobal takes fields by position, with the scale 13th, the units
    // flag 14th and the resolution 19th.
    const std::vector<std::string> global = {
        "1H,", "1H;", IgesString("Kelmo"), IgesString(FileName), IgesString("libvorn64"),
        IgesString("1.0"), "32", "38", "6", "308", "15", IgesString("Kelmo"), "1.0", "2",
        IgesString("MM"), "1", "0.0", IgesString(stamp), "1.0E-9", "0.0", IgesString(""),
        IgesString(""), "11", "0", IgesString(stamp)};
    const std::vector<std::string> globalLines = Chunk(global, 72);
    for (size_t i = 0; i < globalLines.size(); ++i)
        out += Record(globalLines[i], 'G', static_cast<int>(i) + 1);
    // One pass fills both sections, but they are kept apart because the whole directory precedes
    // the parameters.
    std::string directory, parameters;
    int paramSequence = 1;
    for (size_t i = 0; i < entities_.size(); ++i) {
        const Entity &entity = entities_[i];
        const int sequence = static_cast<int>(i) * 2 + 1;
        char status[16];
        // Four two-digit pairs: Subordinate 1 and Use 5 give 00010500.
        std::snprintf(status, sizeof(status), "%02d%02d%02d%02d", 0, entity.Meta.Subordinate,
                      entity.Meta.Use, 0);
        // paramSequence still names this entity's first parameter record, as its lines are
        // numbered further down. Eight fields of 8 columns plus the status fill 72.
        directory += Record(Field8(entity.Type) + Field8(paramSequence) + Field8(0) + Field8(0) +
                                Field8(0) + Field8(0) + Field8(0) + Field8(0) + status,
                            'D', sequence);
        std::string label = entity.Meta.Label.substr(0, 8);
        label.insert(0, 8 - label.size(), ' ');
        directory += Record(Field8(entity.Type) + Field8(0) + Field8(0) +
                                Field8(static_cast<long long>(entity.Lines.size())) +
                                Field8(entity.Form) + std::string(16, ' ') + label + Field8(0),
                            'D', sequence + 1);
        for (const std::string &line : entity.Lines) {
            char pointer[16];
            std::snprintf(pointer, sizeof(pointer), " %7d", sequence);
            char tail[16];
            std::snprintf(tail, sizeof(tail), "P%07d", paramSequence++);
            parameters += Padded(line, 64) + pointer + tail + "\n";
        }
    }
    out += directory;
    out += parameters;
    char terminate[64];
    // paramSequence is one past the last record used, hence the minus one; the S count is fixed
    // because a single Start record is written.
    std::snprintf(terminate, sizeof(terminate), "S%07dG%07dD%07dP%07d", 1,
                  static_cast<int>(globalLines.size()), static_cast<int>(entities_.size()) * 2,
                  paramSequence - 1);
    out += Record(terminate, 'T', 1);
    return out;
}

} // namespace vorn::prsr::formats::iges
