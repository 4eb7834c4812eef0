#pragma once

#include "core/child_process.h"
#include "playtest/playtest.h"

#include <deque>

namespace toehold::playtest {

/// A `Racer` in a process of its own, as a process holds only one game. It ends when this one does.
class Rival {
public:
    Rival(Playtest& test, const std::string& services, std::string name, int character);

    const std::string& name() const { return name_; }

    /// Has it do a step of `Racer::obey` after those that it has been given. "freeze" stops its game for good.
    void order(const std::string& step, const std::string& argument = "");
    /// Plays on until it has done them all, and returns the last one's answer. Fails if it does.
    std::string await();
    std::string ask(const std::string& step, const std::string& argument = "");
    void kill() { process_.kill(); }

private:
    Playtest& test_;
    std::string name_;
    ChildProcess process_;
    int unanswered_ = 1; ///< it answers once when its game has started
};

/// Up to seven others.
class Rivals : public std::deque<Rival> {
public:
    /// Returns once all of them are at the home scene.
    Rivals(Playtest& test, const std::string& services, int count);

    void order(const std::string& step, const std::string& argument = "");
    void await();
};

} // namespace toehold::playtest
