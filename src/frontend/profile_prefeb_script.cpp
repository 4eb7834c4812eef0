#include "frontend/profile_prefeb_script.h"

#include "frontend/channel_link.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/label.h"

namespace toehold {

TOEHOLD_COMPONENT(profilePrefebScript);

void profilePrefebScript::describe(Fields& f) {
    f("renktext", renktext)("nametext", nametext)("speedruntext", speedruntext);
    f("btn", btn)("youtubebtn", youtubebtn)("nolinkobj", nolinkobj)("badge", badge)("medals", medals);
}

void profilePrefebScript::showRank(int place) {
    renktext->text = std::to_string(place + 1);
    if (place < std::ssize(medals)) badge->color = medals[size_t(place)];
}

void profilePrefebScript::setupYoutube(const std::string& link) {
    // Another player's profile can hold anything, and a button that would not open must not be offered.
    const bool opens = isChannelLink(link);
    nolinkobj->setActive(!opens);
    youtubebtn->object().setActive(opens);
    if (opens) youtubebtn->onClick.subscribe(this, [link] { openChannelLink(link); });
}

} // namespace toehold
