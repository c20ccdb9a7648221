#include "KelmoPluginHarness.h"

#include <deque>
#include <mutex>
#include <utility>

#include "BaseTestSupport.h"
#include "ModelerTestSupport.h"
#include "RecordingFrameServices.h"
#include "VrnDspBindingsHost.h"
#include "VrnDspDbObject.h"
#include "VrnDspPluginLoader.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrInputStacks.h"
#include "VrnMdlrParamCoding.h"
#include "VrnMdlrParamKinds.h"
#include "VrnMdlrProgramHooks.h"
#include "VrnMdlrInputServices.h"
#include "VrnMdlrInputStacks.h"
#include "VrnMdlrSceneQueries.h"
#include "geom.h"

namespace
{

// Keeps the status-bar texts that functions show.
class StatusRecorder : public VrnDspBindingsFrame
{
  public:
    StatusRecorder() { VrnDspSetBindingsFrame(this); }
    ~StatusRecorder() override { VrnDspSetBindingsFrame(nullptr); }
    StatusRecorder(const StatusRecorder &) = delete;
    StatusRecorder &operator=(const StatusRecorder &) = delete;
    void SetStatusText(const std::string &Text, int) override { Texts.push_back(Text); }
    std::vector<std::string> Texts;
};

// Generic events wait here, pushed from any thread, until the test pumps them.
class QueuedGenericEvents : public VrnMdlrGenericEventHost
{
  public:
    void Post(VrnMdlrGenericEventStruct *Event) override
    {
        std::lock_guard<std::mutex> lock(Guard);
        Waiting.push_back(Event);
    }
    std::deque<VrnMdlrGenericEventStruct *> TakeAll()
    {
        std::lock_guard<std::mutex> lock(Guard);
        return std::exchange(Waiting, {});
    }
    ~QueuedGenericEvents() override
    {
        for (VrnMdlrGenericEventStruct *event : TakeAll())
            delete event;
    }

  private:
    std::mutex Guard;
    std::deque<VrnMdlrGenericEventStruct *> Waiting;
};

} // namespace

struct KelmoPluginHarness::State {
    ScopedTestMode TestMode{true};
    ScopedEcho Echo{0};
    InstalledRecordingFrame Log;
    StatusRecorder Status;
    ScopedRegistry Registry;
    ScopedSceneDb Scene;
    std::string TestingPath;
    VrnMdlrSystemPropsStruct Props{};
    VrnMdlrInputStacksClass Stacks;
    std::unique_ptr<VrnMdlrScopedFuncInfo> Open;
    QueuedGenericEvents Events;
    std::unique_ptr<VrnMdlrScopedFuncInfo> OpenRecord;

    VrnDspDbObjectClass *Find(const std::string &Name) const
    {
        return Scene.Db->FindObjectByName(Name.c_str(), true, false, false);
    }
};

KelmoPluginHarness::KelmoPluginHarness() : Host(std::make_unique<State>())
{
    Host->Props.PointSize = 1.0;
    VrnMdlrSetSystemProps(&Host->Props);
    VrnDspHandServiceTable();
    VrnMdlrInstallProgramHooks();
    VrnMdlrSetInputStacks(&Host->Stacks);
    VrnMdlrSetGenericEventHost(&Host->Events);
}

KelmoPluginHarness::~KelmoPluginHarness()
{
    Close();
    CloseCall();
    VrnMdlrSetGenericEventHost(nullptr);
    VrnMdlrSetInputStacks(nullptr);
    VrnMdlrRemoveProgramHooks();
    VrnMdlrSetSystemProps(nullptr);
}

bool KelmoPluginHarness::Load(const std::string &Path)
{
    return VrnDspLoadPluginFile(Path);
}

VrnMdlrFuncTableStruct *KelmoPluginHarness::Row(const std::string &StrId) const
{
    return VrnMdlrRegistry().GetFuncTableByStrId(StrId.c_str());
}

namespace
{

// Makes the local data, decodes Coding and calls the function with each of
// Events on Record.
bool RunOn(VrnMdlrFuncInfoStruct *Record, VrnMdlrFuncTableStruct *Row, const std::string &Coding,
           const std::vector<int> &Events)
{
    const int funcId = static_cast<int>(Row->Id);
    VrnMdlrMakeLocalData(Record);
    VrnMdlrApplyFuncFlags(Record, nullptr, Row->Flags);
    if (!Coding.empty()) {
        // The items after a whole coding's "F<StrId>;".
        const size_t start = Coding[0] == 'F' ? Coding.find(';') + 1 : 0;
        if (!VrnMdlrDecodeParams(Coding.c_str() + start, Record, Row))
            return false;
    }
    bool ok = true;
    for (int event : Events) {
        Record->Event = event;
        // Without a panel nothing reads the objects' names: look them up as
        // a panel's read would, before each call.
        for (int i = 0; i < Row->NumParams; i++)
            if (VrnMdlrClassifyParam(Row->ParamObjType[i]) == VrnMdlrParamKind::Object &&
                Record->_LclData != nullptr && Record->_LclData->ParamPtr[i] != nullptr)
                KelmoMdlrDllGetInputParameter(Record, i, Record->_LclData->ParamPtr[i], 0);
        ok = VrnMdlrInvokeFunc(funcId, Record, false, false, 0) && ok;
        Record->RunCount++;
    }
    return ok;
}

} // namespace

bool KelmoPluginHarness::Run(const std::string &StrId, const std::string &Coding,
                             const std::vector<int> &Events)
{
    VrnMdlrFuncTableStruct *row = Row(StrId);
    if (row == nullptr)
        return false;
    VrnMdlrScopedFuncInfo scoped(static_cast<int>(row->Id), nullptr);
    return RunOn(scoped.Get(), row, Coding, Events);
}

bool KelmoPluginHarness::OpenCall(const std::string &StrId, const std::string &Coding,
                                  const std::vector<int> &Events)
{
    CloseCall();
    VrnMdlrFuncTableStruct *row = Row(StrId);
    if (row == nullptr)
        return false;
    Host->OpenRecord = std::make_unique<VrnMdlrScopedFuncInfo>(static_cast<int>(row->Id), nullptr);
    return RunOn(Host->OpenRecord->Get(), row, Coding, Events);
}

void KelmoPluginHarness::CloseCall()
{
    Host->OpenRecord.reset();
}

bool KelmoPluginHarness::Mouse(int Type, double WinX, double WinY, int Modifiers)
{
    VrnMdlrMouseEventStruct event{};
    event.WinX = WinX;
    event.WinY = WinY;
    // The fixed camera looks down the z axis at the square -1..1: the view
    // matrix is the unit matrix, and nothing is picked.
    event.Coord[0] = event.ScaledCoord[0] = WinX;
    event.Coord[1] = event.ScaledCoord[1] = WinY;
    for (int i = 0; i < 4; i++)
        event.ViewMat[i][i] = event.InvViewMat[i][i] = 1.0;
    event.InvViewMatValid = 1;
    event.Modifiers = Modifiers;
    event.Type = Type;
    return Host->Stacks.DispatchMouse(event, nullptr);
}

int KelmoPluginHarness::Pump()
{
    int handed = 0;
    for (VrnMdlrGenericEventStruct *event : Host->Events.TakeAll()) {
        Host->Stacks.DispatchGeneric(event, VrnMdlrGetSpatialCursorHost());
        handed++;
    }
    return handed;
}

VPObjectStruct *KelmoPluginHarness::CallScript(const std::string &Name,
                                               const std::vector<const VPObjectStruct *> &Values)
{
    return VrnMdlrScriptCallFunction(Name, Values);
}

std::string KelmoPluginHarness::AddObject(VPObjectStruct *Obj)
{
    return Host->Scene.AddGeometry(Obj)->GetName();
}

VPObjectStruct *KelmoPluginHarness::SceneObject(const std::string &Name) const
{
    VrnDspDbObjectClass *object = Host->Find(Name);
    return object != nullptr ? object->KernelObj : nullptr;
}

VPObjectStruct *KelmoPluginHarness::TransformedObject(const std::string &Name) const
{
    VrnDspDbObjectClass *object = Host->Find(Name);
    if (object == nullptr || object->KernelObj == nullptr)
        return nullptr;
    return GMTransformObject(object->KernelObj, object->Matrix);
}

std::vector<std::string> KelmoPluginHarness::SceneNames() const
{
    std::vector<std::string> names;
    for (VrnDspDbObjectClass *child : Host->Scene.Scene->GeomRoot->Children)
        names.push_back(child->GetName());
    return names;
}

void KelmoPluginHarness::SetTestingPath(const std::string &Dir)
{
    Host->TestingPath = Dir;
    Host->Props.TestingPath = Host->TestingPath.c_str();
}

std::vector<std::string> KelmoPluginHarness::Messages(int Level) const
{
    return Host->Log.Frame.TextsAt(Level);
}

std::vector<std::string> KelmoPluginHarness::StatusTexts() const
{
    return Host->Status.Texts;
}

bool KelmoPluginHarness::RunMenuWidget(const std::string &StrId, VrnDspActionArgStruct &Value)
{
    VrnMdlrFuncTableStruct *row = Row(StrId);
    if (row == nullptr)
        return false;
    VrnMdlrScopedFuncInfo scoped(static_cast<int>(row->Id), nullptr);
    scoped.Get()->MenuValue = &Value;
    return VrnMdlrInvokeFunc(static_cast<int>(row->Id), scoped.Get(), false, false, 0);
}

bool KelmoPluginHarness::Open(const std::string &StrId, const std::string &Coding)
{
    Close();
    VrnMdlrFuncTableStruct *row = Row(StrId);
    if (row == nullptr)
        return false;
    Host->Open = std::make_unique<VrnMdlrScopedFuncInfo>(static_cast<int>(row->Id), nullptr);
    VrnMdlrFuncInfoStruct *record = Host->Open->Get();
    VrnMdlrMakeLocalData(record);
    VrnMdlrApplyFuncFlags(record, nullptr, row->Flags);
    if (Coding.empty())
        return true;
    const size_t start = Coding[0] == 'F' ? Coding.find(';') + 1 : 0;
    return VrnMdlrDecodeParams(Coding.c_str() + start, record, row);
}

bool KelmoPluginHarness::Call(int Event)
{
    if (Host->Open == nullptr)
        return false;
    VrnMdlrFuncInfoStruct *record = Host->Open->Get();
    record->Event = Event;
    const VrnMdlrFuncTableStruct *row = record->FuncTbl;
    for (int i = 0; row != nullptr && i < row->NumParams; i++)
        if (VrnMdlrClassifyParam(row->ParamObjType[i]) == VrnMdlrParamKind::Object &&
            record->_LclData != nullptr && record->_LclData->ParamPtr[i] != nullptr)
            KelmoMdlrDllGetInputParameter(record, i, record->_LclData->ParamPtr[i], 0);
    const bool ok = VrnMdlrInvokeFunc(record->FuncId, record, false, false, 0);
    record->RunCount++;
    return ok;
}

VrnMdlrFuncInfoStruct *KelmoPluginHarness::Record() const
{
    return Host->Open != nullptr ? Host->Open->Get() : nullptr;
}

bool KelmoPluginHarness::SendMouse(VrnMdlrMouseEventStruct &Event)
{
    return Host->Stacks.DispatchMouse(Event, nullptr);
}

void KelmoPluginHarness::SendGeneric(VrnMdlrGenericEventStruct *Event)
{
    Host->Stacks.DispatchGeneric(Event, VrnMdlrGetSpatialCursorHost());
}

void KelmoPluginHarness::Close()
{
    // The handlers go with the function, as when a panel closes.
    while (!Host->Stacks.MouseStack().Empty())
        Host->Stacks.PopMouseHandler(nullptr);
    while (!Host->Stacks.GenericStack().Empty())
        Host->Stacks.PopGenericHandler(nullptr);
    Host->Open.reset();
}

bool KelmoPluginHarness::Key(int KeyCode, int Modifiers)
{
    return Host->Stacks.CallKeyboardHandlers(KeyCode, 0, Modifiers);
}

bool KelmoPluginHarness::IsVisible(const std::string &Name) const
{
    VrnDspDbObjectClass *object = Host->Find(Name);
    return object != nullptr && object->IsVisible();
}

std::vector<VPObjectStruct *> KelmoPluginHarness::TempDisplayObjects() const
{
    std::vector<VPObjectStruct *> objects;
    for (const auto &object : Host->Scene.Db->TempDisplayObjects)
        objects.push_back(object->KernelObj);
    return objects;
}
