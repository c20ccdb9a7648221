// The function's local data.
#include "KelmoDllNetcom.h"

#include "NCom.h"

// The rows give the defaults: "Kelmo", a server, no address, port 5000,
// "Recv. View Updates".
VrnMdlrNetcomLclClass::VrnMdlrNetcomLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrKitData(FI),
      Outbox([](const std::string &Text) { return NComSendMessage(Text.c_str()) != -1; },
             [] { return NComSyncClients() != -1; })
{
    BindInOrder(1, &Server, &HostAddress, &Port, &SendObj, &SyncView);
}

VrnMdlrNetcomLclClass::~VrnMdlrNetcomLclClass()
{
    // Cancel has ended the session already; without it, no thread of the
    // session may outlive the inbox.
    if (Link != NetcomLink::Closed)
        NetcomEndSession(*this);
    VornFree(HostAddress);
}
