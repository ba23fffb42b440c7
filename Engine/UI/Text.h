#pragma once
// A caption drawn through the shared text renderer: UTF-8 with line feeds, wrapped inside the
// element's width, placed by one of nine alignments, optionally shrunk to fit its rectangle. Sizes are
// in canvas units, so captions keep their proportions on every screen and stay sharp because they are
// rendered at the pixel size they are shown at.
//
// The picture is rendered once in white and tinted when drawn, so colour changes and fades never
// render again; only a new text, size, weight, wrapping width, alignment or outline width does. An
// enabled Outline on the same object adds a stroke of its width and colour around the letters.
// Right-to-left captions are expected in the order they are to appear, left to right.
#include <memory>
#include <string>

#include "Engine/UI/Graphic.h"
#include "Engine/UI/Text/TextStyle.h"
#include "Engine/UI/UIGeometry.h"

namespace qe {

struct Image;
class Texture;

class Text : public Graphic {
public:
    Text();

    std::string text;
    float fontSize = 40;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1;
    // Chooses the largest size from minSize to maxSize at which the caption fits its rectangle.
    bool bestFit = false;
    float minSize = 10;
    float maxSize = 40;

    void Draw(UIDrawContext& context) override;
    bool AppendStamp(std::vector<std::uint64_t>& stamp) const override;

    // Brings the pictures up to date for drawing in this space.
    void Prepare(UIResources& resources, const UISpace& space);
    // The unwrapped caption's size in canvas units, for layouts.
    Vector2 PreferredSize(UIResources& resources, float canvasScale);

    // How many times a new picture was needed: the measure of redrawing.
    int Redraws() const { return redraws; }
    // The pixel size of the letters last prepared (after best fit); 0 before.
    int PixelSize() const { return key.px; }

private:
    struct PictureKey {
        std::string text;
        int px = 0;
        bool bold = false;
        int wrapPx = 0;
        TextAlign align = TextAlign::Center;
        float lineSpacing = 1;
        int outlinePx = 0;
        bool operator==(const PictureKey&) const = default;
    };
    struct FitKey {
        std::string text;
        bool bold = false;
        int widthPx = 0, heightPx = 0, minPx = 0, maxPx = 0;
        float lineSpacing = 1;
        bool operator==(const FitKey&) const = default;
    };
    struct MeasureKey {
        std::string text;
        int px = 0;
        bool bold = false;
        float lineSpacing = 1;
        bool operator==(const MeasureKey&) const = default;
    };

    int FittedPixelSize(UIResources& resources, int widthPx, int heightPx, float canvasScale);

    PictureKey key;
    int outlinePad = 0;
    std::shared_ptr<const Image> fillPicture, outlinePicture;
    std::shared_ptr<Texture> fillTexture, outlineTexture;
    FitKey fitKey;
    int fitPx = 0;
    MeasureKey measureKey;
    Vector2 measured{};
    int redraws = 0;
};

// The style the interface renders captions in: white letters (tinted when drawn), white stroke.
TextStyle CaptionStyle(int px, bool bold, TextAlign align, int wrapPx, float lineSpacing, int outlinePx);

}  // namespace qe
