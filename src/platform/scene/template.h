#pragma once

#include "core/source.h"

namespace toehold {

struct Blueprint;

/// An object that `World::spawn` can make copies of. As a field it is the name of a file in "templates/", or a whole
/// description such as {"template": "kit/crate", "with": {"size": 2}}.
class Template {
public:
    Template() = default;

    /// Throws a `ContentError` when "templates/<name>.json" is missing or malformed.
    static Template named(const std::string& name);
    /// From the text of one object.
    static Template parse(std::string_view json);

    explicit operator bool() const { return blueprint_ != nullptr; }
    /// Empty for one that was described in place.
    const std::string& name() const { return name_; }
    const std::shared_ptr<const Blueprint>& blueprint() const;

private:
    friend void read(const Source& source, Template& value);

    std::string name_;
    std::shared_ptr<const Blueprint> blueprint_;
};

void read(const Source& source, Template& value);

} // namespace toehold
