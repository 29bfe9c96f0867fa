#pragma once

#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// Runs one of the project's command-line tools as a user would, and keeps its
// exit status and everything it printed.
struct ToolProcess
{
    int status = -1;   // the exit status, or -1 when it did not exit normally
    std::string out, err;

    // unset names environment variables the tool runs without.
    static ToolProcess run (const std::string& program, const std::vector<std::string>& arguments,
                            const std::vector<std::string>& unset = {})
    {
        ToolProcess result;
        int outPipe[2], errPipe[2];

        if (pipe (outPipe) != 0 || pipe (errPipe) != 0)
            return result;

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init (&actions);
        posix_spawn_file_actions_adddup2 (&actions, outPipe[1], 1);
        posix_spawn_file_actions_adddup2 (&actions, errPipe[1], 2);

        for (int fd : { outPipe[0], outPipe[1], errPipe[0], errPipe[1] })
            posix_spawn_file_actions_addclose (&actions, fd);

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

            for (const auto& name : unset)
                keep = keep && entry.compare (0, name.size() + 1, name + "=") != 0;

            if (keep)
                environment.push_back (*e);
        }

        environment.push_back (nullptr);

        pid_t pid = -1;
        const int spawned = posix_spawn (&pid, program.c_str(), &actions, nullptr, argv.data(), environment.data());
        posix_spawn_file_actions_destroy (&actions);
        close (outPipe[1]);
        close (errPipe[1]);

        // Both pipes are drained together so that a chatty tool never blocks on a full one.
        pollfd fds[2] = { { outPipe[0], POLLIN, 0 }, { errPipe[0], POLLIN, 0 } };
        std::string* texts[2] = { &result.out, &result.err };
        int open = 2;

        while (spawned == 0 && open > 0 && poll (fds, 2, -1) > 0)
        {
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

        if (spawned == 0 && waitpid (pid, &waitStatus, 0) == pid && WIFEXITED (waitStatus))
            result.status = WEXITSTATUS (waitStatus);

        return result;
    }
};
