// Nearly every change of bytes breaks JSON, and gets no further than the parser. So most changes are made to values.

#include "core/document.h"
#include "scene/component.h"
#include "scene/component_registry.h"
#include "scene/world.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <regex>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t room);

namespace toehold {
namespace {

const Json awkwardValues = Json::parse(R"([0, -1, 1, 0.5, 7, 1e-30, 3e38, -3e38, 2000000000, true, false, null, "", ".",
    "..", "all", "ink", "= 0 / 0", "= i", [], {}, [0, 0], [0, 0, 0], [3e38, -3e38], [1e30, 1, -1e30], [[0, 0, 0]]])");

/// The loader names them when it meets a field that there isn't.
std::vector<std::string> fieldsOf(const std::string& component) {
    const World world; // a component may ask it what to load
    const ComponentFactory make = findComponentFactory(component);
    if (!make) return {};
    std::string complaint;
    try {
        // The field ? is there to be refused: describe tells which fields there are, and finish
        // then throws with their names.
        const Document stranger = Document::parse(R"({"?": 0})", "");
        Fields fields(stranger.root());
        make()->describe(fields);
        fields.finish();
    } catch (const ContentError& error) {
        complaint = error.what();
    }
    // Takes each word before a comma or a closing bracket, so (size, center) gives size and
    // center.
    static const std::regex listed(R"(\w+(?=[,)]))");
    return {std::sregex_token_iterator(complaint.begin(), complaint.end(), listed), {}};
}

// Lists the value itself and then all that lies in it. The pointers lead into the document and may
// dangle once it is changed, so mutate makes one change per list.
void collect(Json& value, const std::string& key, std::vector<std::pair<std::string, Json*>>& all) {
    all.emplace_back(key, &value);
    if (value.is_structured())
        for (const auto& member : value.items()) collect(member.value(), member.key(), all);
}

void mutate(Json& scene, Random& random) {
    const auto any = [&](auto& list) -> auto& { return list[std::size_t(random.below(int(list.size())))]; };
    std::vector<std::pair<std::string, Json*>> all;
    collect(scene, "", all);
    const auto& [key, value] = any(all);
    // Two times in three an awkward value, else a copy of one from the scene itself.
    const Json fresh = random.below(3) ? any(awkwardValues) : *any(all).second;

    // An object whose key names a component gets one of that component's own fields. Otherwise an
    // array or object grows half the time, and in the remaining cases the value is replaced.
    if (const auto fields = fieldsOf(key); value->is_object() && !fields.empty()) (*value)[any(fields)] = fresh;
    else if (value->is_array() && random.below(2)) value->push_back(fresh);
    else if (value->is_object() && random.below(2)) {
        const auto& [name, other] = any(all);
        // The chosen value may be the object itself or one that holds it, so it is copied before
        // the object changes.
        const Json copy = *other;
        (*value)[name] = copy;
    } else *value = fresh;
}

} // namespace
} // namespace toehold

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t room, unsigned seed) {
    using namespace toehold;
    constexpr std::ptrdiff_t mostBrackets = 500; // the mutation recurses
    Random random(seed);
    Json scene = Json::parse(data, data + size, nullptr, false, true);
    // Bytes are still changed in a quarter of the scenes that parse, which keeps the parser
    // tested.
    if (scene.is_discarded() || std::count(data, data + size, '[') > mostBrackets || random.below(4) == 0)
        return LLVMFuzzerMutate(data, size, room);
    mutate(scene, random);
    const std::string text = scene.dump();
    // Returning the old size without writing leaves the input as it was.
    if (text.size() > room) return size;
    std::memcpy(data, text.data(), text.size());
    return text.size();
}
