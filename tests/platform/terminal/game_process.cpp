/*
 * Runs a program as a child process with a prepared environment and given standard input, and
 * collects its standard output and exit status. run_process fills a pipe with the input before the
 * child starts, run_process_reading opens a file instead, and both hand that descriptor to
 * run_with_stdin, which spawns the child, reads its output to the end or a deadline, then waits
 * for it. The environment is this process's own without the display and tmux variables, with extra
 * entries replacing inherited ones of the same name. game_binary picks the program, and play_piped
 * runs it with piped input.
 */
#include "game_process.hpp"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr auto deadline_after = std::chrono::seconds(60);

// The pointers lead into the strings' own buffers and end with nullptr, as argv and envp need, so
// the strings must outlive them; in run_with_stdin they live until posix_spawnp has returned.
std::vector<char*> pointers_to(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Matching includes the '=', so DISPLAY_X or TMUX_PANE, say, is kept.
bool removed(const std::string& entry) {
    for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "QZGFX=", "TMUX="})
        if (entry.starts_with(name)) return true;
    return false;
}

// The pipe is filled before the child starts, so no write can block.
int stdin_pipe_holding(const std::string& input) {
    std::array<int, 2> fds{};
    if (pipe2(fds.data(), O_CLOEXEC) != 0) return -1;
    // No one reads the pipe yet, so input larger than its buffer would block the write for good;
    // 60000 bytes stays under the usual 64 KiB Linux pipe buffer.
    EXPECT_LT(input.size(), 60000u) << "the input must fit into the pipe";
    EXPECT_EQ(write(fds[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    // Closing the write end lets the child read end of file right after the input.
    close(fds[1]);
    return fds[0];
}

// Polls in one-second steps until output or end of file is ready, and keeps waiting on a quiet
// pipe until the deadline; past it the child is killed and the read below then ends the loop at
// end of file. A read error also returns what came so far.
std::string read_until_end(int fd, pid_t child) {
    std::string output;
    auto deadline = std::chrono::steady_clock::now() + deadline_after;
    std::array<char, 4096> buffer;
    for (;;) {
        pollfd p = {fd, POLLIN, 0};
        if (poll(&p, 1, 1000) == 0) {
            if (std::chrono::steady_clock::now() < deadline) continue;
            ADD_FAILURE() << "the child never ended; killed";
            kill(child, SIGKILL);
        }
        ssize_t n = read(fd, buffer.data(), buffer.size());
        if (n <= 0) return output;
        output.append(buffer.data(), static_cast<std::size_t>(n));
    }
}

// A normal exit gives its exit code, a signal 128 plus its number (137 for SIGKILL), and a failed
// waitpid -1.
int exit_status(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + WTERMSIG(status);
}

} // namespace

std::vector<std::string> terminal_environment(const std::vector<std::string>& extra) {
    auto set_by_extra = [&extra](const std::string& entry) {
        // The name runs up to and including '=', so an extra "HOME=/x" drops the inherited HOME
        // entry but not a HOMEDIR one.
        std::string name = entry.substr(0, entry.find('=') + 1);
        for (const std::string& e : extra)
            if (e.starts_with(name)) return true;
        return false;
    };
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry)
        if (!removed(*entry) && !set_by_extra(*entry)) result.emplace_back(*entry);
    result.insert(result.end(), extra.begin(), extra.end());
    return result;
}

namespace {

process_result run_with_stdin(const std::vector<std::string>& argv, int in,
                              const std::vector<std::string>& extra) {
    std::array<int, 2> out{};
    // On failure the input descriptor is still closed, and the default result keeps status -1.
    if (in < 0 || pipe2(out.data(), O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no standard input or output for the child";
        if (in >= 0) close(in);
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets the pipe ends as descriptors 0 and 1 and inherits standard error, so output
    // holds only standard output.
    posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::vector<std::string> arguments = argv;
    std::vector<std::string> environment = terminal_environment(extra);
    pid_t child = -1;
    int failed = posix_spawnp(&child, arguments[0].c_str(), &actions, nullptr,
                              pointers_to(arguments).data(), pointers_to(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must close its copy of the write end, or the read loop would never see end of
    // file.
    close(in);
    close(out[1]);
    process_result result;
    if (failed == 0) {
        // Output is read before waitpid, so a child with more output than the pipe holds is not
        // left blocked on a write while the parent waits.
        result.output = read_until_end(out[0], child);
        result.status = exit_status(child);
    } else {
        ADD_FAILURE() << "could not start " << arguments[0];
    }
    close(out[0]);
    return result;
}

} // namespace

process_result run_process(const std::vector<std::string>& argv, const std::string& input,
                           const std::vector<std::string>& extra) {
    return run_with_stdin(argv, stdin_pipe_holding(input), extra);
}

process_result run_process_reading(const std::vector<std::string>& argv, const char* path) {
    // A file that cannot be opened gives -1, which run_with_stdin reports as a failure.
    return run_with_stdin(argv, open(path, O_RDONLY | O_CLOEXEC), {});
}

const char* game_binary() {
    const char* chosen = std::getenv("RAETSEL_GAME");
    // An empty RAETSEL_GAME counts as unset.
    return chosen && *chosen ? chosen : RAETSEL_BINARY;
}

process_result play_piped(const std::string& input) {
    return run_process({game_binary()}, input);
}
