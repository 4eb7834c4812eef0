// Names and chat lines come from strangers, so a label must cope with any bytes, with or without its tags.

#include "paint/text_layout.h"
#include "ui/label.h"
#include "ui/markup.h"

#include <utf8.h>

#include <stdexcept>

namespace toehold {
namespace {

// Nothing here catches the exception, so a broken promise ends the run and the fuzzer keeps the
// input that caused it.
void require(bool holds, const char* promise) {
    if (!holds) throw std::logic_error(promise);
}

void layOut(const Label& label) {
    for (const TextSpan& span : spansOf(label))
        require(utf8::is_valid(span.text) && span.size > 0, "a span is valid text of some size");
    const TextLayout layout(label, {600, 200});
    require(layout.shrink > 0 && layout.shrink <= 1, "text only ever shrinks");
    for (const TextLayout::Glyph& glyph : layout.glyphs)
        require(glyph.font && isFinite(Vec3(glyph.pen, glyph.size)), "every glyph has a font and a place");
    // Half the byte length can fall inside a multi-byte character or a tag, and the caret must
    // still get a finite place.
    require(std::isfinite(layout.caretX(label.text.size() / 2)), "a caret has a place");
}

} // namespace
} // namespace toehold

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace toehold;
    const std::string typed(data, data + size);
    Label label;
    label.text = typed;
    // Both switches follow from the length, so every byte stays text: 10 bytes set both, 4 only
    // wrap, 5 only literal.
    label.wrap = size % 2 == 0;
    label.literal = size % 5 == 0;
    layOut(label);

    label.literal = false;
    label.text = "<size=30>" + escapeTags(typed) + "</size>";
    std::string shown;
    for (const TextSpan& span : spansOf(label)) {
        require(span.size == 30 && span.color == label.color, "escaped text can't change its style");
        shown += span.text;
    }
    // Invalid UTF-8 is exempt: the spans must be valid text, so together they can't equal it.
    require(!utf8::is_valid(typed) || shown == typed, "escaped text is shown as it was typed");
    return 0;
}
