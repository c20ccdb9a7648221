// The hand tracker on the headless host: Start and Stop, connecting without
// a device, polling a recording (rate, the last empty event, the announced
// constraint record in every payload), the processor's world positions and
// its leaving other senders' payloads alone, and closing while it runs.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "KelmoHarnessTexts.h"
#include "KelmoPluginHarness.h"
#include "VrnDspCameraParams.h"
#include "VrnMdlrSpatialMMouseSlots.h"

namespace
{

constexpr const char *kInput = "VRN_MDLR_LEAP_MOTION_INPUT";

struct Seen {
    int Kind;
    VrnMdlrSpatialMMouseEventStruct Payload;
};
std::vector<Seen> Captured;

int Capture(VrnMdlrGenericEventStruct *Event)
{
    if (Event->Type == 3 || Event->Type == 4) {
        Seen s{};
        s.Kind = Event->Type;
        std::memcpy(&s.Payload, Event->Data, sizeof(s.Payload));
        Captured.push_back(s);
    }
    return 0;
}

std::string Recording(const char *Name)
{
    return std::string(KELMO_PLUGIN_TEST_DATA) + "/Recordings/" + Name;
}

bool Said(const KelmoPluginHarness &Host, int Level, const std::string &Text)
{
    for (const std::string &m : Host.Messages(Level))
        if (m.find(Text) != std::string::npos)
            return true;
    return false;
}

class LeapMotionInput : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Captured.clear();
        ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE));
        Host.UseFixedView(true);
    }
    void TearDown() override { unsetenv("KELMO_HAND_REPLAY"); }

    // The panel open, with our capturing handler above the tracker's.
    KelmoHarnessPanel *Open()
    {
        KelmoHarnessPanel *panel = Host.OpenPanel(kInput);
        if (panel != nullptr)
            KelmoMdlrDllPushGenericEventFunc(panel->Record(), Capture, false, panel->Record(), 0, 1.0);
        return panel;
    }
    // The panel open on the looping recording, its worker started at ten
    // polls a second and given a tenth of a second; null when it did not open.
    KelmoHarnessPanel *StartPollingTheLoop()
    {
        setenv("KELMO_HAND_REPLAY", Recording("wave_loop.rec").c_str(), 1);
        KelmoHarnessPanel *panel = Open();
        if (panel == nullptr || !panel->SetNumber(1, 10.0))
            return nullptr;
        panel->PressButton(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return panel;
    }

    KelmoPluginHarness Host;
};

} // namespace

TEST_F(LeapMotionInput, StartWithoutDeviceFailsAfterFiveSeconds)
{
    unsetenv("KELMO_HAND_REPLAY");
    KelmoHarnessPanel *panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->ButtonText(0), "Start Leap Motion");
    const auto start = std::chrono::steady_clock::now();
    panel->PressButton(0);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(seconds, 4.95);
    EXPECT_LT(seconds, 6.0);
    EXPECT_TRUE(Said(Host, 2, "Connection failure.\nPlease check device connection.\n"));
    EXPECT_EQ(panel->ButtonText(0), "Start Leap Motion");
    // Stopped: nothing is polled, nothing pushed.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(Host.Pump(), 0);
    EXPECT_FALSE(Said(Host, 0, "Initialization succeeded."));
}

TEST_F(LeapMotionInput, ReplaySendsPollsThenOneEmptyEvent)
{
    setenv("KELMO_HAND_REPLAY", Recording("point_then_leave.rec").c_str(), 1);
    KelmoHarnessPanel *panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->SetNumber(1, 30.0)); // EventDelay
    // A constraint record announced before the start reaches every payload.
    static const unsigned char state[3] = {1, 0, 0};
    const void *address = state;
    Host.SendGeneric(new VrnMdlrGenericEventStruct(8, &address, sizeof(address)));

    panel->PressButton(0);
    EXPECT_TRUE(Said(Host, 0, "Initialization succeeded.\n"));
    EXPECT_EQ(panel->ButtonText(0), "Stop Leap Motion");
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(Host.Idle());
    EXPECT_TRUE(Said(Host, 0, "Window is registered.\n"));
    panel->PressButton(0);
    EXPECT_TRUE(Said(Host, 0, "Stopping Thread for Leap Motion Input.\n"));
    EXPECT_EQ(panel->ButtonText(0), "Start Leap Motion");
    Host.Pump();

    // Three polls with the hand, then exactly one with none, then silence.
    ASSERT_EQ(Captured.size(), 4u);
    VrnDspCameraParamsStruct camera = VrnDspCameraParamsDefault();
    ASSERT_TRUE(KelmoMdlrDllGetCrntViewCameraProps(panel->Record(), &camera));
    const double scale = camera.GetDistance() / std::sqrt(3.0);
    for (int i = 0; i < 3; i++) {
        const VrnMdlrSpatialMMouseEventStruct &p = Captured[static_cast<size_t>(i)].Payload;
        EXPECT_EQ(p.EventCode[0], 3);
        EXPECT_EQ(VrnMdlrSpatialUIStateOf(p), state);
        const double x = 20.0 * i * 1.5 / 235.0;
        EXPECT_NEAR(p.Pos[0][0], x, 1e-9);
        // The unit view: the working space scaled about the camera's target.
        double world[3];
        VrnMdlrSpatialWorld(p, 0, world);
        EXPECT_NEAR(world[0], x * scale + camera.LookAt[0], 1e-6);
        EXPECT_NEAR(world[1], camera.LookAt[1], 1e-6);
        for (int slot = 1; slot < 10; slot++)
            EXPECT_EQ(p.EventCode[slot], 16);
    }
    for (int slot = 0; slot < 10; slot++)
        EXPECT_EQ(Captured[3].Payload.EventCode[slot], 16);
}

TEST_F(LeapMotionInput, PollsAtMostOncePerEventDelay)
{
    setenv("KELMO_HAND_REPLAY", Recording("wave_loop.rec").c_str(), 1);
    KelmoHarnessPanel *panel = Open();
    ASSERT_NE(panel, nullptr);
    const auto start = std::chrono::steady_clock::now();
    panel->PressButton(0); // EventDelay 100 by default
    std::this_thread::sleep_for(std::chrono::milliseconds(650));
    panel->PressButton(0);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Host.Pump();
    EXPECT_GE(Captured.size(), 3u);
    EXPECT_LE(static_cast<double>(Captured.size()), ms / 100.0 + 1.0);
}

TEST_F(LeapMotionInput, OtherSendersPayloadsPassUnchanged)
{
    KelmoHarnessPanel *panel = Open();
    ASSERT_NE(panel, nullptr);
    VrnMdlrSpatialMMouseEventStruct p;
    std::memset(&p, 0, sizeof(p));
    p.NumOfEvents = 10;
    for (int32_t &code : p.EventCode)
        code = 16;
    p.EventCode[0] = 3;
    p.Pos[0][0] = 0.5;
    int elsewhere = 0;
    VrnMdlrSpatialSetSenderData(p, &elsewhere);
    Host.SendGeneric(new VrnMdlrGenericEventStruct(3, &p, sizeof(p)));
    ASSERT_EQ(Captured.size(), 1u);
    const VrnMdlrSpatialMMouseEventStruct &seen = Captured[0].Payload;
    // Everything but the receiver word the host writes is as it was sent.
    EXPECT_EQ(std::memcmp(&seen, &p, offsetof(VrnMdlrSpatialMMouseEventStruct, FuncInfo)), 0);
    double world[3];
    VrnMdlrSpatialWorld(seen, 0, world);
    EXPECT_EQ(world[0], 0.0);
}

TEST_F(LeapMotionInput, ClosingThePanelWhileRunningStopsThePolls)
{
    ASSERT_NE(StartPollingTheLoop(), nullptr);
    Host.Close(); // the local data goes with the thread still running
    Host.Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(Host.Pump(), 0);
}

// The program's own stop at its end (every worker, the panel still open).
void VrnMdlrStopAllThreads();

// At the program's end the panel is still open and its worker still polls a
// looping recording: the program's stop of every worker must end it (a
// worker that only watched its panel's flag kept the program from ending).
TEST_F(LeapMotionInput, TheProgramsEndStopsAWorkerOfAnOpenPanel)
{
    ASSERT_NE(StartPollingTheLoop(), nullptr);
    ASSERT_GT(Host.Pump(), 0);
    auto stopped = std::async(std::launch::async, [] { VrnMdlrStopAllThreads(); });
    ASSERT_EQ(stopped.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    Host.Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(Host.Pump(), 0);
    Host.Close();
}
