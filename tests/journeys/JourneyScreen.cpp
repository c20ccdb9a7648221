/*
 * Starts one Xvfb per process, on first use, and reads its display number through a pipe. If a
 * number came, DISPLAY is pointed at that server; otherwise the environment stays as it was. The
 * outcome is kept for later calls, and the static server object stops its child at process exit.
 */
#include "JourneyScreen.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

class PrivateServer
{
  public:
    PrivateServer()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        Pid = fork();
        if (Pid == 0) {
            close(fds[0]);
            // The write end stays open across exec, so Xvfb can use it by number.
            const std::string fd = std::to_string(fds[1]);
            const int null = open("/dev/null", O_WRONLY);
            if (null >= 0) {
                dup2(null, STDOUT_FILENO);
                dup2(null, STDERR_FILENO);
            }
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24",
                   "+extension", "GLX", "+render", "-noreset", "-nolisten", "tcp",
                   static_cast<char *>(nullptr));
            _exit(127);
        }
        // While the parent held this end, a child that died early would never bring end-of-file,
        // and the read below would block.
        close(fds[1]);
        if (Pid < 0) {
            close(fds[0]);
            return;
        }
        // The server writes its display number once it accepts clients.
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty()) {
            Stop();
            return;
        }
        Display = ":" + number;
    }
    ~PrivateServer() { Stop(); }
    PrivateServer(const PrivateServer &) = delete;
    PrivateServer &operator=(const PrivateServer &) = delete;

    const std::string &Name() const { return Display; }

  private:
    void Stop()
    {
        // Also guards kill, where -1 or 0 would signal many processes.
        if (Pid <= 0)
            return;
        kill(Pid, SIGTERM);
        waitpid(Pid, nullptr, 0);
        Pid = -1;
    }

    pid_t Pid = -1;
    std::string Display;
};

} // namespace

bool JourneyUsePrivateScreen()
{
    static PrivateServer server;
    static const bool used = [] {
        if (server.Name().empty())
            return false;
        setenv("DISPLAY", server.Name().c_str(), 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        return true;
    }();
    return used;
}
