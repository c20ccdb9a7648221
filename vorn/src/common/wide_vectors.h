// Four-wide vector instructions chosen at run time. Kernels written with the
// compiler's vector types are built twice, for the baseline processor and
// for one with 256-bit registers; the caller asks here which one to run.
// Fused multiply-adds stay off in both (they round differently), so the two
// give the same bits.
#ifndef VORN_COMMON_WIDE_VECTORS_H
#define VORN_COMMON_WIDE_VECTORS_H

// Set when the build's baseline lacks the wide instructions but the
// processor may have them: only then is there a choice to make.
#if defined(__x86_64__) && !defined(__AVX2__)
#define VORN_WIDE_VECTORS 1
#endif

namespace vorn
{

// True when the processor runs the wide instructions (read once).
bool WideVectorsAvailable();

} // namespace vorn

#endif
