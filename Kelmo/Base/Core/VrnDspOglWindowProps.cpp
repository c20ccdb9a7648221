/*
 * Builds the seventeen animatable display properties of a view window, seeding the background
 * colours, clipping planes, fog mode and anti-aliasing from a graphics state and the rest from
 * constants. Members lists their addresses in one fixed order, and both the const overload and the
 * lookup by name are built on that list. A new property therefore has to be entered there as well
 * as in the constructor.
 */
#include "VrnDspOglWindowProps.h"

#include "VrnDspAnimatableMembers.h"
#include "VrnDspDisplayState.h"

namespace
{

// Keeps the low eight bits, so a channel outside 0 to 255 wraps instead of being clamped: 256
// gives 0 and -1 gives 255.
unsigned char LowByte(int Channel)
{
    return static_cast<unsigned char>(Channel & 0xFF);
}

} // namespace

VrnDspOglWindowPropsClass::VrnDspOglWindowPropsClass()
    : VrnDspOglWindowPropsClass(VrnDspGraphicsState())
{
}

VrnDspOglWindowPropsClass::VrnDspOglWindowPropsClass(const VrnDspGraphicsStateStruct &State)
    : ObjSpc("ObjSpc", false), Persp("Persp", false), PerspAngle("PerspAngle", 25.0),
      BgClr("BgClr", LowByte(State.BackgroundColour[0]), LowByte(State.BackgroundColour[1]),
            LowByte(State.BackgroundColour[2])),
      TopRightBgClr("TopRightBgClr", LowByte(State.TopRightColour[0]),
                    LowByte(State.TopRightColour[1]), LowByte(State.TopRightColour[2])),
      BotLeftBgClr("BotLeftBgClr", LowByte(State.BottomLeftColour[0]),
                   LowByte(State.BottomLeftColour[1]), LowByte(State.BottomLeftColour[2])),
      BotRightBgClr("BotRightBgClr", LowByte(State.BottomRightColour[0]),
                    LowByte(State.BottomRightColour[1]), LowByte(State.BottomRightColour[2])),
      AmbntIntnsty("AmbntIntnsty", 140, 45, 100), GradientBgClr("GradientBgClr", false),
      DepthCue("DepthCue", State.Kernel.DepthCue), DepthCueDnsty("DepthCueDnsty", 1.0),
      DepthCueClr("DepthCueClr", 0, 0, 0),
      ClipPlnNear("ClipPlnNear", State.Kernel.ClippingPlanesMinZ),
      ClipPlnFar("ClipPlnFar", State.Kernel.ClippingPlanesMaxZ),
      AntiAlias("AntiAlias", State.Kernel.AntiAlias), TwoLights("TwoLights", 0),
      ShadingStyle("ShadingStyle", 0)
{
}

std::array<VrnDspAnimatableObjectClass *, VrnDspOglWindowPropsClass::kMemberCount>
VrnDspOglWindowPropsClass::Members()
{
    // The entries must match kMemberCount: with one too few this still compiles, and the last
    // pointer is null.
    return {&ObjSpc,        &Persp,         &PerspAngle,   &BgClr,         &TopRightBgClr,
            &BotLeftBgClr,  &BotRightBgClr, &AmbntIntnsty, &GradientBgClr, &DepthCue,
            &DepthCueDnsty, &DepthCueClr,   &ClipPlnNear,  &ClipPlnFar,    &AntiAlias,
            &TwoLights,     &ShadingStyle};
}

std::array<const VrnDspAnimatableObjectClass *, VrnDspOglWindowPropsClass::kMemberCount>
VrnDspOglWindowPropsClass::Members() const
{
    // The cast only reaches the list above, which takes addresses and changes nothing; the result
    // goes out as pointers to const.
    return VrnDspConstMembers(const_cast<VrnDspOglWindowPropsClass *>(this)->Members());
}

VrnDspAnimatableObjectClass *VrnDspOglWindowPropsClass::FindMember(const char *Name)
{
    // The pointer found points into this object and lasts no longer than it does.
    return VrnDspFindMemberByName(Members(), Name);
}
