// The group "Netcom": running instances of the program linked over TCP (the
// socket layer, platform/ncom) share objects, views and markers. One
// function, whose panel is the whole interface: Apply opens the session,
// Cancel closes it.
#ifndef KELMO_DLL_NETCOM_H
#define KELMO_DLL_NETCOM_H

#include <atomic>
#include <map>
#include <string>
#include <thread>

#include "KelmoDllExtensions.h"
#include "KelmoDllNetcomBurst.h"
#include "KelmoDllNetcomDecoder.h"
#include "KelmoDllNetcomInbox.h"
#include "KelmoDllNetcomOutbox.h"
#include "VrnMdlrKitData.h"
#include "VrnMdlrHostWords.h"

// The session's state as the panel sees it.
enum class NetcomLink { Closed, Opening, Open };

// The function's local data: the panel's parameters 1 to 5 (0 is the base's
// Name), the pick filters found at the first call, what is received and
// sent, and the reports gathered on the GUI thread.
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
    NetcomLink Link = NetcomLink::Closed;

    KelmoNetcomInbox Inbox;
    KelmoNetcomOutbox Outbox;
    // A client's opening runs here (it may wait for the server); the result
    // is taken by the idle poll.
    std::thread Opener;
    std::atomic<bool> OpenerDone{false};
    std::atomic<int> OpenerResult{0};

    // GUI thread only.
    KelmoNetcomDecoder Decoder;
    KelmoNetcomBurst Dropped, SendFailed;
    std::map<std::string, KelmoNetcomBurst> Lost;                        // by sender
    std::map<std::pair<std::string, std::string>, KelmoNetcomBurst> Refused; // by sender, why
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
// The socket layer's callbacks go to Inbox (null: received texts are ignored).
void NetcomStartReceiving(KelmoNetcomInbox *Inbox);
void NetcomRecvCallBack(const char *Sender, const char *Text, int Length);
void NetcomLogCallBack(const char *Line);
// What the socket layer's threads had to say (notes, drops) and what the
// reader gathered, said on the GUI thread; with All every gathered report
// is said now (the session is closing).
void NetcomFlushNotes(VrnMdlrFuncInfoStruct *FI, VrnMdlrNetcomLclClass &Data, bool All);
void NetcomIdlePoll(void *Data);
void NetcomDrawMarker(VrnMdlrFuncInfoStruct *FI, const double P[3]);
int NetcomMouseCallBack(VrnMdlrMouseEventStruct *Event);

// Sending (KelmoDllNetcom.cpp): queued, sent by the outbox's thread.
bool NetcomSendTag(VrnMdlrNetcomLclClass &Data, const char *Tag);
bool NetcomWriteObject(VrnMdlrFuncInfoStruct *FI, VrnMdlrNetcomLclClass &Data,
                       const VPObjectStruct *Object);
// Ends the session: the opening stopped, the socket layer's threads joined,
// the outbox emptied and stopped, and nothing more received.
void NetcomEndSession(VrnMdlrNetcomLclClass &Data);
// A client's opening has ended: said, and the session used or let go.
void NetcomFinishOpening(VrnMdlrFuncInfoStruct *FI, VrnMdlrNetcomLclClass &Data);
double NetcomNow();

#endif
