// The scene drawn onto the page: fitted into the frame, far to near, with
// depth cue, widened polyline ends, point marks and captions.
#ifndef VORN_PRSR_FORMATS_EPS_DRAWING_H
#define VORN_PRSR_FORMATS_EPS_DRAWING_H

#include <string>

#include "prsr/formats/eps/eps_page.h"
#include "prsr/formats/eps/eps_scene.h"
#include "prsr/formats/eps/eps_settings.h"

namespace vorn::prsr::formats::eps {

struct Drawing {
    std::string Body;    // page operators in frame coordinates (points)
    Extent Drawn;        // what the operators cover, line widths included
    bool HasText = false;
};

// The side of a caption's font: a fortieth of the frame (12.6 points at 7 inches).
double CaptionFontSize(const EpsSettings &Settings);

// Draws Scene (its primitives are reordered far to near).
Drawing DrawScene(Scene &Scene, const EpsSettings &Settings);

} // namespace vorn::prsr::formats::eps

#endif
