// The shared records: their layouts are checked where they are declared;
// this test makes every shared header compile on its own and checks the
// generic event payload limits against the spatial multi-mouse record.
#include <cstring>

#include <gtest/gtest.h>

#include "VrnDspBasicDefs.h"
#include "VrnDspColor.h"
#include "VrnMdlrSpatialMMouseEvent.h"

namespace
{

TEST(SharedRecordsTest, ColourDefaultsAndTheSpatialPayloadFitsAGenericEvent)
{
    const VrnDspRGBColorStruct unset;
    EXPECT_EQ(unset, VrnDspRGBColorStruct(255, 255, 255, 0, 1));
    EXPECT_LT(sizeof(VrnMdlrSpatialMMouseEventStruct), 2000u);
    VrnMdlrSpatialMMouseEventStruct event{};
    event.LeftHanded = 1;
    unsigned char bytes[sizeof(event)];
    std::memcpy(bytes, &event, sizeof(event));
    EXPECT_EQ(bytes[1904], 1);
}

} // namespace
