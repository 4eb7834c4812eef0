#pragma once

#include <nlohmann/json_fwd.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

// Reading what a client sent. Whatever does not fit is refused before anything changes.
namespace toehold::services {

using Json = nlohmann::json;

enum class Status {
    Ok = 200,
    BadRequest = 400,
    Unauthorized = 401,
    Forbidden = 403,
    NotFound = 404,
    TooLarge = 413,
    TooManyRequests = 429,
    InternalError = 500,
    Unavailable = 503,
};

/// Ends a request with a reason. The reason never quotes input that has not been checked.
struct Refusal : std::runtime_error {
    Refusal(Status status, const std::string& reason) : std::runtime_error(reason), status(status) {}
    Status status;
};

Json parseObject(std::string_view body);

/// Ids and field names: 1 to 64 letters, digits, hyphens and underscores.
std::string checkedName(std::string_view text, std::string_view what);

bool isInt32(const Json& value);

std::string textField(const Json& object, const std::string& name);
/// A text that other players' games show: at most `maxCharacters` characters, and no control characters. A name also
/// holds nothing that breaks a line or turns the direction of the writing, which would garble what stands beside it.
void checkShownText(std::string_view text, const std::string& name, std::size_t maxCharacters, bool isName);
int integerField(const Json& object, const std::string& name);
/// False when the field is absent.
bool flagField(const Json& object, const std::string& name);

} // namespace toehold::services
