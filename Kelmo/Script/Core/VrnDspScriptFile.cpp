#include "VrnDspScriptFile.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "VrnDspScriptProps.h"

std::string VrnDspScriptHeaderLine(const std::string &StartupScript)
{
    const size_t slash = StartupScript.find('/');
    const std::string name = slash == std::string::npos ? StartupScript : StartupScript.substr(slash + 1);
    std::string quoted;
    for (char c : name) {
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
    std::string temporary = Path + ".XXXXXX";
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0)
        return false;
    const std::string text = Header + Body + Props;
    bool written = true;
    for (size_t done = 0; written && done < text.size();) {
        const ssize_t wrote = write(descriptor, text.data() + done, text.size() - done);
        if (wrote <= 0)
            written = false;
        else
            done += static_cast<size_t>(wrote);
    }
    // mkstemp makes the file private: the script keeps the mode it had, a
    // new one gets that of an ordinary user file.
    struct stat existing {};
    const mode_t mode = stat(Path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
    written = written && fchmod(descriptor, mode) == 0 && fsync(descriptor) == 0;
    written = close(descriptor) == 0 && written;
    if (!written || std::rename(temporary.c_str(), Path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool VrnDspScriptReadFile(const std::string &Path, const std::string &Header, std::string *Body)
{
    std::ifstream in(Path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad())
        return false;
    std::string text = content.str();
    if (!Header.empty() && text.compare(0, Header.size(), Header) == 0)
        text.erase(0, Header.size());
    const std::string sceneLine = std::string("\n#") + kVrnDspScriptSceneName + "_OGL_OBJ_PROPS = ";
    const size_t props = text.rfind(sceneLine);
    if (props != std::string::npos)
        text.erase(props);
    *Body = text;
    return true;
}
