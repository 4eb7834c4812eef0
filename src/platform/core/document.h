#pragma once

#include "core/fields.h"

namespace toehold {

/// A parsed JSON file. Comments are allowed. Copies share the parsed text.
class Document {
public:
    /// Both throw a `ContentError` that names the line of a syntax error.
    static Document load(const std::filesystem::path& path);
    static Document parse(std::string_view text, std::string name);

    Source root() const { return {*json_, name_}; }
    const std::string& name() const { return name_; }

private:
    std::shared_ptr<const Json> json_;
    std::string name_;
};

template <class T> void readDocument(const std::filesystem::path& path, T& record) {
    read(Document::load(path).root(), record);
}

} // namespace toehold
