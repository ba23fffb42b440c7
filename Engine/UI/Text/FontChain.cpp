/*
 * Builds the fallback list as plain data: no file is opened or checked here, so a path that does
 * not exist costs nothing until FontLibrary tries it. An entry's position becomes its face index
 * there, and both the entries and the paths inside them are tried in order, so reordering either
 * can change which font draws a letter.
 */
#include "Engine/UI/Text/FontChain.h"

namespace qe {

namespace {

// The folders where distributions put these families, most likely first.
std::vector<std::string> Candidates(const std::vector<std::string>& folders, const std::string& file) {
    std::vector<std::string> paths;
    paths.reserve(folders.size());
    for (const auto& folder : folders)
        paths.push_back(folder + "/" + file);
    return paths;
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const std::vector<std::string>& NotoFolders() {
    static const std::vector<std::string> folders = {
        "/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto",  "/usr/share/fonts/noto",
        "/usr/share/fonts/google-noto",   "/usr/share/fonts/google-noto-vf", "/usr/local/share/fonts/noto",
    };
    return folders;
}

// The stem alone picks the files: "NotoSansThai" yields six regular paths, from
// "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf" on, and six bold ones.
FontFaceEntry Noto(const std::string& name, const std::string& stem) {
    return {name,
            Candidates(NotoFolders(), stem + "-Regular.ttf"),
            Candidates(NotoFolders(), stem + "-Bold.ttf"),
            false,
            {}};
}

}  // namespace

std::vector<FontFaceEntry> DefaultFontChain() {
    std::vector<FontFaceEntry> chain;
    // Must stay first: FontLibrary opens this face at start-up, and the first face that opens sets
    // the least line height of every caption.
    chain.push_back(Noto("Noto Sans", "NotoSans"));
    chain.push_back(Noto("Noto Sans Arabic", "NotoSansArabic"));
    chain.push_back(Noto("Noto Sans Hebrew", "NotoSansHebrew"));
    chain.push_back(Noto("Noto Sans Thai", "NotoSansThai"));
    chain.push_back(
        {"Nanum Gothic",
         {"/usr/share/fonts/truetype/nanum/NanumGothic.ttf", "/usr/share/fonts/nanum/NanumGothic.ttf",
          "/usr/share/fonts/naver-nanum/NanumGothic.ttf", "/usr/share/fonts/TTF/NanumGothic.ttf"},
         {"/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf", "/usr/share/fonts/nanum/NanumGothicBold.ttf",
          "/usr/share/fonts/naver-nanum/NanumGothicBold.ttf", "/usr/share/fonts/TTF/NanumGothicBold.ttf"},
         false,
         {text::Script::Hangul}});
    // With no bold paths, bold text uses the regular file emboldened, and no missing bold is
    // logged.
    chain.push_back({"Droid Sans Fallback",
                     {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
                      "/usr/share/fonts/truetype/droid/DroidSansFallback.ttf",
                      "/usr/share/fonts/droid/DroidSansFallbackFull.ttf",
                      "/usr/share/fonts/google-droid/DroidSansFallbackFull.ttf",
                      "/usr/share/fonts/google-droid-sans-fonts/DroidSansFallbackFull.ttf"},
                     {},
                     false,
                     {}});
    chain.push_back(
        {"DejaVu Sans",
         {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf",
          "/usr/share/fonts/TTF/DejaVuSans.ttf"},
         {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
          "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf"},
         true,
         {}});
    return chain;
}

}  // namespace qe
