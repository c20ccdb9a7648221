/*
 * Writes and removes the per-user registration, which has two halves: values in the registry file
 * and two files in the desktop's data folder. Both directions handle the registry first and the
 * desktop files second, and finish with the MIME database, which must see the package file already
 * written or already gone. Registry changes are made in memory and reach the disk in one save. The
 * steps are not rolled back, so a failure in the second half leaves the first half done.
 */
#include "ThumbRegistration.h"

#include <cstdint>
#include <cstdio>

#include "Registry.h"
#include "ReplaceFile.h"
#include "ThumbDesktopFiles.h"
#include "ThumbIds.h"

namespace
{

HRESULT FromStatus(registry::Status Status)
{
    return ComResultFromSystemError(static_cast<std::uint32_t>(Status));
}

std::string ClassKey()
{
    return "Software\\Classes\\CLSID\\" + ComGuidToString(CLSID_ZizezoThumbProvider);
}

std::string HandlerKey()
{
    return std::string("Software\\Classes\\") + kVrnThumbFileExtension + "\\ShellEx\\" +
           ComGuidToString(IID_IThumbnailProvider);
}

HRESULT RemoveFile(const std::filesystem::path &File)
{
    std::error_code error;
    std::filesystem::remove(File, error);
    // Removing a missing file is no error for the library, so it gives S_OK; any real error is
    // reported as access denied, whatever its cause.
    return error ? FromStatus(registry::Status::AccessDenied) : S_OK;
}

} // namespace

std::vector<VrnThumbRegistryEntry> VrnThumbRegistryEntries(const std::string &Library)
{
    const std::string classKey = ClassKey();
    return {{classKey, "", kVrnThumbHandlerName},
            {classKey + "\\InProcServer32", "", Library},
            {classKey + "\\InProcServer32", "ThreadingModel", kVrnThumbThreadingModel},
            {HandlerKey(), "", ComGuidToString(CLSID_ZizezoThumbProvider)}};
}

HRESULT VrnThumbRegisterServer(const std::filesystem::path &Library)
{
    try {
        const std::filesystem::path file = registry::DefaultRegistryFile();
        const std::filesystem::path dataHome = VrnThumbDataHome();
        // Both target places must be known before the first write.
        if (Library.empty() || file.empty() || dataHome.empty())
            return E_FAIL;
        registry::Registry keys;
        // Loading first keeps the values of other programs, since Save writes the whole set back.
        registry::Status status = keys.Load(file);
        for (const VrnThumbRegistryEntry &entry : VrnThumbRegistryEntries(Library.string()))
            if (status == registry::Status::Success)
                status = keys.SetString(entry.Key, entry.Name, entry.Data);
        // Reached with success only when the load and each of the values went through, so a
        // partial set is not saved.
        if (status == registry::Status::Success)
            status = keys.Save(file);
        if (status != registry::Status::Success)
            return FromStatus(status);

        const auto entry =
            VrnThumbThumbnailerEntry((Library.parent_path() / kVrnThumbThumbnailerName).string());
        if (!entry)
            return E_INVALIDARG;
        // The package defines the type that the thumbnailer entry refers to, so it goes first.
        status = registry::ReplaceFile(VrnThumbMimePackageFile(dataHome), VrnThumbMimePackage());
        if (status == registry::Status::Success)
            status = registry::ReplaceFile(VrnThumbThumbnailerFile(dataHome), *entry);
        if (status != registry::Status::Success)
            return FromStatus(status);
        // The desktop learns of the new type from its rebuilt database.
        if (!VrnThumbUpdateMimeDatabase(dataHome))
            std::fprintf(stderr, "The desktop's MIME database in \"%s\" was not rebuilt.\n",
                         (dataHome / "mime").c_str());
        return S_OK;
    } catch (...) {
        // Exceptions must not pass through the exported C entry point; whatever was thrown becomes
        // this one result.
        return E_OUTOFMEMORY;
    }
}

HRESULT VrnThumbUnregisterServer()
{
    try {
        const std::filesystem::path file = registry::DefaultRegistryFile();
        const std::filesystem::path dataHome = VrnThumbDataHome();
        if (file.empty() || dataHome.empty())
            return E_FAIL;
        registry::Registry keys;
        registry::Status status = keys.Load(file);
        if (status != registry::Status::Success)
            return FromStatus(status);
        bool changed = false;
        for (const std::string &key : {ClassKey(), HandlerKey()}) {
            // Deleting the class key's tree takes InProcServer32 below it along.
            status = keys.DeleteTree(key);
            if (status == registry::Status::Success)
                changed = true;
            else if (status != registry::Status::NotFound)
                return FromStatus(status);
        }
        // With both keys missing the registry file is not rewritten, so unregistering twice is
        // harmless.
        if (changed && (status = keys.Save(file)) != registry::Status::Success)
            return FromStatus(status);

        const std::filesystem::path package = VrnThumbMimePackageFile(dataHome);
        // Asked before the removal, because afterwards nothing tells whether a rebuild is due.
        const bool hadPackage = std::filesystem::exists(package);
        HRESULT result = RemoveFile(package);
        if (ComSucceeded(result))
            result = RemoveFile(VrnThumbThumbnailerFile(dataHome));
        // Rebuilt, so the removed type leaves the database too.
        if (ComSucceeded(result) && hadPackage)
            VrnThumbUpdateMimeDatabase(dataHome);
        return result;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}
