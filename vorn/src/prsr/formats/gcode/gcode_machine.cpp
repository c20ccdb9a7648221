// The modal RS-274 interpreter.
#include "prsr/formats/gcode/gcode_machine.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <utility>

namespace vorn::prsr::formats::gcode {

namespace {

// Turns G-code, one line at a time, into motions in millimetres while the modal state carries over
// from line to line. ExecuteLine splits the line into words_, Gather sorts those words into a
// fresh Block, and Execute applies the Block to state_ in a fixed order, whatever the order of the
// words on the line. Target and ArcMotion work out the end point and the arc from state_, and
// MotionTo takes the start of a motion from it, so the position may advance only after the motion
// is built. A line that fails leaves state_ and the caller's motion list as they were before it.
constexpr double kMillimetresPerInch = 25.4;

// G and M numbers compared as ten times their value, so that G91.1 is 911.
long CodeTimesTen(double Value)
{
    // Rounded, not truncated: 91.1 has no exact binary form, so its tenfold value may fall just
    // beside 911.
    return std::lround(Value * 10.0);
}

bool IsWholeTenth(double Value)
{
    // Keeps a number with more decimals from passing for a known code: 1.04 gives 10.4, which
    // rounds to 10 and would run as G1, but the difference of 0.4 rejects it.
    return std::fabs(Value * 10.0 - static_cast<double>(CodeTimesTen(Value))) < 1e-6 &&
           std::fabs(Value) < 1e6;
}

std::string CodeText(char Letter, double Value)
{
    char buf[48];
    // %g drops trailing zeros, so 43.0 prints as "G43" and 38.2 as "G38.2".
    std::snprintf(buf, sizeof(buf), "%c%g", Letter, Value);
    return buf;
}

int AxisOf(char Letter)
{
    switch (Letter) {
    case 'X': return 0;
    case 'Y': return 1;
    case 'Z': return 2;
    default: return -1;
    }
}

int RotaryAxisOf(char Letter)
{
    switch (Letter) {
    case 'A': return 0;
    case 'B': return 1;
    case 'C': return 2;
    default: return -1;
    }
}

// Rotary positions beyond this many degrees are taken as a broken number.
constexpr double kMaxAngle = 1e9;

int CenterAxisOf(char Letter)
{
    switch (Letter) {
    case 'I': return 0;
    case 'J': return 1;
    case 'K': return 2;
    default: return -1;
    }
}

bool Finite(const Point3 &P)
{
    return std::isfinite(P[0]) && std::isfinite(P[1]) && std::isfinite(P[2]);
}

// G codes that change nothing of the tool path read here: dwell, cutter and
// length compensation off, canned cycle off, work offsets, path control, feed
// modes. They are accepted without a message.
bool IsHarmlessCode(long Code)
{
    // The labels are ten times the G number: 40 is G4, while G40 is 400.
    switch (Code) {
    case 40:  // G4 dwell
    case 400: // G40
    case 490: // G49
    case 800: // G80
    case 540: case 550: case 560: case 570: case 580: case 590:
    case 610: case 611: case 640: // G61, G61.1, G64
    case 940: // G94 units per minute
        return true;
    default:
        return false;
    }
}

} // namespace

// The words of one line sorted by meaning, before any of them touches the state. The Has flags
// tell a word given as zero from one not given: "X0" names a target, while a missing X keeps the
// present coordinate.
struct GcodeInterpreter::Block {
    bool HasMotion = false;
    MotionKind Motion = MotionKind::Rapid;
    // Kept only to name the first code in the message about two motion codes.
    double MotionCode = 0.0;
    bool HasPlane = false;
    ArcPlane Plane = ArcPlane::XY;
    int Inches = -1;             // -1 unchanged, 0 G21, 1 G20
    int Relative = -1;           // G90 / G91
    int ArcCentersRelative = -1; // G90.1 / G91.1
    bool Home = false;           // G28
    bool SetPosition = false;    // G92
    bool ClearOffsets = false;   // G92.1, G92.2
    bool HasFeed = false;
    double Feed = 0.0;
    bool HasSpindle = false;
    double Spindle = 0.0;
    bool HasTool = false;
    double Tool = 0.0;
    bool End = false;
    bool HasAxis[3] = {false, false, false};
    double Axis[3] = {0.0, 0.0, 0.0};
    bool HasCenter[3] = {false, false, false};
    double Center[3] = {0.0, 0.0, 0.0};
    bool HasRadius = false;
    double Radius = 0.0;
    bool HasAngle[3] = {false, false, false};
    double Angle[3] = {0.0, 0.0, 0.0};

    bool AnyAxis() const { return HasAxis[0] || HasAxis[1] || HasAxis[2]; }
    bool AnyAngle() const { return HasAngle[0] || HasAngle[1] || HasAngle[2]; }
    bool AnyCenter() const { return HasCenter[0] || HasCenter[1] || HasCenter[2]; }
};

GcodeInterpreter::GcodeInterpreter(bool ArcCentersRelative)
{
    // Only the starting mode: a G90.1 or G91.1 in the program replaces it.
    state_.ArcCentersRelative = ArcCentersRelative;
}

void GcodeInterpreter::StartIn(bool Inches, bool Relative)
{
    // Takes effect from the next line executed, until the program's own G20, G21, G90 or G91
    // replaces it. The position is kept in millimetres and needs no conversion.
    state_.Inches = Inches;
    state_.Relative = Relative;
}

GcodeMotion GcodeInterpreter::MotionTo(MotionKind Kind, const Point3 &To,
                                       const Point3 &ToAngles) const
{
    // Start point, start angles, feed and tool come from state_, so this must run before the state
    // moves on to the target. Arc stays empty here; ArcMotion fills it for the arc kinds.
    GcodeMotion motion{};
    motion.Kind = Kind;
    motion.Start = state_.Position;
    motion.End = To;
    motion.Feed = state_.Feed;
    motion.StartAngles = state_.Angles;
    motion.EndAngles = ToAngles;
    motion.Tool = state_.Tool;
    return motion;
}

std::vector<std::string> GcodeInterpreter::TakeUnknownCodes()
{
    // Only the list of new codes is emptied. unknownSeen_ keeps its entries, so a code handed out
    // once is not listed again.
    std::vector<std::string> out;
    out.swap(unknownNew_);
    return out;
}

void GcodeInterpreter::NoteUnknown(double Code)
{
    std::string text = CodeText('G', Code);
    if (unknownSeen_.insert(text).second)
        unknownNew_.push_back(std::move(text));
}

bool GcodeInterpreter::Gather(Block &B, std::string &Error)
{
    // Only records, so word order does not matter. Repeated axis, centre and R words are errors,
    // but for a repeated F, S or T, or for opposing modes such as G90 and G91, the last one on the
    // line stands.
    for (const GcodeWord &w : words_) {
        const int axis = AxisOf(w.Letter);
        if (axis >= 0) {
            if (B.HasAxis[axis]) {
                Error = std::string("word ") + w.Letter + " appears twice";
                return false;
            }
            B.HasAxis[axis] = true;
            B.Axis[axis] = w.Value;
            continue;
        }
        const int rotary = RotaryAxisOf(w.Letter);
        if (rotary >= 0) {
            if (B.HasAngle[rotary]) {
                Error = std::string("word ") + w.Letter + " appears twice";
                return false;
            }
            // Tests the number as written, before G91 can add it to the present angle.
            if (std::fabs(w.Value) > kMaxAngle) {
                Error = std::string("rotary axis ") + w.Letter + " out of range";
                return false;
            }
            B.HasAngle[rotary] = true;
            B.Angle[rotary] = w.Value;
            continue;
        }
        const int centerAxis = CenterAxisOf(w.Letter);
        if (centerAxis >= 0) {
            if (B.HasCenter[centerAxis]) {
                Error = std::string("word ") + w.Letter + " appears twice";
                return false;
            }
            B.HasCenter[centerAxis] = true;
            B.Center[centerAxis] = w.Value;
            continue;
        }
        switch (w.Letter) {
        case 'G': {
            // -1 matches no case in either switch below, so a number such as 1.04 ends up noted as
            // unknown.
            const long code = IsWholeTenth(w.Value) ? CodeTimesTen(w.Value) : -1;
            MotionKind motion = MotionKind::Rapid;
            bool isMotion = true;
            switch (code) {
            case 0: motion = MotionKind::Rapid; break;
            case 10: motion = MotionKind::Linear; break;
            case 20: motion = MotionKind::ArcClockwise; break;
            case 30: motion = MotionKind::ArcCounterClockwise; break;
            default: isMotion = false; break;
            }
            if (isMotion) {
                if (B.HasMotion) {
                    Error = "two motion codes " + CodeText('G', B.MotionCode) + " and " +
                            CodeText('G', w.Value) + " in one block";
                    return false;
                }
                B.HasMotion = true;
                B.Motion = motion;
                B.MotionCode = w.Value;
                // Leaves the switch on the letter, so the second switch on the code sees only
                // codes that are not motions.
                break;
            }
            switch (code) {
            case 170: B.HasPlane = true; B.Plane = ArcPlane::XY; break;
            case 180: B.HasPlane = true; B.Plane = ArcPlane::ZX; break;
            case 190: B.HasPlane = true; B.Plane = ArcPlane::YZ; break;
            case 200: B.Inches = 1; break;
            case 210: B.Inches = 0; break;
            case 900: B.Relative = 0; break;
            case 910: B.Relative = 1; break;
            case 901: B.ArcCentersRelative = 0; break;
            case 911: B.ArcCentersRelative = 1; break;
            case 280: B.Home = true; break;
            case 920: B.SetPosition = true; break;
            case 921: case 922: B.ClearOffsets = true; break;
            default:
                // An unknown code does not stop the line: its other words still act, so "G43 Z5"
                // moves to Z5 in the motion mode in force.
                if (!IsHarmlessCode(code))
                    NoteUnknown(w.Value);
                break;
            }
            break;
        }
        case 'M':
            // Tenfold values again: 20 is M2 and 300 is M30. Other M codes pass without a note.
            if (IsWholeTenth(w.Value) && (CodeTimesTen(w.Value) == 20 || CodeTimesTen(w.Value) == 300))
                B.End = true;
            break;
        case 'F':
            // F0 is accepted; only a value below zero fails the block.
            if (w.Value < 0.0) {
                Error = "negative feed rate";
                return false;
            }
            B.HasFeed = true;
            B.Feed = w.Value;
            break;
        case 'S':
            B.HasSpindle = true;
            B.Spindle = w.Value;
            break;
        case 'T':
            B.HasTool = true;
            B.Tool = w.Value;
            break;
        case 'R':
            if (B.HasRadius) {
                Error = "word R appears twice";
                return false;
            }
            B.HasRadius = true;
            B.Radius = w.Value;
            break;
        default:
            // Extrusion (E), parameters (P Q L D H O ...) shape no path here.
            break;
        }
    }
    return true;
}

bool GcodeInterpreter::Target(const Block &B, Point3 &To, std::string &Error) const
{
    const double scale = state_.Inches ? kMillimetresPerInch : 1.0;
    // Starts from the present position, so an axis that is not named stays where it is.
    To = state_.Position;
    for (int a = 0; a < 3; ++a) {
        if (!B.HasAxis[a])
            continue;
        const double value = B.Axis[a] * scale;
        // G91 adds to the machine position and so needs no Offset; G90 values are program
        // coordinates and do. With inches, position 100 and Offset 10, "X2" goes to 150.8 under
        // G91 and to 60.8 under G90.
        To[a] = state_.Relative ? state_.Position[a] + value : value + state_.Offset[a];
    }
    // Words that are finite by themselves can still overflow when scaled or added, and an infinite
    // position would spoil every later relative move.
    if (!Finite(To)) {
        Error = "coordinate out of range";
        return false;
    }
    return true;
}

bool GcodeInterpreter::ArcMotion(const Block &B, const Point3 &To, GcodeMotion &Motion,
                                 std::string &Error) const
{
    // Motion comes from MotionTo with Kind and Start set; only its Arc is written here.
    const bool clockwise = Motion.Kind == MotionKind::ArcClockwise;
    if (B.HasRadius && B.AnyCenter()) {
        Error = "arc with both a radius R and a centre I J K";
        return false;
    }
    if (B.HasRadius) {
        const double scale = state_.Inches ? kMillimetresPerInch : 1.0;
        // The radius is scaled to millimetres but keeps its sign for ArcFromRadius.
        return ArcFromRadius(Motion.Start, To, state_.Plane, clockwise, B.Radius * scale,
                             Motion.Arc, Error);
    }
    if (!B.AnyCenter()) {
        Error = "arc without a centre (I J K) or a radius (R)";
        return false;
    }
    // Only the centre words along the two axes of the plane are used. One along the third axis
    // satisfies the check above, but its value is not read.
    const PlaneAxes axes = AxesOf(state_.Plane);
    const double scale = state_.Inches ? kMillimetresPerInch : 1.0;
    // A centre word that is not given counts as 0: with relative centres that is the start's own
    // coordinate, with absolute centres the program zero. For a start at 10 and Offset 0, "I5"
    // means 15 when relative and 5 when absolute.
    const auto centerAlong = [&](int Axis, bool Relative) {
        const double value = B.Center[Axis] * scale;
        return Relative ? Motion.Start[Axis] + value : value + state_.Offset[Axis];
    };
    const bool relative = state_.ArcCentersRelative;
    if (ArcFromCenter(Motion.Start, To, state_.Plane, clockwise, centerAlong(axes.First, relative),
                      centerAlong(axes.Second, relative), Motion.Arc, Error))
        return true;
    // Tell the user when the other reading of I J K would have fitted: the
    // file most likely was written for it.
    GcodeArc other;
    std::string ignored;
    // This second try only extends the message; the arc is refused either way. Its own error goes
    // to a separate string so that the first one is kept.
    if (ArcFromCenter(Motion.Start, To, state_.Plane, clockwise, centerAlong(axes.First, !relative),
                      centerAlong(axes.Second, !relative), other, ignored))
        Error += relative ? " (it fits with absolute arc centres)"
                          : " (it fits with arc centres relative to the start)";
    return false;
}

bool GcodeInterpreter::Execute(const Block &B, std::vector<GcodeMotion> &Motions,
                               std::string &Error)
{
    // Units come first because the feed and coordinates of the same line are scaled by them: "F10
    // G20" sets 254 millimetres per minute although F stands before G20.
    if (B.Inches >= 0)
        state_.Inches = B.Inches == 1;
    if (B.HasPlane)
        state_.Plane = B.Plane;
    if (B.Relative >= 0)
        state_.Relative = B.Relative == 1;
    if (B.ArcCentersRelative >= 0)
        state_.ArcCentersRelative = B.ArcCentersRelative == 1;
    const double scale = state_.Inches ? kMillimetresPerInch : 1.0;
    // Converted when stored, so a later change of units does not alter the feed in force.
    if (B.HasFeed)
        state_.Feed = B.Feed * scale;
    if (B.HasSpindle)
        state_.SpindleSpeed = B.Spindle;
    // Clamped before the conversion, since a value beyond the range of int could not be stored:
    // T1e12 becomes 1000000000. Fractions round to the nearest number.
    if (B.HasTool)
        state_.Tool = static_cast<int>(std::lround(std::fmin(std::fmax(B.Tool, -1e9), 1e9)));
    // Set even when the line has no coordinates, so a lone "G1" governs the lines after it.
    if (B.HasMotion)
        state_.Motion = B.Motion;

    // Before G92, so a line with both drops the old offsets and then keeps the ones it sets.
    if (B.ClearOffsets)
        state_.Offset = {0.0, 0.0, 0.0};
    // G92 and G28 use up the axis words of their line, so the modal motion does not run as well.
    // For G92 at machine X 30, "X10" gives an offset of 20, and a later absolute "X0" goes to
    // machine X 20. Axes not named keep their offset.
    if (B.SetPosition) {
        // The current point gets the given coordinates; nothing moves.
        for (int a = 0; a < 3; ++a)
            if (B.HasAxis[a])
                state_.Offset[a] = state_.Position[a] - B.Axis[a] * scale;
        if (!Finite(state_.Offset)) {
            Error = "coordinate out of range";
            return false;
        }
    } else if (B.Home) {
        // G28: by the given intermediate point (if any) to the origin.
        const Point3 origin{0.0, 0.0, 0.0};
        if (B.AnyAxis()) {
            Point3 via{};
            // The intermediate point follows G90 or G91 and the offset, like the target of any
            // other move.
            if (!Target(B, via, Error))
                return false;
            if (via != state_.Position) {
                Motions.push_back(MotionTo(MotionKind::Rapid, via, state_.Angles));
                state_.Position = via;
            }
        }
        // The origin is machine zero, so Offset plays no part. The test keeps a move of no length
        // out of the list.
        if (origin != state_.Position) {
            Motions.push_back(MotionTo(MotionKind::Rapid, origin, state_.Angles));
            state_.Position = origin;
        }
    } else {
        // Reads the modal mode, not the block's code, so a line with coordinates alone repeats the
        // last kind of motion.
        const bool isArc = state_.Motion == MotionKind::ArcClockwise ||
                           state_.Motion == MotionKind::ArcCounterClockwise;
        // A full circle names only its centre: "G2 I5".
        const bool moves = B.AnyAxis() || (isArc && (B.AnyCenter() || B.HasRadius));
        // Angles are degrees: neither the unit scale nor the G92 offset applies. From A at 90,
        // "A45" leads to 45 under G90 and to 135 under G91.
        Point3 toAngles = state_.Angles;
        for (int a = 0; a < 3; ++a)
            if (B.HasAngle[a])
                toAngles[a] = state_.Relative ? state_.Angles[a] + B.Angle[a] : B.Angle[a];
        if (!moves && toAngles != state_.Angles) {
            // Only the part turns; an arc mode has no arc to make of it.
            if (rotaryMoves_)
                Motions.push_back(
                    MotionTo(isArc ? MotionKind::Linear : state_.Motion, state_.Position, toAngles));
            // Updated even when the turn is not reported, so that the next motion starts from the
            // right angles.
            state_.Angles = toAngles;
        }
        if (moves) {
            Point3 to{};
            if (!Target(B, to, Error))
                return false;
            GcodeMotion motion = MotionTo(state_.Motion, to, toAngles);
            if (isArc) {
                if (!ArcMotion(B, to, motion, Error))
                    return false;
                // Added even when the end equals the start, because that is how a full circle
                // looks. The straight kinds below drop such a move unless a reported turn goes
                // with it.
                Motions.push_back(motion);
            } else if (to != state_.Position ||
                       (rotaryMoves_ && toAngles != state_.Angles)) {
                Motions.push_back(motion);
            }
            // Only after the motion was built, since MotionTo and Target read the old position.
            state_.Position = to;
            state_.Angles = toAngles;
        }
    }
    // Set last, so a line such as "G0 Z5 M30" still makes its move. Nothing here refuses further
    // lines; the caller has to look at Ended.
    if (B.End)
        state_.Ended = true;
    return true;
}

bool GcodeInterpreter::ExecuteLine(std::string_view Line, std::vector<GcodeMotion> &Motions,
                                   std::string &Error)
{
    const LineKind kind = TokenizeGcodeLine(Line, words_, Error);
    if (kind == LineKind::Error)
        return false;
    // A skipped or empty line is a success that adds no motion.
    if (kind == LineKind::Skipped || words_.empty())
        return true;
    Block block;
    if (!Gather(block, Error))
        return false;
    // Execute changes the state step by step and can fail after units, feed or mode were set, so
    // the whole state is saved rather than single fields.
    const GcodeModalState before = state_;
    const size_t motionCount = Motions.size();
    if (!Execute(block, Motions, Error)) {
        state_ = before;
        // Removes only what this line added; Motions may already hold those of earlier lines.
        Motions.erase(Motions.begin() + static_cast<std::ptrdiff_t>(motionCount), Motions.end());
        return false;
    }
    return true;
}

} // namespace vorn::prsr::formats::gcode
