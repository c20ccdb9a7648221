// The function's local data.
#include "KelmoDllNetcom.h"

VrnMdlrNetcomLclClass::VrnMdlrNetcomLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrLclDataClass(FI), HostAddress(VornStrdup("")),
      SyncView("No View Updates;Send View Updates;Recv. View Updates", kNetcomRecvView)
{
    ParamPtr[1] = &Server;
    ParamPtr[2] = &HostAddress;
    ParamPtr[3] = &Port;
    ParamPtr[4] = &SendObj;
    ParamPtr[5] = &SyncView;
}

VrnMdlrNetcomLclClass::~VrnMdlrNetcomLclClass()
{
    VornFree(HostAddress);
}
