// The colour an element kind takes from its object's display properties,
// shared by both renderers.
#ifndef KELMO_RENDER_ELEMENT_COLOURS_H
#define KELMO_RENDER_ELEMENT_COLOURS_H

class VrnDspOglObjectPropsClass;
class VrnDspAnimatableRGBAClass;

namespace gr
{

// The colour of element kind Kind with its alpha multiplied by Opacity; a
// property whose alpha was never given (0) is opaque, and the bounding box
// takes its alpha from its transparency. False for the kinds without a
// colour property, which are white.
// The colour property of element kind Kind, or null for the kinds without one.
const VrnDspAnimatableRGBAClass *ElementKindProperty(const VrnDspOglObjectPropsClass &Props, int Kind);

bool ElementKindColour(const VrnDspOglObjectPropsClass &Props, int Kind, float Opacity,
                       float Out[4]);

} // namespace gr

#endif
