// Sessions on loopback: this process serves (or joins) and peer programs
// join; greetings, refusals, relaying, synchronisation, read-only mode and
// the calls without a session.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <thread>

#include "NComLocalAddress.h"
#include "NComTestSupport.h"

namespace {

using namespace ncom_test;

TEST(NComWithoutSession, EveryOperationFailsWithError7)
{
    struct Case {
        const char *Name;
        // Lambdas without captures convert to plain function pointers, so calls with different
        // parameters fit one table.
        int (*Call)();
    } cases[] = {
        {"send", [] { return NComSendMessage("hello"); }},
        {"sync", [] { return NComSyncClients(); }},
        {"close", [] { return NComCloseConnection(); }},
        {"read-only", [] { return NComSetReadOnlyMode("x"); }},
        {"read-write", [] { return NComClearReadOnlyMode(); }},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.Call(), -1) << c.Name;
        EXPECT_EQ(NComLastErrorCode(), NCOM_ERR_NO_SESSION) << c.Name;
    }
    // The text belongs to the last failure, here the read-write call that ended the loop.
    EXPECT_STREQ(NComNetworkLastError(), "NCom: Use NComOpenConnectionForApp with return status "
                                         "NCOM_SUCCESS, before using this function");
}

TEST(NComWithoutSession, OpeningRefusesBadArguments)
{
    // Declared before the table because a row keeps its c_str() pointer, which is valid only while
    // this string lives.
    const std::string longName(64, 'n');
    struct Case {
        const char *Name;
        const char *Address;
        int Port;
        const char *Role;
        int Error;
    } cases[] = {
        {nullptr, "127.0.0.1", 5000, "Master", NCOM_ERR_NULL_PARAM},
        {"a", nullptr, 5000, "Master", NCOM_ERR_NULL_PARAM},
        {"a", "127.0.0.1", 5000, nullptr, NCOM_ERR_NULL_PARAM},
        {"a", "127.0.0.1", 5000, "Boss", NCOM_ERR_ILLEGAL_PARAM},
        {"", "127.0.0.1", 5000, "Master", NCOM_ERR_ILLEGAL_PARAM},
        {longName.c_str(), "127.0.0.1", 5000, "Master", NCOM_ERR_ILLEGAL_PARAM},
        {"a", "127.0.0.1", 0, "Master", NCOM_ERR_ILLEGAL_PARAM},
        {"a", "127.0.0.1", 70000, "Client", NCOM_ERR_ILLEGAL_PARAM},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(NComOpenConnectionForApp(c.Name, c.Address, c.Port, c.Role), -1);
        // The null name is replaced before printing, since a null char pointer must not be
        // streamed.
        EXPECT_EQ(NComLastErrorCode(), c.Error) << (c.Name ? c.Name : "null") << " " << c.Port;
    }
    EXPECT_STREQ(NComNetworkLastError(),
                 "NCom: Illegal parameter was detected. Verify the parameters to the function");
    // None of them left a session behind.
    EXPECT_EQ(NComSyncClients(), -1);
    EXPECT_EQ(NComLastErrorCode(), NCOM_ERR_NO_SESSION);
}

TEST(NComWithoutSession, AClientWithNoMasterFailsWithError12)
{
    // The test relies on nobody listening on this port when the open below tries to connect.
    const int port = network_peer::FreeLoopbackPort();
    EXPECT_EQ(NComOpenConnectionForApp("lonely", "127.0.0.1", port, "Client"), -1);
    EXPECT_EQ(NComLastErrorCode(), NCOM_ERR_CONNECT);
    EXPECT_EQ(NComSendMessage("x"), -1);
    EXPECT_EQ(NComLastErrorCode(), NCOM_ERR_NO_SESSION);
}

TEST(NComSelfAddress, IsAnAddressOfThisHostsInterfaces)
{
    // The start value is no address, so a call that wrote nothing would make inet_pton return 0
    // and stop the test.
    char address[NComAddressBufferSize] = "unset";
    NComGetSelfIPAddress(address);
    in_addr parsed{};
    ASSERT_EQ(inet_pton(AF_INET, address, &parsed), 1) << address;
    EXPECT_TRUE(ncom::IsLocalAddress(address)) << address;
    EXPECT_STRNE(address, "127.0.1.1");
    // There is no result to compare: a null buffer must simply be tolerated.
    NComGetSelfIPAddress(nullptr);
    EXPECT_TRUE(ncom::IsLocalAddress("127.0.0.1"));
    EXPECT_FALSE(ncom::IsLocalAddress("127.0.1.1"));
    EXPECT_FALSE(ncom::IsLocalAddress("not an address"));
}

using NComSession = MasterSession;

TEST_F(NComSession, AClientsMessageReachesTheMasterAndTheOtherClientNotItself)
{
    auto a = Join("alice");
    auto b = Join("bob");
    // Needed before the first send, because messages sent before any synchronisation are
    // acknowledged but not delivered.
    ASSERT_EQ(NComSyncClients(), 0);
    ASSERT_EQ(a->Send("from alice"), "ok");
    EXPECT_TRUE(Inbox::Get().WaitFor("from alice", 5000));
    EXPECT_TRUE(b->WaitFor("from alice", 5000));
    // The master's own message reaches both clients; its callback does not see it.
    ASSERT_EQ(NComSendMessage("from master"), 0);
    EXPECT_TRUE(a->WaitFor("from master", 5000));
    EXPECT_TRUE(b->WaitFor("from master", 5000));
    // Read after the later message has arrived and compared whole, so an echo of alice's own text
    // would show up as an extra entry.
    const std::vector<std::string> atAlice = a->Received();
    EXPECT_EQ(atAlice, std::vector<std::string>{"from master"});
    EXPECT_EQ(Inbox::Get().Messages(), std::vector<std::string>{"from alice"});
}

TEST_F(NComSession, ControlTextsInsideDataAreData)
{
    auto a = Join("alice");
    auto b = Join("bob");
    ASSERT_EQ(NComSyncClients(), 0);
    // Each text contains a phrase the protocol itself uses, with other words around it. A search
    // for the phrase, instead of a comparison of the whole message, would close the link or
    // swallow the text.
    const std::string texts[] = {"please send closing socket connection later",
                                 "Ncom Client Sync is a control text", "Ack Message received",
                                 "bob second time"};
    // Both directions are tried, since the client and the master each read incoming texts for
    // control messages.
    for (const std::string &t : texts) {
        ASSERT_EQ(a->Send(t), "ok") << t;
        EXPECT_TRUE(b->WaitFor(t, 5000)) << t;
        ASSERT_EQ(NComSendMessage(t.c_str()), 0) << t;
        EXPECT_TRUE(a->WaitFor(t, 5000)) << t;
    }
    // The link is still there: one more message goes both ways.
    ASSERT_EQ(a->Send("still here"), "ok");
    EXPECT_TRUE(Inbox::Get().WaitFor("still here", 5000));
}

TEST_F(NComSession, MessagesBeforeAnySynchronisationAreAcknowledgedAndLost)
{
    auto a = Join("alice");
    auto b = Join("bob");
    ASSERT_EQ(a->Send("too early"), "ok");
    // Absence can only be shown by waiting, so this line costs the full 500 ms when all is well.
    EXPECT_FALSE(Inbox::Get().WaitFor("too early", 500));
    // A client's synchronisation synchronises every fully connected client.
    ASSERT_EQ(b->Ask("sync"), "ok");
    ASSERT_EQ(a->Send("in time"), "ok");
    EXPECT_TRUE(Inbox::Get().WaitFor("in time", 5000));
    EXPECT_TRUE(b->WaitFor("in time", 5000));
    // The whole list is compared, so the early message must not turn up late either: it is lost,
    // not queued until the synchronisation.
    EXPECT_EQ(Inbox::Get().Messages(), std::vector<std::string>{"in time"});
}

TEST_F(NComSession, ANameTakenInAnyCaseIsRefusedWithError3)
{
    auto a = Join("alice");
    // Covers another spelling of a client's name, the master's name and the exact name.
    for (const char *name : {"ALICE", "Master", "alice"}) {
        PeerProcess again(KELMO_NETWORK_PEER);
        EXPECT_EQ(again.Open("Client", port, name), "fail 3") << name;
    }
    // The refused ones took no slot: a new name still joins and is served.
    auto b = Join("bob");
    ASSERT_EQ(NComSyncClients(), 0);
    ASSERT_EQ(NComSendMessage("hi"), 0);
    EXPECT_TRUE(b->WaitFor("hi", 5000));
}

TEST_F(NComSession, AnEleventhClientIsRefusedWithTooMuchUsers)
{
    // Holding the peers here keeps their processes running and their slots occupied until the test
    // lets one go.
    std::vector<std::unique_ptr<PeerProcess>> peers;
    for (int i = 0; i < NComMaxClients; ++i)
        peers.push_back(Join("client" + std::to_string(i)));
    PeerProcess eleventh(KELMO_NETWORK_PEER);
    EXPECT_EQ(eleventh.Open("Client", port, "eleventh"), "fail 2");
    // A slot freed by a client that leaves is taken again.
    ASSERT_EQ(peers.back()->Ask("close"), "ok");
    peers.pop_back();
    bool joined = false;
    // The master may notice the departure a little after the client reports it, so the join is
    // tried up to 20 times, 100 ms apart. Each refused peer is destroyed before the next try.
    for (int attempt = 0; attempt < 20 && !joined; ++attempt) {
        PeerProcess late(KELMO_NETWORK_PEER);
        joined = late.Open("Client", port, "late") == "ok";
        if (!joined)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(joined);
}

TEST_F(NComSession, ANameWithASpaceIsRegisteredUpToTheSpace)
{
    auto ann = Join("Ann Lee");
    // The greeting "Ann Lee first time" registers only "Ann", so the full name is unknown to the
    // master, while "ann" below matches without regard to case.
    EXPECT_EQ(NComSetReadOnlyMode("Ann Lee"), -1);
    EXPECT_EQ(NComLastErrorCode(), NCOM_ERR_NO_SUCH_USER);
    EXPECT_EQ(NComSetReadOnlyMode("ann"), 0);
    PeerProcess other(KELMO_NETWORK_PEER);
    // This name is cut to "Ann" as well and so collides with the client already there.
    EXPECT_EQ(other.Open("Client", port, "Ann Other"), "fail 3");
}

TEST_F(NComSession, ReadOnlyModeLetsOnlyTheSpeakerSend)
{
    auto bob = Join("bob");
    auto carol = Join("carol");
    ASSERT_EQ(NComSyncClients(), 0);
    struct Case {
        const char *Speaker;
        int Result;
        // Compared only when the call fails, so the 0 in the second row is never looked at.
        int Error;
    } cases[] = {{"nobody", -1, NCOM_ERR_NO_SUCH_USER}, {"BOB", 0, 0}};
    // The order matters: the refused name comes first, and the second row leaves bob as the
    // speaker for everything that follows.
    for (const Case &c : cases) {
        EXPECT_EQ(NComSetReadOnlyMode(c.Speaker), c.Result) << c.Speaker;
        if (c.Result != 0) {
            EXPECT_EQ(NComLastErrorCode(), c.Error) << c.Speaker;
        }
    }
    // The master is bound by the mode too once a client is the speaker.
    EXPECT_EQ(NComSendMessage("master speaks"), -1);
    EXPECT_EQ(NComLastErrorCode(), NCOM_ERR_READ_ONLY);
    EXPECT_STREQ(NComNetworkLastError(),
                 "NCom: Cannot send messages to others because we are in read only mode");
    ASSERT_EQ(carol->Send("carol speaks"), "ok"); // acknowledged, dropped
    ASSERT_EQ(bob->Send("bob speaks"), "ok");
    EXPECT_TRUE(carol->WaitFor("bob speaks", 5000));
    // Carol's text was sent first, so if it had been passed on it would stand in this list.
    EXPECT_EQ(Inbox::Get().Messages(), std::vector<std::string>{"bob speaks"});
    // Being the speaker gives bob no right to change the mode; that stays with the master.
    EXPECT_EQ(bob->Ask("readonly bob"), "fail 9");
    EXPECT_EQ(bob->Ask("readwrite"), "fail 9");

    // Naming the master hands it the right to speak while the mode stays on; only the clear call
    // below lets carol send again.
    ASSERT_EQ(NComSetReadOnlyMode("master"), 0);
    EXPECT_EQ(NComSendMessage("master speaks"), 0);
    EXPECT_TRUE(bob->WaitFor("master speaks", 5000));
    ASSERT_EQ(NComClearReadOnlyMode(), 0);
    ASSERT_EQ(carol->Send("carol again"), "ok");
    EXPECT_TRUE(Inbox::Get().WaitFor("carol again", 5000));
}

TEST_F(NComSession, OpenCloseAndOpenAgainServesANewSession)
{
    auto a = Join("alice");
    ASSERT_EQ(NComCloseConnection(), 0);
    // The client was told and its session ends: its sends fail.
    bool failed = false;
    // The client learns of the end in its own time, so an early send may still return ok. Up to 50
    // tries, 100 ms apart, give it about five seconds.
    for (int attempt = 0; attempt < 50 && !failed; ++attempt) {
        failed = a->Send("anyone?") != "ok";
        if (!failed)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(failed);
    // Uses the same port at once, so closing must have released the listening socket.
    EXPECT_EQ(NComOpenConnectionForApp("master", "127.0.0.1", port, "Master"), 0)
        << NComNetworkLastError();
    // The refused second open must leave the running session untouched: bob joins it right after.
    EXPECT_EQ(NComOpenConnectionForApp("master", "127.0.0.1", port, "Master"), -1)
        << "one session per process";
    auto b = Join("bob");
    ASSERT_EQ(b->Ask("sync"), "ok");
    ASSERT_EQ(b->Send("second session"), "ok");
    // The callback is not set again in this test, so it has to outlive the closing of the first
    // session.
    EXPECT_TRUE(Inbox::Get().WaitFor("second session", 5000));
}

// This process as a client of a peer master.
TEST(NComClient, JoinsAPeerMasterAndExchangesMessages)
{
    // This test has no fixture, so it empties the shared inbox and registers the callback itself,
    // and takes the callback away again at the end.
    Inbox::Get().Clear();
    NComSetRecvCallBack(Inbox::CallBack);
    const int port = network_peer::FreeLoopbackPort();
    PeerProcess master(KELMO_NETWORK_PEER);
    ASSERT_EQ(master.Open("Master", port, "boss"), "ok");
    // "Master" with the address of a session that already listens there
    // cannot bind: a master role is not forced on a port in use.
    EXPECT_EQ(NComOpenConnectionForApp("me", "127.0.0.1", port, "Master"), -1);
    EXPECT_EQ(NComLastErrorCode(), NCOM_ERR_BIND);
    // The role is written in lower case here and as "Client" elsewhere; both must be accepted.
    ASSERT_EQ(NComOpenConnectionForApp("me", "127.0.0.1", port, "client"), 0)
        << NComNetworkLastError();
    ASSERT_EQ(NComSyncClients(), 0);
    ASSERT_EQ(NComSendMessage("to the boss"), 0);
    EXPECT_TRUE(master.WaitFor("to the boss", 5000));
    ASSERT_EQ(master.Send("to me"), "ok");
    EXPECT_TRUE(Inbox::Get().WaitFor("to me", 5000));
    // Even naming itself is refused: a client may not set the mode.
    EXPECT_EQ(NComSetReadOnlyMode("me"), -1);
    EXPECT_EQ(NComLastErrorCode(), NCOM_ERR_MASTER_ONLY);
    EXPECT_EQ(NComCloseConnection(), 0);
    NComSetRecvCallBack(nullptr);
}

// A master that accepts the first connection and closes the second without
// an answer: the client's open fails with error 12 and leaves no session.
TEST(NComClient, ASecondConnectionClosedWithoutAnAnswerFailsWithError12)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(addr);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)), 0);
    // The port was left at 0 in bind, so the system picked a free one; getsockname writes it into
    // addr for the client to use.
    ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len), 0);
    // Listening starts before the thread does, so the client can connect even if accept has not
    // been reached yet.
    ASSERT_EQ(listen(fd, 2), 0);
    std::string greetings[2];
    std::thread fakeMaster([&] {
        int first = accept(fd, nullptr, nullptr);
        char buffer[256] = {};
        // recv returns -1 on failure, and as a length that would turn into a huge unsigned number;
        // the maximum with 0 makes it an empty greeting instead.
        greetings[0] = std::string(buffer, std::max<ssize_t>(0, recv(first, buffer, 255, 0)));
        // 11 is the length of the text without its terminating zero, which is not sent.
        send(first, "Ack Message", 11, MSG_NOSIGNAL);
        int second = accept(fd, nullptr, nullptr);
        std::memset(buffer, 0, sizeof(buffer));
        greetings[1] = std::string(buffer, std::max<ssize_t>(0, recv(second, buffer, 255, 0)));
        // Closing without a send is the case under test: the client waiting for its second answer
        // sees the end of the stream.
        close(second);
        close(first);
    });
    EXPECT_EQ(NComOpenConnectionForApp("zed", "127.0.0.1", ntohs(addr.sin_port), "Client"), -1);
    EXPECT_EQ(NComLastErrorCode(), NCOM_ERR_CONNECT);
    // The thread must end first: it accepts on fd, which is closed next, and it writes the
    // greetings read below.
    fakeMaster.join();
    close(fd);
    // Compared with the exact bytes received, so a greeting that carried a newline or a
    // terminating zero would fail.
    EXPECT_EQ(greetings[0], "zed first time");
    EXPECT_EQ(greetings[1], "zed second time");
    EXPECT_EQ(NComSendMessage("x"), -1);
    EXPECT_EQ(NComLastErrorCode(), NCOM_ERR_NO_SESSION);
}

} // namespace
