#pragma once

#include "core/event.h"
#include "core/source.h"

// How a field names another object. Names are scoped like variables: "Door" is looked for beneath the field's own
// object, then beneath its parent, and so on out to the whole scene, and the shallowest match wins. "Hut/Door" finds
// Hut in that way and Door beneath it; "." is the object itself and ".." its parent. A field that wants a component
// takes the first of its type there; "Player#voice" takes the one declared as "AudioSource#voice". Null is none.
namespace toehold {

class Component;

namespace detail {
Component* resolveComponent(const Source& source, const std::type_info& type, bool (*fits)(Component&));
}

void read(const Source& source, Handle<Object>& handle);

template <class T> void read(const Source& source, Handle<T>& handle) {
    const auto fits = [](Component& component) { return dynamic_cast<T*>(&component) != nullptr; };
    handle = dynamic_cast<T*>(detail::resolveComponent(source, typeid(T), fits));
}

/// Binds an event to named messages: [{"to": "Hub", "send": "OnJumpBtnDown"}], each with an optional "argument", which
/// arrives as a bool, a float or a string.
void read(const Source& source, Event<>& event);

} // namespace toehold
