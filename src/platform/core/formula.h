#pragma once

#include "core/parameters.h"

#include <stdexcept>

namespace toehold {

struct FormulaError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Whether text starts with "=" or holds a "${...}".
bool isFormula(std::string_view text);

/// "= expression" gives the expression's value, of any type; other text has each "${expression}" filled in.
///
/// An expression has numbers, 'text', true, false, null, parameters, list[index], record.member, brackets, the
/// operators ! * / % + - < <= > >= == != && || and a ? b : c, and the functions sin, cos, tan and atan2 (in degrees),
/// sqrt, pow, abs, floor, ceil, round, min, max, count(list) and noise(x), which scatters its argument repeatably over
/// 0..1.
Json evaluateFormula(std::string_view text, const Parameters* parameters);

} // namespace toehold
