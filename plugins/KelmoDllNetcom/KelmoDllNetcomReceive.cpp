// Receiving: the socket layer's threads only append whole messages to the
// inbox (and note what they could not); the idle poll reads them on the GUI
// thread for a bounded time per call, sender by sender (the decoder), and
// acts on what they complete: an object enters the scene, a view is
// followed, a marker is drawn. What keeps going wrong is said once per burst.
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "KelmoDllNetcom.h"
#include "KelmoDllNetcomView.h"
#include "NCom.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrInsertResult.h"
#include "prim.h"

namespace
{

// Notes kept for the GUI thread; a flood of them is cut.
constexpr size_t kMaxNotes = 100;
// The GUI time one idle call may spend on received messages.
constexpr double kPollSeconds = 0.02;

std::atomic<KelmoNetcomInbox *> ReceivingInbox{nullptr};
std::mutex NotesLock;
std::deque<std::string> Notes;
int NotesCut = 0; // under NotesLock
KelmoNetcomLineBudget NoteLines;
KelmoNetcomBurst NotesCutBurst;

const char *Plural(int Count, const char *One, const char *Many)
{
    return Count == 1 ? One : Many;
}

VPObjectStruct *ParseObject(const std::string &Text, const std::string &Sender)
{
    VPObjectStruct *object = VPStringToObjects(Text.c_str(), Sender.c_str());
    if (object != nullptr && object->Pnext != nullptr) {
        VPFreeObjectList(object->Pnext);
        object->Pnext = nullptr;
    }
    if (object != nullptr)
        KelmoMdlrDllStatusPrintf(KelmoMdlrNetcomFI, 0, "Read object \"%s\".",
                                 object->ObjName != nullptr ? object->ObjName : "None");
    return object;
}

// True when the view was changed.
bool ReceiveView(VrnMdlrFuncInfoStruct *FI, VrnMdlrNetcomLclClass &Data,
                 const KelmoNetcomDecoder::Item &Item)
{
    VPObjectStruct *object = ParseObject(Item.Text, Item.Sender);
    if (object == nullptr || object->ObjType != VP_OBJ_MATRIX) {
        if (object != nullptr)
            VPFreeObject(object);
        KelmoMdlrDllPrintf(FI, 2, "Failed to read MATRIX object.\n");
        return false;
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
        return false;
    }
    double current[16];
    if (KelmoMdlrDllGetViewMat(FI, current) && KelmoNetcomSameMatrix(current, received))
        return false;
    KelmoMdlrDllSetViewMat(FI, received);
    return true;
}

bool ReceiveObject(VrnMdlrFuncInfoStruct *FI, const KelmoNetcomDecoder::Item &Item)
{
    VPObjectStruct *object = ParseObject(Item.Text, Item.Sender);
    if (object == nullptr) {
        KelmoMdlrDllPrintf(FI, 2, "Netcom failed to read VORN object.\n");
        return false;
    }
    // A new scene object under the peer's name (the scene makes it unique):
    // what arrives never overwrites an object of this side.
    FI->Event = VRN_MDLR_EVENT_APPLY;
    VrnMdlrInsertResultAsNamed(FI, object);
    return true;
}

// Acts on what the decoder made of the messages; true when the views need
// drawing again.
bool Act(VrnMdlrFuncInfoStruct *FI, VrnMdlrNetcomLclClass &Data,
         const std::vector<KelmoNetcomDecoder::Item> &Items, double Now)
{
    using Kind = KelmoNetcomDecoder::Kind;
    bool redraw = false;
    for (const KelmoNetcomDecoder::Item &item : Items) {
        switch (item.What) {
        case Kind::Marker:
            NetcomDrawMarker(FI, item.Point);
            redraw = true;
            break;
        case Kind::Object:
            redraw = ReceiveObject(FI, item) || redraw;
            break;
        case Kind::View:
            redraw = ReceiveView(FI, Data, item) || redraw;
            break;
        case Kind::Refused:
            Data.Refused[{item.Sender, item.Text}].Add(Now);
            break;
        case Kind::Lost:
            Data.Lost[item.Sender].Add(Now);
            break;
        }
    }
    return redraw;
}

// The lines of every burst that is due (all of them with All).
void SayBursts(VrnMdlrFuncInfoStruct *FI, VrnMdlrNetcomLclClass &Data, double Now)
{
    if (const int n = Data.Dropped.Due(Now))
        KelmoMdlrDllPrintf(FI, 0, "%d %s dropped: input buffer full.\n", n,
                           Plural(n, "message", "messages"));
    if (const int n = Data.SendFailed.Due(Now))
        KelmoMdlrDllPrintf(FI, 1, "%d %s could not be sent: %s.\n", n,
                           Plural(n, "message", "messages"), NComNetworkLastError());
    for (auto it = Data.Refused.begin(); it != Data.Refused.end();) {
        if (const int n = it->second.Due(Now)) {
            const std::string &sender = it->first.first, &why = it->first.second;
            if (n == 1)
                KelmoMdlrDllPrintf(FI, 1, "Netcom: an object from %s was refused: %s.\n",
                                   sender.c_str(), why.c_str());
            else
                KelmoMdlrDllPrintf(FI, 1, "Netcom: %d objects from %s were refused: %s.\n", n,
                                   sender.c_str(), why.c_str());
        }
        it = it->second.Empty() ? Data.Refused.erase(it) : std::next(it);
    }
    for (auto it = Data.Lost.begin(); it != Data.Lost.end();) {
        if (const int n = it->second.Due(Now))
            KelmoMdlrDllPrintf(FI, 2, "Lost synchronization with %s: %d %s skipped.\n",
                               it->first.c_str(), n, Plural(n, "message", "messages"));
        it = it->second.Empty() ? Data.Lost.erase(it) : std::next(it);
    }
}

} // namespace

void NetcomStartReceiving(KelmoNetcomInbox *Inbox)
{
    ReceivingInbox.store(Inbox);
}

void NetcomRecvCallBack(const char *Sender, const char *Text, int Length)
{
    if (KelmoNetcomInbox *inbox = ReceivingInbox.load())
        inbox->Append(Sender, Text, Length);
}

void NetcomLogCallBack(const char *Line)
{
    std::lock_guard<std::mutex> lock(NotesLock);
    if (Notes.size() < kMaxNotes)
        Notes.emplace_back(Line);
    else
        ++NotesCut;
}

void NetcomFlushNotes(VrnMdlrFuncInfoStruct *FI, VrnMdlrNetcomLclClass &Data, bool All)
{
    // A far future makes every burst due.
    const double now = All ? NetcomNow() + 2 * KelmoNetcomBurst::kLongest : NetcomNow();
    std::deque<std::string> notes;
    {
        std::lock_guard<std::mutex> lock(NotesLock);
        while (!Notes.empty() && (All || NoteLines.Take(now))) {
            notes.push_back(std::move(Notes.front()));
            Notes.pop_front();
        }
        if (All) {
            NotesCut += static_cast<int>(Notes.size());
            Notes.clear();
        }
        NotesCutBurst.Add(now, NotesCut);
        NotesCut = 0;
    }
    for (const std::string &note : notes)
        KelmoMdlrDllPrintf(FI, 0, "%s", note.c_str());
    if (const int n = NotesCutBurst.Due(now))
        KelmoMdlrDllPrintf(FI, 0, "%d more session %s not shown.\n", n,
                           Plural(n, "note was", "notes were"));
    Data.Dropped.Add(now, Data.Inbox.TakeDropped());
    Data.SendFailed.Add(now, Data.Outbox.TakeFailed());
    SayBursts(FI, Data, now);
}

void NetcomIdlePoll(void *)
{
    VrnMdlrFuncInfoStruct *FI = KelmoMdlrNetcomFI;
    VrnMdlrNetcomLclClass *data = NetcomData();
    if (FI == nullptr || data == nullptr)
        return;
    NetcomFinishOpening(FI, *data);
    const double start = NetcomNow();
    std::vector<KelmoNetcomDecoder::Item> items;
    KelmoNetcomMessage message;
    bool redraw = false;
    while (NetcomNow() - start < kPollSeconds && data->Inbox.Take(message)) {
        items.clear();
        data->Decoder.Read(message, start, items);
        redraw = Act(FI, *data, items, start) || redraw;
    }
    items.clear();
    data->Decoder.Expire(start, items);
    redraw = Act(FI, *data, items, start) || redraw;
    NetcomFlushNotes(FI, *data, false);
    if (redraw)
        KelmoMdlrDllRedrawScreen(FI);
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
}

int NetcomMouseCallBack(VrnMdlrMouseEventStruct *Event)
{
    if ((Event->Modifiers & VRN_MDLR_MOD_CTRL) == 0)
        return 0;
    auto *FI = static_cast<VrnMdlrFuncInfoStruct *>(Event->Data);
    if (Event->Type != VRN_MDLR_MOUSE_LEFT_DOWN)
        return 1;
    auto *data = dynamic_cast<VrnMdlrNetcomLclClass *>(FI->LclData());
    if (data != nullptr && data->Link == NetcomLink::Open) {
        data->Outbox.QueueSync();
        if (NetcomSendTag(*data, "KelmoCL"))
            NetcomSendTag(*data, KelmoNetcomMarkerText(Event->Coord).c_str());
    }
    NetcomDrawMarker(FI, Event->Coord);
    KelmoMdlrDllRedrawScreen(FI);
    return 1;
}
