// Receiving: the socket layer's threads only append to the ring (and note
// what they could not); the idle poll decodes one message group per call on
// the GUI thread: "KelmoOT" an object, "KelmoMG" a view, "KelmoCL" a marker.
#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>

#include "KelmoDllNetcom.h"
#include "KelmoDllNetcomView.h"
#include "NCom.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrInsertResult.h"
#include "prim.h"
#include "vp_callback_io.h"

namespace
{

constexpr size_t kTagLength = 7; // "Kelmo" and two letters
constexpr const char *kTagPrefix = "Kelmo";
// The reader's wait for a character: 1 ms at a time, about 10 seconds.
constexpr int kReadWaits = 10002;
// Notes kept for the GUI thread; a flood of them is cut.
constexpr size_t kMaxNotes = 100;

std::atomic<KelmoNetcomRing *> ReceivingRing{nullptr};
std::mutex NotesLock;
std::deque<std::string> Notes;
std::atomic<int> DroppedTexts{0};

KelmoNetcomRing *GuiRing()
{
    VrnMdlrNetcomLclClass *data = NetcomData();
    return data != nullptr ? &data->ReadBuf : nullptr;
}

int NetcomReadChar()
{
    KelmoNetcomRing *ring = GuiRing();
    if (ring == nullptr)
        return 0;
    for (int waits = 0; ring->Length() == 0; ++waits) {
        if (waits + 1 == kReadWaits) {
            KelmoMdlrDllPrintf(KelmoMdlrNetcomFI, 1,
                               "Failed to read character; timed out after 10 seconds.\n");
            return 0;
        }
        VornSleep(1);
    }
    const int c = ring->TakeChar();
    return c < 0 ? 0 : static_cast<signed char>(c);
}

// The next whole message, waited for as a character is.
std::string NetcomReadMessage(KelmoNetcomRing &Ring, size_t Max)
{
    for (int waits = 0; Ring.Length() == 0 && waits < kReadWaits; ++waits)
        VornSleep(1);
    return Ring.TakeMessage(Max);
}

void ReceiveView(VrnMdlrFuncInfoStruct *FI, VrnMdlrNetcomLclClass &Data)
{
    VPObjectStruct *object = NetcomReadObject();
    if (object == nullptr || object->ObjType != VP_OBJ_MATRIX) {
        if (object != nullptr)
            VPFreeObject(object);
        KelmoMdlrDllPrintf(FI, 2, "Failed to read MATRIX object.\n");
        return;
    }
    KelmoMdlrDllStatusPrintf(FI, 0, "Received view %s",
                             object->ObjName != nullptr ? object->ObjName : "");
    double received[16];
    for (int i = 0; i < 16; ++i)
        received[i] = (*object->U.Mat)[i / 4][i % 4];
    VPFreeObject(object);
    KelmoMdlrDllGetInputParameter(FI, 5, &Data.SyncView, 0);
    if (Data.SyncView.Selected != kNetcomRecvView) {
        KelmoMdlrDllStatusPrintf(
            FI, 0, "View was ignored (enable view receiving to follow peer views).");
        return;
    }
    double current[16];
    if (KelmoMdlrDllGetViewMat(FI, current) && KelmoNetcomSameMatrix(current, received))
        return;
    KelmoMdlrDllSetViewMat(FI, received);
    KelmoMdlrDllRedrawScreen(FI);
}

void ReceiveObject(VrnMdlrFuncInfoStruct *FI)
{
    VPObjectStruct *object = NetcomReadObject();
    if (object == nullptr) {
        KelmoMdlrDllPrintf(FI, 2, "Netcom failed to read VORN object.\n");
        return;
    }
    // A new scene object under the peer's name (the scene makes it unique):
    // what arrives never overwrites an object of this side.
    FI->Event = VRN_MDLR_EVENT_APPLY;
    VrnMdlrInsertResultAsNamed(FI, object);
    KelmoMdlrDllRedrawScreen(FI);
}

} // namespace

void NetcomStartReceiving(KelmoNetcomRing *Ring)
{
    ReceivingRing.store(Ring);
}

void NetcomRecvCallBack(const char *Text, int Length)
{
    KelmoNetcomRing *ring = ReceivingRing.load();
    if (ring != nullptr && !ring->Append(Text, Length))
        ++DroppedTexts;
}

void NetcomLogCallBack(const char *Line)
{
    std::lock_guard<std::mutex> lock(NotesLock);
    if (Notes.size() < kMaxNotes)
        Notes.emplace_back(Line);
}

void NetcomFlushNotes(VrnMdlrFuncInfoStruct *FI)
{
    for (int dropped = DroppedTexts.exchange(0); dropped > 0; --dropped)
        KelmoMdlrDllPrintf(FI, 0, "Failed to read new data - input buffer full.\n");
    std::deque<std::string> notes;
    {
        std::lock_guard<std::mutex> lock(NotesLock);
        notes.swap(Notes);
    }
    for (const std::string &note : notes)
        KelmoMdlrDllPrintf(FI, 0, "%s", note.c_str());
}

VPObjectStruct *NetcomReadObject()
{
    const int stream = VPOpenStreamFromCallBackIO(NetcomReadChar, nullptr, 2, TRUE, FALSE);
    if (stream < 0)
        return nullptr;
    const VornBType previous = VPSetReadOneObject(TRUE);
    VPObjectStruct *object = VPGetObjects(stream);
    VPSetReadOneObject(previous);
    VPCloseStream(stream, TRUE);
    if (object != nullptr)
        KelmoMdlrDllStatusPrintf(KelmoMdlrNetcomFI, 0, "Read object \"%s\".",
                                 object->ObjName != nullptr ? object->ObjName : "None");
    return object;
}

void NetcomIdlePoll(void *)
{
    VrnMdlrFuncInfoStruct *FI = KelmoMdlrNetcomFI;
    VrnMdlrNetcomLclClass *data = NetcomData();
    if (FI == nullptr || data == nullptr)
        return;
    NetcomFlushNotes(FI);
    KelmoNetcomRing &ring = data->ReadBuf;
    // An object's text may end in a line break after its last bracket.
    ring.SkipBlanks();
    if (ring.Length() == 0)
        return;
    // Tags are whole messages: anything else at the read position is
    // dropped message by message.
    const std::string tag = ring.TakeMessage(kTagLength + 1);
    if (tag.size() != kTagLength || tag.compare(0, std::strlen(kTagPrefix), kTagPrefix) != 0) {
        KelmoMdlrDllPrintf(FI, 2, "Lost synchronization.\n");
        return;
    }
    switch (tag[std::strlen(kTagPrefix)]) {
    case 'C': {
        double p[3];
        if (KelmoNetcomReadMarker(NetcomReadMessage(ring, 256), p))
            NetcomDrawMarker(FI, p);
        break;
    }
    case 'M':
        ReceiveView(FI, *data);
        break;
    case 'O':
        ReceiveObject(FI);
        break;
    default:
        KelmoMdlrDllPrintf(FI, 2, "Lost synchronization.\n");
    }
}

void NetcomDrawMarker(VrnMdlrFuncInfoStruct *FI, const double P[3])
{
    // Apex at P: the base a quarter above it, the axis pointing down.
    const VornVecType base = {P[0], P[1], P[2] + 0.25};
    const VornVecType axis = {0, 0, -0.25};
    VPObjectStruct *cone = PrimGenCONEObject(base, axis, 0.03, 1);
    if (cone == nullptr)
        return;
    KelmoMdlrDllAddTempDisplayObject(FI, cone, true, 2, 1, true);
    KelmoMdlrDllRedrawScreen(FI);
}

int NetcomMouseCallBack(VrnMdlrMouseEventStruct *Event)
{
    if ((Event->Modifiers & VRN_MDLR_MOD_CTRL) == 0)
        return 0;
    auto *FI = static_cast<VrnMdlrFuncInfoStruct *>(Event->Data);
    if (Event->Type != VRN_MDLR_MOUSE_LEFT_DOWN)
        return 1;
    VrnMdlrNetcomLclClass *data = dynamic_cast<VrnMdlrNetcomLclClass *>(FI->LclData());
    if (data != nullptr && data->ConnectionActive) {
        NComSyncClients();
        if (NetcomSendTag(FI, "KelmoCL"))
            NetcomSendTag(FI, KelmoNetcomMarkerText(Event->Coord).c_str());
    }
    NetcomDrawMarker(FI, Event->Coord);
    return 1;
}
