// Running texts: statement bounds, the echo behind the prompt, the statement
// loop with its error-return target, and the kernel modes a run sets.
#include "VornInterpEntry.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "VornInptPrsr.h"
#include "VornInptQueue.h"
#include "VornInterpErrors.h"
#include "VornKernelCallback.h"
#include "VornInterpStop.h"
#include "VornObjDB.h"
#include "VornPrintValue.h"
#include "VrnInterpHost.h"
#include "bool.h"
#include "vg.h"

namespace
{

constexpr int kInterpInfoLevel = 3;

// The ";" that end statements, in order: those the lexer would read as the
// operator, not those inside a string, behind a "#" on their line or inside
// a COMMENT block (the word, a delimiter character, any text, the delimiter).
// The scan stops at the first end at or behind StopAt: a statement needs no
// end past its own, and a long script would otherwise be read whole for
// each of its statements.
std::vector<int> StatementEnds(const char *Text, int Length, int StopAt)
{
    auto isLetter = [](char C) { return std::isalpha(static_cast<unsigned char>(C)) != 0; };
    auto isDigit = [](char C) { return std::isdigit(static_cast<unsigned char>(C)) != 0; };
    std::vector<int> ends;
    int i = 0;
    while (i < Length) {
        const char c = Text[i];
        if (c == '"') {
            // A backslash takes the character after it into the string.
            for (++i; i < Length && Text[i] != '"'; ++i)
                if (Text[i] == '\\')
                    ++i;
            ++i;
        } else if (c == '#') {
            while (i < Length && Text[i] != '\n')
                ++i;
        } else if (isLetter(c)) {
            std::string word;
            while (i < Length && (isLetter(Text[i]) || isDigit(Text[i]) || Text[i] == '_' ||
                                  Text[i] == '@'))
                word += static_cast<char>(std::toupper(static_cast<unsigned char>(Text[i++])));
            if (word != "COMMENT")
                continue;
            while (i < Length && std::isspace(static_cast<unsigned char>(Text[i])))
                ++i;
            if (i >= Length)
                break;
            const char *close = static_cast<const char *>(
                std::memchr(Text + i + 1, Text[i], static_cast<size_t>(Length - i - 1)));
            i = close != nullptr ? static_cast<int>(close - Text) + 1 : Length;
        } else if (isDigit(c) || c == '.') {
            // A number, so that letters inside it (1e5) start no word.
            while (i < Length && (isDigit(Text[i]) || Text[i] == '.' || Text[i] == 'e' ||
                                  Text[i] == 'E'))
                ++i;
            if (i < Length && Text[i] == '-' && (Text[i - 1] == 'e' || Text[i - 1] == 'E'))
                for (++i; i < Length && (isDigit(Text[i]) || Text[i] == '.'); ++i) {
                }
        } else {
            if (c == ';') {
                ends.push_back(i);
                if (i >= StopAt)
                    break;
            }
            ++i;
        }
    }
    return ends;
}

// The kernel modes a run sets, restored in the same order when it ends.
struct KernelModes {
    int BspProduct = BspMultComputationMethod(0);
    int Flatten = VPSetFlattenObjects(FALSE);
    int CircularPolys = VPSetPolyListCirc(TRUE);
    int Coplanar = BoolSetHandleCoplanarPoly(1);
    ~KernelModes()
    {
        BspMultComputationMethod(BspProduct);
        VPSetFlattenObjects(Flatten);
        VPSetPolyListCirc(CircularPolys);
        BoolSetHandleCoplanarPoly(Coplanar);
    }
};

struct ActiveRun {
    ActiveRun() { VornInterpEnterRun(); }
    ~ActiveRun() { VornInterpLeaveRun(); }
};

} // namespace

void VornFindStatementBounds(const char *Text, int Position, int *Start, int *End)
{
    int length = Text != nullptr ? static_cast<int>(std::strlen(Text)) : 0;
    if (Position >= length || Position < 0) {
        *Start = *End = -1;
        return;
    }
    const std::vector<int> ends = StatementEnds(Text, length, Position);
    // The statement starts behind the last end before Position.
    auto after = std::lower_bound(ends.begin(), ends.end(), Position);
    int start = after != ends.begin() ? *(after - 1) + 1 : 0;
    while (start < length && (Text[start] == '\n' || Text[start] == '\r'))
        ++start;
    auto own = std::lower_bound(ends.begin(), ends.end(), start);
    const int end = own != ends.end() ? *own + 1 : length;
    *Start = start;
    *End = end;
}

std::string VornInterpPrompt(int Kind)
{
    if (Kind == kVornInterpKind)
        return "Vorn>";
    const VrnInterpRegistryEntry *entry = VrnInterpGetHost().FindInterpreter(Kind);
    return entry != nullptr && entry->Callback != nullptr ? entry->Prompt : "Unknown>";
}

void VornInterpretText(int Kind, const char *Text)
{
    if (Text == nullptr || !VornInterpMayStartScript())
        return;
    if (Kind != kVornInterpKind) {
        const VrnInterpRegistryEntry *entry = VrnInterpGetHost().FindInterpreter(Kind);
        if (entry != nullptr && entry->Callback != nullptr) {
            // A script's span: the abort key asks this run to stop (the
            // plug-in hears it through VornInterpAnswerHost), and no other
            // script starts inside it.
            VornScriptSpan span;
            entry->Callback(Text, entry->UserData);
        }
        return;
    }
    VornScriptSpan span;
    const std::string copy = Text;
    int length = static_cast<int>(copy.size());
    for (int position = 0; position < length && !VornInterpStopRequested();) {
        int start = 0, end = 0;
        VornFindStatementBounds(copy.c_str(), position, &start, &end);
        if (start < 0)
            break;
        std::string statement = copy.substr(start, end - start);
        VrnInterpGetHost().Output(kInterpInfoLevel, "Vorn> " + statement + "\n");
        VornInterpreterRun(statement.c_str());
        position = end + 1;
    }
}

void VornInterpreterRun(const char *Line)
{
    if (!VornInterpMayStartScript())
        return;
    VornScriptSpan span;
    KernelModes modes;
    BoolSetFatalErrorFunc(VornBoolFatalError);
    VornApplyFloatFormat();
    ActiveRun run;
    if (VornInterpActiveRuns() == 1)
        VornInterpDropHeldAbort(); // a stop kept by an earlier run is not this run's
    try {
        if (Line != nullptr)
            InptPrsrQueueLine(Line);
        while (InptPrsrInputPending()) {
            VornInterpCheckStop();
            if (!InptEvalOneStatement()) {
                InptPrsrReportError();
                break;
            }
        }
    } catch (const VornInterpAbort &abort) {
        VornInterpDropHeldAbort();
        InptPrsrSetPrevToken(1025);
        if (abort.Code == kVornAbortRestart)
            VornReset();
    }
    VornDBRemoveUndefined();
}
