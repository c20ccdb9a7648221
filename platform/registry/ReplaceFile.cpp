#include "ReplaceFile.h"

#include <cstdio>
#include <random>
#include <string>

namespace registry
{

namespace
{

// A name no other writer of the same file picks at the same time.
std::filesystem::path TemporaryBeside(const std::filesystem::path &Path)
{
    static const char kDigits[] = "0123456789abcdef";
    std::random_device random;
    std::string suffix = ".";
    for (int i = 0; i < 12; i++)
        suffix += kDigits[random() % 16];
    std::filesystem::path temporary = Path;
    temporary += suffix + ".tmp";
    return temporary;
}

} // namespace

Status ReplaceFile(const std::filesystem::path &Path, std::string_view Bytes)
{
    std::error_code error;
    if (Path.has_parent_path()) {
        std::filesystem::create_directories(Path.parent_path(), error);
        if (error)
            return Status::AccessDenied;
    }
    const std::filesystem::path temporary = TemporaryBeside(Path);
    std::FILE *file = std::fopen(temporary.c_str(), "wbx");
    if (file == nullptr)
        return Status::AccessDenied;
    const bool written = std::fwrite(Bytes.data(), 1, Bytes.size(), file) == Bytes.size();
    // A full disk shows at the latest when the buffer is flushed on closing.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::filesystem::remove(temporary, error);
        return Status::WriteFault;
    }
    std::filesystem::rename(temporary, Path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return Status::WriteFault;
    }
    return Status::Success;
}

} // namespace registry
