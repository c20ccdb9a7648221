// Process-wide VP settings as the kernel's own code reads them (the public
// setters in vp.h change them and return the previous value).
#ifndef VORN_PRSR_VP_SETTINGS_H
#define VORN_PRSR_VP_SETTINGS_H

namespace vorn {

const char *CurrentFloatFormat(); // validated printf format for printed reals
// Exactly one real conversion (e E f F g G, optional 'l') and nothing else a
// printf could misuse; "%%" allowed.
bool IsValidFloatFormat(const char *Format);
bool FlattenObjects();            // readers flatten list hierarchies
bool PropagateAttrs();            // readers propagate list attributes to elements
bool PolyListCirc();              // readers close vertex lists into rings
bool ReadOneObject();             // readers stop after the first object of a file
// The most bytes a compressed input of CompressedSize bytes (-1: unknown)
// may decompress to.
long long DecompressedLimit(long long CompressedSize);

} // namespace vorn

#endif
