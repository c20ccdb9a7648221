/*
 * Turns the command-line options into configuration values and kernel settings, then hands the
 * explicitly given ones to the frame. The parse writes many values straight into the shared main
 * and display settings and notes in one static record which options were given. The later apply
 * step reads both and does nothing until a frame exists, so at start-up it has to run after the
 * parse and after the frame is there. Flags such as help or script execution are only recorded
 * here, for readers of that record.
 */
#include "VrnDspCmdLine.h"

#include <cstring>

#include "VrnDspAnimRecord.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspFormat.h"
#include "VrnDspFrameServices.h"
#include "VrnDspLog.h"
#include "VrnDspScanIntegers.h"
#include "VrnDspVersion.h"
#include "bool.h"
#include "vg.h"
#include "vp.h"

namespace
{

// The output buffers the kernel's GAStringErrMsg and GAStringHowTo require.
constexpr size_t kErrorTextBufferSize = 1024;
constexpr size_t kUsageTextBufferSize = 4096;

// Replaces all three counts when the -I text cannot be read.
constexpr int kDefaultIsoLines = 8;
constexpr int kHighestShadingModel = 4; // Phong
// Left-aligned in at least 16 characters with up to 14 significant digits: 0.5 is followed by 13
// blanks.
constexpr const char *kFloatFormat = "%-16.14lg";
constexpr int kBsplineProductMethod = 2;

// The -W bits.
constexpr int kWireIsocurves = 1;
constexpr int kWireBoundary = 2;
constexpr int kWireSilhouettes = 4;
constexpr int kWireSketch = 8;
constexpr int kWireReflectionLines = 16;

VrnDspCmdLineArgs &Args()
{
    static VrnDspCmdLineArgs args;
    return args;
}

std::string ErrorText(int Error)
{
    // The kernel writes into a raw buffer, so the string is given its full size first and then cut
    // at the first null character; uncut it would stay 1024 characters long.
    std::string text(kErrorTextBufferSize, '\0');
    GAStringErrMsg(Error, text.data());
    text.resize(std::strlen(text.c_str()));
    return text;
}

// Three integers separated by blanks or, failing that, by commas; the colour
// changes only when one of the two forms gives all three.
void ReadColour(const char *Text, int Colour[3])
{
    // Scanned into a temporary, so a text with only one or two numbers leaves Colour as it was.
    int values[3];
    if (VrnDspScanIntegers(Text, ' ', 3, values) != 3 &&
        VrnDspScanIntegers(Text, ',', 3, values) != 3)
        return;
    for (int i = 0; i < 3; i++)
        Colour[i] = values[i];
}

// "U V W", "U,V,W", "U V", "U,V" (W unchanged) or one number for all three.
bool ReadIsoLines(const char *Text, int IsoLines[3])
{
    // The forms are tried from three numbers down to one, since a shorter form could otherwise
    // accept the start of a longer text. "8,4" fails as three numbers, then sets U to 8 and V to 4
    // and keeps W; "10" sets all three to 10. When the result is false, IsoLines is unchanged.
    int values[3];
    if (VrnDspScanIntegers(Text, ' ', 3, values) == 3 ||
        VrnDspScanIntegers(Text, ',', 3, values) == 3) {
        for (int i = 0; i < 3; i++)
            IsoLines[i] = values[i];
        return true;
    }
    if (VrnDspScanIntegers(Text, ' ', 2, values) == 2 ||
        VrnDspScanIntegers(Text, ',', 2, values) == 2) {
        IsoLines[0] = values[0];
        IsoLines[1] = values[1];
        return true;
    }
    if (VrnDspScanIntegers(Text, ' ', 1, values) == 1) {
        IsoLines[0] = IsoLines[1] = IsoLines[2] = values[0];
        return true;
    }
    return false;
}

// With a frame present the rejection closes it and gives no status; before there is one, the
// caller gets the status to end with. No value therefore does not prove that the line was
// accepted.
std::optional<int> RejectCommandLine()
{
    if (VrnDspFrameServices *frame = VrnDspGetFrameServices()) {
        frame->CloseFrame();
        return std::nullopt;
    }
    return kVrnDspCmdLineRejectedStatus;
}

void ReplaceConfigText(char *&Variable, const char *Text)
{
    // Copied before the old text is freed, so Text may even point into the old value. Variable
    // must own memory that VornFree can release, never a literal.
    char *copy = VornStrdup(Text);
    VornFree(Variable);
    Variable = copy;
}

// All five flags are overwritten, so the mask states the whole wire setup: 6 (2 + 4) turns on
// boundary and silhouettes and clears the other three, whatever the configuration held.
void ApplyWireSetup(int WireSetup, VrnDspConfigDisplayDefaults &Display)
{
    Display.DrawSurfaceWire = WireSetup & kWireIsocurves;
    Display.DrawBoundary = WireSetup & kWireBoundary;
    Display.DrawSilhouettes = WireSetup & kWireSilhouettes;
    Display.DrawSurfaceSktc = WireSetup & kWireSketch;
    Display.DrawReflectionLines = WireSetup & kWireReflectionLines;
}

// The kernel settings the program relies on, set again after every parse.
void ApplyKernelSettings(const VrnDspConfigDisplayDefaults &Display,
                         const VrnDspCmdLineArgs &Parsed)
{
    // Reached only for an accepted line; the rejecting returns of the parse come before it.
    VPSetFlattenObjects(FALSE);
    Cagd2PolyClipPolysAtPoles(Display.ClipAtPoles);
    CagdSrf2PolygonMergeCoplanar(FALSE);
    GMAnimResetAnimStruct(&VrnDspProgramAnimRecord());
    // Without a frame there is no settings record yet; the mask is applied
    // with the other display flags once the frame exists.
    VrnDspFrameServices *frame = VrnDspGetFrameServices();
    // Tests whether the option was given and not the mask itself, so a mask of 0 is applied too.
    if (Parsed.PickObjTypeGiven != 0 && frame != nullptr)
        frame->SetGeometryPickMask(Parsed.PickObjType);
    BspMultComputationMethod(kBsplineProductMethod);
    VPSetFloatFormat(kFloatFormat);
    BoolSetHandleCoplanarPoly(TRUE);
    VPSetPolyListCirc(TRUE);
}

} // namespace

// The reference stays valid, but the next parse resets the record in place; copy what has to
// outlast it.
const VrnDspCmdLineArgs &VrnDspGetCmdLineArgs()
{
    return Args();
}

std::string VrnDspCmdLineControlString()
{
    // The parser wants the program part in front of the options, while the usage text is made from
    // the options alone.
    std::string control = kVrnDspCmdLineProgram;
    control.append(kVrnDspCmdLineOptions);
    return control;
}

std::string VrnDspCmdLineUsage()
{
    std::string text(kUsageTextBufferSize, '\0');
    GAStringHowTo(kVrnDspCmdLineOptions, text.data());
    text.resize(std::strlen(text.c_str()));
    return text;
}

// Resets the record, lets the kernel parser store the values, copies the texts, then checks and
// completes the values before the kernel is set up. A status is returned only when the line is
// rejected and no frame exists.
std::optional<int> VrnDspConfigParseCmdLine(int Argc, char **Argv)
{
    VrnDspCmdLineArgs &args = Args();
    // Without this reset, options given in an earlier parse would still count as given.
    args = VrnDspCmdLineArgs{};
    VrnDspConfigMainSettings &main = VrnDspConfigMain();
    VrnDspConfigDisplayDefaults &display = VrnDspConfigDisplay();
    // The parser works on this local copy, so a line with a syntax error leaves the log's echo as
    // it was.
    int echo = KelmoLogGetEcho();
    // Texts arrive as pointers into Argv; they are copied once the parse succeeded.
    char *isoLinesText = nullptr;
    char *runDllName = nullptr;
    char *backgroundText = nullptr;
    // Saved because the parser writes -A straight into display.ShadingModel, before its range can
    // be checked.
    const int previousShadingModel = display.ShadingModel;

    // The language cannot match the pointers below with this string, neither in number nor in
    // type, so the option list and the argument list have to change together.
    const std::string control = VrnDspCmdLineControlString();
    // One pointer per flag and per argument, in the order of the option list.
    // clang-format off
    int error = GAGetArgs(Argc, Argv, control.c_str(),
        &main.SplashScreen,                                                         // s
        &display.DrawVerticesNormals,                                               // n
        &display.DrawPlanesNormals,                                                 // N
        &display.DrawInternalEdges,                                                 // i
        &args.IsoLinesGiven, &isoLinesText,                                         // I
        &display.DepthCue,                                                          // c
        &echo,                                                                      // m
        &display.AntiAlias,                                                         // a
        &args.RunDllGiven, &runDllName, &args.RunDllMode,                           // D
        &args.PolygonApproxGiven, &display.PolygonOptimal, &display.PolygonFineness,    // F
        &args.PolylineApproxGiven, &display.PolylineOptimal, &display.PolylineFineness, // f
        &args.RelLowResGiven, &display.RelLowRes,                                   // E
        &args.PointWidthGiven, &display.PointWidth,                                 // p
        &args.LineWidthGiven, &display.LineWidth,                                   // l
        &args.DrawSolidGiven,                                                       // r
        &args.ShaderGiven, &display.ShadingModel,                                   // A
        &display.DrawBackFace,                                                      // B
        &args.NormalLengthGiven, &display.NormalLength,                             // L
        &display.Draw4PerFlat,                                                      // 4
        &args.BackgroundGiven, &backgroundText,                                     // b
        &args.PickObjTypeGiven, &args.PickObjType,                                  // O
        &args.ClippingGiven, &display.ClippingPlanesMinZ, &display.ClippingPlanesMaxZ, // Z
        &display.DrawSurfaceMesh,                                                   // M
        &args.WireSetupGiven, &args.WireSetup,                                      // W
        &display.DrawSurfacePoly,                                                   // P
        &display.FlipNormalsOrientation,                                            // o
        &args.ExecuteScripts,                                                       // e
        &args.StartTesting,                                                         // t
        &args.ShowHelp,                                                             // h
        &args.OpenAntNest);                                                         // T
    // clang-format on
    if (error != GA_ERR_NO_ERROR) {
        std::string message = ErrorText(error) + "\n" + VrnDspCmdLineUsage();
        KelmoLogPrintMsg(message.c_str(), kKelmoLogError);
        return RejectCommandLine();
    }
    KelmoLogSetEcho(echo);
    // The configuration outlives this call and owns its text, so it gets a copy in place of the
    // pointer into Argv.
    if (args.RunDllGiven != 0 && runDllName != nullptr)
        ReplaceConfigText(main.RunDLLImmediate, runDllName);
    if (isoLinesText != nullptr)
        args.IsoLinesText = isoLinesText;
    if (backgroundText != nullptr)
        args.BackgroundText = backgroundText;

    // The option can only turn solid drawing on; without it the configured value stands.
    if (args.DrawSolidGiven != 0)
        display.DrawSolid = TRUE;
    // Zero is raised to 1, so code after an accepted parse does not meet 0 here.
    if (display.AntiAlias == 0)
        display.AntiAlias = 1;

    // Only this colour follows the command line; the other three corners get fixed values on each
    // parse. A text that does not give three integers keeps the previous background.
    ReadColour(args.BackgroundText.c_str(), display.BackgroundColour);
    ReadColour("100,135,220", display.TopRightColour);
    ReadColour("150,160,234", display.BottomLeftColour);
    ReadColour("155,170,230", display.BottomRightColour);

    if (args.IsoLinesGiven != 0 &&
        !ReadIsoLines(args.IsoLinesText.c_str(), display.NumberOfIsolines)) {
        std::string message = "Isolines specification incorrect\n" + VrnDspCmdLineUsage();
        KelmoLogPrintMsg(message.c_str(), kKelmoLogError);
        // An unreadable -I is not fatal: after the message each count becomes 8 and the parse goes
        // on.
        for (int &count : display.NumberOfIsolines)
            count = kDefaultIsoLines;
    }

    // Checked only when -A was given: 4 passes, 5 and -1 are refused. Unlike a bad -I this rejects
    // the whole line, after the earlier model is put back.
    if (args.ShaderGiven != 0 &&
        (display.ShadingModel < 0 || display.ShadingModel > kHighestShadingModel)) {
        std::string message =
            VrnDspFormatText("Shading Model between 0 (None) and %d (Phong)\n\n%s %s\n\n",
                             kHighestShadingModel, main.AppName != nullptr ? main.AppName : "",
                             kVrnDspVersionLine) +
            VrnDspCmdLineUsage();
        KelmoLogPrintMsg(message.c_str(), kKelmoLogError);
        display.ShadingModel = previousShadingModel;
        return RejectCommandLine();
    }

    if (args.WireSetupGiven != 0)
        ApplyWireSetup(args.WireSetup, display);

    ApplyKernelSettings(display, args);
    return std::nullopt;
}

void VrnDspConfigApplyCmdLineDisplay()
{
    // Without a frame nothing is lost: the values stay in the record and the display settings, and
    // a later call can still apply them.
    VrnDspFrameServices *frame = VrnDspGetFrameServices();
    if (frame == nullptr)
        return;
    const VrnDspCmdLineArgs &args = Args();
    const VrnDspConfigDisplayDefaults &display = VrnDspConfigDisplay();

    // Each group is sent only if its option was given, so that plain configuration defaults do not
    // override what the frame already holds.
    if (args.BackgroundGiven != 0)
        frame->SetWindowDisplayColour("BgClr", display.BackgroundColour[0],
                                      display.BackgroundColour[1], display.BackgroundColour[2]);
    if (args.ClippingGiven != 0) {
        frame->SetWindowDisplayReal("ClipPlnNear", display.ClippingPlanesMinZ);
        frame->SetWindowDisplayReal("ClipPlnFar", display.ClippingPlanesMaxZ);
    }
    // Here as well as after the parse: at start-up the parse runs before the
    // frame and its settings record exist, and the frame applies the stored
    // settings before calling this, so the flag wins over the stored mask.
    if (args.PickObjTypeGiven != 0)
        frame->SetGeometryPickMask(args.PickObjType);

    // What follows goes to the object defaults of the active scene. The window settings above do
    // not need a scene and are already applied when this returns.
    if (!frame->HasActiveSceneObjectDefaults())
        return;
    if (args.IsoLinesGiven != 0) {
        frame->SetObjectDefaultReal("NumIsosU", display.NumberOfIsolines[0]);
        frame->SetObjectDefaultReal("NumIsosV", display.NumberOfIsolines[1]);
        frame->SetObjectDefaultReal("NumIsosW", display.NumberOfIsolines[2]);
    }
    if (args.PolygonApproxGiven != 0) {
        frame->SetObjectDefaultBool("PgnOAprx", display.PolygonOptimal != 0);
        frame->SetObjectDefaultReal("PlgnFnns", display.PolygonFineness);
    }
    if (args.PolylineApproxGiven != 0) {
        frame->SetObjectDefaultBool("PlnOAprx", display.PolylineOptimal == 1);
        frame->SetObjectDefaultReal("PllnFnns", display.PolylineFineness);
    }
    if (args.LineWidthGiven != 0)
        frame->SetObjectDefaultReal("LineWidth", display.LineWidth);
    if (args.NormalLengthGiven != 0)
        frame->SetObjectDefaultReal("NrmlLen", display.NormalLength);
}
