/*
 * Turns the text of a field into an object, a component or the subscriptions of an event. All
 * three go through `resolve`, which walks a path name by name: a leading name is searched outwards
 * from the field's owner, later ones only beneath the object reached so far. The code relies on
 * `Source::fail` not returning.
 */
#include "scene/references.h"

#include "core/type_name.h"
#include "scene/component.h"

#include <fmt/core.h>

#include <algorithm>

namespace toehold {
namespace {

/// The shallowest object of that name beneath `scope`, leaving out a branch that has been searched already.
Object* findBeneath(const Source& source, const Object& scope, std::string_view name, const Object* searched) {
    // Goes down level by level and finishes a level before returning, so two matches at the same
    // depth are an error, while a deeper namesake is simply hidden by the shallower one.
    for (std::vector<Object*> level = scope.children(), next; !level.empty(); level.swap(next), next.clear()) {
        Object* match = nullptr;
        for (Object* object : level) {
            if (object->name == name && match)
                source.fail(fmt::format("there is more than one \"{}\" in {}", name, scope.path()));
            if (object->name == name) match = object;
            // The searched branch's top object can still match by name; only its descendants are
            // skipped, since the previous, narrower scope covered them.
            if (object != searched) next.insert(next.end(), object->children().begin(), object->children().end());
        }
        if (match) return match;
    }
    return nullptr;
}

Object* findOutwards(const Source& source, std::string_view name) {
    const Object* searched = nullptr;
    // The owner itself can be found once its parent is the scope. The outermost scope is never
    // matched, as only what lies beneath a scope is compared.
    for (Object* scope = source.owner(); scope; searched = scope, scope = scope->parent())
        if (Object* match = findBeneath(source, *scope, name, searched)) return match;
    return nullptr;
}

Object& resolve(const Source& source, std::string_view path) {
    if (!source.owner()) source.fail("only scenes and templates can refer to objects");
    Object* object = nullptr;
    // For "Hut/Door", `begin` goes 0, 4, 9 and stops past the length of 8. The `<=` lets an empty
    // path run once and yield the owner.
    for (size_t begin = 0; begin <= path.size();) {
        const std::string_view name = path.substr(begin, path.find('/', begin) - begin);
        Object* from = object ? object : source.owner();
        // Sets `object` even for ".", which ends the outward search: "./Door" looks only beneath
        // the owner, "Door" also further out.
        if (name == "." || name.empty()) object = from;
        else if (name == "..") object = from->parent();
        else object = object ? findBeneath(source, *object, name, nullptr) : findOutwards(source, name);
        if (!object) source.fail(fmt::format("there is no object \"{}\"", path));
        begin += name.size() + 1;
    }
    return *object;
}

struct BoundMessage {
    Handle<Object> to;
    std::string send;
    std::any argument;

    void describe(Fields& f) {
        f.required("to", to).required("send", send);
        if (!to) f.source().fail("the message goes to nobody");
        const std::optional<Source> value = f.take("argument");
        if (!value) return;
        // Every number becomes a float, so a 3 in the file can't be read with
        // `std::any_cast<int>`.
        if (value->isBoolean()) argument = value->boolean();
        else if (value->isNumber()) argument = readAs<float>(*value);
        else argument = value->text();
    }
};

} // namespace

void read(const Source& source, Handle<Object>& handle) {
    handle = source.isNull() ? nullptr : &resolve(source, source.text());
}

Component* detail::resolveComponent(const Source& source, const std::type_info& type, bool (*fits)(Component&)) {
    if (source.isNull()) return nullptr;
    const std::string text = source.text();
    const size_t mark = text.find('#');
    // Without a mark this takes the whole text. "#voice" leaves an empty path, which means the
    // owner, and so picks among its own components.
    const Object& object = resolve(source, std::string_view(text).substr(0, mark));
    for (const auto& component : object.components())
        if (fits(*component) && (mark == text.npos || component->label_ == text.substr(mark + 1)))
            return component.get();
    source.fail(fmt::format("\"{}\" has no {}", text, typeName(type)));
}

void read(const Source& source, Event<>& event) {
    // Reading replaces earlier subscriptions instead of adding to them.
    event.clear();
    for (size_t i = 0; i < source.size(); ++i) {
        const auto bound = readAs<BoundMessage>(source[i]);
        const auto listens = [&](const auto& component) { return component->messages().has(bound.send); };
        // Checked while reading, so that a misspelt message is reported with its place in the file
        // and not lost when the event fires.
        if (std::ranges::none_of(bound.to->components(), listens))
            source[i].fail(fmt::format("nothing on {} listens for \"{}\"", bound.to->name, bound.send));
        event.subscribe(bound.to, [bound] { bound.to->send(bound.send, bound.argument); });
    }
}

} // namespace toehold
