/*
 * Turns times into horizontal positions and back, decides which strips are shown and how tall they
 * are, and works out what the mouse touches and what a drag does to an interval. The functions
 * keep no state: the hit test takes the rows that the layout returns, and the mode it reports is
 * the kind of value the drag function takes.
 */
#include "VrnDspAnimGraphGeometry.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr double kFewRowsHeight = 0.2;
constexpr int kMostFixedRows = 7;

} // namespace

// TMin lands on -0.6 and TMax on 0.9; with a range of 2 to 4, time 3 gives 0.5 * 1.5 - 0.6 = 0.15.
// The two limits must differ, as their difference is the divisor.
double VrnDspAnimGraphX(double Time, double TMin, double TMax)
{
    return (Time - TMin) / (TMax - TMin) * kVrnDspAnimGraphSpan + kVrnDspAnimGraphLeft;
}

double VrnDspAnimGraphTime(double X, double TMin, double TMax)
{
    return (X - kVrnDspAnimGraphLeft) / kVrnDspAnimGraphSpan * (TMax - TMin) + TMin;
}

VrnDspAnimGraphRows VrnDspAnimGraphLayout(int ItemCount, int HeightPixels, int First)
{
    VrnDspAnimGraphRows rows;
    rows.Visible = std::max(0, std::min(ItemCount, HeightPixels / kVrnDspAnimGraphRowPixels));
    // The scroll stops where the last item reaches the bottom row: 20 items with 10 visible turn
    // First 15 into 10.
    rows.First = rows.Visible == ItemCount ? 0 : std::clamp(First, 0, ItemCount - rows.Visible);
    const double band = kVrnDspAnimGraphBandBottom - kVrnDspAnimGraphBandTop;
    rows.Height = rows.Visible <= kMostFixedRows ? kFewRowsHeight : band / rows.Visible;
    return rows;
}

int VrnDspAnimGraphHitTest(double X, double Y, const std::vector<VrnDspAnimTimeRange> &Ranges,
                           const VrnDspAnimGraphRows &Rows, double TMin, double TMax, int *Mode)
{
    *Mode = kVrnDspDragBody;
    if (Y < kVrnDspAnimGraphBandTop || Y > kVrnDspAnimGraphBandBottom)
        return -1;
    for (int row = 0; row < Rows.Visible; row++) {
        const int item = Rows.First + row;
        if (item < 0 || static_cast<size_t>(item) >= Ranges.size())
            break;
        const double top = kVrnDspAnimGraphBandTop + row * Rows.Height;
        if (Y < top || Y > top + Rows.Height)
            continue;
        const double x0 = VrnDspAnimGraphX(Ranges[item].Start, TMin, TMax);
        const double x1 = VrnDspAnimGraphX(Ranges[item].End, TMin, TMax);
        // Neighbouring rows share an edge, so a miss in x goes on to the next row instead of
        // ending the search.
        if (X < x0 || X > x1)
            continue;
        if (std::fabs(x0 - X) <= kVrnDspAnimGraphEdgeTolerance)
            *Mode = kVrnDspDragStart;
        else if (std::fabs(X - x1) <= kVrnDspAnimGraphEdgeTolerance)
            *Mode = kVrnDspDragEnd;
        return item;
    }
    return -1;
}

std::optional<VrnDspAnimTimeRange> VrnDspAnimDragInterval(int Mode, VrnDspAnimTimeRange Current,
                                                          VrnDspAnimTimeRange AtPress,
                                                          double PressTime, double Now)
{
    switch (Mode) {
    case kVrnDspDragBody: {
        // Measuring from the press keeps repeated calls during one drag from adding up their
        // offsets.
        const double delta = Now - PressTime;
        return VrnDspAnimTimeRange{AtPress.Start + delta, AtPress.End + delta};
    }
    case kVrnDspDragStart:
        if (Current.End > Now && std::fabs(Current.End - Now) > kVrnDspAnimGraphEdgeTolerance)
            return VrnDspAnimTimeRange{Now, Current.End};
        return std::nullopt;
    case kVrnDspDragEnd:
        if (Now > Current.Start && std::fabs(Now - Current.Start) > kVrnDspAnimGraphEdgeTolerance)
            return VrnDspAnimTimeRange{Current.Start, Now};
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

VrnDspAnimTimeRange VrnDspAnimFitTimeRange(const std::vector<VrnDspAnimTimeRange> &Ranges,
                                           double Current, double Zoom)
{
    double lo = 0.0, hi = 1.0;
    if (!Ranges.empty()) {
        lo = Ranges.front().Start;
        hi = Ranges.front().End;
        for (const VrnDspAnimTimeRange &range : Ranges) {
            lo = std::min(lo, range.Start);
            hi = std::max(hi, range.End);
        }
    }
    VrnDspAnimTimeRange fitted{(lo - Current) * Zoom + Current, (hi - Current) * Zoom + Current};
    // A zero-width range would make VrnDspAnimGraphX divide by zero. At zoom 1, a single item from
    // 2 to 2 becomes 1 to 3.
    if (fitted.Start == fitted.End) {
        fitted.Start -= 1.0;
        fitted.End += 1.0;
    }
    return fitted;
}

std::vector<double> VrnDspAnimGraphTicks(double TMin, double TMax, int WidthPixels)
{
    std::vector<double> ticks;
    const double step = (TMax - TMin) / std::max(1, WidthPixels / 100);
    // Written as a negation so that a NaN step is turned away along with zero and negative ones.
    if (!(step > 0.0) || !std::isfinite(step))
        return ticks;
    const double first = std::ceil(TMin / step);
    for (int i = 0; i < kVrnDspAnimGraphMaxTicks; i++) {
        // Each tick is multiplied out from its index, so rounding errors do not pile up; the small
        // slack in the test below lets a last tick at TMax through.
        const double tick = (first + i) * step;
        if (tick > TMax + step * 1e-9)
            break;
        ticks.push_back(tick);
    }
    return ticks;
}
