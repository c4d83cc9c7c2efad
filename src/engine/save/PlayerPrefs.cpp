/*
 * Routes each call to the installed store, or to a built-in one while none is installed.
 */
#include "engine/save/PlayerPrefs.h"

#include "engine/save/MemoryStore.h"

namespace engine {
namespace {
KeyValueStore* current = nullptr;

KeyValueStore& Fallback() {
    // Created on first use and then kept, so its values outlast a switch to another store and
    // back.
    static MemoryStore store;
    return store;
}
}  // namespace

void PlayerPrefs::UseStore(KeyValueStore* store) { current = store; }

KeyValueStore& PlayerPrefs::Store() { return current ? *current : Fallback(); }

}  // namespace engine
