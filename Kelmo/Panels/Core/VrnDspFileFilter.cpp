/*
 * Splits the filter text at its first colon, then builds the dialog's title, wildcard and flags
 * from the two halves.
 */
#include "VrnDspFileFilter.h"

VrnDspFileDialogRequest VrnDspParseFileFilter(const char *Filter)
{
    const std::string filter = Filter != nullptr ? Filter : "";
    const std::size_t colon = filter.find(':');
    // Without a colon the position is npos, so the whole text counts as prefix and the wildcard
    // stays empty.
    const std::string prefix = filter.substr(0, colon);
    const std::string wildcard = colon == std::string::npos ? "" : filter.substr(colon + 1);
    auto has = [&prefix](char Letter) { return prefix.find(Letter) != std::string::npos; };

    VrnDspFileDialogRequest request;
    request.Title = "Please choose a file name to ";
    if (has('R'))
        request.Title += "read";
    if (has('W'))
        request.Title += "write";
    for (const std::string &piece :
         {has('I') ? std::string("Vorn text files (*.vtd)|*.vtd") : std::string(),
          has('G') ? std::string("All files (*.*)|*.*") : std::string(), wildcard}) {
        if (piece.empty())
            continue;
        // The bar goes only between pieces that exist: "RI:" gives the text-file entry alone,
        // without a stray separator.
        if (!request.Wildcard.empty())
            request.Wildcard += "|";
        request.Wildcard += piece;
    }
    request.Save = has('W');
    request.MustExist = !request.Save && filter.find('E') != std::string::npos;
    return request;
}
