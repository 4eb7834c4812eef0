/*
 * Decides whether the consent question applies, and stores the player's answer so that a later
 * update() can find it. The form from loadForm() runs ask(), which needs a dialog set by the
 * scene.
 */
#include "online/consent.h"

#include "online/device_identifier.h"
#include "store/store.h"

#include <algorithm>

namespace toehold {

constexpr const char* choiceKey = "advertisingConsent";

Answer<Done> Consent::update(const Request& request) {
    const bool testing = request.debugGeography == Geography::EuropeanEconomicArea &&
                         std::ranges::count(request.testDevices, deviceIdentifier()) > 0;
    if (request.underAgeOfConsent || !(required_ || testing)) status_ = Status::NotRequired;
    else status_ = store().has(choiceKey) ? Status::Obtained : Status::Required;
    return Result(Done{});
}

Answer<Consent::Form> Consent::loadForm() {
    return Result<Form>([this] { return ask(); });
}

Answer<Done> Consent::ask() {
    if (!dialog) throw RequestFailure("this scene has no consent dialog");
    const auto agreed = co_await dialog();
    store().setInt(choiceKey, *agreed);
    // A refusal ends here too: Obtained means that the question was answered, not that the player
    // agreed.
    status_ = Status::Obtained;
    co_return Done{};
}

} // namespace toehold
