// The real program as a child process on the test's display: started with a
// configuration and an environment of the test's own, its standard streams
// kept in files, its top-level window found and closed through the X server
// as a window manager would, and its pixels read back from the screen.
#ifndef KELMO_APP_TESTS_PROGRAM_TEST_SUPPORT_H
#define KELMO_APP_TESTS_PROGRAM_TEST_SUPPORT_H

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <wx/image.h>

#include "BaseTestSupport.h"

extern char **environ;

class ChildProgram
{
  public:
    // Starts Program with Arguments (and Argv0 as its own name when given);
    // Environment entries ("NAME=value") are added to the test's own
    // environment, replacing its entries of the same names. Output goes to files in Folder.
    // With WorkDir the program runs there, so files it writes by relative
    // names stay out of the test's own folder (the source tree).
    ChildProgram(const std::string &Program, const std::vector<std::string> &Arguments,
                 const std::vector<std::string> &Environment, const std::string &Folder,
                 const char *Argv0 = nullptr, const char *WorkDir = nullptr)
        : OutPath(Folder + "/stdout.txt"), ErrPath(Folder + "/stderr.txt")
    {
        std::vector<std::string> args{Argv0 != nullptr ? Argv0 : Program};
        args.insert(args.end(), Arguments.begin(), Arguments.end());
        std::vector<char *> argv;
        for (std::string &arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        // A name the test gives replaces the inherited entry: getenv reads the
        // first of two, so a second HOME would never be seen.
        std::vector<std::string> env;
        for (char **entry = environ; *entry != nullptr; entry++) {
            const std::string inherited(*entry);
            const std::string name = inherited.substr(0, inherited.find('=') + 1);
            bool replaced = false;
            for (const std::string &given : Environment)
                replaced = replaced || given.rfind(name, 0) == 0;
            if (!replaced)
                env.push_back(inherited);
        }
        env.insert(env.end(), Environment.begin(), Environment.end());
        std::vector<char *> envp;
        for (std::string &entry : env)
            envp.push_back(entry.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, OutPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, ErrPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (WorkDir != nullptr)
            posix_spawn_file_actions_addchdir_np(&actions, WorkDir);
        if (posix_spawn(&Pid, Program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
            Pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ChildProgram()
    {
        if (Pid > 0 && !ExitCode) {
            kill(Pid, SIGKILL);
            waitpid(Pid, nullptr, 0);
        }
    }
    ChildProgram(const ChildProgram &) = delete;
    ChildProgram &operator=(const ChildProgram &) = delete;

    bool Started() const { return Pid > 0; }
    pid_t Id() const { return Pid; }

    std::string Err() const { return ReadFile(ErrPath); }
    std::string Out() const { return ReadFile(OutPath); }

    // The waits below last Seconds times TestTimeScale(): the program runs
    // several times slower in a sanitizer build.
    // Waits until the error stream holds Text (or the program ended).
    bool WaitForErr(const std::string &Text, double Seconds)
    {
        return WaitUntil(Seconds, [&] { return Err().find(Text) != std::string::npos; });
    }
    // The exit status, once the program ended within Seconds; -1000 - signal
    // when a signal ended it.
    std::optional<int> WaitForExit(double Seconds)
    {
        WaitUntil(Seconds, [this] { return Ended(); });
        return ExitCode;
    }

  private:
    static std::string ReadFile(const std::string &Path)
    {
        std::ifstream in(Path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool Ended()
    {
        if (ExitCode)
            return true;
        int raw = 0;
        if (waitpid(Pid, &raw, WNOHANG) != Pid)
            return false;
        ExitCode = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1000 - WTERMSIG(raw);
        return true;
    }
    template <typename Condition>
    bool WaitUntil(double Seconds, Condition Done)
    {
        const auto end = std::chrono::steady_clock::now() +
                         std::chrono::duration<double>(Seconds * TestTimeScale());
        while (std::chrono::steady_clock::now() < end) {
            if (Done())
                return true;
            if (Ended())
                return Done();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return Done();
    }

    std::string OutPath, ErrPath;
    pid_t Pid = -1;
    std::optional<int> ExitCode;
};

// A connection to the display the tests run on (Xlib stays in the .cpp):
// windows found, closed and photographed, and a person's input made through
// the X server's test extension.
class XDisplay
{
  public:
    using WindowId = unsigned long;
    struct TopWindow {
        WindowId Id = 0;
        std::string Title;
    };
    XDisplay();
    ~XDisplay();
    XDisplay(const XDisplay &) = delete;
    XDisplay &operator=(const XDisplay &) = delete;

    bool IsOpen() const { return Handle != nullptr; }
    // The shown top-level window of process Pid whose title is Title, or 0.
    WindowId FindWindow(pid_t Pid, const std::string &Title);
    // Every shown top-level window of process Pid, in stacking order.
    std::vector<TopWindow> WindowsOf(pid_t Pid);
    // Asks the window to close, as a window manager's close button does.
    void RequestClose(WindowId Target);
    // Gives the window the keyboard, as a window manager does for a window
    // a person clicks on; true once the server says it has it. Without a
    // window manager the keys otherwise go to the window under the pointer;
    // they do so again once the window is gone.
    bool Focus(WindowId Target);
    // The keyboard back to the window under the pointer, the server's own
    // start state, which an earlier Focus may have left changed.
    void FocusUnderPointer();
    // What the screen shows of the window.
    wxImage Grab(WindowId Target);
    // What the screen shows in a rectangle given in screen pixels.
    wxImage GrabScreen(int X, int Y, int Width, int Height);

    // Input as a person makes it; buttons 1 left, 2 middle, 3 right. Each
    // call is sent to the server before it returns.
    void MoveTo(int X, int Y);
    void Click(int X, int Y, int Button = 1);
    // Button held from one point to the other, moving in Steps steps, with
    // the keys of Modifiers (as for Key) held from before the press until
    // after the release.
    void Drag(int FromX, int FromY, int ToX, int ToY, int Button = 1, int Steps = 12,
              const std::string &Modifiers = "");
    // A flick: the button pressed at the pointer's place, Moves even steps to
    // (ToX, ToY) StepMilliseconds apart (0: sent back to back), then
    // released at once; the pointer must already rest where the flick starts.
    void Flick(int ToX, int ToY, int Moves, int StepMilliseconds, int Button = 1);
    // A key by its X name ("F5", "Escape", "Return", "o") with modifiers
    // held ("ctrl", "shift", "alt" joined by "+", or empty).
    void Key(const std::string &Name, const std::string &Modifiers = "");
    // Printable ASCII text typed key by key (Shift where the character needs it).
    void Type(const std::string &Text);

  private:
    long PropertyCardinal(WindowId Target, const char *Property);
    void *Handle;
};

#endif
