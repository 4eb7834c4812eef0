/*
 * Walks through the consent steps as a chain: update the information, load a form if one is
 * available, show it if consent is required, then load again. Each step runs through `await`,
 * which passes the result to the next method, and a failure is logged and ends the chain.
 */
#include "frontend/gdpr_script.h"

#include "online/device_identifier.h"
#include "online/online.h"

namespace toehold {

TOEHOLD_COMPONENT(GDPRScript);

template <class T> Routine GDPRScript::await(Answer<T> answer, void (GDPRScript::*next)(const Result<T>&)) {
    const Result<T> result = co_await answer;
    (this->*next)(result);
}

void GDPRScript::onStart() {
    Consent::Request request;
    request.underAgeOfConsent = false;
    request.debugGeography = Consent::Geography::EuropeanEconomicArea;
    if (Testing) request.testDevices.push_back(deviceIdentifier());
    run(await(online().consent().update(request), &GDPRScript::OnConsentInfoUpdated));
}

void GDPRScript::OnConsentInfoUpdated(const Result<Done>& update) {
    if (!update) return log::error("the consent information was not updated: {}", update.error);
    if (online().consent().isFormAvailable()) LoadConsentForm();
}

void GDPRScript::LoadConsentForm() { run(await(online().consent().loadForm(), &GDPRScript::OnLoadConsentForm)); }

void GDPRScript::OnLoadConsentForm(const Result<Consent::Form>& form) {
    if (!form) return log::error("the consent form was not loaded: {}", form.error);
    _consentForm = *form;
    // The loop ends here: with any other status the form is kept but not shown.
    if (online().consent().status() == Consent::Status::Required) run(await(_consentForm(), &GDPRScript::OnShowForm));
}

void GDPRScript::OnShowForm(const Result<Done>& dismissal) {
    if (!dismissal) return log::error("the consent form was not shown: {}", dismissal.error);
    // Loading again leads back to the status check, so a form dismissed while consent is still
    // required reappears.
    LoadConsentForm();
}

} // namespace toehold
