// The daily coin button of the main menu: shown at every start, it pays a coin gift
// once per calendar day.
#pragma once

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

#include <string>

namespace Rillway {

class earnDaily : public ComponentOf<earnDaily> {
public:
    static constexpr const char* kClassName = "earnDaily";
    // One lightning hint's worth.
    static constexpr int kGiftCoins = 25;

    // {"buttonEarn": path of the button below this object}
    void Configure(const Json& settings) override;
    // Records the day, shows the button and binds its press.
    void Start() override;
    void OnClickBut(int newDay);
    // The press: the day's gift, unless it has been taken today.
    void ClaimGift();

    GameObject* buttonEarn = nullptr;

private:
    // Today as yyyymmdd, so a month later the same day of the month is a new day.
    static int TodayStamp();
    void ShowClaimable(bool pClaimable);
    std::string m_buttonPath = "earnBut";
};

} // namespace Rillway
