#pragma once
// Draws the local network's ads with plain SDL shapes and caller-supplied text textures.
#include <string>

#include "Engine/Ads/AdLayout.h"
#include "Engine/Ads/AdNetwork.h"

namespace qe::Ads {

void PaintBanner(SDL_Renderer* renderer, const PixelRect& rect, const std::string& text,
                 const AdNetwork::LabelSource& label);

void PaintFullScreenAd(SDL_Renderer* renderer, const FullScreenAdLayout& layout, const std::string& title,
                       const std::string& countdown, bool closeActive, const AdNetwork::LabelSource& label);

}  // namespace qe::Ads
