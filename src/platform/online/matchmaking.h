#pragma once

#include "online/answer.h"

namespace toehold {

class Account;
class ServicesLink;

struct MatchAssignment {
    enum class Status { Timeout = 1, Failed = 2, InProgress = 3, Found = 4 };

    Status status = Status::InProgress;
    std::string message = {};
    std::string address = {};
    std::optional<int> port = {}; ///< 1 to 65535; an answer with any other has none
    std::string pass = {};        ///< the match server admits whoever shows it, once
    bool full = false;            ///< still in progress, because every match server is busy
};

const char* nameOf(MatchAssignment::Status status);

/// Tickets for the signed-in player. A ticket that is not polled for some seconds expires.
class Matchmaking {
public:
    Matchmaking(Account& account, const ServicesLink& link) : account_(account), link_(link) {}

    /// Players meet only others of the same environment: "production" or "development".
    std::string environment = "production";

    /// Yields the ticket's id.
    Answer<std::string> createTicket(std::string queue);
    /// Empty when the services have nothing to say yet. An expired ticket has timed out.
    Answer<std::optional<MatchAssignment>> ticketStatus(std::string id);
    Answer<Done> deleteTicket(std::string id);

private:
    Account& account_;
    const ServicesLink& link_;
};

} // namespace toehold
