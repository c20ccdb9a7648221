/*
 * Finds which filter of a wildcard string fits a path. The string is split at "|" into alternating
 * labels and pattern lists, and each list is split again at ";".
 */
#include "VrnDspFileFilters.h"

#include <strings.h>

#include <vector>

namespace
{

std::vector<std::string> Split(const std::string &Text, char Separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = Text.find(Separator, start);
        parts.push_back(Text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

std::string LastExtension(const std::string &Path)
{
    const size_t slash = Path.find_last_of('/');
    const size_t dot = Path.find_last_of('.');
    // A dot before the last slash belongs to a directory, so "v1.2/model" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    return Path.substr(dot + 1);
}

} // namespace

int VrnDspFilterIndexOfPath(const std::string &Wildcard, const std::string &Path)
{
    const std::string extension = LastExtension(Path);
    const std::vector<std::string> parts = Split(Wildcard, '|');
    // Labels sit at even positions, patterns after them. For "STL|*.stl|All|*.*", "a.STL" matches
    // at entry 0 and gives 0, "b.txt" at entry 2 and gives 1. A trailing label without patterns is
    // ignored.
    for (size_t entry = 0; entry + 1 < parts.size(); entry += 2)
        for (const std::string &pattern : Split(parts[entry + 1], ';')) {
            if (pattern == "*.*")
                return static_cast<int>(entry / 2);
            if (pattern.rfind("*.", 0) == 0 && !extension.empty() &&
                strcasecmp(pattern.c_str() + 2, extension.c_str()) == 0)
                return static_cast<int>(entry / 2);
        }
    return -1;
}
