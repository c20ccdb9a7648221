/*
 * Cuts the label text at each ';' in one pass, numbering the pieces that can be chosen.
 */
#include "VrnDspChoiceList.h"

std::vector<VrnDspChoiceItem> VrnDspChoiceListItems(const std::string &Labels)
{
    std::vector<VrnDspChoiceItem> items;
    if (Labels.empty())
        return items;
    int next = 0;
    size_t start = 0;
    while (true) {
        const size_t end = Labels.find(';', start);
        const std::string piece = Labels.substr(start, end == std::string::npos ? std::string::npos
                                                                                : end - start);
        // A separator uses up no number: "A;-;B;" gives the ids 0, -1, 1 and, for the empty last
        // piece, 2.
        if (piece == "-")
            items.push_back({-1, piece, true});
        else
            items.push_back({next++, piece, false});
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return items;
}
