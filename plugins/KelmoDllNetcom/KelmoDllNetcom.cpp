// The handler: the panel's events, opening and closing the session, and
// sending objects and views.
#include "KelmoDllNetcom.h"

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

VornBType NetcomWriteBlock(int, const char *Block, int)
{
    return NComSendMessage(Block) != -1 ? TRUE : FALSE;
}

bool NetcomOpenConnection(VrnMdlrFuncInfoStruct *FI, VrnMdlrNetcomLclClass &Data,
                          const char *Name)
{
    const bool server = Data.Server != 0;
    KelmoMdlrDllPrintf(FI, 0,
                       "Waiting for the session to start as %s (Unique Name = %s, IP = %s, Port "
                       "= %d)...\n",
                       server ? "Server" : "Client", Name, Data.HostAddress, Data.Port);
    // The ring takes what arrives from the moment the session exists.
    NetcomStartReceiving(&Data.ReadBuf);
    NComSetRecvCallBack(NetcomRecvCallBack);
    NComSetLogCallBack(NetcomLogCallBack);
    if (NComOpenConnectionForApp(Name, Data.HostAddress, Data.Port,
                                 server ? "Master" : "Client") == -1) {
        NetcomStartReceiving(nullptr);
        KelmoMdlrDllPrintf(FI, 1, "Failed in open connection. NComNetworkLastError is %s.\n",
                           NComNetworkLastError());
        return false;
    }
    KelmoMdlrDllPrintf(FI, 0, server ? "Server is ready.\n" : "Connected to server.\n");
    KelmoMdlrDllRegisterIdleFunc(FI, NetcomIdlePoll, false, nullptr);
    return true;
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
    if (NetcomOpenConnection(FI, Data, name))
        Data.ConnectionActive = 1;
    else
        KelmoMdlrDllStatusPrintf(FI, 0, "%s", NComNetworkLastError());
}

// Joins the socket layer's threads before it returns: no callback touches
// the ring once the host frees the local data.
void NetcomCloseConnection(VrnMdlrFuncInfoStruct *FI, VrnMdlrNetcomLclClass &Data)
{
    NComCloseConnection();
    NComSetRecvCallBack(nullptr);
    NComSetLogCallBack(nullptr);
    NetcomStartReceiving(nullptr);
    NetcomFlushNotes(FI);
    KelmoMdlrDllRegisterIdleFunc(FI, NetcomIdlePoll, true, nullptr);
    Data.ConnectionActive = 0;
}

void NetcomSendObject(VrnMdlrFuncInfoStruct *FI, VrnMdlrNetcomLclClass &Data)
{
    if (!Data.ConnectionActive) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Activate the connection first");
        return;
    }
    if (!KelmoMdlrDllGetInputParameter(FI, 4, &Data.SendObj, 0) || Data.SendObj.Obj == nullptr)
        return;
    NComSyncClients();
    if (NetcomSendTag(FI, "KelmoOT"))
        NetcomWriteObject(FI, static_cast<const VPObjectStruct *>(Data.SendObj.Obj));
}

void NetcomSendView(VrnMdlrFuncInfoStruct *FI, VrnMdlrNetcomLclClass &Data)
{
    if (!Data.ConnectionActive)
        return;
    double m[16];
    if (!KelmoMdlrDllGetViewMat(FI, m))
        return;
    KelmoMdlrDllGetInputParameter(FI, 5, &Data.SyncView, 0);
    if (Data.SyncView.Selected != kNetcomSendView || !ViewThrottle.Due())
        return;
    NComSyncClients();
    if (!NetcomSendTag(FI, "KelmoMG"))
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to write.");
    char name[32];
    std::snprintf(name, sizeof(name), "NComMat%d", ViewCounter++);
    VornHmgnMatType mat;
    for (int i = 0; i < 16; ++i)
        mat[i / 4][i % 4] = m[i];
    VPObjectStruct *object = VPGenMatObject(name, mat, nullptr);
    NetcomWriteObject(FI, object);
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

bool NetcomSendTag(VrnMdlrFuncInfoStruct *, const char *Tag)
{
    return NComSendMessage(Tag) != -1;
}

bool NetcomWriteObject(VrnMdlrFuncInfoStruct *FI, const VPObjectStruct *Object)
{
    const int stream = VPOpenStreamFromCallBackIO(nullptr, NetcomWriteBlock, 2, TRUE, FALSE);
    if (stream < 0)
        return false;
    VPPutObjectToHandler(stream, Object);
    const char *name = Object->ObjName;
    KelmoMdlrDllStatusPrintf(FI, 0, "Wrote object \"%s\".", name != nullptr ? name : "None");
    VPCloseStream(stream, TRUE);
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
        if (data->ConnectionActive)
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
    else if (FI->Event == VRN_MDLR_EVENT_APPLY && !data->ConnectionActive)
        NetcomOpening(FI, *data);
}
