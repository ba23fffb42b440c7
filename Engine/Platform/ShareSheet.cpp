/*
 * Collects the contents of a share and hands them to a share service. The native service calls a
 * static Java helper through JNI on Android and answers false elsewhere, while the recording one
 * stores each request. ShareSheet's setters return the sheet itself, so calls can be chained
 * before Show.
 */
#include "Engine/Platform/ShareSheet.h"

#ifdef QARVEL_ANDROID
#include <SDL.h>
#include <SDL_system.h>
#include <jni.h>

#include "Engine/Core/Log.h"
#endif

namespace qe {

#ifdef QARVEL_ANDROID
namespace {

// The Java side (a static helper in the app's activity package) builds an ACTION_SEND intent and serves the
// file through the app's FileProvider, so no other app gets a raw path into our storage.
bool ShowAndroidShareSheet(const ShareContent& content) {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!env || !activity) return false;
    bool shown = false;
    // A failed lookup returns null and leaves a Java exception pending. The method lookup and the
    // call are then skipped, and the check below clears the exception.
    jclass helper = env->FindClass("org/qarvelgames/minigolf/ShareHelper");
    jmethodID share = helper ? env->GetStaticMethodID(helper, "share",
                                                      "(Landroid/app/Activity;Ljava/lang/String;Ljava/lang/"
                                                      "String;Ljava/lang/String;Ljava/lang/String;)Z")
                             : nullptr;
    if (share) {
        // Only the first file is passed on; without files the helper gets an empty path.
        jstring path = env->NewStringUTF(content.files.empty() ? "" : content.files.front().c_str());
        jstring title = env->NewStringUTF(content.title.c_str());
        jstring subject = env->NewStringUTF(content.subject.c_str());
        jstring text = env->NewStringUTF(content.text.c_str());
        shown = env->CallStaticBooleanMethod(helper, share, activity, path, title, subject, text) == JNI_TRUE;
        env->DeleteLocalRef(path);
        env->DeleteLocalRef(title);
        env->DeleteLocalRef(subject);
        env->DeleteLocalRef(text);
    }
    // Covers both lookups and the call itself. The exception must be cleared before further JNI
    // work, and a result obtained alongside one does not count.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        shown = false;
        Log::Error("Platform", "the share sheet could not be shown");
    }
    if (helper) env->DeleteLocalRef(helper);
    // SDL hands out the activity as a local reference that the caller must delete.
    env->DeleteLocalRef(activity);
    return shown;
}

}  // namespace
#endif

bool NativeShareService::IsAvailable() const {
#ifdef QARVEL_ANDROID
    return true;
#else
    return false;
#endif
}

bool NativeShareService::Show([[maybe_unused]] const ShareContent& content) {
#ifdef QARVEL_ANDROID
    return ShowAndroidShareSheet(content);
#else
    return false;
#endif
}

bool RecordingShareService::Show(const ShareContent& content) {
    // Recorded even when the service is set unavailable, so a refused request can still be
    // inspected.
    shown.push_back(content);
    return available;
}

ShareSheet& ShareSheet::AddFile(const std::string& path) {
    // An empty path is skipped; repeated calls add files, whereas the setters below replace their
    // value.
    if (!path.empty()) content.files.push_back(path);
    return *this;
}

ShareSheet& ShareSheet::SetTitle(const std::string& title) {
    content.title = title;
    return *this;
}

ShareSheet& ShareSheet::SetSubject(const std::string& subject) {
    content.subject = subject;
    return *this;
}

ShareSheet& ShareSheet::SetText(const std::string& text) {
    content.text = text;
    return *this;
}

bool ShareSheet::Show() {
    // The content is kept afterwards, so a second call sends the same share again.
    return service.Show(content);
}

}  // namespace qe
