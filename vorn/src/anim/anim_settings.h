// Settings of the animation evaluation as the animation code reads them.
#ifndef VORN_ANIM_ANIM_SETTINGS_H
#define VORN_ANIM_ANIM_SETTINGS_H

namespace vorn::anim
{

bool ReverseHierarchyMatProd(); // GMAnimSetReverseHierarchyMatProd is non-zero

} // namespace vorn::anim

#endif
