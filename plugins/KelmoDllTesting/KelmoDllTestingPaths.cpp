/*
 * Builds the file paths for saving and loading from a testing folder and names given by a script,
 * and refuses those that break the rules. Each builder checks its parts first, joins them, then
 * measures the whole, so the limit covers the folder as well as the name. A refusal is an empty
 * string with the reason in Why, which callers print, so they must test for empty before using a
 * result. Nothing here touches the disk or keeps state.
 */
#include "KelmoDllTestingPaths.h"

namespace
{

// Why may be null, for a caller that needs no reason.
std::string Refuse(std::string *Why, const std::string &Text)
{
    if (Why != nullptr)
        *Why = Text;
    return std::string();
}

} // namespace

bool KelmoTestingIsPlainName(const std::string &Name)
{
    return !Name.empty() && Name != "." && Name != ".." && Name.find('/') == std::string::npos;
}

bool KelmoTestingIsRelativePath(const std::string &Path)
{
    if (Path.empty() || Path[0] == '/')
        return false;
    size_t start = 0;
    // Walks the parts between slashes. The bound includes Path.size() so that the empty part after
    // a trailing slash, as in "a/", is still visited before the loop ends.
    while (start <= Path.size()) {
        const size_t slash = Path.find('/', start);
        const size_t end = slash == std::string::npos ? Path.size() : slash;
        // The whole part must equal "..", so "..a" passes, while "x/../y" is refused even though
        // it would resolve below the folder.
        if (Path.compare(start, end - start, "..") == 0 && end - start == 2)
            return false;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return true;
}

std::string KelmoTestingSavePath(const std::string &Dir, const std::string &Sub,
                                 const std::string &FileName, std::string *Why)
{
    const std::string sub = Sub.empty() ? kKelmoTestingDefaultSub : Sub;
    if (Dir.empty())
        return Refuse(Why, "No testing folder is set");
    if (!KelmoTestingIsRelativePath(sub))
        return Refuse(Why, "The save path \"" + sub + "\" must be relative, without \"..\"");
    if (!KelmoTestingIsPlainName(FileName))
        return Refuse(Why, "The file name \"" + FileName + "\" must be a plain name");
    const std::string path = Dir + "/" + sub + "/" + FileName + ".vtd";
    // With Dir "/t" and the default folder, 13 characters are fixed: a name of 498 gives 511 and
    // passes, one of 499 is refused.
    if (path.size() > kKelmoTestingMaxPath)
        return Refuse(Why, "The path of \"" + FileName + "\" is longer than " +
                               std::to_string(kKelmoTestingMaxPath) + " characters");
    return path;
}

std::string KelmoTestingLoadPath(const std::string &Dir, const std::string &FileName,
                                 std::string *Why)
{
    if (Dir.empty())
        return Refuse(Why, "No testing folder is set");
    if (!KelmoTestingIsPlainName(FileName))
        return Refuse(Why, "The file name \"" + FileName + "\" must be a plain name");
    const std::string path = Dir + "/Data/" + FileName;
    if (path.size() > kKelmoTestingMaxPath)
        return Refuse(Why, "The path of \"" + FileName + "\" is longer than " +
                               std::to_string(kKelmoTestingMaxPath) + " characters");
    return path;
}

std::string KelmoTestingBaseName(const std::string &FileName, std::string *Why)
{
    // Cuts at the last dot, so "ball.part.vtd" gives "ball.part"; a name without a dot is kept
    // whole.
    const size_t dot = FileName.rfind('.');
    const std::string base = dot == std::string::npos ? FileName : FileName.substr(0, dot);
    if (base.size() > kKelmoTestingMaxBaseName)
        return Refuse(Why, "The base name of \"" + FileName + "\" is longer than " +
                               std::to_string(kKelmoTestingMaxBaseName) + " characters");
    return base;
}
