// Ant Nest functions on the real host: a node made of a function and the
// graph feeding it offers the graph's open inputs, forwards wires into the
// hidden graph, names the shared result after itself, and gives the graph
// back when it goes; copies compute with graphs of their own.
#include "AntNestFunctionFixture.h"
#include "VrnDspTestMode.h"

namespace
{

class AntFunctionTest : public AntNestFunctionTest
{
  protected:
    // G ("Point": size, corner) with its corner wired to a vector and its
    // size open; F ("Shift": object, offset) fed by G, its offset open.
    void MakeGraph(double X)
    {
        G = new VrnDspANComponentFuncClass(&Rows[0], X, 0, nullptr);
        F = new VrnDspANComponentFuncClass(&Rows[1], X + 200, 0, nullptr);
        Scene.Append(G);
        Scene.Append(F);
        Scene.InsertX = X - 250;
        Scene.InsertY = 0;
        Corner = Scene.AddVectorComponent(true, 3);
        G->ConnectInput(1, Corner, true, false);
        F->ConnectInput(0, G, false, false);
    }
    VrnDspANComponentAntFuncClass *Wrap(VrnDspANComponentClass *Function, const char *Name)
    {
        Scene.DeselectAll();
        Scene.Selection = {Function};
        VrnDspTestMode::QueueAnswer(Name);
        return Scene.CreateAntFunction();
    }
    VrnDspANComponentVecClass *Slider(double Value)
    {
        auto *slider = static_cast<VrnDspANComponentVecClass *>(Scene.AddVectorComponent(true, 1));
        slider->SetValue(Value, 0, true);
        return slider;
    }
    // The name the last run of Function was given.
    static std::string LastRunName(const std::string &Function)
    {
        for (auto call = FixtureCalls().rbegin(); call != FixtureCalls().rend(); ++call)
            if (call->Function == Function && call->Event == VRN_MDLR_EVENT_OK)
                return call->Name;
        return std::string();
    }

    VrnDspANComponentFuncClass *G = nullptr, *F = nullptr;
    VrnDspANComponentClass *Corner = nullptr;
};

} // namespace

TEST_F(AntFunctionTest, TheNodeOffersTheOpenInputsOfItsGraphAndForwardsWiresIntoIt)
{
    MakeGraph(0);
    VrnDspANComponentAntFuncClass *node = Wrap(F, "Moved");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Title, "Moved");
    EXPECT_EQ(node->Kind, kVrnDspANKindAntFunction);
    EXPECT_EQ(node->CommandId, 298);
    // G's size first, then F's offset; G's corner stays inside with its vector.
    ASSERT_EQ(node->NumInputs, 2);
    ASSERT_EQ(node->InputMap->Entries.size(), 2u);
    EXPECT_EQ(node->InputMap->Entries[0].Component, G);
    EXPECT_EQ(node->InputMap->Entries[0].InputIndices, std::vector<unsigned>{0});
    EXPECT_EQ(node->InputMap->Entries[1].Component, F);
    EXPECT_EQ(node->InputMap->Entries[1].InputIndices, std::vector<unsigned>{1});
    EXPECT_EQ(node->GetInputParamType(0), VRN_MDLR_NUMERIC_EXPR);
    EXPECT_EQ(node->GetInputParamType(2), VRN_MDLR_NO_EXPR);
    EXPECT_EQ(G->Inputs[1]->Source, Corner);
    EXPECT_EQ(F->OwnerAntFunc, node);
    EXPECT_EQ(G->OwnerAntFunc, node);
    for (const VrnDspANComponentClass *part : {static_cast<VrnDspANComponentClass *>(G),
                                               static_cast<VrnDspANComponentClass *>(F), Corner})
        EXPECT_EQ(part->Visible, 0);
    EXPECT_EQ(node->Visible, 1);

    // Input 0: the slider feeds G's hidden size and the node alike.
    VrnDspANComponentVecClass *size = Slider(1.0);
    node->ConnectInput(0, size, false, true);
    EXPECT_EQ(G->Inputs[0]->Source, size);
    EXPECT_EQ(node->Inputs[0]->Source, size);
    ASSERT_EQ(size->Targets.Entries.size(), 2u);
    EXPECT_EQ(size->Targets.Entries[0].Component, G);
    EXPECT_EQ(size->Targets.Entries[1].Component, node);
    EXPECT_TRUE(node->ResultName.empty()); // F still waits for its offset

    // Input 1 completes the graph: F's result takes the node's title and
    // keeps the number its run gave it.
    VrnDspANComponentVecClass *offset = Slider(5.0);
    node->ConnectInput(1, offset, false, true);
    const std::string ran = LastRunName("Shift");
    ASSERT_FALSE(ran.empty());
    EXPECT_EQ(node->ResultName,
              VrnDspDbMakeUniqueName("Moved", VrnDspDbGetNameId(ran.c_str()), false));
    EXPECT_EQ(F->ResultName, node->ResultName);
    EXPECT_EQ(node->Title, node->ResultName);
    const double *at = PointOf(node->ResultName);
    ASSERT_NE(at, nullptr);
    EXPECT_DOUBLE_EQ(at[0], 6.0); // corner (1, 2, 3) moved by 5
    EXPECT_EQ(SceneObject(ran), nullptr);

    // What the node feeds follows a change inside it.
    auto *pair = new VrnDspANComponentFuncClass(&Rows[2], 600, 0, nullptr);
    Scene.Append(pair);
    pair->ConnectInput(0, node, false, false);
    pair->ConnectInput(1, node, false, true);
    ASSERT_FALSE(pair->ResultName.empty());
    size->SetValue(2.0, 0, false);
    size->ExecuteTargets(true);
    at = PointOf(pair->ResultName);
    ASSERT_NE(at, nullptr);
    EXPECT_DOUBLE_EQ(at[0], 7.0); // (2, 4, 6) moved by 5
    EXPECT_DOUBLE_EQ(at[1], 4.0);
}

TEST_F(AntFunctionTest, DeletingTheNodeGivesTheGraphBackWithoutTheNodesWiresOrResult)
{
    MakeGraph(0);
    VrnDspANComponentAntFuncClass *node = Wrap(F, "Moved");
    ASSERT_NE(node, nullptr);
    VrnDspANComponentVecClass *size = Slider(1.0), *offset = Slider(2.0);
    node->ConnectInput(0, size, false, true);
    node->ConnectInput(1, offset, false, true);
    const std::string name = node->ResultName;
    ASSERT_NE(SceneObject(name), nullptr);

    Scene.DeleteComponent(node);
    EXPECT_TRUE(size->Targets.Entries.empty());
    EXPECT_TRUE(offset->Targets.Entries.empty());
    EXPECT_EQ(G->Inputs[0]->Source, nullptr);
    EXPECT_EQ(F->Inputs[1]->Source, nullptr);
    EXPECT_EQ(F->Inputs[0]->Source, G); // the graph's own wires stay
    EXPECT_EQ(G->Inputs[1]->Source, Corner);
    for (const VrnDspANComponentClass *part : {static_cast<VrnDspANComponentClass *>(G),
                                               static_cast<VrnDspANComponentClass *>(F), Corner})
        EXPECT_EQ(part->Visible, 1);
    EXPECT_EQ(SceneObject(name), nullptr);
    EXPECT_TRUE(F->ResultName.empty());
    EXPECT_EQ(F->OwnerAntFunc, nullptr);
    EXPECT_EQ(G->OwnerAntFunc, nullptr);
}

TEST_F(AntFunctionTest, DeletingTheSharedObjectTakesTheNodeAndKeepsTheGraph)
{
    MakeGraph(0);
    VrnDspANComponentAntFuncClass *node = Wrap(F, "Moved");
    node->ConnectInput(0, Slider(1.0), false, true);
    node->ConnectInput(1, Slider(2.0), false, true);
    VrnDspDbObjectClass *object = SceneObject(node->ResultName);
    ASSERT_NE(object, nullptr);
    SceneDb.Db->DeleteObject(object, false, true);
    EXPECT_TRUE(std::none_of(Scene.Components.begin(), Scene.Components.end(),
                             [](const VrnDspANComponentClass *C) {
                                 return C->Kind == kVrnDspANKindAntFunction;
                             }));
    ASSERT_NE(std::find(Scene.Components.begin(), Scene.Components.end(), F),
              Scene.Components.end());
    EXPECT_EQ(F->Visible, 1);
    EXPECT_TRUE(F->ResultName.empty());
}

TEST_F(AntFunctionTest, CopiesComputeWithHiddenGraphsOfTheirOwn)
{
    MakeGraph(0);
    VrnDspANComponentAntFuncClass *node = Wrap(F, "Moved");
    node->ConnectInput(0, Slider(1.0), false, true);
    node->ConnectInput(1, Slider(2.0), false, true);
    ASSERT_FALSE(node->ResultName.empty());
    const size_t before = Scene.Components.size();

    // With its sources: the copy is wired like the node and runs once.
    auto *copy =
        dynamic_cast<VrnDspANComponentAntFuncClass *>(Scene.DuplicateComponent(node, true));
    ASSERT_NE(copy, nullptr);
    // Its graph (corner, G, F), its two sliders and itself.
    EXPECT_EQ(Scene.Components.size(), before + 6);
    ASSERT_NE(copy->InnerFunc, nullptr);
    EXPECT_NE(copy->InnerFunc, F);
    EXPECT_EQ(copy->InnerFunc->Visible, 0);
    EXPECT_EQ(copy->InnerFunc->OwnerAntFunc, copy);
    EXPECT_EQ(copy->NumInputs, 2);
    EXPECT_EQ(copy->InputMap->Entries[1].Component, copy->InnerFunc);
    EXPECT_NE(copy->Inputs[0]->Source, node->Inputs[0]->Source);
    ASSERT_FALSE(copy->ResultName.empty());
    EXPECT_EQ(copy->ResultName.substr(0, 7), "Moved_@");
    EXPECT_NE(copy->ResultName, node->ResultName);
    EXPECT_NE(PointOf(copy->ResultName), nullptr);
    EXPECT_NE(PointOf(node->ResultName), nullptr);

    // Extending shows a copy of the graph with the node's inputs left open.
    Scene.Selection = {node};
    VrnDspANComponentClass *extended = Scene.ExtendAntFunction();
    ASSERT_NE(extended, nullptr);
    EXPECT_EQ(extended->Kind, kVrnDspANKindFunction);
    EXPECT_EQ(extended->Visible, 1);
    EXPECT_EQ(extended->Inputs[1]->Source, nullptr);
    ASSERT_NE(extended->Inputs[0]->Source, nullptr);
    EXPECT_EQ(extended->Inputs[0]->Source->Visible, 1);
    EXPECT_EQ(extended->Inputs[0]->Source->Inputs[0]->Source, nullptr);
}

TEST_F(AntFunctionTest, OnlyAFunctionFeedingNothingWithAllItsObjectInputsWiredIsWrapped)
{
    MakeGraph(0);
    auto *unwired = new VrnDspANComponentFuncClass(&Rows[1], 0, 300, nullptr);
    Scene.Append(unwired);
    struct Case {
        const char *What;
        VrnDspANComponentClass *Component;
        bool Expected;
    } cases[] = {
        {"no object input", G, false},
        {"an unwired object input", unwired, false},
        {"object input wired, feeds nothing", F, true},
        {"a slider", Corner, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VrnDspANCanMakeAntFunction(*c.Component), c.Expected) << c.What;
    // Feeding another component.
    auto *pair = new VrnDspANComponentFuncClass(&Rows[2], 600, 0, nullptr);
    Scene.Append(pair);
    pair->ConnectInput(0, F, false, false);
    EXPECT_FALSE(VrnDspANCanMakeAntFunction(*F));
    // Refused through the menu with a message, nothing made.
    const size_t count = Scene.Components.size();
    Scene.Selection = {G};
    EXPECT_EQ(Scene.CreateAntFunction(), nullptr);
    Scene.DeselectAll();
    EXPECT_EQ(Scene.CreateAntFunction(), nullptr);
    EXPECT_EQ(Scene.Components.size(), count);
    bool warned = false;
    for (int level = 0; level < 4; level++)
        for (const std::string &text : Log.Frame.TextsAt(level))
            warned = warned || text.find("Cannot create AN Function. Select modeler function "
                                         "component first.") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(AntFunctionTest, ANestedNodeIsWiredThroughAndItsDeletionEmptiesTheOuterEntry)
{
    MakeGraph(0);
    VrnDspANComponentAntFuncClass *inner = Wrap(F, "Moved");
    ASSERT_NE(inner, nullptr);
    // H: the midpoint of the inner node's point and a point of its own.
    auto *h = new VrnDspANComponentFuncClass(&Rows[2], 600, 0, nullptr);
    Scene.Append(h);
    VrnDspANComponentFuncClass *other = Scene.AddFunctionComponent(&Rows[0]);
    h->ConnectInput(0, inner, false, false);
    h->ConnectInput(1, other, false, false);
    VrnDspANComponentAntFuncClass *outer = Wrap(h, "Middle");
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(outer->NumInputs, 2);
    EXPECT_EQ(outer->InputMap->Entries[0].Component, inner);
    EXPECT_EQ(inner->Visible, 0);
    EXPECT_EQ(inner->InnerFunc, F); // a nested node keeps its own links

    outer->ConnectInput(0, Slider(1.0), false, true);
    outer->ConnectInput(1, Slider(4.0), false, true);
    ASSERT_FALSE(inner->ResultName.empty());
    ASSERT_FALSE(outer->ResultName.empty());
    const double *at = PointOf(outer->ResultName);
    ASSERT_NE(at, nullptr);
    EXPECT_DOUBLE_EQ(at[0], 3.0); // between (5, 2, 3) and (1, 2, 3)

    Scene.DeleteComponent(inner);
    EXPECT_EQ(outer->InputMap->Entries[0].Component, nullptr);
    EXPECT_EQ(outer->GetInputParamType(0), VRN_MDLR_NO_EXPR);
    EXPECT_FALSE(outer->TypeCheck(Slider(1.0), 0));
}

TEST_F(AntFunctionTest, ThePopupOffersMakingForAWrappableFunctionAndExtendingForANode)
{
    MakeGraph(0);
    const auto ids = [this] {
        std::vector<int> found;
        for (const VrnDspANMenuItem &item : Scene.PopupItems(-1000, -1000))
            found.push_back(item.Id);
        return found;
    };
    Scene.Selection = {F};
    EXPECT_EQ(ids(), (std::vector<int>{304, 305, kVrnDspANMenuMakeFunction, 306, 308, 307}));
    Scene.Selection = {G}; // no object input
    EXPECT_EQ(ids(), (std::vector<int>{304, 305, 306, 308, 307}));
    const size_t before = Scene.Components.size();
    ASSERT_TRUE(Scene.RunMenuItem(kVrnDspANMenuMakeFunction, 0, 0, false));
    ASSERT_EQ(Scene.Components.size(), before); // G is refused before its name is asked
    Scene.Selection = {F};
    VrnDspTestMode::QueueAnswer("Moved");
    ASSERT_TRUE(Scene.RunMenuItem(kVrnDspANMenuMakeFunction, 0, 0, false));
    VrnDspANComponentClass *node = Scene.Components.back();
    ASSERT_EQ(node->Kind, kVrnDspANKindAntFunction);
    Scene.Selection = {node};
    EXPECT_EQ(ids(), (std::vector<int>{304, 305, kVrnDspANMenuExtendFunction, 307}));
    const size_t count = Scene.Components.size();
    ASSERT_TRUE(Scene.RunMenuItem(kVrnDspANMenuExtendFunction, 0, 0, false));
    EXPECT_EQ(Scene.Components.size(), count + 3); // corner, G and F shown again as copies
}
