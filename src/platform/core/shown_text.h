#pragma once

#include <cstddef>
#include <string_view>

// Which characters a line of text can show as they are, wherever such a line comes from: typed, stored or sent.
namespace toehold {

/// The character of the UTF-8 `text` that starts at byte `at`, with `at` moved past it. A byte that starts no
/// valid character reads as U+FFFD and moves `at` by one, so that the walk never leaves `text`.
char32_t nextCharacter(std::string_view text, std::size_t& at);

/// A character that shows nothing of its own in a line and garbles what stands beside it: a control character
/// (C0, DEL or C1, with the NUL and the line breaks among them), the line and paragraph separators, and the marks,
/// embeddings, overrides and isolates that turn the direction of the writing.
bool isHiddenInALine(char32_t character);

/// Whether `text` holds no character that is hidden in a line.
bool showsInOneLine(std::string_view text);

} // namespace toehold
