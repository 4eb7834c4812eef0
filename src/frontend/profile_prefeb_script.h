#pragma once

#include "scene/component.h"

namespace toehold {

class Button;
class Label;

/// One row of a leaderboard.
class profilePrefebScript final : public Component {
public:
    Handle<Label> renktext;
    Handle<Label> nametext;
    Handle<Label> speedruntext; ///< the board's value: a time, or a number of wins
    Handle<Button> btn;         ///< the row itself
    Handle<Button> youtubebtn;
    Handle<Object> nolinkobj;

    void setupYoutube(const std::string& link);

    void describe(Fields& f) override;
};

} // namespace toehold
