#include "Assets/Scripts/ScriptsMain/AdsHelper.h"

namespace qarvel {

void AdsHelper::ShowCounterAdInterstitialOrRewarded() {}

}  // namespace qarvel
