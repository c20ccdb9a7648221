// The line-by-line parser and its time traversal.
#include "prsr/formats/gcode/gcode_traversal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "misc.h"

namespace vorn::prsr::formats::gcode {

namespace {

// Floor for the playback speeds in Start, which keeps the division there away from zero and
// negative speeds.
constexpr double kMinSpeed = 1e-6;
// A move that only turns the part takes the time of this many millimetres a degree.
constexpr double kMillimetresPerDegree = 0.1;

double Distance(const Point3 &A, const Point3 &B)
{
    return std::sqrt((A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) +
                     (A[2] - B[2]) * (A[2] - B[2]));
}

// The largest change of any one angle, not the sum: turns of 30, 90 and 0 degrees give 90.
double LargestTurn(const Point3 &A, const Point3 &B)
{
    return std::max({std::fabs(A[0] - B[0]), std::fabs(A[1] - B[1]), std::fabs(A[2] - B[2])});
}

Point3 Lerp(const Point3 &A, const Point3 &B, double F)
{
    return {A[0] + (B[0] - A[0]) * F, A[1] + (B[1] - A[1]) * F, A[2] + (B[2] - A[2]) * F};
}

void Copy(const Point3 &From, double To[3])
{
    To[0] = From[0];
    To[1] = From[1];
    To[2] = From[2];
}

} // namespace

// A limit that is not finite means no limit on that side: 0 below, VORN_INFINITY above. The
// interpreter takes a flag for incremental mode, hence the negated Absolute.
GcodeTraversal::GcodeTraversal(bool ArcCentersRelative, double MinFeed, double MaxFeed,
                               bool Messages, bool Inches, bool Absolute,
                               VPNCGCodeParserErrorFuncType ErrorFunc)
    : interpreter_(ArcCentersRelative),
      minFeed_(std::isfinite(MinFeed) ? MinFeed : 0.0),
      maxFeed_(std::isfinite(MaxFeed) ? MaxFeed : VORN_INFINITY),
      messages_(Messages),
      errorFunc_(ErrorFunc)
{
    interpreter_.StartIn(Inches, !Absolute);
    interpreter_.ReportRotaryMoves(true);
}

// Marks the whole parse as failed for good: ParseLine returns false from here on, and nothing
// resets the flag. The callback is told whether or not messages are on.
void GcodeTraversal::Refuse(const std::string &Message, int LineNumber)
{
    failed_ = true;
    if (errorFunc_ != nullptr)
        errorFunc_(Message.c_str(), LineNumber);
    if (messages_)
        VornWarningMsgPrintf("NC G-code, line %d: %s\n", LineNumber, Message.c_str());
}

void GcodeTraversal::AddSegment(const GcodeMotion &Motion, const Point3 &From, const Point3 &To,
                                const Point3 &FromAngles, const Point3 &ToAngles, int LineNumber)
{
    const double length = Distance(From, To);
    // Pieces that neither move nor turn are dropped, so each stored segment has something to play.
    // A pure turn is kept with length 0.
    if (length == 0.0 && LargestTurn(FromAngles, ToAngles) == 0.0)
        return;
    // The times start at zero and are filled in later by Start.
    GcodeSegment s{};
    s.Start = From;
    s.End = To;
    s.StartAngles = FromAngles;
    s.EndAngles = ToAngles;
    s.Length = length;
    // The upper limit is raised to the lower one when they cross, since std::clamp needs ordered
    // bounds. Limits of 100 and 50 therefore give a feed of 100.
    s.Feed = std::clamp(Motion.Feed, minFeed_, std::max(minFeed_, maxFeed_));
    s.MotionType = Motion.Kind == MotionKind::Rapid ? 2 : 3;
    s.Tool = Motion.Tool;
    s.Line = LineNumber;
    segments_.push_back(s);
}

// Turns one motion into segments. A straight motion gives at most one; an arc gives one for each
// sampled point that differs from the one before it in place or angles.
void GcodeTraversal::AddMotion(const GcodeMotion &Motion, int LineNumber)
{
    const bool arc =
        Motion.Kind == MotionKind::ArcClockwise || Motion.Kind == MotionKind::ArcCounterClockwise;
    if (!arc) {
        AddSegment(Motion, Motion.Start, Motion.End, Motion.StartAngles, Motion.EndAngles,
                   LineNumber);
        return;
    }
    sampled_.clear();
    SampleArc(Motion.Arc, sampled_);
    Point3 from = Motion.Start;
    Point3 fromAngles = Motion.StartAngles;
    const double n = static_cast<double>(sampled_.size());
    for (size_t i = 0; i < sampled_.size(); ++i) {
        // Angles are shared out evenly by sample number: with 4 samples the pieces end at 1/4,
        // 1/2, 3/4 and all of the turn. The last piece thus ends at the motion's end angles.
        const Point3 toAngles =
            Lerp(Motion.StartAngles, Motion.EndAngles, static_cast<double>(i + 1) / n);
        AddSegment(Motion, from, sampled_[i], fromAngles, toAngles, LineNumber);
        from = sampled_[i];
        fromAngles = toAngles;
    }
}

// Lines must come in program order, since the interpreter carries its state from one to the next.
// After a failure every call returns false; after the program's end further lines are accepted and
// ignored.
bool GcodeTraversal::ParseLine(std::string_view Line, int LineNumber)
{
    if (failed_)
        return false;
    if (interpreter_.State().Ended)
        return true;
    // Line ends are cut off here because the tokenizer does not count a newline as a blank.
    while (!Line.empty() && (Line.back() == '\n' || Line.back() == '\r'))
        Line.remove_suffix(1);
    motions_.clear();
    std::string error;
    if (!interpreter_.ExecuteLine(Line, motions_, error)) {
        Refuse(error, LineNumber);
        return false;
    }
    for (const GcodeMotion &motion : motions_) {
        AddMotion(motion, LineNumber);
        // Checked after each motion rather than each line, so the list can pass the limit by no
        // more than one motion's pieces before it is emptied and the program refused.
        if (segments_.size() > kMaxTraversalSegments) {
            segments_.clear();
            Refuse("the program has more than " + std::to_string(kMaxTraversalSegments) +
                       " motion segments",
                   LineNumber);
            return false;
        }
    }
    return true;
}

// To be called after the last line: it gives the segments their times, at speed 1 for both kinds,
// so that one unit of time is one unit of length until Start is called with other speeds.
bool GcodeTraversal::Done()
{
    Start(0.0, 1.0, 1.0);
    return !failed_;
}

double GcodeTraversal::Length(bool Fast) const
{
    double sum = 0.0;
    for (const GcodeSegment &s : segments_)
        if ((s.MotionType == 2) == Fast)
            sum += s.Length;
    return sum;
}

// Lays the segments end to end in time, each starting when the one before it ends, and puts the
// traversal at Time. It can be called again to change speeds. The programmed Feed of a segment
// plays no part in its duration.
void GcodeTraversal::Start(double Time, double FastSpeed, double FeedSpeed)
{
    const double fast = std::isfinite(FastSpeed) ? std::max(FastSpeed, kMinSpeed) : 1.0;
    const double feed = std::isfinite(FeedSpeed) ? std::max(FeedSpeed, kMinSpeed) : 1.0;
    double t = 0.0;
    for (GcodeSegment &s : segments_) {
        // The longer of the path and the turn's equivalent length sets the time. At a feed speed
        // of 5, a 10 mm move takes 2, and a 90 degree turn in place counts as 9 mm and takes 1.8.
        const double along =
            std::max(s.Length, LargestTurn(s.StartAngles, s.EndAngles) * kMillimetresPerDegree);
        s.StartTime = t;
        t += along / (s.MotionType == 2 ? fast : feed);
        s.EndTime = t;
    }
    time_ = std::isfinite(Time) ? std::clamp(Time, 0.0, t) : 0.0;
    // Forgets the last reported line, so the next Step reports its line again even if it is the
    // same one.
    lastLine_ = -1;
}

void GcodeTraversal::OnLineChange(VPNCGCodeIndexChangedFuncType Func, void *Data)
{
    lineFunc_ = Func;
    lineData_ = Data;
}

// The segment holding Time in (StartTime, EndTime], the first at time 0.
size_t GcodeTraversal::SegmentAt(double Time) const
{
    // The binary search relies on EndTime never decreasing along the list, which Start ensures.
    const auto it = std::lower_bound(
        segments_.begin(), segments_.end(), Time,
        [](const GcodeSegment &S, double T) { return S.EndTime < T; });
    // Times past the end fall to the last segment. The list must not be empty here, or the
    // subtraction would wrap; Step tests for that first.
    if (it == segments_.end())
        return segments_.size() - 1;
    return static_cast<size_t>(it - segments_.begin());
}

// Moves the present time by Dt, forward or back, but no further than the nearest segment boundary;
// what is left of Dt is dropped. A caller thus sees every segment end. The result is the new time,
// or -1 when a forward step is at the end or there are no segments. The outputs are filled in
// either case.
double GcodeTraversal::Step(double Dt, double &Time, Point3 &Position, Point3 &Angles,
                            VPNCGCodeStepInfoStruct &Info)
{
    Info = VPNCGCodeStepInfoStruct{};
    if (segments_.empty()) {
        Time = 0.0;
        Position = interpreter_.State().Position;
        Angles = interpreter_.State().Angles;
        return -1.0;
    }
    const double end = segments_.back().EndTime;
    if (!std::isfinite(Dt))
        Dt = 0.0;
    if (Dt > 0.0 && time_ < end) {
        // The segment ahead: the first that ends after the present time.
        const auto ahead = std::upper_bound(
            segments_.begin(), segments_.end(), time_,
            [](double T, const GcodeSegment &S) { return T < S.EndTime; });
        time_ = std::min(time_ + Dt, ahead->EndTime);
    } else if (Dt < 0.0 && time_ > 0.0) {
        // SegmentAt counts a boundary as part of the segment before it. In the same example, time
        // 2 with Dt -10 goes back to 0.
        const GcodeSegment &behind = segments_[SegmentAt(time_)];
        time_ = std::max(time_ + Dt, behind.StartTime);
    }
    const size_t index = SegmentAt(time_);
    const GcodeSegment &s = segments_[index];
    const double span = s.EndTime - s.StartTime;
    // A segment too short to have any span in time counts as finished, which avoids a division by
    // zero.
    const double f = span > 0.0 ? std::clamp((time_ - s.StartTime) / span, 0.0, 1.0) : 1.0;
    // The stored end is used at the end of a segment, so rounding in Lerp cannot leave the
    // position slightly off it.
    Position = f >= 1.0 ? s.End : Lerp(s.Start, s.End, f);
    Angles = f >= 1.0 ? s.EndAngles : Lerp(s.StartAngles, s.EndAngles, f);
    Time = time_;

    Info.LineNumber = s.Line;
    Info.SegmentIndex = static_cast<int>(index);
    Info.Feed = s.Feed;
    Info.MotionType = s.MotionType;
    Info.Direction = Dt > 0.0 ? 1 : (Dt < 0.0 ? -1 : 0);
    Info.Fraction = f;
    Copy(s.Start, Info.Start);
    Copy(s.End, Info.End);
    Copy(s.StartAngles, Info.StartAngles);
    Copy(s.EndAngles, Info.EndAngles);
    Info.StartTime = s.StartTime;
    Info.EndTime = s.EndTime;
    Info.Length = s.Length;
    Info.Radius = 0.0;
    Info.Tool = s.Tool;
    Info.ToolIndex = s.Tool - 1;

    // The callback runs after Info is filled and only when the source line changes, so the many
    // pieces of one arc cause one call.
    if (s.Line != lastLine_) {
        lastLine_ = s.Line;
        if (lineFunc_ != nullptr)
            lineFunc_(lineData_);
    }
    return Dt > 0.0 && time_ >= end ? -1.0 : time_;
}

} // namespace vorn::prsr::formats::gcode
