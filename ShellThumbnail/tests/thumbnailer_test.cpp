// kelmo-thumbnailer as the desktop runs it: sizes of the written PNG and
// its pixels against libjpeg's decoding of the stored picture, files
// without a picture, registration of the desktop's files (read back by a
// desktop-entry parser and run as the desktop would), and the installed
// files of `cmake --install`.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "BaseTestSupport.h"
#include "ThumbTestSupport.h"
#include "VrnDspThumbnail.h"

namespace
{

namespace fs = std::filesystem;

// The built program, its path set by the build. Tests run it as a child process and judge it by
// exit status, error text and files.
const std::string kThumbnailer = KELMO_THUMBNAILER;

// A scene file together with the pixels its thumbnail is measured against.
struct StoredScene {
    std::string Text;
    TestImage Decoded; // libjpeg's own decoding of the stored JPEG
};

StoredScene MakeScene(const TestImage &Picture)
{
    // JPEG loses detail, so the expected pixels come from decoding these bytes again, not from
    // Picture. If that decoding fails, Decoded is an empty 0 x 0 image.
    const std::vector<unsigned char> jpeg = TestEncodeJpeg(Picture);
    return {TestSceneText(TestHexUpper(jpeg)), TestDecodeJpeg(jpeg).value_or(TestImage{})};
}

// The picture averaged down by a whole Factor, as the thumbnailer's fit
// does for sizes it divides.
TestImage AveragedDown(const TestImage &Rgb, int Factor)
{
    // The result has four channels, red, green, blue and alpha. Rgb must have three components,
    // and Factor should divide both edges, since a remainder would be dropped: 200 x 100 by 4
    // gives 50 x 25.
    TestImage image{Rgb.Width / Factor, Rgb.Height / Factor, 4, {}};
    for (int y = 0; y < image.Height; y++)
        for (int x = 0; x < image.Width; x++)
            for (int c = 0; c < 4; c++) {
                // The alpha of an opaque source is 255 at each point, so its average stays 255.
                int sum = 0;
                for (int dy = 0; dy < Factor; dy++)
                    for (int dx = 0; dx < Factor; dx++)
                        sum += c < 3 ? Rgb.At(x * Factor + dx, y * Factor + dy)[c] : 255;
                const int count = Factor * Factor;
                // Adding half the count rounds to the nearest value. For Factor 2 and samples 10,
                // 11, 11, 11 the sum is 43, and (43 + 2) / 4 gives 11, where plain division would
                // give 10.
                image.Samples.push_back(static_cast<unsigned char>((sum + count / 2) / count));
            }
    return image;
}

TestImage WithAlpha(const TestImage &Rgb)
{
    // With a factor of 1 each block is a single pixel and nothing is rounded, so only the opaque
    // alpha is added.
    return AveragedDown(Rgb, 1);
}

void ExpectSameImage(const TestImage &Got, const TestImage &Expected)
{
    // The sizes have to agree before the loop, as At checks no bounds. These are fatal checks, so
    // a mismatch returns before any pixel is read.
    ASSERT_EQ(Got.Width, Expected.Width);
    ASSERT_EQ(Got.Height, Expected.Height);
    ASSERT_EQ(Got.Components, 4);
    for (int y = 0; y < Got.Height; y++)
        for (int x = 0; x < Got.Width; x++)
            for (int c = 0; c < 4; c++)
                ASSERT_EQ(Got.At(x, y)[c], Expected.At(x, y)[c])
                    << "pixel " << x << ", " << y << " channel " << c;
}

// No result when the file doesn't parse or lacks its group. A group without an Exec key throws
// from at, which googletest reports as a failure.
std::optional<std::vector<std::string>> ExecOf(const fs::path &ThumbnailerFile)
{
    const auto entry = TestParseDesktopEntry(TestReadFile(ThumbnailerFile));
    if (!entry || !entry->count("Thumbnailer Entry"))
        return std::nullopt;
    return TestSplitExec(entry->at("Thumbnailer Entry").at("Exec"));
}

// Runs an Exec line as the desktop does: field codes replaced, one
// argument vector.
int RunExec(std::vector<std::string> Exec, const std::string &Size, const std::string &Input,
            const std::string &Output)
{
    // A field code is replaced only where it is a whole argument. No shell is involved, so spaces
    // in the paths need no quoting.
    for (std::string &argument : Exec)
        argument = argument == "%s" ? Size : argument == "%i" ? Input : argument == "%o" ? Output : argument;
    const std::string program = Exec.front();
    return TestRun(program, std::vector<std::string>(Exec.begin() + 1, Exec.end()));
}

TEST(Thumbnailer, FitsTheStoredPictureIntoTheAskedSize)
{
    TempFolder folder;
    const StoredScene square = MakeScene(TestGradient(256, 256, 3));
    const StoredScene wide = MakeScene(TestGradient(200, 100, 3));
    // Checks that the reference decoding worked; an empty image would have width 0.
    ASSERT_EQ(square.Decoded.Width, 256);
    TestWriteFile(folder.Path + "/square.ktd", square.Text);
    TestWriteFile(folder.Path + "/wide.ktd", wide.Text);
    struct Case {
        const char *Scene;
        const char *Size;
        int Width, Height;
        int Factor; // the stored picture averaged down by this, or 0: size only
    };
    // The longer edge is fitted to the asked size and the other follows: 200 x 100 at 50 is
    // divided by 4, giving 50 x 25. A picture is not enlarged, so 256 at 512 stays 256. At 150 the
    // ratio is 4 to 3, no whole factor, so only the size is compared.
    const Case cases[] = {{"square", "128", 128, 128, 2}, {"square", "256", 256, 256, 1},
                          {"square", "512", 256, 256, 1}, {"square", "64", 64, 64, 4},
                          {"wide", "50", 50, 25, 4},      {"wide", "100", 100, 50, 2},
                          {"wide", "150", 150, 75, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Scene << " at -s " << c.Size);
        const std::string output = folder.Path + "/" + c.Scene + c.Size + ".png";
        std::string errors;
        ASSERT_EQ(TestRun(kThumbnailer, {"-s", c.Size, folder.Path + "/" + c.Scene + ".ktd", output},
                          {}, &errors),
                  0)
            << errors;
        const std::optional<TestImage> png = TestReadPng(output);
        ASSERT_TRUE(png);
        EXPECT_EQ(png->Width, c.Width);
        EXPECT_EQ(png->Height, c.Height);
        const TestImage &stored = std::string(c.Scene) == "square" ? square.Decoded : wide.Decoded;
        if (c.Factor > 0)
            ExpectSameImage(*png, AveragedDown(stored, c.Factor));
    }
    // Nothing but the outputs is left in the folder (no temporary file).
    int files = 0;
    for ([[maybe_unused]] const auto &entry : fs::directory_iterator(folder.Path))
        files++;
    // Two scenes and one PNG for each of the seven cases.
    EXPECT_EQ(files, 2 + 7);
}

TEST(Thumbnailer, WritesNothingWithoutAPictureAndRefusesWrongCommandLines)
{
    TempFolder folder;
    TestWriteFile(folder.Path + "/plain.ktd", TestSceneWithoutIcon());
    // An even number of digits that would start a JPEG, but in lower case, which the scan doesn't
    // accept.
    TestWriteFile(folder.Path + "/lower.ktd", TestSceneText("ffd8ffe0"));
    const std::string output = folder.Path + "/out.png";
    // The last entry is empty, so the input path ends in a slash and names the folder itself.
    for (const char *input : {"plain.ktd", "lower.ktd", "missing.ktd", ""}) {
        std::string errors;
        // Status 1 means that no thumbnail could be made from the input; 2, below, is kept for a
        // wrong command line.
        EXPECT_EQ(TestRun(kThumbnailer, {"-s", "128", folder.Path + "/" + input, output}, {}, &errors), 1)
            << input;
        EXPECT_FALSE(fs::exists(output)) << input;
        EXPECT_NE(errors.find("kelmo-thumbnailer:"), std::string::npos) << input;
    }
    // The sizes are zero, trailed by a letter, negative, and too large for 32 bits; after them
    // come a missing operand, an extra one and an unknown use. The inputs a and b are mere names,
    // so getting 2 and not 1 shows that the size is judged before the input.
    const std::vector<std::vector<std::string>> wrong = {
        {}, {"-s", "0", "a", "b"}, {"-s", "12x", "a", "b"}, {"-s", "-5", "a", "b"},
        {"-s", "99999999999", "a", "b"}, {"-s", "128", "a"}, {"--register", "extra"}, {"--help"}};
    for (const auto &arguments : wrong) {
        std::string errors;
        EXPECT_EQ(TestRun(kThumbnailer, arguments, {}, &errors), 2) << testing::PrintToString(arguments);
        EXPECT_NE(errors.find("Usage: kelmo-thumbnailer -s SIZE INPUT OUTPUT"), std::string::npos);
    }
}

TEST(Thumbnailer, RegistersDesktopFilesThatTheDesktopCanRun)
{
    TempFolder folder;
    // The program and its library in a folder whose name needs quoting in
    // an Exec line, and a data folder whose name a shell would expand.
    const fs::path programs = fs::path(folder.Path) / "odd dir $HOME `x` 100%";
    fs::create_directories(programs);
    fs::copy_file(kThumbnailer, programs / "kelmo-thumbnailer");
    fs::copy_file(KELMO_THUMBNAIL_LIBRARY, programs / "libVornThumbnail64.so");
    const fs::path dataHome = fs::path(folder.Path) / "data $(touch pwned); x";
    // These entries go to the child process only; the environment of the test itself stays as it
    // was.
    const std::vector<std::string> environment = {"XDG_DATA_HOME=" + dataHome.string(),
                                                  "XDG_CONFIG_HOME=" + folder.Path + "/config"};
    const std::string program = (programs / "kelmo-thumbnailer").string();
    std::string errors;
    ASSERT_EQ(TestRun(program, {"--register"}, environment, &errors), 0) << errors;

    const fs::path thumbnailerFile = dataHome / "thumbnailers" / "kelmo.thumbnailer";
    const auto entry = TestParseDesktopEntry(TestReadFile(thumbnailerFile));
    ASSERT_TRUE(entry) << TestReadFile(thumbnailerFile);
    ASSERT_EQ(entry->count("Thumbnailer Entry"), 1u) << TestReadFile(thumbnailerFile);
    const auto &keys = entry->at("Thumbnailer Entry");
    // TryExec holds the bare path, while Exec is a command line with quoting. Read back by its own
    // rules, each has to give the same path, with the spaces, dollar sign, backticks and percent
    // sign intact.
    EXPECT_EQ(keys.at("TryExec"), program);
    EXPECT_EQ(keys.at("MimeType"), "application/x-kelmo-scene;");
    const auto exec = TestSplitExec(keys.at("Exec"));
    ASSERT_TRUE(exec) << keys.at("Exec");
    EXPECT_EQ(*exec, (std::vector<std::string>{program, "-s", "%s", "%i", "%o"}));

    const std::string package = TestReadFile(dataHome / "mime" / "packages" / "kelmo-scene.xml");
    EXPECT_NE(package.find("<mime-type type=\"application/x-kelmo-scene\">"), std::string::npos);
    EXPECT_NE(package.find("<glob pattern=\"*.ktd\"/>"), std::string::npos);
    // The desktop's database, rebuilt with the type (update-mime-database
    // comes with shared-mime-info, tools/install-deps.sh), in the folder as
    // named: no shell took the name apart.
    EXPECT_NE(TestReadFile(dataHome / "mime" / "globs2").find("application/x-kelmo-scene:*.ktd"),
              std::string::npos);
    // The folder's name contains a command that would create this file if a shell ever expanded
    // it. Both the test's working directory and the temporary folder are looked at.
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(fs::path(folder.Path) / "pwned"));

    // The entry run as the desktop runs it makes the thumbnail.
    const StoredScene scene = MakeScene(TestGradient(64, 64, 3));
    TestWriteFile(folder.Path + "/scene.ktd", scene.Text);
    // Uses the arguments as parsed from the registered file, so the quoting is proved by running
    // it. The picture is 64 pixels wide and isn't enlarged to 128, hence the comparison without
    // averaging.
    ASSERT_EQ(RunExec(*exec, "128", folder.Path + "/scene.ktd", folder.Path + "/scene.png"), 0);
    const std::optional<TestImage> png = TestReadPng(folder.Path + "/scene.png");
    ASSERT_TRUE(png);
    ExpectSameImage(*png, WithAlpha(scene.Decoded));

    ASSERT_EQ(TestRun(program, {"--unregister"}, environment, &errors), 0) << errors;
    EXPECT_FALSE(fs::exists(thumbnailerFile));
    EXPECT_FALSE(fs::exists(dataHome / "mime" / "packages" / "kelmo-scene.xml"));
    // The database itself has to be rebuilt on removal too; deleting the package alone would leave
    // the type listed in globs2.
    EXPECT_EQ(TestReadFile(dataHome / "mime" / "globs2").find("kelmo"), std::string::npos);
}

TEST(Thumbnailer, InstallsTheProgramLibraryAndDesktopFiles)
{
    TempFolder folder;
    const fs::path prefix = fs::path(folder.Path) / "prefix";
    std::string errors;
    // Installs only the thumbnailer's component, into a prefix inside the temporary folder.
    ASSERT_EQ(TestRun(KELMO_CMAKE, {"--install", KELMO_BINARY_DIR, "--component", "thumbnailer",
                                    "--prefix", prefix.string()},
                      {}, &errors),
              0)
        << errors;
    const fs::path installed = prefix / KELMO_THUMBNAILER_DIR / "kelmo-thumbnailer";
    EXPECT_TRUE(fs::exists(prefix / KELMO_THUMBNAILER_DIR / "libVornThumbnail64.so"));
    EXPECT_EQ(TestReadFile(prefix / "share" / "mime" / "packages" / "kelmo-scene.xml"),
              TestReadFile(KELMO_SOURCE_MIME_PACKAGE));
    const fs::path thumbnailerFile = prefix / "share" / "thumbnailers" / "kelmo.thumbnailer";
    const auto entry = TestParseDesktopEntry(TestReadFile(thumbnailerFile));
    ASSERT_TRUE(entry && entry->count("Thumbnailer Entry")) << TestReadFile(thumbnailerFile);
    // The prefix is chosen on the install command line, so this path can't come from the build;
    // the desktop file has to be filled in while installing.
    EXPECT_EQ(entry->at("Thumbnailer Entry").at("TryExec"), installed.string());
    const auto exec = ExecOf(thumbnailerFile);
    ASSERT_TRUE(exec);
    EXPECT_EQ(*exec, (std::vector<std::string>{installed.string(), "-s", "%s", "%i", "%o"}));

    // The installed program works where it was installed.
    const StoredScene scene = MakeScene(TestGradient(32, 32, 1));
    TestWriteFile(folder.Path + "/grey.ktd", scene.Text);
    ASSERT_EQ(RunExec(*exec, "256", folder.Path + "/grey.ktd", folder.Path + "/grey.png"), 0);
    const std::optional<TestImage> png = TestReadPng(folder.Path + "/grey.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->Width, 32);
    // Pixel i starts at byte 4 * i of the PNG and at sample i of the decoding. Its red, green and
    // blue all have to equal that one sample.
    for (int i = 0; i < 32 * 32; i++) {
        const unsigned char *pixel = png->Samples.data() + 4 * i;
        ASSERT_TRUE(pixel[0] == pixel[1] && pixel[1] == pixel[2] && pixel[0] == scene.Decoded.Samples[i])
            << "pixel " << i;
    }
}

} // namespace
