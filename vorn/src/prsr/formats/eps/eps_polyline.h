// One polyline on the page: widened ends and depth cue vary the line along
// its length, so it is cut into pieces that are stroked in runs of one style.
#ifndef VORN_PRSR_FORMATS_EPS_POLYLINE_H
#define VORN_PRSR_FORMATS_EPS_POLYLINE_H

#include "prsr/formats/eps/eps_depth_cue.h"
#include "prsr/formats/eps/eps_frame.h"
#include "prsr/formats/eps/eps_page.h"
#include "prsr/formats/eps/eps_scene.h"
#include "prsr/formats/eps/eps_settings.h"

namespace vorn::prsr::formats::eps {

// Pieces into which a widened end is cut; each is stroked at its middle's width.
inline constexpr int kTaperSteps = 6;

struct DrawContext {
    const EpsSettings &Settings;
    const Frame &Placement;
    const DepthCue &Cue;
    PageBody &Body;
    Extent &Drawn;
};

void DrawPolyline(const Primitive &Line, const DrawContext &Context);

} // namespace vorn::prsr::formats::eps

#endif
