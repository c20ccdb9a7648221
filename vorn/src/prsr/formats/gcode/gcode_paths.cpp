// Tool paths and NC attributes of an object to be written as G-code.
#include "prsr/formats/gcode/gcode_paths.h"

#include <cmath>

#include "attr.h"
#include "prsr/formats/format_support.h"

namespace vorn::prsr::formats::gcode {

namespace {

// NC attribute ids the exporter sets on the object.
constexpr VornAttrIDType kAttrBridgeFeedRate = 444;
constexpr VornAttrIDType kAttrFeedRate = 454;
constexpr VornAttrIDType kAttrXYBridgeGap = 455;
constexpr VornAttrIDType kAttrZBridgeGap = 456;
constexpr VornAttrIDType kAttrRetractZ = 460;
constexpr VornAttrIDType kAttrReverseZ = 461;
constexpr VornAttrIDType kAttrTolerance = 462;

constexpr double kMissingReal = 1e30;

bool Present(double Value)
{
    // Infinities, NaN and magnitudes from 1e30 up, of either sign, count as missing.
    return std::isfinite(Value) && std::fabs(Value) < kMissingReal;
}

// Value when present and positive, else Default.
double Positive(const VPObjectStruct *Obj, VornAttrIDType ID, double Default)
{
    const double value = AttrIDGetObjectRealAttrib(Obj, ID);
    return Present(value) && value > 0.0 ? value : Default;
}

// Installs a conversion state for the life of the object, the previous one
// installed again at its end.
class ConversionToleranceScope {
public:
    explicit ConversionToleranceScope(double Tolerance)
    {
        // Written as a negation so that NaN is turned away along with zero and negative values.
        // The installed state then stays as it is and the destructor has nothing to undo.
        if (!(Tolerance > 0.0))
            return;
        // Called with null to get at the installed state, which is copied by value because the
        // call below replaces it. The new state starts from that copy, so only the two curve
        // fields differ.
        saved_ = *VPFreeForm2PolysSetCState(nullptr);
        VPFFCState state = saved_;
        state.CrvApproxMethod = 1;
        state.CrvApproxTolSamples = Tolerance;
        VPFreeForm2PolysSetCState(&state);
        active_ = true;
    }
    ~ConversionToleranceScope()
    {
        if (active_)
            VPFreeForm2PolysSetCState(&saved_);
    }
    // A copy would restore the saved state a second time, perhaps over one installed since.
    ConversionToleranceScope(const ConversionToleranceScope &) = delete;
    ConversionToleranceScope &operator=(const ConversionToleranceScope &) = delete;

private:
    VPFFCState saved_{};
    bool active_ = false;
};

void AppendPath(const VPPolygonStruct *Pl, bool Closed, std::vector<std::vector<Point3>> &Paths)
{
    const std::vector<const VPVertexStruct *> vertices = PolygonVertices(Pl);
    std::vector<Point3> path;
    path.reserve(vertices.size() + 1);
    for (const VPVertexStruct *v : vertices) {
        const Point3 p{v->Coord[0], v->Coord[1], v->Coord[2]};
        // Drops only exact repeats that follow each other; a path may return to an earlier point.
        if (path.empty() || path.back() != p)
            path.push_back(p);
    }
    // A square of four vertices becomes five points. The last test avoids a doubled point when the
    // polygon already repeats its first vertex, and two points are left as a single stroke.
    if (Closed && path.size() > 2 && path.front() != path.back())
        path.push_back(path.front());
    // A path reduced to one point has no length to cut.
    if (path.size() >= 2)
        Paths.push_back(std::move(path));
}

} // namespace

NcSettings ReadNcSettings(const VPObjectStruct *Obj)
{
    // Each default is the field's initial value, passed back in as the fallback, so the defaults
    // are kept in the struct alone.
    NcSettings s;
    s.FeedRate = Positive(Obj, kAttrFeedRate, s.FeedRate);
    s.BridgeFeedFraction = Positive(Obj, kAttrBridgeFeedRate, s.BridgeFeedFraction);
    s.XYBridgeGap = Positive(Obj, kAttrXYBridgeGap, s.XYBridgeGap);
    s.ZBridgeGap = Positive(Obj, kAttrZBridgeGap, s.ZBridgeGap);
    const double retract = AttrIDGetObjectRealAttrib(Obj, kAttrRetractZ);
    // Tested with Present, not Positive: a retract height of zero or below is a valid setting.
    if (Present(retract))
        s.RetractZ = retract;
    const int reverse = AttrIDGetObjectIntAttrib(Obj, kAttrReverseZ);
    // The missing marker must be ruled out first, or it would be taken for a value that was set.
    s.ReverseZ = reverse != VORN_ATTR_MISSING_INT && reverse != 0;
    s.Tolerance = Positive(Obj, kAttrTolerance, 0.0);
    return s;
}

std::vector<std::vector<Point3>> CollectToolPaths(const VPObjectStruct *Obj, VornHmgnMatType Mat,
                                                  double Tolerance)
{
    std::vector<std::vector<Point3>> paths;
    // Must be declared before the objects are collected, as the conversion happens there. Its
    // destructor puts the old state back on return and also when an exception passes through.
    const ConversionToleranceScope tolerance(Tolerance);
    for (const OwnedObject &poly : CollectPolyObjects(Obj, Mat)) {
        if (VP_IS_POINTLIST_OBJ(poly.get()))
            continue;
        const bool closed = VP_IS_POLYGON_OBJ(poly.get());
        for (const VPPolygonStruct *pl = poly->U.Pl; pl != nullptr; pl = pl->Pnext)
            AppendPath(pl, closed, paths);
    }
    return paths;
}

} // namespace vorn::prsr::formats::gcode
