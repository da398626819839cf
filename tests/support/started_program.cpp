/*
 * Launches a program with posix_spawn, redirecting its standard streams through file actions
 * carried out in the child. It returns without waiting, so the caller has to reap the process.
 */
#include "tests/support/started_program.hpp"

#include <fcntl.h>
#include <spawn.h>

extern char** environ;

namespace testing_support {

pid_t StartProgram(std::vector<std::string> args, const StandardStreams& streams) {
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!streams.in.empty())
        posix_spawn_file_actions_addopen(&actions, 0, streams.in.c_str(), O_RDONLY, 0);
    constexpr int kWrite = O_WRONLY | O_CREAT | O_TRUNC;
    if (!streams.out.empty())
        posix_spawn_file_actions_addopen(&actions, 1, streams.out.c_str(), kWrite, 0644);
    // The actions run in the order added, so descriptor 1 is already open here. Sharing it gives
    // both streams one file offset; opening the path twice would let them overwrite each other.
    if (!streams.err.empty() && !streams.out.empty() && streams.err == streams.out)
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    else if (!streams.err.empty())
        posix_spawn_file_actions_addopen(&actions, 2, streams.err.c_str(), kWrite, 0644);

    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

}  // namespace testing_support
