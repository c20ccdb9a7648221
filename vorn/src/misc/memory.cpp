// The one allocator shared by the kernel, the program and the plug-ins.
#include "misc.h"

#include <cstdlib>
#include <cstring>

extern "C" {

void *VornMalloc(size_t Size)
{
    // Zero-size requests still return a unique block so that callers can free it.
    void *p = std::malloc(Size == 0 ? 1 : Size);
    if (p == nullptr)
        VornFatalError("VornMalloc: not enough memory\n");
    return p;
}

void *VornRealloc(void *P, size_t /*OldSize*/, size_t NewSize)
{
    void *p = std::realloc(P, NewSize == 0 ? 1 : NewSize);
    if (p == nullptr)
        VornFatalError("VornRealloc: not enough memory\n");
    return p;
}

void VornFree(void *P)
{
    std::free(P);
}

char *VornStrdup(const char *S)
{
    if (S == nullptr)
        return nullptr;
    size_t n = std::strlen(S) + 1;
    char *d = static_cast<char *>(VornMalloc(n));
    if (d != nullptr)
        std::memcpy(d, S, n);
    return d;
}

void *VornMallocCheckNULL(size_t Size)
{
    return VornMalloc(Size);
}

} // extern "C"
