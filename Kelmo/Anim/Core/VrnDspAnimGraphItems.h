// Small pieces the graphs share: an animated property's interval and its
// re-timing, the key frames stored on an object.
#ifndef VRN_DSP_ANIM_GRAPH_ITEMS_H
#define VRN_DSP_ANIM_GRAPH_ITEMS_H

#include "VrnDspAnimGraph.h"

// The domain of the property's curve; {0, 0} for none (or a null property).
VrnDspAnimTimeRange VrnDspAnimPropertyRange(const VrnDspAnimatableObjectClass *Property);
// Sets the domain of the property's curve; false when it has none.
bool VrnDspAnimSetPropertyDomain(VrnDspAnimatableObjectClass *Property, double Start, double End);

#endif
