// A text file a script writes bit by bit (the print files of FPRINTFILE, the
// log of LOGFILE). It goes to a new file made exclusively beside the target
// by the kernel's file replacement and takes the target's place only when
// closed, so a full disk, a failed write or a file swapped in meanwhile
// never costs the file that was there. What was written shows in the target
// when the file is closed, at the latest when the program ends.
#ifndef VORN_REPLACING_FILE_H
#define VORN_REPLACING_FILE_H

#include <cstdio>
#include <memory>
#include <string>

#include "misc_file_replace.h"

class VornReplacingFile
{
  public:
    // Null, with the system's reason, when the new file cannot be made.
    static std::unique_ptr<VornReplacingFile> Open(const std::string &Path, std::string &Reason);
    // Closes (as Close) a file not closed yet: the program's end keeps it.
    ~VornReplacingFile();
    VornReplacingFile(const VornReplacingFile &) = delete;
    VornReplacingFile &operator=(const VornReplacingFile &) = delete;

    FILE *Stream() const { return File; }
    // Flushes the stream; the first failure's reason is kept for Close.
    void Flush();
    // Flushes and checks the new content and puts it in the target's place.
    // False, with the reason, leaves the target as it was.
    bool Close(std::string &Reason);

  private:
    VornReplacingFile(VornFileReplaceStruct *Replacement, FILE *Stream)
        : Replace(Replacement), File(Stream)
    {
    }
    VornFileReplaceStruct *Replace;
    FILE *File;
    int Failure = 0;
};

#endif
