// One cell of the chapter grid: a level number with up to three stars, or a locked cell.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/IManagerHandler.h"
#include "platform/Image.h"
#include "platform/Text.h"

#include <array>
#include <functional>

namespace Rillway {

class LevelsGridCellController : public ComponentOf<LevelsGridCellController>, public ManagerHandler {
public:
    static constexpr const char* kClassName = "LevelsGridCellController";
    using CallBack = std::function<void(int)>;

    void SetData(int level, int star, bool isNext, CallBack callBack);
    // Shows the cell for its data.
    void Init() override;
    void FindView() override;
    void AddEventListener() override {}
    void Dispose() override {}

    Image* m_bg_Image = nullptr;
    Text* m_level_Txt = nullptr;
    std::array<GameObject*, 3> m_starsObjList{};
    int m_level = 0;
    int m_star = 0;
    CallBack m_callBack;
    bool m_isNext = false;

private:
    // The cell answers taps through the pointer relay, which replaces any earlier handler.
    void AttachTap();
};

} // namespace Rillway
