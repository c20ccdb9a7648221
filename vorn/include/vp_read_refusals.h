/* Objects a data-file read left out: apart from vp.h so that few files
 * depend on it. */
#ifndef VORN_VP_READ_REFUSALS_H
#define VORN_VP_READ_REFUSALS_H

#include "misc.h"

VORN_EXTERN_C_BEGIN

/* One bad object does not cost the others: an object inside a list, or one
 * of several top-level objects, that cannot be read is refused (a warning
 * naming it, the line or byte where it starts and why) and the read goes on
 * after it. A read whose every top-level object is refused, or whose input
 * past a failure cannot be found, fails with its first error as before. The
 * count of the latest read of this thread, and each refusal's text (null
 * past the count), stay until the thread's next data-file call (vp.h). */
VORN_API int VPReadRefusedCount(void);
VORN_API const char *VPReadRefusedMessage(int Index);

VORN_EXTERN_C_END

#endif /* VORN_VP_READ_REFUSALS_H */
