// The Netcom function on the headless harness serving a session on loopback,
// with the peer program (tests/NetworkPeer) as the client: objects both
// ways, views sent and followed, markers, the decoder's resynchronisation,
// and the panel's failures.
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "KelmoHarnessTexts.h"
#include "KelmoPluginHarness.h"
#include "NetworkPeerProcess.h"
#include "geom.h"

namespace
{

using network_peer::PeerProcess;

constexpr const char *kNetcom = "VRN_MDLR_NET_COM";
// Indices into the rows of kNetcomParams. They must follow its order, or the tests set the wrong
// parameter.
enum { kName = 0, kServer = 1, kAddress = 2, kPort = 3, kSendObj = 4, kSyncView = 5 };

std::string ToText(const VPObjectStruct *Obj)
{
    // The string belongs to the caller and is released with the library's own VornFree after being
    // copied.
    char *text = VPObjectToString(Obj, 0);
    std::string s = text != nullptr ? text : "";
    VornFree(text);
    return s;
}

// The geometry of a curve object as the data format writes it, without the
// name and attributes the scene adds.
std::string CurveText(const VPObjectStruct *Obj)
{
    // A missing object gives a text that no curve has, so a comparison fails with a readable
    // message instead of a crash.
    if (Obj == nullptr || !VP_IS_CRV_OBJ(Obj))
        return "not a curve";
    // Works on a copy, so freeing the temporary object leaves the curve in the scene intact. Both
    // sides of a comparison get the name "c", which leaves just the geometry to differ.
    VPObjectStruct *bare = VPGenCrvObject("c", CagdCrvCopy(Obj->U.Crvs), nullptr);
    const std::string text = ToText(bare);
    VPFreeObject(bare);
    return text;
}

// A cubic B-spline of N control points along a wave.
VPObjectStruct *WaveCurve(const char *Name, int N)
{
    // Order 4 means cubic, so N must be at least 4. For a point type without weights the
    // coordinates are in Points[1] to Points[3].
    CagdCrvStruct *crv = BspCrvNew(N, 4, CAGD_PT_E3_TYPE);
    for (int i = 0; i < N; ++i) {
        crv->Points[1][i] = i * 0.01;
        // Sines and thirds have no short decimal form, so comparing the written texts also shows
        // digits lost on the way.
        crv->Points[2][i] = std::sin(i * 0.37) + 1.0 / 3.0;
        crv->Points[3][i] = 0.125 * (i % 7);
    }
    BspKnotUniformOpen(N, 4, crv->KnotVector);
    return VPGenCrvObject(Name, crv, nullptr);
}

// The apex of a marker cone: its lowest vertex.
bool LowestVertex(const VPObjectStruct *Obj, double P[3])
{
    bool found = false;
    for (const auto &v : KelmoHarnessVertices(Obj)) {
        // The first vertex is taken whatever its height, so P needs no starting value. Without
        // vertices P is left as it was and the result is false.
        if (!found || v[2] < P[2]) {
            P[0] = v[0];
            P[1] = v[1];
            P[2] = v[2];
            found = true;
        }
    }
    return found;
}

// Counts the texts that contain Part, not its occurrences: a text holding it twice adds one. Case
// matters.
int Count(const std::vector<std::string> &Texts, const std::string &Part)
{
    int n = 0;
    for (const std::string &t : Texts)
        n += t.find(Part) != std::string::npos;
    return n;
}

// Gives each test its own plug-in host, loopback port and temporary folder. Serve opens the panel
// and starts the server, Join then connects a peer process to it, and IdleUntil gives the host the
// idle turns in which received messages take effect. Serve must come before Join, because the peer
// connects as a client.
class NetcomSession : public testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE));
        Host.UseFixedView(true);
        port = network_peer::FreeLoopbackPort();
        ASSERT_GT(port, 0);
        // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the
        // X characters.
        char dir[] = "/tmp/kelmo-netcom-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        folder = dir;
    }
    void TearDown() override
    {
        // A panel left open still has its session, so it is cancelled before the folder goes.
        // Tests that never opened one leave the pointer null.
        if (panel != nullptr && panel->IsOpen())
            panel->Press(VRN_MDLR_EVENT_CANCEL);
        std::filesystem::remove_all(folder);
    }
    // The panel with this side as the server on loopback; Apply pressed.
    void Serve()
    {
        // The server box is not set here because its default is already on.
        panel = Host.OpenPanel(kNetcom);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->SetText(kAddress, "127.0.0.1"));
        ASSERT_TRUE(panel->SetInteger(kPort, port));
        ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_APPLY));
        ASSERT_TRUE(KelmoHarnessSaid(Host, "Server is ready.")) << Said();
    }
    std::unique_ptr<PeerProcess> Join(const std::string &Name = "peer")
    {
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns one.
        auto peer = std::make_unique<PeerProcess>(KELMO_NETWORK_PEER);
        EXPECT_EQ(peer->Open("Client", port, Name), "ok");
        EXPECT_EQ(peer->Ask("sync"), "ok");
        return peer;
    }
    // Idle turns of the host until Done (at most TimeoutMs).
    bool IdleUntil(const std::function<bool()> &Done, int TimeoutMs = 10000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
        // Done is asked before the clock, so a condition that is already true succeeds without an
        // idle turn. A condition is retried about every 2 milliseconds until the limit.
        while (!Done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            Host.Idle();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    std::string Write(const VPObjectStruct *Obj, const std::string &Name)
    {
        // Lies in the test's folder, which TearDown removes with everything in it.
        const std::string path = folder + "/" + Name;
        EXPECT_TRUE(VPPutObjectToFile3(path.c_str(), Obj, 0));
        return path;
    }
    // Everything the peer received, concatenated.
    std::string PeerDump(PeerProcess &Peer)
    {
        // The same file is used by every call, so a caller that polls gets the newest dump and not
        // a sum of them.
        const std::string path = folder + "/dump.txt";
        EXPECT_EQ(Peer.Ask("dump " + path), "ok");
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    std::string Said() const
    {
        std::string all;
        for (const std::string &t : KelmoHarnessAllTexts(Host))
            all += t + " | ";
        return all;
    }

    KelmoPluginHarness Host;
    // Borrowed from Host and never deleted here.
    KelmoHarnessPanel *panel = nullptr;
    int port = 0;
    std::string folder;
};

TEST_F(NetcomSession, ACurveThePeerSendsEntersTheSceneByNameBesideItsNamesake)
{
    Serve();
    auto peer = Join();
    VPObjectStruct *sent = WaveCurve("Wave", 9);
    const std::string path = Write(sent, "wave.vtd");
    ASSERT_EQ(peer->Ask("sendobj " + path), "ok");
    ASSERT_TRUE(IdleUntil([&] { return Host.Result("Wave") != nullptr; }))
        << Said() << ::testing::PrintToString(Host.SceneNames());
    EXPECT_EQ(CurveText(Host.Result("Wave")), CurveText(sent));
    EXPECT_TRUE(KelmoHarnessSaid(Host, "Read object \"Wave\"."));
    // Kept so that the first object can still be found by its own name once a second one of the
    // same kind is in the scene.
    const std::string first = Host.SceneNames().at(0);

    // Sent again: a second object beside the first, which stays as it was.
    ASSERT_EQ(peer->Ask("sendobj " + path), "ok");
    ASSERT_TRUE(IdleUntil([&] { return Host.SceneNames().size() == 2; }))
        << Said() << ::testing::PrintToString(Host.SceneNames());
    // The scene's names contain the sent name in capitals, and Count minds the case, hence "WAVE".
    EXPECT_EQ(Count(Host.SceneNames(), "WAVE"), 2);
    EXPECT_EQ(CurveText(Host.SceneObject(first)), CurveText(sent));
    VPFreeObject(sent);
}

TEST_F(NetcomSession, ASecondApplyKeepsTheOpenSessionAndItsPeer)
{
    Serve();
    auto peer = Join();
    // The session is already open, so this press must neither start a second server nor announce
    // one.
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_APPLY));
    EXPECT_EQ(Count(KelmoHarnessAllTexts(Host), "Server is ready."), 1) << Said();
    // The peer still reaches the program: a curve it sends arrives.
    VPObjectStruct *sent = WaveCurve("After", 5);
    ASSERT_EQ(peer->Ask("sendobj " + Write(sent, "after.vtd")), "ok");
    EXPECT_TRUE(IdleUntil([&] { return Host.Result("After") != nullptr; })) << Said();
    VPFreeObject(sent);
}

TEST_F(NetcomSession, AnObjectLargerThanOneSocketReadArrivesWhole)
{
    Serve();
    auto peer = Join();
    // With 5000 control points the text is over 100000 bytes, so it has to be put together from
    // several reads.
    VPObjectStruct *sent = WaveCurve("Long", 5000);
    const std::string text = ToText(sent);
    ASSERT_GT(text.size(), 100000u);
    ASSERT_EQ(peer->Ask("sendobj " + Write(sent, "long.vtd")), "ok");
    ASSERT_TRUE(IdleUntil([&] { return Host.Result("Long") != nullptr; })) << Said();
    EXPECT_EQ(CurveText(Host.Result("Long")), CurveText(sent));
    VPFreeObject(sent);
}

TEST_F(NetcomSession, TheObjectPickedInParameter4ReachesThePeer)
{
    const std::string name = Host.AddObject(WaveCurve("Picked", 6));
    panel = Host.OpenPanel(kNetcom);
    ASSERT_NE(panel, nullptr);
    // Setting the parameter is what triggers the send. Without a connection it only produces the
    // message, and the object is not kept for later, so the name has to be set again after Apply.
    ASSERT_TRUE(panel->SetText(kSendObj, name));
    EXPECT_TRUE(KelmoHarnessSaid(Host, "Activate the connection first"));
    ASSERT_TRUE(panel->SetText(kAddress, "127.0.0.1"));
    ASSERT_TRUE(panel->SetInteger(kPort, port));
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_APPLY));
    auto peer = Join();
    ASSERT_TRUE(panel->SetText(kSendObj, name));
    ASSERT_TRUE(peer->WaitFor("KelmoOT", 5000));
    // The object's text follows its tag.
    std::string dump;
    // The tag and the object's text are separate messages, so seeing the tag does not mean that
    // the text is there. This polls up to 100 times, 20 milliseconds apart, for a closing bracket.
    for (int i = 0; i < 100 && dump.find(']') == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        dump = PeerDump(*peer);
    }
    ASSERT_EQ(dump.rfind("KelmoOT", 0), 0u) << dump;
    // Skips the 7 characters of "KelmoOT" to reach the object's text.
    VPObjectStruct *got = VPStringToObjects(dump.c_str() + 7, "peer");
    ASSERT_NE(got, nullptr) << dump;
    EXPECT_STREQ(got->ObjName, name.c_str());
    EXPECT_EQ(CurveText(got), CurveText(Host.SceneObject(name)));
    VPFreeObjectList(got);
    EXPECT_TRUE(KelmoHarnessSaid(Host, "Wrote object \"" + name + "\"."));
}

TEST_F(NetcomSession, InSendModeViewsGoAsNComMatOnePerTenthOfASecond)
{
    Serve();
    auto peer = Join();
    // 1 is the "Send View Updates" choice.
    ASSERT_TRUE(panel->SetInteger(kSyncView, 1));
    // Two refreshes in a row: one view.
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_QUIET));
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_QUIET));
    // Longer than the throttle's 0.1 seconds, so the third refresh may send again. The second fell
    // inside the interval and was dropped without using up a number, so the next view is NComMat2.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_QUIET));
    std::string dump;
    for (int i = 0; i < 100 && dump.find("NComMat2") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        dump = PeerDump(*peer);
    }
    EXPECT_EQ(Count(peer->Received(), "KelmoMG"), 2);
    const size_t first = dump.find("NComMat1"), second = dump.find("NComMat2");
    ASSERT_NE(first, std::string::npos) << dump;
    ASSERT_NE(second, std::string::npos) << dump;
    EXPECT_LT(first, second);
    EXPECT_EQ(dump.find("NComMat3"), std::string::npos);
    // The matrix is the view's (the harness's unit view).
    const size_t object = dump.find("[OBJECT", second - 20);
    // Searches backwards from the name to the start of the object that holds it, which skips the
    // first view in the dump.
    VPObjectStruct *mat = VPStringToObjects(dump.c_str() + dump.rfind("[OBJECT", second), "peer");
    ASSERT_NE(mat, nullptr) << (object != std::string::npos ? dump.substr(object) : dump);
    ASSERT_EQ(mat->ObjType, VP_OBJ_MATRIX);
    // In a 4 by 4 matrix stored row by row, entries 0, 5, 10 and 15 are the diagonal.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ((*mat->U.Mat)[i / 4][i % 4], i % 5 == 0 ? 1.0 : 0.0);
    VPFreeObjectList(mat);
    EXPECT_TRUE(KelmoHarnessSaid(Host, "Sent view NComMat2"));
}

std::string MatrixCommand(const char *Name, double Shift)
{
    std::string cmd = std::string("sendmat ") + Name;
    // Puts 2 on the diagonal and Shift in entry 12, which is row 3, column 0. Nine significant
    // digits are enough to keep shifts such as 3.000005 and 3.00002 apart.
    for (int i = 0; i < 16; ++i) {
        char v[40];
        std::snprintf(v, sizeof(v), " %.9g", i % 5 == 0 ? 2.0 : (i == 12 ? Shift : 0.0));
        cmd += v;
    }
    return cmd;
}

TEST_F(NetcomSession, AReceivedViewIsFollowedOnlyInReceiveModeAndWhenItDiffers)
{
    Serve();
    auto peer = Join();
    double view[16];
    // Returns how often the view has been set and refreshes the view array as it does so, so a
    // wait on the count also leaves the newest matrix there.
    auto sets = [&] { return Host.FixedViewMatrix(view); };
    // The mode is not set here, since receiving is the panel's default.
    ASSERT_EQ(peer->Ask(MatrixCommand("NComMat5", 3.0)), "ok");
    ASSERT_TRUE(IdleUntil([&] { return sets() == 1; })) << Said();
    EXPECT_EQ(view[0], 2.0);
    EXPECT_EQ(view[12], 3.0);
    EXPECT_TRUE(KelmoHarnessSaid(Host, "Received view NComMat5"));
    // Within 1e-5 of the current view: not set again.
    ASSERT_EQ(peer->Ask(MatrixCommand("NComMat6", 3.0 + 0.5e-5)), "ok");
    ASSERT_TRUE(IdleUntil([&] { return KelmoHarnessSaid(Host, "Received view NComMat6"); }));
    EXPECT_EQ(sets(), 1);
    // The current view still has 3.0, as NComMat6 was not applied. The difference is therefore
    // 2e-5, above the limit of 1e-5.
    ASSERT_EQ(peer->Ask(MatrixCommand("NComMat7", 3.0 + 2e-5)), "ok");
    ASSERT_TRUE(IdleUntil([&] { return sets() == 2; })) << Said();
    // Not receiving: ignored, and said.
    for (int mode : {0, 1}) {
        ASSERT_TRUE(panel->SetInteger(kSyncView, mode));
        const std::string name = "NComMat" + std::to_string(8 + mode);
        ASSERT_EQ(peer->Ask(MatrixCommand(name.c_str(), 7.0)), "ok");
        ASSERT_TRUE(IdleUntil([&] { return KelmoHarnessSaid(Host, "Received view " + name); }));
        EXPECT_EQ(sets(), 2) << mode;
        EXPECT_EQ(Count(Host.StatusTexts(),
                        "View was ignored (enable view receiving to follow peer views)."),
                  mode + 1);
    }
}

TEST_F(NetcomSession, ACtrlLeftClickPutsAConeWithItsApexAtThePointOnBothSides)
{
    // Before Apply: drawn here only.
    panel = Host.OpenPanel(kNetcom);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Host.Mouse(1, 0.5, 0.5)); // without Ctrl the function never sees it
    EXPECT_TRUE(Host.Mouse(1, -0.5, -0.5, 2));
    ASSERT_EQ(Host.TempDisplayObjects().size(), 1u);
    ASSERT_TRUE(panel->SetText(kAddress, "127.0.0.1"));
    ASSERT_TRUE(panel->SetInteger(kPort, port));
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_APPLY));
    auto peer = Join();

    EXPECT_TRUE(Host.Mouse(1, 0.25, 0.5, 2));
    EXPECT_TRUE(Host.Mouse(2, 0.25, 0.5, 2)); // the release: consumed, nothing drawn
    // The first entry is the marker drawn before Apply and the second is the one just clicked. The
    // release in between must not have added a third.
    const std::vector<VPObjectStruct *> temps = Host.TempDisplayObjects();
    ASSERT_EQ(temps.size(), 2u);
    double apex[3];
    ASSERT_TRUE(LowestVertex(temps[1], apex));
    EXPECT_NEAR(apex[0], 0.25, 1e-9);
    EXPECT_NEAR(apex[1], 0.5, 1e-9);
    EXPECT_NEAR(apex[2], 0.0, 1e-9);
    GMBBBboxStruct box;
    GMBBComputeBboxObject(temps[1], &box, FALSE);
    // The apex is at the clicked point and the cone opens upwards from it, 0.25 high and about
    // 0.06 wide.
    EXPECT_NEAR(box.Max[2], 0.25, 1e-9);
    EXPECT_NEAR(box.Max[0] - box.Min[0], 0.06, 1e-3);
    EXPECT_TRUE(peer->WaitFor("KelmoCL", 5000));
    EXPECT_TRUE(peer->WaitFor("     0.2500000      0.5000000      0.0000000 ", 5000))
        << ::testing::PrintToString(peer->Received());

    // The peer's marker.
    ASSERT_EQ(peer->Send("KelmoCL"), "ok");
    // The peer's numbers are not in the fixed width that this side writes; any three finite reals
    // must be read.
    ASSERT_EQ(peer->Send("1.5 2.5 0.5"), "ok");
    ASSERT_TRUE(IdleUntil([&] { return Host.TempDisplayObjects().size() == 3; })) << Said();
    ASSERT_TRUE(LowestVertex(Host.TempDisplayObjects()[2], apex));
    EXPECT_NEAR(apex[0], 1.5, 1e-9);
    EXPECT_NEAR(apex[1], 2.5, 1e-9);
    EXPECT_NEAR(apex[2], 0.5, 1e-9);
}

TEST_F(NetcomSession, GarbageIsSaidOnceAsLostSynchronizationNamingItsSender)
{
    Serve();
    auto peer = Join();
    // The first four are neither a known tag nor expected text, and "KelmoC" shows that a cut tag
    // does not count. The last two form a marker, which proves that reading recovers without a new
    // connection.
    for (const char *text : {"garbage", "more garbage", "KelmoZZ", "KelmoC", "KelmoCL", "4 5 6"})
        ASSERT_EQ(peer->Send(text), "ok") << text;
    ASSERT_TRUE(IdleUntil([&] { return Host.TempDisplayObjects().size() == 1; })) << Said();
    double apex[3];
    ASSERT_TRUE(LowestVertex(Host.TempDisplayObjects()[0], apex));
    EXPECT_NEAR(apex[0], 4, 1e-9);
    // One line for the four, once they have stopped coming.
    const std::string line = "Lost synchronization with peer (127.0.0.1): 4 messages skipped.";
    // Waited for separately, because the summary line comes after the marker, once the skipped
    // messages have paused.
    ASSERT_TRUE(IdleUntil([&] { return KelmoHarnessSaid(Host, line); })) << Said();
    EXPECT_EQ(Count(Host.Messages(2), "Lost synchronization"), 1) << Said();
}

// A peer that sends the object tag and half an object holds only its own
// reading: another peer's object, sent meanwhile, arrives whole, and the half
// object is refused, naming its peer, when that peer's next tag comes.
TEST_F(NetcomSession, AHalfObjectNeverTakesAnotherPeersMessages)
{
    Serve();
    auto half = Join("half");
    auto good = Join("good");
    ASSERT_EQ(half->Send("KelmoOT"), "ok");
    // No closing bracket follows, so this object stays open and must hold up nothing but its own
    // sender.
    ASSERT_EQ(half->Send("[OBJECT HALF\n    [POLYGON"), "ok");
    VPObjectStruct *sent = WaveCurve("Whole", 7);
    ASSERT_EQ(good->Ask("sendobj " + Write(sent, "whole.vtd")), "ok");
    ASSERT_TRUE(IdleUntil([&] { return Host.Result("Whole") != nullptr; })) << Said();
    EXPECT_EQ(CurveText(Host.Result("Whole")), CurveText(sent));
    VPFreeObject(sent);
    EXPECT_FALSE(KelmoHarnessSaid(Host, "was refused")) << Said();

    // A tag from the same sender ends the open object: it is refused here, and the point that
    // follows is still drawn as a marker.
    ASSERT_EQ(half->Send("KelmoCL"), "ok");
    ASSERT_EQ(half->Send("0 0 2"), "ok");
    const std::string refused = "Netcom: an object from half (127.0.0.1) was refused: the text "
                                "ended before the closing bracket.";
    ASSERT_TRUE(IdleUntil([&] { return KelmoHarnessSaid(Host, refused); })) << Said();
    // The tag that ended it still counts.
    EXPECT_TRUE(IdleUntil([&] { return Host.TempDisplayObjects().size() == 1; })) << Said();
    // Just the whole curve; nothing of the half object may enter the scene.
    EXPECT_EQ(Host.SceneNames().size(), 1u) << ::testing::PrintToString(Host.SceneNames());
}

TEST_F(NetcomSession, ApplyWithoutANameOrOnAPortInUseSaysWhyAndStaysInactive)
{
    panel = Host.OpenPanel(kNetcom);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->SetText(kName, ""));
    ASSERT_TRUE(panel->SetText(kAddress, "127.0.0.1"));
    ASSERT_TRUE(panel->SetInteger(kPort, port));
    panel->Press(VRN_MDLR_EVENT_APPLY);
    EXPECT_TRUE(KelmoHarnessSaid(Host, "Invalid this name.")) << Said();

    PeerProcess other(KELMO_NETWORK_PEER);
    // Another process now listens on the port, so this side's attempt to bind it has to fail.
    ASSERT_EQ(other.Open("Master", port, "other"), "ok");
    ASSERT_TRUE(panel->SetText(kName, "Kelmo"));
    panel->Press(VRN_MDLR_EVENT_APPLY);
    const std::string bind = "NCom: Bind failed. port you are trying to open is being already "
                             "used by another application";
    EXPECT_EQ(Count(Host.Messages(1), "Failed in open connection. NComNetworkLastError is " + bind),
              1)
        << Said();
    // The reason appears once as an error message and once in the status line.
    EXPECT_EQ(Count(Host.StatusTexts(), bind), 1) << Said();
    // Still inactive: an object picked now is not sent.
    ASSERT_TRUE(panel->SetText(kSendObj, Host.AddObject(WaveCurve("W", 4))));
    EXPECT_TRUE(KelmoHarnessSaid(Host, "Activate the connection first"));
    // With the address left empty this host's own address is used.
    ASSERT_TRUE(panel->SetText(kAddress, ""));
    // A different port, as the other process still holds the first one.
    ASSERT_TRUE(panel->SetInteger(kPort, network_peer::FreeLoopbackPort()));
    panel->Press(VRN_MDLR_EVENT_APPLY);
    EXPECT_TRUE(KelmoHarnessSaid(Host, "Using self IP address \"")) << Said();
    EXPECT_TRUE(KelmoHarnessSaid(Host, "Server is ready.")) << Said();
}

// Cancel while a peer is still sending: the socket layer's threads are
// joined before the local data goes (the sanitizer build would see a late
// callback write into freed memory).
TEST_F(NetcomSession, CancelWhileAPeerSendsEndsCleanly)
{
    Serve();
    auto peer = Join();
    VPObjectStruct *sent = WaveCurve("Busy", 3000);
    const std::string path = Write(sent, "busy.vtd");
    VPFreeObject(sent);
    std::string result;
    // Ask waits for the peer's answer, so it runs on its own thread to let Cancel arrive in the
    // middle of the transfer. The answer is not checked, because the transfer may or may not have
    // finished by then.
    std::thread sending([&] { result = peer->Ask("sendobj " + path); });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_CANCEL));
    EXPECT_FALSE(panel->IsOpen());
    sending.join();
    // A new panel serves a new session on the same port.
    panel = nullptr;
    // Opening a server on the same port succeeds only if Cancel has really released it.
    Serve();
    auto again = Join("again");
    ASSERT_EQ(again->Send("KelmoCL"), "ok");
    ASSERT_EQ(again->Send("0 0 1"), "ok");
    EXPECT_TRUE(IdleUntil([&] { return Host.TempDisplayObjects().size() == 1; })) << Said();
}

} // namespace
