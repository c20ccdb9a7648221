// The rows of the analysis panel's lists.
#include "KelmoDllIGAProps.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace KelmoIGA
{

namespace
{

// Converts between the panel's rows of comma-separated "name = value" pairs and the numbers and
// codes the editor works with. ParseProps splits a row into a map, and the small converters then
// read single values from it; BoundaryRow writes a row that ParseProps can read back. Blanks and
// quotes around names and values are dropped.
std::string Trim(const std::string &T)
{
    size_t a = 0, b = T.size();
    while (a < b && (T[a] == ' ' || T[a] == '"'))
        a++;
    while (b > a && (T[b - 1] == ' ' || T[b - 1] == '"'))
        b--;
    return T.substr(a, b - a);
}

const char *const kFaces[] = {"u_min", "u_max", "v_min", "v_max", "w_min", "w_max"};

} // namespace

// Stops with false at the first piece without an equals sign, so a trailing comma fails too, but
// pairs read before it stay in Props. Names are lowercased and values are not; a repeated name
// keeps its last value.
bool ParseProps(const std::string &Row, std::map<std::string, std::string> &Props)
{
    size_t start = 0;
    for (;;) {
        const size_t comma = Row.find(',', start);
        const std::string piece =
            Row.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const size_t eq = piece.find('=');
        if (eq == std::string::npos)
            return false;
        std::string name = Trim(piece.substr(0, eq));
        for (char &c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        Props[name] = Trim(piece.substr(eq + 1));
        if (comma == std::string::npos)
            return true;
        start = comma + 1;
    }
}

// Empty text counts as 0. Otherwise the whole text must be a number, so "12a" fails and leaves
// Value untouched.
bool PropInt(const std::string &Text, int &Value)
{
    if (Text.empty()) {
        Value = 0;
        return true;
    }
    char *end = nullptr;
    errno = 0;
    const long v = std::strtol(Text.c_str(), &end, 10);
    if (errno != 0 || end == Text.c_str() || *end != '\0' || v < -2147483647L || v > 2147483647L)
        return false;
    Value = static_cast<int>(v);
    return true;
}

// Text that does not start with a number gives 0.
double PropNumber(const std::string &Text)
{
    return static_cast<double>(std::strtof(Text.c_str(), nullptr));
}

int FaceCode(const std::string &Name)
{
    for (int i = 0; i < 6; i++)
        if (Name == kFaces[i])
            return 1537 + i;
    return 1536;
}

const char *FaceName(int Code)
{
    return Code >= 1537 && Code <= 1542 ? kFaces[Code - 1537] : "no_boundary";
}

int BoundaryType(const std::string &Name)
{
    return Name == "fix" ? 0 : Name == "prescribe" ? 1 : 3;
}

std::string BoundaryRow(const std::string &Obj, int Face, int Type, bool X, bool Y, bool Z,
                        double Value)
{
    std::ostringstream row;
    row << "obj = " << Obj << "," << "face = " << FaceName(Face) << ","
        << "type = " << (Type == 1 ? "prescribe" : "fix") << "," << "bc = " << (X ? "x" : "")
        << (Y ? "y" : "") << (Z ? "z" : "") << "," << " value = " << Value;
    return row.str();
}

} // namespace KelmoIGA
