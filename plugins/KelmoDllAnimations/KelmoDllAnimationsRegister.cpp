// The group "Special Animations" and the plug-in's one export.
#include "KelmoDllAnimations.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOneGroupExport.h"

#include "KelmoDllAnimationsExplosionIcon.xpm"
#include "KelmoDllAnimationsMeltingIcon.xpm"

namespace
{

// Both rows below take this one value-initialised style, so a field set here changes the explosion
// and the melting entry alike.
constexpr VrnMdlrRowStyle kActionRows{};

// clang-format off
const VrnMdlrKitRow kAnimationFunctions[] = {
    VrnMdlrRow(kActionRows, "VRN_MDLR_EXPLOSION_ANIMATION", "Explosion Animation",
               "Animate an Explosion",
               kKelmoAnimationsExplosionIcon, ExplosionAnimFunc, nullptr, VrnMdlrNoParams,
               "Animate an explosion of the selected object by moving individual polygons in "
               "their normal direction."),
    VrnMdlrRow(kActionRows, "VRN_MDLR_MELTING_ANIMATION", "Melting Animation",
               "Animate a melting process",
               kKelmoAnimationsMeltingIcon, MeltingAnimFunc, nullptr, VrnMdlrNoParams,
               "Animate the melting of the selected object by moving individual polygons in the "
               "Z direction."),
};
// clang-format on

} // namespace

// The macro is given the table itself, so a row added to the array above needs no change here. The
// explosion icon does double duty: it stands for the whole group as well as for its own row.
VRN_MDLR_ONE_GROUP_EXPORT(kAnimationFunctions, "Special Animations", kKelmoAnimationsExplosionIcon)
