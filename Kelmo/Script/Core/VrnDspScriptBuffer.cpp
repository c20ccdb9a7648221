#include "VrnDspScriptBuffer.h"

#include <algorithm>

void VrnDspScriptStringBuffer::Replace(int From, int To, const std::string &NewText)
{
    const int length = static_cast<int>(Content.size());
    From = std::clamp(From, 0, length);
    To = std::clamp(To, From, length);
    Content.replace(static_cast<size_t>(From), static_cast<size_t>(To - From), NewText);
    // The caret stays with the text it was in front of, as in an editor.
    if (Caret >= To)
        Caret += static_cast<int>(NewText.size()) - (To - From);
    else if (Caret > From)
        Caret = From + static_cast<int>(NewText.size());
}

void VrnDspScriptStringBuffer::SetInsertionPoint(int Position)
{
    Caret = std::clamp(Position, 0, static_cast<int>(Content.size()));
}
