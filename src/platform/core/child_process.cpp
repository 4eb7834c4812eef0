/*
 * Runs another program with its standard input and output tied to this process, and trades lines
 * with it. The constructor makes the two channels and keeps one end of each; reading gathers bytes
 * until a line is whole. Every way of ending goes through wait(), which collects the exit code
 * once and remembers it, so that no signal is sent to an id already collected.
 */
#include "core/child_process.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace toehold {

namespace {

using namespace std::chrono_literals;
using std::chrono::steady_clock;

// Allowed after each of the two signals, so stop() may block for about twice this long.
constexpr auto stopPatience = 5s;

int spawn(pid_t& id, const std::filesystem::path& program, const std::vector<std::string>& arguments, int input,
          int output) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Copying comes before the closing below, which takes the original descriptors with it.
    posix_spawn_file_actions_adddup2(&files, input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&files, output, STDOUT_FILENO);
    // Libraries open sockets without close-on-exec, and a child that held one would keep its connection alive.
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);

    // A child inherits the signal mask, so one started from a thread that blocks SIGTERM would
    // otherwise never notice stop().
    sigset_t noSignals;
    sigemptyset(&noSignals);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

    const int error = posix_spawnp(&id, program.c_str(), &files, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    return error;
}

void closeOnce(int& descriptor) {
    if (descriptor >= 0) ::close(std::exchange(descriptor, -1));
}

} // namespace

ChildProcess::ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
    // The input is a socket because writing to a dead child's pipe would raise a signal here.
    std::array input{-1, -1}, output{-1, -1};
    const bool connected =
        socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input.data()) == 0 && pipe2(output.data(), O_CLOEXEC) == 0;
    const int error = connected ? spawn(id_, program, arguments, input[0], output[1]) : errno;
    // The child has its own copies by now. If this process kept the output's writing end, reading
    // would never see the end of the output.
    closeOnce(input[0]);
    closeOnce(output[1]);
    input_ = input[1];
    output_ = output[0];
    if (error != 0) {
        closeOnce(input_);
        closeOnce(output_);
        throw std::system_error(error, std::generic_category(), "cannot start " + program.string());
    }
}

bool ChildProcess::writeLine(const std::string& line) {
    const std::string text = line + '\n';
    return send(input_, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT) == std::ssize(text);
}

// One read may bring several lines: after "a\nb\n" this returns "a", and the next call finds "b"
// without polling. A line still unfinished at the deadline stays in unread_ for a later call.
std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds patience) {
    const auto deadline = steady_clock::now() + patience;
    while (unread_.find('\n') == std::string::npos) {
        // Rounded up, as 0.4 ms left would otherwise become a poll of 0 and give up early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - steady_clock::now());
        pollfd readable{output_, POLLIN, 0};
        if (output_ < 0 || poll(&readable, 1, static_cast<int>(std::max(left, 0ms).count())) <= 0) return std::nullopt;
        std::array<char, 1024> buffer;
        const ssize_t count = read(output_, buffer.data(), buffer.size());
        if (count <= 0) return std::nullopt;
        unread_.append(buffer.data(), static_cast<std::size_t>(count));
    }
    const std::size_t end = unread_.find('\n');
    std::string line = unread_.substr(0, end);
    unread_.erase(0, end + 1);
    return line;
}

std::optional<int> ChildProcess::wait(std::chrono::milliseconds patience) {
    const auto deadline = steady_clock::now() + patience;
    while (!exitCode_) {
        int status = 0;
        // Zero means that the child is still running. One ended by SIGKILL, signal 9, gives 137.
        if (waitpid(id_, &status, WNOHANG) != 0)
            exitCode_ = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
        else if (steady_clock::now() >= deadline) break;
        else std::this_thread::sleep_for(2ms);
    }
    return exitCode_;
}

void ChildProcess::stop() {
    // Closing the input lets a child that watches for its end finish by itself. The output stays
    // open until the child is gone, so that its last writes still have a reader.
    closeOnce(input_);
    if (!wait()) ::kill(id_, SIGTERM);
    if (!wait(stopPatience)) kill();
    closeOnce(output_);
}

void ChildProcess::kill() {
    if (wait()) return;
    ::kill(id_, SIGKILL);
    wait(stopPatience);
}

} // namespace toehold
