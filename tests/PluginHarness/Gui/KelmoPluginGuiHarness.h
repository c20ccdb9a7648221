// The GUI side of the plug-in harness: a test fixture on the real main frame
// under Xvfb (the shipped objects and the GUI state applied), a plug-in
// loaded as the program loads it at start, kernel objects put into the
// scene, a function's panel opened by string id as a click on its tool opens
// it, its controls set and its buttons pressed as a test script's lines do,
// its shown result found by name, and the view's pixels read.
#ifndef KELMO_PLUGIN_GUI_HARNESS_H
#define KELMO_PLUGIN_GUI_HARNESS_H

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <strings.h>

#include "FrameGuiSupport.h"
#include "OglWindow.h"
#include "VrnDspBindings.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnDspPluginLoader.h"

class KelmoPluginGuiTest : public AppliedFrameGuiTest
{
  protected:
    // Copies the plug-in under its release name into an extensions folder of
    // the test's own and loads it; false when it did not register.
    bool LoadPlugin(const std::string &Path)
    {
        namespace fs = std::filesystem;
        const fs::path folder = fs::path(Folder.Path) / "Extensions";
        fs::create_directories(folder);
        std::string name = fs::path(Path).filename().string();
        for (const char *suffix : {"_D64.so", "_64.so", ".so"})
            if (name.size() > std::strlen(suffix) &&
                name.compare(name.size() - std::strlen(suffix), std::string::npos, suffix) == 0) {
                name.resize(name.size() - std::strlen(suffix));
                break;
            }
        fs::copy_file(Path, folder / (name + "_64.so"), fs::copy_options::overwrite_existing);
        return VrnDspLoadPluginDllsFrom(folder.string()) > 0;
    }

    // The function's panel, opened as a click on its tool opens it; null
    // when the string id is unknown or no panel opened.
    VrnDspPanelMdlrFuncClass *OpenPanel(const std::string &StrId)
    {
        const int id = VrnDspConfigGetActionId(StrId.c_str(), "");
        if (id < 0)
            return nullptr;
        int kind = 0;
        Frame->RunMdlrFunction(id, &kind, nullptr);
        Flush();
        VrnDspPanelMdlrFuncClass *panel = Frame->GetCurrentPanel();
        return panel != nullptr && std::string(panel->FuncTable()->StrId) == StrId ? panel : nullptr;
    }

    // A control set by the user: the value shown, then the function run as
    // after a change (a number, a point or vector, an integer, a text).
    template <typename Value> void SetControl(VrnDspPanelMdlrFuncClass *Panel, int Index, const Value &V)
    {
        Panel->SetParamControl(Index, &V);
        Panel->PressButtonParam(Index, -1);
        Flush();
    }
    void SetPoint(VrnDspPanelMdlrFuncClass *Panel, int Index, double X, double Y, double Z)
    {
        const double point[3] = {X, Y, Z};
        Panel->SetParamControl(Index, point);
        Panel->PressButtonParam(Index, -1);
        Flush();
    }

    // Ok, Apply or Cancel pressed.
    void Press(VrnDspPanelMdlrFuncClass *Panel, int Event)
    {
        const int button = Event == VRN_MDLR_EVENT_OK       ? kVrnDspPanelMdlrOkId
                           : Event == VRN_MDLR_EVENT_APPLY  ? kVrnDspPanelMdlrApplyId
                                                            : kVrnDspPanelMdlrCancelId;
        Panel->OnCommand(button, nullptr);
        Flush();
    }

    // A kernel object put into the active scene under Name (taken over); its
    // scene name, which the scene may have made unique.
    std::string AddToScene(VPObjectStruct *Object, const char *Name)
    {
        VPSetObjectName(Object, Name);
        auto *object = new VrnDspDbObjectClass(Object, kVrnDspDbKindGeometry, nullptr, false, false);
        Frame->Db.InsertObject(object, kVrnDspDbKindGeometry, Frame->Db.GetActiveScene(), -1);
        return object->KernelObj->ObjName;
    }

    // The newest object of the scene or of the temporary ones whose name
    // starts with Name (the host keeps names upper-case and may make them
    // unique), as the view shows a function's result; null when none.
    VPObjectStruct *Named(const std::string &Name) const
    {
        VPObjectStruct *found = nullptr;
        const auto match = [&](VrnDspDbObjectClass *Object) {
            if (Object != nullptr && Object->KernelObj != nullptr &&
                Object->KernelObj->ObjName != nullptr &&
                strncasecmp(Object->KernelObj->ObjName, Name.c_str(), Name.size()) == 0)
                found = Object->KernelObj;
        };
        for (VrnDspDbObjectClass *child : Frame->Db.GetActiveScene()->GeomRoot->Children)
            match(child);
        for (const auto &object : Frame->Db.TempDisplayObjects)
            match(object.get());
        return found;
    }
    // The current view's pixels, redrawn first (RGB rows); empty without a view.
    std::vector<unsigned char> ViewPixels(int *Width, int *Height)
    {
        gr::OglWindow *view = Frame->FindOglWindow(true);
        if (view == nullptr)
            return {};
        Flush();
        view->Render();
        return view->GrabPixels(Width, Height);
    }
};

#endif
