// The kit groups a plug-in of several groups registered, checked against the
// program that took them.
#ifndef KELMO_HARNESS_GROUPS_H
#define KELMO_HARNESS_GROUPS_H

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "KelmoPluginHarness.h"
#include "VrnMdlrKitRows.h"

// Empty when each group has its number of rows, the program holds every
// row and the rows' ids ascend across the groups in their order, and Each
// (when given) finds nothing wrong with any program row; else the first
// fault, naming the row.
inline std::string KelmoHarnessGroupsInOrder(
    const KelmoPluginHarness &Host,
    const std::vector<std::pair<const VrnMdlrKitGroup *, int>> &Groups,
    const std::function<std::string(const VrnMdlrFuncTableStruct &)> &Each = {})
{
    uint32_t last = 0;
    for (const auto &[group, rows] : Groups) {
        if (group->NumRows != rows)
            return std::string(group->Name) + ": " + std::to_string(group->NumRows) +
                   " rows, not " + std::to_string(rows);
        for (int i = 0; i < group->NumRows; i++) {
            const std::string strId = group->Rows[i].Row.StrId;
            const VrnMdlrFuncTableStruct *row = Host.Row(strId);
            if (row == nullptr)
                return strId + ": not registered";
            if (row->Id <= last)
                return strId + ": id " + std::to_string(row->Id) + " after " + std::to_string(last);
            last = row->Id;
            if (const std::string fault = Each ? Each(*row) : std::string(); !fault.empty())
                return strId + ": " + fault;
        }
    }
    return {};
}

#endif
