// Converting value texts into the variables of a key table, and releasing the
// strings that the configuration facility owns.
//
// Ownership: a string variable (type 4) and a string list variable (type 5)
// always hold memory from VornMalloc/VornStrdup, or null. Reading a key frees
// the old value with VornFree and stores a fresh copy, so callers initialise
// such variables with VornStrdup'ed defaults (or null) and release them with
// VornConfigFreeValues, or VornConfigFreeStrList for one list.
#include <cstring>

#include "common/text_numbers.h"
#include "misc/config_syntax.h"

namespace vorn {

namespace {

bool ParseBoolean(std::string_view Text, VornBType &Value)
{
    static const char *const kTrueWords[] = {"true", "1", "on", "yes"};
    static const char *const kFalseWords[] = {"false", "0", "off", "no"};
    std::string word(Text);
    for (const char *w : kTrueWords)
        if (VornStrICmp(word.c_str(), w) == 0) {
            Value = TRUE;
            return true;
        }
    for (const char *w : kFalseWords)
        if (VornStrICmp(word.c_str(), w) == 0) {
            Value = FALSE;
            return true;
        }
    return false;
}

bool ParseString(std::string_view Text, std::string &Value)
{
    if (Text.empty())
        return false;
    if (Text.front() != '"') {
        Value.assign(Text);
        return true;
    }
    size_t pos = 0;
    return ReadQuotedConfigText(Text, pos, Value) && pos == Text.size();
}

void StoreString(void *Variable, const std::string &Text)
{
    char **slot = static_cast<char **>(Variable);
    char *copy = VornStrdup(Text.c_str());
    VornFree(*slot);
    *slot = copy;
}

} // namespace

bool StoreConfigValue(const VornConfigStruct &Entry, std::string_view Value)
{
    switch (Entry.VarType) {
    case VORN_CFG_BOOLEAN:
        return ParseBoolean(Value, *static_cast<VornBType *>(Entry.VarData));
    case VORN_CFG_INTEGER:
        return ParseWholeInt(Value, *static_cast<int *>(Entry.VarData));
    case VORN_CFG_REAL:
        return ParseWholeReal(Value, *static_cast<double *>(Entry.VarData));
    case VORN_CFG_STRING: {
        std::string text;
        if (!ParseString(Value, text))
            return false;
        StoreString(Entry.VarData, text);
        return true;
    }
    case VORN_CFG_STRING_LIST: {
        std::vector<std::string> items;
        if (!SplitConfigList(Value, items))
            return false;
        StoreConfigList(Entry, items);
        return true;
    }
    }
    return false;
}

void StoreConfigList(const VornConfigStruct &Entry, const std::vector<std::string> &Items)
{
    char ***slot = static_cast<char ***>(Entry.VarData);
    char **list = nullptr;
    if (!Items.empty()) {
        list = static_cast<char **>(VornMalloc((Items.size() + 1) * sizeof(char *)));
        if (list == nullptr)
            return; // reported by VornMalloc; the old list stays
        for (size_t i = 0; i < Items.size(); i++)
            list[i] = VornStrdup(Items[i].c_str());
        list[Items.size()] = nullptr;
    }
    VornConfigFreeStrList(*slot);
    *slot = list;
}

const char *ConfigTypeName(VornConfigType Type)
{
    switch (Type) {
    case VORN_CFG_BOOLEAN: return "boolean";
    case VORN_CFG_INTEGER: return "integer";
    case VORN_CFG_REAL: return "real";
    case VORN_CFG_STRING: return "string";
    case VORN_CFG_STRING_LIST: return "string list";
    }
    return "unknown type";
}

} // namespace vorn

extern "C" {

void VornConfigFreeStrList(char **List)
{
    if (List == nullptr)
        return;
    for (char **item = List; *item != nullptr; item++)
        VornFree(*item);
    VornFree(List);
}

void VornConfigFreeValues(VornConfigStruct *SetUp, int NumVars)
{
    if (SetUp == nullptr)
        return;
    for (int i = 0; i < NumVars; i++) {
        void *variable = SetUp[i].VarData;
        if (variable == nullptr)
            continue;
        if (SetUp[i].VarType == VORN_CFG_STRING) {
            VornFree(*static_cast<char **>(variable));
            *static_cast<char **>(variable) = nullptr;
        } else if (SetUp[i].VarType == VORN_CFG_STRING_LIST) {
            VornConfigFreeStrList(*static_cast<char ***>(variable));
            *static_cast<char ***>(variable) = nullptr;
        }
    }
}

} // extern "C"
