// The group "Netcom": running instances of the program linked over TCP (the
// socket layer, platform/ncom) share objects, views and markers. One
// function, whose panel is the whole interface: Apply opens the session,
// Cancel closes it.
#ifndef KELMO_DLL_NETCOM_H
#define KELMO_DLL_NETCOM_H

#include "KelmoDllExtensions.h"
#include "KelmoDllNetcomRing.h"
#include "VrnMdlrKitData.h"
#include "VrnMdlrHostWords.h"

// The function's local data: the panel's parameters 1 to 5 (0 is the base's
// Name), the pick filters found at the first call and the receive ring.
class VrnMdlrNetcomLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrNetcomLclClass(const VrnMdlrFuncInfoStruct *FI);
    ~VrnMdlrNetcomLclClass() override;

    int Server = 0;
    char *HostAddress = nullptr;
    int Port = 0;
    VrnMdlrObjParamStruct SendObj;
    VrnMdlrOptionsParamStruct SyncView;
    int OldGeomPickMask = VRN_MDLR_PICK_DEFAULT_GEOM;
    int OldKelmoPickMask = VRN_MDLR_PICK_DEFAULT_KIND;
    int ConnectionActive = 0;
    KelmoNetcomRing ReadBuf;
};

// View sharing choices of parameter 5.
enum { kNetcomNoView = 0, kNetcomSendView = 1, kNetcomRecvView = 2 };

// The handler of VRN_MDLR_NET_COM.
void KelmoMdlrNetcom(VrnMdlrFuncInfoStruct *FI);

// The call record of the handler's latest call while its panel is open (null
// after Cancel); the GUI thread's way to the local data and the services.
extern VrnMdlrFuncInfoStruct *KelmoMdlrNetcomFI;
VrnMdlrNetcomLclClass *NetcomData();

// Receiving (KelmoDllNetcomReceive.cpp).
// The socket layer's callbacks go to Ring (null: received texts are ignored).
void NetcomStartReceiving(KelmoNetcomRing *Ring);
void NetcomRecvCallBack(const char *Text, int Length);
void NetcomLogCallBack(const char *Line);
// What the socket layer's threads had to say (dropped texts, joins), said on
// the GUI thread.
void NetcomFlushNotes(VrnMdlrFuncInfoStruct *FI);
void NetcomIdlePoll(void *Data);
VPObjectStruct *NetcomReadObject();
void NetcomDrawMarker(VrnMdlrFuncInfoStruct *FI, const double P[3]);
int NetcomMouseCallBack(VrnMdlrMouseEventStruct *Event);

// Sending (KelmoDllNetcom.cpp).
bool NetcomSendTag(VrnMdlrFuncInfoStruct *FI, const char *Tag);
bool NetcomWriteObject(VrnMdlrFuncInfoStruct *FI, const VPObjectStruct *Object);

#endif
