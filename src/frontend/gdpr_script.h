#pragma once

#include "online/consent.h"
#include "scene/behaviour.h"

namespace toehold {

/// Shows the advertising consent form for as long as consent is required.
class GDPRScript final : public Behaviour {
public:
    bool Testing = false; ///< this device acts as one that must be asked
    Consent::Form _consentForm;

    void describe(Fields& f) override { f("Testing", Testing); }

private:
    void onStart() override;

    void OnConsentInfoUpdated(const Result<Done>& update);
    void LoadConsentForm();
    void OnLoadConsentForm(const Result<Consent::Form>& form);
    void OnShowForm(const Result<Done>& dismissal);

    /// Hands the answer to `next`.
    template <class T> Routine await(Answer<T> answer, void (GDPRScript::*next)(const Result<T>&));
};

} // namespace toehold
