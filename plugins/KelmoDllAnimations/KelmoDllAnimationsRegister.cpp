// The group "Special Animations" and the plug-in's one export.
#include "KelmoDllAnimations.h"
#include "VrnMdlrKitRows.h"

#include "KelmoDllAnimationsExplosionIcon.xpm"
#include "KelmoDllAnimationsMeltingIcon.xpm"

namespace
{

const VrnMdlrKitRow kAnimationFunctions[] = {
    VrnMdlrRow({.StrId = "VRN_MDLR_EXPLOSION_ANIMATION",
                .MenuLabel = "Explosion Animation",
                .ToolTip = "Animate an Explosion",
                .Help = "Animate an explosion of the selected object by moving individual "
                        "polygons in their normal direction.",
                .Icon = kKelmoAnimationsExplosionIcon,
                .Func = ExplosionAnimFunc}),
    VrnMdlrRow({.StrId = "VRN_MDLR_MELTING_ANIMATION",
                .MenuLabel = "Melting Animation",
                .ToolTip = "Animate a melting process",
                .Help = "Animate the melting of the selected object by moving individual "
                        "polygons in the Z direction.",
                .Icon = kKelmoAnimationsMeltingIcon,
                .Func = MeltingAnimFunc}),
};

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    VrnMdlrRegisterGroup(kAnimationFunctions, "Special Animations", kKelmoAnimationsExplosionIcon);
    return true;
}
