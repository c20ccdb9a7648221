// The unstructured grid file: a text file of the grid's tolerance, points,
// cells (their geometry in the kernel's text form, length first) and
// attributes; the layout is in doc/formats.md.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "misc.h"
#include "misc_file_replace.h"
#include "unstrct_grid_store.h"

namespace vorn::ugrid
{

namespace
{

// SaveGrid writes this as the first word, followed by version 1, and ReadGrid refuses a file that
// starts otherwise. It must stay free of blanks and below 64 characters, because Word reads it
// back as one token.
constexpr const char *kMagic = "vorn-unstructured-grid";
// Sizes a well-formed file never exceeds; larger ones are refused unread.
constexpr long kMaxCount = 10000000;
// GetBlock compares a stated length with this before it sizes its string, so a damaged length
// cannot ask for a huge allocation.
constexpr long kMaxBlock = 256L * 1024 * 1024;

// The unique_ptr runs its deleter only on a non-null pointer, so a failed fopen never reaches
// fclose.
struct FileCloser {
    void operator()(FILE *F) const { std::fclose(F); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// The length comes first so that S may hold blanks and line ends: "ab c" becomes "4 ab c". The
// closing newline is not counted; the next formatted read skips it as white space.
void PutBlock(FILE *F, const std::string &S)
{
    std::fprintf(F, "%zu ", S.size());
    std::fwrite(S.data(), 1, S.size(), F);
    std::fputc('\n', F);
}

// "<length> <bytes>": the length, one space, then exactly that many bytes.
bool GetBlock(FILE *F, std::string &S)
{
    long n = -1;
    // The fgetc takes exactly one separator. Letting scanf skip white space here would also
    // swallow leading blanks that belong to the block.
    if (std::fscanf(F, "%ld", &n) != 1 || n < 0 || n > kMaxBlock || std::fgetc(F) != ' ')
        return false;
    S.assign(static_cast<size_t>(n), '\0');
    return n == 0 || std::fread(&S[0], 1, static_cast<size_t>(n), F) == static_cast<size_t>(n);
}

// The token is consumed even when it differs, so a caller cannot try a second word after a
// failure; ReadGrid gives up at once.
bool Word(FILE *F, const char *Expected)
{
    char w[64];
    return std::fscanf(F, "%63s", w) == 1 && std::strcmp(w, Expected) == 0;
}

// Writes one record per name: owner, number of values, name block, then one entry per ID. With
// point 3 holding the real 1.5 under "temp", the text is "attribute point 1 4 temp" and then "3 r
// 1.5".
void PutAttrs(FILE *F, const char *Owner, const AttrTable &Table)
{
    for (const auto &[name, values] : Table) {
        std::fprintf(F, "attribute %s %zu ", Owner, values.size());
        PutBlock(F, name);
        for (const auto &[id, v] : values) {
            if (v.Type == 0) {
                std::fprintf(F, "%d i %d\n", id, v.I);
            } else if (v.Type == 1) {
                // Seventeen significant digits bring a double back unchanged when it is read
                // again.
                std::fprintf(F, "%d r %.17g\n", id, v.R);
            } else {
                std::fprintf(F, "%d s ", id);
                PutBlock(F, v.S);
            }
        }
    }
}

// Expects the word "attribute" to be consumed already by ReadGrid's loop, and reads the rest of
// one record as PutAttrs lays it out.
bool GetAttrs(FILE *F, UgGrid &G)
{
    char owner[16];
    long count = -1;
    std::string name;
    if (std::fscanf(F, "%15s %ld", owner, &count) != 2 || count < 0 || count > kMaxCount ||
        !GetBlock(F, name))
        return false;
    AttrTable *table = std::strcmp(owner, "point") == 0  ? &G.PtAttrs
                       : std::strcmp(owner, "cell") == 0 ? &G.CellAttrs
                                                         : nullptr;
    if (table == nullptr)
        return false;
    // An ID that occurs twice keeps its last value. A record with a count of 0 adds nothing to the
    // table, not even its name.
    for (long i = 0; i < count; ++i) {
        int id = 0;
        char type[4];
        AttrValue v;
        if (std::fscanf(F, "%d %3s", &id, type) != 2)
            return false;
        if (std::strcmp(type, "i") == 0) {
            v.Type = 0;
            if (std::fscanf(F, "%d", &v.I) != 1)
                return false;
        } else if (std::strcmp(type, "r") == 0) {
            v.Type = 1;
            if (std::fscanf(F, "%lf", &v.R) != 1)
                return false;
        } else if (std::strcmp(type, "s") == 0) {
            v.Type = 2;
            if (!GetBlock(F, v.S))
                return false;
        } else {
            return false;
        }
        (*table)[name][id] = v;
    }
    return true;
}

// Reads the sections in the fixed order in which SaveGrid writes them. On failure G keeps whatever
// was read before, so callers should pass a grid they can throw away.
bool ReadGrid(FILE *F, const char *FileName, UgGrid &G)
{
    int version = 0;
    // The negated comparison also refuses a tolerance that is not a number.
    if (!Word(F, kMagic) || std::fscanf(F, "%d", &version) != 1 || version != 1 ||
        !Word(F, "tolerance") || std::fscanf(F, "%lf", &G.Tol) != 1 || !(G.Tol >= 0.0))
        return false;
    long n = -1;
    if (!Word(F, "points") || std::fscanf(F, "%ld", &n) != 1 || n < 0 || n > kMaxCount)
        return false;
    for (long i = 0; i < n; ++i) {
        int id = 0;
        Pt3 p;
        if (std::fscanf(F, "%d %lf %lf %lf", &id, &p[0], &p[1], &p[2]) != 4)
            return false;
        G.Pts[id] = p;
    }
    if (!Word(F, "cells") || std::fscanf(F, "%ld %d", &n, &G.NextCell) != 2 || n < 0 ||
        n > kMaxCount)
        return false;
    for (long i = 0; i < n; ++i) {
        int id = 0;
        long m = -1;
        if (!Word(F, "cell") || std::fscanf(F, "%d %ld", &id, &m) != 2 || m < 0 || m > kMaxCount)
            return false;
        UgCell c;
        c.PtIds.resize(static_cast<size_t>(m));
        for (int &p : c.PtIds)
            if (std::fscanf(F, "%d", &p) != 1)
                return false;
        std::string text;
        if (!Word(F, "geometry") || !GetBlock(F, text))
            return false;
        // The cell owns the parsed object from here on, so each later return frees it.
        c.Geom.reset(VPStringToObjects(text.c_str(), FileName));
        if (Kind(c.Geom.get()) == 0)
            return false;
        // Keeps NextCell above every cell ID read, even if the header says less: a header value of
        // 5 with a cell 9 gives 10.
        G.NextCell = std::max(G.NextCell, id + 1);
        G.Cells[id] = std::move(c);
    }
    char w[64];
    // Attribute records may follow in any number, but only "end" completes the file. Running out
    // of text first means it was cut short, and the load fails.
    while (std::fscanf(F, "%63s", w) == 1) {
        if (std::strcmp(w, "end") == 0)
            return true;
        if (std::strcmp(w, "attribute") != 0 || !GetAttrs(F, G))
            return false;
    }
    return false;
}

} // namespace

bool SaveGrid(const UgGrid &G, const char *FileName)
{
    // The whole text is made in memory, then a new file takes the old one's
    // place only once written whole: a failure anywhere keeps the previous file.
    char *bytes = nullptr;
    size_t size = 0;
    FILE *F = open_memstream(&bytes, &size);
    if (F == nullptr) {
        VornWarningMsgPrintf("Unstructured grid: no memory to write \"%s\".", FileName);
        return false;
    }
    // Holds a reference because the stream sets the buffer pointer only when flushed or closed. It
    // is declared before f, so on an early return f closes the stream first and the buffer is
    // freed afterwards.
    struct TextFree {
        char *&Bytes;
        ~TextFree() { std::free(Bytes); }
    } freeText{bytes};
    FilePtr f(F);
    std::fprintf(F, "%s 1\ntolerance %.17g\npoints %zu\n", kMagic, G.Tol, G.Pts.size());
    for (const auto &[id, p] : G.Pts)
        std::fprintf(F, "%d %.17g %.17g %.17g\n", id, p[0], p[1], p[2]);
    std::fprintf(F, "cells %zu %d\n", G.Cells.size(), G.NextCell);
    for (const auto &[id, c] : G.Cells) {
        std::fprintf(F, "cell %d %zu", id, c.PtIds.size());
        for (int p : c.PtIds)
            std::fprintf(F, " %d", p);
        char *text = VPObjectToString(c.Geom.get(), 0);
        if (text == nullptr) {
            VornWarningMsgPrintf("Unstructured grid: cell %d's geometry cannot be written.", id);
            return false;
        }
        std::fprintf(F, "\ngeometry ");
        PutBlock(F, text);
        VornFree(text);
    }
    PutAttrs(F, "point", G.PtAttrs);
    PutAttrs(F, "cell", G.CellAttrs);
    std::fprintf(F, "end\n");
    // The buffer and its size are final only after fclose, so this must precede the replacement.
    // The release keeps f from closing the stream twice; if ferror already reports trouble, f
    // still owns it and closes it.
    if (std::ferror(F) != 0 || std::fclose(f.release()) != 0) {
        VornWarningMsgPrintf("Unstructured grid: no memory to write \"%s\".", FileName);
        return false;
    }
    if (const int reason = VornFileReplaceWhole(FileName, bytes, size); reason != 0) {
        VornWarningMsgPrintf("Unstructured grid: cannot write \"%s\" (%s); the previous file "
                             "is kept.",
                             FileName, VornFileReplaceDescribe(reason));
        return false;
    }
    return true;
}

// Both failures give a warning and return false. After the second one G may be partly filled.
bool LoadGrid(const char *FileName, UgGrid &G)
{
    FilePtr f(std::fopen(FileName, "rb"));
    if (!f) {
        VornWarningMsgPrintf("Unstructured grid: cannot read \"%s\".", FileName);
        return false;
    }
    if (!ReadGrid(f.get(), FileName, G)) {
        VornWarningMsgPrintf("Unstructured grid: \"%s\" is not a grid file.", FileName);
        return false;
    }
    return true;
}

} // namespace vorn::ugrid
