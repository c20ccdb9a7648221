// A list of choices as one text of labels separated by ";" (what plug-ins
// pass for a popup of choices): the items it makes, in order.
#ifndef VRN_DSP_CHOICE_LIST_H
#define VRN_DSP_CHOICE_LIST_H

#include <string>
#include <vector>

struct VrnDspChoiceItem {
    int Id = -1;       // items count from 0; a separator has -1
    std::string Label; // may be empty
    bool Separator = false;
    bool operator==(const VrnDspChoiceItem &) const = default;
};

// Split at every ";" (a trailing ";" leaves a last, empty item); a piece that
// is exactly "-" is a separator. An empty text makes no item at all.
std::vector<VrnDspChoiceItem> VrnDspChoiceListItems(const std::string &Labels);

#endif
