// IQUERY, HELP and THISOBJ.
#include "VornBuiltinsQuery.h"

#include <cstdio>
#include <cstring>

#include "VornFuncTables.h"
#include "VornInptEval.h"
#include "VornInterpErrors.h"
#include "VornInterpState.h"
#include "VornObjDB.h"

namespace
{

// These functions answer a script's questions about the interpreter. VornQuery walks the function
// tables, the user functions and the constants and prints them to standard output, either as
// prefixed definition lines or as bare names. InptEvalPrintHelp finds a topic in the help file and
// sends its text through the interpreter's own output instead. The help file's name is one shared
// string, which VornSetHelpFileName can replace at any time before the next lookup. ThisObjectIs
// only consults the variable database.
constexpr const char *kPrefix = "<<GUI>> ";
constexpr const char *kDefaultTopic = "Commands";
// User functions are listed with this mask for each parameter, and as the result mask when they
// return a value.
constexpr unsigned kUserParamMask = 0x7ffff;
// Help lines are read in pieces of at most this many characters.
constexpr int kHelpLineChunk = 255;

std::string &HelpFileName()
{
    // A static inside the function is built on first use, so the name can be set or read even
    // while other static objects are still being initialised.
    static std::string name = "vorn.hlp";
    return name;
}

// The result mask is a separate argument because only the object functions take it from their row:
// numeric functions are listed with the numeric mask and procedures with 0.
void PrintRow(const VornInptPrsrFuncTableStruct &Row, unsigned Result)
{
    std::printf("%sDEFFUNC %05x %-10s %3d [", kPrefix, Result, Row.Name, Row.NumParams);
    // For a function with a variable number of arguments NumParams is a marker and not a count, so
    // the loop is skipped and the brackets stay empty.
    if (Row.NumParams != VORN_VAR_FUNC_PARAMS)
        for (int i = 0; i < Row.NumParams; ++i)
            std::printf("%s%05x", i > 0 ? " " : "", Row.ParamTypes[i]);
    std::printf("]\n");
}

void PrintVocabulary()
{
    for (const VornInptPrsrFuncTableStruct &row : NumFuncTable)
        PrintRow(row, TYPE_MASK_NUMERIC);
    for (const VornInptPrsrFuncTableStruct &row : ObjFuncTable)
        PrintRow(row, row.ReturnType);
    for (const VornInptPrsrFuncTableStruct &row : GenFuncTable)
        PrintRow(row, 0);
    // User functions are chained in a list, not held in a table. One that returns nothing is
    // printed with result 0, as the built-in procedures are.
    for (const VornUserFuncStruct *f = VornUserFuncList(); f != nullptr; f = f->Pnext) {
        std::printf("%sDEFUFUNC %05x %-10s %3d [", kPrefix, f->IsFunction ? kUserParamMask : 0u,
                    f->Name, f->NumParams);
        for (int i = 0; i < f->NumParams; ++i)
            std::printf("%s%05x", i > 0 ? " " : "", kUserParamMask);
        std::printf("]\n");
    }
    for (const VornInptPrsrConstTableStruct &c : ConstantTable)
        std::printf("%sDEFCONST %-10s %-17.15f\n", kPrefix, c.Name, c.Value);
}

void PrintNames()
{
    for (const VornInptPrsrFuncTableStruct &row : NumFuncTable)
        std::printf("%s\n", row.Name);
    for (const VornInptPrsrFuncTableStruct &row : ObjFuncTable)
        std::printf("%s\n", row.Name);
    for (const VornInptPrsrFuncTableStruct &row : GenFuncTable)
        std::printf("%s\n", row.Name);
    for (const VornInptPrsrConstTableStruct &c : ConstantTable)
        std::printf("%s\n", c.Name);
}

// The next line of File (its pieces joined), without the line break; false
// at the end of the file.
bool ReadLine(FILE *File, std::string &Line)
{
    Line.clear();
    char chunk[kHelpLineChunk];
    bool any = false;
    // fgets keeps one place for the terminator, so a piece holds up to 254 characters: a line of
    // 600 plus its break arrives as 254, 254 and 93. Only the piece ending in a line break
    // completes the line. A last line without a break still counts, and the call after it returns
    // false.
    while (std::fgets(chunk, sizeof(chunk), File) != nullptr) {
        any = true;
        Line += chunk;
        if (!Line.empty() && Line.back() == '\n') {
            Line.pop_back();
            break;
        }
    }
    return any;
}

} // namespace

void VornSetHelpFileName(const std::string &Name) { HelpFileName() = Name; }

const std::string &VornGetHelpFileName() { return HelpFileName(); }

void VornQuery(const double *What)
{
    switch (VornRoundToInt(*What)) {
    case 1:
        PrintVocabulary();
        break;
    case 2:
        PrintNames();
        break;
    default:
        return;
    }
    // Standard output may be buffered, as it usually is on a pipe, so the flush makes the listing
    // available to a waiting reader at once.
    std::fflush(stdout);
}

void InptEvalPrintHelp(const char *Topic)
{
    const std::string topic = Topic[0] != '\0' ? Topic : kDefaultTopic;
    char path[512];
    FILE *file = nullptr;
    if (searchpath(HelpFileName().c_str(), path) != nullptr)
        file = std::fopen(path, "r");
    if (file == nullptr) {
        VornInterpPrintf("Cannot open help file \"%s\".\n", HelpFileName().c_str());
        return;
    }
    std::string line;
    bool found = false;
    while (ReadLine(file, line))
        if (VornStrNICmp(line.c_str(), topic.c_str(), topic.size()) == 0) {
            found = true;
            break;
        }
    if (!found) {
        VornInterpPrintf("No help on %s\n", topic.c_str());
        std::fclose(file);
        return;
    }
    // The matching line itself is not printed. The text runs from the line after it up to a line
    // starting with '$' or the end of the file, and empty lines inside it are kept.
    while (ReadLine(file, line) && (line.empty() || line[0] != '$')) {
        // Each line loses its first character and a trailing control character.
        std::string text = line.empty() ? line : line.substr(1);
        // ReadLine has already taken the line feed, so this removes the carriage return of a file
        // with CR LF line ends. Without the unsigned cast, characters from 0x80 up could be
        // negative and would be cut off as well.
        if (!text.empty() && static_cast<unsigned char>(text.back()) < ' ')
            text.pop_back();
        VornInterpPutStr((text + "\n").c_str());
    }
    std::fclose(file);
}

double ThisObjectIs(const char *Name)
{
    std::string upper = Name;
    // The name is changed to upper case in a copy, so a script may write it in any case and the
    // caller's string is left alone.
    VornStrUpper(upper.data());
    const VPObjectStruct *obj = VornDBFindObject(upper.c_str());
    return obj != nullptr ? obj->ObjType : 0;
}
