#pragma once
// Every button of the game plays "click" first, at the sound manager's volume and pitch 1, when a
// sound manager exists.
#include "Assets/Scripts/ScriptsGlobal/SoundManager.h"

namespace qarvel {

inline void PlayClickSound() {
    if (SoundManager* sounds = SoundManager::instance) {
        sounds->Play("click", sounds->volume, 1.0f);
    }
}

}  // namespace qarvel
