// The function's local data.
#include "KelmoDllNetcom.h"

// The rows give the defaults: "Kelmo", a server, no address, port 5000,
// "Recv. View Updates".
VrnMdlrNetcomLclClass::VrnMdlrNetcomLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrKitData(FI)
{
    BindInOrder(1, &Server, &HostAddress, &Port, &SendObj, &SyncView);
}

VrnMdlrNetcomLclClass::~VrnMdlrNetcomLclClass()
{
    VornFree(HostAddress);
}
