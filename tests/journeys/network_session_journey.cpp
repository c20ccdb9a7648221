// A network session on the real program: the Netcom plug-in's page on the
// menu tab, its panel serving a session on loopback (the port typed into
// its field, Apply pressed), and the peer program (tests/NetworkPeer)
// joining and sending a box, which appears in the view.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "JourneyNetcom.h"
#include "JourneySupport.h"
#include "NetworkPeerProcess.h"
#include "prim.h"
#include "vp.h"

namespace
{

const char *const kNetcomHelp =
    "Links two or more instances of the program, here or on other computers, so that geometry "
    "and viewing can be shared. Give this side a unique name, set the IP address and the port "
    "of the one server and press Apply to start it. Every client then uses its own unique name "
    "with the same address and port and presses Apply to connect to the server. Send, Recv. or "
    "No view updates decide whether this side leads the others' viewing, follows it or neither. "
    "Ctrl+left mouse adds a marker that every participant sees. Cancel closes the connection "
    "and ends the function.";

} // namespace

TEST(NetworkSessionJourney, TheProgramServesAndABoxAPeerSendsAppearsInTheView)
{
    JourneyOptions options;
    options.Plugins = {KELMO_NETCOM_PLUGIN};
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    JourneyWidgetMap map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Largest("wxSplashScreen") == nullptr && Map.Largest("wxGLCanvas") != nullptr;
    });

    // The shipped page: one tool with the function's help as its tool tip.
    map = journey.ShowTab("Netcom");
    const JourneyWidget *tab = map.Find("tab", "Netcom");
    ASSERT_NE(tab, nullptr) << map.Raw();
    journey.X().Click(tab->CentreX(), tab->CentreY());
    map = journey.WaitForSteadyWidget("tool", kNetcomHelp);
    const JourneyWidget *tool = map.Find("tool", kNetcomHelp);
    ASSERT_NE(tool, nullptr) << map.Raw();
    const JourneyWidget *found = map.Largest("wxGLCanvas");
    ASSERT_NE(found, nullptr) << map.Raw();
    const JourneyWidget view = *found;

    // The panel: the address and port typed, Apply.
    journey.X().Click(tool->CentreX(), tool->CentreY());
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return JourneyNetcomField(Map, "IP", "wxTextCtrl") != nullptr &&
               JourneyNetcomField(Map, "Port", "wxSpinCtrl") != nullptr &&
               Map.Find("window", "Apply", "wxButton") != nullptr;
    });
    // The emptied port field stays empty while a number is typed into it.
    ASSERT_TRUE(JourneyNetcomType(journey, "Port", "wxSpinCtrl", "57310")) << journey.Map().Raw();
    const int port = network_peer::FreeLoopbackPort();
    ASSERT_GT(port, 0);
    std::string failure;
    ASSERT_TRUE(JourneyNetcomApply(journey, port, true, failure)) << failure;
    journey.Shot("journey_network_panel");

    // The peer joins and sends a box.
    network_peer::PeerProcess peer(KELMO_NETWORK_PEER);
    ASSERT_TRUE(peer.Started());
    std::string joined;
    JourneyWaitUntil([&] { return (joined = peer.Open("Client", port, "peer")) == "ok"; },
                     KelmoJourney::kStepSeconds);
    ASSERT_EQ(joined, "ok") << journey.Map().Raw();
    const VornVecType corner = {-0.4, -0.4, -0.4};
    VPObjectStruct *box = PrimGenBOXObject(corner, 0.8, 0.8, 0.8);
    ASSERT_NE(box, nullptr);
    VPSetObjectName(box, "SentBox");
    const std::string path = journey.HomeFolder() + "/sent_box.vtd";
    ASSERT_TRUE(VPPutObjectToFile3(path.c_str(), box, 0));
    VPFreeObject(box);
    // The view as it is with the session open, before the box comes.
    const wxImage before = journey.WaitForSteadyPixels(view);
    ASSERT_EQ(peer.Ask("sendobj " + path), "ok");

    // It enters the scene and is drawn.
    JourneyWaitUntil([&] { return JourneyChangedPixels(before, journey.Pixels(view)) > 1000; },
                     KelmoJourney::kStepSeconds);
    const wxImage shown = journey.WaitForSteadyPixels(view);
    journey.Shot("journey_network_session_box");
    EXPECT_GT(JourneyChangedPixels(before, shown), 1000);

    // One session was opened, and stayed the one the peer joined; each line
    // once, the join with the peer's name and address.
    const std::string log = journey.Map().TextContaining("Server is ready.");
    for (const char *line : {"Server is ready.", "NCom: peer joined from 127.0.0.1."}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
        EXPECT_EQ(log.find(line), log.rfind(line)) << line << "\n" << log;
    }

    // Cancel closes the session: the peer's next send fails.
    map = journey.Map();
    if (const JourneyWidget *cancel = map.Find("window", "Cancel", "wxButton"))
        journey.X().Click(cancel->CentreX(), cancel->CentreY());
    EXPECT_TRUE(JourneyWaitUntil([&] { return peer.Send("still there?") != "ok"; },
                                 KelmoJourney::kStepSeconds));
    // The box the peer sent is unsaved work: the close asks, "No" ends it.
    EXPECT_TRUE(JourneyQuitAnsweringNo(journey, failure)) << failure;
}
