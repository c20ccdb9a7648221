// The function's local data.
#include "KelmoDllNetcom.h"

// The rows give the defaults: "Kelmo", a server, no address, port 5000,
// "Recv. View Updates".
VrnMdlrNetcomLclClass::VrnMdlrNetcomLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrKitData(FI)
{
    Bind(1, &Server);
    Bind(2, &HostAddress);
    Bind(3, &Port);
    Bind(4, &SendObj);
    Bind(5, &SyncView);
}

VrnMdlrNetcomLclClass::~VrnMdlrNetcomLclClass()
{
    VornFree(HostAddress);
}
