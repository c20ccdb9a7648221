/* The memory the kernel keeps for vertex and polygon records between bursts
 * of them. */
#ifndef VORN_MISC_RECORD_POOL_H
#define VORN_MISC_RECORD_POOL_H

#include "misc.h"

VORN_EXTERN_C_BEGIN

/* Records freed after a burst larger than the pool's kept 64 MiB stay, up to
 * 192 MiB more, for the next burst to reuse. This gives that excess back to
 * the system and returns its size in bytes (0 when there is none, at the
 * cost of one load). Call it when the work is done: the program does when it
 * goes idle and when a script ends. Left uncalled, the pool gives the excess
 * back itself when it is used again after a quiet second. */
VORN_API size_t VornRecordPoolTrim(void);

VORN_EXTERN_C_END

#endif
