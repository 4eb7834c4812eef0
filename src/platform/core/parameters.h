#pragma once

#include "core/source.h"

#include <map>

namespace toehold {

/// Named values for formulas. Names that are not set here are looked up in the outer set.
class Parameters {
public:
    explicit Parameters(const Parameters* outer = nullptr) : outer_(outer) {}

    /// The parameters of one use of a reusable piece: `declared` lists every name with its default, which may be a
    /// formula over the names before it, and `given` replaces some. Either may be null.
    static Parameters bind(const Source* declared, const Source* given);

    void set(const std::string& name, Json value);
    void set(const std::string& name, double value);
    const Json* find(std::string_view name) const;

private:
    const Parameters* outer_;
    std::map<std::string, std::shared_ptr<const Json>, std::less<>> values_;
};

/// Visits an entry of a list as often as it asks, each time under the parameters of that round:
/// - "repeat": 3 counts `i` from 0; "repeat": [a, b] also sets `item`; "as": "k" renames the counter, or the item;
/// - "let": {"x": "= i * 2"} names values for the round;
/// - "when": "= i > 0" skips the rounds in which it is false.
void forEachRound(const Source& entry, const std::function<void(const Source& round)>& visit);

/// Whether a member is one of those that `forEachRound` reads.
bool isRoundKey(std::string_view name);

} // namespace toehold
