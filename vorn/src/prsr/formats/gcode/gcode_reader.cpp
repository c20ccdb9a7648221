// VPNCGCodeLoadFile: an RS-274 program read as its tool path.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "misc.h"
#include "prsr/formats/format_support.h"
#include "prsr/formats/input_file.h"
#include "prsr/formats/gcode/gcode_machine.h"
#include "prsr/formats/gcode/gcode_tool_path.h"
#include "prsr/read_errors.h"
#include "vp.h"
#include "common/exception_guard.h"

// Reads a G-code file as a whole and returns its tool path as a list object, or null once the
// error is reported. VPNCGCodeLoadFile settles the parameters, then Load sends each line through
// one GcodeInterpreter, whose modes carry over between lines, and gathers the motions in
// ToolPathRuns. The object is built only after the last line, so one bad line means no object at
// all. Calls without parameters share the global defaults. The asserted size and offset hold the
// layout of the parameter record that callers fill in.
static_assert(sizeof(VPGcodeLoadParamsStruct) == 8 &&
              offsetof(VPGcodeLoadParamsStruct, Messages) == 4);

// Absolute I J K by default, as the program's load options start.
VPGcodeLoadParamsStruct VPGcodeLoadDfltParams = {0, 1};

namespace vorn::prsr::formats::gcode {

constexpr const char *kCaller = "VPNCGCodeLoadFile";

namespace {

VPObjectStruct *Load(const char *FileName, const VPGcodeLoadParamsStruct &Params)
{
    std::string problem;
    std::unique_ptr<InputFile> in = InputFile::Open(FileName, problem);
    if (in == nullptr) {
        ReportFileError(std::string(kCaller) + ": " + problem + "\n");
        return nullptr;
    }
    // Only the arc centre mode is chosen here. The program otherwise starts in millimetres with
    // absolute distances, and turns of the rotary axes alone give no motion.
    GcodeInterpreter interpreter(Params.ArcCentersRelative != 0);
    ToolPathRuns runs;
    std::vector<GcodeMotion> motions;
    std::string error;
    long lineNumber = 0;
    std::string_view line;
    // Ended is tested before the next line is fetched, so text after M2 or M30 is not read and
    // cannot cause an error.
    while (!interpreter.State().Ended && in->NextLine(line)) {
        ++lineNumber;
        // ExecuteLine appends, so without this the motions of earlier lines would be added to the
        // runs again.
        motions.clear();
        if (!interpreter.ExecuteLine(line, motions, error)) {
            ReportLineError(kCaller, FileName, lineNumber, error);
            return nullptr;
        }
        if (Params.Messages)
            for (const std::string &code : interpreter.TakeUnknownCodes())
                VornWarningMsgPrintf("%s: %s, line %ld: %s is not supported and was ignored\n",
                                     kCaller, FileName, lineNumber, code.c_str());
        for (const GcodeMotion &motion : motions)
            if (!runs.Add(motion)) {
                ReportLineError(kCaller, FileName, lineNumber,
                                "the tool path has more than " +
                                    std::to_string(kMaxToolPathPoints) +
                                    " points; nothing is made");
                return nullptr;
            }
    }
    // NextLine returns false at the end of the file and on a read failure alike; this tells them
    // apart. The line that failed was not counted yet, hence the 1 added.
    if (!in->Failed().empty()) {
        ReportLineError(kCaller, FileName, lineNumber + 1, in->Failed());
        return nullptr;
    }
    VPObjectStruct *result = runs.ToListObject();
    if (result == nullptr) {
        ReportFileError(std::string(kCaller) + ": not enough memory for the tool path of \"" +
                        FileName + "\"\n");
        return nullptr;
    }
    // Count takes true for rapid runs and false for feed runs.
    if (Params.Messages)
        VornInformationMsgPrintf("%s: \"%s\": %ld lines, %zu feed and %zu rapid polylines\n",
                                 kCaller, FileName, lineNumber, runs.Count(false),
                                 runs.Count(true));
    return result;
}

} // namespace

} // namespace vorn::prsr::formats::gcode

extern "C" {

void VPNCGCodeLoadFileSetDefaultParameters(int ArcCentersRelative, int Messages)
{
    // Changes only later loads that pass no parameters of their own.
    VPGcodeLoadDfltParams.ArcCentersRelative = ArcCentersRelative;
    VPGcodeLoadDfltParams.Messages = Messages;
}

VPObjectStruct *VPNCGCodeLoadFile(const char *FileName, const VPGcodeLoadParamsStruct *Params)
try {
    using namespace vorn::prsr::formats;
    // Clears what an earlier load left behind, so that an error found afterwards belongs to this
    // call.
    vorn::prsr::ClearFileError();
    // A copy, so changing the defaults during the load does not affect it.
    const VPGcodeLoadParamsStruct params = Params != nullptr ? *Params : VPGcodeLoadDfltParams;
    return Guarded(gcode::kCaller, FileName, static_cast<VPObjectStruct *>(nullptr),
                   [&] { return gcode::Load(FileName, params); });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
