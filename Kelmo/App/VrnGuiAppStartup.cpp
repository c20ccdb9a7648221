// The program's start-up, step by step in its fixed order.
#include "GlHeaders.h"

#include <omp.h>

#include <cstdio>
#include <cstdlib>

#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/splash.h>
#include <wx/stdpaths.h>

#include "VornInterpEntry.h"
#include "VornInterpErrors.h"
#include "VrnDspActionDispatch.h"
#include "VrnDspANColours.h"
#include "VrnDspBindings.h"
#include "VrnDspBindingsConstructors.h"
#include "VrnDspBindingsPromptsWx.h"
#include "VrnDspCmdLine.h"
#include "VrnDspConfig.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspDisplayState.h"
#include "VrnDspFrame.h"
#include "VrnDspHelpPages.h"
#include "VrnDspLog.h"
#include "VrnDspLogWx.h"
#include "VrnDspPluginLoader.h"
#include "VrnDspProcess.h"
#include "VrnDspSafeFileWriter.h"
#include "VrnDspShellExtensions.h"
#include "VrnDspStartupSteps.h"
#include "VrnDspTestMode.h"
#include "VrnDspUtf8.h"
#include "VrnDspVersion.h"
#include "VrnDspWidgetMap.h"
#include "VrnDspWidgetsHost.h"
#include "VrnDspWxDlg.h"
#include "Ogl3Renderer.h"
#include "VrnGuiApp.h"
#include "VrnMdlrHelpPages.h"
#include "VrnMdlrRegistry.h"
#include "misc.h"
#include "vg.h"

namespace
{

constexpr int kSplashMilliseconds = 2000;
// Set by BuildConfiguration and by the EndProgram case of RunSingleAction, in both just before
// OnInit returns false. The other ways through start-up leave it at -1.
int StartupStatus = -1;
constexpr int kSplashWidth = 400;
constexpr int kSplashHeight = 300;

// The program's splash picture: its name on a gradient.
wxBitmap SplashBitmap()
{
    wxImage image(kSplashWidth, kSplashHeight);
    // Red rises from 30 at the left edge to 30 + 399 / 8 = 79 at the right, green from 50 at the
    // top to 50 + 299 / 6 = 99 at the bottom. Both stay below 256, so the casts lose nothing.
    for (int y = 0; y < kSplashHeight; y++)
        for (int x = 0; x < kSplashWidth; x++)
            image.SetRGB(x, y, static_cast<unsigned char>(30 + x / 8),
                         static_cast<unsigned char>(50 + y / 6), 115);
    wxBitmap bitmap(image);
    wxMemoryDC dc(bitmap);
    dc.SetTextForeground(*wxWHITE);
    dc.SetFont(wxFontInfo(36).Bold());
    dc.DrawLabel("Kelmo", wxRect(0, 0, kSplashWidth, kSplashHeight), wxALIGN_CENTRE);
    // The bitmap must be selected out of the memory DC before it is used elsewhere, here as the
    // return value.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// A private copy of a text for the system properties (they live as long as
// the process).
const char *KeptCopy(const std::string &Text)
{
    // The copy is needed because the argument may be a temporary, as with the paths in
    // FillSystemProps. A plain c_str() would dangle as soon as that statement ended.
    return VornStrdup(Text.c_str());
}

// Null stays null, so a setting that is not given reaches the properties as a null pointer and not
// as an empty text.
const char *KeptCopy(const char *Text)
{
    return Text != nullptr ? VornStrdup(Text) : nullptr;
}

} // namespace

int VrnGuiAppStartupStatus()
{
    return StartupStatus;
}

// Returning false makes the toolkit skip the main loop, and StartupStatus then holds the status to
// end with. Returning true enters the loop, even after a testing run, whose closing frame still
// needs it. Later steps depend on earlier ones: the configuration needs the narrow arguments, the
// frame needs the configuration, and the flags need the outcome of the command-line files.
bool VrnGuiAppClass::OnInit()
{
    VrnDspMarkGuiThread();
    KelmoLogInstallToolkitOutput();
    VrnDspInstallPromptDialogs();
    VrnDspStartWidgetMap();
    wxHandleFatalExceptions(true);
    // Has to come before BuildConfiguration, which hands NarrowArgv to the command-line parser.
    MakeNarrowArguments();
    VrnDspApplyParallelSetting(std::getenv("VORN_PARALLEL"));

    VGGraphicsStateResetDefault();
    VGGraphicsStateStruct kernelState;
    // The state is read whole, changed in one field and written back whole, so the defaults just
    // set survive in the other fields.
    VGGraphicsStateGet(&kernelState);
    kernelState.RelLowRes = 1.0;
    VGGraphicsStateSet(&kernelState);

    VrnDspInstallKernelHandlers();
    wxInitAllImageHandlers();
    // Views make the shader renderer when the display state asks for OpenGL 3.
    gr::RegisterShaderRenderer();
    // On failure no frame exists yet, so there is nothing to close; BuildConfiguration has already
    // stored the status.
    if (!BuildConfiguration())
        return false;
    // Test mode can be set only once the command line has been read, and must be set before
    // ShowSplash and ReportMissingDataDirs, which both ask for it to avoid showing windows that
    // nobody would attend to.
    if (VrnDspGetCmdLineArgs().StartTesting != 0)
        VrnDspTestMode::Set(true);
    ShowSplash();

    // There is no matching delete: the toolkit destroys a top-level window itself after it is
    // closed.
    auto *frame = new VrnDspFrameClass();
    frame->SetFirstFrameCallback([this] { ReportStartupTime(); });
    frame->InstallCommands();
    ReportMissingDataDirs(*frame);
    KelmoLogInfoPrintf("Kelmo - GUI for Vorn, the not only polygonal solid modeller\n");
    KelmoLogInfoPrintf("Kelmo %s\n", kVrnDspVersionLine);
    if (const VrnDspConfigClass *config = VrnDspGetConfig()) {
        if (config->MainFileName() != nullptr)
            KelmoLogInfoPrintf("Configuration: Loaded Kelmo configuration from \"%s\".\n",
                               config->MainFileName());
        if (config->GuiFileName() != nullptr)
            KelmoLogInfoPrintf("Configuration: Loaded Kelmo GUI configuration from \"%s\".\n",
                               config->GuiFileName());
        else if (!config->MissingGuiFile().empty())
            KelmoLogInfoPrintf("Configuration: no GUI configuration \"%s\" yet; starting with the "
                               "defaults (written on the first save).\n",
                               config->MissingGuiFile().c_str());
    }
    LoadPlugins();
    if (KelmoLogGetEcho() != 0) {
        std::fputs("Capturing Stderr", stderr);
        std::fputs(" and Stdout in Kelmo...\n", stdout);
        // Read afresh instead of reusing the copy from above, because the configuration has been
        // applied to the state since then and the older copy would write back outdated fields.
        VGGraphicsStateGet(&kernelState);
        kernelState.Verbose = 1;
        VGGraphicsStateSet(&kernelState);
    }
    ReadBindings();
    frame->ApplyGuiConfig();
    VrnDspConfigApplyCmdLineDisplay();
    FillSystemProps(*frame);
    SetTopWindow(frame);

    // Comes before the command-line files, since a script named there may be asked to run as it is
    // loaded.
    VornInterpreterInit();
    frame->MarkStarted();
    OpenCommandLineFiles(*frame);
    // Before the flags: the idle passes a test script asks for step a
    // playback it started.
    Bind(wxEVT_IDLE, &VrnGuiAppClass::OnIdle, this);
    // False comes only from a testing run, which has already asked the frame to close. The
    // temporary folder and the single action are then left out.
    if (!RunFlags(*frame)) {
        Unbind(wxEVT_IDLE, &VrnGuiAppClass::OnIdle, this);
        return true; // the frame is closing; the loop ends it
    }
    VrnDspCreateTempDir(VrnDspFindTempDir());
    if (!RunSingleAction(*frame))
        return false;
    // The pointers go before the strings they point into. OpenCommandLineFiles was the last step
    // here to read either of them.
    NarrowArgv.clear();
    NarrowArguments.clear();
    return true;
}

void VrnGuiAppClass::MakeNarrowArguments()
{
    NarrowArguments.clear();
    for (int i = 0; i < argc; i++) {
        const wxString argument = argv[i];
        const wxCharBuffer narrow = argument.mb_str(*wxConvCurrent);
        // An argument the encoding cannot hold becomes empty.
        NarrowArguments.emplace_back(narrow.data() != nullptr ? narrow.data() : "");
    }
    // The pointers are taken in a second pass, once all strings are in place. Taken while the
    // vector was still growing, they could dangle, since a reallocation moves the strings and
    // short ones keep their characters inside the object.
    NarrowArgv.clear();
    for (std::string &argument : NarrowArguments)
        NarrowArgv.push_back(argument.data());
    // Ends the list as C programs expect of argv. Three arguments give four entries here, while
    // the count passed on by BuildConfiguration is the size of NarrowArguments, 3.
    NarrowArgv.push_back(nullptr);
}

bool VrnGuiAppClass::BuildConfiguration()
{
    // The main configuration file ships in the data folder beside the program.
    const std::string dataFolder = VrnDspExecutableDir() + "/KelmoData";
    // Added before the configuration is created, so that the search for the main file can already
    // look in this folder.
    VornSearchPathAddDir(dataFolder.c_str());
    const std::optional<int> status = VrnDspConfigCreateFromCommandLine(
        static_cast<int>(NarrowArguments.size()), NarrowArgv.data());
    // Tests whether there is a status, not its value: a status of 0 ends start-up just as 1 does,
    // and only an empty result lets it go on.
    if (status) {
        // The command line was rejected before any window exists.
        std::fflush(nullptr);
        StartupStatus = *status;
        return false;
    }
    if (VrnDspGetConfig() == nullptr) {
        // No program name and no ".cfg" argument: nothing to build the program from.
        StartupStatus = 1;
        // StartupStatus is stored before this call, so the result is the same should the call come
        // back.
        VrnDspInitErrorExit("Cannot load the application, configuration is NULL.");
        return false;
    }
    VrnDspGraphicsStateTakeConfig();
    return true;
}

void VrnGuiAppClass::ShowSplash()
{
    if (!VrnDspConfigMain().SplashScreen || VrnDspTestMode::IsOn())
        return;
    // Not kept or deleted here: with the timeout style the splash window closes and destroys
    // itself, after 2000 ms at the latest.
    new wxSplashScreen(SplashBitmap(), wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT,
                       kSplashMilliseconds, nullptr, wxID_ANY, wxDefaultPosition,
                       wxDefaultSize, wxSIMPLE_BORDER | wxSTAY_ON_TOP);
    // The main loop is not running yet, so pending events are handled here once to get the splash
    // painted before the slow steps that follow.
    wxYield();
}

// Each missing folder gives one dialog and one log line, and start-up goes on regardless. In test
// mode the dialog is answered by the test support and not shown modally, so the run does not wait
// for a person.
void VrnGuiAppClass::ReportMissingDataDirs(VrnDspFrameClass &Frame)
{
    for (const VrnDspMissingDataDir &missing : VrnDspFindMissingDataDirs()) {
        const wxString message = wxString::FromUTF8(missing.Message.c_str());
        wxMessageDialog dialog(&Frame, message, "Directory does not exist", wxOK | wxICON_ERROR);
        if (VrnDspTestMode::IsOn())
            VrnDspAnswerToolkitDialog(dialog, message, nullptr);
        else
            dialog.ShowModal();
        // The message goes through "%s" because a folder name may contain a percent sign, which
        // would otherwise be read as a format.
        KelmoLogErrPrintf("%s", missing.Message.c_str());
    }
}

void VrnGuiAppClass::LoadPlugins()
{
    // The question asked before an older plug-in group is taken hangs on the frame.
    VrnMdlrRegistry().SetVersionQuestion([](const char *GroupName) {
        // Only the OK answer takes the older group; every other way of leaving the dialog counts
        // as a refusal.
        return VrnDspGetWidgetsHost().ShowConfirmDialog(
                   VrnDspGetMainFrame(), "Older Kelmo Dll extension named",
                   wxString::FromUTF8(GroupName != nullptr ? GroupName : ""),
                   "was detected.  Really load it?", true) == kVrnDspDialogOk;
    });
    // The question above must be set before this call, since it is during loading that it is
    // asked. The duplicate check follows the loading so that it sees the functions of all plug-ins
    // together.
    const int loaded = VrnDspLoadPluginDlls();
    KelmoLogInfoPrintf("%d Kelmo DLL extensions loaded successfully.\n", loaded);
    VrnMdlrCheckDuplicateFuncs();
}

void VrnGuiAppClass::ReadBindings()
{
    VrnDspConfigParseKeyMouseBinding();
    VrnDspConfigParseGestureBinding();
    VrnDspConfigReadAntNestColours(VrnDspANColorTable());
    VrnDspConfigCheckConstructors();
}

void VrnGuiAppClass::FillSystemProps(VrnDspFrameClass &Frame)
{
    const VrnDspConfigClass *config = VrnDspGetConfig();
    const VrnDspConfigMainSettings &main = VrnDspConfigMain();
    VrnMdlrSystemPropsStruct &props = Frame.SystemProperties();
    props.ExecutablePath = KeptCopy(wxStandardPaths::Get().GetExecutablePath().utf8_string());
    props.DataDir = KeptCopy(wxStandardPaths::Get().GetDataDir().utf8_string());
    // Null stands both for a missing configuration and for a configuration that was not read from
    // such a file.
    props.MainConfigFile = config != nullptr ? KeptCopy(config->MainFileName()) : nullptr;
    props.GuiConfigFile = config != nullptr ? KeptCopy(config->GuiFileName()) : nullptr;
    props.AuxiliaryDir = KeptCopy(main.AppAuxiliaryDir);
    props.TestingPath = KeptCopy(main.KelmoTestingPath);
    props.ObjectsDir = KeptCopy(main.AppObjectsDir);
    // The help pages of modelling functions put icons and find images here.
    VrnMdlrSetHelpFolders(VrnDspFindTempDir(),
                          main.AppAuxiliaryDir != nullptr ? main.AppAuxiliaryDir : "");
    VrnMdlrSetIconWriter([](const char *const *Xpm, const char *PngPath) {
        const wxBitmap icon(Xpm);
        // A picture that cannot be read is not saved, and the caller gets false for that as well
        // as for a failed save.
        return icon.IsOk() && icon.SaveFile(wxString::FromUTF8(PngPath), wxBITMAP_TYPE_PNG);
    });
}

void VrnGuiAppClass::OpenCommandLineFiles(VrnDspFrameClass &Frame)
{
    (void)Frame;
    // Saves killed before their end left their temporary folders beside the
    // files the user works on: the files named here and the recent ones.
    std::vector<std::string> working;
    // Starts at 1 because entry 0 is the program's own name. Options and other arguments that name
    // no known kind of file are left out.
    for (size_t i = 1; i < NarrowArguments.size(); i++)
        if (VrnDspClassifyCmdLineFile(NarrowArguments[i].c_str()) != VrnDspCmdLineFileKind::None)
            working.push_back(NarrowArguments[i]);
    if (VrnDspConfigClass *config = VrnDspGetConfig())
        for (const std::wstring &recent : config->RecentFiles())
            working.push_back(VrnDspWideToUtf8(recent));
    // Runs before any file is opened below, so the leftovers are dealt with before loading touches
    // the same folders.
    VrnDspSweepInterruptedSaves(working);

    const VrnDspShellExtensions &shell = VrnDspGetShellExtensions();
    const bool runScripts = VrnDspGetCmdLineArgs().ExecuteScripts != 0;
    // Files are opened in the order of the command line, whatever their kinds, so a script sees
    // the geometry named before it.
    for (size_t i = 1; i < NarrowArguments.size(); i++) {
        const char *file = NarrowArguments[i].c_str();
        switch (VrnDspClassifyCmdLineFile(file)) {
        case VrnDspCmdLineFileKind::Geometry:
            if (shell.LoadGeometryFile)
                shell.LoadGeometryFile(file);
            else
                VrnDspReportNotAvailable("Loading geometry files", file);
            break;
        case VrnDspCmdLineFileKind::AntNest:
            if (shell.LoadAntNestFile)
                shell.LoadAntNestFile(file);
            break;
        case VrnDspCmdLineFileKind::Script:
            if (shell.LoadScriptFile)
                shell.LoadScriptFile(file, runScripts);
            else
                VrnDspReportNotAvailable("Loading script files", file);
            break;
        case VrnDspCmdLineFileKind::TestScript:
            if (shell.PlayTestScript) {
                // Counted before playing, so RunFlags knows that scripts were named even if they
                // fail. One failure is final: of three scripts with only the second failing, the
                // count is 3 and the flag stays false, which gives a testing run status 1.
                NamedTestScripts++;
                if (!shell.PlayTestScript(file))
                    NamedTestScriptsPassed = false;
            } else
                VrnDspReportNotAvailable("Playing GUI test scripts", file);
            break;
        case VrnDspCmdLineFileKind::None:
            break;
        }
    }
}

// Returns false only for a testing run, in which case the Ant Nest flag is not looked at. Must run
// after OpenCommandLineFiles, which fills in the results read here.
bool VrnGuiAppClass::RunFlags(VrnDspFrameClass &Frame)
{
    const VrnDspCmdLineArgs &args = VrnDspGetCmdLineArgs();
    const VrnDspShellExtensions &shell = VrnDspGetShellExtensions();
    if (args.ShowHelp != 0)
        VrnDspConfigShowCmdLineHelp();
    if (args.StartTesting != 0) {
        KelmoLogWarnPrintf("Starting Kelmo testing procedure (might take a few minutes).\n");
        // Starts as false so that a run without any script player ends with status 1 and does not
        // pass by default.
        bool passed = false;
        // Scripts named beside -t are the testing run; without one the
        // default script is.
        if (NamedTestScripts > 0)
            passed = NamedTestScriptsPassed;
        else if (shell.PlayTestScript)
            passed = shell.PlayTestScript(nullptr);
        else
            VrnDspReportNotAvailable("Playing GUI test scripts", nullptr);
        // A testing run that could not pass ends the process with status 1.
        Frame.SetExitStatus(passed ? 0 : 1);
        // Close calls the close handler before it returns, so the exit status has to be set first.
        Frame.Close(false);
        return false;
    }
    if (args.OpenAntNest != 0) {
        if (shell.OpenAntNest)
            shell.OpenAntNest();
        else
            VrnDspReportNotAvailable("The Ant Nest editor", nullptr);
    }
    return true;
}

bool VrnGuiAppClass::RunSingleAction(VrnDspFrameClass &Frame)
{
    // Filled in through the reference parameter of the call below and used only in the Run case.
    int functionId = -1;
    switch (VrnDspDecideSingleAction(VrnDspConfigMain().RunDLLImmediate, functionId)) {
    case VrnDspSingleAction::None:
    case VrnDspSingleAction::NotARegular:
        return true;
    case VrnDspSingleAction::EndProgram:
        // Not a registered function: the program ends without its main loop,
        // with an error status; the frame must not end the process itself.
        StartupStatus = 1;
        Frame.SetExitStatus(1);
        return false;
    case VrnDspSingleAction::Run: {
        int kind = 0;
        Frame.RunMdlrFunction(functionId, &kind, nullptr);
        // Only marks the frame for repainting; the drawing happens once the main loop handles
        // events.
        Frame.Refresh(true);
        return true;
    }
    }
    // Reached only for a value outside the cases above; start-up then goes on as for None.
    return true;
}

void VrnGuiAppClass::ReportStartupTime()
{
    if (!VrnDspTestMode::IsOn())
        return;
    // The uptime is in seconds and printed as whole milliseconds: 0.8126 becomes 812.6 and is
    // shown as 813.
    std::fprintf(stderr, "Kelmo: the first frame was drawn %.0f ms after the process started.\n",
                 VrnDspProcessUptimeSeconds() * 1000.0);
    std::fflush(stderr);
}
