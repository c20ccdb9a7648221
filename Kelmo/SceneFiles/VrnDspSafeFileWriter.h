// Writing a file so that a failed or cancelled write never damages the file
// it replaces: the kernel's file replacement (a new file beside the target,
// every write, the flush and the sync checked, the rename refused when the
// target or the new file was swapped meanwhile), plus the backup of the old
// file. A target that exists but is not a regular file (a device, a pipe) is
// written in place, without backup.
#ifndef VRN_DSP_SAFE_FILE_WRITER_H
#define VRN_DSP_SAFE_FILE_WRITER_H

#include <cstdio>
#include <string>
#include <vector>

#include "misc_file_replace.h"

// The backup name of Path: the last extension of its file-name component
// replaced by ".bak" (".bak" appended when the name has none). Dots in the
// folders never count.
std::string VrnDspBackupPath(const std::string &Path);

// A save killed before its end leaves its private folder beside its target
// (the next save of that target removes it). At start, those in the folders
// of Files (the files the user works on) are removed, each folder once; how
// many, each folder's count logged.
int VrnDspSweepInterruptedSaves(const std::vector<std::string> &Files);

class VrnDspSafeFileWriter
{
  public:
    // Creates the new file; IsOpen() tells whether that worked (the reason
    // is logged).
    explicit VrnDspSafeFileWriter(const std::string &Path);
    // Drops the new file unless it was committed.
    ~VrnDspSafeFileWriter();
    VrnDspSafeFileWriter(const VrnDspSafeFileWriter &) = delete;
    VrnDspSafeFileWriter &operator=(const VrnDspSafeFileWriter &) = delete;

    bool IsOpen() const { return Replacement != nullptr; }
    // The stream onto the new content.
    FILE *File() { return Stream; }
    // For writers that open the file by name: the name to write to (it ends
    // with the target's file name, so the format by suffix stays). The
    // stream is closed first (its content, if any, is flushed).
    std::string NameForWriters();
    // Checks and closes the new content; then, when Backup is not empty and
    // the target exists, keeps the old file under Backup and puts the new
    // one in its place. False, with a message naming the reason, leaves the
    // target and the backup as they were.
    bool Commit(const std::string &Backup);

  private:
    bool CloseStream();
    std::string Target;
    VornFileReplaceStruct *Replacement = nullptr;
    FILE *Stream = nullptr;
};

#endif
