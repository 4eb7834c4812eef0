/*
 * Loads a named picture at the first get() and keeps it, while reading the field only checks that
 * its file exists.
 */
#include "ui/sprite.h"

namespace toehold {

const Asset<Picture>& Sprite::get() const {
    if (!picture_ && !name_.empty()) picture_ = loadAsset<Picture>(name_);
    return picture_;
}

void read(const Source& source, Sprite& sprite) {
    sprite = {};
    sprite.name_ = source.isNull() ? "" : source.text();
    if (!sprite.name_.empty() && !std::filesystem::exists(assetPath("pictures/" + sprite.name_ + ".png")))
        source.fail("there is no picture \"" + sprite.name_ + "\"");
}

} // namespace toehold
