// NCom: text messages over TCP/IPv4 between one master and at most ten
// clients. Every message is one send answered by "Ack Message"; the master
// hands what a client sends to its own receive callback and passes it on to
// the other synchronised clients. One session per process.
//
// What arrives from the network is untrusted: each connection's greeting is
// awaited for at most NComGreetingSeconds without holding up the others,
// control texts count only as whole messages, a peer that leaves a message
// unanswered for NComTimeoutSeconds is disconnected, and closing joins every
// thread of the session before it returns.
#ifndef KELMO_PLATFORM_NCOM_NCOM_H
#define KELMO_PLATFORM_NCOM_NCOM_H

#include <cstddef>

constexpr int NCOM_SUCCESS = 0;
constexpr int NComTimeoutSeconds = 10;
constexpr int NComMaxClients = 10;
constexpr int NComGreetingSeconds = 5;
// Connections not yet greeted, from one address and in all: beyond these the
// oldest is closed, so silent connections cannot keep a peer out.
constexpr int NComMaxPendingPerAddress = 8;
constexpr int NComMaxPending = 64;
// The longest participant name; a longer or empty one is refused (error 1).
constexpr int NComMaxNameLength = 63;
// The longest message: the receiver reads one message with one read of this
// many bytes, so a longer text is refused (error 1) rather than split.
constexpr size_t NComMaxMessageLength = 100000;
// NComGetSelfIPAddress's buffer size.
constexpr size_t NComAddressBufferSize = 46;

// Error codes (NComNetworkLastError gives their texts).
enum NComErrorCode {
    NCOM_ERR_NULL_PARAM = 0,
    NCOM_ERR_ILLEGAL_PARAM = 1,
    NCOM_ERR_TOO_MANY_USERS = 2,
    NCOM_ERR_NAME_EXISTS = 3,
    NCOM_ERR_SYNC_FAILED = 4,
    NCOM_ERR_MASTER_NO_MEMORY = 5,
    NCOM_ERR_NO_MEMORY = 6,
    NCOM_ERR_NO_SESSION = 7,
    NCOM_ERR_READ_ONLY = 8,
    NCOM_ERR_MASTER_ONLY = 9,
    NCOM_ERR_NO_SUCH_USER = 10,
    NCOM_ERR_SOCKET = 11,
    NCOM_ERR_CONNECT = 12,
    NCOM_ERR_LISTEN = 13,
    NCOM_ERR_BIND = 14,
    NCOM_ERR_THREAD = 15,
    NCOM_ERR_SEND = 16,
    NCOM_ERR_SUCCESS = 17
};

// Called on the session's threads with every message delivered to this side
// (NUL-terminated, Length its length up to the NUL); it does its own locking.
typedef void (*NComRecvCallBackType)(const char *Text, int Length);
// Called as NComRecvCallBackType, with who sent the message: on the master
// the client's "<name> (<address>)", on a client "the server (<address>)"
// (for what the master passes on from other clients too).
typedef void (*NComRecvFromCallBackType)(const char *Sender, const char *Text, int Length);
// Called on the session's threads with one line of the session's log (joins,
// peers refused or disconnected).
typedef void (*NComLogCallBackType)(const char *Line);

// Opens a session as "Master" when Address is an address of this host's
// interfaces and Role says so (compared without regard to case), else as a
// client of Address. Port -1 keeps the previous port, an empty Address the
// previous master address. 0 or -1 (error set).
int NComOpenConnectionForApp(const char *Name, const char *Address, int Port, const char *Role);
// Client: Text to the master, its answer awaited (at most
// NComTimeoutSeconds). Master: Text queued for every synchronised client,
// each client's own thread sending it and awaiting the answer; waits only
// while a client lags megabytes behind, at most NComTimeoutSeconds, after
// which that client is disconnected.
int NComSendMessage(const char *Text);
// Client: asks the master to synchronise. Master: every fully connected
// client becomes synchronised (receives and sends messages).
int NComSyncClients(void);
// Tells the peers, closes the connections and joins every thread of the
// session: no callback runs once it has returned.
int NComCloseConnection(void);
void NComSetRecvCallBack(NComRecvCallBackType CallBack);
void NComSetRecvFromCallBack(NComRecvFromCallBackType CallBack);
void NComSetLogCallBack(NComLogCallBackType CallBack);
// The first non-loopback IPv4 address of this host's interfaces, else
// "127.0.0.1", into Buffer (NComAddressBufferSize bytes); nothing for null.
void NComGetSelfIPAddress(char *Buffer);
// The text of the last error code; NComLastErrorCode the code itself.
const char *NComNetworkLastError(void);
int NComLastErrorCode(void);
// Master: only the participant Name may send; NComClearReadOnlyMode ends it.
int NComSetReadOnlyMode(const char *Name);
int NComClearReadOnlyMode(void);

#endif
