// Running texts: statement bounds, the echo behind the prompt, the statement
// loop with its error-return target, and the kernel modes a run sets.
#include "VornInterpEntry.h"

#include <cstring>
#include <string>

#include "VornInptPrsr.h"
#include "VornInptQueue.h"
#include "VornInterpErrors.h"
#include "VornInterpStop.h"
#include "VornObjDB.h"
#include "VornPrintValue.h"
#include "VrnInterpHost.h"
#include "bool.h"
#include "vg.h"

namespace
{

constexpr int kInterpInfoLevel = 3;

// True when the ";" at Index ends a statement: outside a string (an even
// number of unescaped quotes before it, a quote at position 0 not counted)
// and outside a "#" comment of its line.
bool EndsStatement(const char *Text, int Index)
{
    // In a = "x;y"; the first semicolon has one quote before it and is part of the string; the
    // last has two and ends the statement.
    int quotes = 0;
    for (int i = 1; i < Index; ++i)
        if (Text[i] == '"' && Text[i - 1] != '\\')
            ++quotes;
    if (quotes % 2 != 0)
        return false;
    for (int i = Index - 1; i >= 0 && Text[i] != '\n'; --i)
        if (Text[i] == '#')
            return false;
    return true;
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

// Gives the statement around Position as a range from Start up to but not including End, with its
// ";" inside. In "a=1;", a line break and "b=2;", position 6 gives 5 and 9. A null text or a
// position outside it gives -1 for both.
void VornFindStatementBounds(const char *Text, int Position, int *Start, int *End)
{
    int length = Text != nullptr ? static_cast<int>(std::strlen(Text)) : 0;
    if (Position >= length || Position < 0) {
        *Start = *End = -1;
        return;
    }
    int start = 0;
    // Begins one before Position, so a position on a ";" still belongs to the statement that it
    // ends.
    for (int i = Position - 1; i >= 0; --i)
        if (Text[i] == ';' && EndsStatement(Text, i)) {
            start = i + 1;
            break;
        }
    while (start < length && (Text[start] == '\n' || Text[start] == '\r'))
        ++start;
    // A last statement without ";" runs to the end of the text.
    int end = length;
    for (int i = start; i < length; ++i)
        if (Text[i] == ';' && EndsStatement(Text, i)) {
            end = i + 1;
            break;
        }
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
    // Other kinds get the whole text in one piece through their callback; a kind without one is
    // ignored.
    if (Kind != kVornInterpKind) {
        const VrnInterpRegistryEntry *entry = VrnInterpGetHost().FindInterpreter(Kind);
        if (entry != nullptr && entry->Callback != nullptr)
            entry->Callback(Text, entry->UserData);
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
        // May skip the first character of the next statement, whose start is then found by looking
        // back: in "a=1;b=2;" the first round ends at 4, position becomes 5, and the next bounds
        // are 4 and 8.
        position = end + 1;
    }
}

// A null Line adds nothing and runs the input already queued.
void VornInterpreterRun(const char *Line)
{
    if (!VornInterpMayStartScript())
        return;
    VornScriptSpan span;
    KernelModes modes;
    BoolSetFatalErrorFunc(VornBoolFatalError);
    VornApplyFloatFormat();
    // Declared after the modes, so the run is left before they are restored.
    ActiveRun run;
    try {
        if (Line != nullptr)
            InptPrsrQueueLine(Line);
        while (InptPrsrInputPending()) {
            VornInterpCheckStop();
            // The first failing statement ends the loop, and the input behind it is not evaluated
            // here.
            if (!InptEvalOneStatement()) {
                InptPrsrReportError();
                break;
            }
        }
    } catch (const VornInterpAbort &abort) {
        InptPrsrSetPrevToken(1025);
        // Only the restart code resets the interpreter; any other abort just ends this run.
        if (abort.Code == kVornAbortRestart)
            VornReset();
    }
    // Runs after an abort as well as after a normal end.
    VornDBRemoveUndefined();
}
