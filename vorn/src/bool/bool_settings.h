// Settings of the Boolean operations as the operations read them.
#ifndef VORN_BOOL_SETTINGS_H
#define VORN_BOOL_SETTINGS_H

namespace vorn::boolean
{

bool HandleCoplanarPolys(); // BoolSetHandleCoplanarPoly is non-zero

} // namespace vorn::boolean

#endif
