#include "KelmoPluginHarness.h"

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
}

KelmoPluginHarness::~KelmoPluginHarness()
{
    Close();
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

bool KelmoPluginHarness::Run(const std::string &StrId, const std::string &Coding,
                             const std::vector<int> &Events)
{
    VrnMdlrFuncTableStruct *row = Row(StrId);
    if (row == nullptr)
        return false;
    const int funcId = static_cast<int>(row->Id);
    VrnMdlrScopedFuncInfo scoped(funcId, nullptr);
    VrnMdlrFuncInfoStruct *record = scoped.Get();
    VrnMdlrMakeLocalData(record);
    VrnMdlrApplyFuncFlags(record, nullptr, row->Flags);
    if (!Coding.empty()) {
        // The items after a whole coding's "F<StrId>;".
        const size_t start = Coding[0] == 'F' ? Coding.find(';') + 1 : 0;
        if (!VrnMdlrDecodeParams(Coding.c_str() + start, record, row))
            return false;
    }
    bool ok = true;
    for (int event : Events) {
        record->Event = event;
        // Without a panel nothing reads the objects' names: look them up as
        // a panel's read would, before each call.
        for (int i = 0; i < row->NumParams; i++)
            if (VrnMdlrClassifyParam(row->ParamObjType[i]) == VrnMdlrParamKind::Object &&
                record->_LclData != nullptr && record->_LclData->ParamPtr[i] != nullptr)
                KelmoMdlrDllGetInputParameter(record, i, record->_LclData->ParamPtr[i], 0);
        ok = VrnMdlrInvokeFunc(funcId, record, false, false, 0) && ok;
        record->RunCount++;
    }
    return ok;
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
