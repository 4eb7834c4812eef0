/*
 * Reads and writes the player's profile straight through to the local store, with no copy in
 * memory. A value may carry a hook that runs after each write, which is how a change of `Money`
 * leads to a cloud upload. Unlocks are recorded twice, as a key and in a list, and both have to
 * stay in step.
 */
#include "data/pdata.h"

#include "core/log.h"
#include "data/firebase_data_handler.h"
#include "data/zelk.h"

namespace toehold {
namespace {

/// The key answers quickly on this device; the list is what travels to the cloud.
void unlock(const std::string& keyPrefix, const ProfileValue<std::string>& list, const std::string& id) {
    store().setInt(keyPrefix + id, 1);
    // The underscores around both sides make only whole ids match: 1 is not found in "12_", so
    // that list becomes "12_1_", while a second unlock of 1 changes nothing.
    if (("_" + list() + "_").find("_" + id + "_") == std::string::npos) list += id + "_";
}

} // namespace

template <class T> T ProfileValue<T>::operator()() const {
    if constexpr (std::is_same_v<T, std::string>) return store().getString(key_, fallback_);
    else if constexpr (std::is_same_v<T, float>) return store().getFloat(key_, fallback_);
    else if constexpr (std::is_same_v<T, bool>) return store().getInt(key_, fallback_) == 1;
    else return store().getInt(key_, fallback_);
}

template <class T> void ProfileValue<T>::operator=(const T& value) const {
    if constexpr (std::is_same_v<T, std::string>) store().setString(key_, value);
    else if constexpr (std::is_same_v<T, float>) store().setFloat(key_, value);
    else store().setInt(key_, value);
    // Runs after the store has the new value, so a hook that reads it back doesn't see the old
    // one.
    if (written_) written_();
}

// The templates are defined in this file, so a value of a further type needs its own pair here to
// link.
template int ProfileValue<int>::operator()() const;
template void ProfileValue<int>::operator=(const int&) const;
template bool ProfileValue<bool>::operator()() const;
template void ProfileValue<bool>::operator=(const bool&) const;
template float ProfileValue<float>::operator()() const;
template void ProfileValue<float>::operator=(const float&) const;
template std::string ProfileValue<std::string>::operator()() const;
template void ProfileValue<std::string>::operator=(const std::string&) const;

void PDATA::uploadProfile() {
    const Handle<FirebaseDataHandler> cloud = FirebaseDataHandler::instance;
    if (!cloud || !cloud->UpdateDatabase()) log::info("coin database update problem");
}

// Character 0 is open to everyone and needs no key. For the others the key's presence decides, not
// its value.
bool PDATA::IsthisUnlock(int id) { return id == 0 || store().has("CHAR_" + std::to_string(id)); }

void PDATA::UnlockThis(int id) { unlock("CHAR_", CharacterString, std::to_string(id)); }

bool PDATA::IsThisAchievementUnlock(const std::string& id) { return store().has("ACHI_" + id); }

void PDATA::UnlockThisAchievement(const std::string& id) { unlock("ACHI_", AchievementString, id); }

std::string PDATA::convertIntoTimeFormat(int seconds) { return Zelk::TimeFormat(float(seconds)); }

void PDATA::SetTestingValues() {
    FallinWater = 85;
    Jumpingg = 4504;
    LedgeGrab = 3644;
    TotalFeetDitance = 45621;
}

} // namespace toehold
