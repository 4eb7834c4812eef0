/*
 * Reads a JSON document as a tree of small views, and evaluates a formula the first time its value
 * is looked at. The type checks and getters go through `value`, so they see a formula's result and
 * not its text. Stepping into a list or record makes a child that inherits the parameters and the
 * owner and lengthens the path, which `fail` puts into its error.
 */
#include "core/source.h"

#include "core/content_error.h"
#include "core/formula.h"

#include <nlohmann/json.hpp>

namespace toehold {

Source::Source(const Json& json, const std::string& place, const Parameters* parameters, Object* owner)
    : written_(&json), parameters_(parameters), owner_(owner), origin_(std::make_shared<std::string>(place)) {}

Source Source::with(const Parameters& parameters) const {
    Source copy = *this;
    copy.parameters_ = &parameters;
    // A result worked out under the old parameters would be wrong under the new ones. `keptAlive_`
    // stays, since `written_` may point into it.
    copy.result_ = nullptr;
    return copy;
}

Source Source::asRound(const Parameters& parameters) const {
    Source round = with(parameters);
    round.isRound_ = true;
    return round;
}

Source Source::child(const Json& json, const std::string& step) const {
    Source inner = *this;
    inner.written_ = &json;
    inner.result_ = nullptr;
    inner.isRound_ = false;
    // When a formula gave the list or record, the child points into that result, which would
    // otherwise die with the parent. A plain parent leaves the inherited `keptAlive_`, as an
    // ancestor's result may still hold the child.
    if (result_) inner.keptAlive_ = result_;
    inner.path_ += step;
    return inner;
}

// Copies made after the first look share the result. A failed formula stores nothing, so the next
// look evaluates it and fails again.
const Json& Source::value() const {
    if (!result_ && written_->is_string() && isFormula(written_->get_ref<const std::string&>())) {
        try {
            result_ = std::make_shared<Json>(evaluateFormula(written_->get_ref<const std::string&>(), parameters_));
        } catch (const FormulaError& error) {
            fail(error.what());
        }
    }
    return result_ ? *result_ : *written_;
}

bool Source::isNull() const { return value().is_null(); }
bool Source::isBoolean() const { return value().is_boolean(); }
bool Source::isNumber() const { return value().is_number(); }
bool Source::isText() const { return value().is_string(); }
bool Source::isList() const { return value().is_array(); }
bool Source::isRecord() const { return value().is_object(); }

bool Source::boolean() const {
    if (!isBoolean()) fail("expected true or false");
    return value().get<bool>();
}

double Source::number() const {
    if (!isNumber()) fail("expected a number");
    return value().get<double>();
}

std::string Source::text() const {
    if (!isText()) fail("expected text");
    return value().get<std::string>();
}

size_t Source::size() const {
    if (!isList()) fail("expected a list");
    return value().size();
}

Source Source::operator[](size_t index) const {
    // `size` also refuses what is not a list. Index 2 in a list of two fails with "expected at
    // least 3 entries".
    if (index >= size()) fail("expected at least " + std::to_string(index + 1) + " entries");
    return child(value()[index], "[" + std::to_string(index) + "]");
}

bool Source::has(std::string_view name) const {
    if (!isRecord()) fail("expected a record in braces");
    return value().contains(name);
}

Source Source::member(std::string_view name) const {
    if (!has(name)) fail("\"" + std::string(name) + "\" is missing");
    // The dot is left out at the start: "parts", then entry 2, then "size" makes the path
    // parts[2].size.
    return child(*value().find(name), (path_.empty() ? "" : ".") + std::string(name));
}

void Source::forEachMember(const std::function<void(const std::string&, const Source&)>& visit) const {
    if (!isRecord()) fail("expected a record in braces");
    for (const auto& [name, json] : value().get_ref<const Json::object_t&>())
        visit(name, child(json, (path_.empty() ? "" : ".") + name));
}

Json Source::evaluated() const {
    // Lists and records start empty and are filled with evaluated children; anything else is
    // already finished here.
    Json copy = isList() ? Json::array() : isRecord() ? Json::object() : value();
    if (isList())
        for (size_t i = 0; i < size(); ++i) copy.push_back((*this)[i].evaluated());
    if (isRecord())
        forEachMember([&](const std::string& name, const Source& inner) { copy[name] = inner.evaluated(); });
    return copy;
}

std::string Source::place() const { return path_.empty() ? *origin_ : *origin_ + ": " + path_; }

void Source::fail(const std::string& problem) const {
    // Both may quote the file, whose names can hold anything.
    const auto oneLine = [](std::string text) {
        // The byte must be unsigned: where char is signed, the bytes of a UTF-8 letter such as "é"
        // are negative and would turn into question marks.
        std::ranges::replace_if(
            text, [](unsigned char c) { return c < ' '; }, '?');
        return text;
    };
    throw ContentError(oneLine(place()), oneLine(problem));
}

} // namespace toehold
