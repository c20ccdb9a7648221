// A folder of its own for a test's files, removed with everything in it when
// the test ends.
#ifndef KELMO_HARNESS_SCRATCH_H
#define KELMO_HARNESS_SCRATCH_H

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

class KelmoHarnessScratchDir
{
  public:
    // A new folder in the temporary folder, named after Prefix; Root stays
    // empty when it cannot be made.
    explicit KelmoHarnessScratchDir(const std::string &Prefix = "kelmo-test")
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (Prefix + "-XXXXXX")).string();
        Root = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~KelmoHarnessScratchDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(Root, ignored);
    }
    KelmoHarnessScratchDir(const KelmoHarnessScratchDir &) = delete;
    KelmoHarnessScratchDir &operator=(const KelmoHarnessScratchDir &) = delete;

    std::string Path(const std::string &Name) const { return Root + "/" + Name; }
    // Writes Text (bytes as they are) to the file Name here; its path.
    std::string Write(const std::string &Name, const std::string &Text) const
    {
        std::ofstream(Path(Name), std::ios::binary) << Text;
        return Path(Name);
    }

    std::string Root;
};

#endif
