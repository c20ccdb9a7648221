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

// Types Text into the field of the row labelled Label until the field shows
// it: a click on a loaded machine can take effect after the keys that follow
// it, which then land in the field that had the focus, and each key runs
// the function once, so the text can take a while to show. No Enter: the panel
// takes every change as typed, and Enter would run Apply.
bool TypeIntoField(KelmoJourney &Journey, const std::string &Label, const std::string &ClassPart,
                   const std::string &Text)
{
    const auto shows = [&](const JourneyWidgetMap &Map) {
        const JourneyWidget *field = FieldOf(Map, Label, ClassPart);
        return field != nullptr && field->Text == Text;
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        const JourneyWidgetMap map = Journey.Map();
        const JourneyWidget *field = FieldOf(map, Label, ClassPart);
        if (field == nullptr)
            return false;
        Journey.X().Click(field->CentreX(), field->CentreY());
        Journey.X().Key("End");
        for (int i = 0; i < 12; ++i)
            Journey.X().Key("BackSpace");
        Journey.X().Type(Text);
        // An emptied spin field shows 0 again behind the cursor.
        for (int i = 0; i < 4; ++i)
            Journey.X().Key("Delete");
        if (shows(Journey.WaitForMap(shows)))
            return true;
    }
    return false;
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
    ASSERT_TRUE(TypeIntoField(journey, "IP", "wxTextCtrl", "127.0.0.1")) << journey.Map().Raw();
    const int port = network_peer::FreeLoopbackPort();
    ASSERT_GT(port, 0);
    ASSERT_TRUE(TypeIntoField(journey, "Port", "wxSpinCtrl", std::to_string(port)))
        << journey.Map().Raw();
    // Both fields as typed: a late click may have sent the port's keys to
    // the address.
    map = journey.Map();
    const JourneyWidget *address = FieldOf(map, "IP", "wxTextCtrl");
    ASSERT_TRUE(address != nullptr && address->Text == "127.0.0.1") << map.Raw();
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
    // The box the peer sent is unsaved work: the close asks, "No" ends it.
    std::string failure;
    EXPECT_TRUE(JourneyQuitAnsweringNo(journey, failure)) << failure;
}
