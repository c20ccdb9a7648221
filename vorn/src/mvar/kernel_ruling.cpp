// Kernel-based ruled surfaces and trivariates: still to come; their records
// and constructions say so rather than build something else.
#include "mvar.h"

extern "C" {

MvarPlnrKrnlSrfInptStruct *MvarPlnrKrnlSrfInptStructAlloc(void)
{
    VornNotAvailable("MvarPlnrKrnlSrfInptStructAlloc");
    return nullptr;
}

void MvarPlnrKrnlSrfInptStructFree(MvarPlnrKrnlSrfInptStruct *Input)
{
    if (Input != nullptr)
        VornNotAvailable("MvarPlnrKrnlSrfInptStructFree");
}

CagdSrfStruct *MvarCreatePlnrKrnlSrf(const MvarPlnrKrnlSrfInptStruct *, int, VornBType)
{
    VornNotAvailable("MvarCreatePlnrKrnlSrf");
    return nullptr;
}

MvarKrnlTVInptStruct *MvarKrnlTVInptStructAlloc(void)
{
    VornNotAvailable("MvarKrnlTVInptStructAlloc");
    return nullptr;
}

void MvarKrnlTVInptStructFree(MvarKrnlTVInptStruct *Input)
{
    if (Input != nullptr)
        VornNotAvailable("MvarKrnlTVInptStructFree");
}

TrivTVStruct *MvarCreateKrnlTV(const MvarKrnlTVInptStruct *, int, VornBType)
{
    VornNotAvailable("MvarCreateKrnlTV");
    return nullptr;
}

} // extern "C"
