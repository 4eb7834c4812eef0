#pragma once

#include "core/color.h"

#include <string>
#include <vector>

namespace toehold {

class Label;

/// A stretch of valid UTF-8 in one colour and size.
struct TextSpan {
    std::string text;
    Color color;
    float size = 0;
};

/// What a label shows once its tags are read. Anything that is not a known tag is ordinary text.
std::vector<TextSpan> spansOf(const Label& label);

} // namespace toehold
