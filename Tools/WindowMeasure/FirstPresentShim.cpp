// Preloaded into a program that cannot say when its first frame reached the screen: reports the
// first SDL_RenderPresent or SDL_GL_SwapWindow as "first-present-ns N" (the monotonic clock) on
// the standard output, then stays out of the way.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace {

bool reported = false;

void Report() {
    if (reported) return;
    reported = true;
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    char line[64];
    const int n = std::snprintf(line, sizeof line, "first-present-ns %lld\n",
                                static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
    if (n > 0 && write(STDOUT_FILENO, line, static_cast<size_t>(n)) < 0) return;
}

template <typename F>
F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

void SDL_RenderPresent(void* renderer) {
    static auto next = Next<void (*)(void*)>("SDL_RenderPresent");
    if (next) next(renderer);
    Report();
}

void SDL_GL_SwapWindow(void* window) {
    static auto next = Next<void (*)(void*)>("SDL_GL_SwapWindow");
    if (next) next(window);
    Report();
}

}  // extern "C"
