// The graph window's arithmetic, without a window: time and x, the rows of
// the strips, what lies under the mouse, dragging an interval, fitting the
// visible range and the ticks of the time axis. Coordinates are normalized:
// x from -1 to 1; the mouse's y grows downward (-1 at the top).
#ifndef VRN_DSP_ANIM_GRAPH_GEOMETRY_H
#define VRN_DSP_ANIM_GRAPH_GEOMETRY_H

#include <optional>
#include <vector>

#include "VrnDspAnimGraph.h"

// The time area spans x from -0.6 to 0.9; the names sit left of it.
inline constexpr double kVrnDspAnimGraphLeft = -0.6;
inline constexpr double kVrnDspAnimGraphSpan = 1.5;
// The strips' band in mouse y, and the pixels a row needs at least.
inline constexpr double kVrnDspAnimGraphBandTop = -0.8;
inline constexpr double kVrnDspAnimGraphBandBottom = 0.8;
inline constexpr int kVrnDspAnimGraphRowPixels = 15;
// How close to an end a press grabs that end.
inline constexpr double kVrnDspAnimGraphEdgeTolerance = 0.01;
// The most ticks the axis draws.
inline constexpr int kVrnDspAnimGraphMaxTicks = 1000;

double VrnDspAnimGraphX(double Time, double TMin, double TMax);
double VrnDspAnimGraphTime(double X, double TMin, double TMax);

struct VrnDspAnimGraphRows {
    int Visible = 0;      // rows drawn
    int First = 0;        // item in the top row
    double Height = 0.2;  // of one row
};
// The rows for ItemCount items in a window HeightPixels high, scrolled to
// First (reset to 0 when every item fits): up to seven rows of 0.2, more
// share the band equally.
VrnDspAnimGraphRows VrnDspAnimGraphLayout(int ItemCount, int HeightPixels, int First);

// What a press or drag grabs of a strip.
enum VrnDspAnimDragMode : int { kVrnDspDragBody = 0, kVrnDspDragStart = 1, kVrnDspDragEnd = 2 };

// The item whose strip holds (X, Y) (mouse coordinates), or -1; *Mode tells
// whether an end was hit (within 0.01 of it; the start wins).
int VrnDspAnimGraphHitTest(double X, double Y, const std::vector<VrnDspAnimTimeRange> &Ranges,
                           const VrnDspAnimGraphRows &Rows, double TMin, double TMax, int *Mode);

// The new interval of a strip dragged with the mouse now at time Now: the
// body moves by Now - PressTime from its interval at the press; an end moves
// to Now while at least 0.01 stays between the ends. No value: no change.
std::optional<VrnDspAnimTimeRange> VrnDspAnimDragInterval(int Mode, VrnDspAnimTimeRange Current,
                                                          VrnDspAnimTimeRange AtPress,
                                                          double PressTime, double Now);

// The visible range for the items: their span (0 to 1 without items)
// scaled by Zoom about the current time; an empty span widens by 1 each side.
VrnDspAnimTimeRange VrnDspAnimFitTimeRange(const std::vector<VrnDspAnimTimeRange> &Ranges,
                                           double Current, double Zoom);

// The tick times of the axis: step (TMax - TMin) / max(1, width div 100),
// from the first multiple of the step not below TMin to the last not above
// TMax, at most kVrnDspAnimGraphMaxTicks of them.
std::vector<double> VrnDspAnimGraphTicks(double TMin, double TMax, int WidthPixels);

#endif
