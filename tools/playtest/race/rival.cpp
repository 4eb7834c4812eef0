/*
 * Runs the other players as child processes and conducts them with lines of text. It holds both
 * ends of the talk: `play` reads orders from standard input and answers each with one line, and
 * `Rival` writes the orders and counts the answers still owed. Answers come in the order of the
 * orders, so a count is enough to match them. Orders can go out to several rivals before the first
 * is awaited, which is how they act at once.
 */
#include "playtest/race/rival.h"

#include "core/line_input.h"
#include "core/log.h"
#include "playtest/race/racer.h"
#include "playtest/scenario.h"

#include <thread>

namespace toehold::playtest {

namespace {

constexpr float longestStep = 600; // seconds; a whole map may be one step

/// The rival's own side: does the steps that standard input names, and answers each with a line.
void play(Playtest& test) {
    const std::vector<std::string>& arguments = test.options().arguments;
    test.check(arguments.size() == 3, "the services' address, a name and a character");
    log::setThreshold(log::Level::Warning);
    Racer racer(test, arguments[0], arguments[1], std::stoi(arguments[2]));
    // This is the answer that a new `Rival` already counts as owed.
    printLine("ready");

    struct Orders : Tracked, LineInput {
    } orders;
    // Checked before every frame, so that a long step such as a climb also ends when the conductor
    // goes away.
    test.beforeFrame.subscribe(&orders, [&] { test.check(orders.isOpen(), "the conductor to stay"); });
    for (; orders.isOpen(); test.step()) {
        const std::optional<std::string> order = orders.next();
        // Still steps the game, which keeps running between orders.
        if (!order) continue;
        // "climb 2" splits at 5 into "climb" and "2". The split relies on the space, which
        // `Rival::order` writes even before an empty argument.
        const std::size_t space = order->find(' ');
        if (order->starts_with("freeze")) {
            // Answers first, because no frame is played after this; it then sleeps until its input
            // closes.
            printLine("frozen");
            while (orders.isOpen()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return;
        }
        printLine(racer.obey(order->substr(0, space), order->substr(space + 1)));
    }
}

const bool registered = registerScenario({"rival", "URL NAME CHARACTER: another player, for the race scenarios", play});

} // namespace

// `name` has been moved from by the time the process starts, so `name_` has to stay declared
// before `process_`.
Rival::Rival(Playtest& test, const std::string& services, std::string name, int character)
    : test_(test), name_(std::move(name)),
      process_(programFolder() / "toehold-playtest", {"rival", services, name_, std::to_string(character), "--fps=30",
                                                      fmt::format("--seed={}", test.random().next() % 1000)}) {}

void Rival::order(const std::string& step, const std::string& argument) {
    process_.writeLine(step + " " + argument);
    ++unanswered_;
}

std::string Rival::await() {
    std::string last;
    // Reads no more lines than are owed, and keeps the last. After two orders and an `ask`, that
    // is the answer to the `ask`; with nothing owed it stays empty.
    const auto isDone = [&] {
        for (std::optional<std::string> line; unanswered_ > 0 && (line = process_.readLine()); --unanswered_)
            last = *line;
        if (process_.wait()) test_.fail(name_ + " has failed");
        return unanswered_ == 0;
    };
    test_.waitInRealTime(name_, isDone, longestStep);
    return last;
}

std::string Rival::ask(const std::string& step, const std::string& argument) {
    order(step, argument);
    return await();
}

Rivals::Rivals(Playtest& test, const std::string& services, int count) {
    constexpr std::array names{"Bramble", "Zoë", "<size=99>Kit", "Mountain Goat", "Wren", "Otto", "Fig"};
    // Starts every process before waiting for any, so that they load side by side. `at` throws if
    // the count exceeds the names.
    for (int i = 0; i < count; ++i) emplace_back(test, services, names.at(static_cast<std::size_t>(i)), i + 1);
    await();
}

void Rivals::order(const std::string& step, const std::string& argument) {
    for (Rival& rival : *this) rival.order(step, argument);
}

void Rivals::await() {
    for (Rival& rival : *this) rival.await();
}

} // namespace toehold::playtest
