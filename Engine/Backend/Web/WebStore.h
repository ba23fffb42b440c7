#pragma once
// The browser's persistent storage for the game's data folder: an IndexedDB-backed folder. The
// preference store writes its file there as on any disk; every change to a file in the folder is
// copied into IndexedDB at once. The browser finishes that copy after the call returns, so the page
// keeps a record of what was asked and what has landed (`Module.qeStore`, read by the state report).
#include <functional>
#include <string>

namespace qe {

class WebStore {
public:
    // Mounts `folder` and fills it from IndexedDB; `ready` runs once that has finished (also when
    // the browser refuses storage: the folder then lives in memory only, and that is logged once).
    static void Mount(const std::string& folder, std::function<void()> ready);
    // Starts copying the folder into IndexedDB when a file in it changed since the last copy.
    // Cheap when nothing changed; call it after every frame.
    static void PersistIfChanged();
};

}  // namespace qe
