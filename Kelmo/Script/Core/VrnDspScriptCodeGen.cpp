/*
 * Edits script text by looking up the statement that assigns or transforms a name, asking the
 * interpreter where that statement ends, and inserting, replacing or cutting there through the
 * buffer interface. Positions are byte offsets into a copy taken with Text(), so they hold only
 * until the next Replace; a function that goes on after an edit reads the text again. Refusals
 * come before the first edit, so a refused call leaves the text as it was.
 */
#include "VrnDspScriptCodeGen.h"

#include <cctype>

#include "VornInterpEntry.h"
#include "VrnDspScriptWords.h"

namespace
{

bool OwnLanguage(const VrnDspScriptBuffer &Buffer)
{
    return Buffer.InterpreterKind() == kVrnDspScriptOwnLanguage;
}

// One past the ";" of the statement around Position, or -1.
int StatementEnd(const std::string &Text, int Position)
{
    int start = -1, end = -1;
    VornFindStatementBounds(Text.c_str(), Position, &start, &end);
    return end;
}

// Inserts without overwriting anything. The caret ends behind the new text while the view is asked
// to show its start.
void WriteAt(VrnDspScriptBuffer &Buffer, int Position, const std::string &Text)
{
    Buffer.SetSaved(false);
    Buffer.Replace(Position, Position, Text);
    // The caret can only be set after the insertion, because a buffer may clamp it to the current
    // size: with 5 bytes appended to 10, position 15 exists only now.
    Buffer.SetInsertionPoint(Position + static_cast<int>(Text.size()));
    Buffer.ShowPosition(Position);
}

} // namespace

bool VrnDspScriptAddAssignment(VrnDspScriptBuffer &Buffer, const std::string &Name,
                               const std::string &Value)
{
    if (!OwnLanguage(Buffer) || !VrnDspScriptIsSafeName(Name) || Value.empty())
        return false;
    WriteAt(Buffer, static_cast<int>(Buffer.Text().size()), "\n" + Name + " = " + Value + ";");
    // The assignment must already be in the text, since this call searches for it. Its result is
    // dropped: a script that has the viewobj line already still counts as a successful assignment.
    VrnDspScriptAddViewObj(Buffer, Name);
    return true;
}

bool VrnDspScriptAddViewObj(VrnDspScriptBuffer &Buffer, const std::string &Name)
{
    if (!OwnLanguage(Buffer) || !VrnDspScriptIsSafeName(Name))
        return false;
    const std::string text = Buffer.Text();
    const int assigned = VrnDspScriptFindAssignment(text, Name);
    if (assigned < 0 || VrnDspScriptFindViewObj(text, Name) >= 0)
        return false;
    // With "s = A;\nt = B;" and the name "s", the end is 6 and a line break stands there, so the
    // viewobj line goes in at 7, directly before "t = B;".
    const int end = StatementEnd(text, assigned);
    if (end < 0)
        return false;
    const std::string line = VornInterpGenViewLine(Name.c_str());
    // The line goes on the line after the statement: behind its line break
    // when it has one, else behind a new one.
    if (end < static_cast<int>(text.size()) && text[end] == '\n')
        WriteAt(Buffer, end + 1, line);
    else
        WriteAt(Buffer, end, "\n" + line);
    return true;
}

int VrnDspScriptAddTransformation(VrnDspScriptBuffer &Buffer, const std::string &Name,
                                  VornHmgnMatType Matrix)
{
    if (!OwnLanguage(Buffer) || !VrnDspScriptIsSafeName(Name))
        return -1;
    const std::string text = Buffer.Text();
    const int assigned = VrnDspScriptFindAssignment(text, Name);
    if (assigned < 0)
        return -1;
    const std::string statement = VornInterpGenTransformLine(Name.c_str(), Matrix);
    const int previous = VrnDspScriptFindTransformStatement(text, Name);
    // An object keeps a single transformation statement, so an existing one is overwritten where
    // it stands instead of a second one being added.
    if (previous >= 0) {
        int end = StatementEnd(text, previous);
        if (end < 0)
            return -1;
        // The line break behind the old statement is replaced together with it.
        if (end < static_cast<int>(text.size()) && text[end] == '\n')
            ++end;
        Buffer.SetSaved(false);
        Buffer.Replace(previous, end, statement);
        Buffer.SetInsertionPoint(previous + static_cast<int>(statement.size()));
        Buffer.ShowPosition(previous);
        return previous;
    }
    const int end = StatementEnd(text, assigned);
    if (end < 0)
        return -1;
    // A ":\n" inside the assignment marks a sequence, and the transformation becomes its first
    // line, two bytes on, behind the ":" and the break. The search can run into a later statement,
    // so a hit counts only when it lies before this statement's end.
    const size_t sequence = text.find(":\n", static_cast<size_t>(assigned));
    if (sequence != std::string::npos && static_cast<int>(sequence) < end)
        WriteAt(Buffer, static_cast<int>(sequence) + 2, statement);
    else if (end < static_cast<int>(text.size()) && text[end] == '\n')
        WriteAt(Buffer, end + 1, statement);
    else
        WriteAt(Buffer, end, "\n" + statement);
    // Also -1 after a successful insertion: the result tells whether an earlier statement was
    // replaced, not whether something was written.
    return -1;
}

bool VrnDspScriptRemoveTransformStatement(VrnDspScriptBuffer &Buffer, const std::string &Name)
{
    if (!OwnLanguage(Buffer))
        return false;
    const std::string text = Buffer.Text();
    const int found = VrnDspScriptFindTransformStatement(text, Name);
    if (found < 0)
        return false;
    const int end = StatementEnd(text, found);
    if (end < 0)
        return false;
    // Only the line break in front goes, the one behind stays to part the neighbours: "a;\nT;\nb;"
    // loses bytes 2 to 4 and becomes "a;\nb;".
    const int from = found > 0 && text[found - 1] == '\n' ? found - 1 : found;
    Buffer.SetSaved(false);
    Buffer.Replace(from, end, std::string());
    return true;
}

bool VrnDspScriptAddCommentedCode(VrnDspScriptBuffer &Buffer, const std::string &Name,
                                  const std::string &Code, const std::string &FunctionName)
{
    if ((!Name.empty() && !VrnDspScriptIsSafeName(Name)) || Code.empty())
        return false;
    const bool own = OwnLanguage(Buffer);
    const std::string block = "\n#" + FunctionName + "\n" + Code + (own ? ";\n" : "\n");
    const std::string text = Buffer.Text();
    // Another interpreter kind or an empty Name skips the search, which leads to the append below.
    const int assigned = own && !Name.empty() ? VrnDspScriptFindAssignment(text, Name) : -1;
    int start = -1, end = -1;
    if (assigned >= 0)
        VornFindStatementBounds(text.c_str(), assigned, &start, &end);
    if (start < 0) {
        const int last = static_cast<int>(text.size());
        Buffer.Replace(last, last, block);
        Buffer.SetInsertionPoint(last + static_cast<int>(block.size()));
        Buffer.ShowPosition(last + static_cast<int>(block.size()));
        return true;
    }
    // The bounds begin behind the previous ";", so the comment line of the
    // earlier call goes with the statement it names.
    if (start > 0 && text[start - 1] == '\n')
        --start;
    // The block brings a line break at both ends, so the breaks around the old statement are taken
    // out with it. Otherwise each repeated call would add empty lines.
    if (end < static_cast<int>(text.size()) && text[end] == '\n')
        ++end;
    Buffer.SetSaved(false);
    Buffer.Replace(start, end, block);
    Buffer.SetInsertionPoint(start + static_cast<int>(block.size()));
    Buffer.ShowPosition(start);
    return true;
}

int VrnDspScriptReplaceWord(VrnDspScriptBuffer &Buffer, const std::string &OldName,
                            const std::string &NewName)
{
    // Names in the language ignore case: the interpreter reports "S" for the
    // "s" the script was written with.
    const auto upper = [](std::string Text) {
        for (char &c : Text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return Text;
    };
    const std::string word = upper(OldName);
    int replaced = 0;
    // The upper-case copy serves the search alone. It is converted byte by byte and keeps its
    // length, so a position found in it is valid in the buffer, whose other words keep their case.
    std::string text = upper(Buffer.Text());
    for (int at = VrnDspScriptFindWordFrom(text, word, 0, true); at >= 0;
         at = VrnDspScriptFindWordFrom(text, word, at + static_cast<int>(NewName.size()), true)) {
        Buffer.SetSaved(false);
        Buffer.Replace(at, at + static_cast<int>(OldName.size()), NewName);
        // Later positions shift when the names differ in length. Renaming "s" to "box" in "s = s;"
        // replaces at 0, goes on from 3 in "box = s;", finds the next at 6 and returns 2.
        text = upper(Buffer.Text());
        ++replaced;
    }
    return replaced;
}
