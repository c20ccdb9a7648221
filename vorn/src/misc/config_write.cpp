// VornConfigSave: writes a key table so that VornConfig reads back the same
// values (reals in their shortest exact form, strings quoted and escaped).
#include <cstdio>
#include <string>
#include <string_view>

#include "common/text_numbers.h"
#include "misc/config_syntax.h"
#include "misc_file_replace.h"
#include "common/exception_guard.h"

namespace {

constexpr const char *kListIndent = "    ";

void AppendInfoComment(std::string &Out, const char *Info)
{
    if (Info == nullptr || *Info == '\0')
        return;
    std::string_view rest(Info);
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        Out += "# ";
        Out += rest.substr(0, end);
        Out += '\n';
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
}

// A list puts its first item beside the key and each further item on a line of
// its own; a null list is written as the key alone and reads back as null.
void AppendList(std::string &Out, char **List)
{
    if (List == nullptr)
        return;
    for (char **item = List; *item != nullptr; item++) {
        if (item != List) {
            Out += '\n';
            Out += kListIndent;
        } else {
            Out += ' ';
        }
        Out += vorn::QuoteConfigText(*item);
    }
}

void AppendEntry(std::string &Out, const VornConfigStruct &Entry)
{
    AppendInfoComment(Out, Entry.SomeInfo);
    Out += Entry.VarName;
    const void *variable = Entry.VarData;
    switch (Entry.VarType) {
    case VORN_CFG_BOOLEAN:
        Out += *static_cast<const VornBType *>(variable) ? " TRUE" : " FALSE";
        break;
    case VORN_CFG_INTEGER:
        Out += ' ';
        Out += std::to_string(*static_cast<const int *>(variable));
        break;
    case VORN_CFG_REAL:
        Out += ' ';
        Out += vorn::FormatReal(*static_cast<const double *>(variable));
        break;
    case VORN_CFG_STRING: {
        // A null string is written as "" (it reads back as an empty string).
        const char *text = *static_cast<char *const *>(variable);
        Out += ' ';
        Out += vorn::QuoteConfigText(text != nullptr ? text : "");
        break;
    }
    case VORN_CFG_STRING_LIST:
        AppendList(Out, *static_cast<char **const *>(variable));
        break;
    }
    Out += '\n';
}

bool IsWritable(const VornConfigStruct &Entry)
{
    return Entry.VarName != nullptr && *Entry.VarName != '\0' && Entry.VarData != nullptr &&
           Entry.VarType >= VORN_CFG_BOOLEAN && Entry.VarType <= VORN_CFG_STRING_LIST;
}

} // namespace

extern "C" {

int VornConfigSave(const char *FileName, VornConfigStruct *SetUp, int NumVars)
try {
    if (FileName == nullptr || *FileName == '\0' || (SetUp == nullptr && NumVars > 0)) {
        VornFatalError("VornConfigSave: missing file name or table\n");
        return 0;
    }
    std::string text = "# Configuration keys: one \"Key Value\" per line; '#' starts a comment.\n";
    for (int i = 0; i < NumVars; i++) {
        if (!IsWritable(SetUp[i])) {
            VornWarningMsgPrintf("VornConfigSave: entry %d of the table has no name, variable "
                                 "or valid type; skipped\n", i);
            continue;
        }
        text += '\n';
        AppendEntry(text, SetUp[i]);
    }
    // The old file stays whole unless the new one is written completely.
    const int reason = VornFileReplaceWhole(FileName, text.data(), text.size());
    const bool written = reason == 0;
    if (!written)
        VornWarningMsgPrintf("VornConfigSave: cannot write \"%s\" (%s)\n", FileName,
                             VornFileReplaceDescribe(reason));
    return written ? 1 : 0;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
