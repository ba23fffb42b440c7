#pragma once
// libcurl, opened the first time a web address is parsed or fetched. Linked directly it (and the
// TLS, LDAP, SSH and Kerberos libraries it pulls in) is mapped and initialised at every launch,
// which costs the window about ten milliseconds before its first frame even when nothing is fetched.
#include <curl/curl.h>

namespace qe {

struct CurlLibrary {
    decltype(&::curl_global_init) globalInit = nullptr;
    decltype(&::curl_easy_init) easyInit = nullptr;
    decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&::curl_easy_setopt) easySetopt = nullptr;
    decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&::curl_easy_strerror) easyStrerror = nullptr;
    decltype(&::curl_multi_init) multiInit = nullptr;
    decltype(&::curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&::curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&::curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&::curl_multi_perform) multiPerform = nullptr;
    decltype(&::curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&::curl_url) url = nullptr;
    decltype(&::curl_url_cleanup) urlCleanup = nullptr;
    decltype(&::curl_url_get) urlGet = nullptr;
    decltype(&::curl_url_set) urlSet = nullptr;
    decltype(&::curl_free) free = nullptr;

    // The library with every call found and curl_global_init done, opened on the first call (from
    // any thread) and kept for the process's life; null, logged once, when it cannot be opened.
    static const CurlLibrary* Get();
    // Whether this process has tried to open it yet (start-up checks).
    static bool IsLoaded();
};

}  // namespace qe
