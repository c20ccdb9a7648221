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
