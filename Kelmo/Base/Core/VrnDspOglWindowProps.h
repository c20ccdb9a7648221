// The display settings of one view window: projection, background, fog,
// clipping, anti-aliasing, lights and shading style. Every member is an
// animatable property; members are declared in table order, and code that
// walks them (Members) relies on that order and on their names. Copies are
// member by member and each copy owns its own animation curves.
#ifndef VRN_DSP_OGL_WINDOW_PROPS_H
#define VRN_DSP_OGL_WINDOW_PROPS_H

#include <array>

#include "VrnDspAnimatable.h"

struct VrnDspGraphicsStateStruct;

class VrnDspOglWindowPropsClass
{
  public:
    static constexpr int kMemberCount = 17;

    // Defaults, some of them read from the global display state now.
    VrnDspOglWindowPropsClass();
    explicit VrnDspOglWindowPropsClass(const VrnDspGraphicsStateStruct &State);

    std::array<VrnDspAnimatableObjectClass *, kMemberCount> Members();
    std::array<const VrnDspAnimatableObjectClass *, kMemberCount> Members() const;
    // The member of that name (case sensitive), or null.
    VrnDspAnimatableObjectClass *FindMember(const char *Name);

    VrnDspAnimatableBoolClass ObjSpc;     // transformations in object (not screen) space
    VrnDspAnimatableBoolClass Persp;      // perspective projection
    VrnDspAnimatableRealClass PerspAngle; // field of view
    VrnDspAnimatableRGBAClass BgClr;      // background; top-left of the gradient
    VrnDspAnimatableRGBAClass TopRightBgClr;
    VrnDspAnimatableRGBAClass BotLeftBgClr;
    VrnDspAnimatableRGBAClass BotRightBgClr;
    VrnDspAnimatableRGBAClass AmbntIntnsty;  // global ambient light, byte / 255
    VrnDspAnimatableBoolClass GradientBgClr; // the four-corner gradient background
    VrnDspAnimatableIntClass DepthCue;       // fog: 0 off, 1 exp, 2 exp squared, 3 linear
    VrnDspAnimatableRealClass DepthCueDnsty;
    VrnDspAnimatableRGBAClass DepthCueClr;
    VrnDspAnimatableRealClass ClipPlnNear;
    VrnDspAnimatableRealClass ClipPlnFar;
    VrnDspAnimatableIntClass AntiAlias;    // samples: 1 none; 2, 4, 8, 12, 16
    VrnDspAnimatableIntClass TwoLights;    // two-sided lighting when non-zero
    VrnDspAnimatableIntClass ShadingStyle; // 0 Default, 1 Cartoon, 2 Hatching, 3 Line Drawing
};

#endif
