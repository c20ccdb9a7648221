// VPNCGCodeLoadFile: an RS-274 program read as its tool path.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "misc.h"
#include "prsr/formats/format_support.h"
#include "prsr/formats/gcode/gcode_machine.h"
#include "prsr/formats/gcode/gcode_tool_path.h"
#include "prsr/read_errors.h"
#include "vp.h"

static_assert(sizeof(VPGcodeLoadParamsStruct) == 8 &&
              offsetof(VPGcodeLoadParamsStruct, Messages) == 4);

// Absolute I J K by default, as the program's load options start.
VPGcodeLoadParamsStruct VPGcodeLoadDfltParams = {0, 1};

namespace vorn::prsr::formats::gcode {

namespace {

constexpr const char *kCaller = "VPNCGCodeLoadFile";

// The next line of Text from At ("\n", "\r\n" or "\r" ended); At moves past it.
std::string_view NextLine(std::string_view Text, size_t &At)
{
    const size_t begin = At;
    size_t end = begin;
    while (end < Text.size() && Text[end] != '\n' && Text[end] != '\r')
        ++end;
    At = end;
    if (At < Text.size() && Text[At] == '\r')
        ++At;
    if (At < Text.size() && Text[At] == '\n')
        ++At;
    return Text.substr(begin, end - begin);
}

VPObjectStruct *Load(const char *FileName, const VPGcodeLoadParamsStruct &Params)
{
    std::string bytes;
    if (!ReadWholeFile(FileName, kCaller, bytes))
        return nullptr;
    const std::string_view text(bytes);
    GcodeInterpreter interpreter(Params.ArcCentersRelative != 0);
    ToolPathRuns runs;
    std::vector<GcodeMotion> motions;
    std::string error;
    int lineNumber = 0;
    size_t at = 0;
    while (at < text.size() && !interpreter.State().Ended) {
        const std::string_view line = NextLine(text, at);
        ++lineNumber;
        motions.clear();
        if (!interpreter.ExecuteLine(line, motions, error)) {
            ReportLineError(kCaller, FileName, lineNumber, error);
            return nullptr;
        }
        if (Params.Messages)
            for (const std::string &code : interpreter.TakeUnknownCodes())
                VornWarningMsgPrintf("%s: %s, line %d: %s is not supported and was ignored\n",
                                     kCaller, FileName, lineNumber, code.c_str());
        for (const GcodeMotion &motion : motions)
            runs.Add(motion);
    }
    VPObjectStruct *result = runs.ToListObject();
    if (result == nullptr) {
        ReportFileError(std::string(kCaller) + ": not enough memory for the tool path of \"" +
                        FileName + "\"\n");
        return nullptr;
    }
    if (Params.Messages)
        VornInformationMsgPrintf("%s: \"%s\": %d lines, %zu feed and %zu rapid polylines\n",
                                 kCaller, FileName, lineNumber, runs.Count(false),
                                 runs.Count(true));
    return result;
}

} // namespace

} // namespace vorn::prsr::formats::gcode

extern "C" {

void VPNCGCodeLoadFileSetDefaultParameters(int ArcCentersRelative, int Messages)
{
    VPGcodeLoadDfltParams.ArcCentersRelative = ArcCentersRelative;
    VPGcodeLoadDfltParams.Messages = Messages;
}

VPObjectStruct *VPNCGCodeLoadFile(const char *FileName, const VPGcodeLoadParamsStruct *Params)
{
    vorn::prsr::ClearFileError();
    return vorn::prsr::formats::gcode::Load(FileName,
                                            Params != nullptr ? *Params : VPGcodeLoadDfltParams);
}

} // extern "C"
