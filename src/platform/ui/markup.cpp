/*
 * Splits a label's text into spans of one colour and size. The reader eats the text from the front
 * and keeps a stack each for colours and sizes, with the label's own values at the bottom; tags
 * push and pop, and text takes the top of both. escapeTags() writes the mark that the reader turns
 * back into a bracket.
 */
#include "ui/markup.h"

#include "ui/label.h"

#include <utf8.h>

#include <charconv>

namespace toehold {
namespace {

constexpr std::string_view escapedBracket = "<lt>";
constexpr int largestSize = 400;

/// The everyday colour names are drawn in the palette's tones, so that tagged text matches the rest.
std::optional<Color> tagColor(std::string_view name) {
    static constexpr std::pair<std::string_view, std::string_view> tones[] = {
        {"red", "coral"},   {"orange", "ember"}, {"yellow", "sun"},
        {"green", "grass"}, {"white", "cloud"},  {"grey", "stone"},
    };
    for (const auto& [everyday, tone] : tones)
        if (name == everyday) return Color::parse(tone);
    // Other names, and #RRGGBB, go to the parser as they are.
    return Color::parse(name);
}

class MarkupReader {
public:
    explicit MarkupReader(const Label& label) : colors_{label.color}, sizes_{label.size} {}

    std::vector<TextSpan> read(std::string_view text) {
        while (!text.empty()) {
            const std::size_t close = text.starts_with('<') ? text.find('>') : text.npos;
            // Tested before the tags, since obey() would refuse it and it would show as typed.
            if (text.starts_with(escapedBracket)) {
                append("<");
                text.remove_prefix(escapedBracket.size());
            } else if (close != text.npos && obey(text.substr(1, close - 1))) {
                text.remove_prefix(close + 1);
            } else {
                // The search starts at 1 so that a refused "<" is eaten as text and the loop moves
                // on: "a<b" is read as "a", then "<b".
                const std::string_view plain = text.substr(0, text.find('<', 1));
                append(plain);
                text.remove_prefix(plain.size());
            }
        }
        return std::move(spans_);
    }

private:
    void append(std::string_view text) {
        // Text in an unchanged style joins the last span, so "1<lt>2" gives the single span "1<2".
        if (spans_.empty() || spans_.back().color != colors_.back() || spans_.back().size != sizes_.back())
            spans_.push_back({"", colors_.back(), sizes_.back()});
        spans_.back().text += text;
    }

    /// Returns whether it is a tag at all.
    bool obey(std::string_view tag) {
        // Without an "=", npos + 1 wraps to 0 and the value is the whole tag.
        const std::string_view value = tag.substr(tag.find('=') + 1);
        if (tag == "/color") {
            // The label's own colour stays at the bottom, so a stray closing tag does nothing and
            // back() is always valid.
            if (colors_.size() > 1) colors_.pop_back();
        } else if (tag == "/size") {
            if (sizes_.size() > 1) sizes_.pop_back();
        } else if (tag.starts_with("color=")) {
            const std::optional<Color> color = tagColor(value);
            if (!color) return false;
            // Takes on the label's own alpha, so tagged text fades along with the rest.
            colors_.push_back(color->withAlpha(color->a * colors_.front().a));
        } else if (tag.starts_with("size=")) {
            int size = 0;
            // The whole value must be a number, so "40px" is refused and shows as text. A number
            // too large for an int leaves size at 0 and is refused too, while 900 is cut to 400.
            if (std::from_chars(value.begin(), value.end(), size).ptr != value.end() || size <= 0) return false;
            sizes_.push_back(float(std::min(size, largestSize)));
        } else {
            return false;
        }
        return true;
    }

    std::vector<Color> colors_;
    std::vector<float> sizes_;
    std::vector<TextSpan> spans_;
};

} // namespace

std::vector<TextSpan> spansOf(const Label& label) {
    std::string text = utf8::replace_invalid(label.text);
    if (label.literal) return {{std::move(text), label.color, label.size}};
    return MarkupReader(label).read(text);
}

std::string escapeTags(std::string_view typed) {
    std::string safe;
    // Only "<" needs replacing, as no tag can begin without it.
    for (const char& byte : typed) safe += byte == '<' ? escapedBracket : std::string_view(&byte, 1);
    return safe;
}

} // namespace toehold
