/*
 * Holds one grid cell's data and turns it into a picture. SetData only stores the values, so it
 * has to come before Init, which reads them and shows either the number, stars and a tap handler
 * or the locked background.
 */
#include "shell/LevelsGridCellController.h"

#include "platform/PointerRelay.h"
#include "platform/ViewLookup.h"

#include <string>

namespace Rillway {

void LevelsGridCellController::SetData(int level, int star, bool isNext, CallBack callBack)
{
    m_level = level;
    m_star = star;
    m_isNext = isNext;
    m_callBack = std::move(callBack);
}

void LevelsGridCellController::FindView()
{
    GameObject* cell = gameObject();
    m_bg_Image = ViewLookup::Get<Image>(cell, "bg_Image");
    m_level_Txt = ViewLookup::Get<Text>(cell, "level_Txt");
    // The scene counts stars from 1, so index 0 holds star1 and index 2 holds star3.
    for (std::size_t i = 0; i < m_starsObjList.size(); ++i)
        m_starsObjList[i] = ViewLookup::Object(cell, "star" + std::to_string(i + 1));
}

void LevelsGridCellController::Init()
{
    LifecycleGuard(false);
    // The next level has no stars yet but must still open; a cell with neither stays locked.
    bool playable = m_star > 0 || m_isNext;
    if (m_bg_Image)
        m_bg_Image->gameObject()->SetActive(!playable);
    if (playable) {
        if (m_level_Txt)
            m_level_Txt->SetText(std::to_string(m_level));
        for (int i = 0; i < static_cast<int>(m_starsObjList.size()); ++i)
            if (m_starsObjList[i] && i < m_star)
                m_starsObjList[i]->SetActive(true);
        AttachTap();
    }
    if (m_bg_Image)
        m_bg_Image->SetNativeSize();
}

void LevelsGridCellController::AttachTap()
{
    auto* relay = gameObject()->GetComponent<PointerRelay>();
    // Reusing a relay already on the cell keeps a repeated Init from adding a second one.
    if (!relay)
        relay = gameObject()->AddComponent<PointerRelay>();
    relay->onClick = [this](GameObject*) {
        if (m_callBack)
            m_callBack(m_level);
    };
}

} // namespace Rillway
