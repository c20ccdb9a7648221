/* Replacing a file without ever damaging it: part of the kernel's basic
 * services (misc), apart from misc.h so that few files depend on it. */
#ifndef VORN_MISC_FILE_REPLACE_H
#define VORN_MISC_FILE_REPLACE_H

#include "misc.h"

VORN_EXTERN_C_BEGIN

/* The new content goes to a file made exclusively in a folder of its own
 * (private to the user) beside the target and kept open; the commit syncs it and renames it over the target only
 * when the target is still the file that was there at the start (or still
 * absent) and the new file is the one written. A failed or abandoned
 * replacement leaves the target byte-identical and removes what it made. A
 * target that exists but is no regular file (a device, a pipe) is written in
 * place. A symbolic link as target replaces the file it points to. */
typedef struct VornFileReplaceStruct VornFileReplaceStruct;
/* Null, with errno set, when the new file cannot be made. */
VORN_API VornFileReplaceStruct *VornFileReplaceOpen(const char *FileName);
/* The open descriptor of the new content (owned by R). */
VORN_API int VornFileReplaceFd(const VornFileReplaceStruct *R);
/* For writers that open files by name: the name to write to (it ends with the
 * target's own file name, so formats chosen by suffix still work). Once asked
 * for, the commit takes whatever regular file that name holds, also when the
 * writer replaced it by one of its own; otherwise the commit refuses a file
 * that is not the one open on the descriptor. */
VORN_API const char *VornFileReplaceTempName(VornFileReplaceStruct *R);
/* Marks the content as failed (Errno the reason): the commit then refuses. */
VORN_API void VornFileReplaceFail(VornFileReplaceStruct *R, int Errno);
/* Syncs, checks and renames; frees R. 0 on success, else the errno-style
 * reason (EEXIST when the new file or the target was replaced meanwhile). */
VORN_API int VornFileReplaceCommit(VornFileReplaceStruct *R);
/* Drops the new content; frees R. */
VORN_API void VornFileReplaceAbandon(VornFileReplaceStruct *R);
/* Text for a reason of VornFileReplaceCommit. */
VORN_API const char *VornFileReplaceDescribe(int Reason);
/* The whole of Data (Size bytes) as FileName's new content, through a
 * replacement: 0 on success, else the errno-style reason (the target as it
 * was). */
VORN_API int VornFileReplaceWhole(const char *FileName, const void *Data, size_t Size);
/* A save killed before its commit leaves its private folder (".<name>.new-..."
 * beside the target). Each replacement removes those of its own target
 * first; this removes those of every target in Folder ("." when null), and
 * says how many. A folder is taken only when it is this user's and its save
 * has ended (the folder's lock is free), so saves under way stay whole. */
VORN_API int VornFileReplaceSweep(const char *Folder);

VORN_EXTERN_C_END

#endif /* VORN_MISC_FILE_REPLACE_H */
