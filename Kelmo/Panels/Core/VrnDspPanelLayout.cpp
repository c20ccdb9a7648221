#include "VrnDspPanelLayout.h"

namespace
{

// Characters, not bytes: a UTF-8 continuation byte starts none.
std::size_t CharCount(const std::string &Text)
{
    std::size_t count = 0;
    for (const char c : Text)
        if ((static_cast<unsigned char>(c) & 0xc0) != 0x80)
            count++;
    return count;
}

// One line of a label broken at spaces into lines of at most Width
// characters; a word longer than that keeps a line of its own, whole.
std::string WrapLine(const std::string &Line, std::size_t Width)
{
    std::string wrapped, current;
    std::size_t start = 0;
    while (start <= Line.size()) {
        std::size_t end = Line.find(' ', start);
        if (end == std::string::npos)
            end = Line.size();
        const std::string word = Line.substr(start, end - start);
        start = end + 1;
        if (word.empty() && !current.empty())
            continue;
        if (current.empty())
            current = word;
        else if (CharCount(current) + 1 + CharCount(word) <= Width)
            current += ' ' + word;
        else {
            wrapped += current + '\n';
            current = word;
        }
    }
    return wrapped + current;
}

} // namespace

std::string VrnDspWrapLabelLines(const std::string &Label)
{
    constexpr std::size_t kLabelWidth = 11;
    std::string wrapped;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = Label.find('\n', start);
        const std::string line = Label.substr(start, end - start);
        wrapped += CharCount(line) <= kLabelWidth ? line : WrapLine(line, kLabelWidth);
        if (end == std::string::npos)
            return wrapped;
        wrapped += '\n';
        start = end + 1;
    }
}

std::vector<int> VrnDspPlanParamRows(const std::vector<VrnDspRowRequest> &Params)
{
    std::vector<int> rows;
    rows.reserve(Params.size());
    int row = -1;
    int inRow = 0;    // parameters in the open shared row, 0 when none is open
    int rowWidth = 2;
    for (const VrnDspRowRequest &param : Params) {
        if (!param.Packed) {
            inRow = 0;
            rows.push_back(++row);
            continue;
        }
        if (inRow == 0) {
            rowWidth = param.PerRow >= 1 ? param.PerRow : 2;
            ++row;
        }
        rows.push_back(row);
        if (++inRow >= rowWidth)
            inRow = 0;
    }
    return rows;
}
