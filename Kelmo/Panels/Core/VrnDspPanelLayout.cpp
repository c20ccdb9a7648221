#include "VrnDspPanelLayout.h"

std::string VrnDspCutLabelLines(const std::string &Label)
{
    std::string cut;
    std::size_t start = 0;
    bool first = true;
    for (;;) {
        const std::size_t end = Label.find('\n', start);
        const std::string line = Label.substr(start, end - start);
        if (!first)
            cut += '\n';
        cut += line.substr(0, first ? 11 : 10);
        if (end == std::string::npos)
            return cut;
        first = false;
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
