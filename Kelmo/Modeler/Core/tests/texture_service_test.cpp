// A plug-in's image becomes a surface's texture; the renderer's texture of
// the earlier image is handed over for deletion.
#include "KelmoDllExtensions.h"
#include "ModelerTestSupport.h"
#include "VrnMdlrServices.h"
#include "attr.h"
#include "cagd.h"
#include "vp.h"

namespace
{

TEST(TextureServiceTest, AnImageReplacesTheTextureAndRetiresTheOldOne)
{
    bool flag = false;
    _KelmoMdlrDllExtensionsRegister(&flag, &flag, VrnMdlrServiceTable());
    VrnMdlrFuncInfoStruct record{};
    VPObjectStruct *surface = VPGenSrfObject("Patch", BzrSrfNew(2, 2, CAGD_PT_E3_TYPE), nullptr);
    // 2 x 1 RGB pixels, rows padded to four bytes.
    const unsigned char pixels[8] = {255, 0, 0, 0, 255, 0, 0, 0};
    AttrIDSetObjectIntAttrib(surface, 49, 7); // the renderer's texture of an earlier image
    ASSERT_TRUE(KelmoMdlrDllSetTextureFromImage(&record, surface, pixels, 2, 1, false, nullptr, 4));
    EXPECT_EQ(AttrIDGetObjectIntAttrib(surface, 50), 7);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(surface, 49), VORN_ATTR_MISSING_INT);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(surface, 53), 2); // the image's width
    EXPECT_NE(AttrIDGetObjectPtrAttrib(surface, 51), nullptr);

    // Refused images leave the object's texture alone; -1 means unpadded rows.
    EXPECT_FALSE(KelmoMdlrDllSetTextureFromImage(&record, surface, nullptr, 2, 1, false, nullptr, -1));
    EXPECT_FALSE(KelmoMdlrDllSetTextureFromImage(&record, nullptr, pixels, 2, 1, false, nullptr, -1));
    EXPECT_EQ(AttrIDGetObjectIntAttrib(surface, 53), 2);
    EXPECT_TRUE(KelmoMdlrDllSetTextureFromImage(&record, surface, pixels, 1, 2, false, nullptr, -1));
    EXPECT_EQ(AttrIDGetObjectIntAttrib(surface, 53), 1);
    VPFreeObject(surface);
}

} // namespace
