// The user's answers to plug-ins' questions (taken from the test queue, so
// nothing waits) and colour maps turned into colours and colour bars.
#include <algorithm>

#include "KelmoDllExtensions.h"
#include "ModelerTestSupport.h"
#include "VrnDspTestMode.h"
#include "VrnMdlrServices.h"
#include "attr.h"
#include "vp.h"

namespace
{

// Fixture for services that ask the user something or work on colour maps. Errors() collects what
// they report.
class DialogServicesTest : public RegistryFixture
{
  protected:
    void SetUp() override
    {
        _KelmoMdlrDllExtensionsRegister(&Flag, &Flag, VrnMdlrServiceTable());
        // The answers are held behind static calls and so are shared between tests. They are
        // cleared before and after each test, so a leftover answer cannot be taken by another
        // question.
        VrnDspTestMode::ClearAnswers();
    }
    void TearDown() override { VrnDspTestMode::ClearAnswers(); }

    // Zero-initialised: the services are called with a record that has neither a table row nor a
    // panel.
    VrnMdlrFuncInfoStruct Record{};
    bool Flag = false;
};

TEST_F(DialogServicesTest, AnswersComeBackAndCancelGivesAnEmptyString)
{
    // An answer must be queued before its question is asked, since the call returns at once with
    // what it finds. Each question here has its own answer.
    VrnDspTestMode::QueueAnswer("OK");
    EXPECT_TRUE(KelmoMdlrDllGetAsyncInputConfirm(&Record, "Delete it?", "It cannot be undone."));
    VrnDspTestMode::QueueAnswer("Cancel");
    EXPECT_FALSE(KelmoMdlrDllGetAsyncInputConfirm(&Record, "Delete it?", ""));

    VrnDspTestMode::QueueAnswer("Sphere 2");
    char *typed = KelmoMdlrDllPopupGetString(&Record, "Name:", "Sphere");
    ASSERT_NE(typed, nullptr);
    EXPECT_STREQ(typed, "Sphere 2");
    // The typed text belongs to the caller and is released with VornFree. Cancel also gives an
    // allocated string, an empty one, so both results are freed the same way.
    VornFree(typed);
    VrnDspTestMode::QueueAnswer("Cancel");
    char *cancelled = KelmoMdlrDllPopupGetString(&Record, "Name:", "Sphere");
    ASSERT_NE(cancelled, nullptr);
    EXPECT_STREQ(cancelled, "");
    VornFree(cancelled);
}

TEST_F(DialogServicesTest, ColourMapsGiveColoursAndColourBars)
{
    VrnMdlrColorMapList map;
    // The two entries differ in their first two values. Halfway between them lies 200 * 0.5 = 100
    // for red and 100 * 0.5 = 50 for green.
    map.Append(VrnMdlrColorEntryStruct{0, 0, 0, 0, 1});
    map.Append(VrnMdlrColorEntryStruct{200, 100, 0, 0, 1});
    const unsigned char *middle = KelmoMdlrDllGetMapColorRGBFromFloat(&Record, &map, 0.5);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle[0], 100);
    EXPECT_EQ(middle[1], 50);
    // 2.0 lies outside the range 0 to 1, so there is no colour, and the first of the two errors
    // checked at the end is reported.
    EXPECT_EQ(KelmoMdlrDllGetMapColorRGBFromFloat(&Record, &map, 2.0), nullptr);

    VPObjectStruct *bar = KelmoMdlrDllGetMapColorBarAsPolys(&Record, &map, 4);
    ASSERT_NE(bar, nullptr);
    int quads = 0;
    for (VPPolygonStruct *polygon = bar->U.Pl; polygon != nullptr; polygon = polygon->Pnext) {
        quads++;
        // Starting from the opposite ends of the bar's 0 to 1 range lets the vertices pull both
        // values to the quad's real limits.
        double minX = 1, maxX = 0;
        for (VPVertexStruct *v = polygon->PVertex; v != nullptr; v = v->Pnext) {
            minX = std::min(minX, v->Coord[0]);
            maxX = std::max(maxX, v->Coord[0]);
            int red = 0, green = 0, blue = 0;
            ASSERT_TRUE(AttrIDGetRGBColor(v->Attr, &red, &green, &blue));
            // Red grows linearly along the bar: at x = 0.25 it should be 200 * 0.25 = 50. The
            // tolerance of 1 allows for rounding to whole colour values.
            EXPECT_NEAR(red, 200 * v->Coord[0], 1.0);
            // The vertex list may be closed into a ring, in which case the null test alone would
            // not end the loop.
            if (v->Pnext == polygon->PVertex)
                break;
        }
        // Four quads share a bar of length 1, so each is 0.25 wide.
        EXPECT_NEAR(maxX - minX, 0.25, 1e-12);
    }
    EXPECT_EQ(quads, 4);
    // The bar is the caller's to free.
    VPFreeObject(bar);

    VrnMdlrColorMapList empty;
    EXPECT_EQ(KelmoMdlrDllGetMapColorBarAsPolys(&Record, &empty, 4), nullptr);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Value is wrong, expected between 0 and 1.\n",
                                                  "Color Map is empty. Please select colors first.\n"}));
}

} // namespace

namespace
{

// No answer is queued here. Each question must then come back as refused with its output as it
// was: the number stays 4 and the path stays null, so there is nothing to free. A null output
// pointer is refused as well.
TEST_F(DialogServicesTest, WithoutTheProgramsDialogsNothingIsAskedOrChanged)
{
    double value = 4;
    EXPECT_FALSE(KelmoMdlrDllGetAsyncInputReal(&Record, "R", "R:", &value));
    EXPECT_EQ(value, 4.0);
    char *path = nullptr;
    EXPECT_FALSE(KelmoMdlrDllGetAsyncInputDirName(&Record, "Folder", &path));
    EXPECT_EQ(path, nullptr);
    EXPECT_FALSE(KelmoMdlrDllGetAsyncInputReal(&Record, "R", "R:", nullptr));
}

} // namespace
