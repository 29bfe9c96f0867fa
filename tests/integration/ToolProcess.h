#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// Runs one of the project's command-line tools as a user would, and keeps its
// exit status and everything it printed.
struct ToolProcess
{
    struct Setup
    {
        std::vector<std::string> unset;   // environment variables the tool runs without
        // Bytes the tool may write into any one file, -1 for no limit. With
        // SIGXFSZ ignored a write past it fails with EFBIG, as on a full disk.
        long long fileSizeLimit = -1;
        // A tool still running after this long is killed: a hang fails the
        // test instead of stopping the test run.
        double timeoutSeconds = 60.0;
        std::string workingFolder;        // empty: the test's own
    };

    int status = -1;   // the exit status, or -1 when it did not exit normally
    int signal = 0;    // the signal that ended it, if one did
    bool timedOut = false;
    std::string out, err;

    static ToolProcess run (const std::string& program, const std::vector<std::string>& arguments,
                            const std::vector<std::string>& unset = {})
    {
        Setup setup;
        setup.unset = unset;
        return run (program, arguments, setup);
    }

    static ToolProcess run (const std::string& program, const std::vector<std::string>& arguments, const Setup& setup)
    {
        ToolProcess result;
        int outPipe[2], errPipe[2];

        if (pipe2 (outPipe, O_CLOEXEC) != 0 || pipe2 (errPipe, O_CLOEXEC) != 0)
            return result;

        std::vector<std::string> words { program };
        words.insert (words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;

        for (auto& w : words)
            argv.push_back (w.data());

        argv.push_back (nullptr);

        std::vector<char*> environment;

        for (char** e = environ; *e != nullptr; ++e)
        {
            const std::string entry (*e);
            bool keep = true;

            for (const auto& name : setup.unset)
                keep = keep && entry.compare (0, name.size() + 1, name + "=") != 0;

            if (keep)
                environment.push_back (*e);
        }

        environment.push_back (nullptr);

        // Everything the child needs is prepared above: between fork and exec
        // it only makes system calls.
        const pid_t pid = fork();

        if (pid == 0)
        {
            if (setup.fileSizeLimit >= 0)
            {
                const rlimit limit { (rlim_t) setup.fileSizeLimit, (rlim_t) setup.fileSizeLimit };
                ::signal (SIGXFSZ, SIG_IGN);

                if (setrlimit (RLIMIT_FSIZE, &limit) != 0)
                    _exit (127);
            }

            if (dup2 (outPipe[1], 1) < 0 || dup2 (errPipe[1], 2) < 0)
                _exit (127);

            if (! setup.workingFolder.empty() && chdir (setup.workingFolder.c_str()) != 0)
                _exit (127);

            execve (program.c_str(), argv.data(), environment.data());
            _exit (127);
        }

        close (outPipe[1]);
        close (errPipe[1]);

        // Both pipes are drained together so that a chatty tool never blocks on a full one.
        pollfd fds[2] = { { outPipe[0], POLLIN, 0 }, { errPipe[0], POLLIN, 0 } };
        std::string* texts[2] = { &result.out, &result.err };
        int open = 2;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double> (setup.timeoutSeconds);

        while (pid > 0 && open > 0)
        {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (deadline - std::chrono::steady_clock::now());

            if (left.count() <= 0)
            {
                result.timedOut = true;
                kill (pid, SIGKILL);
                break;
            }

            if (poll (fds, 2, (int) left.count()) < 0)
            {
                if (errno == EINTR)
                    continue;

                break;
            }

            for (int i = 0; i < 2; ++i)
            {
                if (fds[i].fd < 0 || fds[i].revents == 0)
                    continue;

                char buffer[4096];
                const auto n = read (fds[i].fd, buffer, sizeof (buffer));

                if (n > 0)
                {
                    texts[i]->append (buffer, (std::size_t) n);
                }
                else
                {
                    fds[i].fd = -1;
                    --open;
                }
            }
        }

        close (outPipe[0]);
        close (errPipe[0]);
        int waitStatus = 0;

        if (pid > 0 && waitpid (pid, &waitStatus, 0) == pid)
        {
            if (WIFEXITED (waitStatus))
                result.status = WEXITSTATUS (waitStatus);
            else if (WIFSIGNALED (waitStatus))
                result.signal = WTERMSIG (waitStatus);
        }

        return result;
    }
};
