// The line-by-line parser and traversal entries of vp_formats.h.
#include <cstddef>
#include <new>

#include "common/exception_guard.h"
#include "misc.h"
#include "prsr/formats/gcode/gcode_tool_path.h"
#include "prsr/formats/gcode/gcode_traversal.h"
#include "vp_formats.h"

// Offers GcodeTraversal to C callers behind an opaque handle and stops C++ exceptions at that
// border, reporting them and returning an empty or failure value. VPNCGCodeParserInit makes the
// handle that the other entries take, and VPNCGCodeParserFree destroys it, after which it must not
// be used. A null handle is accepted throughout and gives nothing, zero, null or -1. The asserted
// offsets stop the build if the layout of the step record shifts, since separately built callers
// would then read the wrong fields.
static_assert(offsetof(VPNCGCodeStepInfoStruct, MotionType) == 16 &&
              offsetof(VPNCGCodeStepInfoStruct, Radius) == 152 &&
              offsetof(VPNCGCodeStepInfoStruct, ToolIndex) == 164);

struct VPNCGCodeParserStruct {
    vorn::prsr::formats::gcode::GcodeTraversal Traversal;
};

extern "C" {

VPNCGCodeParserStruct *VPNCGCodeParserInit(int ArcCentersRelative, double MinFeed,
                                           double MaxFeed, int Messages, int Inches,
                                           int Absolute, VPNCGCodeParserErrorFuncType ErrorFunc)
try {
    // The caller owns the result. A failed allocation of the handle gives null here and an
    // exception from the traversal's constructor gives null below, so one test covers both.
    return new (std::nothrow) VPNCGCodeParserStruct{vorn::prsr::formats::gcode::GcodeTraversal(
        ArcCentersRelative != 0, MinFeed, MaxFeed, Messages != 0, Inches != 0, Absolute != 0,
        ErrorFunc)};
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

int VPNCGCodeParserParseLine(VPNCGCodeParserStruct *Parser, const char *Line, int LineNumber)
try {
    if (Parser == nullptr || Line == nullptr)
        return 0;
    return Parser->Traversal.ParseLine(Line, LineNumber) ? 1 : 0;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

int VPNCGCodeParserDone(VPNCGCodeParserStruct *Parser)
try {
    // The conditional applies to the whole conjunction, so a null handle gives 0 just as a false
    // Done does.
    return Parser != nullptr && Parser->Traversal.Done() ? 1 : 0;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

void VPNCGCodeParserFree(VPNCGCodeParserStruct *Parser)
try {
    // Deleting null does nothing, so no check is needed.
    delete Parser;
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

VPObjectStruct *VPNCGCode2Geometry(const VPNCGCodeParserStruct *Parser)
try {
    using namespace vorn::prsr::formats::gcode;
    if (Parser == nullptr)
        return nullptr;
    ToolPathRuns runs;
    for (const GcodeSegment &s : Parser->Traversal.Segments()) {
        // A segment of no length would add nothing to draw.
        if (s.Length == 0.0)
            continue;
        GcodeMotion motion{};
        // Type 2 is the rapid one; the rest become straight feed moves between their end points,
        // so the empty Arc of the motion is not needed.
        motion.Kind = s.MotionType == 2 ? MotionKind::Rapid : MotionKind::Linear;
        motion.Start = s.Start;
        motion.End = s.End;
        // Add refuses a path with too many points. The whole result is then dropped instead of
        // returning a shortened path.
        if (!runs.Add(motion))
            return nullptr;
    }
    return runs.ToListObject();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

double VPNCGCodeLength(const VPNCGCodeParserStruct *Parser, double *FastLength)
try {
    // Written for a null handle too, so the caller's variable does not stay unset. Rapid length
    // goes here, and the length of the other moves is the return value.
    if (FastLength != nullptr)
        *FastLength = Parser != nullptr ? Parser->Traversal.Length(true) : 0.0;
    return Parser != nullptr ? Parser->Traversal.Length(false) : 0.0;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

void VPNCGCodeTraverseInit(VPNCGCodeParserStruct *Parser, double StartTime, double FastSpeed,
                           double FeedSpeed)
try {
    if (Parser != nullptr)
        Parser->Traversal.Start(StartTime, FastSpeed, FeedSpeed);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void VPNCGCodeUpdateGCodeIndexCBFunc(VPNCGCodeParserStruct *Parser,
                                     VPNCGCodeIndexChangedFuncType Func, void *Data)
try {
    if (Parser != nullptr)
        Parser->Traversal.OnLineChange(Func, Data);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

double VPNCGCodeTraverseTime(VPNCGCodeParserStruct *Parser, double Dt, double *Time,
                             VornPointType Position, VornVecType Orientation,
                             VPNCGCodeStepInfoStruct *Info)
try {
    using vorn::prsr::formats::gcode::Point3;
    // The output arguments are left untouched in this case.
    if (Parser == nullptr)
        return -1.0;
    // Step fills local values, so each output pointer may be null on its own, and an exception
    // from Step leaves the caller's variables unchanged.
    double time = 0.0;
    Point3 position{}, angles{};
    VPNCGCodeStepInfoStruct info{};
    const double result = Parser->Traversal.Step(Dt, time, position, angles, info);
    if (Time != nullptr)
        *Time = time;
    for (int k = 0; k < 3; ++k) {
        if (Position != nullptr)
            Position[k] = position[k];
        if (Orientation != nullptr)
            Orientation[k] = angles[k];
    }
    if (Info != nullptr)
        *Info = info;
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    // Given explicitly because an empty value would be 0.0, which differs from the -1 a null
    // handle gives.
    return -1.0;
}

} // extern "C"
