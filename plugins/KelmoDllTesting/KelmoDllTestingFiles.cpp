// Set Path, Save and Load: each acts on every call but the one that makes
// its local data and Cancel.
#include <filesystem>
#include <string>

#include "KelmoDllTesting.h"
#include "KelmoDllTestingPaths.h"
#include "VrnMdlrKit.h"
#include "misc.h"

namespace
{

// The index given to Bind is the parameter's row in kSetPathParams, and the two classes below
// follow their own tables the same way, so rows and Bind calls must change together. The bound
// string belongs to this data and is freed with it.
class SetPathData : public VrnMdlrKitData
{
  public:
    explicit SetPathData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        Bind(0, &SavePath);
    }
    ~SetPathData() override { VornFree(SavePath); }
    char *SavePath = nullptr;
};

// Rows 0 to 2 of kSaveParams: a string and two booleans. The booleans are bound as int, so Save
// compares them with 0.
class SaveData : public VrnMdlrKitData
{
  public:
    explicit SaveData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        Bind(0, &FileName);
        Bind(1, &SaveGeomFolder);
        Bind(2, &CanIgnoreUniqueID);
    }
    ~SaveData() override { VornFree(FileName); }
    char *FileName = nullptr;
    int SaveGeomFolder = 0;
    int CanIgnoreUniqueID = 0;
};

class LoadData : public VrnMdlrKitData
{
  public:
    explicit LoadData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        Bind(0, &FileName);
        Bind(1, &Name);
    }
    ~LoadData() override
    {
        VornFree(FileName);
        VornFree(Name);
    }
    // Wide because its row in kLoadParams is a Unicode string; Name comes from a plain string row.
    wchar_t *FileName = nullptr;
    char *Name = nullptr;
};

std::string Text(const char *Value)
{
    return Value != nullptr ? Value : "";
}

// Characters from 0x80 up become '?', so "é.vtd" is looked for as "?.vtd". Null gives an empty
// string, which the path check then refuses.
std::string Narrow(const wchar_t *Wide)
{
    std::string text;
    for (; Wide != nullptr && *Wide != 0; Wide++)
        text += *Wide < 0x80 ? static_cast<char>(*Wide) : '?';
    return text;
}

std::string TestingDir(VrnMdlrFuncInfoStruct *FI)
{
    const VrnMdlrSystemPropsStruct *props = KelmoMdlrDllGetKelmoSystemProps(FI);
    return props != nullptr ? Text(props->TestingPath) : std::string();
}

} // namespace

void KelmoTestingSetSaveFilesPath(VrnMdlrFuncInfoStruct *FI)
{
    SetPathData *data = VrnMdlrFrameData<SetPathData>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    const std::string path = Text(data->SavePath);
    // An empty path is let through: it makes Save fall back to "Tests". A refused path returns
    // before the setter, so the former setting stays.
    if (!path.empty() &&
        (!KelmoTestingIsRelativePath(path) || path.size() > kKelmoTestingMaxPath)) {
        KelmoMdlrDllPrintf(FI, 2, "The save path \"%s\" must be relative, without \"..\".\n",
                           path.c_str());
        return;
    }
    KelmoMdlrDllSetTestingSaveFilePath(FI, path.c_str());
}

void KelmoTestingSave(VrnMdlrFuncInfoStruct *FI)
{
    SaveData *data = VrnMdlrFrameData<SaveData>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    std::string why;
    const std::string path = KelmoTestingSavePath(
        TestingDir(FI), Text(KelmoMdlrDllGetTestingSaveFilePath(FI)), Text(data->FileName), &why);
    if (path.empty()) {
        KelmoMdlrDllPrintf(FI, 2, "%s; nothing saved.\n", why.c_str());
        return;
    }
    // This overload reports through error instead of throwing. The code is not examined, since a
    // folder that could not be made shows up as a failed save below.
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    // With the folder flag set, FileName only names the file and "Geometry" is what gets saved.
    // Otherwise the same text is also the name of the object to save.
    const bool saved = data->SaveGeomFolder != 0
                           ? KelmoMdlrDllSaveFile(FI, "Geometry", path.c_str(), 2, true, false)
                           : KelmoMdlrDllSaveFile(FI, data->FileName, path.c_str(), 2, true,
                                                  data->CanIgnoreUniqueID != 0);
    if (!saved)
        KelmoMdlrDllPrintf(FI, 2, "Error writing to \"%s\"", path.c_str());
}

void KelmoTestingLoad(VrnMdlrFuncInfoStruct *FI)
{
    LoadData *data = VrnMdlrFrameData<LoadData>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    const std::string fileName = Narrow(data->FileName);
    std::string why;
    const std::string path = KelmoTestingLoadPath(TestingDir(FI), fileName, &why);
    // Skipped when the path was refused, so that why still holds the first reason.
    const std::string base = path.empty() ? std::string() : KelmoTestingBaseName(fileName, &why);
    if (path.empty() || base.empty()) {
        KelmoMdlrDllPrintf(FI, 2, "%s; nothing loaded.\n", why.c_str());
        return;
    }
    if (!KelmoMdlrDllLoadFile(FI, path.c_str()))
        KelmoMdlrDllPrintf(FI, 2, "Error Loading file: \"%s\"\n", path.c_str());
    // The object is looked up by the file's base name: after "ball.vtd" it is "ball", and if no
    // such object is found nothing is renamed.
    VPObjectStruct *loaded = KelmoMdlrDllGetObjByName(FI, base.c_str(), 2, false);
    if (loaded == nullptr || data->Name == nullptr || loaded->ObjName == nullptr)
        return;
    VornStrUpper(data->Name);
    // A copy, so that the old name passed to the rename does not point into the object being
    // renamed.
    const std::string oldName = loaded->ObjName;
    KelmoMdlrDllRenameObject(FI, oldName.c_str(), data->Name, true);
}
