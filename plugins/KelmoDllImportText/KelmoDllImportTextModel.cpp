// The text being edited, as plain data: no kernel, no toolkit.
#include "KelmoDllImportTextModel.h"

#include <algorithm>
#include <cstdio>
#include <cwctype>

namespace
{

// Holds the editing logic for a text laid out in lines and words, working only on strings,
// integers and plain structs. A key event goes through ImportTextApplyKey, which changes the
// caller's ImportTextEditState and reports what the host should do next. Line moves need an
// ImportTextFormat, which ImportTextBuildFormat makes from placed words. All position arithmetic
// shares one rule: a single separator position lies between consecutive words and between
// consecutive lines. Mouse events are only classified here, and file bytes pass from reading to
// decoding before they become text.
bool IsSpace(wchar_t C)
{
    return std::iswspace(static_cast<wint_t>(C)) != 0;
}

// The cursor's line in Format: its index, its first position and the column.
bool CursorLine(const ImportTextFormat &Format, int Cursor, int *Line, int *Start, int *Column)
{
    int sum = 0;
    for (int i = 0; i < Format.NumOfLines && i < static_cast<int>(Format.Lines.size()); i++) {
        sum += Format.Lines[static_cast<size_t>(i)].NumOfChars + 1;
        if (sum > Cursor) {
            *Line = i;
            *Start = sum - (Format.Lines[static_cast<size_t>(i)].NumOfChars + 1);
            *Column = Cursor - *Start;
            return true;
        }
    }
    return false;
}

// Up, Down, Ctrl+A and Ctrl+E; false when there is no line to work on.
bool MoveByLine(ImportTextEditState *State, const ImportTextFormat *Format, int KeyCode,
                bool LineStart, bool LineEnd)
{
    int line = 0, start = 0, column = 0;
    // On failure the outputs stay unset, so the test has to come before any use of line, start or
    // column.
    if (Format == nullptr || !CursorLine(*Format, State->Cursor, &line, &start, &column))
        return false;
    const auto chars = [Format](int I) { return Format->Lines[static_cast<size_t>(I)].NumOfChars; };
    if (LineStart)
        State->Cursor = start;
    else if (LineEnd)
        State->Cursor = start + chars(line);
    else if (KeyCode == kKeyUp) {
        if (line == 0)
            return false;
        State->Cursor =
            chars(line - 1) > column ? State->Cursor - (chars(line - 1) + 1) : start - 1;
    } else {
        if (line + 1 >= Format->NumOfLines)
            return false;
        // Down from cursor 4 in lines of 5 and 3 finds no column 4 below, so it lands at the end
        // of the next line: 0 + 5 + 1 + 3 = 9.
        State->Cursor = chars(line + 1) > column ? State->Cursor + chars(line) + 1
                                                 : start + chars(line) + 1 + chars(line + 1);
    }
    // The line counts come from Format and not from the text itself, so the result is held within
    // the text.
    State->Cursor = std::clamp(State->Cursor, 0, static_cast<int>(State->Text.size()));
    return true;
}

// Decodes strictly and writes *Out only once all bytes have passed, so a refusal leaves the
// caller's string untouched.
bool ValidUtf8(const std::string &Bytes, std::wstring *Out)
{
    std::wstring text;
    for (size_t i = 0; i < Bytes.size();) {
        const auto b = static_cast<unsigned char>(Bytes[i]);
        int extra = 0;
        // The smallest code that a sequence of this length may carry; it serves to refuse overlong
        // forms.
        unsigned long code = 0, least = 0;
        if (b < 0x80) {
            code = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1, code = b & 0x1F, least = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, code = b & 0x0F, least = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, code = b & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (i + static_cast<size_t>(extra) >= Bytes.size())
            return false; // cut off at the end
        for (int k = 1; k <= extra; k++) {
            const auto c = static_cast<unsigned char>(Bytes[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (c & 0x3F);
        }
        // Refuses overlong forms, codes above the Unicode range and surrogates. The bytes C0 80,
        // for example, decode to 0, which is below the least value 0x80.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        text.push_back(static_cast<wchar_t>(code));
        i += static_cast<size_t>(extra) + 1;
    }
    *Out = text;
    return true;
}

// Format must take exactly one string argument. A null name prints as empty, and snprintf cuts the
// result to 1199 characters plus the terminator.
std::string Named(const char *Format, const char *Name)
{
    char line[1200];
    std::snprintf(line, sizeof(line), Format, Name != nullptr ? Name : "");
    return line;
}

} // namespace

std::wstring ImportTextSqueeze(const std::wstring &Text, int *Cursor)
{
    std::wstring out;
    // The test for i == 0 comes first because out.back() needs a non-empty string; from then on
    // out holds at least one character.
    for (size_t i = 0; i < Text.size(); i++)
        if (i == 0 || !IsSpace(Text[i]) || !IsSpace(out.back()))
            out.push_back(Text[i]);
    if (Cursor != nullptr)
        *Cursor = std::clamp(*Cursor, 0, static_cast<int>(out.size()));
    return out;
}

ImportTextFormat ImportTextBuildFormat(const std::vector<ImportTextPlacedWord> &Words)
{
    ImportTextFormat format;
    format.NumOfWords = static_cast<int>(Words.size());
    if (Words.empty())
        return format;
    // The words must come in text order, since the last one sets the line count; a negative line
    // there still gives one line.
    format.NumOfLines = std::max(Words.back().Line + 1, 1);
    format.Lines.resize(static_cast<size_t>(format.NumOfLines));
    for (const ImportTextPlacedWord &w : Words) {
        const int line = w.Line >= 0 && w.Line < format.NumOfLines ? w.Line : format.NumOfLines - 1;
        ImportTextLineFormat &l = format.Lines[static_cast<size_t>(line)];
        l.NumOfChars += (l.NumOfWords > 0 ? 1 : 0) + w.Length;
        l.NumOfWords++;
        l.WordLengths.push_back(w.Length);
    }
    for (const ImportTextLineFormat &l : format.Lines)
        format.NumOfChars += l.NumOfChars;
    format.NumOfChars += format.NumOfLines - 1;
    return format;
}

int ImportTextNearestPosition(const std::vector<std::vector<double>> &Distances)
{
    double best = 2.3197171528332553e25;
    int position = 0, found = -1;
    for (const auto &word : Distances) {
        for (double d : word) {
            // The strict comparison lets the earlier character win a tie. A distance not below the
            // starting bound is never taken, so the result can be -1 even with characters present.
            if (d < best) {
                best = d;
                found = position;
            }
            position++;
        }
        position++; // the separator after the word
    }
    return found;
}

// With lengths 5 and 3, cursor 7 and anchor 2 select both words: the lower end becomes 0, the
// upper 6 + 3 - 1 = 8, and the cursor gets 8 because it came as the larger. If no word opens, both
// ends are written back unchanged.
int ImportTextSelectWords(const std::vector<int> &WordLengths, int *Cursor, int *Anchor,
                          std::vector<int> *Selected, int *Beyond)
{
    const bool swapped = *Cursor > *Anchor;
    int lo = std::min(*Cursor, *Anchor), hi = std::max(*Cursor, *Anchor);
    Selected->clear();
    *Beyond = 0;
    bool open = false;
    int start = 0;
    for (size_t i = 0; i < WordLengths.size(); i++) {
        const int length = WordLengths[i];
        if (!open && lo >= start && lo < start + length) {
            open = true;
            lo = start;
        }
        if (open) {
            if (start > hi)
                break; // the upper end stood on a separator before this word
            // Past the limit the loop goes on counting, so the upper end is still widened to its
            // word although that word is not in Selected.
            if (static_cast<int>(Selected->size()) < kImportTextSelectionLimit)
                Selected->push_back(static_cast<int>(i));
            else
                ++*Beyond;
            if (hi >= start && hi < start + length) {
                hi = start + length - 1;
                break;
            }
        }
        start += length + 1;
    }
    *Cursor = swapped ? hi : lo;
    *Anchor = swapped ? lo : hi;
    return static_cast<int>(Selected->size());
}

// Takes each word's length and separator off the position until the rest fits. With lengths 5 and
// 3, position 7 leaves 7 - 6 = 1, so word 1, index 1. A negative position returns false after the
// outputs have been written.
bool ImportTextFindWord(const std::vector<int> &WordLengths, int Position, int *Word, int *Index)
{
    int p = Position;
    for (size_t i = 0; i < WordLengths.size(); i++) {
        if (p <= WordLengths[i]) {
            *Word = static_cast<int>(i);
            *Index = p;
            return p >= 0;
        }
        p -= WordLengths[i] + 1;
    }
    return false;
}

void ImportTextInsertChar(ImportTextEditState *State, wchar_t C)
{
    if (C == 0)
        return;
    const auto at =
        static_cast<size_t>(std::clamp(State->Cursor, 0, static_cast<int>(State->Text.size())));
    // Overwriting needs a character under the cursor; at the end of the text the new one is added
    // even with InsertMode off.
    if (State->InsertMode || at >= State->Text.size())
        State->Text.insert(at, 1, C);
    else
        State->Text[at] = C;
    State->Cursor = static_cast<int>(at) + 1;
    State->TextChanged = true;
}

ImportTextKeyOutcome ImportTextApplyKey(ImportTextEditState *State, int KeyCode, wchar_t Char,
                                        int Modifiers, const ImportTextFormat *Format)
{
    ImportTextKeyOutcome out;
    out.Consumed = true;
    // Any key drops the selection anchor, even one that is then handed back unconsumed.
    State->Anchor = -1;
    const int length = static_cast<int>(State->Text.size());
    const bool ctrl = (Modifiers & kImportTextModCtrl) != 0,
               shift = (Modifiers & kImportTextModShift) != 0;
    switch (KeyCode) {
    case kKeyBackspace:
    case kKeyDelete:
        if (length == 0) {
            out.Status = "Empty text. Backspace ignored.";
        } else if (KeyCode == kKeyBackspace && State->Cursor > 0 && State->Cursor <= length) {
            State->Text.erase(static_cast<size_t>(State->Cursor - 1), 1);
            State->Cursor--;
            State->TextChanged = true;
            out.Update = true;
        } else if (KeyCode == kKeyDelete && State->Cursor >= 0 && State->Cursor < length) {
            State->Text.erase(static_cast<size_t>(State->Cursor), 1);
            State->TextChanged = true;
            out.Update = true;
        }
        return out;
    case kKeyInsert:
        State->InsertMode = !State->InsertMode;
        out.Update = true;
        return out;
    case kKeyHome:
        State->Cursor = 0;
        out.Update = true;
        return out;
    case kKeyEnd:
        State->Cursor = length;
        out.Update = true;
        return out;
    case kKeyLeft: {
        int c = std::min(State->Cursor, length);
        // The loop steps before it tests, so a cursor on white space gets off it. In "ab cd",
        // Shift+Left from 4 stops on the space at 2, and again from there reaches -1, raised to 0.
        if (shift) {
            do
                c--;
            while (c >= 0 && !IsSpace(State->Text[static_cast<size_t>(c)]));
        } else {
            c--;
        }
        State->Cursor = std::max(c, 0);
        out.Update = true;
        return out;
    }
    case kKeyRight: {
        int c = std::max(State->Cursor, 0);
        if (shift) {
            do
                c++;
            while (c < length && !IsSpace(State->Text[static_cast<size_t>(c)]));
        } else {
            c++;
        }
        State->Cursor = std::min(c, length);
        out.Update = true;
        return out;
    }
    case kKeyUp:
    case kKeyDown:
        out.Update = MoveByLine(State, Format, KeyCode, false, false);
        return out;
    default:
        break;
    }
    // Each shortcut is taken either as the letter with the Ctrl bit or as its ASCII control code,
    // 1, 5 or 19, which needs no modifier bit.
    const bool ctrlA = (ctrl && KeyCode == 'a') || KeyCode == 1;
    const bool ctrlE = (ctrl && KeyCode == 'e') || KeyCode == 5;
    const bool ctrlS = (ctrl && KeyCode == 's') || KeyCode == 19;
    if (ctrlA || ctrlE) {
        out.Update = MoveByLine(State, Format, KeyCode, ctrlA, ctrlE);
        return out;
    }
    if (ctrlS) {
        // The text is not touched here: the caller has to get the symbol and insert it, or the
        // Fallback character.
        out.AskSymbol = true;
        out.Fallback = Char;
        return out;
    }
    // Has to come before the typing below, or an unknown Ctrl combination would put its character
    // into the text.
    if (ctrl) {
        out.Consumed = false;
        return out;
    }
    if (Char != 0) {
        ImportTextInsertChar(State, Char);
        out.Update = true;
    }
    return out;
}

ImportTextMouseAction ImportTextMouseDecide(int Modifiers, int Type, bool Dragging, bool Sketching)
{
    using A = ImportTextMouseAction;
    const bool ctrl = (Modifiers & kImportTextModCtrl) != 0,
               shift = (Modifiers & kImportTextModShift) != 0;
    const bool press = Type == kImportTextMousePress, release = Type == kImportTextMouseRelease;
    // Every type other than press and release counts as motion.
    const bool motion = !press && !release;
    if (ctrl && !shift) {
        if (press)
            return A::RectStart;
        if (Dragging)
            return release ? A::RectEnd : A::RectMove;
        return A::Ignore;
    }
    if (shift && !ctrl) {
        if (press)
            return A::SketchStart;
        if (motion && Dragging)
            return A::SketchAdd;
        if (release && Dragging && Sketching)
            return A::SketchEnd;
        return A::Ignore;
    }
    if (ctrl && shift) {
        if (press)
            return A::SelectPress;
        if (motion && Dragging)
            return A::SelectMove;
        if (release)
            return A::SelectRelease;
        return A::PassOn;
    }
    // Click needs all modifier bits clear, so Alt alone passes on, whereas the branches above look
    // just at Ctrl and Shift.
    return Modifiers == 0 && press ? A::Click : A::PassOn;
}

bool ImportTextMouseConsumes(ImportTextMouseAction Action)
{
    return Action != ImportTextMouseAction::PassOn &&
           Action != ImportTextMouseAction::SelectRelease;
}

bool ImportTextDecode(const std::string &Bytes, std::wstring *Text)
{
    const auto byte = [&Bytes](size_t I) { return static_cast<unsigned char>(Bytes[I]); };
    if (Bytes.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF)
        return false;
    // The UTF-32LE mark begins with the UTF-16LE one, so it has to be tested first.
    if (Bytes.size() >= 4 && byte(0) == 0xFF && byte(1) == 0xFE && byte(2) == 0 && byte(3) == 0)
        return false;
    Text->clear();
    if (Bytes.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE) {
        for (size_t i = 2; i + 1 < Bytes.size(); i += 2) {
            unsigned long unit = byte(i) | (byte(i + 1) << 8);
            if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < Bytes.size()) {
                const unsigned long low = byte(i + 2) | (byte(i + 3) << 8);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    // Joins a pair into one code: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                    // 0x1F600. The extra step of i skips the low half.
                    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                    i += 2;
                }
            }
            if (unit >= 0xD800 && unit <= 0xDFFF)
                unit = 0xFFFD; // a lone half of a pair
            Text->push_back(static_cast<wchar_t>(unit));
        }
        return true;
    }
    if (ValidUtf8(Bytes, Text))
        return true;
    Text->clear();
    // Bytes that are not UTF-8 keep their values as codes, so a lone E9 becomes U+00E9 and this
    // path cannot fail.
    for (size_t i = 0; i < Bytes.size(); i++)
        Text->push_back(static_cast<wchar_t>(byte(i)));
    return true;
}

bool ImportTextReadFileText(const char *FileName, std::wstring *Text, std::string *Message)
{
    Text->clear();
    FILE *file = FileName != nullptr && *FileName != '\0' ? std::fopen(FileName, "rb") : nullptr;
    if (file == nullptr) {
        *Message = Named("Failed to fetch text content of file \"%s\".", FileName);
        return false;
    }
    // Stays -1 if the seek fails, and ftell also reports failure as -1, so one test for a negative
    // size covers both.
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        size = std::ftell(file);
    if (size < 0 || size > kImportTextMaxFileBytes) {
        std::fclose(file);
        *Message = size < 0 ? Named("Failed to fetch text content of file \"%s\".", FileName)
                            : Named("Text file \"%s\" is too large.  File ignored.", FileName);
        return false;
    }
    std::rewind(file);
    std::string bytes(static_cast<size_t>(size), '\0');
    const size_t read = size > 0 ? std::fread(&bytes[0], 1, bytes.size(), file) : 0;
    std::fclose(file);
    // Cuts off the zero padding when fewer bytes were read than the size promised, so it does not
    // turn up as characters.
    bytes.resize(read);
    if (!ImportTextDecode(bytes, Text)) {
        *Message =
            Named("Undefined encoding detected in text file \"%s\".  File ignored.", FileName);
        return false;
    }
    return true;
}
