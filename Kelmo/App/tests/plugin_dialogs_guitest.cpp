// The program's dialogs as plug-ins reach them through the host, on the real
// frame; test mode hands them queued answers, so nothing waits.
#include "FrameGuiSupport.h"
#include "VrnDspTestMode.h"
#include "VrnMdlrDialogServices.h"
#include "misc.h"

namespace
{

TEST_F(FrameGuiTest, PluginDialogsGiveTheAnswerOnOkAndKeepTheValueOtherwise)
{
    VrnDspTestMode::ClearAnswers();
    double value = 1;
    VrnDspTestMode::QueueAnswer("2.5");
    EXPECT_TRUE(VrnMdlrGetAsyncInputReal(nullptr, "Radius", "Radius:", &value));
    EXPECT_EQ(value, 2.5);
    VrnDspTestMode::QueueAnswer("Cancel");
    EXPECT_FALSE(VrnMdlrGetAsyncInputReal(nullptr, "Radius", "Radius:", &value));
    EXPECT_EQ(value, 2.5);

    double point[3] = {0, 0, 0};
    VrnDspTestMode::QueueAnswer("1 2 3");
    EXPECT_TRUE(VrnMdlrGetAsyncInputPoint(nullptr, "Centre", "Point:", point));
    EXPECT_EQ(point[2], 3.0);

    wchar_t original[] = L"old";
    wchar_t *text = original;
    VrnDspTestMode::QueueAnswer("new text");
    ASSERT_TRUE(VrnMdlrGetAsyncInputEditStr(nullptr, "Label", &text));
    EXPECT_STREQ(text, L"new text");
    EXPECT_NE(text, original); // a new copy; the old text stays the caller's
    VornFree(text);

    EXPECT_TRUE(VrnMdlrShowErrorDialog(nullptr, "Bad input")); // closed with its default

    char *path = nullptr;
    VrnDspTestMode::QueueAnswer("/tmp/model.vrn");
    ASSERT_TRUE(VrnMdlrGetAsyncInputFileName(nullptr, "Model", "*.vrn", &path));
    EXPECT_STREQ(path, "/tmp/model.vrn");
    VornFree(path);

    unsigned char red = 1, green = 2, blue = 3;
    VrnDspTestMode::QueueAnswer("10 20 30");
    ASSERT_TRUE(VrnMdlrGetAsyncInputColor(nullptr, &red, &green, &blue, -1));
    EXPECT_EQ(red, 10);
    EXPECT_EQ(blue, 30);
    VrnDspTestMode::QueueAnswer("Cancel");
    EXPECT_FALSE(VrnMdlrGetAsyncInputColor(nullptr, &red, &green, &blue, -1));
    EXPECT_EQ(green, 20);

    // The symbol picker gives the character and its font ("Times New Roman"
    // while none was chosen).
    int code = 0;
    char *font = nullptr;
    VrnDspTestMode::QueueAnswer("\xc2\xa7");
    ASSERT_TRUE(VrnMdlrGetAsyncInputSymbol(nullptr, &code, &font));
    EXPECT_EQ(code, 0xa7);
    EXPECT_STREQ(font, "Times New Roman");
    VornFree(font);
    VrnDspTestMode::QueueAnswer("Cancel");
    EXPECT_FALSE(VrnMdlrGetAsyncInputSymbol(nullptr, &code, &font));
    // The colour-map editor gives the map back through its own record.
    VrnMdlrColorMapList map;
    map.Append(VrnMdlrColorEntryStruct{0, 0, 255, 0, 1});
    map.Append(VrnMdlrColorEntryStruct{255, 128, 0, 0, 1});
    VrnDspTestMode::QueueAnswer("OK");
    ASSERT_TRUE(VrnMdlrGetAsyncInputColorMap(nullptr, &map));
    ASSERT_EQ(map.GetNumItems(), 2u);
    EXPECT_EQ(map[1].Red, 255);
    EXPECT_EQ(map[1].Green, 128);
    EXPECT_EQ(map[0].Blue, 255);
    VrnDspTestMode::QueueAnswer("Cancel");
    EXPECT_FALSE(VrnMdlrGetAsyncInputColorMap(nullptr, &map));
    EXPECT_EQ(map.GetNumItems(), 2u);
    EXPECT_FALSE(VrnMdlrGetAsyncInputColorMap(nullptr, nullptr));
    VrnDspTestMode::ClearAnswers();
}

} // namespace
