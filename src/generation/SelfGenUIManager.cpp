/*
 * Connects the console's input field and buttons to handlers that hide pieces on the board or turn
 * route pieces into place. Awake finds the controls under the console's object and passes over
 * those that are null. The handlers share one SelfGenConsoleState held by the current game, so
 * each tips press goes on from where the last one stopped, until OnClickSelfGen sets the progress
 * back to the start. The pieces and the route come from RLProxy.
 */
#include "generation/SelfGenUIManager.h"

#include "board/Pump.h"
#include "board/RLProxy.h"
#include "platform/GameContext.h"
#include "platform/Image.h"
#include "platform/TextFields.h"
#include "platform/ViewLookup.h"

#include <algorithm>

namespace Rillway {

// The listeners capture this object's address, so it has to outlive any press of the buttons.
void SelfGenUIManager::Awake()
{
    GameObject* console = gameObject();
    m_emptyIF = ViewLookup::Get<InputField>(console, "emptyInput");
    m_selfGen = ViewLookup::Get<Button>(console, "genButton");
    m_selfBack = ViewLookup::Get<Button>(console, "backButton");
    m_selfClearExtra = ViewLookup::Get<Button>(console, "clearExtraButton");
    m_self4PipesTips = ViewLookup::Get<Button>(console, "tips4Button");
    if (m_emptyIF)
        m_emptyIF->text = std::string(1, '0');
    if (m_selfGen)
        m_selfGen->AddListener([this] { OnClickSelfGen(); });
    // The back button has no action of its own.
    if (m_selfClearExtra)
        m_selfClearExtra->AddListener([this] { OnClickClearExtra(); });
    if (m_self4PipesTips)
        m_self4PipesTips->AddListener([this] { OnClickFourPipesTips(); });
}

SelfGenConsoleState& SelfGenUIManager::State()
{
    return GameContext::Required("the console's state").Part<SelfGenConsoleState>();
}

void SelfGenUIManager::OnClickSelfGen()
{
    SelfGenConsoleState& state = State();
    if (m_emptyIF) {
        // Text that is not a whole number leaves the last count in place.
        if (const std::optional<int> value = WholeNumber<int>(m_emptyIF->text))
            state.m_howManyEmpty = *value;
    }
    state.m_start4TipsIndex = 0;
    state.m_4TipIsReserse = false;
}

void SelfGenUIManager::OnClickClearExtra()
{
    auto* store = RLProxy::Instance();
    if (!store)
        return;
    // Only the images are switched off: the pieces stay in the store, and nothing here switches
    // the images on again.
    for (const auto& cells : store->GetPumpData())
        for (Pump* piece : cells)
            if (piece && !piece->m_isChose)
                for (Image* image : piece->m_Image)
                    image->enabled = false;
}

void SelfGenUIManager::OnClickFourPipesTips()
{
    SelfGenConsoleState& state = State();
    state.m_lengt4Tis = 0;
    auto* store = RLProxy::Instance();
    if (!store || !store->GetTargetPumpData())
        return;
    // The store's own list: reversing it is seen by everyone who reads the route.
    RLProxy::Route& route = *store->GetTargetPumpData();
    if (!state.m_4TipIsReserse) {
        state.m_4TipIsReserse = true;
        std::reverse(route.begin(), route.end());
    }
    int n = static_cast<int>(route.size());
    if (n == 0)
        return;
    // An upper limit for this press, as the loop also stops before the route's last two entries.
    // With n = 8, the first press turns indices 0 to 3; the second gets (8 - 1 - 4) % 4 = 3 but
    // turns only 4 and 5.
    state.m_currLength4Tips = n + 2 - state.m_start4TipsIndex > 6 ? 4 : (n - 1 - state.m_start4TipsIndex) % 4;
    while (state.m_start4TipsIndex < n - 2 && state.m_lengt4Tis < state.m_currLength4Tips) {
        if (Pump* piece = route[static_cast<std::size_t>(state.m_start4TipsIndex)])
            piece->Move2CurrRotateState();
        // A null entry is stepped over but still counts towards the press.
        ++state.m_start4TipsIndex;
        ++state.m_lengt4Tis;
    }
}

} // namespace Rillway
