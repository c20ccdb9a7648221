// The modal interpreter of RS-274 blocks: it keeps the machine state (motion
// mode, units, absolute / relative distances, arc plane, feed, position) and
// turns each line into the motions it commands. The file reader and the
// line-by-line parser of tool-path animation share it.
#ifndef VORN_PRSR_FORMATS_GCODE_GCODE_MACHINE_H
#define VORN_PRSR_FORMATS_GCODE_GCODE_MACHINE_H

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "prsr/formats/gcode/gcode_arc.h"
#include "prsr/formats/gcode/gcode_words.h"

namespace vorn::prsr::formats::gcode {

enum class MotionKind { Rapid, Linear, ArcClockwise, ArcCounterClockwise };

// One commanded move, in millimetres and machine coordinates.
struct GcodeMotion {
    MotionKind Kind;
    Point3 Start;
    Point3 End;
    double Feed;  // millimetres per minute; 0 until the program sets one
    GcodeArc Arc; // for the two arc kinds only
    Point3 StartAngles; // rotary axes A, B, C in degrees
    Point3 EndAngles;
    int Tool;           // the T number in force
};

struct GcodeModalState {
    MotionKind Motion = MotionKind::Rapid;
    bool Inches = false;             // G20; every length is converted to millimetres
    bool Relative = false;           // G91
    bool ArcCentersRelative = false; // I J K from the arc start (G91.1) or absolute (G90.1)
    ArcPlane Plane = ArcPlane::XY;
    double Feed = 0.0;               // millimetres per minute
    double SpindleSpeed = 0.0;
    int Tool = 0;
    Point3 Position{0.0, 0.0, 0.0};  // machine coordinates, millimetres
    Point3 Offset{0.0, 0.0, 0.0};    // G92: program coordinate = machine - Offset
    Point3 Angles{0.0, 0.0, 0.0};    // rotary axes A, B, C, degrees (G91 makes them relative too)
    bool Ended = false;              // M2 or M30 was executed
};

class GcodeInterpreter {
public:
    explicit GcodeInterpreter(bool ArcCentersRelative);

    // Starting modes other than G21 / G90, for programs that rely on them.
    void StartIn(bool Inches, bool Relative);
    // Whether a move that only turns the rotary axes is reported as a motion
    // (of zero length). The tool-path reader leaves it off: it draws lengths.
    void ReportRotaryMoves(bool On) { rotaryMoves_ = On; }

    // Executes one line, appending its motions (none, one, or two for G28 by
    // an intermediate point) to Motions. False with Error for a malformed or
    // inconsistent block; the state is then left as it was before the line.
    bool ExecuteLine(std::string_view Line, std::vector<GcodeMotion> &Motions, std::string &Error);

    const GcodeModalState &State() const { return state_; }

    // G codes met that have no effect here ("G43", "G38.2" ...), each given
    // once over the interpreter's life; emptied by the call.
    std::vector<std::string> TakeUnknownCodes();

private:
    struct Block;
    bool Gather(Block &B, std::string &Error);
    bool Execute(const Block &B, std::vector<GcodeMotion> &Motions, std::string &Error);
    bool Target(const Block &B, Point3 &To, std::string &Error) const;
    bool ArcMotion(const Block &B, const Point3 &To, GcodeMotion &Motion, std::string &Error) const;
    void NoteUnknown(double Code);
    GcodeMotion MotionTo(MotionKind Kind, const Point3 &To, const Point3 &ToAngles) const;

    GcodeModalState state_;
    std::vector<GcodeWord> words_;
    std::set<std::string> unknownSeen_;
    std::vector<std::string> unknownNew_;
    bool rotaryMoves_ = false;
};

} // namespace vorn::prsr::formats::gcode

#endif
