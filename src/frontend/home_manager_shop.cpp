/*
 * Fills the shop with one tile per character and handles previewing, choosing, buying and
 * filtering. Two ids must be kept apart: currentCharacter is the one in the preview, while
 * PDATA::Character is the one chosen and saved. A click on a tile changes only the first; the
 * select button then chooses that character, or tries to buy it if it is not owned. charactersList
 * holds the tiles by id, and the other methods index it that way.
 */
#include "data/data.h"
#include "data/pdata.h"
#include "data/sound_manager.h"
#include "frontend/home_manager.h"
#include "frontend/item_script.h"
#include "input/input.h"
#include "level/custom_abilityes.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/label.h"

// The character shop.
namespace toehold {
namespace {

constexpr float fadeTime = 0.3f; ///< seconds, each way
constexpr int refusalBuzz = 400; ///< milliseconds

} // namespace

// With 10 characters the valid ids are 0 to 9, so a stored 12 gives 0. The profile itself is not
// rewritten, and character 0 has to exist.
int HomeManager::storedCharacter() const {
    // A profile from a newer version of the game may have chosen a character that this one lacks.
    const int id = PDATA::Character;
    return id >= 0 && id < std::ssize(data->characters) ? id : 0;
}

// A price of 0 or less makes a character everyone's without an unlock being recorded. The id is
// not checked against the list, so it must be valid.
bool HomeManager::isOwned(int id) const {
    return data->characters[size_t(id)].MoneyPrice <= 0 || PDATA::IsthisUnlock(id);
}

// Tiles are added in the order of their ids, which is what makes charactersList[id] the tile of
// that id. A second call would append another set. currentCharacter must already hold the stored
// id, since SetChThis marks that tile as selected.
void HomeManager::SetupCharacters() {
    SetSelectedBtn(SelectLook::Chosen);
    for (int id = 0; id < std::ssize(data->characters); ++id)
        SetChThis(*world().spawn(characterPanel.prefeb, characterPanel.parent)->get<ItemScript>(), id);
}

void HomeManager::SetChThis(ItemScript& tile, int id) {
    const DATA::_Character& character = data->characters[size_t(id)];
    charactersList.push_back(&tile);
    tile.btn->onClick.subscribe(this, [this, id] { OnSelectCharacter(id); });
    tile.Selected(currentCharacter == id);
    tile.databaseid = id;
    tile.SetSkinLevel(character._level);
    tile.lockobj->setActive(!isOwned(id));
    tile.icon->picture = character._sprite;
}

void HomeManager::SetSelectedBtn(SelectLook look) {
    const bool chosen = look == SelectLook::Chosen, forSale = look == SelectLook::ForSale;
    characterPanel.selectbtnimg->picture = chosen    ? characterPanel.sp_selected
                                           : forSale ? characterPanel.money_lock
                                                     : characterPanel.sp_select;
    characterPanel.selectbtntext->text = chosen ? "Selected" : forSale ? "" : "Select";
    characterPanel.moneypricetext->object().setActive(forSale);
    // The other looks leave the colour alone, so the half alpha set by markPreviewed stays for a
    // character that is not the chosen one.
    if (chosen) characterPanel.characterIMG->color = characterPanel.fullalpha;
}

void HomeManager::markPreviewed(int id) {
    const DATA::_Character& character = data->characters.at(size_t(id));
    // Dimmed before SetSelectedBtn, which restores the full colour for the chosen character; in
    // the other order that one would stay dimmed too.
    characterPanel.characterIMG->color = characterPanel.halfalpha;
    characterPanel.moneypricetext->text = std::to_string(character.MoneyPrice);
    SetSelectedBtn(!isOwned(id)              ? SelectLook::ForSale
                   : id == storedCharacter() ? SelectLook::Chosen
                                             : SelectLook::Owned);
    // Every tile is told, since the one that was raised on the last visit is no longer the current one.
    for (ItemScript* tile : charactersList) tile->OnSelect(tile->databaseid == id);
    currentCharacter = id;
    characterPanel.nameText->text = character._name;
    characterPanel.darkHeroIcon->setActive(character.DarkheroCh);
}

// Swaps the preview at once. A fade still under way is stopped first, as it could go on to load
// its own character over this one.
void HomeManager::loadPreview(int id) {
    tweenchload1.kill();
    tweenchload2.kill();
    characterPanel.material_character->alpha = 1;
    player->LoadThisCharacter(id);
}

void HomeManager::SelectCharacterDirect(int id) {
    if (id == currentCharacter) return;
    markPreviewed(id);
    loadPreview(id);
}

void HomeManager::OnSelectCharacter(int id) {
    if (id == currentCharacter) return;
    markPreviewed(id);
    // An earlier click may be in either half of its fade, so both tweens are stopped.
    tweenchload1.kill();
    tweenchload2.kill();
    soundManager->PlayThisClip(SoundManager::CharacterChosen);
    const auto fadeTo = [this](float alpha) -> Tween {
        return tweenField(*this, *characterPanel.material_character, &CanvasGroup::alpha, alpha, fadeTime)
            .ease(Ease::Linear);
    };
    // The character is swapped while invisible: 0.3 s out, load, 0.3 s in. fadeTo is captured by
    // value because the completion runs after this method has returned.
    tweenchload1 = fadeTo(0).onComplete([this, id, fadeTo] {
        player->LoadThisCharacter(id);
        tweenchload2 = fadeTo(1);
    });
}

// Ownership is tested first, so a purchase is tried only for a character the player lacks. A
// refused purchase opens the coin popup and buzzes.
void HomeManager::OnClickSelectBtn() {
    const int id = currentCharacter;
    if (isOwned(id)) {
        if (id == storedCharacter()) return;
        choose(id);
    } else if (BuyThisWithMoney(data->characters[size_t(id)].MoneyPrice)) {
        PurchasedCharacter(id);
    } else {
        EnableCoinPanel(true);
        input().vibrate(refusalBuzz);
    }
    PlayBtnAudio();
}

void HomeManager::choose(int id) {
    // Must come before the assignment, because storedCharacter reads PDATA::Character. Going from
    // 2 to 5 clears tile 2 and marks tile 5; assigned first, tile 2 would keep its mark.
    charactersList[size_t(storedCharacter())]->Selected(false);
    PDATA::Character = id;
    charactersList[size_t(id)]->Selected(true);
    SetSelectedBtn(SelectLook::Chosen);
}

void HomeManager::PurchasedCharacter(int id) {
    currentCharacter = id;
    choose(id);
    PDATA::UnlockThis(id);
    charactersList[size_t(id)]->lockobj->setActive(false);
}

// The position in the array is the filter's id, so the order must agree with the ids that
// OnCharacterFilterBtn receives.
std::array<Button*, 4> HomeManager::filterButtons() const {
    return {characterPanel.AllFilterBtn, characterPanel.RareFilterBtn, characterPanel.EpicFilterBtn,
            characterPanel.MythicFilterBtn};
}

void HomeManager::OnCharacterFilterBtn(int FilterID) {
    // Stopped before the old button is set back to its normal size, or the running tween could go
    // on enlarging it.
    tween_filterbtn.kill();
    if (lastselectedfiler >= 0) filterButtons().at(size_t(lastselectedfiler))->object().setLocalScale(Vec3(1));
    lastselectedfiler = FilterID;
    // Filter 0 shows all; filter 2 shows the tiles whose level is SkinLevel(1). The others are
    // only hidden and stay in the list, so indexing by id still works.
    for (ItemScript* tile : charactersList)
        tile->object().setActive(FilterID == 0 ||
                                 data->characters[size_t(tile->databaseid)]._level == SkinLevel(FilterID - 1));
    tween_filterbtn =
        tweenScale(*this, filterButtons().at(size_t(FilterID))->object(), Vec3(1.2f), 0.15f).ease(Ease::OutSine);
}

} // namespace toehold
