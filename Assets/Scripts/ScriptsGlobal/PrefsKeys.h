#pragma once
// Every key the game keeps in the preference store, spelled once.
namespace qarvel::PrefsKeys {

inline constexpr const char* LvlsPrefs = "LvlsPrefs";                      // string: the progress string
inline constexpr const char* LevelsTraining = "LevelsTraining";            // string: "true" / "false"
inline constexpr const char* StarsEndlessCounter = "StarsEndlessCounter";  // int: endless courses finished
inline constexpr const char* SoundVolume = "SoundVolume";                  // float: 0..1, 0.7 when absent
inline constexpr const char* PlayerConsent = "PlayerConsent";              // string: "true" / "false"
inline constexpr const char* PlayerAge = "PlayerAge";                      // int
inline constexpr const char* PanelGenderAndAge = "PanelGenderAndAge";      // int 1: the age question answered
inline constexpr const char* RateApp = "RateApp";                          // int 1: went to rate
inline constexpr const char* RateAppFeedback = "RateAppFeedback";          // int 1: chose to send feedback
inline constexpr const char* HouseAdsFirstStart = "HouseAdsFirstStart";    // int 1: started before

}  // namespace qarvel::PrefsKeys
