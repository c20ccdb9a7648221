// The objects of a drag-and-drop event (generic event kind 6), whose data
// is the address of the program's array of the dropped objects, then their
// count.
#ifndef VRN_MDLR_DROP_EVENT_H
#define VRN_MDLR_DROP_EVENT_H

#include <cstdint>
#include <cstring>
#include <vector>

#include "VrnMdlrRecords.h"

// The dropped objects in drop order; none when the event holds no array.
inline std::vector<VPObjectStruct *> VrnMdlrDroppedObjects(const VrnMdlrGenericEventStruct &Event)
{
    VPObjectStruct **items = nullptr;
    int32_t count = 0;
    std::memcpy(&items, Event.Data, sizeof(items));
    std::memcpy(&count, Event.Data + sizeof(items), sizeof(count));
    if (items == nullptr || count <= 0)
        return {};
    return std::vector<VPObjectStruct *>(items, items + count);
}

#endif
