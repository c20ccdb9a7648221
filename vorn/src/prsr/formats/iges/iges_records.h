// The fixed-column records of an IGES 5.3 ASCII file: 80-column lines in the
// Start, Global, Directory, Parameter and Terminate sections, split and
// checked before any entity is read.
#ifndef VORN_PRSR_FORMATS_IGES_IGES_RECORDS_H
#define VORN_PRSR_FORMATS_IGES_IGES_RECORDS_H

#include <string>
#include <vector>

#include "prsr/formats/input_file.h"

namespace vorn::prsr::formats::iges {

// A malformed file: thrown inside the IGES reader only and reported by its
// entry point with the file name and the physical line (0: the whole file).
struct IgesError {
    int Line;
    std::string What;
};

[[noreturn]] void FailAt(int Line, std::string What);

// The status number of a directory entry, digit pairs 1-2, 3-4, 5-6, 7-8.
struct EntityStatus {
    int Blank = 0;
    int Subordinate = 0; // 0 independent, 1 physically, 2 logically, 3 both dependent
    int Use = 0;         // 5: 2D parametric geometry
    int Hierarchy = 0;
};

struct DirectoryEntry {
    int Type = 0;
    int ParamStart = 0; // sequence number of its first parameter record
    int Transform = 0;  // directory pointer of a 124 entity, or 0
    EntityStatus Status;
    int ParamLineCount = 0;
    int Form = 0;
    std::string Label; // columns 57-64 of the second record, trimmed
    int Line = 0;      // physical line of its first record
    int Sequence = 0;  // sequence number of its first record (odd)
};

struct IgesSections {
    std::string GlobalText;          // columns 1-72 of every Global record
    std::vector<int> GlobalLines;    // physical line of each Global record
    std::vector<DirectoryEntry> Entries;
    std::vector<std::string> ParamData; // columns 1-64 of every Parameter record
    std::vector<int> ParamBackPointer;  // columns 66-72 (a directory pointer)
    std::vector<int> ParamLines;        // physical line of every Parameter record
    bool TrailingBytes = false;         // the file goes on after its Terminate record
};

// Reads and checks the records of In: 80 columns a line, a section letter in
// column 73 (sections in the order S G D P T), consecutive sequence numbers,
// two records per directory entry. Whatever follows the Terminate record (an
// end-of-file byte, padding) is not read.
IgesSections SplitSections(InputFile &In);

// A directory pointer (an odd sequence number of the D section) -> the index
// of its entry, or -1 when it names none.
inline int EntryIndex(const IgesSections &Sections, long long Pointer)
{
    if (Pointer < 1 || Pointer % 2 == 0 ||
        (Pointer - 1) / 2 >= static_cast<long long>(Sections.Entries.size()))
        return -1;
    return static_cast<int>((Pointer - 1) / 2);
}

} // namespace vorn::prsr::formats::iges

#endif
