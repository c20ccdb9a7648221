// The input reader: pushed-back character, current line, input queue and the
// include-file stack. The queue owns copies of its texts and every line is a
// growable string, so no text can outlive or overflow its buffer.
#include "VornInptQueue.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "VornInterpErrors.h"
#include "VornInterpState.h"

namespace
{

constexpr int kStatementEndToken = 1025;
constexpr int kTabStop = 8;
constexpr size_t kMaxIncludeFileNameLen = 30;

struct QueuedLine {
    std::string Text;
    bool Reeval = false;
};

struct IncludeEntry {
    std::string FileName;  // without folder and ".vrn"
    std::string Directory; // with its final separator, or empty
    FILE *File = nullptr;
};

std::array<QueuedLine, kVornInputQueueSize> Queue;
int ReadIndex = 0;
int WriteIndex = 0;
std::vector<IncludeEntry> Includes;
std::string Line;        // the current line (an include line behind its prompt)
size_t Position = 0;     // read position in Line
int LineSource = 0;
bool LineIsReeval = false;
int PushedBack = 0;
int PrevToken = kStatementEndToken;

bool QueueEmpty() { return ReadIndex == WriteIndex; }

void QueueText(const char *Text, bool Reeval)
{
    Queue[WriteIndex] = {Text != nullptr ? Text : "", Reeval};
    WriteIndex = (WriteIndex + 1) % kVornInputQueueSize;
    if (WriteIndex == ReadIndex)
        VornNonFatalError("Reevaluation input line queue is full");
}

void CloseInnermostInclude()
{
    std::fclose(Includes.back().File);
    Includes.pop_back();
}

// Reads one raw line of the file (without its line break); false at its end.
bool ReadRawLine(FILE *File, std::string &Raw)
{
    Raw.clear();
    int c;
    while ((c = std::fgetc(File)) != EOF) {
        if (c == '\n')
            return true;
        Raw.push_back(static_cast<char>(c));
    }
    return !Raw.empty();
}

// Copies Raw behind the prompt: tabs to blanks up to the next multiple of 8
// columns of the copied text, printable characters as they are; any other
// character ends the copy.
void AppendExpanded(const std::string &Raw)
{
    size_t column = 0;
    for (char c : Raw) {
        if (c == '\t') {
            size_t blanks = kTabStop - column % kTabStop;
            Line.append(blanks, ' ');
            column += blanks;
        } else if (c >= 32 && c <= 126) {
            Line.push_back(c);
            ++column;
        } else {
            break;
        }
    }
}

void NextIncludeLine()
{
    IncludeEntry &entry = Includes.back();
    Line = entry.FileName + " > ";
    Position = Line.size();
    LineSource = kVornLineFromInclude;
    LineIsReeval = false;
    std::string raw;
    if (!ReadRawLine(entry.File, raw)) {
        CloseInnermostInclude();
        return;
    }
    AppendExpanded(raw);
    if (VornStateEchoSource() != 0)
        VornInterpPutStr(Line.c_str());
}

// Fills Line when it is used up. False when the input has ended.
bool EnsureLine()
{
    while (Position >= Line.size()) {
        if (!QueueEmpty()) {
            Line = std::move(Queue[ReadIndex].Text);
            LineIsReeval = Queue[ReadIndex].Reeval;
            Queue[ReadIndex].Text.clear();
            Position = 0;
            LineSource = kVornLineFromQueue;
            ReadIndex = (ReadIndex + 1) % kVornInputQueueSize;
        } else if (Includes.empty()) {
            return false;
        } else {
            NextIncludeLine();
        }
    }
    return true;
}

int ReadChar(int KeepHash)
{
    if (PushedBack != 0) {
        int c = PushedBack;
        PushedBack = 0;
        return c;
    }
    if (!EnsureLine()) {
        // The input ended inside a statement: abandon it silently.
        VornInterpReturnToRun(kVornAbortError);
        return 0;
    }
    char c = Line[Position++];
    // A comment ends at the end of its line; a queued text may hold several.
    if (c == '#' && KeepHash == 0) {
        size_t lineEnd = Line.find('\n', Position);
        Position = lineEnd == std::string::npos ? Line.size() : lineEnd;
        return ' ';
    }
    return static_cast<unsigned char>(c);
}

bool TryOpen(const std::string &Path, FILE *&File)
{
    File = std::fopen(Path.c_str(), "r");
    return File != nullptr;
}

bool HasScriptExtension(const std::string &Name)
{
    return Name.find(".vrn") != std::string::npos || Name.find(".VRN") != std::string::npos;
}

// The last "/", "\" or ":" at position 1 or later, or npos.
size_t LastSeparator(const std::string &Path)
{
    size_t at = Path.find_last_of("/\\:");
    return at != std::string::npos && at >= 1 ? at : std::string::npos;
}

} // namespace

void InptPrsrQueueLine(const char *Text) { QueueText(Text, false); }
void InptPrsrQueueReevalLine(const char *Text) { QueueText(Text, true); }

bool InptPrsrInputPending()
{
    return !QueueEmpty() || !Includes.empty() || Position < Line.size() || PushedBack != 0;
}

int InptPrsrGetChar(int KeepHash) { return ReadChar(KeepHash); }
void InptPrsrUnGetChar(int Chr) { PushedBack = Chr; }

void InptPrsrFlushInput(int ToStatementEnd)
{
    ReadIndex = WriteIndex;
    if (!Includes.empty()) {
        InptPrsrCloseAllIncludes();
        PushedBack = 0;
        return;
    }
    if (ToStatementEnd == 0 || PrevToken == kStatementEndToken)
        return;
    for (;;) {
        int c = ReadChar(0);
        if (c == ';' || c == 0)
            break;
    }
    PrevToken = kStatementEndToken;
}

void InptPrsrDropAllInput()
{
    ReadIndex = WriteIndex;
    InptPrsrCloseAllIncludes();
    Position = Line.size();
    PushedBack = 0;
    PrevToken = kStatementEndToken;
}

void InptPrsrCloseAllIncludes()
{
    while (!Includes.empty())
        CloseInnermostInclude();
}

int InptPrsrIncludeDepth() { return static_cast<int>(Includes.size()); }
int InptPrsrCurrentLineSource() { return LineSource; }
bool InptPrsrCurrentLineIsReeval() { return LineIsReeval; }
int InptPrsrGetPrevToken() { return PrevToken; }
void InptPrsrSetPrevToken(int Token) { PrevToken = Token; }

void InptPrsrFileInclude(const char *Name)
{
    if (Includes.size() >= static_cast<size_t>(kVornMaxIncludeDepth)) {
        VornInterpPutStr("File nesting too deep - ignored");
        return;
    }
    std::string path = Name != nullptr ? Name : "";
    if (!HasScriptExtension(path))
        path += ".vrn";

    FILE *file = nullptr;
    std::string opened = path;
    bool found = TryOpen(opened, file);
    if (!found && !Includes.empty() && !Includes.back().Directory.empty()) {
        opened = Includes.back().Directory + path;
        found = TryOpen(opened, file);
    }
    if (!found) {
        // VORN_INCLUDE: folders separated by ";" or ":".
        const char *env = std::getenv("VORN_INCLUDE");
        std::string folders = env != nullptr ? env : "";
        size_t start = 0;
        while (!found && start <= folders.size()) {
            size_t end = folders.find_first_of(";:", start);
            if (end == std::string::npos)
                end = folders.size();
            std::string folder = folders.substr(start, end - start);
            if (!folder.empty()) {
                opened = folder + (folder.back() == '/' ? "" : "/") + path;
                found = TryOpen(opened, file);
            }
            start = end + 1;
        }
    }
    if (!found) {
        VornInterpPrintf("Cannt open file %s - ignored", Name != nullptr ? Name : "");
        return;
    }

    IncludeEntry entry;
    entry.File = file;
    size_t separator = LastSeparator(opened);
    std::string base = separator == std::string::npos ? opened : opened.substr(separator + 1);
    entry.Directory = separator == std::string::npos ? "" : opened.substr(0, separator + 1);
    base = base.substr(0, kMaxIncludeFileNameLen);
    size_t extension = base.find(".vrn");
    if (extension == std::string::npos)
        extension = base.find(".VRN");
    if (extension != std::string::npos)
        base.erase(extension);
    entry.FileName = base;
    Includes.push_back(std::move(entry));
}
