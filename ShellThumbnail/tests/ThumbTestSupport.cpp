/*
 * Provides the tests with inputs, independent readers and a way to run programs. Gradients are
 * encoded to JPEG, turned into hexadecimal and set into scene text at a chosen offset; on the
 * other side JPEG and PNG files are decoded into the same TestImage form, samples row by row from
 * the top, for comparison. The desktop entry parser and the Exec splitter undo the two layers of
 * escaping, in that order. TestRun starts a program with a changed environment and collects its
 * error output.
 */
#include "ThumbTestSupport.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <jpeglib.h>
#include <png.h>

extern char **environ;

TestImage TestGradient(int Width, int Height, int Components)
{
    // The first component rises from left to right, the second from top to bottom, and the third
    // falls along the diagonal from 255 to 55, so swapped channels or flipped rows show up. A
    // width of 3 gives 0, 127, 255 in the first. The lower bound of 1 on the divisors keeps images
    // one pixel wide or high from dividing by zero.
    TestImage image{Width, Height, Components, {}};
    image.Samples.resize(static_cast<size_t>(Width) * Height * Components);
    for (int y = 0; y < Height; y++)
        for (int x = 0; x < Width; x++)
            for (int c = 0; c < Components; c++)
                image.Samples[(static_cast<size_t>(y) * Width + x) * Components + c] =
                    static_cast<unsigned char>(c == 0   ? 255 * x / std::max(1, Width - 1)
                                               : c == 1 ? 255 * y / std::max(1, Height - 1)
                                                        : 255 - 200 * (x + y) / std::max(1, Width + Height - 2));
    return image;
}

std::vector<unsigned char> TestEncodeJpeg(const TestImage &Image, int Quality)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // Null and zero make the library allocate the buffer itself and enlarge it as needed.
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(Image.Width);
    info.image_height = static_cast<JDIMENSION>(Image.Height);
    info.input_components = Image.Components;
    info.in_color_space = Image.Components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, Quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The library's row type is not const, but compressing only reads the samples.
        JSAMPROW row = const_cast<JSAMPROW>(Image.At(0, static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Size is final only after jpeg_finish_compress. Destroying the compressor does not free the
    // buffer, so it is copied and then released with free.
    std::vector<unsigned char> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

std::optional<TestImage> TestDecodeJpeg(const std::vector<unsigned char> &Jpeg)
{
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    // The standard error manager ends the process on a fatal error, so a broken image stops the
    // test program here instead of giving an empty result.
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, Jpeg.data(), static_cast<unsigned long>(Jpeg.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    // The same inverse DCT as in VrnThumbDecodeJpeg; another method may round samples differently
    // and spoil an exact comparison.
    info.dct_method = JDCT_FLOAT;
    jpeg_start_decompress(&info);
    TestImage image{static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                    info.output_components, {}};
    image.Samples.resize(static_cast<size_t>(image.Width) * image.Height * image.Components);
    while (info.output_scanline < info.output_height) {
        // Each line is decoded straight into its final place, so no separate row buffer is needed.
        JSAMPROW row = image.Samples.data() + static_cast<size_t>(info.output_scanline) *
                                                  image.Width * image.Components;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

std::vector<unsigned char> TestJpegClaimingSize(std::vector<unsigned char> Jpeg, int Width, int Height)
{
    // Looks behind the two start bytes for the first baseline or progressive frame header. After
    // the marker come two length bytes and one for the precision, so the height lies at offsets 5
    // and 6 and the width at 7 and 8, high byte first: a height of 5000 is stored as 0x13, 0x88.
    // Only the claimed size changes, not the image data.
    for (size_t i = 2; i + 9 < Jpeg.size(); i++)
        if (Jpeg[i] == 0xFF && (Jpeg[i + 1] == 0xC0 || Jpeg[i + 1] == 0xC2)) {
            Jpeg[i + 5] = static_cast<unsigned char>(Height >> 8);
            Jpeg[i + 6] = static_cast<unsigned char>(Height);
            Jpeg[i + 7] = static_cast<unsigned char>(Width >> 8);
            Jpeg[i + 8] = static_cast<unsigned char>(Width);
            break;
        }
    return Jpeg;
}

std::string TestHexUpper(const std::vector<unsigned char> &Bytes)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const unsigned char byte : Bytes) {
        // The high digit goes first, as VrnThumbHexDecode expects: 0xD8 gives "D8".
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

std::string TestSceneText(const std::string &IconText, size_t KeywordOffset)
{
    std::string text = "[OBJECT KELMO_SCENES_LIST\n";
    // Filler lines up to the attribute line, whose keyword follows "    [".
    const size_t head = KeywordOffset - 5;
    while (text.size() < head) {
        // Lines are 64 characters with their newline, the last one just as long as the rest. For
        // an offset of 400, head is 395 and 369 characters are missing: five full lines and one of
        // 49.
        const size_t room = head - text.size();
        text += std::string(room > 64 ? 63 : room - 1, '#') + "\n";
    }
    return text + "    [VORN_IMG_ICON \"" + IconText + "\"]\n    [OBJECT KELMO_SCENE\n    ]\n]\n";
}

std::string TestSceneWithoutIcon()
{
    return "[OBJECT KELMO_SCENES_LIST\n    [HierItemExpanded 1]\n    [OBJECT KELMO_SCENE\n    ]\n]\n";
}

std::optional<TestImage> TestReadPng(const std::string &Path)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    // The simplified PNG interface demands a zeroed structure with its version set before the
    // first call.
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, Path.c_str()))
        return std::nullopt;
    // Asking for RGBA after the header is read makes the library convert whatever the file holds
    // to four 8-bit samples per pixel.
    png.format = PNG_FORMAT_RGBA;
    TestImage image{static_cast<int>(png.width), static_cast<int>(png.height), 4, {}};
    image.Samples.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.Samples.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

void TestWriteFile(const std::filesystem::path &Path, const std::string &Bytes)
{
    std::filesystem::create_directories(Path.parent_path());
    std::ofstream(Path, std::ios::binary | std::ios::trunc) << Bytes;
}

std::string TestReadFile(const std::filesystem::path &Path)
{
    // A file that cannot be opened reads as an empty string, just like an empty file.
    std::ifstream in(Path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int TestRun(const std::string &Program, const std::vector<std::string> &Arguments,
            const std::vector<std::string> &Environment, std::string *Errors)
{
    std::vector<std::string> args{Program};
    args.insert(args.end(), Arguments.begin(), Arguments.end());
    // The pointers refer into args, which must not be changed from here until the program has been
    // started.
    std::vector<char *> argv;
    for (std::string &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char **entry = environ; *entry != nullptr; entry++) {
        const std::string inherited(*entry);
        // The name keeps its "=", so a given PATH= replaces PATH but leaves a variable such as
        // PATHEXT alone.
        const std::string name = inherited.substr(0, inherited.find('=') + 1);
        bool replaced = false;
        for (const std::string &given : Environment)
            replaced = replaced || given.rfind(name, 0) == 0;
        if (!replaced)
            env.push_back(inherited);
    }
    env.insert(env.end(), Environment.begin(), Environment.end());
    std::vector<char *> envp;
    for (std::string &entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    // A writable array, since mkstemp puts the real name in place of the X characters.
    char errorPath[] = "/tmp/kelmo-thumb-err-XXXXXX";
    const int errorFile = mkstemp(errorPath);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Without a temporary file the program still runs, with the error stream it inherits.
    if (errorFile >= 0)
        posix_spawn_file_actions_adddup2(&actions, errorFile, STDERR_FILENO);
    pid_t child = -1;
    const bool started =
        posix_spawn(&child, Program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // Waiting before the file is read ensures that the program's own error output is complete.
    const bool waited = started && waitpid(child, &status, 0) == child;
    if (errorFile >= 0) {
        close(errorFile);
        if (Errors != nullptr)
            *Errors = TestReadFile(errorPath);
        unlink(errorPath);
    }
    // A program that did not start or was ended by a signal gives -1, which no exit code from 0 to
    // 255 can equal.
    return waited && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace
{

std::string Trimmed(const std::string &Text)
{
    const size_t first = Text.find_first_not_of(" \t");
    const size_t last = Text.find_last_not_of(" \t");
    // Text of blanks only has no first character to keep and gives an empty string.
    return first == std::string::npos ? std::string() : Text.substr(first, last - first + 1);
}

} // namespace

std::optional<TestDesktopEntry> TestParseDesktopEntry(const std::string &Text)
{
    TestDesktopEntry entry;
    std::istringstream lines(Text);
    std::string line, group;
    while (std::getline(lines, line)) {
        if (Trimmed(line).empty() || line.front() == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            group = line.substr(1, line.size() - 2);
            // Naming the group creates it, so one without keys still appears in the result.
            entry[group];
            continue;
        }
        const size_t equals = line.find('=');
        // A key before the first group, or a line without "=", makes the whole text invalid.
        if (group.empty() || equals == std::string::npos)
            return std::nullopt;
        std::string value;
        // Trimmed before unescaping, so blanks written as \s at either end survive.
        const std::string raw = Trimmed(line.substr(equals + 1));
        for (size_t i = 0; i < raw.size(); i++) {
            // A lone backslash at the end has nothing to escape and stays.
            if (raw[i] != '\\' || i + 1 == raw.size()) {
                value += raw[i];
                continue;
            }
            const char escaped = raw[++i];
            value += escaped == 's' ? ' ' : escaped == 'n' ? '\n' : escaped == 't' ? '\t'
                   : escaped == 'r' ? '\r' : escaped;
        }
        // Should a key occur twice in a group, the later value wins.
        entry[group][Trimmed(line.substr(0, equals))] = value;
    }
    return entry;
}

std::optional<std::vector<std::string>> TestSplitExec(const std::string &Exec)
{
    std::vector<std::string> arguments;
    std::string current;
    // The flag any records that an argument has begun. An opening quote sets it too, so "" yields
    // an empty argument, while several blanks in a row yield none.
    bool inQuotes = false, any = false;
    for (size_t i = 0; i < Exec.size(); i++) {
        const char c = Exec[i];
        if (inQuotes) {
            if (c == '"') {
                inQuotes = false;
            } else if (c == '\\' && i + 1 < Exec.size() && std::strchr("\"`$\\", Exec[i + 1])) {
                current += Exec[++i];
            } else {
                current += c;
            }
        } else if (c == ' ') {
            if (any)
                arguments.push_back(current);
            current.clear();
            any = false;
        } else if (c == '"') {
            inQuotes = any = true;
        } else if (std::strchr("\\`$'<>~|&;*?#()", c)) {
            return std::nullopt; // reserved outside quotes
        } else {
            current += c;
            any = true;
        }
    }
    // A quote left open makes the line invalid.
    if (inQuotes)
        return std::nullopt;
    if (any)
        arguments.push_back(current);
    // Field codes: "%%" is a literal percent sign.
    for (std::string &argument : arguments)
        for (size_t at = argument.find("%%"); at != std::string::npos; at = argument.find("%%", at + 1))
            argument.erase(at, 1);
    return arguments;
}
