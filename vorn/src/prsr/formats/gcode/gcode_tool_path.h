// The tool path of a program as two sets of polylines, feed moves and rapid
// moves, each run of consecutive moves of one kind joined into one polyline.
#ifndef VORN_PRSR_FORMATS_GCODE_GCODE_TOOL_PATH_H
#define VORN_PRSR_FORMATS_GCODE_GCODE_TOOL_PATH_H

#include <vector>

#include "prsr/formats/gcode/gcode_machine.h"
#include "vp.h"

namespace vorn::prsr::formats::gcode {

class ToolPathRuns {
public:
    // Adds one motion, arcs sampled.
    void Add(const GcodeMotion &Motion);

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
};

} // namespace vorn::prsr::formats::gcode

#endif
