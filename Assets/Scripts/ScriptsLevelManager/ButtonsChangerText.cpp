/*
 * Each enable overwrites the label's current text with the stored caption.
 */
#include "Assets/Scripts/ScriptsLevelManager/ButtonsChangerText.h"

#include "Engine/UI/Text.h"

namespace qarvel {

void ButtonsChangerText::OnEnable() {
    if (m_text) m_text->text = m_textStr;
}

}  // namespace qarvel
