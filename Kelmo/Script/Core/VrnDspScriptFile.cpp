/*
 * Builds, writes and reads back a script file made of header, body and property section. Writing
 * joins the three and hands them to a file replacement that takes effect on commit; reading loads
 * everything, then strips the header from the front and the section from the back. The same Header
 * must be given to both calls, since it is matched byte for byte.
 */
#include "VrnDspScriptFile.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

#include "VrnDspScriptProps.h"
#include "misc_file_replace.h"

std::string VrnDspScriptHeaderLine(const std::string &StartupScript)
{
    const size_t slash = StartupScript.find('/');
    const std::string name = slash == std::string::npos ? StartupScript : StartupScript.substr(slash + 1);
    std::string quoted;
    for (char c : name) {
        // A quote or backslash in the name gets a backslash in front, so that it does not end the
        // string early.
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return "include(\"" + quoted + "\");\n";
}

bool VrnDspScriptWriteFile(const std::string &Path, const std::string &Header,
                           const std::string &Body, const std::string &Props)
{
    if (Path.empty())
        return false;
    // The kernel's replacement: a private new file beside the script, renamed
    // over it only when complete and when neither it nor the script was
    // swapped meanwhile; the script keeps its mode.
    VornFileReplaceStruct *replace = VornFileReplaceOpen(Path.c_str());
    if (replace == nullptr)
        return false;
    const int descriptor = VornFileReplaceFd(replace);
    const std::string text = Header + Body + Props;
    // write may take fewer bytes than offered, so the loop goes on from what is done.
    for (size_t done = 0; done < text.size();) {
        const ssize_t wrote = write(descriptor, text.data() + done, text.size() - done);
        if (wrote <= 0) {
            // A write of 0 bytes sets no errno, so a full disk is reported in its place.
            VornFileReplaceFail(replace, wrote < 0 ? errno : ENOSPC);
            break;
        }
        done += static_cast<size_t>(wrote);
    }
    // The commit is also reached after a failed write, and its result is what the caller gets.
    return VornFileReplaceCommit(replace) == 0;
}

bool VrnDspScriptReadFile(const std::string &Path, const std::string &Header, std::string *Body)
{
    std::ifstream in(Path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream content;
    content << in.rdbuf();
    // An empty file sets the fail state of content, not of in, so it still reads as an empty body.
    if (in.bad())
        return false;
    std::string text = content.str();
    if (!Header.empty() && text.compare(0, Header.size(), Header) == 0)
        text.erase(0, Header.size());
    const std::string sceneLine = std::string("\n#") + kVrnDspScriptSceneName + "_OGL_OBJ_PROPS = ";
    // The last such line counts, so an earlier copy in the body stays.
    const size_t props = text.rfind(sceneLine);
    if (props != std::string::npos)
        text.erase(props);
    *Body = text;
    return true;
}
