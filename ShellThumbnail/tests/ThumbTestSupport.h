// Fixtures of the thumbnail tests: JPEG pictures made and decoded with
// libjpeg itself, scene-file texts that carry them, PNG files read back
// with libpng, and programs run as child processes.
#ifndef KELMO_SHELL_THUMBNAIL_TESTS_THUMB_TEST_SUPPORT_H
#define KELMO_SHELL_THUMBNAIL_TESTS_THUMB_TEST_SUPPORT_H

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A picture as 8-bit samples, rows top to bottom, Components per pixel.
struct TestImage {
    int Width = 0;
    int Height = 0;
    int Components = 0;
    std::vector<unsigned char> Samples;

    const unsigned char *At(int X, int Y) const
    {
        return Samples.data() + (static_cast<size_t>(Y) * Width + X) * Components;
    }
};

// A picture of colours that change along both axes, so that a row or a
// channel in the wrong place shows.
TestImage TestGradient(int Width, int Height, int Components);

// The picture as a baseline JPEG (1 component: grey, 3: RGB).
std::vector<unsigned char> TestEncodeJpeg(const TestImage &Image, int Quality = 90);
// libjpeg's own decoding of the bytes (floating-point inverse DCT, the
// library's default output colours); no image when it fails.
std::optional<TestImage> TestDecodeJpeg(const std::vector<unsigned char> &Jpeg);
// The bytes with the frame header's height and width replaced.
std::vector<unsigned char> TestJpegClaimingSize(std::vector<unsigned char> Jpeg, int Width, int Height);

std::string TestHexUpper(const std::vector<unsigned char> &Bytes);

// The text of a scene file whose icon attribute line holds IconText, its
// keyword starting KeywordOffset (at least 31) bytes into the file, after
// filler lines.
std::string TestSceneText(const std::string &IconText, size_t KeywordOffset = 200);
// A scene text without the icon attribute.
std::string TestSceneWithoutIcon();

// An RGBA PNG file read back; no image when it does not read.
std::optional<TestImage> TestReadPng(const std::string &Path);

void TestWriteFile(const std::filesystem::path &Path, const std::string &Bytes);
std::string TestReadFile(const std::filesystem::path &Path);

// Runs Program with Arguments (and further "NAME=value" environment
// entries) to its end; its exit status, or -1 when it could not run or a
// signal ended it. Its standard error goes to *Errors when given.
int TestRun(const std::string &Program, const std::vector<std::string> &Arguments,
            const std::vector<std::string> &Environment = {}, std::string *Errors = nullptr);

// A desktop entry file read as the desktop reads it: groups of keys with
// their values unescaped. None when a line is neither a group, a key nor a
// comment.
using TestDesktopEntry = std::map<std::string, std::map<std::string, std::string>>;
std::optional<TestDesktopEntry> TestParseDesktopEntry(const std::string &Text);
// The arguments of an Exec value, split and unquoted by the desktop's rules.
std::optional<std::vector<std::string>> TestSplitExec(const std::string &Exec);

#endif
