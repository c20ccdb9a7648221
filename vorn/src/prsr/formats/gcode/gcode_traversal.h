// A program read line by line and played back in time: the segments of its
// motions (arcs cut as the tool-path reader cuts them) with the time each one
// starts and ends, and the traversal's place among them.
#ifndef VORN_PRSR_FORMATS_GCODE_GCODE_TRAVERSAL_H
#define VORN_PRSR_FORMATS_GCODE_GCODE_TRAVERSAL_H

#include <string>
#include <vector>

#include "prsr/formats/gcode/gcode_machine.h"
#include "vp_formats.h"

namespace vorn::prsr::formats::gcode {

// One straight piece of a motion.
struct GcodeSegment {
    Point3 Start, End;
    Point3 StartAngles, EndAngles;
    double Length;
    double Feed;
    double StartTime, EndTime;
    int MotionType; // 2 fast, 3 feed
    int Tool;
    int Line;
};

// Programs above this many segments are refused (about 600 MB of them).
inline constexpr size_t kMaxTraversalSegments = size_t(1) << 22;

class GcodeTraversal {
public:
    GcodeTraversal(bool ArcCentersRelative, double MinFeed, double MaxFeed, bool Messages,
                   bool Inches, bool Absolute, VPNCGCodeParserErrorFuncType ErrorFunc);

    bool ParseLine(std::string_view Line, int LineNumber);
    bool Done();
    bool Failed() const { return failed_; }

    const std::vector<GcodeSegment> &Segments() const { return segments_; }
    double Length(bool Fast) const;

    void Start(double Time, double FastSpeed, double FeedSpeed);
    void OnLineChange(VPNCGCodeIndexChangedFuncType Func, void *Data);
    double Step(double Dt, double &Time, Point3 &Position, Point3 &Angles,
                VPNCGCodeStepInfoStruct &Info);

private:
    void Refuse(const std::string &Message, int LineNumber);
    void AddMotion(const GcodeMotion &Motion, int LineNumber);
    void AddSegment(const GcodeMotion &Motion, const Point3 &From, const Point3 &To,
                    const Point3 &FromAngles, const Point3 &ToAngles, int LineNumber);
    size_t SegmentAt(double Time) const;

    GcodeInterpreter interpreter_;
    double minFeed_, maxFeed_;
    bool messages_;
    VPNCGCodeParserErrorFuncType errorFunc_;
    bool failed_ = false;
    std::vector<GcodeSegment> segments_;
    std::vector<GcodeMotion> motions_;
    std::vector<Point3> sampled_;

    double time_ = 0.0;
    int lastLine_ = -1;
    VPNCGCodeIndexChangedFuncType lineFunc_ = nullptr;
    void *lineData_ = nullptr;
};

} // namespace vorn::prsr::formats::gcode

#endif
