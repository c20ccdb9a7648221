// The real main frame in the test process: a configuration read from a file
// the test writes, the frame built and shown, and its end recorded instead of
// ending the test process.
#ifndef KELMO_APP_TESTS_FRAME_GUI_SUPPORT_H
#define KELMO_APP_TESTS_FRAME_GUI_SUPPORT_H

#include "GlHeaders.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/log.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "ModelerTestSupport.h"
#include "VrnDspCommandTable.h"
#include "VrnDspConfig.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspFrame.h"
#include "VrnDspOutputWindow.h"
#include "VrnDspProcess.h"
#include "WxGuiSuite.h"

class FrameGuiTest : public WxGuiSuite
{
  protected:
    static void SetUpTestSuite()
    {
        WxGuiSuite::SetUpTestSuite();
        // A toolkit message would wait in a box at the end of the suite.
        delete wxLog::SetActiveTarget(new wxLogStderr);
    }

    // The main configuration the frame is built with (keys of Kelmo.cfg).
    virtual std::string ConfigText() const { return "AppName \"Kelmo\"\nSplashScreen FALSE\n"; }

    void SetUp() override
    {
        WxGuiSuite::SetUp();
        if (IsSkipped())
            return;
        VrnDspMarkGuiThread();
        VrnDspSetProcessEndHook([this](int Status) { EndStatuses.push_back(Status); });
        const std::string file = Folder.Path + "/Test.cfg";
        std::ofstream(file) << ConfigText();
        ParkPointer();
        VrnDspConfigResetDefaults();
        VrnDspSetConfig(std::make_unique<VrnDspConfigClass>(1, Argv, file.c_str()));
        Frame = new VrnDspFrameClass();
        Frame->InstallCommands();
        Frame->Show();
        Flush();
    }
    void TearDown() override
    {
        if (Frame != nullptr) {
            DestroyFrame();
            VrnDspClearCommandHandlers();
            VrnDspSetCommandTable({});
            VrnDspSetConfig(nullptr);
            VrnDspConfigResetDefaults();
            VrnDspTestMode::ClearAnswers();
        }
        VrnDspSetProcessEndHook(nullptr);
        WxGuiSuite::TearDown();
    }

    void DestroyFrame()
    {
        if (Frame == nullptr)
            return;
        Frame->Destroy();
        Flush();
        wxTheApp->ProcessIdle();
        Frame = nullptr;
    }
    // A new frame built from the configuration files now on disk, as at the
    // next start of the program.
    void RestartFrame()
    {
        DestroyFrame();
        VrnDspConfigResetDefaults();
        const std::string file = Folder.Path + "/Test.cfg";
        VrnDspSetConfig(std::make_unique<VrnDspConfigClass>(1, Argv, file.c_str()));
        Frame = new VrnDspFrameClass();
        Frame->InstallCommands();
        Frame->Show();
        Flush();
    }

    // The display outlives each test program, so the pointer rests wherever
    // the previous GUI test left it. Over a view or a tree it would hover an
    // object, and the hovered object is the one commands act on first: it
    // waits in the screen's far corner, away from the frame, instead.
    static void ParkPointer()
    {
        const wxSize screen = wxGetDisplaySize();
        const wxPoint corner(screen.x - 1, screen.y - 1);
        wxUIActionSimulator().MouseMove(corner);
        for (int i = 0; i < 200 && wxGetMousePosition() != corner; i++)
            wxMilliSleep(10);
    }

    static void Flush()
    {
        for (int i = 0; i < 5; i++) {
            wxTheApp->ProcessPendingEvents();
            wxYield();
        }
    }

    // The frame's output pages as text.
    std::string General() const { return Frame->Panes().GeneralOutput->AllText(); }
    std::string Status() const { return Frame->Panes().StatusOutput->AllText(); }
    std::string Interpreter() const { return Frame->Panes().InterpreterOutput->AllText(); }

    TempFolder Folder;
    ScopedEnv Home{"HOME", Folder.Path.c_str()};
    ScopedEnv ConfigHome{"XDG_CONFIG_HOME", nullptr};
    ScopedEcho Echo{0};
    ScopedRegistry Fresh;
    char ProgramName[6] = "Kelmo";
    char *Argv[2] = {ProgramName, nullptr};
    VrnDspFrameClass *Frame = nullptr;
    std::vector<int> EndStatuses;
};

// The frame as the program starts it: the shipped objects folder and the GUI
// state applied (a scene and one view).
class AppliedFrameGuiTest : public FrameGuiTest
{
  protected:
    std::string ConfigText() const override
    {
        return std::string("SplashScreen FALSE\nAppObjectsDir \"") + KELMO_OBJECTS_DIR + "\"\n";
    }
    void SetUp() override
    {
        FrameGuiTest::SetUp();
        if (IsSkipped())
            return;
        Frame->ApplyGuiConfig();
        Flush();
    }
};

#endif
