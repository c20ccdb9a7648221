// The one holder of a kernel object a plug-in owns for a while: freed with
// the kernel's own free function unless released (handed to the program or
// another owner).
#ifndef VRN_MDLR_OWNED_H
#define VRN_MDLR_OWNED_H

#include <memory>

#include "cagd.h"
#include "triv.h"
#include "vp.h"

struct VrnMdlrKernelFree {
    void operator()(VPObjectStruct *Obj) const { VPFreeObject(Obj); }
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFreeList(Crv); }
    void operator()(CagdSrfStruct *Srf) const { CagdSrfFreeList(Srf); }
    void operator()(TrivTVStruct *TV) const { TrivTVFreeList(TV); }
};

template <class Kernel> using VrnMdlrOwned = std::unique_ptr<Kernel, VrnMdlrKernelFree>;
using VrnMdlrOwnedObj = VrnMdlrOwned<VPObjectStruct>;

#endif
