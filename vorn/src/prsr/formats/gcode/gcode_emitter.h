// The text of a written tool path: one G-code line per move, coordinates
// mapped from the model (millimetres, Z up) to the machine's units and Z sense.
#ifndef VORN_PRSR_FORMATS_GCODE_GCODE_EMITTER_H
#define VORN_PRSR_FORMATS_GCODE_GCODE_EMITTER_H

#include <string>
#include <string_view>

#include "prsr/formats/gcode/gcode_arc.h"

namespace vorn::prsr::formats::gcode {

struct EmitterOptions {
    bool Millimeters = true; // else inches: coordinates divided by 25.4
    bool ReverseZ = false;   // the machine's Z points into the part: Z negated
    // 3D printing: feed moves that print carry an absolute E, the filament
    // fed so far, this much per unit of XY length (in the file's units).
    double ExtrusionPerLength = 0.0;
};

class GcodeEmitter {
public:
    explicit GcodeEmitter(const EmitterOptions &Options);

    // A line written as it is.
    void Line(std::string_view Text);
    // "G0 X.. Y.. Z..", left out when the tool is already there.
    void Rapid(const Point3 &Model);
    // "G1 X.. Y.. Z.." with F when the feed changed, and E when Extrude and
    // the options ask for extrusion.
    void Feed(const Point3 &Model, double FeedRate, bool Extrude);

    // Where the tool is, in model coordinates (the origin before any move).
    const Point3 &Position() const { return position_; }
    const std::string &Text() const { return text_; }

private:
    Point3 Machine(const Point3 &Model) const;
    void Coordinates(const Point3 &Machine);
    void Real(char Letter, double Value);

    EmitterOptions options_;
    std::string text_;
    Point3 position_{0.0, 0.0, 0.0};
    bool moved_ = false; // a move was written: a rapid to where the tool is can be left out
    double lastFeed_ = -1.0;
    double extruded_ = 0.0;
};

} // namespace vorn::prsr::formats::gcode

#endif
