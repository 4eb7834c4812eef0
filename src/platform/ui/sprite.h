#pragma once

#include "core/fields.h"
#include "core/picture.h"

namespace toehold {

/// A picture that is decoded only when something draws it, which a server never does. As a field it is the name of a
/// baked picture; in code it can also be one that a camera or a video keeps up to date.
class Sprite {
public:
    Sprite() = default;
    Sprite(Asset<Picture> picture) : picture_(std::move(picture)) {}
    Sprite(std::shared_ptr<Picture> picture) : picture_(std::move(picture)) {}

    /// Empty unless it is a baked picture.
    const std::string& name() const { return name_; }
    /// Null for none.
    const Asset<Picture>& get() const;

private:
    friend void read(const Source& source, Sprite& sprite);

    std::string name_;
    mutable Asset<Picture> picture_;
};

void read(const Source& source, Sprite& sprite);

} // namespace toehold
