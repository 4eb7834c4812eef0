/*
 * Evaluates expressions straight from their text by recursive descent, with no syntax tree in
 * between. `evaluateFormula` runs one `Evaluator` over the text after "=", or one for each
 * "${...}" to fill in. Control falls from `choice` through operators that bind ever tighter down
 * to `term`; brackets, indexes and arguments climb back to `choice`. The methods share `rest_`,
 * the text still unread: they take tokens off its front and hand back a `Json`. Problems in an
 * expression leave through `fail` as a `FormulaError`.
 */
#include "core/formula.h"

#include "core/random.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <numbers>

namespace toehold {
namespace {

constexpr double radiansPerDegree = std::numbers::pi / 180;

// A row of the table that `call` searches by name and arity. Every function takes two doubles, so
// that one pointer type fits all; those of arity 1 ignore the second.
struct Function {
    std::string_view name;
    size_t arity;
    double (*call)(double, double);
};

constexpr Function functions[] = {
    {"sin", 1, [](double a, double) { return std::sin(a * radiansPerDegree); }},
    {"cos", 1, [](double a, double) { return std::cos(a * radiansPerDegree); }},
    {"tan", 1, [](double a, double) { return std::tan(a * radiansPerDegree); }},
    {"atan2", 2, [](double a, double b) { return std::atan2(a, b) / radiansPerDegree; }},
    {"sqrt", 1, [](double a, double) { return std::sqrt(a); }},
    {"pow", 2, [](double a, double b) { return std::pow(a, b); }},
    {"abs", 1, [](double a, double) { return std::abs(a); }},
    {"floor", 1, [](double a, double) { return std::floor(a); }},
    {"ceil", 1, [](double a, double) { return std::ceil(a); }},
    {"round", 1, [](double a, double) { return std::round(a); }},
    {"min", 2, [](double a, double b) { return std::min(a, b); }},
    {"max", 2, [](double a, double b) { return std::max(a, b); }},
    {"noise", 1,
     [](double a, double) -> double { return Random(static_cast<std::uint64_t>(std::llround(a * 1000))).unit(); }},
};

/// Evaluates as it parses, one method to a level of precedence.
class Evaluator {
public:
    // Only views and a pointer are kept, so the text and the parameters must outlive the
    // evaluator. With null parameters, every parameter name fails.
    Evaluator(std::string_view text, const Parameters* parameters) : whole_(text), rest_(text), names_(parameters) {}

    Json run() {
        Json value = choice();
        // `choice` stops at the first token it can't use, so "1 2" gets here with "2" left over.
        if (!atEnd()) fail(fmt::format("unexpected '{}'", rest_));
        // Only the final number is checked: 1 / 0 fails here, but 1 / 0 > 5 is simply true.
        if (value.is_number() && !std::isfinite(value.get<double>())) fail("the result is not a finite number");
        return value;
    }

private:
    Json choice() {
        // Each nested bracket, index, argument or branch passes through here, so this bounds the
        // recursion and with it the stack. The outermost call counts as 1.
        if (++depth_ > 64) fail("brackets are nested too deeply");
        Json value = either();
        if (take("?")) {
            Json yes = choice();
            expect(":");
            Json no = choice();
            // Parsing is evaluating, so both branches have already run, and an error in the branch
            // not chosen still fails the formula.
            value = truth(value) ? std::move(yes) : std::move(no);
        }
        --depth_;
        return value;
    }

    Json either() {
        // The right side stands first so that C++ can't short-circuit past it: skipping `both()`
        // when `value` is true would leave its text unread. `both` below does the same.
        Json value = both();
        while (take("||")) value = truth(both()) || truth(value);
        return value;
    }

    Json both() {
        Json value = comparison();
        while (take("&&")) value = truth(comparison()) && truth(value);
        return value;
    }

    Json comparison() {
        // At most one comparison is taken, so "1 < 2 < 3" ends in an error about the second "<".
        // The two-character operators are tried first, or "<" would match the start of "<=" and
        // leave "=" behind.
        Json value = sum();
        if (take("==")) return value == sum();
        if (take("!=")) return value != sum();
        if (take("<=")) return number(value) <= number(sum());
        if (take(">=")) return number(value) >= number(sum());
        if (take("<")) return number(value) < number(sum());
        if (take(">")) return number(value) > number(sum());
        return value;
    }

    Json sum() {
        // Looping instead of recursing groups from the left: 10 - 3 - 2 is 7 - 2 = 5, not 10 - 1 =
        // 9.
        for (Json value = product();;) {
            if (take("+")) value = number(value) + number(product());
            else if (take("-")) value = number(value) - number(product());
            else return value;
        }
    }

    Json product() {
        // "%" takes the sign of its left side, as `fmod` does: -7 % 3 is -1.
        for (Json value = signedTerm();;) {
            if (take("*")) value = number(value) * number(signedTerm());
            else if (take("/")) value = number(value) / number(signedTerm());
            else if (take("%")) value = std::fmod(number(value), number(signedTerm()));
            else return value;
        }
    }

    Json signedTerm() {
        // One sign at most, applied after any index or member: "-a[0]" negates the entry, and
        // "--1" is an error.
        if (take("-")) return -number(selection());
        if (take("!")) return !truth(selection());
        return selection();
    }

    Json selection() {
        for (Json value = term();;) {
            if (take("[")) {
                const double index = number(choice());
                expect("]");
                // Written as a negated range so that a NaN index fails too. A fraction is cut off:
                // 1.9 picks entry 1.
                if (!value.is_array() || !(index >= 0 && index < static_cast<double>(value.size())))
                    fail(fmt::format("there is no entry {}", index));
                // The entry lives inside `value`, so it is copied out before `value` is replaced.
                value = Json(value[static_cast<size_t>(index)]);
            } else if (take(".")) {
                const std::string name(word());
                // `contains` is false for anything but a record, so a member of a number or a list
                // ends here as well.
                if (!value.contains(name)) fail(fmt::format("there is no member '{}'", name));
                value = Json(value[name]);
            } else {
                return value;
            }
        }
    }

    Json term() {
        if (take("(")) {
            Json value = choice();
            expect(")");
            return value;
        }
        if (take("'")) {
            // Text runs to the next quote, with no escapes. If there is none, all the rest is
            // taken and `expect` reports the missing quote.
            const std::string text(rest_.substr(0, rest_.find('\'')));
            rest_.remove_prefix(text.size());
            expect("'");
            return text;
        }
        if (!atEnd() && (std::isdigit(static_cast<unsigned char>(rest_[0])) || rest_[0] == '.')) return literal();

        const std::string_view name = word();
        if (name == "true" || name == "false") return name == "true";
        if (name == "null") return nullptr;
        // Only a following "(" makes a name a function, so a parameter may be called "min". The
        // names true, false and null are taken before any lookup.
        if (take("(")) return call(name);
        const Json* value = names_ ? names_->find(name) : nullptr;
        if (!value) fail(fmt::format("there is no parameter '{}'", name));
        return *value;
    }

    Json literal() {
        double value = 0;
        const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
        if (error != std::errc()) fail("expected a number");
        rest_.remove_prefix(static_cast<size_t>(end - rest_.data()));
        return value;
    }

    Json call(std::string_view name) {
        std::vector<Json> arguments;
        // At least one argument is read, so "()" fails in `choice`, and `front` and `back` below
        // have something to return.
        do arguments.push_back(choice());
        while (take(","));
        expect(")");
        // `count` stands apart from the table because it takes a `Json` rather than numbers.
        if (name == "count" && arguments.size() == 1) return arguments[0].size();
        for (const Function& function : functions)
            if (function.name == name && function.arity == arguments.size())
                return function.call(number(arguments.front()), number(arguments.back()));
        fail(fmt::format("there is no function '{}' of {} arguments", name, arguments.size()));
    }

    std::string_view word() {
        size_t size = 0;
        if (!atEnd())
            while (size < rest_.size() && (std::isalnum(static_cast<unsigned char>(rest_[size])) || rest_[size] == '_'))
                ++size;
        if (size == 0) fail("expected a value");
        const std::string_view name = rest_.substr(0, size);
        rest_.remove_prefix(size);
        return name;
    }

    // Skips spaces before answering, which is how every token may have spaces ahead of it. Tabs
    // and line breaks are not skipped.
    bool atEnd() {
        while (rest_.starts_with(' ')) rest_.remove_prefix(1);
        return rest_.empty();
    }

    bool take(std::string_view token) {
        if (atEnd() || !rest_.starts_with(token)) return false;
        rest_.remove_prefix(token.size());
        return true;
    }

    void expect(std::string_view token) {
        if (!take(token)) fail(fmt::format("expected '{}'", token));
    }

    double number(const Json& value) const {
        if (!value.is_number()) fail("expected a number");
        return value.get<double>();
    }

    // A number is true unless it is 0; text, null, lists and records fail in `number`.
    bool truth(const Json& value) const { return value.is_boolean() ? value.get<bool>() : number(value) != 0; }

    [[noreturn]] void fail(const std::string& problem) const {
        throw FormulaError(fmt::format("{} in \"{}\"", problem, whole_));
    }

    std::string_view whole_, rest_;
    const Parameters* names_;
    int depth_ = 0;
};

std::string asText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    // Six significant digits without trailing zeros: 2.0 becomes "2" and 1234567 becomes
    // "1.23457e+06".
    if (value.is_number()) return fmt::format("{:g}", value.get<double>());
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

bool isFormula(std::string_view text) { return text.starts_with('=') || text.find("${") != text.npos; }

Json evaluateFormula(std::string_view text, const Parameters* parameters) {
    if (text.starts_with('=')) return Evaluator(text.substr(1), parameters).run();

    std::string filled;
    for (size_t open; (open = text.find("${")) != text.npos;) {
        // The first "}" closes the expression, even one inside quotes. What is filled in goes to
        // `filled` and is not searched again.
        const size_t close = text.find('}', open);
        if (close == text.npos) throw FormulaError("a \"${\" is never closed");
        filled += text.substr(0, open);
        filled += asText(Evaluator(text.substr(open + 2, close - open - 2), parameters).run());
        // For "a${1 + 1}b", `filled` is now "a2" and `text` is "b", which is added after the loop.
        // The result is text even when it reads as a number.
        text.remove_prefix(close + 1);
    }
    return filled += text;
}

} // namespace toehold
