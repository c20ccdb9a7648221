// Applications of the solver still to be written: each reports that it is
// not available and fails.
#include "mvar.h"
#include "symb.h"
#include "user.h"

extern "C" {

UserCrvArngmntStruct *UserCrvArngmnt(int, UserCrvArngmntStruct *, void *[5])
{
    VornNotAvailable("UserCrvArngmnt");
    return nullptr;
}

void UserCrvArngmntFree(UserCrvArngmntStruct *)
{
}

} // extern "C"
