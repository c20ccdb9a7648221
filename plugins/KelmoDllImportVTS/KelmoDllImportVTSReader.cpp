// The subset reader of VTK XML structured grids. It reads characters, never
// more than a word or a number at a time, and sizes nothing by the file's
// header alone: the arrays grow as their numbers are read.
#include "KelmoDllImportVTSReader.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{

// The file's characters; a carriage return before a line feed is dropped,
// as a text-mode read on the system that writes such files does.
class VtsSource
{
  public:
    explicit VtsSource(std::FILE *File) : File(File) {}

    int Get()
    {
        int c = std::getc(File);
        if (c == '\r') {
            const int next = std::getc(File);
            if (next == '\n')
                return next;
            if (next != EOF)
                std::ungetc(next, File);
        }
        return c;
    }
    void Unget(int C)
    {
        if (C != EOF)
            std::ungetc(C, File);
    }

  private:
    std::FILE *File;
};

struct VtsFailure {
    std::string Cause;
};

[[noreturn]] void Fail(const std::string &Cause)
{
    throw VtsFailure{Cause};
}

bool IsSpace(int C)
{
    return C == ' ' || C == '\t' || C == '\n' || C == '\r' || C == '\v' || C == '\f';
}

// Skips past the next Wanted character.
void SkipTo(VtsSource &In, int Wanted, const char *Where)
{
    for (int c = In.Get(); c != Wanted; c = In.Get())
        if (c == EOF)
            Fail(std::string("the file ends ") + Where);
}

// A word: the characters up to a tab, a line feed, a blank or "=" (that
// character consumed). The end of the file ends it too.
std::string ReadWord(VtsSource &In, bool &AtEnd)
{
    std::string word;
    AtEnd = false;
    for (int c = In.Get();; c = In.Get()) {
        if (c == EOF) {
            AtEnd = true;
            return word;
        }
        if (c == '\t' || c == '\n' || c == ' ' || c == '=')
            return word;
        word += static_cast<char>(c);
        if (static_cast<int>(word.size()) >= kVtsMaxWord)
            Fail("a word of " + std::to_string(kVtsMaxWord) + " characters or more");
    }
}

// Skips to the next element whose word is Name.
void SkipToElement(VtsSource &In, const char *Name, const char *Where)
{
    for (;;) {
        SkipTo(In, '<', Where);
        bool atEnd = false;
        if (ReadWord(In, atEnd) == Name)
            return;
        if (atEnd)
            Fail(std::string("the file ends ") + Where);
    }
}

// A number's text: white space skipped, then the characters up to white
// space or one of Stops (left unread).
std::string ReadToken(VtsSource &In, const char *Stops, const char *Where)
{
    int c = In.Get();
    while (IsSpace(c))
        c = In.Get();
    if (c == EOF)
        Fail(std::string("the file ends ") + Where);
    std::string token;
    while (c != EOF && !IsSpace(c) && std::strchr(Stops, c) == nullptr) {
        token += static_cast<char>(c);
        if (static_cast<int>(token.size()) >= kVtsMaxWord)
            Fail(std::string("a number of ") + std::to_string(kVtsMaxWord) + " characters or more " +
                 Where);
        c = In.Get();
    }
    In.Unget(c);
    return token;
}

double ReadDouble(VtsSource &In, const char *Where)
{
    const std::string token = ReadToken(In, "<", Where);
    if (token.empty())
        Fail(std::string("a data array ends early (") + Where + ")");
    char *end = nullptr;
    errno = 0;
    const double value = std::strtod(token.c_str(), &end);
    if (end != token.c_str() + token.size() || !std::isfinite(value) || errno == ERANGE)
        Fail("\"" + token + "\" is not a finite number (" + Where + ")");
    return value;
}

long long ReadExtent(VtsSource &In)
{
    const std::string token = ReadToken(In, "\"", "inside \"WholeExtent\"");
    char *end = nullptr;
    errno = 0;
    const long long value = std::strtoll(token.c_str(), &end, 10);
    if (token.empty() || end != token.c_str() + token.size() || errno == ERANGE)
        Fail("\"WholeExtent\" does not hold six integers");
    return value;
}

// The rest of a data array's start tag, up to its ">": its format, when it
// says one, must be text numbers.
void ReadDataArrayTag(VtsSource &In, const char *Where)
{
    std::string tag;
    for (int c = In.Get(); c != '>'; c = In.Get()) {
        if (c == EOF)
            Fail(std::string("the file ends ") + Where);
        // The attributes of one tag are short; a longer one is not a tag the
        // importer reads, and its format is then not looked for.
        if (tag.size() < 4096)
            tag += static_cast<char>(c);
    }
    const size_t at = tag.find("format=\"");
    if (at == std::string::npos)
        return;
    const size_t from = at + 8, to = tag.find('"', from);
    const std::string format = tag.substr(from, to == std::string::npos ? std::string::npos : to - from);
    if (format != "ascii")
        Fail("data array format \"" + format + "\" is not text numbers");
}

} // namespace

std::unique_ptr<VtsGrid> VtsReadGrid(std::FILE *File, std::string &Error)
{
    if (File == nullptr) {
        Error = "no file";
        return nullptr;
    }
    VtsSource in(File);
    try {
        SkipToElement(in, "StructuredGrid", "before \"StructuredGrid\"");
        bool atEnd = false;
        if (ReadWord(in, atEnd) != "WholeExtent")
            Fail("\"StructuredGrid\" is not followed by \"WholeExtent\"");
        SkipTo(in, '"', "before the whole extent");
        long long extent[6];
        for (long long &e : extent)
            e = ReadExtent(in);
        SkipTo(in, '"', "inside \"WholeExtent\"");
        if (extent[0] != 0 || extent[2] != 0)
            Fail("the whole extent does not start at x 0 and y 0");
        if (extent[1] < 0 || extent[3] < 0)
            Fail("a negative whole extent");
        long long count = 0;
        if (extent[1] >= kVtsMaxPoints || extent[3] >= kVtsMaxPoints ||
            __builtin_mul_overflow(extent[1] + 1, extent[3] + 1, &count) || count > kVtsMaxPoints)
            Fail("more than " + std::to_string(kVtsMaxPoints) + " points");

        auto grid = std::make_unique<VtsGrid>();
        grid->Rows = static_cast<int>(extent[3] + 1);
        grid->Cols = static_cast<int>(extent[1] + 1);
        const size_t first = static_cast<size_t>(std::min<long long>(count, 1 << 16));

        SkipToElement(in, "DataArray", "before the values");
        ReadDataArrayTag(in, "inside the values' tag");
        grid->Values.reserve(first);
        for (long long i = 0; i < count; i++)
            grid->Values.push_back(ReadDouble(in, "inside the values"));

        SkipToElement(in, "DataArray", "before the points");
        ReadDataArrayTag(in, "inside the points' tag");
        grid->Points.reserve(3 * first);
        for (long long i = 0; i < 3 * count; i++)
            grid->Points.push_back(ReadDouble(in, "inside the points"));
        return grid;
    } catch (const VtsFailure &failure) {
        Error = failure.Cause;
        return nullptr;
    }
}
