/*
 * Carries a press into the next scene through a static count and a static flag. CounterIncrease
 * advances the count and raises the flag; Start clears the flag and opens the panels whose count
 * matches. Without the flag, a scene loaded without a press could open the same panel again.
 */
#include "Assets/Scripts/ScriptsMain/CountersEvents.h"

#include "Assets/Scripts/ScriptsGlobal/GlobalStaticVariables.h"
#include "Assets/Scripts/ScriptsGlobal/PrefsKeys.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Storage/PlayerPrefs.h"

namespace qarvel {

void CountersEvents::Start() {
    if (GlobalStaticVariables::countersEventsDoEvent) {
        GlobalStaticVariables::countersEventsDoEvent = false;
        DoEvent();
    }
}

void CountersEvents::CounterIncrease() {
    int& count = GlobalStaticVariables::countersEventsCounter;
    count += 1;
    // With a maximum of 10 the count runs from 0 to 9, and the tenth press returns it to 0.
    if (count >= countersEventsCounterMax) {
        count = 0;
    }
    GlobalStaticVariables::countersEventsDoEvent = true;
}

void CountersEvents::DoEvent() {
    const int count = GlobalStaticVariables::countersEventsCounter;
    if (showCounterPanelRateAppObj == count && !engine().prefs().HasKey(PrefsKeys::RateApp)) {
        ShowCounterPanelRateAppObj();
    }
    if (showCounterPanelShareObj == count) {
        ShowCounterPanelShareObj();
    }
}

void CountersEvents::ShowCounterPanelRateAppObj() {
    if (panelRateAppObj) {
        panelRateAppObj->SetActive(true);
    }
}

void CountersEvents::ShowCounterPanelShareObj() {
    if (panelShareObj) {
        panelShareObj->SetActive(true);
    }
}

}  // namespace qarvel
