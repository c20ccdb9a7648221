// Events tests hand to an open call through SendGeneric.
#ifndef KELMO_HARNESS_EVENTS_H
#define KELMO_HARNESS_EVENTS_H

#include <array>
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

// A mouse event of Type under Modifiers with the pointer over Picked at the
// world point Coord (its scaled coordinates the same).
inline VrnMdlrMouseEventStruct KelmoHarnessPointerEvent(int Type, int Modifiers,
                                                        const VPObjectStruct *Picked,
                                                        const std::array<double, 3> &Coord)
{
    VrnMdlrMouseEventStruct e{};
    e.Type = Type;
    e.Modifiers = Modifiers;
    e.PObj = const_cast<VPObjectStruct *>(Picked);
    for (size_t c = 0; c < 3; c++)
        e.Coord[c] = e.ScaledCoord[c] = Coord[c];
    return e;
}

#endif
