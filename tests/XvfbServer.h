#pragma once

#include <QByteArray>
#include <QDeadlineTimer>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// An X server of this test's own, with no window manager, that DISPLAY
// names for as long as it lives. The server picks a free display itself.
class XvfbServer
{
public:
    XvfbServer()
    {
        int pipe[2];
        if (::pipe(pipe) != 0)
            return;
        pid = ::fork();
        if (pid == 0) {
            // The server ends with the test, however the test ends.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::close(pipe[0]);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
            const QByteArray fd = QByteArray::number(pipe[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.constData(), "-screen", "0", "1024x768x24", "-nolisten",
                     "tcp", static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::close(pipe[1]);
        // The server writes its display number once it takes connections.
        QByteArray number;
        QDeadlineTimer deadline(20000);
        pollfd wait{pipe[0], POLLIN, 0};
        while (pid > 0 && !number.endsWith('\n') && ::poll(&wait, 1, int(deadline.remainingTime())) > 0) {
            char c;
            if (::read(pipe[0], &c, 1) != 1)
                break;
            number += c;
        }
        ::close(pipe[0]);
        if (number.endsWith('\n'))
            ::setenv("DISPLAY", (':' + number.trimmed()).constData(), 1);
        else
            number.clear();
        display = number.trimmed();
    }

    ~XvfbServer()
    {
        if (pid <= 0)
            return;
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }

    XvfbServer(const XvfbServer &) = delete;
    XvfbServer &operator=(const XvfbServer &) = delete;

    // The display number, empty when the server did not start.
    QByteArray display;

private:
    pid_t pid = -1;
};
