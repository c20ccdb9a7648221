// Tool-path polylines from interpreted motions.
#include "prsr/formats/gcode/gcode_tool_path.h"

#include "prsr/owned.h"

namespace vorn::prsr::formats::gcode {

namespace {

using OwnedPolygons = Owned<VPPolygonStruct, VPFreePolygonList>;

// One polyline (a null-ended vertex chain) through Points, or null.
VPPolygonStruct *PolylineThrough(const std::vector<Point3> &Points)
{
    // head stays null until the first vertex is linked, so on any failure it reaches exactly the
    // vertices made so far.
    VPVertexStruct *head = nullptr;
    // tail points at the link to fill next: first head itself, then the Pnext of the newest
    // vertex. This appends in order with no special case for the first point.
    VPVertexStruct **tail = &head;
    for (const Point3 &p : Points) {
        VPVertexStruct *v = VPAllocVertex2(nullptr);
        if (v == nullptr) {
            VPFreeVertexList(head);
            return nullptr;
        }
        v->Coord[0] = p[0];
        v->Coord[1] = p[1];
        v->Coord[2] = p[2];
        *tail = v;
        tail = &v->Pnext;
    }
    VPPolygonStruct *pl = VPAllocPolygon(0, head, nullptr);
    if (pl == nullptr)
        VPFreeVertexList(head);
    return pl;
}

} // namespace

// Extends the last run when the motion has the same rapid flag and starts exactly where that run
// ended; otherwise it opens a new run. Feed lines and arcs count as one kind, so they can share a
// polyline.
bool ToolPathRuns::Add(const GcodeMotion &Motion)
{
    const bool arc =
        Motion.Kind == MotionKind::ArcClockwise || Motion.Kind == MotionKind::ArcCounterClockwise;
    std::vector<Point3> &sampled = sampled_;
    sampled.clear();
    if (arc)
        SampleArc(Motion.Arc, sampled);
    else
        sampled.push_back(Motion.End);
    const bool rapid = Motion.Kind == MotionKind::Rapid;
    // back() on Points needs no empty check, because a run is created already holding its start
    // point.
    const bool starts = runs_.empty() || runs_.back().Rapid != rapid ||
                        runs_.back().Points.back() != Motion.Start;
    // A new run also stores the start point. A straight move therefore costs 2 points when it
    // opens a run and 1 when it continues one.
    const size_t adding = sampled.size() + (starts ? 1 : 0);
    // The size is tested before anything is stored, so a refused motion leaves the runs untouched.
    // points_ never passes the limit, so the unsigned subtraction cannot wrap.
    if (adding > kMaxToolPathPoints - points_)
        return false;
    if (starts)
        runs_.push_back({rapid, {Motion.Start}});
    std::vector<Point3> &points = runs_.back().Points;
    points.insert(points.end(), sampled.begin(), sampled.end());
    points_ += adding;
    return true;
}

size_t ToolPathRuns::Count(bool Rapid) const
{
    size_t count = 0;
    for (const Run &run : runs_)
        if (run.Rapid == Rapid)
            ++count;
    return count;
}

VPObjectStruct *ToolPathRuns::PolylinesOf(bool Rapid, const char *Name) const
{
    // Owns the head of the chain, and through Pnext the polylines linked later, so the early
    // return below frees them all.
    OwnedPolygons polylines;
    VPPolygonStruct *last = nullptr;
    for (const Run &run : runs_) {
        if (run.Rapid != Rapid)
            continue;
        VPPolygonStruct *pl = PolylineThrough(run.Points);
        if (pl == nullptr)
            return nullptr;
        if (last == nullptr)
            polylines.reset(pl);
        else
            last->Pnext = pl;
        last = pl;
    }
    // Ownership passes to the object only if it was made; on null the chain is still freed here.
    VPObjectStruct *obj = VPGenPolylineObject(Name, polylines.get(), nullptr);
    if (obj != nullptr)
        polylines.release();
    return obj;
}

VPObjectStruct *ToolPathRuns::ToListObject() const
{
    // Both objects are built before the list and held by owners, so a failure at any later step
    // frees whatever exists.
    OwnedObject feed(PolylinesOf(false, "Feed"));
    OwnedObject rapid(PolylinesOf(true, "Rapid"));
    if (feed == nullptr || rapid == nullptr)
        return nullptr;
    OwnedObject list(VPGenListObject(nullptr, nullptr, nullptr));
    if (list == nullptr)
        return nullptr;
    VPListObjectAppend(list.get(), feed.release());
    VPListObjectAppend(list.get(), rapid.release());
    return list.release();
}

} // namespace vorn::prsr::formats::gcode
