#pragma once
// In the browser the data folder is a file system in memory, filled from the page's IndexedDB
// before the game starts (app/web/pre.js mounts it). What is written there survives a reload
// only once it is copied back, so every committed write asks for a copy.

namespace sf {

class BrowserStorage {
public:
    // Starts copying the data folder to IndexedDB; a write during a copy is copied after it.
    static void Persist();
};

} // namespace sf
