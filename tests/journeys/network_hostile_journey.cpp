// Hostile peers (tests/journeys/peers/netcom_hostile_peer.py) against the
// real program's network session on loopback: a peer that keeps sending
// half an object, a crowd of connections that never greet, a flood, and a
// master that sends half objects to the program as its client. Throughout,
// the program answers a click within a second, an honest peer's box
// arrives, and what went wrong is said naming the peer.
//
// The durations are the shortest that still show the faults they guard
// against: before the session reader stopped waiting, the first half object
// held the program ten seconds, so a ten-second drip shows it; a
// ten-second flood printed thousands of lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "JourneyNetcom.h"
#include "JourneySupport.h"
#include "NetworkPeerProcess.h"
#include "prim.h"
#include "vp.h"

namespace
{

// A hostile peer of the script, followed by the lines it prints.
class HostilePeer
{
  public:
    explicit HostilePeer(const std::vector<std::string> &Arguments)
    {
        std::vector<std::string> args{KELMO_HOSTILE_PEER};
        args.insert(args.end(), Arguments.begin(), Arguments.end());
        Child = std::make_unique<ChildProgram>(KELMO_PYTHON3, args, std::vector<std::string>{},
                                               Folder.Path);
    }
    // Whether a line starting with Start came within Seconds.
    bool Said(const std::string &Start) const
    {
        const std::string out = "\n" + Child->Out();
        return out.find("\n" + Start) != std::string::npos;
    }
    bool WaitFor(const std::string &Start, double Seconds)
    {
        return JourneyWaitUntil([&] { return Said(Start); }, Seconds);
    }
    std::string Out() const { return Child->Out() + Child->Err(); }

  private:
    TempFolder Folder;
    std::unique_ptr<ChildProgram> Child;
};

// A box in the data format's text, as a peer sends it.
std::string BoxFile(KelmoJourney &Journey, const char *Name)
{
    const VornVecType corner = {-0.4, -0.4, -0.4};
    VPObjectStruct *box = PrimGenBOXObject(corner, 0.8, 0.8, 0.8);
    VPSetObjectName(box, Name);
    const std::string path = Journey.HomeFolder() + "/" + Name + ".vtd";
    const bool written = VPPutObjectToFile3(path.c_str(), box, 0);
    VPFreeObject(box);
    return written ? path : std::string();
}

// The program started with the Netcom plug-in, its panel open.
bool StartWithPanel(KelmoJourney &Journey, std::string &Failure)
{
    if (!Journey.Start()) {
        Failure = "no start: " + Journey.Program().Err();
        return false;
    }
    Journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Largest("wxSplashScreen") == nullptr && Map.Largest("wxGLCanvas") != nullptr;
    });
    return JourneyNetcomOpenPanel(Journey, Failure);
}

// The program started with its panel open, serving a session on Port.
bool Serve(KelmoJourney &Journey, int Port, std::string &Failure)
{
    return StartWithPanel(Journey, Failure) && JourneyNetcomApply(Journey, Port, true, Failure);
}

JourneyOptions NetcomOptions()
{
    JourneyOptions options;
    options.Plugins = {KELMO_NETCOM_PLUGIN};
    return options;
}

// Clicks output tabs in turn while Busy holds, every half second: the
// slowest answer. Between clicks Step runs (its number given).
double SlowestAnswerWhile(KelmoJourney &Journey, const std::function<bool()> &Busy,
                          const std::function<void(int)> &Step, int &Clicks)
{
    const char *const tabs[] = {"Status Output", "General Output"};
    double slowest = 0;
    Clicks = 0;
    while (Busy()) {
        slowest = std::max(slowest, JourneyNetcomClickAnswer(Journey, tabs[Clicks % 2], 5.0));
        Step(Clicks++);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return slowest;
}

// The number of times Line shows in the text that holds it.
int Times(const JourneyWidgetMap &Map, const std::string &Line)
{
    const std::string text = Map.TextContaining(Line);
    int n = 0;
    for (size_t at = text.find(Line); at != std::string::npos; at = text.find(Line, at + 1))
        ++n;
    return n;
}

// The map once the general output, brought to the front, satisfies Done.
JourneyWidgetMap WaitForGeneralOutput(KelmoJourney &Journey,
                                      const std::function<bool(const JourneyWidgetMap &)> &Done)
{
    const JourneyWidgetMap map = Journey.Map();
    for (const JourneyWidget &w : map.Widgets())
        if (w.Kind == "tab" && w.Text.rfind("General Output", 0) == 0)
            Journey.X().Click(w.CentreX(), w.CentreY());
    return Journey.WaitForMap(Done);
}

// Whether the scene tree shows an object named Name (the scene's names are
// upper case; its page brought to the front, as the Netcom panel shares
// its place).
bool BoxShown(KelmoJourney &Journey, const char *Name)
{
    const JourneyWidgetMap map = Journey.Map();
    if (const JourneyWidget *tree = map.Find("tab", "Hierarchy"))
        Journey.X().Click(tree->CentreX(), tree->CentreY());
    return Journey.WaitForMap([&](const JourneyWidgetMap &Map) {
                      return Map.ItemStartingWith(Name) != nullptr;
                  }).ItemStartingWith(Name) != nullptr;
}

// Closes the program answering "No" about the unsaved scene. An output tab
// is clicked first: a close asked right after a click on the scene tree's
// tab, with a plug-in's panel beside it, at times leaves the program's main
// window up for good (seen without any session as well).
bool Quit(KelmoJourney &Journey, std::string &Failure)
{
    JourneyNetcomClickAnswer(Journey, "Status Output", 5.0);
    return JourneyQuitAnsweringNo(Journey, Failure);
}

} // namespace

TEST(NetworkHostileJourney, AHalfObjectPeerHoldsNeitherTheProgramNorAnHonestPeersBox)
{
    KelmoJourney journey(NetcomOptions());
    std::string failure;
    const int port = network_peer::FreeLoopbackPort();
    ASSERT_TRUE(Serve(journey, port, failure)) << failure;

    HostilePeer half({"half", std::to_string(port), "halfpeer", "10", "2"});
    ASSERT_TRUE(half.WaitFor("joined", KelmoJourney::kStepSeconds)) << half.Out();
    network_peer::PeerProcess honest(KELMO_NETWORK_PEER);
    ASSERT_EQ(honest.Open("Client", port, "honest"), "ok");
    ASSERT_EQ(honest.Ask("sync"), "ok");
    const std::string box = BoxFile(journey, "HonestBox");
    ASSERT_FALSE(box.empty());

    // The honest peer's box goes in the middle of the drip.
    std::string sent;
    int clicks = 0;
    const double slowest = SlowestAnswerWhile(
        journey, [&] { return !half.Said("done") && !half.Said("unanswered"); },
        [&](int Click) {
            if (Click == 3)
                sent = honest.Ask("sendobj " + box);
        },
        clicks);
    EXPECT_TRUE(half.Said("done")) << half.Out();
    EXPECT_GE(clicks, 8);
    EXPECT_LT(slowest, 1.0 * TestTimeScale());
    EXPECT_EQ(sent, "ok");
    EXPECT_TRUE(BoxShown(journey, "HONESTBOX")) << journey.Map().Raw();

    // Each half object refused, naming its peer; none entered the scene.
    const std::string refused = "Netcom: an object from halfpeer (127.0.0.1) was refused: the "
                                "text ended before the closing bracket.";
    const JourneyWidgetMap map = WaitForGeneralOutput(
        journey, [&](const JourneyWidgetMap &Map) { return Times(Map, refused) >= 3; });
    EXPECT_GE(Times(map, refused), 3) << map.TextContaining("Server is ready.");
    EXPECT_EQ(map.ItemStartingWith("HALF"), nullptr) << map.Raw();
    EXPECT_TRUE(Quit(journey, failure)) << failure;
}

TEST(NetworkHostileJourney, AHundredSilentConnectionsKeepNoHonestPeerOut)
{
    KelmoJourney journey(NetcomOptions());
    std::string failure;
    const int port = network_peer::FreeLoopbackPort();
    ASSERT_TRUE(Serve(journey, port, failure)) << failure;

    HostilePeer silent({"silent", std::to_string(port), "100", "20"});
    ASSERT_TRUE(silent.WaitFor("open 100", KelmoJourney::kStepSeconds)) << silent.Out();
    network_peer::PeerProcess honest(KELMO_NETWORK_PEER);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(honest.Open("Client", port, "honest"), "ok");
    const double joined =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(joined, 3.0 * TestTimeScale());
    ASSERT_EQ(honest.Ask("sync"), "ok");
    ASSERT_EQ(honest.Ask("sendobj " + BoxFile(journey, "HonestBox")), "ok");
    EXPECT_TRUE(BoxShown(journey, "HONESTBOX")) << journey.Map().Raw();
    EXPECT_LT(JourneyNetcomClickAnswer(journey, "Status Output", 5.0), 1.0 * TestTimeScale());
    EXPECT_TRUE(Quit(journey, failure)) << failure;
}

TEST(NetworkHostileJourney, AFloodCostsTheProgramBoundedWorkAndMemory)
{
    KelmoJourney journey(NetcomOptions());
    std::string failure;
    const int port = network_peer::FreeLoopbackPort();
    ASSERT_TRUE(Serve(journey, port, failure)) << failure;
    const long long before = JourneyResidentBytes(journey.Program().Id());
    ASSERT_GT(before, 0);

    HostilePeer flood({"flood", std::to_string(port), "flooder", "10", "60000"});
    ASSERT_TRUE(flood.WaitFor("joined", KelmoJourney::kStepSeconds)) << flood.Out();
    long long largest = before;
    ASSERT_TRUE(JourneyWaitUntil(
        [&] {
            largest = std::max(largest, JourneyResidentBytes(journey.Program().Id()));
            return flood.Said("done");
        },
        40))
        << flood.Out();

    // Once the flood is over the program answers at once, and its memory
    // never grew far.
    EXPECT_LT(JourneyNetcomClickAnswer(journey, "Status Output", 5.0), 2.0 * TestTimeScale());
    EXPECT_LT(largest - before, 200LL << 20) << before << " -> " << largest;
    // The dropped messages said in one line per burst, not one per message.
    const std::string dropped = "dropped: input buffer full.";
    const JourneyWidgetMap map = WaitForGeneralOutput(
        journey, [&](const JourneyWidgetMap &Map) { return Times(Map, dropped) >= 1; });
    EXPECT_GE(Times(map, dropped), 1) << map.TextContaining("Server is ready.");
    EXPECT_LE(Times(map, dropped), 2) << map.TextContaining("Server is ready.");
    EXPECT_LE(Times(map, "Lost synchronization with flooder (127.0.0.1)"), 2)
        << map.TextContaining("Server is ready.");

    // The session still serves an honest peer.
    network_peer::PeerProcess honest(KELMO_NETWORK_PEER);
    ASSERT_EQ(honest.Open("Client", port, "honest"), "ok");
    ASSERT_EQ(honest.Ask("sync"), "ok");
    ASSERT_EQ(honest.Ask("sendobj " + BoxFile(journey, "HonestBox")), "ok");
    EXPECT_TRUE(BoxShown(journey, "HONESTBOX")) << journey.Map().Raw();
    EXPECT_TRUE(Quit(journey, failure)) << failure;
}

TEST(NetworkHostileJourney, AHalfObjectMasterHoldsNotTheProgramAsItsClient)
{
    KelmoJourney journey(NetcomOptions());
    const int port = network_peer::FreeLoopbackPort();
    const std::string box = BoxFile(journey, "MasterBox");
    ASSERT_FALSE(box.empty());
    HostilePeer master({"halfmaster", std::to_string(port), "8", "2", box});
    ASSERT_TRUE(master.WaitFor("listening", KelmoJourney::kStepSeconds)) << master.Out();
    std::string failure;
    ASSERT_TRUE(StartWithPanel(journey, failure)) << failure;
    ASSERT_TRUE(JourneyNetcomApply(journey, port, false, failure)) << failure;
    ASSERT_TRUE(master.WaitFor("joined", KelmoJourney::kStepSeconds)) << master.Out();

    int clicks = 0;
    const double slowest =
        SlowestAnswerWhile(journey, [&] { return !master.Said("done"); }, [](int) {}, clicks);
    EXPECT_GE(clicks, 6);
    EXPECT_LT(slowest, 1.0 * TestTimeScale());
    EXPECT_TRUE(master.Said("whole answered")) << master.Out();
    // The whole object after the half ones arrives; the half ones are refused.
    EXPECT_TRUE(BoxShown(journey, "MASTERBOX")) << journey.Map().Raw();
    const std::string refused = "Netcom: an object from the server (127.0.0.1) was refused: the "
                                "text ended before the closing bracket.";
    const JourneyWidgetMap map = WaitForGeneralOutput(
        journey, [&](const JourneyWidgetMap &Map) { return Times(Map, refused) >= 3; });
    EXPECT_GE(Times(map, refused), 3) << map.TextContaining("Connected to server.");
    EXPECT_EQ(map.ItemStartingWith("HALF"), nullptr) << map.Raw();
    EXPECT_TRUE(Quit(journey, failure)) << failure;
}

