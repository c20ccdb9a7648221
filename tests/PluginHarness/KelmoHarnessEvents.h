// Events tests hand to an open call through SendGeneric.
#ifndef KELMO_HARNESS_EVENTS_H
#define KELMO_HARNESS_EVENTS_H

#include <cstdint>
#include <cstring>
#include <vector>

#include "VrnMdlrDefs.h"

// A drag-and-drop of Objects (kind 6: the array's address, then the count),
// which must outlive the event's handling; the caller hands it on.
inline VrnMdlrGenericEventStruct *KelmoHarnessDropEvent(std::vector<VPObjectStruct *> &Objects)
{
    unsigned char data[16] = {};
    VPObjectStruct **items = Objects.data();
    const int32_t count = static_cast<int32_t>(Objects.size());
    std::memcpy(data, &items, sizeof(items));
    std::memcpy(data + 8, &count, sizeof(count));
    return new VrnMdlrGenericEventStruct(6, data, sizeof(data));
}

#endif
