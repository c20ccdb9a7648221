// The operations of the socket layer, the error texts and the callbacks.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "NComLocalAddress.h"
#include "NComProtocol.h"
#include "NComSession.h"

namespace ncom {

namespace {

// One code for the whole process, set by the callers' threads and by the session's own. Success
// does not reset it, so it tells something only after a call has returned -1.
std::atomic<int> LastError{NCOM_ERR_SUCCESS};
// The callbacks are atomic because the application may replace them while session threads read
// them. Null means none is set. They are not part of the session, so they stay in place when it
// ends.
std::atomic<NComRecvCallBackType> RecvCallBack{nullptr};
std::atomic<NComRecvFromCallBackType> RecvFromCallBack{nullptr};
std::atomic<NComLogCallBackType> LogCallBack{nullptr};

// The texts are string literals, so the pointer handed out by NComNetworkLastError stays valid and
// needs no freeing.
const char *ErrorText(int Code)
{
    switch (Code) {
    case 0:
        return "NCom: NULL parameter was detected. Verify the parameters to the function";
    case 1:
        return "NCom: Illegal parameter was detected. Verify the parameters to the function";
    case 2:
        return "NCom: Connection failed because there are too much users in the system";
    case 3:
        return "NCom: Connection failed as two identical names for different client/server were "
               "detected";
    case 4:
        return "NCom: Failed to sync with master. Master didn't receive sync message from client";
    case 5:
        return "NCom: Master is out of memory ! We cannot connect.";
    case 6:
        return "NCom: Cannot allocate because we are out of memory";
    case 7:
        return "NCom: Use NComOpenConnectionForApp with return status NCOM_SUCCESS, before using "
               "this function";
    case 8:
        return "NCom: Cannot send messages to others because we are in read only mode";
    case 9:
        return "NCom: only master is authorized to call this function";
    case 10:
        return "NCom: User name parameter is wrong. user is not in the system";
    case 11:
        return "NCom: Socket creation failed";
    case 12:
        return "NCom: Connection failed. Verify master's port/ip. In case you are master, verify "
               "you can accept connections through firewall(s)";
    case 13:
        return "NCom: Connection failed. Master cannot listen on this socket";
    case 14:
        return "NCom: Bind failed. port you are trying to open is being already used by another "
               "application";
    case 15:
        return "NCom: Thread creation failed";
    case 16:
        return "NCom: We failed to send our data. Check if the connection or socket is still exist";
    case 17:
        return "NCom: SUCCESS";
    default:
        return "Unknown ERROR";
    }
}

int Fail(int Code)
{
    // Returns -1 so that a caller can set the code and leave in one statement.
    SetError(Code);
    return -1;
}

// The mode of the session, or -1 with error 7 when there is none.
int CurrentMode(Session &S)
{
    // The lock is let go on return, so the session may end right after. Callers therefore look
    // again at what they use, as NComSendMessage does with S.Send.
    std::lock_guard<std::mutex> lock(S.Lock);
    return S.Mode == kNoSession ? Fail(NCOM_ERR_NO_SESSION) : S.Mode;
}

// Ends the session: the stop flag, a parting word to the peers, the sockets
// shut down and every thread joined. The sockets close when the last holder
// lets go.
void EndSession(Session &S)
{
    // Everything is moved out of the session under the lock and then ended without it. The workers
    // take S.Lock themselves, in DropPeer for example, so joining them while holding it would
    // deadlock.
    std::vector<Worker> workers;
    std::array<PeerPtr, NComMaxClients> slots;
    ConnectionPtr send, receive, listener;
    {
        std::lock_guard<std::mutex> lock(S.Lock);
        // Set under the lock on purpose: Handshake and StartClient test Stop under the same lock
        // before they start a worker, so they add none after the swap below.
        S.Stop.store(true);
        S.Mode = kNoSession;
        S.ReadOnly = false;
        S.SpeakerName.clear();
        workers.swap(S.Workers);
        slots.swap(S.Slots);
        S.Slots.fill(nullptr);
        send = std::move(S.Send);
        receive = std::move(S.Receive);
        listener = std::move(S.Listener);
        S.Send = S.Receive = S.Listener = nullptr;
    }
    // The parting words go out before any shutdown, as nothing can be sent afterwards. A client
    // uses its first connection, which the master's Relay reads; the master uses each client's
    // second, which the client's Receive reads.
    if (send != nullptr)
        SendParting(*send, kClosing);
    for (const PeerPtr &p : slots) {
        if (p != nullptr && p->Second != nullptr)
            SendParting(*p->Second, kClosing);
    }
    for (const ConnectionPtr &c : {send, receive, listener}) {
        if (c != nullptr)
            c->Shutdown();
    }
    for (const PeerPtr &p : slots) {
        if (p == nullptr)
            continue;
        // Marks the peer as gone and empties its queue, which wakes its Forward thread and any
        // Broadcast waiting for room, so the joins below need not wait out their time-outs.
        EndForwarding(*p);
        // First needs no null check, since Handshake sets it before the peer gets a slot. Second
        // stays null until the client's second greeting has come.
        p->First->Shutdown();
        if (p->Second != nullptr)
            p->Second->Shutdown();
    }
    // A thread cannot join itself, so the worker that runs a callback which closes the session has
    // to be told apart from the others.
    const std::thread::id self = std::this_thread::get_id();
    for (Worker &w : workers) {
        if (w.Thread.get_id() == self)
            w.Thread.detach(); // closed from a callback: this thread ends on return
        else if (w.Thread.joinable())
            w.Thread.join();
    }
}

} // namespace

Session &TheSession()
{
    // Built on first use; the language makes that initialisation happen once even when several
    // threads arrive together.
    static Session session;
    return session;
}

void SetError(int Code)
{
    LastError.store(Code);
}

void Log(const char *Format, ...)
{
    // Read once, so the pointer tested is the one called even if another thread replaces the
    // callback in between.
    const NComLogCallBackType log = LogCallBack.load();
    if (log == nullptr)
        return;
    // A longer line is cut to 511 characters and still ends in a NUL. The buffer lives only for
    // the call, so a callback that keeps the line must copy it.
    char line[512];
    va_list args;
    va_start(args, Format);
    std::vsnprintf(line, sizeof(line), Format, args);
    va_end(args);
    log(line);
}

void Deliver(const std::string &Sender, const char *Text, size_t Length)
{
    // Both callbacks run here, on the session thread that read the message. Relay and Receive
    // acknowledge only after this returns, so a slow callback keeps the sender waiting. The cast
    // to int cannot overflow, as messages are at most 100000 bytes.
    if (const NComRecvCallBackType callBack = RecvCallBack.load())
        callBack(Text, static_cast<int>(Length));
    if (const NComRecvFromCallBackType callBack = RecvFromCallBack.load())
        callBack(Sender.c_str(), Text, static_cast<int>(Length));
}

void ReapWorkers(Session &S)
{
    // AcceptLoop calls this on each turn, so threads of clients that have left do not pile up in a
    // long session. Ended workers are moved out under the lock and joined after it, so that a join
    // never holds up the others.
    std::vector<Worker> ended;
    {
        std::lock_guard<std::mutex> lock(S.Lock);
        for (auto it = S.Workers.begin(); it != S.Workers.end();) {
            if (it->Done->load()) {
                ended.push_back(std::move(*it));
                it = S.Workers.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (Worker &w : ended)
        w.Thread.join();
}

} // namespace ncom

using namespace ncom;

int NComOpenConnectionForApp(const char *Name, const char *Address, int Port, const char *Role)
{
    if (Name == nullptr || Address == nullptr || Role == nullptr)
        return Fail(NCOM_ERR_NULL_PARAM);
    const bool master = SameText(Role, "Master");
    // Port may be -1 or 1 to 65535, so 0 and 65536 are refused. The address may have at most 45
    // characters, which leaves room for the NUL in a buffer of 46.
    if ((!master && !SameText(Role, "Client")) || !ValidName(Name) ||
        (Port != -1 && (Port < 1 || Port > 65535)) || std::strlen(Address) >= NComAddressBufferSize)
        return Fail(NCOM_ERR_ILLEGAL_PARAM);
    Session &S = TheSession();
    int mode = kNoSession;
    {
        // The test for a running session and the claim of the mode share one lock, so of two
        // threads opening at once only one gets through.
        std::lock_guard<std::mutex> lock(S.Lock);
        if (S.Mode != kNoSession)
            return Fail(NCOM_ERR_ILLEGAL_PARAM); // one session per process
        // EndSession leaves the flag set; without this reset the new session's threads would stop
        // at once.
        S.Stop.store(false);
        if (Port != -1)
            S.Port = Port;
        if (Address[0] != '\0')
            S.MasterAddress = Address;
        S.OwnName = Name;
        // "Master" with an address that is not this host's opens as a client of that address. The
        // mode is stored before connecting, so NComCloseConnection can break off an opening that
        // is still under way.
        S.Mode = mode = master && IsLocalAddress(S.MasterAddress) ? kMaster : kClient;
    }
    // Called without the lock, since both functions take it themselves and a connect may wait.
    const int result = mode == kMaster ? StartMaster(S) : StartClient(S);
    // A failed start may leave connections in the session and has already claimed the mode; ending
    // it here lets the next open succeed.
    if (result != 0)
        EndSession(S);
    return result;
}

int NComSendMessage(const char *Text)
{
    if (Text == nullptr)
        return Fail(NCOM_ERR_NULL_PARAM);
    Session &S = TheSession();
    const int mode = CurrentMode(S);
    if (mode < 0)
        return -1;
    const size_t length = std::strlen(Text);
    if (length == 0 || length > NComMaxMessageLength)
        return Fail(NCOM_ERR_ILLEGAL_PARAM);
    // An answer means that the master has read the text, not that it was passed on: Relay also
    // acknowledges a client that is not synchronised or may not speak.
    if (mode == kClient) {
        ConnectionPtr send;
        {
            std::lock_guard<std::mutex> lock(S.Lock);
            // The copy keeps the connection alive during the exchange even if the session ends
            // meanwhile. It is null while the session is still opening.
            send = S.Send;
        }
        if (send == nullptr || Exchange(*send, Text, S.Stop) != ExchangeResult::Answered)
            return Fail(NCOM_ERR_SEND);
        return 0;
    }
    {
        std::lock_guard<std::mutex> lock(S.Lock);
        // Read-only mode binds the master too, unless it named itself as the speaker. Relay
        // applies the same rule to the clients.
        if (S.ReadOnly && !SameText(S.SpeakerName, S.OwnName))
            return Fail(NCOM_ERR_READ_ONLY);
    }
    // Broadcast takes the lock itself, hence the closed block above. A null Except leaves no
    // client out. The result 0 means queued, not received.
    Broadcast(S, Text, nullptr);
    return 0;
}

int NComSyncClients(void)
{
    Session &S = TheSession();
    const int mode = CurrentMode(S);
    if (mode < 0)
        return -1;
    // SynchroniseAll walks the slots and relies on the caller holding this lock. The client branch
    // lets it go before waiting for the network.
    std::unique_lock<std::mutex> lock(S.Lock);
    if (mode == kMaster) {
        SynchroniseAll(S);
        return 0;
    }
    const ConnectionPtr send = S.Send;
    lock.unlock();
    // On the master this text makes Relay synchronise every client that has both connections, not
    // just the one asking.
    if (send == nullptr || Exchange(*send, kClientSync, S.Stop) != ExchangeResult::Answered)
        return Fail(NCOM_ERR_SYNC_FAILED);
    return 0;
}

int NComCloseConnection(void)
{
    Session &S = TheSession();
    if (CurrentMode(S) < 0)
        return -1;
    EndSession(S);
    return 0;
}

void NComSetRecvCallBack(NComRecvCallBackType CallBack)
{
    RecvCallBack.store(CallBack);
}

void NComSetRecvFromCallBack(NComRecvFromCallBackType CallBack)
{
    RecvFromCallBack.store(CallBack);
}

void NComSetLogCallBack(NComLogCallBackType CallBack)
{
    LogCallBack.store(CallBack);
}

void NComGetSelfIPAddress(char *Buffer)
{
    if (Buffer == nullptr)
        return;
    std::snprintf(Buffer, NComAddressBufferSize, "%s", SelfAddress().c_str());
}

const char *NComNetworkLastError(void)
{
    return ErrorText(LastError.load());
}

int NComLastErrorCode(void)
{
    return LastError.load();
}

int NComSetReadOnlyMode(const char *Name)
{
    if (Name == nullptr)
        return Fail(NCOM_ERR_NULL_PARAM);
    Session &S = TheSession();
    // Held to the end, so the named participant cannot lose its slot between the check and the
    // switch to read-only.
    std::lock_guard<std::mutex> lock(S.Lock);
    if (S.Mode == kClient)
        return Fail(NCOM_ERR_MASTER_ONLY);
    if (S.Mode == kNoSession)
        return Fail(NCOM_ERR_NO_SESSION);
    bool known = SameText(Name, S.OwnName);
    for (const PeerPtr &slot : S.Slots)
        known = known || (slot != nullptr && SameText(slot->Name, Name));
    if (!known)
        return Fail(NCOM_ERR_NO_SUCH_USER);
    S.ReadOnly = true;
    // The speaker is kept by name and not by slot, so a client that leaves and joins again under
    // that name is the speaker still.
    S.SpeakerName = Name;
    return 0;
}

int NComClearReadOnlyMode(void)
{
    Session &S = TheSession();
    std::lock_guard<std::mutex> lock(S.Lock);
    if (S.Mode == kClient)
        return Fail(NCOM_ERR_MASTER_ONLY);
    if (S.Mode == kNoSession)
        return Fail(NCOM_ERR_NO_SESSION);
    S.ReadOnly = false;
    S.SpeakerName.clear();
    return 0;
}
