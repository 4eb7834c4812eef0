#pragma once

#include "core/child_process.h"
#include "core/files.h"
#include "services/database.h"

#include <csignal>
#include <unistd.h>

namespace toehold {

/// A PostgreSQL of its own, in a temporary folder and on no network. It ends with this process, however that ends.
class Postgres {
public:
    Postgres() {
        std::filesystem::permissions(folder_.path(), std::filesystem::perms::all);
        if (run("initdb", {"--no-sync", "--auth=trust", "--username=toehold", "--encoding=UTF8", "--locale=C"})
                ->wait(patience) != 0)
            throw std::runtime_error("initdb failed");
        start();
    }

    ~Postgres() { stop(); }

    std::string address() const { return "postgresql:///postgres?user=toehold&host=" + socketFolder(); }
    /// Where its socket lies, which libpq takes as the host.
    std::string socketFolder() const { return folder_.path().string(); }

    void start() {
        server_ = run("postgres", {"-k", folder_.path(), "-h", "", "-c", "log_min_messages=panic"});
        for (const auto deadline = std::chrono::steady_clock::now() + patience;;) {
            try {
                return (void)services::Database(address());
            } catch (const services::DatabaseError&) {
                if (server_->wait(std::chrono::milliseconds(20)) || std::chrono::steady_clock::now() > deadline) throw;
            }
        }
    }

    /// Without waiting for its clients, and without a last checkpoint: as good as a crash.
    void stop() {
        if (!server_->wait()) ::kill(server_->id(), SIGQUIT);
        server_->wait(patience);
    }

private:
    static constexpr std::chrono::seconds patience{120};

    std::unique_ptr<ChildProcess> run(const char* program, const std::vector<std::string>& options) const {
        // Debian keeps the server's programs off the PATH, in a folder for each version.
        std::filesystem::path newest;
        for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql"))
            newest = std::max(newest, version.path());

        std::vector<std::string> command{"--pdeathsig=QUIT"};
        if (geteuid() == 0) // PostgreSQL refuses to run as root
            command.insert(command.end(), {"--reuid=nobody", "--regid=nogroup", "--clear-groups"});
        command.insert(command.end(), {"env", "--chdir=/", newest / "bin" / program, "-D", folder_.path() / "data"});
        command.insert(command.end(), options.begin(), options.end());
        return std::make_unique<ChildProcess>("setpriv", command);
    }

    TemporaryFolder folder_;
    std::unique_ptr<ChildProcess> server_;
};

} // namespace toehold
