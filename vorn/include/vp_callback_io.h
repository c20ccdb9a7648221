/* Kernel data streams over a caller's callbacks (a network peer, for one);
 * closed with VPCloseStream, read with VPGetObjects and written with
 * VPPutObjectToHandler (vp.h). */
#ifndef VORN_VP_CALLBACK_IO_H
#define VORN_VP_CALLBACK_IO_H

#include "vp.h"

VORN_EXTERN_C_BEGIN

/* A stream over the caller's callbacks, in the text data format (Format 2;
 * other formats are refused). Reader (for reading; Writer null) gives one
 * character per call, bytes above 127 as negative values, and 0 at the end
 * or after a time-out of its own; one object may take at most 64 MiB of
 * text, a longer one is refused. Writer (for writing; Reader null) is handed
 * the text in blocks, each NUL-terminated and at most VP_CALLBACK_BLOCK_SIZE
 * bytes with the NUL, Length the text's length; it returns false on failure,
 * after which the stream fails. Blocks are handed as they fill and at
 * VPCloseStream, and also after every object when FlushEach. Messages
 * reports a refused opening. A handle >= 0, or -1. */
#define VP_CALLBACK_BLOCK_SIZE 65536
typedef int (*VPStreamReadCharFuncType)(void);
typedef VornBType (*VPStreamWriteBlockFuncType)(int Handler, const char *Block, int Length);
VORN_API int VPOpenStreamFromCallBackIO(VPStreamReadCharFuncType Reader,
                                        VPStreamWriteBlockFuncType Writer, int Format,
                                        VornBType Messages, VornBType FlushEach);

VORN_EXTERN_C_END

#endif
