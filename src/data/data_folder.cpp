#include "data/data_folder.h"

#include "store/store.h"

namespace toehold {

DataFolder::~DataFolder() {
    // Whatever the last frame left unsaved must be in the file before another copy of the game may read it.
    if (lock && lock->isHeld()) store().commit();
}

} // namespace toehold
