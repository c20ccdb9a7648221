// VPNCGCodeSaveFile: the polylines of an object written as a tool path for
// CNC machining, laser cutting or 3D printing.
#include <cmath>
#include <string>
#include <vector>

#include "misc.h"
#include "prsr/formats/format_support.h"
#include "prsr/formats/gcode/gcode_emitter.h"
#include "prsr/formats/gcode/gcode_paths.h"
#include "prsr/read_errors.h"
#include "vp.h"
#include "common/exception_guard.h"

namespace vorn::prsr::formats::gcode {

namespace {

constexpr const char *kCaller = "VPNCGCodeSaveFile";

// The values are those of the OutputType argument; Save checks the range before it casts.
enum class OutputKind { Machining = 0, LaserCutting = 1, Printing = 2 };

// Filament fed per unit of printed XY length: a 0.4 x 0.2 bead from 1.75
// filament.
constexpr double kFilamentPerPathLength = 0.0333;

const char *Title(OutputKind Kind)
{
    switch (Kind) {
    case OutputKind::LaserCutting: return "(Kelmo tool path: laser cutting)";
    case OutputKind::Printing: return "(Kelmo tool path: 3D printing)";
    case OutputKind::Machining:
    default: return "(Kelmo tool path: CNC machining)";
    }
}

// Height is left out, so two points one above the other have distance 0.
double XYDistance(const Point3 &A, const Point3 &B)
{
    return std::hypot(A[0] - B[0], A[1] - B[1]);
}

// Builds the whole program text in memory. The emitter keeps the current position, from which each
// connecting move is planned, so the order of calls is the order of the tool's motion.
class ToolPathWriter {
public:
    ToolPathWriter(const NcSettings &Settings, OutputKind Kind, bool Millimeters)
        : settings_(Settings), kind_(Kind), emitter_(Options(Settings, Kind, Millimeters))
    {
    }

    // Each path must hold at least one point, since its front() is taken. One call makes one
    // complete program: the emitter's text and position are not reset in between.
    std::string Write(const std::vector<std::vector<Point3>> &Paths, bool Millimeters)
    {
        emitter_.Line(Title(kind_));
        // G21 selects millimetres and G20 inches; G90 makes coordinates absolute and G17 selects
        // the XY plane.
        emitter_.Line(Millimeters ? "G21" : "G20");
        emitter_.Line("G90");
        emitter_.Line("G17");
        if (kind_ == OutputKind::Printing) {
            // M82 makes extruder positions absolute and G92 E0 sets the present one to zero, so
            // the filament amounts count from the start of the program.
            emitter_.Line("M82");
            emitter_.Line("G92 E0");
        }
        // Goes to the retract height at the present X and Y first, so that the sideways move to
        // the first path happens up there.
        emitter_.Rapid(AtRetract(emitter_.Position()));
        for (size_t i = 0; i < Paths.size(); ++i) {
            if (i == 0)
                Approach(Paths[i].front());
            else
                MoveBetween(Paths[i].front());
            // Starts at 1 because the connecting move has already reached point 0. The last
            // argument is true only for moves along a path; descents and bridges pass false.
            for (size_t k = 1; k < Paths[i].size(); ++k)
                emitter_.Feed(Paths[i][k], settings_.FeedRate, true);
        }
        // The laser goes off before the retract move, which would otherwise be made with it on.
        if (kind_ == OutputKind::LaserCutting)
            emitter_.Line("M5");
        emitter_.Rapid(AtRetract(emitter_.Position()));
        emitter_.Line("M2");
        return emitter_.Text();
    }

private:
    // Static, since it runs in the constructor's initializer list to make the emitter.
    static EmitterOptions Options(const NcSettings &Settings, OutputKind Kind, bool Millimeters)
    {
        EmitterOptions o;
        o.Millimeters = Millimeters;
        o.ReverseZ = Settings.ReverseZ;
        o.ExtrusionPerLength = Kind == OutputKind::Printing ? kFilamentPerPathLength : 0.0;
        return o;
    }

    Point3 AtRetract(const Point3 &P) const { return {P[0], P[1], settings_.RetractZ}; }

    // From the retract level to the first path's start.
    void Approach(const Point3 &Start)
    {
        emitter_.Rapid(AtRetract(Start));
        if (kind_ == OutputKind::LaserCutting) {
            // The laser is switched on only once it stands at the start point, so the approach
            // leaves no mark.
            emitter_.Rapid(Start);
            emitter_.Line("M3");
            return;
        }
        Descend(Start);
    }

    // Down to Start: fast to the Z bridge gap above it, then at feed rate, so
    // that the tool never enters material at rapid speed.
    void Descend(const Point3 &Start)
    {
        const Point3 above{Start[0], Start[1], Start[2] + settings_.ZBridgeGap};
        // With a gap of 2 and a start at height -1, a tool at 5 goes fast to 1 and then at feed
        // rate to -1. A tool already at or below 1 makes the whole move at feed rate, as a rapid
        // there would go up or nowhere.
        if (emitter_.Position()[2] > above[2])
            emitter_.Rapid(above);
        emitter_.Feed(Start, settings_.FeedRate, false);
    }

    // From the end of one path to the start of the next: a short XY gap is
    // bridged at the bridge feed rate without lifting (the laser kept on);
    // otherwise the tool lifts by the Z bridge gap, moves over and descends
    // (the laser switched off and moved over at its height).
    void MoveBetween(const Point3 &Start)
    {
        const Point3 from = emitter_.Position();
        // The comparison is strict, so with a gap setting of 0 nothing is bridged, not even paths
        // that meet. Only X and Y are compared: a bridge may still change height.
        if (XYDistance(from, Start) < settings_.XYBridgeGap) {
            emitter_.Feed(Start, settings_.FeedRate * settings_.BridgeFeedFraction, false);
            return;
        }
        if (kind_ == OutputKind::LaserCutting) {
            emitter_.Line("M5");
            emitter_.Rapid(Start);
            emitter_.Line("M3");
            return;
        }
        // Measured from the higher of the two ends, so the sideways move clears both. From height
        // 0 to a start at -3 with a gap of 1, the tool crosses at 1, drops fast to -2 and feeds to
        // -3.
        const double lift = std::fmax(from[2], Start[2]) + settings_.ZBridgeGap;
        emitter_.Rapid({from[0], from[1], lift});
        emitter_.Rapid({Start[0], Start[1], lift});
        Descend(Start);
    }

    NcSettings settings_;
    OutputKind kind_;
    GcodeEmitter emitter_;
};

bool AllFinite(const std::vector<std::vector<Point3>> &Paths)
{
    for (const auto &path : Paths)
        for (const Point3 &p : path)
            if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2]))
                return false;
    return true;
}

// Makes all its checks on the arguments and paths, and builds the full text, before the file is
// written. Each refusal here reports an error and returns false; Messages governs only the note on
// success.
bool Save(const VPObjectStruct *Obj, VornHmgnMatType Mat, const char *FileName, bool Messages,
          bool Millimeters, int OutputType)
{
    // A null file name becomes an empty string, since std::string cannot be built from null.
    const std::string name = FileName != nullptr ? FileName : "";
    if (OutputType < 0 || OutputType > 2) {
        ReportFileError(std::string(kCaller) + ": unknown output type " +
                        std::to_string(OutputType) + " for \"" + name + "\"\n");
        return false;
    }
    if (Obj == nullptr) {
        ReportFileError(std::string(kCaller) + ": nothing to write to \"" + name + "\"\n");
        return false;
    }
    const NcSettings settings = ReadNcSettings(Obj);
    const std::vector<std::vector<Point3>> paths =
        CollectToolPaths(Obj, Mat, settings.Tolerance);
    if (paths.empty()) {
        ReportFileError(std::string(kCaller) + ": \"" + VPGetObjectName(Obj) +
                        "\" has no polylines to write to \"" + name + "\"\n");
        return false;
    }
    // NaN or infinity has no form as a G-code number, so one such coordinate refuses the whole
    // object.
    if (!AllFinite(paths)) {
        ReportFileError(std::string(kCaller) + ": \"" + VPGetObjectName(Obj) +
                        "\" has a coordinate that is not finite; \"" + name + "\" not written\n");
        return false;
    }
    ToolPathWriter writer(settings, static_cast<OutputKind>(OutputType), Millimeters);
    if (!WriteWholeFile(FileName, kCaller, writer.Write(paths, Millimeters)))
        return false;
    if (Messages)
        VornInformationMsgPrintf("%s: %zu tool paths written to \"%s\"\n", kCaller, paths.size(),
                                 name.c_str());
    return true;
}

} // namespace

} // namespace vorn::prsr::formats::gcode

extern "C" VornBType VPNCGCodeSaveFile(const VPObjectStruct *Obj, VornHmgnMatType Mat,
                                       const char *FileName, VornBType Messages,
                                       VornBType Millimeters, int OutputType)
try {
    using namespace vorn::prsr::formats;
    // Clears the error of an earlier call, so that what a caller reads afterwards belongs to this
    // one.
    vorn::prsr::ClearFileError();
    return Guarded(gcode::kCaller, FileName, static_cast<VornBType>(FALSE), [&] {
        return gcode::Save(Obj, Mat, FileName, Messages != 0, Millimeters != 0, OutputType)
                   ? TRUE
                   : FALSE;
    });
} catch (...) {
    // Exceptions must not cross the C interface, so anything that still escapes is reported and
    // turned into a zero result.
    vorn::ReportEscapingException(__func__);
    return {};
}
