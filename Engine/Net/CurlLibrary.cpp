/*
 * Opens libcurl at run time and fills a table of function pointers, so callers reach it through
 * Get instead of linking to it. The first Get does the work once, any thread arriving meanwhile
 * waits, and later calls return the same result, success or failure.
 */
#include "Engine/Net/CurlLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <string>

#include "Engine/Core/Log.h"

namespace qe {
namespace {

// Set after the attempt whether it worked or not, and atomic because IsLoaded reads it without
// entering the once block.
std::atomic<bool> loaded{false};

template <typename Fn>
bool Find(void* library, const char* name, Fn& out) {
    // dlsym gives an untyped address; Fn is deduced from the field, so the cast takes the type
    // from libcurl's own header.
    out = reinterpret_cast<Fn>(dlsym(library, name));
    return out != nullptr;
}

bool Open(CurlLibrary& c, std::string& why) {
    // Debian's runtime package names it by its ABI version.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* error = dlerror();
        why = error ? error : "libcurl.so.4 not found";
        return false;
    }
    // The chain stops at the first missing name, leaving later fields null; a partly filled table
    // is never handed out, as Get then returns null.
    const bool all =
        Find(library, "curl_global_init", c.globalInit) && Find(library, "curl_easy_init", c.easyInit) &&
        Find(library, "curl_easy_cleanup", c.easyCleanup) &&
        Find(library, "curl_easy_setopt", c.easySetopt) &&
        Find(library, "curl_easy_getinfo", c.easyGetinfo) &&
        Find(library, "curl_easy_strerror", c.easyStrerror) &&
        Find(library, "curl_multi_init", c.multiInit) &&
        Find(library, "curl_multi_cleanup", c.multiCleanup) &&
        Find(library, "curl_multi_add_handle", c.multiAddHandle) &&
        Find(library, "curl_multi_remove_handle", c.multiRemoveHandle) &&
        Find(library, "curl_multi_perform", c.multiPerform) &&
        Find(library, "curl_multi_info_read", c.multiInfoRead) && Find(library, "curl_url", c.url) &&
        Find(library, "curl_url_cleanup", c.urlCleanup) && Find(library, "curl_url_get", c.urlGet) &&
        Find(library, "curl_url_set", c.urlSet) && Find(library, "curl_free", c.free);
    // Kept open even when incomplete: unloading libcurl after its constructors ran is not safe.
    if (!all) {
        why = "libcurl.so.4 lacks a call the game needs (too old?)";
        return false;
    }
    // Process-wide and never undone: libcurl's global state must not be torn down while another
    // client could still be using it.
    if (c.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        why = "curl_global_init failed";
        return false;
    }
    return true;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    static std::once_flag once;
    static CurlLibrary library;
    static bool ready = false;
    std::call_once(once, [] {
        std::string why;
        ready = Open(library, why);
        if (!ready) Log::Error("net", "the HTTP library could not be opened: " + why);
        loaded = true;
    });
    // Read without a lock: call_once makes the finished write visible to each caller.
    return ready ? &library : nullptr;
}

bool CurlLibrary::IsLoaded() {
    return loaded;
}

}  // namespace qe
