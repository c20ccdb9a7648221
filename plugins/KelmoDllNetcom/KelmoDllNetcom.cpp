// The handler: the panel's events, opening and closing the session, and
// sending objects and views. What is sent is queued on the outbox: the GUI
// thread never waits for a peer's answer.
#include "KelmoDllNetcom.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "KelmoDllNetcomView.h"
#include "VrnMdlrFrameData.h"
#include "NCom.h"
#include "VrnMdlrHostWords.h"
#include "vp_callback_io.h"

VrnMdlrFuncInfoStruct *KelmoMdlrNetcomFI = nullptr;

namespace
{

KelmoNetcomViewThrottle ViewThrottle;
int ViewCounter = 1;

// The outbox an object is being written to (GUI thread, during the write).
KelmoNetcomOutbox *WritingTo = nullptr;

VornBType NetcomWriteBlock(int, const char *Block, int)
{
    return WritingTo != nullptr && WritingTo->Queue(Block) ? TRUE : FALSE;
}

void SaySessionReady(VrnMdlrFuncInfoStruct *FI, VrnMdlrNetcomLclClass &Data)
{
    Data.Link = NetcomLink::Open;
    Data.Outbox.Start();
    KelmoMdlrDllPrintf(FI, 0, Data.Server != 0 ? "Server is ready.\n" : "Connected to server.\n");
}

void SayOpenFailed(VrnMdlrFuncInfoStruct *FI, VrnMdlrNetcomLclClass &Data)
{
    // Taken first: ending the session sets an error of its own.
    const std::string why = NComNetworkLastError();
    NetcomEndSession(Data);
    KelmoMdlrDllRegisterIdleFunc(FI, NetcomIdlePoll, true, nullptr);
    KelmoMdlrDllPrintf(FI, 1, "Failed in open connection. NComNetworkLastError is %s.\n",
                       why.c_str());
    KelmoMdlrDllStatusPrintf(FI, 0, "%s", why.c_str());
}

// The server opens at once (it only binds and listens); a client's opening
// may wait for the server, so it runs on a thread and the idle poll finishes
// it.
void NetcomOpenConnection(VrnMdlrFuncInfoStruct *FI, VrnMdlrNetcomLclClass &Data,
                          const char *Name)
{
    const bool server = Data.Server != 0;
    KelmoMdlrDllPrintf(FI, 0,
                       "Waiting for the session to start as %s (Unique Name = %s, IP = %s, Port "
                       "= %d)...\n",
                       server ? "Server" : "Client", Name, Data.HostAddress, Data.Port);
    // The inbox takes what arrives from the moment the session exists.
    NetcomStartReceiving(&Data.Inbox);
    NComSetRecvFromCallBack(NetcomRecvCallBack);
    NComSetLogCallBack(NetcomLogCallBack);
    Data.Link = NetcomLink::Opening;
    KelmoMdlrDllRegisterIdleFunc(FI, NetcomIdlePoll, false, nullptr);
    if (server) {
        if (NComOpenConnectionForApp(Name, Data.HostAddress, Data.Port, "Master") == -1)
            SayOpenFailed(FI, Data);
        else
            SaySessionReady(FI, Data);
        return;
    }
    Data.OpenerDone.store(false);
    Data.Opener = std::thread([&Data, name = std::string(Name), address = std::string(Data.HostAddress),
                               port = Data.Port] {
        Data.OpenerResult.store(
            NComOpenConnectionForApp(name.c_str(), address.c_str(), port, "Client"));
        Data.OpenerDone.store(true);
    });
}

void NetcomOpening(VrnMdlrFuncInfoStruct *FI, VrnMdlrNetcomLclClass &Data)
{
    if (Data.HostAddress == nullptr || Data.HostAddress[0] == '\0') {
        char self[NComAddressBufferSize] = {};
        NComGetSelfIPAddress(self);
        VornFree(Data.HostAddress);
        Data.HostAddress = VornStrdup(self);
        KelmoMdlrDllStatusPrintf(FI, 0, "Using self IP address \"%s\".", self);
    }
    const char *name = Data.GetName();
    if (name == nullptr || name[0] == '\0') {
        KelmoMdlrDllStatusPrintf(FI, 0, "Invalid this name.");
        return;
    }
    NetcomOpenConnection(FI, Data, name);
}

void NetcomCloseConnection(VrnMdlrFuncInfoStruct *FI, VrnMdlrNetcomLclClass &Data)
{
    NetcomEndSession(Data);
    NetcomFlushNotes(FI, Data, true);
    KelmoMdlrDllRegisterIdleFunc(FI, NetcomIdlePoll, true, nullptr);
}

void NetcomSendObject(VrnMdlrFuncInfoStruct *FI, VrnMdlrNetcomLclClass &Data)
{
    if (Data.Link != NetcomLink::Open) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Activate the connection first");
        return;
    }
    if (!KelmoMdlrDllGetInputParameter(FI, 4, &Data.SendObj, 0) || Data.SendObj.Obj == nullptr)
        return;
    Data.Outbox.QueueSync();
    if (NetcomSendTag(Data, "KelmoOT"))
        NetcomWriteObject(FI, Data, static_cast<const VPObjectStruct *>(Data.SendObj.Obj));
}

void NetcomSendView(VrnMdlrFuncInfoStruct *FI, VrnMdlrNetcomLclClass &Data)
{
    if (Data.Link != NetcomLink::Open)
        return;
    double m[16];
    if (!KelmoMdlrDllGetViewMat(FI, m))
        return;
    KelmoMdlrDllGetInputParameter(FI, 5, &Data.SyncView, 0);
    if (Data.SyncView.Selected != kNetcomSendView || !ViewThrottle.Due())
        return;
    Data.Outbox.QueueSync();
    if (!NetcomSendTag(Data, "KelmoMG")) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to write.");
        return;
    }
    char name[32];
    std::snprintf(name, sizeof(name), "NComMat%d", ViewCounter++);
    VornHmgnMatType mat;
    for (int i = 0; i < 16; ++i)
        mat[i / 4][i % 4] = m[i];
    VPObjectStruct *object = VPGenMatObject(name, mat, nullptr);
    NetcomWriteObject(FI, Data, object);
    VPFreeObject(object);
    KelmoMdlrDllStatusPrintf(FI, 0, "Sent view %s", name);
}

} // namespace

VrnMdlrNetcomLclClass *NetcomData()
{
    if (KelmoMdlrNetcomFI == nullptr)
        return nullptr;
    return dynamic_cast<VrnMdlrNetcomLclClass *>(KelmoMdlrNetcomFI->LclData());
}

double NetcomNow()
{
    return KelmoNetcomViewThrottle::SteadySeconds();
}

void NetcomEndSession(VrnMdlrNetcomLclClass &Data)
{
    // A client still opening is stopped: closing raises the stop flag its
    // waits watch (asked again until the opening has begun and seen it).
    if (Data.Opener.joinable()) {
        while (!Data.OpenerDone.load()) {
            NComCloseConnection();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        Data.Opener.join();
    }
    // The socket layer's threads are joined before NComCloseConnection
    // returns, and the outbox's send then fails at once.
    NComCloseConnection();
    Data.Outbox.Stop();
    NComSetRecvFromCallBack(nullptr);
    NComSetLogCallBack(nullptr);
    NetcomStartReceiving(nullptr);
    Data.Link = NetcomLink::Closed;
}

void NetcomFinishOpening(VrnMdlrFuncInfoStruct *FI, VrnMdlrNetcomLclClass &Data)
{
    if (Data.Link != NetcomLink::Opening || !Data.OpenerDone.load())
        return;
    Data.Opener.join();
    if (Data.OpenerResult.load() == -1)
        SayOpenFailed(FI, Data);
    else
        SaySessionReady(FI, Data);
}

bool NetcomSendTag(VrnMdlrNetcomLclClass &Data, const char *Tag)
{
    return Data.Outbox.Queue(Tag);
}

bool NetcomWriteObject(VrnMdlrFuncInfoStruct *FI, VrnMdlrNetcomLclClass &Data,
                       const VPObjectStruct *Object)
{
    const int stream = VPOpenStreamFromCallBackIO(nullptr, NetcomWriteBlock, 2, TRUE, FALSE);
    if (stream < 0)
        return false;
    WritingTo = &Data.Outbox;
    VPPutObjectToHandler(stream, Object);
    const char *name = Object->ObjName;
    KelmoMdlrDllStatusPrintf(FI, 0, "Wrote object \"%s\".", name != nullptr ? name : "None");
    VPCloseStream(stream, TRUE);
    WritingTo = nullptr;
    return true;
}

void KelmoMdlrNetcom(VrnMdlrFuncInfoStruct *FI)
{
    KelmoMdlrNetcomFI = FI;
    // The panel's values are read at every call: the panel shows the local
    // data again after each run.
    auto *data = VrnMdlrFrameData<VrnMdlrNetcomLclClass>(FI, VrnMdlrFrame::Read);
    if (data == nullptr)
        return;
    if (FI->Event == VRN_MDLR_EVENT_CANCEL) {
        if (data->Link != NetcomLink::Closed)
            NetcomCloseConnection(FI, *data);
        KelmoMdlrDllPickGeomObjTypeMask(FI, data->OldGeomPickMask);
        KelmoMdlrDllPickKelmoObjTypeMask(FI, data->OldKelmoPickMask);
        KelmoMdlrNetcomFI = nullptr;
        return;
    }
    if (FI->RunCount == 0) {
        KelmoMdlrDllPushMouseEventFunc(FI, NetcomMouseCallBack, VRN_MDLR_MOUSE_EVENT_MASK,
                                       VRN_MDLR_MOD_CTRL, FI);
        data->OldGeomPickMask = KelmoMdlrDllPickGeomObjTypeMask(FI, VRN_MDLR_PICK_QUERY_GEOM);
        data->OldKelmoPickMask = KelmoMdlrDllPickKelmoObjTypeMask(FI, VRN_MDLR_PICK_QUERY_KIND);
        KelmoMdlrDllPickKelmoObjTypeMask(FI, data->OldKelmoPickMask | VRN_MDLR_KIND_TEMPORARY);
    }
    if (FI->IntermediateWidgetMajor == 4)
        NetcomSendObject(FI, *data);
    if (FI->Event == VRN_MDLR_EVENT_QUIET)
        NetcomSendView(FI, *data);
    else if (FI->Event == VRN_MDLR_EVENT_APPLY && data->Link == NetcomLink::Closed)
        NetcomOpening(FI, *data);
}
