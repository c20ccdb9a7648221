// Writing a file so that a failed or cancelled write never damages the file
// it replaces. The new content goes to a temporary file in the same folder
// (so the final rename is atomic); every write, the flush and the sync are
// checked; only then is the old file kept as its backup and the new one
// renamed over it. A target that exists but is not a regular file (a device,
// a pipe) is written in place, without temporary file and without backup.
#ifndef VRN_DSP_SAFE_FILE_WRITER_H
#define VRN_DSP_SAFE_FILE_WRITER_H

#include <cstdio>
#include <string>

// The backup name of Path: the last extension of its file-name component
// replaced by ".bak" (".bak" appended when the name has none). Dots in the
// folders never count.
std::string VrnDspBackupPath(const std::string &Path);

class VrnDspSafeFileWriter
{
  public:
    // Creates the temporary file; IsOpen() tells whether that worked (the
    // reason is logged). The temporary file ends with Path's format suffix
    // (".stl", ".vtd.gz" ...) for writers that choose the format by name.
    explicit VrnDspSafeFileWriter(const std::string &Path);
    // Removes the temporary file unless it was committed.
    ~VrnDspSafeFileWriter();
    VrnDspSafeFileWriter(const VrnDspSafeFileWriter &) = delete;
    VrnDspSafeFileWriter &operator=(const VrnDspSafeFileWriter &) = delete;

    bool IsOpen() const { return Stream != nullptr; }
    // The stream onto the new content.
    FILE *File() { return Stream; }
    // For writers that open the file by name: the name to write to. The
    // stream is closed first (its content, if any, is flushed).
    const std::string &NameForWriters();
    // Checks and closes the new content; then, when Backup is not empty and
    // the target exists, keeps the old file under Backup and puts the new
    // one in its place. False, with a message, leaves the target and the
    // backup as they were.
    bool Commit(const std::string &Backup);

  private:
    bool CloseStream();
    std::string Target;
    std::string Temporary; // empty when writing in place
    FILE *Stream = nullptr;
    bool StreamFailed = false;
    bool Committed = false;
};

#endif
