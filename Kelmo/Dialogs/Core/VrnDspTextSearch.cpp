/*
 * Finds successive matches of a text and converts character positions to an editor's own units.
 * The wanted text and last match kept between calls decide where the next search begins.
 */
#include "VrnDspTextSearch.h"

#include <algorithm>

VrnDspTextSearch::Result VrnDspTextSearch::FindNext(const std::wstring &Wanted,
                                                    const std::wstring &Text)
{
    Result result;
    if (Wanted.empty())
        return result;
    size_t from = 0;
    if (Wanted != Last) {
        Last = Wanted;
        Start = 0;
    } else {
        // Stepping by one character lets matches overlap: "aa" in "aaa" is found at 0, then at 1.
        from = std::min(static_cast<size_t>(Start) + 1, Text.size());
    }
    const size_t found = Text.find(Wanted, from);
    if (found == std::wstring::npos) {
        result.What = Outcome::NoMore;
        return result;
    }
    Start = static_cast<long>(found);
    result.What = Outcome::Found;
    result.From = Start;
    result.To = Start + static_cast<long>(Wanted.size());
    return result;
}

long VrnDspEditorPosition(const std::wstring &Text, long Index, VrnDspTextUnits Units)
{
    const size_t end = std::min(static_cast<size_t>(std::max(Index, 0L)), Text.size());
    if (Units == VrnDspTextUnits::Characters)
        return static_cast<long>(end);
    long bytes = 0;
    for (size_t i = 0; i < end; i++) {
        const auto code = static_cast<unsigned long>(Text[i]);
        // UTF-8 length by code value: 0x41 takes 1 byte and 0x20AC takes 3, so index 2 after both
        // gives 4.
        bytes += code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    }
    return bytes;
}
