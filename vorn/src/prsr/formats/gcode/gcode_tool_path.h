// The tool path of a program as two sets of polylines, feed moves and rapid
// moves, each run of consecutive moves of one kind joined into one polyline.
#ifndef VORN_PRSR_FORMATS_GCODE_GCODE_TOOL_PATH_H
#define VORN_PRSR_FORMATS_GCODE_GCODE_TOOL_PATH_H

#include <vector>

#include "prsr/formats/gcode/gcode_machine.h"
#include "vp.h"

namespace vorn::prsr::formats::gcode {

// A full circle is 71 points from a line of five bytes ("G2I1"), so a small
// program, or a compressed one, could ask for more points than memory holds.
// A tool path above this many points is refused (about 2 GB while built).
inline constexpr size_t kMaxToolPathPoints = size_t(1) << 24;

class ToolPathRuns {
public:
    // Adds one motion, arcs sampled; false, adding nothing, when the path
    // would pass kMaxToolPathPoints.
    bool Add(const GcodeMotion &Motion);

    size_t Count(bool Rapid) const;

    // A list object of two polyline objects, "Feed" then "Rapid" (either may
    // hold no polyline), or null when memory runs out.
    VPObjectStruct *ToListObject() const;

private:
    struct Run {
        bool Rapid;
        std::vector<Point3> Points;
    };
    VPObjectStruct *PolylinesOf(bool Rapid, const char *Name) const;

    std::vector<Run> runs_;
    size_t points_ = 0;
    std::vector<Point3> sampled_; // the motion being added, kept for its capacity
};

} // namespace vorn::prsr::formats::gcode

#endif
