/* A mutex for plug-ins that guard their own counters. */
#ifndef VORN_MISC_MUTEX_H
#define VORN_MISC_MUTEX_H

#include <pthread.h>

#include "misc.h"

VORN_EXTERN_C_BEGIN

/* A plain POSIX mutex under the kernel's name, statically initialised with
 * VORN_EMULATE_PTHREAD_MUTEX_INITIALIZER. Both return 0 on success, else the
 * POSIX error code (reported); a null mutex gives EINVAL. */
typedef pthread_mutex_t VornEmulatePthreadMutexType;
#define VORN_EMULATE_PTHREAD_MUTEX_INITIALIZER PTHREAD_MUTEX_INITIALIZER
VORN_API int VornEmulatePthreadMutexLock(VornEmulatePthreadMutexType *Mutex);
VORN_API int VornEmulatePthreadMutexUnLock(VornEmulatePthreadMutexType *Mutex);

VORN_EXTERN_C_END

#endif /* VORN_MISC_MUTEX_H */
