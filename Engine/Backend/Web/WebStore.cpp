#include "Engine/Backend/Web/WebStore.h"

#include <emscripten.h>

#include <utility>

// In Engine/Backend/Web/WebLibrary.js.
extern "C" {
void qe_store_mount(const char* folder);
void qe_store_persist_if_changed();
}

namespace {

std::function<void()>& ReadyCallback() {
    static std::function<void()> ready;
    return ready;
}

}  // namespace

// The page calls this once the folder holds what IndexedDB kept.
extern "C" EMSCRIPTEN_KEEPALIVE void qe_web_store_mounted() {
    auto ready = std::move(ReadyCallback());
    ReadyCallback() = nullptr;
    if (ready) ready();
}

namespace qe {

void WebStore::Mount(const std::string& folder, std::function<void()> ready) {
    ReadyCallback() = std::move(ready);
    qe_store_mount(folder.c_str());
}

void WebStore::PersistIfChanged() {
    qe_store_persist_if_changed();
}

}  // namespace qe
