// G-code line formatting for the writer.
#include "prsr/formats/gcode/gcode_emitter.h"

#include <charconv>
#include <cmath>

namespace vorn::prsr::formats::gcode {

namespace {

// Builds G-code text line by line from moves given in model coordinates. Rapid and Feed convert
// their target with Machine, write it through Coordinates and Real, and then store the model
// position as the start of the next move. Moves must be issued in path order, since skipped
// rapids, extrusion and feed words all depend on what went before.
constexpr double kMillimetresPerInch = 25.4;
constexpr int kDecimals = 4;

} // namespace

GcodeEmitter::GcodeEmitter(const EmitterOptions &Options) : options_(Options) {}

void GcodeEmitter::Line(std::string_view Text)
{
    text_.append(Text);
    text_.push_back('\n');
}

Point3 GcodeEmitter::Machine(const Point3 &Model) const
{
    const double scale = options_.Millimeters ? 1.0 : 1.0 / kMillimetresPerInch;
    return {Model[0] * scale, Model[1] * scale, (options_.ReverseZ ? -Model[2] : Model[2]) * scale};
}

// Fixed point with kDecimals digits, locale-free; a value that rounds to zero
// is written without a sign.
void GcodeEmitter::Real(char Letter, double Value)
{
    // Half of the last written digit; it must change together with kDecimals.
    if (std::fabs(Value) < 0.5e-4)
        Value = 0.0;
    char buf[400];
    const auto [end, err] =
        std::to_chars(buf, buf + sizeof(buf), Value, std::chars_format::fixed, kDecimals);
    text_.push_back(' ');
    text_.push_back(Letter);
    text_.append(buf, err == std::errc() ? end : buf);
}

void GcodeEmitter::Coordinates(const Point3 &Machine)
{
    Real('X', Machine[0]);
    Real('Y', Machine[1]);
    Real('Z', Machine[2]);
}

void GcodeEmitter::Rapid(const Point3 &Model)
{
    // moved_ lets the first rapid through even if its target equals the initial position_.
    if (moved_ && Model == position_)
        return;
    moved_ = true;
    text_.append("G0");
    Coordinates(Machine(Model));
    text_.push_back('\n');
    position_ = Model;
}

void GcodeEmitter::Feed(const Point3 &Model, double FeedRate, bool Extrude)
{
    const Point3 from = Machine(position_), to = Machine(Model);
    text_.append("G1");
    Coordinates(to);
    if (Extrude && options_.ExtrusionPerLength > 0.0) {
        // E is a running total over the X and Y length in output units; a change in Z adds
        // nothing.
        extruded_ += options_.ExtrusionPerLength * std::hypot(to[0] - from[0], to[1] - from[1]);
        Real('E', extruded_);
    }
    // F is written only when the rate changes.
    if (FeedRate != lastFeed_) {
        Real('F', FeedRate);
        lastFeed_ = FeedRate;
    }
    text_.push_back('\n');
    position_ = Model;
    moved_ = true;
}

} // namespace vorn::prsr::formats::gcode
