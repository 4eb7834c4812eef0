#pragma once

#include "tween/tween.h"
#include "ui/sprite.h"

namespace toehold {

class Button;
class Image;
enum class SkinLevel;

/// One character's tile in the shop.
class ItemScript final : public Component {
public:
    Handle<Button> btn;
    Handle<Image> icon;
    Handle<Object> lockobj;
    int databaseid = 0; ///< the character's id
    Handle<Object> selectedobj;
    Sprite rare, epic, mythic;
    Handle<Image> backgroundimg;

    void describe(Fields& f) override;

    /// Marks the character that the player climbs with.
    void Selected(bool chosen) { selectedobj->setActive(chosen); }
    /// Raises the tile of the character in the preview.
    void OnSelect(bool previewed);
    void SetSkinLevel(SkinLevel level);

private:
    Tween t;
};

} // namespace toehold
