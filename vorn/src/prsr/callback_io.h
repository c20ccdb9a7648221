// Bytes in and out of a caller's callbacks: a reader of one character per
// call and a writer of text blocks (a network peer, for one).
#ifndef VORN_PRSR_CALLBACK_IO_H
#define VORN_PRSR_CALLBACK_IO_H

#include <memory>

#include "prsr/byte_io.h"
#include "vp_callback_io.h"

namespace vorn::prsr {

// The most text one object read from a callback stream may take: what comes
// from a callback is untrusted and need not end, so an object past this is
// refused instead of growing without bound.
constexpr long long kCallbackObjectLimit = 64LL << 20;

// Reader's characters until it gives 0; at most kCallbackObjectLimit per
// object (ResetCount starts the count of the next one).
std::unique_ptr<ByteInput> InputFromCallback(VPStreamReadCharFuncType Reader);
void ResetCallbackCount(ByteInput &In);
// Blocks of at most VP_CALLBACK_BLOCK_SIZE bytes with their NUL, handed to
// Writer as they fill and at Flush; Handler is set once the stream has one.
std::unique_ptr<ByteOutput> OutputToCallback(VPStreamWriteBlockFuncType Writer);
void SetCallbackHandler(ByteOutput &Out, int Handler);

} // namespace vorn::prsr

#endif
