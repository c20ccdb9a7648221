// The input-handler stacks as plug-ins use them through the API library:
// the order handlers are offered input in, the pop rules, generic events and
// their processors, and the second-hand parameter stepper.
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "KelmoDllExtensions.h"
#include "ModelerTestSupport.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrInputServices.h"
#include "VrnMdlrInputStacks.h"
#include "VrnMdlrServices.h"

namespace
{

// What the callbacks saw, in call order.
std::vector<std::string> Calls;

int NamedHandler(const char *Name, void *Data, int Result)
{
    Calls.push_back(std::string(Name) + (Data != nullptr ? ":" + *static_cast<std::string *>(Data) : ""));
    return Result;
}

int MouseA(VrnMdlrMouseEventStruct *E) { return NamedHandler("A", E->Data, 0); }
int MouseB(VrnMdlrMouseEventStruct *E) { return NamedHandler("B", E->Data, 0); }
int MouseConsumes(VrnMdlrMouseEventStruct *E) { return NamedHandler("C", E->Data, 1); }
int MouseThrows(VrnMdlrMouseEventStruct *) { throw std::runtime_error("broken handler"); }
int KeyUpper(VrnMdlrKeyEventStruct *E)
{
    Calls.push_back("upper " + std::to_string(E->KeyCode) + " " + std::to_string(E->UniChar) + " " +
                    std::to_string(E->Modifiers));
    return 0;
}
int KeyLower(VrnMdlrKeyEventStruct *) { return NamedHandler("lower", nullptr, 1); }
VrnMdlrFuncInfoStruct *FirstOwner = nullptr;
int GenericFirst(VrnMdlrGenericEventStruct *E)
{
    Calls.push_back(E->FuncInfo == FirstOwner ? "first" : "first, wrong record");
    return 0;
}
int GenericSecond(VrnMdlrGenericEventStruct *E)
{
    VrnMdlrFuncInfoStruct *receiver = nullptr;
    std::memcpy(&receiver, E->Data + VRN_MDLR_SPATIAL_RECEIVER_OFFSET, sizeof(receiver));
    Calls.push_back(std::string("second") + (receiver == E->FuncInfo ? " receiver" : ""));
    return 1;
}
void Processor(VrnMdlrGenericEventStruct *E) { Calls.push_back("processor " + std::to_string(E->Type)); }

class InputStacksTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        Calls.clear();
        VrnMdlrSetInputStacks(&Stacks);
        _KelmoMdlrDllExtensionsRegister(&Flag1, &Flag2, VrnMdlrServiceTable());
        Owner.Panel = &Panel;
        Other.Panel = &OtherPanel;
    }
    void TearDown() override { VrnMdlrSetInputStacks(nullptr); }

    static VrnMdlrMouseEventStruct Event(int Type, int Modifiers)
    {
        VrnMdlrMouseEventStruct event{};
        event.Type = Type;
        event.Modifiers = Modifiers;
        return event;
    }
    std::vector<std::string> Errors() const { return Log.Frame.TextsAt(kKelmoLogError); }

    ScopedTestMode TestMode{true};
    ScopedEcho Echo{0};
    InstalledRecordingFrame Log;
    VrnMdlrInputStacksClass Stacks;
    int Panel = 0, OtherPanel = 0;
    VrnMdlrFuncInfoStruct Owner{}, Other{};
    std::string OwnerData = "owner", OtherData = "other", GridData = "grid";
    bool Flag1 = false, Flag2 = false;
};

TEST_F(InputStacksTest, MouseHandlersAreOfferedTopDownWithThePanelsOwnFirst)
{
    // The current panel's function pushed first, another panel's function and
    // a list grid later: the current panel's handler still comes first.
    KelmoMdlrDllPushMouseEventFunc(&Owner, MouseA, 4291, 2, &OwnerData);
    KelmoMdlrDllPushMouseEventFunc(&Other, MouseB, 4291, 2, &OtherData);
    Stacks.PushMouseHandler(MouseConsumes, 1, 15, &GridData, nullptr);
    VrnMdlrMouseEventStruct event = Event(1, 2);
    EXPECT_TRUE(Stacks.DispatchMouse(event, &Panel));
    EXPECT_EQ(Calls, (std::vector<std::string>{"A:owner", "C:grid"}))
        << "second scan from the top: the grid consumes before B";

    // Without a current panel every handler is offered from the top down;
    // motion (64) is not in the grid's mask, so it reaches B, then A.
    Calls.clear();
    event = Event(64, 2);
    EXPECT_FALSE(Stacks.DispatchMouse(event, nullptr));
    EXPECT_EQ(Calls, (std::vector<std::string>{"B:other", "A:owner"}));

    // An event class the handlers' kind does not share (Shift only, 4) reaches
    // only the grid's handler, whose kind 15 takes every class.
    Calls.clear();
    event = Event(1, 4);
    EXPECT_TRUE(Stacks.DispatchMouse(event, &Panel));
    EXPECT_EQ(Calls, (std::vector<std::string>{"C:grid"}));

    // An event nobody consumes reaches the panel's own handler once, then
    // the others.
    Calls.clear();
    event = Event(64, 2);
    EXPECT_FALSE(Stacks.DispatchMouse(event, &Panel));
    EXPECT_EQ(Calls, (std::vector<std::string>{"A:owner", "B:other"}));
}

TEST_F(InputStacksTest, AThrowingMouseHandlerEndsTheDispatchUnconsumed)
{
    Stacks.PushMouseHandler(MouseA, 1, 15, &OwnerData, nullptr);
    Stacks.PushMouseHandler(MouseThrows, 1, 15, nullptr, nullptr);
    VrnMdlrMouseEventStruct event = Event(1, 0);
    EXPECT_FALSE(Stacks.DispatchMouse(event, nullptr));
    EXPECT_TRUE(Calls.empty()) << "no handler after the one that threw";
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{"Plug-in \"unknown\": mouse handler failed with an exception "
                                        "(broken handler); the call was abandoned.\n"}));
}

TEST_F(InputStacksTest, PopsCheckTheTopHandlerWhenOneIsNamed)
{
    Stacks.PushMouseHandler(MouseA, 1, 15, nullptr, nullptr);
    Stacks.PushMouseHandler(MouseB, 1, 15, nullptr, nullptr);
    Stacks.PopMouseHandler(MouseA);
    EXPECT_EQ(Stacks.MouseStack().Count(), 2u);
    Stacks.PopMouseHandler(MouseB);
    KelmoMdlrDllPopMouseEventFunc(&Owner); // the service pops the top untested
    EXPECT_TRUE(Stacks.MouseStack().Empty());
    KelmoMdlrDllPopMouseEventFunc(&Owner); // an empty stack stays empty
    Stacks.PopKeyboardHandler(KeyLower);
    Stacks.PopGenericHandler(GenericFirst);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Inconsistent mouse stack operation ignored.",
                                                  "Inconsistent keyboard stack operation ignored.",
                                                  "Inconsistent generic stack operation ignored."}));
}

TEST_F(InputStacksTest, KeysGoTopDownUntilAHandlerConsumesThem)
{
    KelmoMdlrDllPushKeyEventFunc(&Owner, KeyLower, nullptr);
    KelmoMdlrDllPushKeyEventFunc(&Owner, KeyUpper, nullptr);
    EXPECT_TRUE(Stacks.CallKeyboardHandlers('a', 'A', 4));
    EXPECT_EQ(Calls, (std::vector<std::string>{"upper 97 65 4", "lower"}));
    KelmoMdlrDllPopKeyEventFunc(&Owner);
    KelmoMdlrDllPopKeyEventFunc(&Owner);
    EXPECT_FALSE(Stacks.CallKeyboardHandlers('a', 'a', 0)) << "nothing pushed: the binding applies";
}

TEST_F(InputStacksTest, GenericEventsReachTheirProcessorAndHandlersAndAreDeleted)
{
    KelmoMdlrDllRegisterGenericEventProcessorFunc(&Owner, Processor, 299);
    KelmoMdlrDllRegisterGenericEventProcessorFunc(&Owner, Processor, 300); // ignored
    FirstOwner = &Owner;
    KelmoMdlrDllPushGenericEventFunc(&Owner, GenericFirst, true, &Owner, 0, 1.0);
    KelmoMdlrDllPushGenericEventFunc(&Owner, GenericSecond, false, &Other, 0, 1.0);
    VrnMdlrSpatialCursorHost cursors;

    Stacks.DispatchGeneric(new VrnMdlrGenericEventStruct(299, nullptr, 0), cursors);
    Stacks.DispatchGeneric(new VrnMdlrGenericEventStruct(300, nullptr, 0), cursors);
    // A spatial event carries the receiver's call record in its payload.
    Stacks.DispatchGeneric(new VrnMdlrGenericEventStruct(3, nullptr, 0), cursors);
    EXPECT_EQ(Calls, (std::vector<std::string>{"processor 299", "second", "second", "second receiver"}));

    // The kept entry survives the service's pop; the other one goes.
    KelmoMdlrDllPopGenericEventFunc(&Owner);
    KelmoMdlrDllPopGenericEventFunc(&Owner);
    ASSERT_EQ(Stacks.GenericStack().Count(), 1u);
    Calls.clear();
    Stacks.DispatchGeneric(new VrnMdlrGenericEventStruct(7, nullptr, 0), cursors);
    EXPECT_EQ(Calls, (std::vector<std::string>{"first"}));
    // Without a frame to hand it to, a pushed record is deleted (the sanitizer
    // build would report it otherwise).
    EXPECT_TRUE(KelmoMdlrDllPushGenericEvent(&Owner, new VrnMdlrGenericEventStruct(1, nullptr, 0)));
}

TEST_F(InputStacksTest, SpatialCursorsThatCannotLoadKeepTheEventFromTheHandlers)
{
    struct FailingCursors : VrnMdlrSpatialCursorHost {
        bool Prepare(VrnMdlrFuncInfoStruct *) override { return ++Tries > 1; }
        void Show(unsigned char *, int Kind, double Size) override
        {
            Shown.push_back(Kind * 10 + static_cast<int>(Size));
        }
        int Tries = 0;
        std::vector<int> Shown;
    } cursors;
    Stacks.PushGenericHandler(GenericSecond, false, &Owner, 2, 3.0);
    Stacks.DispatchGeneric(new VrnMdlrGenericEventStruct(4, nullptr, 0), cursors);
    EXPECT_TRUE(Calls.empty());
    Stacks.DispatchGeneric(new VrnMdlrGenericEventStruct(4, nullptr, 0), cursors);
    Stacks.DispatchGeneric(new VrnMdlrGenericEventStruct(3, nullptr, 0), cursors);
    EXPECT_EQ(cursors.Tries, 2) << "loaded once it worked";
    EXPECT_EQ(Calls, (std::vector<std::string>{"second receiver", "second receiver"}));
    EXPECT_EQ(cursors.Shown, (std::vector<int>{23, 23}));
}

// Parameter 5 of a panel, as the panel services would read and write it.
double PanelValue = 0.0;
int PanelWrites = 0;
bool GetParameter(VrnMdlrFuncInfoStruct *, int Index, void *Value, int)
{
    if (Index != 5)
        return false;
    *static_cast<double *>(Value) = PanelValue;
    return true;
}
bool SetParameter(VrnMdlrFuncInfoStruct *FI, int Index, const void *Value)
{
    if (FI == nullptr || FI->Panel == nullptr || Index >= 40)
        return false;
    PanelValue = *static_cast<const double *>(Value);
    PanelWrites++;
    return true;
}

TEST_F(InputStacksTest, SecondHandStepsAParameterOnlyWhenItMovedEnough)
{
    const VrnMdlrServiceFn savedGet = VrnMdlrServiceTable()[kVrnMdlrSlotGetInputParameter];
    const VrnMdlrServiceFn savedSet = VrnMdlrServiceTable()[kVrnMdlrSlotSetInputParameter];
    VrnMdlrSetService(kVrnMdlrSlotGetInputParameter, VrnMdlrServiceSlotOf(&GetParameter));
    VrnMdlrSetService(kVrnMdlrSlotSetInputParameter, VrnMdlrServiceSlotOf(&SetParameter));
    VrnMdlrInputServices::ResetSecondaryAxis();
    PanelValue = 0.01;
    double payload[8] = {};
    bool started = false;
    double reference = 0.0;
    const auto step = [&](double Y) {
        payload[1 + 3] = Y;
        return KelmoMdlrDllHandleMMouseSecondaryEventModifier(&Owner, payload, 1, &started,
                                                              &reference, 5, true);
    };
    // (second hand's y, value after the call)
    const std::vector<std::pair<double, double>> moves = {
        {0.50, 0.01}, // first call: the reference only
        {0.55, 0.03}, // above the reference, moved 0.05: up
        {0.56, 0.03}, // moved 0.01: unchanged
        {0.40, 0.01}, // below the reference, moved 0.16: down
        {0.30, 0.00}, // down again, held at 0
    };
    for (const auto &[y, expected] : moves) {
        EXPECT_NEAR(step(y), expected, 1e-12) << "y " << y;
        EXPECT_NEAR(PanelValue, expected, 1e-12) << "the panel shows the value, y " << y;
    }
    EXPECT_EQ(PanelWrites, static_cast<int>(moves.size()));
    EXPECT_TRUE(started);
    EXPECT_DOUBLE_EQ(reference, 0.50);
    EXPECT_EQ(VrnMdlrIntermediateUpdates(), 0);
    VrnMdlrSetIntermediateUpdates(1);
    VrnMdlrSetService(kVrnMdlrSlotGetInputParameter, savedGet);
    VrnMdlrSetService(kVrnMdlrSlotSetInputParameter, savedSet);
}

} // namespace
