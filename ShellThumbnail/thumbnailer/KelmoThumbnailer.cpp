// kelmo-thumbnailer: the desktop's thumbnailer of scene files, and the
// registration of the thumbnail server for the current user.
//   kelmo-thumbnailer -s SIZE INPUT OUTPUT   the picture INPUT carries as a
//                                            PNG, fitted into SIZE x SIZE
//   kelmo-thumbnailer --register | --unregister
// Exit status 0 on success, 1 when no thumbnail (or registration) came, 2
// on a wrong command line.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ComBitmap.h"
#include "ReplaceFile.h"
#include "ThumbFit.h"
#include "ThumbPng.h"
#include "ThumbServerClient.h"

namespace
{

constexpr int kMaxSize = 4096;

int Usage()
{
    std::fprintf(stderr, "Usage: kelmo-thumbnailer -s SIZE INPUT OUTPUT\n"
                         "       kelmo-thumbnailer --register | --unregister\n");
    return 2;
}

// A size of 1 to kMaxSize pixels written in decimal digits; 0 otherwise.
int ParseSize(const char *Text)
{
    int size = 0;
    for (const char *c = Text; *c != '\0'; c++) {
        if (*c < '0' || *c > '9' || size > kMaxSize)
            return 0;
        size = size * 10 + (*c - '0');
    }
    return size <= kMaxSize ? size : 0;
}

int Fail(const char *Message, const std::string &Detail)
{
    std::fprintf(stderr, "kelmo-thumbnailer: %s%s%s\n", Message, Detail.empty() ? "" : ": ",
                 Detail.c_str());
    return 1;
}

int Registration(bool Register)
{
    VrnThumbServerClient server;
    if (!server.Loaded())
        return Fail("cannot load the thumbnail library", server.Error());
    const HRESULT result = Register ? server.Register() : server.Unregister();
    if (ComFailed(result)) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(result));
        return Fail(Register ? "registration failed" : "unregistration failed", code);
    }
    return 0;
}

int Thumbnail(int Size, const std::string &Input, const std::string &Output)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(Input, error))
        return Fail("not a file", Input);
    VrnThumbServerClient server;
    if (!server.Loaded())
        return Fail("cannot load the thumbnail library", server.Error());
    ComBitmap *bitmap = nullptr;
    if (ComFailed(server.Thumbnail(Input, static_cast<unsigned>(Size), &bitmap)) ||
        bitmap == nullptr)
        return Fail("no thumbnail in", Input);
    const std::string png = VrnThumbEncodePng(VrnThumbFitImage(*bitmap, Size));
    ComDeleteBitmap(bitmap);
    if (png.empty())
        return Fail("cannot encode the thumbnail", "");
    if (registry::ReplaceFile(Output, png) != registry::Status::Success)
        return Fail("cannot write", Output);
    return 0;
}

} // namespace

int main(int Argc, char **Argv)
{
    try {
        if (Argc == 2 && std::string(Argv[1]) == "--register")
            return Registration(true);
        if (Argc == 2 && std::string(Argv[1]) == "--unregister")
            return Registration(false);
        if (Argc == 5 && std::string(Argv[1]) == "-s") {
            const int size = ParseSize(Argv[2]);
            return size > 0 ? Thumbnail(size, Argv[3], Argv[4]) : Usage();
        }
        return Usage();
    } catch (...) {
        return Fail("out of memory", "");
    }
}
