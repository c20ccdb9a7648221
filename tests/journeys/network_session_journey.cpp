// A network session on the real program: the Netcom plug-in's page on the
// menu tab, its panel serving a session on loopback (the port typed into
// its field, Apply pressed), and the peer program (tests/NetworkPeer)
// joining and sending a box, which appears in the view.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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

// The field of a panel row: the widget of ClassPart right of the label that
// shows Label's first line, in its row.
const JourneyWidget *FieldOf(const JourneyWidgetMap &Map, const std::string &Label,
                             const std::string &ClassPart)
{
    const JourneyWidget *label = nullptr;
    for (const JourneyWidget &w : Map.Widgets())
        if (w.Class.find("wxStaticText") != std::string::npos && w.Text.rfind(Label, 0) == 0)
            label = &w;
    if (label == nullptr)
        return nullptr;
    const JourneyWidget *best = nullptr;
    for (const JourneyWidget &w : Map.Widgets()) {
        if (w.Kind != "window" || w.Class.find(ClassPart) == std::string::npos ||
            w.X < label->X + label->Width || w.CentreY() < label->Y ||
            w.CentreY() > label->Y + label->Height)
            continue;
        if (best == nullptr || w.X < best->X)
            best = &w;
    }
    return best;
}

// Clicks Field, erases its text from the end and types Text with Enter (a
// spin field does not select its text whole on Ctrl+A).
void TypeInto(KelmoJourney &Journey, const JourneyWidget &Field, const std::string &Text)
{
    Journey.X().Click(Field.CentreX(), Field.CentreY());
    Journey.X().Key("End");
    for (int i = 0; i < 12; ++i)
        Journey.X().Key("BackSpace");
    Journey.X().Type(Text);
    // An emptied spin field shows 0 again behind the cursor.
    for (int i = 0; i < 4; ++i)
        Journey.X().Key("Delete");
    Journey.X().Key("Return");
}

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
        return FieldOf(Map, "IP", "wxTextCtrl") != nullptr &&
               FieldOf(Map, "Port", "wxSpinCtrl") != nullptr &&
               Map.Find("window", "Apply", "wxButton") != nullptr;
    });
    const JourneyWidget *address = FieldOf(map, "IP", "wxTextCtrl");
    ASSERT_NE(address, nullptr) << map.Raw();
    const JourneyWidget addressField = *address;
    ASSERT_NO_FATAL_FAILURE(TypeInto(journey, addressField, "127.0.0.1"));
    const int port = network_peer::FreeLoopbackPort();
    ASSERT_GT(port, 0);
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return FieldOf(Map, "Port", "wxSpinCtrl") != nullptr;
    });
    const JourneyWidget portField = *FieldOf(map, "Port", "wxSpinCtrl");
    ASSERT_NO_FATAL_FAILURE(TypeInto(journey, portField, std::to_string(port)));
    map = journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        const JourneyWidget *p = FieldOf(Map, "Port", "wxSpinCtrl");
        const JourneyWidget *a = FieldOf(Map, "IP", "wxTextCtrl");
        return p != nullptr && a != nullptr && a->Text == "127.0.0.1";
    });
    journey.Shot("journey_network_panel");
    const JourneyWidget *apply = map.Find("window", "Apply", "wxButton");
    ASSERT_NE(apply, nullptr) << map.Raw();
    journey.X().Click(apply->CentreX(), apply->CentreY());
    // The peer may only join once the program listens: a loaded machine can
    // take longer than the peer's connect attempts to get there.
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return !Map.TextContaining("Server is ready.").empty();
    });
    ASSERT_FALSE(map.TextContaining("Server is ready.").empty())
        << map.TextContaining("Kelmo version");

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

    // One session was opened, and stayed the one the peer joined.
    const std::string log = journey.Map().TextContaining("Server is ready.");
    EXPECT_EQ(log.find("Server is ready."), log.rfind("Server is ready.")) << log;

    // Cancel closes the session: the peer's next send fails.
    map = journey.Map();
    if (const JourneyWidget *cancel = map.Find("window", "Cancel", "wxButton"))
        journey.X().Click(cancel->CentreX(), cancel->CentreY());
    EXPECT_TRUE(JourneyWaitUntil([&] { return peer.Send("still there?") != "ok"; },
                                 KelmoJourney::kStepSeconds));
    EXPECT_EQ(journey.Close(3 * KelmoJourney::kStepSeconds), 0) << journey.Program().Err();
}
