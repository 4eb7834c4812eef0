#include "level/check_point_manager.h"

#include <span>

namespace toehold {

/// Sits on a checkpoint's point, and changes its look for good once it has been reached.
class CheckpointFlag final : public Behaviour {
public:
    Handle<Object> waiting; ///< shown until then
    Handle<Object> reached; ///< and from then on

    void describe(Fields& f) override { f.required("waiting", waiting).required("reached", reached); }

private:
    void onLateFrame() override {
        const Handle<CheckPointManager> chain = CheckPointManager::ins;
        if (!chain) return;
        const auto passed = std::span(chain->CheckPoints).first(static_cast<size_t>(chain->CurrentCheckPoint));
        if (std::ranges::none_of(passed, [this](const auto& each) { return each.point == &object(); })) return;
        waiting->setActive(false);
        reached->setActive(true);
        setEnabled(false);
    }
};

TOEHOLD_COMPONENT(CheckpointFlag);

} // namespace toehold
