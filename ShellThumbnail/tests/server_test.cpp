// The server through its four exports, loaded from the built library as a
// client loads it: registration into a registry and data folder of the
// test's own, the class factory, module lifetime and the provider's COM
// identity.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>

#include "BaseTestSupport.h"
#include "ComStreams.h"
#include "Registry.h"
#include "ThumbTestSupport.h"
#include "VrnDspThumbnail.h"

namespace
{

// The identifiers as the server is to publish them, written out here.
const CLSID kProviderClsid = {
    0x50D9450F, 0x2A80, 0x4F08, {0x93, 0xB9, 0x2E, 0xB5, 0x26, 0x47, 0x7D, 0x1B}};
// Differs from the provider's identifier in the last byte only, 1C for 1B, so a comparison that
// stops early would take one for the other.
const CLSID kOtherClsid = {
    0x50D9450F, 0x2A80, 0x4F08, {0x93, 0xB9, 0x2E, 0xB5, 0x26, 0x47, 0x7D, 0x1C}};
const char *const kClassKey = "Software\\Classes\\CLSID\\{50d9450f-2a80-4f08-93b9-2eb526477d1b}";
const char *const kServerKey =
    "Software\\Classes\\CLSID\\{50d9450f-2a80-4f08-93b9-2eb526477d1b}\\InProcServer32";
// The braced name is the identifier of IThumbnailProvider, under which the shell looks up an
// extension's thumbnail handler. Its default value names the class registered under kClassKey.
const char *const kHandlerKey =
    "Software\\Classes\\.ktd\\ShellEx\\{e357fccd-a995-4576-b01f-234630154e96}";

// Each test gets a new instance with folders of its own and loads the library itself. The exports
// are called through the pointers found in SetUp, so the tests depend on nothing but the four
// names a client would look up.
class ThumbnailServer : public testing::Test
{
  protected:
    void SetUp() override
    {
        // RTLD_NOW makes an unresolved symbol fail here instead of in the middle of a test, and
        // RTLD_LOCAL keeps the library's symbols from serving other lookups in the process.
        Library = dlopen(KELMO_THUMBNAIL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(Library, nullptr) << dlerror();
        GetClassObject = reinterpret_cast<ComGetClassObjectFunction>(dlsym(Library, "DllGetClassObject"));
        CanUnloadNow = reinterpret_cast<ComCanUnloadNowFunction>(dlsym(Library, "DllCanUnloadNow"));
        Register = reinterpret_cast<ComRegisterServerFunction>(dlsym(Library, "DllRegisterServer"));
        Unregister = reinterpret_cast<ComRegisterServerFunction>(dlsym(Library, "DllUnregisterServer"));
        // A missing export ends SetUp with a fatal failure, and googletest then skips the test
        // body, so no test calls a null pointer.
        ASSERT_TRUE(GetClassObject && CanUnloadNow && Register && Unregister);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, when there may be no library to close. Objects
        // from the library must be released by then, as their code goes with it.
        if (Library != nullptr)
            dlclose(Library);
    }

    // The caller owns one reference and has to release it; until then the module counts as in use.
    IClassFactory *Factory()
    {
        void *factory = nullptr;
        EXPECT_EQ(GetClassObject(kProviderClsid, IID_IClassFactory, &factory), S_OK);
        return static_cast<IClassFactory *>(factory);
    }

    // Loads the registry file anew at each call, so the checks see what the server saved and not a
    // copy held in memory.
    registry::Registry Keys()
    {
        registry::Registry keys;
        EXPECT_EQ(keys.Load(ConfigHome / "Kelmo" / "registry"), registry::Status::Success);
        return keys;
    }

    // The order of these members matters: the paths are built from Folder, and the environment
    // entries from the paths. All are in place before SetUp loads the library, and they are
    // destroyed in reverse, the environment entries before the folder.
    TempFolder Folder;
    std::filesystem::path ConfigHome = std::filesystem::path(Folder.Path) / "config";
    std::filesystem::path DataHome = std::filesystem::path(Folder.Path) / "data";
    ScopedEnv ConfigEnv{"XDG_CONFIG_HOME", ConfigHome.c_str()};
    ScopedEnv DataEnv{"XDG_DATA_HOME", DataHome.c_str()};
    void *Library = nullptr;
    ComGetClassObjectFunction GetClassObject = nullptr;
    ComCanUnloadNowFunction CanUnloadNow = nullptr;
    ComRegisterServerFunction Register = nullptr, Unregister = nullptr;
};

TEST_F(ThumbnailServer, RegisteringTwiceWritesTheSameFourValues)
{
    ASSERT_EQ(Register(), S_OK);
    // The whole file is kept as text, so a second registration that adds, repeats or reorders
    // anything shows in the comparison at the end.
    const std::string first = TestReadFile(ConfigHome / "Kelmo" / "registry");
    registry::Registry keys = Keys();
    EXPECT_EQ(keys.GetString(kClassKey, ""), "Zizezo Thumbnail Handler");
    // The registered path is absolute with links resolved, whatever form the build's own path has.
    EXPECT_EQ(keys.GetString(kServerKey, ""),
              std::filesystem::canonical(KELMO_THUMBNAIL_LIBRARY).string());
    EXPECT_EQ(keys.GetString(kServerKey, "ThreadingModel"), "Apartment");
    EXPECT_EQ(keys.GetString(kHandlerKey, ""), "{50d9450f-2a80-4f08-93b9-2eb526477d1b}");
    // Registration also writes the desktop's two files, into the data folder instead of the
    // registry.
    EXPECT_TRUE(std::filesystem::exists(DataHome / "mime" / "packages" / "kelmo-scene.xml"));
    EXPECT_TRUE(std::filesystem::exists(DataHome / "thumbnailers" / "kelmo.thumbnailer"));

    ASSERT_EQ(Register(), S_OK);
    EXPECT_EQ(TestReadFile(ConfigHome / "Kelmo" / "registry"), first);
}

TEST_F(ThumbnailServer, UnregisteringTwiceSucceedsAndTouchesNothingElse)
{
    // Nothing registered yet, not even a registry file.
    EXPECT_EQ(Unregister(), S_OK);
    registry::Registry others;
    // Neighbours chosen to be close: the same handler key under another extension, and a class
    // whose identifier differs in the last digit. Removing a shared parent key or matching by
    // prefix would take them along.
    const std::string otherHandler = "Software\\Classes\\.txt\\ShellEx\\{e357fccd-a995-4576-b01f-234630154e96}";
    const std::string otherClass = "Software\\Classes\\CLSID\\{50d9450f-2a80-4f08-93b9-2eb526477d1c}";
    ASSERT_EQ(others.SetString(otherHandler, "", "{other}"), registry::Status::Success);
    ASSERT_EQ(others.SetString(otherClass + "\\InProcServer32", "", "/lib/other.so"),
              registry::Status::Success);
    // Saved before the server registers, so registration has to add to an existing file instead of
    // writing a new one.
    ASSERT_EQ(others.Save(ConfigHome / "Kelmo" / "registry"), registry::Status::Success);
    const std::filesystem::path otherPackage = DataHome / "mime" / "packages" / "other.xml";
    const std::string kOtherPackage =
        "<?xml version=\"1.0\"?>\n<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"application/x-other\"><glob pattern=\"*.other\"/></mime-type>\n</mime-info>\n";
    const std::filesystem::path otherThumbnailer = DataHome / "thumbnailers" / "other.thumbnailer";
    TestWriteFile(otherPackage, kOtherPackage);
    TestWriteFile(otherThumbnailer, "[Thumbnailer Entry]\n");

    ASSERT_EQ(Register(), S_OK);
    // The first call removes the entries; the second finds nothing of its own and still has to
    // report success.
    EXPECT_EQ(Unregister(), S_OK);
    EXPECT_EQ(Unregister(), S_OK);

    registry::Registry keys = Keys();
    // The class key and its subkey are asked for separately, so a subkey left behind by itself
    // would show.
    EXPECT_FALSE(keys.HasKey(kClassKey));
    EXPECT_FALSE(keys.HasKey(kServerKey));
    EXPECT_FALSE(keys.HasKey(kHandlerKey));
    EXPECT_EQ(keys.GetString(otherHandler, ""), "{other}");
    EXPECT_EQ(keys.GetString(otherClass + "\\InProcServer32", ""), "/lib/other.so");
    EXPECT_FALSE(std::filesystem::exists(DataHome / "mime" / "packages" / "kelmo-scene.xml"));
    EXPECT_FALSE(std::filesystem::exists(DataHome / "thumbnailers" / "kelmo.thumbnailer"));
    // Other programs' files in the same folders are compared by content, not just by presence.
    EXPECT_EQ(TestReadFile(otherPackage), kOtherPackage);
    EXPECT_EQ(TestReadFile(otherThumbnailer), "[Thumbnailer Entry]\n");
}

TEST_F(ThumbnailServer, AnotherClassIsNotAvailable)
{
    // Any pointer that is not null would do: the server has to clear the result when it refuses,
    // and a value left as it was would fail the check.
    void *object = this;
    EXPECT_EQ(GetClassObject(kOtherClsid, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    // The right class asked for an interface a factory lacks.
    object = this;
    EXPECT_EQ(GetClassObject(kProviderClsid, IID_IThumbnailProvider, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    // Refused requests leave nothing behind that counts as a living object.
    EXPECT_EQ(CanUnloadNow(), S_OK);
}

TEST_F(ThumbnailServer, StaysLoadedWhileAFactoryAProviderOrALockLives)
{
    EXPECT_EQ(CanUnloadNow(), S_OK);
    IClassFactory *factory = Factory();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(CanUnloadNow(), S_FALSE);
    void *object = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IThumbnailProvider, &object), S_OK);
    // Zero means the factory is gone, so the S_FALSE that follows can only come from the provider.
    EXPECT_EQ(factory->Release(), 0u);
    EXPECT_EQ(CanUnloadNow(), S_FALSE); // the provider
    EXPECT_EQ(static_cast<IThumbnailProvider *>(object)->Release(), 0u);
    EXPECT_EQ(CanUnloadNow(), S_OK);

    factory = Factory();
    ASSERT_NE(factory, nullptr);
    // The lock has to outlive the factory it was taken through: this one is released at once, and
    // the unlocking below goes through another. The count therefore belongs to the module, not to
    // a factory.
    EXPECT_EQ(factory->LockServer(true), S_OK);
    factory->Release();
    EXPECT_EQ(CanUnloadNow(), S_FALSE); // the lock
    factory = Factory();
    EXPECT_EQ(factory->LockServer(false), S_OK);
    factory->Release();
    EXPECT_EQ(CanUnloadNow(), S_OK);
}

TEST_F(ThumbnailServer, FactoryRefusesAggregationAndAnswersItsInterfacesOnly)
{
    IClassFactory *factory = Factory();
    ASSERT_NE(factory, nullptr);
    void *object = this;
    // The outer object only has to be non-null to ask for aggregation; the factory itself serves
    // as one.
    EXPECT_EQ(factory->CreateInstance(factory, IID_IThumbnailProvider, &object), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(factory->QueryInterface(IID_IUnknown, &object), S_OK);
    // The factory answers IUnknown with the same pointer it was asked through. The release after
    // it gives back the reference that QueryInterface added.
    EXPECT_EQ(object, factory);
    static_cast<IUnknown *>(object)->Release();
    EXPECT_EQ(factory->QueryInterface(IID_IStream, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    object = this;
    // A provider has no factory interface. Whatever is created on the way to this refusal has to
    // be destroyed again, or the last check of this test would still find the module in use.
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    factory->Release();
    EXPECT_EQ(CanUnloadNow(), S_OK);
}

TEST_F(ThumbnailServer, ProviderAnswersItsInterfacesWithOneIdentity)
{
    IClassFactory *factory = Factory();
    ASSERT_NE(factory, nullptr);
    void *object = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, &object), S_OK);
    factory->Release();
    auto *unknown = static_cast<IUnknown *>(object);
    void *initialize = nullptr, *provider = nullptr, *again = nullptr;
    ASSERT_EQ(unknown->QueryInterface(IID_IInitializeWithStream, &initialize), S_OK);
    ASSERT_EQ(unknown->QueryInterface(IID_IThumbnailProvider, &provider), S_OK);
    // Two interfaces of one object at different addresses. A pointer that comes back as void must
    // therefore be cast to exactly the interface asked for, never to the other one.
    EXPECT_NE(initialize, provider);
    // IUnknown asked through either interface is the same pointer.
    ASSERT_EQ(static_cast<IThumbnailProvider *>(provider)->QueryInterface(IID_IUnknown, &again), S_OK);
    EXPECT_EQ(again, unknown);
    static_cast<IUnknown *>(again)->Release();
    for (const IID *other : {&IID_IClassFactory, &IID_IStream}) {
        void *none = this;
        EXPECT_EQ(unknown->QueryInterface(*other, &none), E_NOINTERFACE);
        EXPECT_EQ(none, nullptr);
    }
    // No stream yet: a failure and no bitmap.
    ComBitmap *bitmap = reinterpret_cast<ComBitmap *>(1);
    WTS_ALPHATYPE alpha = WTSAT_UNKNOWN;
    EXPECT_TRUE(ComFailed(static_cast<IThumbnailProvider *>(provider)->GetThumbnail(128, &bitmap, &alpha)));
    EXPECT_EQ(bitmap, nullptr);
    static_cast<IUnknown *>(initialize)->Release();
    static_cast<IThumbnailProvider *>(provider)->Release();
    // The references from the queries have all been given back, so this is the one from
    // CreateInstance, and its release destroys the provider.
    EXPECT_EQ(unknown->Release(), 0u);
    EXPECT_EQ(CanUnloadNow(), S_OK);
}

TEST_F(ThumbnailServer, SecondInitializeIsRefusedAndTheFirstStreamStays)
{
    const TestImage picture = TestGradient(32, 32, 3);
    const std::string scene = TestSceneText(
        VrnDspEncodeThumbnail(picture.Samples.data(), 32, 32, 32, 90).value_or(""));
    // The second stream holds no picture, so if it replaced the first, the GetThumbnail below
    // would fail instead of giving the 32-pixel bitmap.
    const std::string empty = TestSceneWithoutIcon();
    IStream *first = ComCreateMemoryStream(scene.data(), scene.size());
    IStream *second = ComCreateMemoryStream(empty.data(), empty.size());
    IClassFactory *factory = Factory();
    ASSERT_NE(factory, nullptr);
    void *object = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IInitializeWithStream, &object), S_OK);
    factory->Release();
    auto *initialize = static_cast<IInitializeWithStream *>(object);
    EXPECT_EQ(initialize->Initialize(first, 0), S_OK);
    EXPECT_EQ(initialize->Initialize(second, 0), E_UNEXPECTED);
    // Not kept: ours is its only reference.
    EXPECT_EQ(second->Release(), 0u);
    void *provider = nullptr;
    ASSERT_EQ(initialize->QueryInterface(IID_IThumbnailProvider, &provider), S_OK);
    ComBitmap *bitmap = nullptr;
    WTS_ALPHATYPE alpha = WTSAT_UNKNOWN;
    EXPECT_EQ(static_cast<IThumbnailProvider *>(provider)->GetThumbnail(256, &bitmap, &alpha), S_OK);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width, 32);
    EXPECT_EQ(alpha, WTSAT_ARGB);
    ComDeleteBitmap(bitmap);
    static_cast<IThumbnailProvider *>(provider)->Release();
    // The provider's reference to the first stream goes with it.
    EXPECT_EQ(first->AddRef(), 3u);
    // The count stands at 3: the test's first reference, the provider's, and the one AddRef just
    // made. This release destroys the provider and leaves 2, so the next two releases return 1 and
    // 0.
    initialize->Release();
    EXPECT_EQ(first->Release(), 1u);
    EXPECT_EQ(first->Release(), 0u);
    EXPECT_EQ(CanUnloadNow(), S_OK);
}

} // namespace
