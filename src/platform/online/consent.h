#pragma once

#include "online/answer.h"

#include <functional>

namespace toehold {

/// Whether the player lets advertising use their data. They are asked once, and only where the settings say so.
class Consent {
public:
    enum class Status { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
    enum class Geography { Actual = 0, EuropeanEconomicArea = 1 };

    struct Request {
        bool underAgeOfConsent = false;
        Geography debugGeography = Geography::Actual; ///< where the test devices pretend to be
        std::vector<std::string> testDevices;
    };

    /// Asks the player and stores the choice.
    using Form = std::function<Answer<Done>()>;

    explicit Consent(bool required) : required_(required) {}

    /// Puts the question on the screen, and yields whether the player agreed. Set by the scene that can.
    std::function<Answer<bool>()> dialog;

    Answer<Done> update(const Request& request);
    Status status() const { return status_; }
    bool isFormAvailable() const { return status_ != Status::Unknown; }
    Answer<Form> loadForm();

private:
    Answer<Done> ask();

    bool required_;
    Status status_ = Status::Unknown;
};

} // namespace toehold
