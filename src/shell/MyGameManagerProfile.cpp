// The player profile of the game manager: coins, login days, the highest level,
// the day rollover and the rating-prompt counters, kept in the preference store.
#include "board/ProfileKeys.h"
#include "platform/PreferenceBatch.h"
#include "platform/Services.h"
#include "shell/LocalTimeStamp.h"
#include "shell/MyGameManager.h"
#include "shell/NewBieGuidePanelManager.h"
#include "shell/SecondPagePanelManager.h"

namespace Rillway {

void MyGameManager::LoadProfile()
{
    IPreferenceStore& prefs = Prefs();
    if (prefs.HasKey(ProfileKeys::kLoginDayCount)) {
        _loginDays = prefs.GetInt(ProfileKeys::kLoginDayCount);
    } else {
        _loginDays = 1;
        prefs.SetInt(ProfileKeys::kLoginDayCount, 1);
    }
    RollOverDay();
    UpdateMyMaxLevel(prefs.GetInt(ProfileKeys::kHowManyFixedLevel, 0));
    _isNeverJumpRate = prefs.HasKey(ProfileKeys::kIsNeverJumpRate);
    if (!_isNeverJumpRate) {
        _todayJumpRateCount = prefs.GetInt(ProfileKeys::kTodayJumpRateCount, 0);
        _hasTodayJumpRate = prefs.HasKey(ProfileKeys::kHasTodayJumpRate) && prefs.GetInt(ProfileKeys::kHasTodayJumpRate) == 1;
    }
    if (prefs.HasKey(ProfileKeys::kPlayerCoins)) {
        _playerCoins = prefs.GetInt(ProfileKeys::kPlayerCoins);
    } else {
        _playerCoins = 100;
        prefs.SetInt(ProfileKeys::kPlayerCoins, 100);
    }
}

void MyGameManager::RollOverDay()
{
    IPreferenceStore& prefs = Prefs();
    LocalDate today = Services::Get().date->Today();
    if (!prefs.HasKey(ProfileKeys::kLocalTime)) {
        prefs.SetString(ProfileKeys::kLocalTime, LocalTimeStamp::Format(today));
        return;
    }
    LocalTimeStamp stored = LocalTimeStamp::Parse(prefs.GetString(ProfileKeys::kLocalTime));
    // A value that is not three parts keeps the rollover off while it stays.
    if (!stored.threeParts)
        return;
    // A part that is not a number cannot match today, so it is a new day.
    if (stored.date && *stored.date == today)
        return;
    if (!stored.date)
        Log("LocalTime \"" + prefs.GetString(ProfileKeys::kLocalTime) + "\" is not a date; counting a new day");
    // Saved as one: a kill part-way must not leave the day counted under the old date,
    // to be counted again at the next start.
    PreferenceBatch batch(prefs);
    prefs.DeleteKey(ProfileKeys::kMyChallengeResult);
    ++_loginDays;
    prefs.SetInt(ProfileKeys::kLoginDayCount, _loginDays);
    prefs.SetString(ProfileKeys::kLocalTime, LocalTimeStamp::Format(today));
    prefs.SetInt(ProfileKeys::kTodayJumpRateCount, 0);
    prefs.SetInt(ProfileKeys::kHasTodayJumpRate, 0);
    _isYesterdayNeedJumpRate = prefs.HasKey(ProfileKeys::kIsYesterdayNeedJumpRate) && prefs.GetInt(ProfileKeys::kIsYesterdayNeedJumpRate) == 1;
}

void MyGameManager::UpdateMyMaxLevel(int pLevel)
{
    IPreferenceStore& prefs = Prefs();
    auto* guide = NewBieGuidePanelManager::Instance();
    if (prefs.HasKey(ProfileKeys::kHowManyFixedLevel)) {
        m_currMaxFixedLevel = pLevel;
        prefs.SetInt(ProfileKeys::kHowManyFixedLevel, m_currMaxFixedLevel);
        if (guide) {
            guide->_hasGuidePump = true;
            guide->_hasGuideWater = true;
            guide->_hasGuide4TipsTrans = m_currMaxFixedLevel != 2;
            guide->_hasGuideExplode = m_currMaxFixedLevel != 10;
        }
    } else {
        // A fresh profile starts at level 0 whatever is asked.
        m_currMaxFixedLevel = 0;
        prefs.SetInt(ProfileKeys::kHowManyFixedLevel, 0);
        if (guide) {
            guide->_hasGuidePump = false;
            guide->_hasGuideWater = false;
            guide->_hasGuide4TipsTrans = true;
            guide->_hasGuideExplode = true;
        }
    }
    _isJumpRateOpen = m_currMaxFixedLevel > 15;
}

bool MyGameManager::UpdateMyJumpRateCount()
{
    if (!_isJumpRateOpen || _isNeverJumpRate)
        return false;
    IPreferenceStore& prefs = Prefs();
    ++_todayJumpRateCount;
    prefs.SetInt(ProfileKeys::kTodayJumpRateCount, _todayJumpRateCount);
    if (_todayJumpRateCount < 10) {
        if (!_isYesterdayNeedJumpRate)
            return false;
        _isYesterdayNeedJumpRate = false;
        prefs.SetInt(ProfileKeys::kIsYesterdayNeedJumpRate, 0);
    } else {
        _todayJumpRateCount = 0;
        prefs.SetInt(ProfileKeys::kTodayJumpRateCount, 0);
        if (_hasTodayJumpRate) {
            // A prompt already given today: owe one to a later day.
            prefs.SetInt(ProfileKeys::kIsYesterdayNeedJumpRate, 1);
            return false;
        }
    }
    _hasTodayJumpRate = true;
    prefs.SetInt(ProfileKeys::kHasTodayJumpRate, 1);
    return true;
}

void MyGameManager::ChangePlayerCoins(int changeCount)
{
    _playerCoins += changeCount;
    Prefs().SetInt(ProfileKeys::kPlayerCoins, _playerCoins);
    if (auto* secondPage = SecondPagePanelManager::Instance())
        secondPage->SetCoinTxt(_playerCoins);
}

} // namespace Rillway
