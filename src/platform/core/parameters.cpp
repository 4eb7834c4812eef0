/*
 * Holds named values in sets that chain outwards, and builds such sets for the uses of a piece and
 * for the rounds of a repeated entry. Both follow one pattern: a value is evaluated under the set
 * so far and then added to it, so later formulas can use earlier names.
 */
#include "core/parameters.h"

#include <nlohmann/json.hpp>

namespace toehold {

Parameters Parameters::bind(const Source* declared, const Source* given) {
    Parameters bound;
    if (given)
        given->forEachMember([&](const std::string& name, const Source& value) {
            if (!declared || !declared->has(name)) value.fail("there is no such parameter");
            bound.set(name, value.evaluated());
        });
    if (declared)
        declared->forEachMember([&](const std::string& name, const Source& value) {
            // The given values are already in, so they win over defaults, and a default's formula
            // sees them too.
            if (!bound.find(name)) bound.set(name, value.with(bound).evaluated());
        });
    return bound;
}

// Makes a new `Json` instead of changing the old one, so copies of the set that share it keep
// their value.
void Parameters::set(const std::string& name, Json value) { values_[name] = std::make_shared<Json>(std::move(value)); }

void Parameters::set(const std::string& name, double value) { set(name, Json(value)); }

const Json* Parameters::find(std::string_view name) const {
    if (const auto found = values_.find(name); found != values_.end()) return found->second.get();
    return outer_ ? outer_->find(name) : nullptr;
}

void forEachRound(const Source& entry, const std::function<void(const Source&)>& visit) {
    const auto play = [&](Parameters& round) {
        if (entry.has("let"))
            entry.member("let").forEachMember(
                [&](const std::string& name, const Source& value) { round.set(name, value.with(round).evaluated()); });
        // Scoped after "let" is done, so "when" can use the names it sets.
        const Source scoped = entry.asRound(round);
        if (!entry.has("when") || scoped.member("when").boolean()) visit(scoped);
    };

    // One set serves all rounds: names are overwritten each time, not cleared.
    Parameters round(entry.parameters());
    if (!entry.has("repeat")) return play(round);

    constexpr int mostRounds = 100'000;
    const Source repeat = entry.member("repeat");
    const double count = repeat.isList() ? static_cast<double>(repeat.size()) : repeat.number();
    if (count > mostRounds) repeat.fail("too many repeats");
    const std::string name = entry.has("as") ? entry.member("as").text() : repeat.isList() ? "item" : "i";
    // Rounds the count down, but forgives a rounding error of under 0.001: 2.5 gives two rounds,
    // 2.9995 gives three. Zero, a negative count or an empty list gives none.
    for (int i = 0; i + 0.999 < count; ++i) {
        round.set(repeat.isList() ? "i" : name, i);
        if (repeat.isList()) round.set(name, repeat[static_cast<size_t>(i)].evaluated());
        play(round);
    }
}

bool isRoundKey(std::string_view name) { return name == "repeat" || name == "as" || name == "let" || name == "when"; }

} // namespace toehold
