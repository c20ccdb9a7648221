// The scene behind the canvas: the two-click connection and its messages,
// cycles refused, band selection, the check box click, and which dropped
// commands it takes.
#include <gtest/gtest.h>

#include "AntNestTestSupport.h"
#include "BaseTestSupport.h"
#include "RecordingFrameServices.h"
#include "VrnDspANScene.h"
#include "VrnDspTestMode.h"

namespace
{

// A function-like component with number inputs (no host needed).
class NumberSink : public VrnDspANComponentClass
{
  public:
    NumberSink(double X, double Y, int Inputs)
        : VrnDspANComponentClass(X, Y, 0, kVrnDspANKindFunction, 80.0, "Sink", 1, 2.0,
                                 VrnDspANColourOf(AN_COMP_RECT_COLOR), nullptr, -1)
    {
        // Each pass adds one open input, so ConnectInput and InputPoint can be used with indices
        // from 0 to Inputs - 1.
        for (int i = 0; i < Inputs; i++)
            AddInput(VrnDspANColourOf(AN_COMP_REAL_COLOR), nullptr);
    }
    // The copy constructor also copies Runs, so a clone starts with the count of its original. The
    // caller receives a raw pointer to a new object.
    VrnDspANComponentClass *Clone() const override { return new NumberSink(*this); }
    // The index is ignored: every input reports the same type word, which lets both object
    // selections and other functions feed any of them.
    uint64_t GetInputParamType(int) const override { return 0x40; } // a curve
    // Counting instead of computing lets a test tell whether a wire or a click ran this component,
    // and how many times.
    void Execute() override { Runs++; }
    int Runs = 0;
};

// A one-target source that feeds curve inputs (as an object selection does).
class OneTargetSource : public VrnDspANComponentClass
{
  public:
    OneTargetSource(double X, double Y)
        : VrnDspANComponentClass(X, Y, 297, kVrnDspANKindObjSelection, 130.0, "Obj", 1, 2.0,
                                 VrnDspANColourOf(AN_COMP_OBJ_SELECTION_COLOR), nullptr, -1)
    {
    }
    VrnDspANComponentClass *Clone() const override { return new OneTargetSource(*this); }
    // This answer is what makes the scene refuse a second wire from the same output.
    bool AllowsManyTargets() const override { return false; }
};

// Drives the scene the way the canvas would: a component is selected, then an action is given a
// point. The helpers work out that point from the component's box, so the tests don't depend on
// its size. Members are destroyed in reverse order, so Scene, declared last, goes while the
// services, test mode and frame it may use are still there.
class AntNestSceneTest : public testing::Test
{
  protected:
    // One click of the connect action on a port of Component.
    void ClickOutput(VrnDspANComponentClass *Component)
    {
        // Connect takes only a point, so the component has to be selected beforehand. The output
        // port is halfway down the right edge.
        Select(Component);
        Scene.Connect(Component->Right, (Component->Top + Component->Bottom) / 2);
    }
    void ClickInput(VrnDspANComponentClass *Component, int Index)
    {
        Select(Component);
        // Inputs lie on the left edge; element 1 of the input point is its Y.
        Scene.Connect(Component->Left, Component->InputPoint(Index)[1]);
    }
    void Select(VrnDspANComponentClass *Component)
    {
        // Clearing first leaves exactly one component selected, even in group mode, where
        // selecting adds to what is there.
        Scene.DeselectAll();
        Scene.SelectComponent(Component);
    }
    template <class T, class... Args> T *Add(Args... Values)
    {
        T *made = new T(Values...);
        // The scene holds the same raw pointer that the test gets back, so a test reads the
        // component through it but does not delete it.
        Scene.Append(made);
        return made;
    }

    FixedWidthServices Text;
    ScopedTestMode TestMode{true};
    InstalledRecordingFrame Log;
    VrnDspANSceneClass Scene;
};

} // namespace

// All rows share f and g, so each must end with no connection pending, no port marked and no wire
// made; anything left over would change the meaning of the next row's first click.
TEST_F(AntNestSceneTest, ConnectionMessagesAndSilentCancel)
{
    auto *f = Add<NumberSink>(300.0, 0.0, 2);
    auto *g = Add<NumberSink>(600.0, 0.0, 2);
    struct Case {
        // The clicks are stored as callables so that they happen inside the loop, after the status
        // list is emptied, and not while the table is built.
        std::function<void()> First, Second;
        std::string Message; // "" for a silent cancel
    };
    // Clicking the same port twice is a quiet cancel, whereas an output and an input of one
    // component are refused with a message, in either order.
    const Case cases[] = {
        {[&] { ClickOutput(f); }, [&] { ClickOutput(g); },
         "Can not create connection between 2 output points."},
        {[&] { ClickOutput(f); }, [&] { ClickOutput(f); }, ""},
        {[&] { ClickOutput(f); }, [&] { ClickInput(f, 0); },
         "Output source component must be different from input target component."},
        {[&] { ClickInput(f, 0); }, [&] { ClickInput(g, 1); },
         "Can not create connection between 2 input points."},
        {[&] { ClickInput(f, 0); }, [&] { ClickInput(f, 0); }, ""},
        {[&] { ClickInput(f, 1); }, [&] { ClickOutput(f); },
         "Output source component must be different from input target component."},
    };
    for (const Case &c : cases) {
        Text.Statuses.clear();
        c.First();
        EXPECT_EQ(Scene.PendingConnect, 1);
        c.Second();
        EXPECT_EQ(Scene.PendingConnect, 0);
        if (c.Message.empty())
            EXPECT_TRUE(Text.Statuses.empty()) << Text.Statuses.front();
        else
            EXPECT_EQ(Text.Statuses, (std::vector<std::string>{c.Message}));
        // Every row makes its first click on f, so f is the component whose marks have to be gone.
        EXPECT_EQ(f->OutputArmed, 0);
        EXPECT_EQ(f->Inputs[0]->Highlighted, 0);
        EXPECT_EQ(f->CountWiredInputs() + g->CountWiredInputs(), 0);
    }
}

TEST_F(AntNestSceneTest, TwoClicksWireAndRunEitherWayRound)
{
    auto *source = Add<OneTargetSource>(0.0, 0.0);
    auto *f = Add<NumberSink>(300.0, 0.0, 2);
    ClickOutput(source);
    EXPECT_EQ(source->OutputArmed, 1);
    ClickInput(f, 1);
    EXPECT_EQ(f->Inputs[1]->Source, source);
    EXPECT_EQ(f->Runs, 1);
    EXPECT_EQ(source->OutputArmed, 0);

    // A one-target source already feeding something is refused, whichever
    // point is clicked first.
    Text.Statuses.clear();
    // The refusal comes at the first click, before anything is pending. The click on input 0
    // therefore starts a new connection, and the second click on the source ends it with the same
    // message, giving two in all.
    ClickOutput(source);
    EXPECT_EQ(Scene.PendingConnect, 0);
    ClickInput(f, 0);
    ClickOutput(source);
    const std::string refused = "Object Selection component cannot be connected to more than one "
                                "target component. Remove existing connection first..";
    EXPECT_EQ(Text.Statuses, (std::vector<std::string>{refused, refused}));
    EXPECT_EQ(f->Inputs[0]->Source, nullptr);
}

TEST_F(AntNestSceneTest, AWireClosingACycleIsRefused)
{
    auto *a = Add<NumberSink>(0.0, 0.0, 1);
    auto *b = Add<NumberSink>(300.0, 0.0, 1);
    auto *c = Add<NumberSink>(600.0, 0.0, 1);
    a->Kind = b->Kind = c->Kind = kVrnDspANKindFunction;
    // Functions feed curve inputs as object sources.
    b->ConnectInput(0, a, false, false);
    // The chain is now a to b to c, so a wire from c's output to a's input would close the loop.
    // ConnectInput is called directly to build it without going through the clicks.
    c->ConnectInput(0, b, false, false);
    ClickOutput(c);
    ClickInput(a, 0);
    EXPECT_EQ(a->Inputs[0]->Source, nullptr);
    EXPECT_EQ(Text.Statuses.back(), "Cannot connect: the wire would close a cycle.");
    EXPECT_EQ(a->Runs, 0);
    // A refused wire must leave neither end changed: a has no source and c has no target entry.
    EXPECT_TRUE(c->Targets.Entries.empty());
    EXPECT_EQ(Scene.PendingConnect, 0);
}

TEST_F(AntNestSceneTest, BandSelectsWhatItEnclosesFromTheUpperLeftOnly)
{
    auto *inside = Add<NumberSink>(10.0, 100.0, 1);
    auto *outside = Add<NumberSink>(500.0, 100.0, 1);
    Scene.GroupMode = true;
    // The band goes from (0, 200) to (200, 0), which is upper left to lower right because Y grows
    // upwards. The component at X 10 lies inside it and the one at X 500 does not.
    Scene.GroupSelect(0, 200, 200, 0);
    EXPECT_EQ(Scene.Selection, (std::vector<VrnDspANComponentClass *>{inside}));
    EXPECT_EQ(inside->Selected, 1);
    EXPECT_EQ(outside->Selected, 0);
    Scene.DeselectAll();
    // These corners span the same area as before, so only the direction of the drag explains the
    // empty selection.
    Scene.GroupSelect(200, 0, 0, 200); // from the lower right
    EXPECT_TRUE(Scene.Selection.empty());
}

TEST_F(AntNestSceneTest, ClickTogglesACheckBoxAndRunsItsTargets)
{
    Scene.InsertX = 0;
    Scene.InsertY = 0;
    auto *box = static_cast<VrnDspANComponentCheckBoxClass *>(Scene.AddCheckBoxComponent());
    auto *f = Add<NumberSink>(300.0, 0.0, 1);
    // With both flags false the wire is made without running f, which is why a single click later
    // gives a count of exactly 1.
    f->ConnectInput(0, box, false, false);
    EXPECT_EQ(box->Checked, 1);
    Select(box);
    Scene.Click();
    EXPECT_EQ(box->Checked, 0);
    EXPECT_EQ(f->Runs, 1);
    Scene.Click();
    EXPECT_EQ(box->Checked, 1);
    // Nothing selected: nothing happens.
    Scene.DeselectAll();
    Scene.Click();
    Scene.DeleteSelected();
    EXPECT_EQ(box->Checked, 1);
    EXPECT_EQ(Scene.Components.size(), 2u);
}

TEST_F(AntNestSceneTest, DropsRunOnlyComponentCommandsAndRegisteredFunctions)
{
    std::vector<int> ran;
    // The hook stands in for the real commands and only records their numbers. That is why even
    // the accepted drop of 288 leaves the scene without components.
    Scene.RunCommand = [&](int Id) { ran.push_back(Id); };
    EXPECT_TRUE(Scene.AddCommandComponent(288, 40, 60, true));
    EXPECT_EQ(Scene.InsertX, 40);
    EXPECT_EQ(Scene.InsertY, 60);
    EXPECT_FALSE(Scene.AddCommandComponent(3, 0, 0, true));   // a program command (exit, say)
    EXPECT_FALSE(Scene.AddCommandComponent(-1, 0, 0, true));  // no such name
    EXPECT_FALSE(Scene.AddCommandComponent(11999, 0, 0, true)); // no such function
    EXPECT_EQ(ran, (std::vector<int>{288}));
    EXPECT_TRUE(Scene.Components.empty());
}

TEST_F(AntNestSceneTest, PickingFindsTheBoxOrItsTitleAndSelectsIt)
{
    auto *f = Add<NumberSink>(100.0, 100.0, 1);
    EXPECT_EQ(Scene.PickComponent(f->Left + 5, f->Top - 5), f);
    // The part number tells where the point hit: 2 for the body below Top, 1 for the title above
    // it.
    EXPECT_EQ(f->HoverPart, 2);
    EXPECT_EQ(Scene.PickComponent(f->Left + 5, f->Top + 20), f); // title, 10 high
    EXPECT_EQ(f->HoverPart, 1);
    EXPECT_EQ(Scene.PickComponent(f->Left + 5, f->Top + 26), nullptr);
    EXPECT_TRUE(Scene.SelectComponent(f));
    EXPECT_EQ(Scene.FirstSelected(), f);
    // Outside group mode, selecting null empties the selection and still reports success.
    EXPECT_TRUE(Scene.SelectComponent(nullptr));
    EXPECT_TRUE(Scene.Selection.empty());
}

TEST_F(AntNestSceneTest, PopupItemsFollowTheSelection)
{
    using Items = std::vector<std::pair<int, std::string>>;
    // The list is asked for afresh on each call, because it depends on the selection, the hovered
    // slider and the point.
    const auto labels = [this](double X, double Y) {
        Items items;
        for (const VrnDspANMenuItem &item : Scene.PopupItems(X, Y))
            items.push_back({item.Id, item.Label});
        return items;
    };
    auto *half = Add<NumberSink>(300.0, 0.0, 2);
    auto *full = Add<NumberSink>(600.0, 0.0, 1);
    // Two sources are needed because each may feed one target only. Input 1 of half stays open,
    // while full has its single input wired.
    auto *source = Add<OneTargetSource>(0.0, 0.0);
    auto *other = Add<OneTargetSource>(0.0, -200.0);
    half->ConnectInput(0, source, false, false);
    full->ConnectInput(0, other, false, false);
    auto *vector = static_cast<VrnDspANComponentVecClass *>(Scene.AddVectorComponent(true, 3));

    EXPECT_EQ(labels(0, 0), (Items{{5, "Load AN File"},
                                    {6, "Save AN File"},
                                    {7, "Save As AN File..."},
                                    {8, "Clear AN Scene"}}));
    Select(half);
    // The point is far from any port, so no wire entry is offered. "Insert All Parameters" appears
    // because one input is open; full, below, does not get it.
    EXPECT_EQ(labels(-1000, -1000), (Items{{304, "Delete"},
                                           {305, "Duplicate"},
                                           {306, "Duplicate With Parameters"},
                                           {308, "Disconnect All Parameters"},
                                           {307, "Insert All Parameters"}}));
    Select(full);
    // The point is exactly on a wired input, which adds the entry for that one wire.
    EXPECT_EQ(labels(full->Left, full->InputPoint(0)[1]),
              (Items{{304, "Delete"},
                     {305, "Duplicate"},
                     {306, "Duplicate With Parameters"},
                     {308, "Disconnect All Parameters"},
                     {310, "Disconnect Wire"}}));
    Select(source);
    EXPECT_EQ(labels(source->Right, (source->Top + source->Bottom) / 2),
              (Items{{304, "Delete"}, {305, "Duplicate"}, {310, "Disconnect All Wires"}}));
    Select(vector);
    // A hovered slider replaces the component's own entries with those of the slider.
    vector->HoveredItem = 1;
    const std::vector<VrnDspANMenuItem> sliderItems = Scene.PopupItems(0, 0);
    EXPECT_EQ(labels(0, 0), (Items{{4, "Uniform Set"},
                                   {1, "Set Value"},
                                   {2, "Set Range"},
                                   {3, "Set Accuracy"}}));
    EXPECT_TRUE(sliderItems[0].Checkable);
    EXPECT_FALSE(sliderItems[0].Checked);
    Scene.GroupMode = true;
    // In group mode this adds half to the selection and keeps the vector, so two components are
    // selected.
    Scene.SelectComponent(half);
    EXPECT_EQ(labels(0, 0), (Items{})); // a hovered slider with several selected
    vector->HoveredItem = -1;
    EXPECT_EQ(labels(0, 0),
              (Items{{304, "Delete"}, {6, "Save AN File"}, {7, "Save As AN File..."}}));
    Scene.GroupMode = false;
}

TEST_F(AntNestSceneTest, SliderMenuItemsSetTheHoveredSliderOrAllWhenUniform)
{
    auto *vector = static_cast<VrnDspANComponentVecClass *>(Scene.AddVectorComponent(true, 3));
    Select(vector);
    vector->HoveredItem = 1;
    // An answer has to be queued before the menu item runs, and each question uses up one.
    VrnDspTestMode::QueueAnswer("7.5");
    EXPECT_TRUE(Scene.RunMenuItem(kVrnDspANMenuSetValue, 0, 0, false));
    EXPECT_DOUBLE_EQ(vector->Sliders[1]->Value, 7.5);
    EXPECT_DOUBLE_EQ(vector->Sliders[0]->Value, 0.0);
    VrnDspTestMode::QueueAnswer("-5, 5");
    Scene.RunMenuItem(kVrnDspANMenuSetRange, 0, 0, false);
    EXPECT_DOUBLE_EQ(vector->Sliders[1]->Min, -5.0);
    EXPECT_DOUBLE_EQ(vector->Sliders[1]->Max, 5.0);
    EXPECT_DOUBLE_EQ(vector->Sliders[0]->Max, 50.0);
    // For this entry the last argument carries the new check state, which is stored as Uniform 1.
    Scene.RunMenuItem(kVrnDspANMenuUniform, 0, 0, true);
    EXPECT_EQ(vector->Uniform, 1);
    VrnDspTestMode::QueueAnswer("2");
    // Slider 1 is still the hovered one, but Uniform now sends the value to all three. The 2 lies
    // within each slider's range, so none of them limits it.
    Scene.RunMenuItem(kVrnDspANMenuSetValue, 0, 0, false);
    for (int i = 0; i < 3; i++)
        EXPECT_DOUBLE_EQ(vector->Sliders[static_cast<size_t>(i)]->Value, 2.0) << i;
    // Cancel (no answer) changes nothing; Clear asks first.
    Scene.RunMenuItem(kVrnDspANMenuSetValue, 0, 0, false);
    EXPECT_DOUBLE_EQ(vector->Sliders[0]->Value, 2.0);
    // The question finds no answer here, which counts as a refusal, so the vector is still there
    // until "yes" is queued.
    Scene.RunMenuItem(kVrnDspANMenuClear, 0, 0, false);
    EXPECT_EQ(Scene.Components.size(), 1u);
    VrnDspTestMode::QueueAnswer("yes");
    Scene.RunMenuItem(kVrnDspANMenuClear, 0, 0, false);
    EXPECT_TRUE(Scene.Components.empty());
}
