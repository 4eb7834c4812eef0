/*
 * Keeps the values in one Snapshot in memory and writes it whole to a file and its spare. Setters
 * only mark a change; commit() raises the generation and hands the snapshot to both files. open()
 * uses that number to pick the newer copy, and store() makes sure that the current world commits
 * at the end of each frame.
 */
#include "store/store.h"

#include "core/log.h"
#include "scene/world.h"
#include "store/store_file.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace toehold {
namespace {

class FrameCommits final : public System {
    void run(Phase phase) override {
        if (phase == Phase::EndOfFrame) store().commit();
    }
};

} // namespace

Store::Store() = default;

Store::~Store() { commit(); }

void Store::open(const std::filesystem::path& file) {
    close();
    for (const char* suffix : {"", ".spare"}) {
        files_.push_back(std::make_unique<StoreFile>(file.string() + suffix));
        // The comparison is strict, so the main file wins a tie. With generations 7 and 8 the
        // spare's values are taken, and the commit below offers them to both files.
        if (Snapshot read = files_.back()->read(); read.generation > snapshot_.generation) snapshot_ = std::move(read);
    }
    // Saving a blank store beside a file that we couldn't read would soon make the blank one look newer.
    if (snapshot_.generation == 0 && std::ranges::any_of(files_, &StoreFile::isOffLimits)) {
        log::error("nothing will be saved to {} in this run", file.string());
        files_.clear();
    }
    commit(); // brings a lost or outdated copy up to date
}

void Store::close() {
    commit();
    files_.clear();
    snapshot_ = {};
}

template <class T> T Store::get(std::string_view key, T fallback) const {
    const auto found = snapshot_.values.find(key);
    // A value of another type gives a null pointer here, so there is no conversion between int and
    // float.
    const T* held = found == snapshot_.values.end() ? nullptr : std::get_if<T>(&found->second);
    return held ? *held : fallback;
}

int Store::getInt(std::string_view key, int fallback) const { return get(key, fallback); }

float Store::getFloat(std::string_view key, float fallback) const { return get(key, fallback); }

std::string Store::getString(std::string_view key, std::string fallback) const { return get(key, std::move(fallback)); }

bool Store::has(std::string_view key) const { return snapshot_.values.contains(key); }

void Store::set(std::string_view key, Snapshot::Value value) {
    const auto [entry, added] = snapshot_.values.try_emplace(std::string(key), value);
    // Storing an equal value again changes nothing, but int 1 and float 1 differ.
    changed_ |= added || entry->second != value;
    entry->second = std::move(value);
}

void Store::setInt(std::string_view key, int value) { set(key, value); }

void Store::setFloat(std::string_view key, float value) {
    if (std::isnan(value)) erase(key); // SQLite can't hold it, and the file would fail its checksum
    else set(key, value);
}

void Store::setString(std::string_view key, std::string value) { set(key, std::move(value)); }

void Store::erase(std::string_view key) { changed_ |= snapshot_.values.erase(std::string(key)) > 0; }

void Store::clear() {
    changed_ |= !snapshot_.values.empty();
    snapshot_.values.clear();
}

bool Store::commit() {
    // The flag is cleared even if the writes then fail; a retry works because each commit offers
    // the current snapshot again.
    if (std::exchange(changed_, false)) ++snapshot_.generation;
    bool saved = files_.empty();
    // Both files are always tried, and one success is enough.
    for (const auto& file : files_) saved |= file->write(snapshot_);
    return saved;
}

Store& store() {
    static Store instance;
    // Asked on every call, because a new world starts without the system.
    if (World::exists()) world().system<FrameCommits>();
    return instance;
}

} // namespace toehold
