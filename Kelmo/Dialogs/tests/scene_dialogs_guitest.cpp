// The dialogs that act on scene objects: the object-attribute dialog, and the
// animation dialog passing a display-property animation to an object's
// camera and light folders.
#include <memory>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include "DialogsGuiSupport.h"
#include "VrnDB.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspDialogsHost.h"
#include "VrnDspSceneHooks.h"
#include "VrnDspSpin.h"
#include "VrnDspWxDlgAdvanceObjAttr.h"
#include "VrnDspWxDlgAnimCreate.h"
#include "attr.h"
#include "vp.h"

namespace
{

// Counts the refresh requests, so that a test can tell an edit that reached the scene from one
// that was refused.
struct RefreshCountingHost : VrnDspDialogsHost {
    void RefreshAll() override { Refreshes++; }
    int Refreshes = 0;
};

VPObjectStruct *Triangle(const char *Name)
{
    // The vertices are made from last to first, because each call takes the vertex that follows.
    // The chain is a, b, c, with b moved to 1 on the first axis and c to 1 on the second, and it
    // ends in null.
    VPVertexStruct *c = VPAllocVertex2(nullptr);
    c->Coord[1] = 1;
    VPVertexStruct *b = VPAllocVertex2(c);
    b->Coord[0] = 1;
    VPVertexStruct *a = VPAllocVertex2(b);
    // Passing a is enough: the polygon reaches b and c through the chain.
    return VPGenPolyObject(Name, VPAllocPolygon(0, a, nullptr), nullptr);
}

class SceneDialogs : public DialogsGuiSuite
{
  protected:
    void SetUp() override
    {
        DialogsGuiSuite::SetUp();
        VrnDspSetDialogsHost(&Host);
        Db = std::make_unique<VrnDBClass>();
        // The database is registered as the current one, but Db keeps the ownership. This is done
        // before the scene is created and made active.
        VrnDspSetDB(Db.get());
        // The scene is handed over to the database, and the pointer that comes back is kept for
        // the tests.
        Scene = Db->AddScene(std::make_unique<VrnDspDbObjectSceneClass>("Main"));
        Db->SetActiveScene(Scene);
    }
    void TearDown() override
    {
        // The database is destroyed while the host is still registered, then both registrations
        // are cleared. Host and Db are members of the fixture, and each test gets a new one, so a
        // registration left in place would point to a dead object in the next test.
        Db.reset();
        VrnDspSetDB(nullptr);
        VrnDspSetDialogsHost(nullptr);
        DialogsGuiSuite::TearDown();
    }
    // Builds the object without a parent and hangs it under the scene's geometry root. The pointer
    // returned is for use within the test and is not deleted there.
    VrnDspDbObjectClass *AddTriangle(const char *Name)
    {
        auto *object = new VrnDspDbObjectClass(Triangle(Name), kVrnDspDbKindGeometry, nullptr,
                                               false, false);
        Scene->GeomRoot->AddChild(object, false);
        return object;
    }
    static std::vector<std::string> Names(const wxChoice *Choice)
    {
        std::vector<std::string> names;
        for (unsigned i = 0; i < Choice->GetCount(); i++)
            names.push_back(Choice->GetString(i).utf8_string());
        return names;
    }
    // SetStringSelection changes the selection without sending an event, so the dialog would not
    // notice it. The event a user's choice would cause is built here and sent by hand.
    static void Choose(wxChoice *Choice, const char *Text)
    {
        Choice->SetStringSelection(Text);
        wxCommandEvent event(wxEVT_CHOICE, Choice->GetId());
        event.SetEventObject(Choice);
        event.SetString(Text);
        // ProcessEvent runs the handler before it returns, so a test can check the dialog's
        // controls right after Choose.
        Choice->GetEventHandler()->ProcessEvent(event);
    }

    RefreshCountingHost Host;
    std::unique_ptr<VrnDBClass> Db;
    // Points to the scene held by Db, so it is valid until TearDown resets the database.
    VrnDspDbObjectSceneClass *Scene = nullptr;
};

using AttributeDialog = SceneDialogs;

TEST_F(AttributeDialog, ListsTheFixedNamesAndTheObjectsOwn)
{
    VrnDspDbObjectClass *object = AddTriangle("Tri");
    AttrSetStrAttrib(&object->KernelObj->Attr, "rgb", "1,2,3");
    AttrSetIntAttrib(&object->KernelObj->Attr, "_internal", 7);
    AttrSetRealAttrib(&object->KernelObj->Attr, "weight", 0.5);
    VrnDspWxDlgAdvanceObjAttr dialog(Frame, object);
    EXPECT_EQ(dialog.GetTitle(), "Advance Object Attributes");
    // Six fixed names come first, then the object's own. "rgb" is set on the object and is also a
    // fixed name, yet it appears once, and "_internal" is left out.
    EXPECT_EQ(Names(dialog.NameChoice), (std::vector<std::string>{"rgb", "color", "transp",
                                                                  "ptexture", "pmovie",
                                                                  "intensity", "weight"}));
    // Until a name is chosen there is nothing to edit, so the type, the value and both buttons are
    // disabled.
    for (wxWindow *control : std::initializer_list<wxWindow *>{
             dialog.TypeChoice, dialog.ValueCtrl, dialog.ActionButton, dialog.ApplyButton})
        EXPECT_FALSE(control->IsEnabled());

    Choose(dialog.NameChoice, "color");
    // The name "color" fixes the type to Integer, so the type is shown but cannot be changed. For
    // the object's own "weight" further down it can.
    EXPECT_FALSE(dialog.TypeChoice->IsEnabled());
    EXPECT_EQ(dialog.TypeChoice->GetStringSelection(), "Integer");
    EXPECT_EQ(dialog.ActionButton->GetLabel(), "Table");
    // The action button's job depends on the chosen name. For "color" it writes a table of 16
    // lines to log 0 and leaves the object unchanged.
    EXPECT_TRUE(dialog.PressButton(VrnDspWxDlgAdvanceObjAttr::kActionId));
    ASSERT_EQ(Logged(0).size(), 16u);
    // rfind with start position 0 can match at the beginning of the line alone, so the result 0
    // means "starts with".
    EXPECT_EQ(Logged(0)[0].rfind("Color 0: ", 0), 0u);
    EXPECT_EQ(AttrFindAttribute(object->KernelObj->Attr, "color"), nullptr);

    // A real attribute shows with "%f"; Delete removes it and its name.
    Choose(dialog.NameChoice, "weight");
    EXPECT_EQ(dialog.ValueCtrl->GetValue(), "0.500000");
    EXPECT_TRUE(dialog.TypeChoice->IsEnabled());
    EXPECT_EQ(dialog.ActionButton->GetLabel(), "Delete");
    EXPECT_TRUE(dialog.PressButton(VrnDspWxDlgAdvanceObjAttr::kActionId));
    EXPECT_EQ(object->FindAttribute("weight"), nullptr);
    EXPECT_EQ(dialog.NameChoice->FindString("weight"), wxNOT_FOUND);

    // "transp" is deleted but stays offered.
    AttrSetRealAttrib(&object->KernelObj->Attr, "transp", 0.3);
    // The attribute was set on the kernel object after the dialog was built. Its value still
    // appears, so it is read when the name is chosen and not when the dialog opens.
    Choose(dialog.NameChoice, "transp");
    EXPECT_EQ(dialog.ValueCtrl->GetValue(), "0.300000");
    EXPECT_TRUE(dialog.PressButton(VrnDspWxDlgAdvanceObjAttr::kActionId));
    EXPECT_EQ(object->FindAttribute("transp"), nullptr);
    EXPECT_EQ(dialog.ValueCtrl->GetValue(), "");
    EXPECT_NE(dialog.NameChoice->FindString("transp"), wxNOT_FOUND);
}

TEST_F(AttributeDialog, NewNamesAreWrittenOnlyByApplyWithAType)
{
    VrnDspDbObjectClass *object = AddTriangle("Tri");
    VrnDspWxDlgAdvanceObjAttr dialog(Frame, object);

    // The New button opens the name prompt, which takes its answers from the same queue. The
    // refused empty name keeps it open, so "Cancel" is needed to end it.
    Queue({"text:", "Cancel"}); // an empty name is refused by the name prompt
    EXPECT_TRUE(dialog.PressButton(VrnDspWxDlgAdvanceObjAttr::kNewId));
    // This triangle has no attributes of its own, so six is the number of fixed names.
    EXPECT_EQ(dialog.NameChoice->GetCount(), 6u);

    Queue({"gloss"});
    EXPECT_TRUE(dialog.PressButton(VrnDspWxDlgAdvanceObjAttr::kNewId));
    EXPECT_EQ(dialog.NameChoice->GetStringSelection(), "gloss");
    EXPECT_TRUE(dialog.TypeChoice->IsEnabled());
    // A new name is added to the list and selected, but the object is not touched until Apply.
    EXPECT_EQ(object->FindAttribute("gloss"), nullptr);
    Type(dialog.ValueCtrl, "0.75");
    EXPECT_TRUE(dialog.PressButton(VrnDspWxDlgAdvanceObjAttr::kApplyId));
    // back() is used because log 2 already holds the message about the empty name from the first
    // prompt.
    EXPECT_EQ(Logged(2).back(), "Must select an attribute type. Operation aborted.\n");
    EXPECT_EQ(object->FindAttribute("gloss"), nullptr);
    // A refused Apply must not ask for a redraw either. The single refresh at the end of the test
    // therefore belongs to the successful one.
    EXPECT_EQ(Host.Refreshes, 0);

    Choose(dialog.TypeChoice, "Float");
    EXPECT_TRUE(dialog.PressButton(VrnDspWxDlgAdvanceObjAttr::kApplyId));
    const VornAttribStruct *gloss = object->FindAttribute("gloss");
    ASSERT_NE(gloss, nullptr);
    // 0.75 has an exact binary form, so the stored number can be compared without a tolerance.
    EXPECT_EQ(gloss->U.R, 0.75);
    EXPECT_EQ(Host.Refreshes, 1);
}

TEST_F(AttributeDialog, ChoosersFillTheValueField)
{
    VrnDspDbObjectClass *object = AddTriangle("Tri");
    VrnDspWxDlgAdvanceObjAttr dialog(Frame, object);
    Choose(dialog.NameChoice, "rgb");
    EXPECT_EQ(dialog.ActionButton->GetLabel(), "Color");
    // The queued text answers the colour chooser. It lands in the value field, and Apply is what
    // writes it to the object.
    Queue({"10,200,30"});
    EXPECT_TRUE(dialog.PressButton(VrnDspWxDlgAdvanceObjAttr::kActionId));
    EXPECT_EQ(dialog.ValueCtrl->GetValue(), "10,200,30");
    EXPECT_TRUE(dialog.PressButton(VrnDspWxDlgAdvanceObjAttr::kApplyId));
    int red = 0, green = 0, blue = 0;
    // Reading the colour back through the kernel shows that the text "10,200,30" was stored in a
    // form the kernel can split into its three numbers.
    EXPECT_TRUE(AttrIDGetObjectRGBColor(object->KernelObj, &red, &green, &blue));
    EXPECT_EQ(green, 200);

    Choose(dialog.NameChoice, "ptexture");
    EXPECT_EQ(dialog.ActionButton->GetLabel(), "Browse");
    Queue({"/some/folder/wood.png"});
    EXPECT_TRUE(dialog.PressButton(VrnDspWxDlgAdvanceObjAttr::kActionId));
    // The file chooser returns a full path, but the field takes just the file name. Cancelling the
    // chooser afterwards leaves that name in place.
    EXPECT_EQ(dialog.ValueCtrl->GetValue(), "wood.png");
    Queue({"Cancel"});
    EXPECT_TRUE(dialog.PressButton(VrnDspWxDlgAdvanceObjAttr::kActionId));
    EXPECT_EQ(dialog.ValueCtrl->GetValue(), "wood.png");

    Queue({"OK"});
    EXPECT_EQ(dialog.ShowModal(), 5100);
}

TEST_F(SceneDialogs, ADisplayPropertyAnimationReachesTheOwnersCameraFolder)
{
    auto *owner = new VrnDspDbObjectClass(VPGenListObject("Owner", nullptr, nullptr),
                                          kVrnDspDbKindGeometry, nullptr, false, false);
    Scene->GeomRoot->AddChild(owner, false);
    // The camera's geometry is a list with one triangle in it, so that the camera object has a
    // child part for the animation to reach.
    VPObjectStruct *glyph = VPGenListObject("Cam", nullptr, nullptr);
    VPListObjectAppend(glyph, Triangle("lens"));
    auto *camera = new VrnDspDbObjectClass(glyph, kVrnDspDbKindCamera, nullptr, false, false);
    ASSERT_TRUE(owner->AddChild(camera, false));
    // A geometry object beside the camera, under the same owner, serves as the counterexample that
    // must stay without animation.
    auto *plain = new VrnDspDbObjectClass(Triangle("plain"), kVrnDspDbKindGeometry, nullptr, false,
                                          false);
    ASSERT_TRUE(owner->AddChild(plain, false));
    // The property handed to the dialog is in the owner's own record (a
    // record shared with alike objects is copied first) and names the owner.
    VrnDspAnimatableRealClass &size = owner->OglProps.Edit().PtSize;
    ASSERT_EQ(size.OwnerObject(), owner);

    VrnDspWxDlgAnimCreateClass dialog(&size, nullptr);
    Type(dialog.StartTime, "0");
    Type(dialog.EndTime, "2");
    // The point size is a single value, so the first end value is the one that matters. The dialog
    // reads the fields when the queued "OK" ends its run.
    Type(dialog.EndValues[0], "4");
    Queue({"OK"});
    EXPECT_EQ(dialog.ShowModal(), 5100);
    EXPECT_TRUE(owner->OglProps->PtSize.IsAnimated());
    EXPECT_TRUE(owner->HasAnimatedProps());
    EXPECT_TRUE(camera->OglProps->PtSize.IsAnimated());
    // The loop below would pass without checking anything if the camera had no children, so this
    // is asserted first.
    ASSERT_FALSE(camera->Children.empty());
    for (VrnDspDbObjectClass *part : camera->Children)
        EXPECT_TRUE(part->OglProps->PtSize.IsAnimated());
    // Only camera, light and axes folders take the owner's animation.
    EXPECT_FALSE(plain->OglProps->PtSize.IsAnimated());
}

} // namespace
