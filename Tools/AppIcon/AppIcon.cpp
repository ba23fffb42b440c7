// app_icon DIR: writes the game's icon as DIR/hicolor/NxN/apps/qarvel.png at every usual menu size,
// drawn by the game's own art code so the icon always matches the game.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Engine/Render/Procedural/Sprites.h"
#include "Tools/Common/PngFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: app_icon DIR\n", stderr);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    for (int px : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string size = std::to_string(px) + "x" + std::to_string(px);
        const std::filesystem::path dir = root / "hicolor" / size / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::filesystem::path file = dir / "qarvel.png";
        if (ec || !qarvel::SavePng(qe::Procedural::MakeAppIcon(px), file.string())) {
            std::fprintf(stderr, "app_icon: cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}
