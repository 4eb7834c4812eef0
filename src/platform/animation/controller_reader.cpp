/*
 * Builds an AnimatorController from a JSON file and the files it includes, in two passes.
 * declare() goes through the files and gathers parameters, state names and the unread sources of
 * states and transitions. read() then parses those sources, when every name can be turned into an
 * index. Between the passes, states_[i] is the source of controller_.states[i], so the two vectors
 * must grow together.
 */
#include "animation/controller_reader.h"

#include "core/document.h"

#include <algorithm>
#include <list>
#include <sstream>

namespace toehold {

// The order must follow the enumerators of Kind, as position alone links a name to its value.
constexpr auto enumNames(AnimatorController::Parameter::Kind) { return std::array{"float", "int", "bool", "trigger"}; }

namespace {

using Controller = AnimatorController;
using Motion = Controller::Motion;

// A blend loops as soon as one motion within it does, at whatever depth; an empty motion does not
// loop.
bool loops(const Motion& motion) { return motion.clip ? motion.clip->loops : std::ranges::any_of(motion.blend, loops); }

/// Learns every name from all the files first, so that any of them may refer to any other.
class ControllerReader {
public:
    // Works once per reader, since it moves the finished controller out.
    Controller read(const std::string& name) {
        controller_.name = name;
        declare(name);
        if (states_.empty()) documents_.front().root().fail("there are no states");
        // Must be settled before the states are read: clip() looks at it to decide whether the
        // tracks' names make up the skeleton.
        controller_.movesObjects = !skeleton_;
        if (skeleton_) controller_.skeleton = *skeleton_;
        // Without a start the index stays 0, the first state declared; states of included files
        // are declared before the file's own.
        if (start_) controller_.start = state(*start_);
        for (std::size_t i = 0; i < states_.size(); ++i) readState(states_[i], controller_.states[i]);
        for (const Source& list : fromAnyState_) readTransitions(list, controller_.fromAnyState);
        return std::move(controller_);
    }

private:
    void declare(const std::string& name) {
        // A name is noted before its includes are followed, so files that include each other end
        // here, and one that is included twice is read once.
        if (std::ranges::count(files_, name) > 0) return;
        files_.push_back(name);
        Fields file(documents_.emplace_back(Document::load(assetPath("animators/" + name + ".json"))).root());
        std::vector<std::string> includes;
        file("include", includes);
        // Included files come first, which lets this file's start and states replace theirs. Lists
        // for any state add up instead, and a parameter keeps the kind it was first given.
        for (const std::string& included : includes) declare(included);

        file("skeleton", skeleton_);
        if (const auto start = file.take("start")) start_ = start;
        if (const auto list = file.take("anyState")) fromAnyState_.push_back(*list);
        if (const auto list = file.take("parameters"))
            list->forEachMember([&](const std::string& key, const Source& kind) {
                if (controller_.findParameter(key) == Controller::none)
                    controller_.parameters.push_back({key, readAs<Controller::Parameter::Kind>(kind)});
            });
        if (const auto list = file.take("states"))
            list->forEachMember([&](const std::string& key, const Source& source) { declareState(key, source); });
        file.finish();
    }

    /// A state replaces an included one of the same name.
    void declareState(const std::string& name, const Source& source) {
        // Compares full names, unlike findState(), so "Hop Up" does not replace "Climb.Hop Up". A
        // replaced state keeps its index and only its source is exchanged; the earlier source is
        // not parsed.
        const auto earlier = std::ranges::find(controller_.states, name, &Controller::State::name);
        if (earlier != controller_.states.end()) {
            states_[earlier - controller_.states.begin()] = source;
        } else {
            controller_.states.emplace_back().name = name;
            states_.push_back(source);
        }
    }

    void readState(const Source& source, Controller::State& state) {
        Fields fields(source);
        state.motion = readMotion(fields);
        state.loops = loops(state.motion);
        state.speedBy = parameter(fields, "speedBy");
        state.timeBy = parameter(fields, "timeBy");
        state.mirrorBy = parameter(fields, "mirrorBy");
        if (const auto list = fields.take("transitions")) readTransitions(*list, state.transitions);
        fields.finish();
    }

    Motion readMotion(Fields& fields) {
        Motion motion;
        fields("mirror", motion.mirror);
        // With neither a clip nor a blend, the motion stays empty apart from its mirror flag.
        if (const auto name = fields.take("clip")) {
            motion.clip = clip(*name);
            fields("speed", motion.speed)("offset", motion.offset)("free", motion.free);
            if (motion.speed == 0) fields.source().fail("a clip's speed can't be 0");
        } else if (const auto points = fields.take("blend")) {
            // One name makes a 1-D blend, a list of two a 2-D one. This has to come before the
            // points, because addPoint() reads motion.y to tell which form their places take.
            const Source by = fields.take("by").value_or(fields.source().member("by"));
            motion.x = parameter(by.isList() ? by[0] : by);
            motion.y = by.isList() ? parameter(by[1]) : Controller::none;
            motion.scaledBy = parameter(fields, "scaledBy");
            for (std::size_t i = 0; i < points->size(); ++i) addPoint((*points)[i], motion);
        }
        return motion;
    }

    void addPoint(const Source& source, Motion& blend) {
        Fields fields(source);
        // A point is a motion in its own right, so blends can nest.
        Motion point = readMotion(fields);
        // In a 1-D blend "at" is a single number and at.y stays 0, so the test for duplicates
        // below comes down to x.
        if (blend.y == Controller::none) fields.required("at", point.at.x);
        else fields.required("at", point.at);
        fields.finish();
        if (std::ranges::count(blend.blend, point.at, &Motion::at) > 0) source.fail("another motion is at this place");
        blend.blend.push_back(std::move(point));
    }

    void readTransitions(const Source& list, std::vector<Controller::Transition>& transitions) const {
        for (std::size_t i = 0; i < list.size(); ++i) {
            Controller::Transition& transition = transitions.emplace_back();
            Fields fields(list[i]);
            std::string to;
            fields.required("to", to)("exitTime", transition.exitTime)("duration", transition.duration);
            // state() takes the source instead of the text, so that an unknown name is reported
            // where it stands.
            transition.to = state(list[i].member("to"));
            if (const auto when = fields.take("when")) {
                // A single condition may stand without a list; it then counts as a list of one.
                for (std::size_t k = 0; k < (when->isList() ? when->size() : 1); ++k)
                    transition.conditions.push_back(condition(when->isList() ? (*when)[k] : *when));
            }
            if (const auto after = fields.take("after"))
                for (std::size_t k = 0; k < after->size(); ++k) transition.after.push_back(state((*after)[k]));
            fields.finish();
            // An empty "when" or "after" list counts as absent, since nothing would then say when
            // to take the transition.
            if (!transition.exitTime && transition.conditions.empty() && transition.after.empty())
                list[i].fail("needs an exitTime, a when or an after");
        }
    }

    /// "flying", "!flying", or a comparison such as "hop == 2" or "Motion Speed > 0.1".
    Controller::Condition condition(const Source& source) const {
        using Test = Controller::Condition::Test;
        const std::string text = source.text();
        // The blanks belong to the signs, so names may contain spaces: "Motion Speed > 0.1" splits
        // into "Motion Speed" and "0.1". Text such as "hop>2" has no sign in this sense and is
        // looked up whole as a parameter.
        for (const auto& [sign, test] : {std::pair<std::string_view, Test>{" == ", Test::Equal},
                                         {" != ", Test::Unequal},
                                         {" < ", Test::Less},
                                         {" > ", Test::Greater}}) {
            const std::size_t place = text.find(sign);
            if (place == std::string::npos) continue;
            std::istringstream number(text.substr(place + sign.size()));
            float value = 0;
            // eof() is set only if the number runs to the end of the text, so "hop == 2x" fails,
            // and so does a trailing blank.
            if (!(number >> value) || !number.eof()) source.fail("a comparison must end in a number");
            return {parameter(source, text.substr(0, place)), test, value};
        }
        const bool negated = text.starts_with('!');
        // "flying" becomes flying != 0 and "!flying" becomes flying == 0. As a number `negated` is
        // 1 or 0, which skips just the exclamation mark.
        return {parameter(source, text.substr(negated)), negated ? Test::Equal : Test::Unequal, 0};
    }

    /// "ground/run" is the clip "run" of the set "ground".
    const Clip* clip(const Source& source) {
        const std::string path = source.text();
        // The last slash divides, so a set's name may hold slashes itself: "a/b/run" is the clip
        // "run" of the set "a/b".
        const std::size_t slash = path.rfind('/');
        if (slash == std::string::npos) source.fail("a clip is named as \"set/clip\"");
        const Asset<ClipSet> set = loadAsset<ClipSet>(path.substr(0, slash));
        const Clip* found = set->find(path.substr(slash + 1));
        if (!found) source.fail("there is no clip \"" + path + "\"");
        // The returned pointer leads into the set, so the controller has to hold on to it; a set
        // that it already holds is not added again.
        if (std::ranges::count(controller_.clipSets, set) == 0) controller_.clipSets.push_back(set);
        // Without a skeleton, each track name becomes a bone once, in the order in which the clips
        // are met.
        for (const Clip::Track& track : found->tracks)
            if (controller_.movesObjects && controller_.skeleton.find(track.name) == Skeleton::none)
                controller_.skeleton.bones.push_back({.name = track.name});
        return found;
    }

    // Short names work here as well, because findState() accepts them.
    int state(const Source& name) const {
        const int index = controller_.findState(name.text());
        if (index == Controller::none) name.fail("there is no state \"" + name.text() + "\"");
        return index;
    }

    // The source serves only to report a failure; the name may be just a part of its text, as in a
    // comparison.
    int parameter(const Source& source, const std::string& name) const {
        const int index = controller_.findParameter(name);
        if (index == Controller::none) source.fail("there is no parameter \"" + name + "\"");
        return index;
    }

    int parameter(const Source& name) const { return parameter(name, name.text()); }

    // For optional fields: a missing one gives none, but one that names an unknown parameter still
    // fails.
    int parameter(Fields& fields, std::string_view field) const {
        const std::optional<Source> name = fields.take(field);
        return name ? parameter(*name) : Controller::none;
    }

    Controller controller_;
    std::vector<std::string> files_;
    // A list, because declare() goes on reading one document while its includes append others; a
    // vector could move the documents as it grows.
    std::list<Document> documents_;
    Asset<Skeleton> skeleton_;
    std::optional<Source> start_;
    std::vector<Source> states_;
    std::vector<Source> fromAnyState_;
};

} // namespace

AnimatorController readController(const std::string& name) { return ControllerReader().read(name); }

} // namespace toehold
