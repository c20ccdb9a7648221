// The program's command line: single-letter flags parsed by the kernel's
// argument parser while the configuration object is built, right after both
// configuration files were read, so flags override keys. Most flags land in
// the configuration variables (VrnDspConfigKeys.h); the rest are kept here for
// the start-up and for VrnDspConfigApplyCmdLineDisplay, which gives the
// display flags to the frame once it exists.
#ifndef VRN_DSP_CMD_LINE_H
#define VRN_DSP_CMD_LINE_H

#include <optional>
#include <string>

// The option list in the kernel parser's syntax; the control string is the
// program name followed by this list.
inline constexpr const char *kVrnDspCmdLineProgram = "Kelmo";
inline constexpr const char *kVrnDspCmdLineOptions =
    " s%- n%- N%- i%- I%-#IsoLines!s c%- m%- a%- D%-RunDLLImmediate!s%d"
    " F%-PlgnOpti|PlgnFineNess!d!F f%-PllnOpti|PllnFineNess!d!F E%-RelLowRes!F p%-!F"
    " l%-LineWidth!d r%- A%-Shader!d B%- L%-NormalLen!F 4%-"
    " b%-\"R,B,G|(background)\"!s O%-PickObjType!d Z%-ZMin|ZMax!F!F M%- W%-WireSetup!d"
    " P%- o%- e%- t%- h%- T%-";

// Exit status of a program whose command line was rejected.
inline constexpr int kVrnDspCmdLineRejectedStatus = 1;

// What the last parse found besides the configuration variables. A "Given"
// flag is 1 when the option was written, 0 when absent or turned off ("-I-").
struct VrnDspCmdLineArgs {
    int IsoLinesGiven = 0;
    std::string IsoLinesText;
    int RunDllGiven = 0;
    int RunDllMode = 0; // 1: run only the function and end the program
    int PolygonApproxGiven = 0;
    int PolylineApproxGiven = 0;
    int RelLowResGiven = 0;
    int PointWidthGiven = 0;
    int LineWidthGiven = 0;
    int DrawSolidGiven = 0;
    int ShaderGiven = 0;
    int NormalLengthGiven = 0;
    int BackgroundGiven = 0;
    std::string BackgroundText = "30,50,115";
    int PickObjTypeGiven = 0;
    int PickObjType = 0; // bit mask of pickable object kinds
    int ClippingGiven = 0;
    int WireSetupGiven = 0;
    int WireSetup = 0;
    int ExecuteScripts = 0; // -e
    int StartTesting = 0;   // -t
    int ShowHelp = 0;       // -h
    int OpenAntNest = 0;    // -T
};

const VrnDspCmdLineArgs &VrnDspGetCmdLineArgs();

// "Kelmo" followed by the option list.
std::string VrnDspCmdLineControlString();
// The kernel's usage text of the option list.
std::string VrnDspCmdLineUsage();

// Parses the command line into the configuration variables and the record
// above, then applies the kernel settings that follow every parse. A rejected
// line is reported at level 2; then, without a frame, the result is the
// status the program must end with, and with a frame the frame is asked to
// close. Otherwise no value.
std::optional<int> VrnDspConfigParseCmdLine(int Argc, char **Argv);

// Gives the display flags of the last parse to the frame's window display
// properties and the active scene's object display defaults; nothing without
// a frame.
void VrnDspConfigApplyCmdLineDisplay();

#endif
