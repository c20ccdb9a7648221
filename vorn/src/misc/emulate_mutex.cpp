// The kernel's mutex for plug-ins: POSIX underneath.
#include <cerrno>

#include "misc_mutex.h"

// Both calls return the pthread error code, 0 on success. A null Mutex gives EINVAL without
// reaching pthread, and a nonzero code goes through VornFatalErrorPrintf before the return.
int VornEmulatePthreadMutexLock(VornEmulatePthreadMutexType *Mutex)
{
    const int error = Mutex != nullptr ? pthread_mutex_lock(Mutex) : EINVAL;
    if (error != 0)
        VornFatalErrorPrintf("VornEmulatePthreadMutexLock: error %d", error);
    return error;
}

int VornEmulatePthreadMutexUnLock(VornEmulatePthreadMutexType *Mutex)
{
    const int error = Mutex != nullptr ? pthread_mutex_unlock(Mutex) : EINVAL;
    if (error != 0)
        VornFatalErrorPrintf("VornEmulatePthreadMutexUnLock: error %d", error);
    return error;
}
