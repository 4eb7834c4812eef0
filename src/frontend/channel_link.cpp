/*
 * Decides whether a link leads to one of the configured video domains, and opens it if so.
 * withScheme completes the link, isChannelLink cuts the host out of the result and compares it,
 * and openChannelLink opens that same completed form.
 */
#include "frontend/channel_link.h"

#include "core/log.h"
#include "input/input.h"
#include "online/online.h"

#include <cctype>

namespace toehold {

namespace {

std::string lowered(std::string text) {
    // std::tolower is undefined for negative values, which a plain char may hold.
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string withScheme(const std::string& link) {
    for (const std::string scheme : {"http://", "https://"})
        if (lowered(link).starts_with(scheme)) return scheme + link.substr(scheme.size());
    // An "ftp:" link also lands here; its host then reads "ftp:" and is refused for the colon.
    return "https://" + link;
}

} // namespace

bool isChannelLink(const std::string& link) {
    const std::string address = withScheme(link);
    const size_t start = address.find("//") + 2;
    const std::string host = lowered(address.substr(start, address.find_first_of("/?#", start) - start));
    // Browsers read "@", "\" and "%" in a host in ways that would lead somewhere else.
    const bool isPlain = host.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789.-") == std::string::npos &&
                         std::ranges::none_of(link, [](unsigned char c) { return c <= ' ' || c == 0x7F; });
    // The added dot keeps lookalikes out: for the domain "a.b", "x.a.b" matches but "xa.b" does
    // not.
    return isPlain && std::ranges::any_of(online().settings().videoDomains, [&](const std::string& domain) {
               return host == domain || host.ends_with('.' + domain);
           });
}

void openChannelLink(const std::string& link) {
    if (isChannelLink(link)) input().openLink(withScheme(link));
    else log::warn("a channel link that leads elsewhere was not opened");
}

} // namespace toehold
