// What the G-code writer takes from the object: its tool paths (polylines
// and polygon boundaries, freeforms converted) and its NC attributes.
#ifndef VORN_PRSR_FORMATS_GCODE_GCODE_PATHS_H
#define VORN_PRSR_FORMATS_GCODE_GCODE_PATHS_H

#include <vector>

#include "prsr/formats/gcode/gcode_arc.h"
#include "vp.h"

namespace vorn::prsr::formats::gcode {

// The object's NC attributes, defaults where one is missing or out of range.
struct NcSettings {
    double FeedRate = 10.0;          // 454, file units per minute
    double BridgeFeedFraction = 0.25; // 444, of FeedRate
    double XYBridgeGap = 0.1;        // 455, model units
    double ZBridgeGap = 5.0;         // 456, model units
    double RetractZ = 50.0;          // 460, model units
    bool ReverseZ = false;           // 461
    double Tolerance = 0.0;          // 462, curve conversion tolerance; 0: not given
};

NcSettings ReadNcSettings(const VPObjectStruct *Obj);

// The paths of Obj after Mat (null: identity): polylines as they run,
// polygons closed back to their first vertex; point lists are skipped,
// repeated points dropped, paths of fewer than two points left out.
// Curves and freeforms are converted with the installed conversion state,
// with Tolerance (when positive) as the optimal curve tolerance for the call.
std::vector<std::vector<Point3>> CollectToolPaths(const VPObjectStruct *Obj, VornHmgnMatType Mat,
                                                  double Tolerance);

} // namespace vorn::prsr::formats::gcode

#endif
