// The shared records: their layouts are checked where they are declared;
// this test makes every shared header compile on its own and checks the
// generic event payload limits against the spatial multi-mouse record.
#include <cstring>

#include <gtest/gtest.h>

#include "VrnDspBasicDefs.h"
#include "VrnDspCameraParams.h"
#include "VrnDspColor.h"
#include "VrnDspLightParams.h"
#include "VrnDspSettingsProps.h"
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

TEST(SharedRecordsTest, ACamerasDistanceIsFromItsEyeToThePointItLooksAt)
{
    VrnDspCameraParamsStruct camera{};
    const double eye[3] = {4, -1, 2}, at[3] = {1, 3, 2};
    for (int i = 0; i < 3; i++) {
        camera.EyePos[i] = eye[i];
        camera.LookAt[i] = at[i];
    }
    EXPECT_DOUBLE_EQ(camera.GetDistance(), 5.0);
    camera.LookAt[0] = camera.EyePos[0] = 0;
    camera.LookAt[1] = camera.EyePos[1] = 0;
    EXPECT_DOUBLE_EQ(camera.GetDistance(), 0.0);
}

} // namespace
