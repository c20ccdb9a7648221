// GAGetArgs: command-line flags against a control string (grammar in
// getarg_ctrl.h).
//
// For each option, in control-string order, the variadic list holds an int *
// for the flag (1 when given, 0 when written with a trailing '-' as in "-s-",
// untouched when absent), then one pointer per argument: char ** for !s, int *
// for !d, double * for !F, float * for !f, and for !*s an int * count followed
// by a char *** that receives a VornMalloc'ed, null-terminated array of the
// argv words (free the array with VornFree, not the words). A trailing %d or
// %F takes one more pointer, written only when the next word is such a number.
//
// Words that do not start with '-' (file names) are skipped, as is everything
// after "--". A word such as "-5" is taken as a negative number where an
// argument is expected. Nothing is written unless the whole line parses.
#include <cmath>
#include <cfloat>
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "common/text_numbers.h"
#include "misc.h"
#include "misc/getarg_ctrl.h"
#include "common/exception_guard.h"

namespace {

using vorn::GAArgKind;
using vorn::GAArgSpec;
using vorn::GAOptionSpec;

struct OptionTargets {
    int *Flag = nullptr;
    std::vector<void *> Args; // two entries for a !*s argument
    void *OptionalNumber = nullptr;
};

// One value to store once the whole command line has parsed.
struct PendingWrite {
    GAArgKind Kind;
    void *Target;
    void *CountTarget = nullptr; // !*s only
    int IntValue = 0;
    double RealValue = 0.0;
    char *Text = nullptr;
    char **Words = nullptr; // !*s: the first word and the count
    int Count = 0;
};

bool IsNumber(const char *Word)
{
    double value;
    return vorn::ParseWholeReal(Word, value);
}

// "-5" and "-.5" are numbers, "-s" is an option and a lone "-" is a word.
bool LooksLikeOption(const char *Word)
{
    return Word[0] == '-' && Word[1] != '\0' && !IsNumber(Word);
}

bool ConvertWord(GAArgKind Kind, char *Word, PendingWrite &Write)
{
    switch (Kind) {
    case GAArgKind::Text:
        Write.Text = Word;
        return true;
    case GAArgKind::Int:
        return vorn::ParseWholeInt(Word, Write.IntValue);
    case GAArgKind::Real:
        return vorn::ParseWholeReal(Word, Write.RealValue) && std::isfinite(Write.RealValue);
    case GAArgKind::Float:
        return vorn::ParseWholeReal(Word, Write.RealValue) && std::fabs(Write.RealValue) <= FLT_MAX;
    case GAArgKind::TextList:
        break;
    }
    return false;
}

void Commit(const PendingWrite &Write)
{
    if (Write.Target == nullptr && Write.CountTarget == nullptr)
        return;
    switch (Write.Kind) {
    case GAArgKind::Text:
        *static_cast<char **>(Write.Target) = Write.Text;
        break;
    case GAArgKind::Int:
        *static_cast<int *>(Write.Target) = Write.IntValue;
        break;
    case GAArgKind::Real:
        *static_cast<double *>(Write.Target) = Write.RealValue;
        break;
    case GAArgKind::Float:
        *static_cast<float *>(Write.Target) = static_cast<float>(Write.RealValue);
        break;
    case GAArgKind::TextList: {
        if (Write.CountTarget != nullptr)
            *static_cast<int *>(Write.CountTarget) = Write.Count;
        if (Write.Target == nullptr)
            break;
        auto *words = static_cast<char **>(VornMalloc((Write.Count + 1) * sizeof(char *)));
        if (words != nullptr) {
            std::memcpy(words, Write.Words, Write.Count * sizeof(char *));
            words[Write.Count] = nullptr;
        }
        *static_cast<char ***>(Write.Target) = words;
        break;
    }
    }
}

int Fail(int Code, char Letter, std::string Word, const GAArgSpec *Arg, size_t ArgIndex)
{
    vorn::GALastError &error = vorn::GALastErrorDetails();
    error.Code = Code;
    error.Letter = Letter;
    error.Word = std::move(Word);
    error.ArgName.clear();
    if (Arg != nullptr) {
        error.Kind = Arg->Kind;
        error.ArgName = !Arg->Name.empty() ? Arg->Name : "#" + std::to_string(ArgIndex + 1);
    }
    return Code;
}

class ArgParser {
public:
    ArgParser(int Argc, char **Argv, const vorn::GACtrlSpec &Spec,
              const std::vector<OptionTargets> &Targets)
        : Argc(Argc), Argv(Argv), Spec(Spec), Targets(Targets), Seen(Spec.Options.size(), false) {}

    int Run()
    {
        bool optionsEnded = false;
        for (Index = 1; Index < Argc; Index++) {
            char *word = Argv[Index];
            if (word == nullptr || optionsEnded || word[0] != '-' || word[1] == '\0')
                continue;
            if (std::strcmp(word, "--") == 0) {
                optionsEnded = true;
                continue;
            }
            if (int error = ParseOption(word))
                return error;
        }
        for (size_t i = 0; i < Spec.Options.size(); i++)
            if (Spec.Options[i].Mandatory && !Seen[i])
                return Fail(GA_ERR_MISSING_OPTION, Spec.Options[i].Letter, std::string(), nullptr, 0);
        for (const PendingWrite &write : Writes)
            Commit(write);
        return GA_ERR_NO_ERROR;
    }

private:
    int ParseOption(char *Word)
    {
        size_t option = FindOption(Word[1]);
        bool turnedOff = std::strcmp(Word + 2, "-") == 0;
        if (option == Spec.Options.size() || (Word[2] != '\0' && !turnedOff))
            return Fail(GA_ERR_UNKNOWN_OPTION, Word[1], Word, nullptr, 0);
        const GAOptionSpec &spec = Spec.Options[option];
        if (Seen[option])
            return Fail(GA_ERR_REPEATED_OPTION, spec.Letter, Word, nullptr, 0);
        Seen[option] = true;
        PendingWrite flag{GAArgKind::Int, Targets[option].Flag};
        flag.IntValue = turnedOff ? 0 : 1;
        Writes.push_back(flag);
        if (turnedOff)
            return GA_ERR_NO_ERROR; // a flag turned off takes no arguments
        const std::vector<void *> &targets = Targets[option].Args;
        size_t target = 0;
        for (size_t i = 0; i < spec.Args.size(); i++) {
            const GAArgSpec &arg = spec.Args[i];
            if (arg.Kind == GAArgKind::TextList) {
                TakeWordList(targets[target], targets[target + 1]);
                target += 2;
                continue;
            }
            if (Index + 1 >= Argc || Argv[Index + 1] == nullptr || LooksLikeOption(Argv[Index + 1]))
                return Fail(GA_ERR_MISSING_ARG, spec.Letter, std::string(), &arg, i);
            PendingWrite write{arg.Kind, targets[target++]};
            char *value = Argv[++Index];
            if (!ConvertWord(arg.Kind, value, write))
                return Fail(GA_ERR_WRONG_ARG_KIND, spec.Letter, value, &arg, i);
            Writes.push_back(write);
        }
        if (spec.HasOptionalNumber && Index + 1 < Argc && Argv[Index + 1] != nullptr) {
            PendingWrite write{spec.OptionalNumber.Kind, Targets[option].OptionalNumber};
            if (ConvertWord(spec.OptionalNumber.Kind, Argv[Index + 1], write)) {
                Index++;
                Writes.push_back(write);
            }
        }
        return GA_ERR_NO_ERROR;
    }

    void TakeWordList(void *CountTarget, void *ArrayTarget)
    {
        PendingWrite write{GAArgKind::TextList, ArrayTarget, CountTarget};
        write.Words = Argv + Index + 1;
        while (Index + 1 < Argc && Argv[Index + 1] != nullptr && !LooksLikeOption(Argv[Index + 1])) {
            Index++;
            write.Count++;
        }
        Writes.push_back(write);
    }

    size_t FindOption(char Letter) const
    {
        size_t i = 0;
        while (i < Spec.Options.size() && Spec.Options[i].Letter != Letter)
            i++;
        return i;
    }

    int Argc;
    char **Argv;
    const vorn::GACtrlSpec &Spec;
    const std::vector<OptionTargets> &Targets;
    std::vector<bool> Seen;
    std::vector<PendingWrite> Writes;
    int Index = 0;
};

} // namespace

extern "C" {

int GAGetArgs(int argc, char **argv, const char *CtrlStr, ...)
try {
    vorn::GACtrlSpec spec;
    std::string badPart;
    if (!vorn::ParseGACtrlStr(CtrlStr, spec, badPart)) {
        VornFatalErrorPrintf("GAGetArgs: malformed control string near \"%s\"\n", badPart.c_str());
        return Fail(GA_ERR_BAD_CTRL_STR, 0, badPart, nullptr, 0);
    }
    std::vector<OptionTargets> targets(spec.Options.size());
    va_list args;
    va_start(args, CtrlStr);
    for (size_t i = 0; i < spec.Options.size(); i++) {
        targets[i].Flag = va_arg(args, int *);
        for (const GAArgSpec &arg : spec.Options[i].Args) {
            targets[i].Args.push_back(va_arg(args, void *));
            if (arg.Kind == GAArgKind::TextList)
                targets[i].Args.push_back(va_arg(args, void *));
        }
        if (spec.Options[i].HasOptionalNumber)
            targets[i].OptionalNumber = va_arg(args, void *);
    }
    va_end(args);
    if (argv == nullptr)
        argc = 0;
    vorn::GALastErrorDetails().Code = GA_ERR_NO_ERROR;
    return ArgParser(argc, argv, spec, targets).Run();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return GA_ERR_BAD_CTRL_STR; // never 0: that is success
}

} // extern "C"
