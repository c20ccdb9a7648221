// The Python console on the real frame: with "Python" chosen as the
// interpreter, a ".py" script page run as a whole page shows its value in
// the interpreter output (screenshot kept).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <wx/aui/auibook.h>

#include "KelmoPluginGuiHarness.h"
#include "ScreenShotSupport.h"
#include "VrnDspFrameScripts.h"
#include "VrnDspOutputWindow.h"
#include "VrnDspScriptRun.h"
#include "VrnDspWxTextEditWindow.h"

namespace
{

using PythonConsoleGuiTest = KelmoPluginGuiTest;

TEST_F(PythonConsoleGuiTest, APyPageRunAsAWholePageShowsItsValueInTheInterpreterOutput)
{
    ASSERT_TRUE(LoadPlugin(KELMO_PYTHON_PLUGIN));
    VrnDspScriptPagesClass &pages = Frame->ScriptsHost()->Pages();
    const std::string path = Folder.Path + "/answer.py";
    const int python = pages.KindOfWindowName(path);
    ASSERT_EQ(pages.InterpreterName(python), "Python");
    Frame->Database().ConfigPanelSettings.InterpreterType = python;
    {
        std::ofstream out(path);
        out << "x = 6*7\nx\n";
    }
    ASSERT_TRUE(pages.LoadScriptFile(path, false));
    VrnDspWxTextEditWindowClass *page = pages.GetActiveScriptWindow();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->InterpreterKind(), python);
    EXPECT_EQ(page->Text(), "x = 6*7\nx\n");

    page->ExecuteText(kVrnDspRunWholeText);
    Flush();
    const std::string shown = Interpreter();
    EXPECT_NE(shown.find("42\n"), std::string::npos) << shown;

    wxAuiNotebook *outputs = Frame->Panes().OutputNotebook;
    const int at = outputs->GetPageIndex(Frame->Panes().InterpreterOutput);
    ASSERT_NE(at, wxNOT_FOUND);
    outputs->SetSelection(static_cast<size_t>(at));
    Flush();
    // The output shows once its text is drawn: pixels other than the
    // background's (the top left one's).
    const auto drawn = [](const wxImage &Image) {
        int text = 0;
        for (int y = 0; y < Image.GetHeight(); y++)
            for (int x = 0; x < Image.GetWidth(); x++)
                text += Image.GetRed(x, y) != Image.GetRed(0, 0) ||
                                Image.GetGreen(x, y) != Image.GetGreen(0, 0)
                            ? 1
                            : 0;
        return text > 20;
    };
    const wxRect area = Frame->Panes().InterpreterOutput->GetScreenRect();
    ASSERT_FALSE(area.IsEmpty());
    const wxImage image = ScreenImageWhen(area, drawn);
    ASSERT_TRUE(image.IsOk());
    EXPECT_TRUE(drawn(image));
    EXPECT_TRUE(SaveScreenshot(image, "python_console_page.png"));
    Frame->Database().ConfigPanelSettings.InterpreterType = 1;
}

} // namespace
