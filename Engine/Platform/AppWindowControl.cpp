/*
 * Passes a request to leave the foreground to the installed handler, or on Android without one to
 * SDL's activity through JNI. Requests are counted even when they fail.
 */
#include "Engine/Platform/AppWindowControl.h"

#include <utility>

#ifdef QARVEL_ANDROID
#include <SDL.h>
#include <SDL_system.h>
#include <jni.h>

#include "Engine/Core/Log.h"
#endif

namespace qe {

#ifdef QARVEL_ANDROID
namespace {

// The activity SDL runs in; moveTaskToBack(true) keeps it alive behind the launcher.
bool MoveTaskToBack() {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!env || !activity) return false;
    bool moved = false;
    jclass cls = env->GetObjectClass(activity);
    jmethodID method = cls ? env->GetMethodID(cls, "moveTaskToBack", "(Z)Z") : nullptr;
    if (method) moved = env->CallBooleanMethod(activity, method, JNI_TRUE) == JNI_TRUE;
    // Both the method lookup and the call can leave a Java exception pending, which would upset
    // later JNI calls.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        moved = false;
        Log::Error("Platform", "moveTaskToBack failed");
    }
    if (cls) env->DeleteLocalRef(cls);
    // SDL returns the activity as a local reference that the caller has to delete.
    env->DeleteLocalRef(activity);
    return moved;
}

}  // namespace
#endif

void AppWindowControl::SetSendToBackgroundHandler(std::function<bool()> handler) {
    sendToBackground = std::move(handler);
}

bool AppWindowControl::SendToBackground() {
    ++requests;
#ifdef QARVEL_ANDROID
    // An installed handler takes precedence on Android too.
    if (!sendToBackground) return MoveTaskToBack();
#endif
    if (!sendToBackground) return false;
    auto handler = sendToBackground;  // the handler may replace itself
    return handler();
}

}  // namespace qe
