#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>

namespace toehold {

using Json = nlohmann::ordered_json;

class Object;
class Parameters;

/// One value of a content file, on its way into a record. It knows where it stands, so it can say what is wrong.
///
/// It evaluates formulas as it goes: "= length / 2" reads as a number and "plank_${size}" as text, by the `Parameters`
/// in force. A source is a view: it must outlive neither its document nor its parameters.
class Source {
public:
    /// `place` names the file and, where there is one, the object. References are looked up from `owner`.
    Source(const Json& json, const std::string& place, const Parameters* parameters = nullptr, Object* owner = nullptr);

    /// The same value under other parameters.
    Source with(const Parameters& parameters) const;
    /// The same, as one round of `forEachRound`, which has read its "repeat", "as", "let" and "when".
    Source asRound(const Parameters& parameters) const;
    bool isRound() const { return isRound_; }

    bool isNull() const;
    bool isBoolean() const;
    bool isNumber() const;
    bool isText() const;
    bool isList() const;
    bool isRecord() const;

    bool boolean() const;
    double number() const;
    std::string text() const;

    /// The length of a list.
    size_t size() const;
    Source operator[](size_t index) const;

    bool has(std::string_view name) const;
    /// A member that must be there.
    Source member(std::string_view name) const;
    void forEachMember(const std::function<void(const std::string& name, const Source& value)>& visit) const;

    /// A copy with every formula inside it evaluated.
    Json evaluated() const;
    const Json& json() const { return value(); }
    const Parameters* parameters() const { return parameters_; }
    Object* owner() const { return owner_; }

    /// The file and the path to this value.
    std::string place() const;
    /// Throws a `ContentError` for this value.
    [[noreturn]] void fail(const std::string& problem) const;

private:
    Source child(const Json& json, const std::string& step) const;
    /// Replaces a formula by its value. That waits for the first look, so that `with` can still supply its names.
    const Json& value() const;

    const Json* written_;
    mutable std::shared_ptr<const Json> result_; ///< a formula's value
    std::shared_ptr<const Json> keptAlive_;      ///< the formula's value that `written_` is part of, if any
    const Parameters* parameters_;
    Object* owner_;
    std::shared_ptr<const std::string> origin_;
    std::string path_;
    bool isRound_ = false;
};

} // namespace toehold
