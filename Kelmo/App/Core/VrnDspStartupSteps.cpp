/*
 * Settles questions that arise before and after the main work of the program: which folders exist,
 * what an argument names, whether a single action can run, what may be deleted on disk. The
 * functions share no state of their own and read the configuration afresh on each call, so their
 * answers depend on the settings in force by then. A path for temporary files comes from
 * VrnDspFindTempDir and is handed by the caller to VrnDspCreateTempDir and VrnDspPurgeTempDir, the
 * latter asking VrnDspTempDirIsOwn before it deletes anything.
 */
#include "VrnDspStartupSteps.h"

#include <omp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "VrnDspBindings.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspFormat.h"
#include "VrnDspLog.h"
#include "VrnDspPluginLoader.h"
#include "VrnDspProcess.h"
#include "VrnMdlrRegistry.h"
#include "misc.h"

namespace fs = std::filesystem;

namespace
{

constexpr size_t kSearchPathSize = 512;

// A configured folder: found through the search path, else where the program
// would look for it below its own folder.
std::string ResolveDataDir(const char *Configured)
{
    // A null setting is treated like an empty one, and both come back as an empty string, which
    // IsDir then reports as not being a folder.
    const std::string name = Configured != nullptr ? Configured : "";
    if (name.empty())
        return name;
    char found[kSearchPathSize];
    if (searchpath(name.c_str(), found) != nullptr)
        return found;
    if (name[0] == '/')
        return name;
    return (fs::path(VrnDspExecutableDir()) / name).lexically_normal().string();
}

bool IsDir(const std::string &Path)
{
    // The error_code overload does not throw, so a path that cannot be examined simply counts as
    // no folder.
    std::error_code error;
    return !Path.empty() && fs::is_directory(Path, error);
}

std::string WithoutLastComponent(const std::string &Path)
{
    // The backslash is tried only when the path has no '/'. "/opt/app/aux" gives "/opt/app", and a
    // path without a separator comes back unchanged.
    size_t cut = Path.rfind('/');
    if (cut == std::string::npos)
        cut = Path.rfind('\\');
    return cut == std::string::npos ? Path : Path.substr(0, cut);
}

std::string LastComponent(const std::string &Path)
{
    // A trailing slash leaves an empty file name after normalizing, so the parent is taken
    // instead: "work/tmp/" and "work/tmp" both give "tmp".
    fs::path path = fs::path(Path).lexically_normal();
    if (!path.has_filename())
        path = path.parent_path();
    return path.filename().string();
}

// Path is Ancestor or lies below it (both resolved).
bool IsWithin(const fs::path &Path, const fs::path &Ancestor)
{
    // The comparison goes component by component, not by characters: "/data/ab" is not within
    // "/data/a", though its text begins the same way. Path is within Ancestor when Ancestor runs
    // out first.
    auto mismatch = std::mismatch(Ancestor.begin(), Ancestor.end(), Path.begin(), Path.end());
    return mismatch.first == Ancestor.end();
}

} // namespace

void VrnDspApplyParallelSetting(const char *Value)
{
    if (Value == nullptr)
        return;
    const int count = std::atoi(Value);
    // The kernel receives zero and negative counts as well, while OpenMP is given the count only
    // when it is positive, as omp_set_num_threads requires.
    VornSetVornParallelExec(count);
    if (count > 0)
        omp_set_num_threads(count);
}

std::vector<VrnDspMissingDataDir> VrnDspFindMissingDataDirs()
{
    const VrnDspConfigMainSettings &main = VrnDspConfigMain();
    const std::string auxiliary = ResolveDataDir(main.AppAuxiliaryDir);
    std::string extensions = VrnDspFindExtensionsDir(main.AppExtensionsDir);
    // Without a folder found, a path is still built so that the message can name one: an absolute
    // setting as it stands, a relative one below the program's folder, a null one as empty text.
    if (extensions.empty())
        extensions = main.AppExtensionsDir == nullptr || main.AppExtensionsDir[0] == '/'
                         ? (main.AppExtensionsDir != nullptr ? main.AppExtensionsDir : "")
                         : (fs::path(VrnDspExecutableDir()) / main.AppExtensionsDir).string();
    const std::pair<std::string, const char *> checks[] = {
        {WithoutLastComponent(auxiliary), "The Root directory '%s' does not exist.\n"},
        {auxiliary, "The Auxiliary data directory '%s' does not exist.\n"},
        {ResolveDataDir(main.AppToolBarsDir), "The Toolbars data directory '%s' does not exist.\n"},
        {extensions, "The Extension DLLs directory '%s' does not exist.\n"},
        {ResolveDataDir(main.AppObjectsDir), "The Objects data directory '%s' does not exist.\n"}};
    std::vector<VrnDspMissingDataDir> missing;
    // Each row is checked on its own, so a missing parent does not hide the rows after it. Each
    // format must hold exactly one %s for the path.
    for (const auto &[path, format] : checks)
        if (!IsDir(path))
            missing.push_back({path, VrnDspFormatText(format, path.c_str())});
    return missing;
}

VrnDspCmdLineFileKind VrnDspClassifyCmdLineFile(const char *Argument)
{
    if (Argument == nullptr)
        return VrnDspCmdLineFileKind::None;
    std::string lower = Argument;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto holds = [&lower](std::initializer_list<const char *> Marks) {
        for (const char *mark : Marks)
            if (lower.find(mark) != std::string::npos)
                return true;
        return false;
    };
    // The marks may stand anywhere in the argument, and the order of these tests decides between
    // several: "part.obj.py" is Geometry, because ".obj" is tried before ".py".
    if (holds({".ktd", ".vtd", ".vbd", ".igs", ".iges", ".obj", ".nc", ".cnc", ".gcode", ".stl",
               ".bstl"}))
        return VrnDspCmdLineFileKind::Geometry;
    if (holds({".anxml"}))
        return VrnDspCmdLineFileKind::AntNest;
    if (holds({".vrn", ".py"}))
        return VrnDspCmdLineFileKind::Script;
    if (holds({".tst"}))
        return VrnDspCmdLineFileKind::TestScript;
    return VrnDspCmdLineFileKind::None;
}

VrnDspSingleAction VrnDspDecideSingleAction(const char *Name, int &FunctionId)
{
    if (Name == nullptr || *Name == '\0')
        return VrnDspSingleAction::None;
    const int id = VrnDspConfigGetActionId(Name, "");
    const VrnMdlrFuncTableStruct *row = VrnMdlrGetFuncTableByStrId(Name);
    // The row is tested first because the menu check dereferences it. FunctionId is written only
    // on the way to Run, so the caller's value survives the other outcomes.
    if (row == nullptr || id < VRN_MDLR_FIRST_FUNC_ID || VrnMdlrMenuWidgetKindOf(*row) != 0) {
        KelmoLogErrPrintf("Configuration: Single action must be a regular modeler function.\n");
        return row == nullptr ? VrnDspSingleAction::EndProgram : VrnDspSingleAction::NotARegular;
    }
    FunctionId = id;
    return VrnDspSingleAction::Run;
}

std::string VrnDspFindTempDir()
{
    return ResolveDataDir(VrnDspConfigMain().AppHelpDir);
}

bool VrnDspCreateTempDir(const std::string &Path)
{
    if (Path.empty())
        return false;
    if (IsDir(Path))
        return true;
    std::error_code error;
    // The error is not looked at here: if the parent could not be made, mkdir fails below and its
    // result is returned. Only the last folder gets mode 0700; parents get the default
    // permissions.
    fs::create_directories(fs::path(Path).parent_path(), error);
    return mkdir(Path.c_str(), 0700) == 0;
}

bool VrnDspTempDirIsOwn(const std::string &Path)
{
    if (Path.empty())
        return false;
    struct stat info;
    // The owner must be the real user of the process, so a folder that another account made under
    // the same name is refused.
    if (lstat(Path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid())
        return false;
    const char *configured = VrnDspConfigMain().AppHelpDir;
    if (configured == nullptr || LastComponent(configured).empty() ||
        LastComponent(Path) != LastComponent(configured))
        return false;
    std::error_code error;
    // The resolved path is what gets compared with the root and the home folder, so ".." parts or
    // links higher up cannot disguise either of them.
    const fs::path resolved = fs::canonical(Path, error);
    if (error || resolved == resolved.root_path())
        return false;
    if (const char *home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        const fs::path homePath = fs::weakly_canonical(home, error);
        // The arguments ask whether home lies in the candidate, not the reverse. With home
        // "/home/u", both "/home" and "/home/u" are refused, while "/home/u/tmp" passes this test.
        if (!error && IsWithin(homePath, resolved))
            return false;
    }
    return true;
}

int VrnDspPurgeTempDir(const std::string &Path)
{
    if (!VrnDspTempDirIsOwn(Path))
        return 0;
    int deleted = 0;
    std::error_code error;
    for (fs::directory_iterator entry(Path, error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        // symlink_status: a link is never regular here, so nothing outside is touched.
        if (!fs::is_regular_file(entry->symlink_status(error)))
            continue;
        // Only a file that was really removed is counted, so the result can be lower than the
        // number of files found.
        if (fs::remove(entry->path(), error))
            deleted++;
    }
    return deleted;
}
