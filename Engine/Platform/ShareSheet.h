#pragma once
// The platform's native share sheet: a file, a title, a subject and a text, shown to the player.
// Desktop systems have none (Show answers false); Android opens its share chooser.
#include <string>
#include <vector>

namespace qe {

struct ShareContent {
    std::vector<std::string> files;
    std::string title;
    std::string subject;
    std::string text;
};

class ShareService {
public:
    virtual ~ShareService() = default;
    virtual bool IsAvailable() const = 0;
    // True when the sheet was shown.
    virtual bool Show(const ShareContent& content) = 0;
};

// The operating system's sheet: only in the Android build.
class NativeShareService final : public ShareService {
public:
    bool IsAvailable() const override;
    bool Show(const ShareContent& content) override;
};

// Shows nothing; keeps every request, and answers as set with SetAvailable (false at first, like a desktop).
class RecordingShareService final : public ShareService {
public:
    bool IsAvailable() const override { return available; }
    bool Show(const ShareContent& content) override;
    void SetAvailable(bool value) { available = value; }
    const std::vector<ShareContent>& Shown() const { return shown; }

private:
    bool available = false;
    std::vector<ShareContent> shown;
};

// Collects one share and shows it through a service.
class ShareSheet {
public:
    explicit ShareSheet(ShareService& target) : service(target) {}

    ShareSheet& AddFile(const std::string& path);
    ShareSheet& SetTitle(const std::string& title);
    ShareSheet& SetSubject(const std::string& subject);
    ShareSheet& SetText(const std::string& text);
    const ShareContent& Content() const { return content; }
    // False when the platform has no share sheet or it could not be shown.
    bool Show();

private:
    ShareService& service;
    ShareContent content;
};

}  // namespace qe
