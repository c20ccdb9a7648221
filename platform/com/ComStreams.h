// Streams of our COM-style ABI: one over bytes in memory, one over a file.
// Each is made with one reference, which the caller releases.
#ifndef KELMO_PLATFORM_COM_STREAMS_H
#define KELMO_PLATFORM_COM_STREAMS_H

#include <cstddef>
#include <cstdio>
#include <string>

#include "ComInterfaces.h"

// A readable and writable stream over a copy of Count bytes (none when
// Bytes is null), positioned at the start; writing past the end grows it.
// Null when memory runs out.
IStream *ComCreateMemoryStream(const void *Bytes = nullptr, std::size_t Count = 0);

// A read-only stream over the file at Path; null when it cannot be opened.
IStream *ComCreateFileStream(const std::string &Path);

// A read-only stream over an open file, which the stream closes when it
// ends; null (and the file closed) when memory runs out.
IStream *ComCreateStreamOnFile(std::FILE *File);

#endif
