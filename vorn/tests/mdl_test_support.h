// Fixtures for the tests of models: two models made one, the faces of the
// second (and its trimming segments) moved over to the first.
#ifndef VORN_TESTS_MDL_TEST_SUPPORT_H
#define VORN_TESTS_MDL_TEST_SUPPORT_H

#include "mdl.h"

namespace vorn_test
{

// The faces of B appended to A's (B's records move over; B is freed). The
// faces are not stitched: an edge the two share stays two trimming segments.
inline MdlModelStruct *JoinModels(MdlModelStruct *A, MdlModelStruct *B)
{
    MdlTrimSrfStruct **faces = &A->TrimSrfList;
    while (*faces != nullptr)
        faces = &(*faces)->Pnext;
    *faces = B->TrimSrfList;
    MdlTrimSegStruct **segs = &A->TrimSegList;
    while (*segs != nullptr)
        segs = &(*segs)->Pnext;
    *segs = B->TrimSegList;
    B->TrimSrfList = nullptr;
    B->TrimSegList = nullptr;
    MdlModelFree(B);
    return A;
}

} // namespace vorn_test

#endif
