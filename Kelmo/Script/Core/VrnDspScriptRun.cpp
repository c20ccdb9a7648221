#include "VrnDspScriptRun.h"

#include <cctype>

#include "VornInterpEntry.h"
#include "VornInterpStop.h"

namespace
{

// Whether the "#" at At lies inside a double-quoted string.
bool InsideString(const std::string &Text, size_t At)
{
    int quotes = 0;
    for (size_t i = 0; i < At; ++i)
        if (Text[i] == '"' && (i == 0 || Text[i - 1] != '\\'))
            ++quotes;
    return quotes % 2 == 1;
}

void RemoveHashComments(std::string &Text, bool OwnLanguage)
{
    for (size_t at = Text.find('#'); at != std::string::npos; at = Text.find('#', at)) {
        if (OwnLanguage && at > 0 && Text[at - 1] != '\n' && InsideString(Text, at)) {
            ++at;
            continue;
        }
        const size_t lineEnd = Text.find('\n', at);
        Text.erase(at, lineEnd == std::string::npos ? std::string::npos : lineEnd - at + 1);
    }
}

void RemoveCommentBlocks(std::string &Text)
{
    static const std::string kOpen = "comment $";
    for (size_t at = Text.find(kOpen); at != std::string::npos; at = Text.find(kOpen, at)) {
        const size_t close = Text.find('$', at + kOpen.size());
        Text.erase(at, close == std::string::npos ? kOpen.size() : close - at + 1);
    }
}

void Bounds(const std::string &Text, int Position, int *Start, int *End)
{
    VornFindStatementBounds(Text.c_str(), Position, Start, End);
}

// One past the next ";" at or after Position when the character before
// Position is not one already.
int OnToStatementEnd(const std::string &Text, int Position)
{
    if (Position > 0 && Position <= static_cast<int>(Text.size()) && Text[Position - 1] == ';')
        return Position;
    const size_t next = Text.find(';', static_cast<size_t>(Position < 0 ? 0 : Position));
    return next == std::string::npos ? Position : static_cast<int>(next) + 1;
}

void RunCaretLine(VrnDspScriptBuffer &Buffer, const VrnDspScriptRunner &Run)
{
    const std::string text = Buffer.Text();
    const size_t caret = static_cast<size_t>(Buffer.InsertionPoint());
    const size_t before = caret == 0 ? std::string::npos : text.rfind('\n', caret - 1);
    const size_t first = before == std::string::npos ? 0 : before + 1;
    const size_t after = text.find('\n', caret);
    Run(text.substr(first, after == std::string::npos ? std::string::npos : after - first));
}

} // namespace

std::string VrnDspScriptPrepareStatement(const std::string &Text, bool OwnLanguage)
{
    if (Text.empty())
        return Text;
    size_t first = 0;
    while (first < Text.size() && std::isspace(static_cast<unsigned char>(Text[first])))
        ++first;
    std::string prepared = Text.substr(first);
    RemoveHashComments(prepared, OwnLanguage);
    RemoveCommentBlocks(prepared);
    return prepared;
}

void VrnDspScriptLineColumn(const std::string &Text, int Position, int *Line, int *Column)
{
    int line = 0, lineStart = 0;
    const int last = Position < static_cast<int>(Text.size()) ? Position : static_cast<int>(Text.size());
    for (int i = 0; i < last; ++i)
        if (Text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    *Line = line;
    *Column = Position - lineStart;
}

int VrnDspScriptPositionOf(const std::string &Text, int Line, int Column)
{
    int position = 0;
    for (int line = 0; line < Line; ++line) {
        const size_t next = Text.find('\n', static_cast<size_t>(position));
        if (next == std::string::npos)
            return static_cast<int>(Text.size());
        position = static_cast<int>(next) + 1;
    }
    const size_t lineEnd = Text.find('\n', static_cast<size_t>(position));
    const int limit = lineEnd == std::string::npos ? static_cast<int>(Text.size())
                                                   : static_cast<int>(lineEnd) + 1;
    return position + Column < limit ? position + Column : limit;
}

void VrnDspScriptRunAtCaret(VrnDspScriptBuffer &Buffer, const VrnDspScriptRunner &Run)
{
    if (Buffer.InterpreterKind() != kVrnDspScriptOwnLanguage) {
        RunCaretLine(Buffer, Run);
        return;
    }
    std::string text = Buffer.Text();
    int start = -1, end = -1;
    // A caret at the very end (just after typing a statement) stands in the
    // last statement.
    int caret = Buffer.InsertionPoint();
    if (caret == static_cast<int>(text.size()) && caret > 0)
        --caret;
    Bounds(text, caret, &start, &end);
    if (start < 0 || end < 0)
        return;
    int endLine = 0, endColumn = 0;
    VrnDspScriptLineColumn(text, end, &endLine, &endColumn);
    Run(VrnDspScriptPrepareStatement(text.substr(start, end - start), true));

    // The statement may have changed the text (generated code): the caret
    // goes on from where the statement's end is now.
    text = Buffer.Text();
    const int last = static_cast<int>(text.size()) - 1;
    int p = OnToStatementEnd(text, VrnDspScriptPositionOf(text, endLine, endColumn));
    while (p < last && text[p] == '\n')
        ++p;
    if (p >= last)
        return;
    Bounds(text, p + 1, &start, &end);
    while (start >= 0 && start < last && text[start] == '\n')
        ++start;
    if (start >= 0 && start < last && end >= 2) {
        Buffer.SetInsertionPoint(end - 2);
        Buffer.ShowPosition(end - 2);
    }
}

void VrnDspScriptRunRange(VrnDspScriptBuffer &Buffer, bool WholeText, int From, int To,
                          const VrnDspScriptRunner &Run)
{
    std::string text = Buffer.Text();
    const int length = static_cast<int>(text.size());
    int first = WholeText ? 0 : From;
    int lastPosition = WholeText ? length - 1 : (To - 1 < length - 1 ? To - 1 : length - 1);
    if (first < 0 || lastPosition < 0 || first > lastPosition)
        return;
    if (Buffer.InterpreterKind() != kVrnDspScriptOwnLanguage) {
        Run(text.substr(first, lastPosition - first + 1));
        return;
    }
    // One span for the whole range: a stop asked during one statement ends
    // the range, not only that statement.
    VornScriptSpan span;
    const char stop = WholeText ? '\n' : text[lastPosition];
    int lastLine = 0, lastColumn = 0;
    VrnDspScriptLineColumn(text, lastPosition, &lastLine, &lastColumn);

    int p = first, endLine = 0;
    // Behind a statement's ";" a new one starts: the next is looked for from
    // there, not from the top of the text, so a long script is not read
    // whole again for each of its statements.
    int scanFrom = 0;
    do {
        int start = -1, end = -1;
        VornFindStatementBounds(text.c_str() + scanFrom, p - scanFrom, &start, &end);
        if (start >= 0) {
            start += scanFrom;
            end += scanFrom;
        }
        if (start < 0)
            break;
        int endColumn = 0;
        VrnDspScriptLineColumn(text, end, &endLine, &endColumn);
        const bool beyondRange = endLine > lastLine;
        if (beyondRange) {
            // A statement running past the range is cut at the range's end
            // (or the next stop character).
            end = lastPosition;
            if (end > 0 && text[end - 1] != stop) {
                const size_t next = text.find(stop, static_cast<size_t>(end));
                if (next != std::string::npos)
                    end = static_cast<int>(next) + 1;
            }
        }
        Run(VrnDspScriptPrepareStatement(text.substr(start, end - start), true));
        if (!beyondRange) {
            text = Buffer.Text();
            end = OnToStatementEnd(text, VrnDspScriptPositionOf(text, endLine, endColumn));
        }
        // Generated code could shorten the text before p; never go back.
        p = end > p ? end : p + 1;
        scanFrom = p > 0 && p <= static_cast<int>(text.size()) && text[p - 1] == ';' ? p : 0;
    } while (endLine < lastLine && p < static_cast<int>(text.size()) && !VornInterpStopRequested());
    Buffer.SetInsertionPoint(p + 1);
}
