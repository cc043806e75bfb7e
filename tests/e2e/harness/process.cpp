/*
 * Starts child processes with an edited environment and redirected standard descriptors, then
 * waits for, signals and reaps them. The constructor builds argument and environment arrays,
 * forks, and the child runs exec_child, which rewires descriptors before execvpe. child_process
 * owns the pid and caches the status once waitpid has reaped it, so wait_exit, running, signal and
 * stop all go through that cache, and a moved-from or unstarted object (pid -1) does nothing on
 * stop. run_command and command_output wrap one whole run, the latter capturing standard output in
 * an in-memory file.
 */
#include "e2e/harness/process.hpp"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using clock_type = std::chrono::steady_clock;
constexpr auto poll_interval = std::chrono::milliseconds(5);

std::vector<std::string> changed_environment(const environment_changes& changes) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry) {
        std::string variable(*entry);
        // An entry without '=' keeps its whole text as the name, since find gives npos and substr
        // then takes everything.
        std::string name = variable.substr(0, variable.find('='));
        bool replaced = false;
        for (const auto& change : changes) replaced = replaced || change.first == name;
        if (!replaced) result.push_back(variable);
    }
    // A change without a value only drops the variable; one with a value is appended after the
    // inherited entries.
    for (const auto& [name, value] : changes)
        if (value) result.push_back(name + "=" + *value);
    return result;
}

// The pointers point into strings, so the strings must outlive the array and must not be resized;
// a trailing null ends the list as exec expects.
std::vector<char*> pointers_to(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void exec_child(char** argv, char** envp, const spawn_options& options, int null_fd) {
    // The child gets SIGKILL when its parent dies, so a crashed test leaves no process behind.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(null_fd, STDIN_FILENO);
    if (options.quiet) {
        dup2(null_fd, STDOUT_FILENO);
        dup2(null_fd, STDERR_FILENO);
    }
    // This comes after the quiet redirection, so a terminal overrides it; setsid makes the child a
    // session leader, which TIOCSCTTY needs to take the terminal as controlling.
    if (options.terminal_fd >= 0) {
        setsid();
        for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(options.terminal_fd, fd);
        ioctl(STDIN_FILENO, TIOCSCTTY, 0);
    }
    // Applied last, so output_fd wins over both quiet and terminal for standard output.
    if (options.output_fd >= 0) dup2(options.output_fd, STDOUT_FILENO);
    // The status is 126 when the directory cannot be entered and 127 when exec fails.
    if (options.directory_fd >= 0 && fchdir(options.directory_fd) != 0) _exit(126);
    if (options.inherited_fd >= 0) {
        int flags = fcntl(options.inherited_fd, F_GETFD);
        // Descriptor flags belong to the child's own table after fork, so the parent keeps its
        // close-on-exec flag.
        fcntl(options.inherited_fd, F_SETFD, flags & ~FD_CLOEXEC);
    }
    execvpe(argv[0], argv, envp);
    _exit(127);
}

int status_of(int wait_status) {
    if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
    // Without WUNTRACED, waitpid reports only ended children: an exit or a signal, e.g. SIGKILL
    // (9) gives 137.
    return 128 + WTERMSIG(wait_status);
}

} // namespace

child_process::child_process(const std::vector<std::string>& argv, const spawn_options& options) {
    std::vector<std::string> arguments = argv;
    std::vector<std::string> environment = changed_environment(options.environment);
    std::vector<char*> argv_pointers = pointers_to(arguments);
    std::vector<char*> envp_pointers = pointers_to(environment);
    int null_fd = open("/dev/null", O_RDWR | O_CLOEXEC);
    // On failure pid_ stays -1, so the object reports not started; a failed fork also leaves -1.
    if (null_fd < 0) return;
    pid_ = fork();
    if (pid_ == 0) exec_child(argv_pointers.data(), envp_pointers.data(), options, null_fd);
    // The child dup2'd its own copy, and dup2 clears close-on-exec on the new descriptor, so the
    // parent closes its copy.
    close(null_fd);
}

child_process::child_process(child_process&& other) noexcept
    : pid_(other.pid_), status_(other.status_) {
    // The moved-from object's destructor then finds nothing to stop.
    other.pid_ = -1;
}

child_process& child_process::operator=(child_process&& other) noexcept {
    if (this != &other) {
        stop();
        pid_ = other.pid_;
        status_ = other.status_;
        other.pid_ = -1;
    }
    return *this;
}

child_process::~child_process() {
    stop();
}

std::optional<int> child_process::wait_exit(std::chrono::milliseconds timeout) {
    // Cached because waitpid reaps only once; an unstarted child returns an empty status.
    if (status_ || pid_ <= 0) return status_;
    auto deadline = clock_type::now() + timeout;
    for (;;) {
        int wait_status = 0;
        // WNOHANG returns 0 while the child runs, so this polls every 5 ms until the deadline; a
        // zero timeout still checks once.
        if (waitpid(pid_, &wait_status, WNOHANG) == pid_) {
            status_ = status_of(wait_status);
            return status_;
        }
        if (clock_type::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(poll_interval);
    }
}

bool child_process::running() {
    return started() && !wait_exit(std::chrono::milliseconds(0));
}

// Checking running first avoids signalling a pid already reaped.
bool child_process::signal(int number) {
    return running() && kill(pid_, number) == 0;
}

void child_process::stop(std::chrono::milliseconds grace) {
    if (!running()) return;
    kill(pid_, SIGTERM);
    if (wait_exit(grace)) return;
    kill(pid_, SIGKILL);
    // After SIGKILL it waits up to 10 s to reap the child.
    wait_exit(std::chrono::seconds(10));
}

std::optional<int> run_command(const std::vector<std::string>& argv, const spawn_options& options,
                               std::chrono::milliseconds timeout) {
    child_process child(argv, options);
    std::optional<int> status = child.wait_exit(timeout);
    // With a zero grace, stop sends SIGKILL almost at once; the empty status is still returned.
    if (!status) child.stop(std::chrono::milliseconds(0));
    return status;
}

// options is a copy, so setting output_fd does not touch the caller's.
std::optional<std::string> command_output(const std::vector<std::string>& argv,
                                          spawn_options options,
                                          std::chrono::milliseconds timeout) {
    // A file, not a pipe: a large output needs no reader while it is written.
    int fd = memfd_create("output", MFD_CLOEXEC);
    if (fd < 0) return std::nullopt;
    options.output_fd = fd;
    std::optional<int> status = run_command(argv, options, timeout);
    std::string output;
    char buffer[65536];
    ssize_t count = 0;
    // The child shared this file's offset and left it at the end, so reading starts again from 0.
    if (status == 0 && lseek(fd, 0, SEEK_SET) == 0)
        while ((count = read(fd, buffer, sizeof buffer)) > 0)
            output.append(buffer, static_cast<std::size_t>(count));
    close(fd);
    // count stays 0 when nothing was read; a read error leaves -1 and gives no output.
    if (status != 0 || count < 0) return std::nullopt;
    return output;
}
