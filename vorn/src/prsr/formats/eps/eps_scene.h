// What an object gives the EPS drawing: its polygons, polylines and points
// (with their colours and depths) and its strings.
#ifndef VORN_PRSR_FORMATS_EPS_SCENE_H
#define VORN_PRSR_FORMATS_EPS_SCENE_H

#include <array>
#include <string>
#include <vector>

#include "prsr/formats/eps/eps_settings.h"
#include "vp.h"

namespace vorn::prsr::formats::eps {

using Point3 = std::array<double, 3>;

enum class PrimitiveKind { Polygon, Polyline, Point };

struct Primitive {
    PrimitiveKind Kind = PrimitiveKind::Polyline;
    Rgb Color{0.0, 0.0, 0.0};
    std::vector<Point3> Points; // one for a point
    double MeanZ = 0.0;
};

struct Caption {
    std::string Text; // one line
    Rgb Color{0.0, 0.0, 0.0};
};

struct Scene {
    std::vector<Primitive> Primitives;
    std::vector<Caption> Captions;
};

// The drawable content of Obj (list members at any depth, freeforms converted,
// geometry transformed by Mat). Colours come from the objects only with
// ColorPS; otherwise everything is black. A non-finite coordinate is reported
// and gives false.
bool CollectScene(const VPObjectStruct *Obj, VornHmgnMatType Mat, bool ColorPS, Scene &Out);

} // namespace vorn::prsr::formats::eps

#endif
