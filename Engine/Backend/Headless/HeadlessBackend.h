#pragma once
// No window, no device: a virtual clock of a fixed frame time. It can still draw any frame into an
// offscreen surface and write it as a PNG.
#include <string>

#include "Engine/Core/Image.h"

namespace qe {

class Engine;

class HeadlessBackend {
public:
    HeadlessBackend(Engine& engine, int width, int height, double frameSeconds = 1.0 / 60.0);
    ~HeadlessBackend() = default;

    void RunFrame();
    void RunFrames(int count);
    double FrameSeconds() const { return frameSeconds; }

    Image Capture();
    bool Screenshot(const std::string& pngPath);

private:
    Engine& engine;
    double frameSeconds;
};

}  // namespace qe
