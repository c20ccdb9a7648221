// Settings of the animation evaluation as the animation code reads them.
#ifndef VORN_GEOM_ANIM_SETTINGS_H
#define VORN_GEOM_ANIM_SETTINGS_H

namespace vorn::geom
{

bool ReverseHierarchyMatProd(); // GMAnimSetReverseHierarchyMatProd is non-zero

} // namespace vorn::geom

#endif
