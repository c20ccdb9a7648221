// The client: two connections to the master, each opened by a greeting, and
// the receive thread on the second.
#include "NComProtocol.h"
#include "NComSession.h"

namespace ncom {

namespace {

// Connects and greets; the master's answer decides. -1 with the error set.
int Greet(Session &S, const std::string &Text, bool First, ConnectionPtr &Out)
{
    bool socketFailed = false;
    // The stop flag is passed along so that closing the session can break off an opening. Out
    // receives the connection before the master has accepted it, so it counts only when the result
    // is 0.
    Out = ConnectTo(S.MasterAddress, S.Port, S.Stop, socketFailed);
    if (Out == nullptr) {
        SetError(socketFailed ? NCOM_ERR_SOCKET : NCOM_ERR_CONNECT);
        return -1;
    }
    if (!SendAll(*Out, Text.data(), Text.size())) {
        SetError(NCOM_ERR_SEND);
        return -1;
    }
    // One byte more than is read, for the NUL that the conversion to a string below relies on.
    char answer[kGreetingMax + 1];
    size_t got = 0;
    if (ReadMessage(*Out, answer, kGreetingMax, got, kTimeout, S.Stop) != ReadResult::Data) {
        SetError(NCOM_ERR_CONNECT);
        return -1;
    }
    const std::string text(answer);
    if (text == kAck)
        return 0;
    // The master gives these reasons only to a first greeting. It closes a second one it cannot
    // match without any answer, so that ends as a failed read above.
    if (First && text == kTooManyUsers)
        SetError(NCOM_ERR_TOO_MANY_USERS);
    else if (First && text == kNameExists)
        SetError(NCOM_ERR_NAME_EXISTS);
    else if (First && text == kMasterFailed)
        SetError(NCOM_ERR_MASTER_NO_MEMORY);
    else
        SetError(NCOM_ERR_CONNECT);
    return -1;
}

void Receive(Session &S, ConnectionPtr C, std::string Sender)
{
    std::vector<char> buffer(NComMaxMessageLength + 1);
    // Each read waits at most a second, so a stop is noticed even when the master is silent.
    while (!S.Stop.load()) {
        size_t got = 0;
        const ReadResult r = ReadMessage(*C, buffer.data(), NComMaxMessageLength, got,
                                         std::chrono::seconds(1), S.Stop);
        if (r == ReadResult::TimedOut)
            continue;
        if (r != ReadResult::Data)
            break;
        const std::string text(buffer.data());
        if (text == kClosing) {
            Log("NCom: the master closed the session.\n");
            break;
        }
        Deliver(Sender, text.c_str(), text.size());
        // The master's Forward sends the next text only after this answer, so messages arrive one
        // at a time and in order.
        if (!SendUnderLock(*C, kAck))
            break;
    }
}

} // namespace

int StartClient(Session &S)
{
    ConnectionPtr first, second;
    if (Greet(S, S.OwnName + kFirstTime, true, first) != 0)
        return -1;
    // Sent only once the first greeting is acknowledged: the master finds the slot for this one by
    // the name that the first entered.
    if (Greet(S, S.OwnName + kSecondTime, false, second) != 0) {
        first->Shutdown();
        return -1;
    }
    // EndSession sets Stop under this lock. Either it comes later and finds both connections in
    // the session, or it came first and is seen here.
    std::lock_guard<std::mutex> lock(S.Lock);
    if (S.Stop.load()) { // closed while it was opening
        SetError(NCOM_ERR_CONNECT);
        first->Shutdown();
        second->Shutdown();
        return -1;
    }
    S.Send = first;
    S.Receive = second;
    const std::string sender = "the server (" + S.MasterAddress + ")";
    // If no thread starts, the connections stay in the session, and the caller's EndSession shuts
    // them down.
    if (!StartWorker(S, [&S, second, sender] { Receive(S, second, sender); })) {
        SetError(NCOM_ERR_THREAD);
        return -1;
    }
    return 0;
}

} // namespace ncom
