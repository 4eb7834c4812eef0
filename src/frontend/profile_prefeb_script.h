#pragma once

#include "scene/component.h"

namespace toehold {

class Button;
class Image;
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
    Handle<Image> badge;       ///< behind the rank
    std::vector<Color> medals; ///< its colours for the first places

    /// `place` counts from 0.
    void showRank(int place);
    /// Offers the link only when it is one that would open.
    void setupYoutube(const std::string& link);

    void describe(Fields& f) override;
};

} // namespace toehold
