// The hands' cursors: names by side, the cursor box only in an orthographic
// view, subtitles on request, a hand without a cursor object drawing none.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "SpatialUICursors.h"
#include "prim.h"
#include "vp.h"

namespace
{

std::vector<std::string> Names(VPObjectStruct *List)
{
    std::vector<std::string> names;
    for (int i = 0; List != nullptr && i < VPListObjectLength(List); i++)
        names.emplace_back(VPListObjectGet(List, i)->ObjName);
    return names;
}

VrnMdlrSpatialMMouseEventStruct OnePointingHand(VPObjectStruct *Cursor, VPObjectStruct *Subtitle)
{
    VrnMdlrSpatialMMouseEventStruct e;
    std::memset(&e, 0, sizeof(e));
    e.NumOfEvents = 10;
    for (int32_t &c : e.EventCode)
        c = VRN_MDLR_SPATIAL_CODE_EMPTY;
    e.EventCode[0] = VRN_MDLR_SPATIAL_CODE_POINT;
    VrnMdlrSpatialSetAngle(e, 0, 90.0);
    const double at[3] = {1, 2, 0};
    VrnMdlrSpatialSetWorld(e, 0, at);
    e.Cursor[0] = Cursor;
    e.Subtitle[0] = Subtitle;
    return e;
}

} // namespace

TEST(SpatialUICursors, NamesBoxesAndSubtitles)
{
    const double corner[3] = {-0.5, -0.5, 0};
    VPObjectStruct *cursor = PrimGenBOXObject(corner, 1, 1, 0.1);
    VPObjectStruct *subtitle = PrimGenBOXObject(corner, 2, 0.5, 0.1);
    VPObjectStruct *box = PrimGenBOXObject(corner, 0.1, 0.1, 1);
    ASSERT_NE(cursor, nullptr);
    VornHmgnMatType view;
    MatGenUnitMat(view);
    VrnDspCameraParamsStruct camera = VrnDspCameraParamsDefault();
    camera.EyePos[0] = camera.EyePos[1] = 0;
    camera.EyePos[2] = 1.7320507764816284; // eye-to-target distance sqrt(3): unit scale
    camera.LookAt[0] = camera.LookAt[1] = camera.LookAt[2] = 0;

    struct Case {
        int Perspective;
        bool LeftHanded, Subtitles;
        std::vector<std::string> Names;
    };
    const Case cases[] = {
        {1, false, false, {"UI_CURSOR_RIGHT"}},
        {1, true, false, {"UI_CURSOR_LEFT"}},
        {0, false, false, {"UI_CURSOR_RIGHT", "UI_CURSOR_BOX_RIGHT"}},
        {0, true, true, {"UI_CURSOR_LEFT", "UI_CURSOR_BOX_LEFT", "UI_SUBTITLE_LEFT"}},
    };
    for (const Case &c : cases) {
        camera.Perspective = c.Perspective;
        VrnMdlrSpatialMMouseEventStruct e = OnePointingHand(cursor, subtitle);
        e.LeftHanded = c.LeftHanded ? 1 : 0;
        VPObjectStruct *list = SpatialUIBuildCursors(camera, view, e, 1.0, c.Subtitles, box);
        ASSERT_NE(list, nullptr);
        EXPECT_STREQ(list->ObjName, "UI_CURSOR_LIST");
        EXPECT_EQ(Names(list), c.Names) << c.Perspective << c.LeftHanded << c.Subtitles;
        VPFreeObject(list);
    }

    // The cursor sits at the hand's world point: a pointing angle of 90
    // leaves it unturned, so its box spans the corner's sizes around (1, 2).
    camera.Perspective = 1;
    VPObjectStruct *list = SpatialUIBuildCursors(camera, view, OnePointingHand(cursor, nullptr), 1.0, false, box);
    GMBBBboxStruct bb;
    ASSERT_NE(GMBBComputeBboxObject(VPListObjectGet(list, 0), &bb, false), nullptr);
    EXPECT_NEAR(bb.Min[0], 0.5, 1e-9);
    EXPECT_NEAR(bb.Max[0], 1.5, 1e-9);
    EXPECT_NEAR(bb.Min[1], 1.5, 1e-9);
    EXPECT_NEAR(bb.Max[1], 2.5, 1e-9);
    VPFreeObject(list);

    // A hand without a cursor object (and no box) shows nothing.
    EXPECT_EQ(SpatialUIBuildCursors(camera, view, OnePointingHand(nullptr, nullptr), 1.0, false, nullptr), nullptr);
    VPFreeObject(cursor);
    VPFreeObject(subtitle);
    VPFreeObject(box);
}
