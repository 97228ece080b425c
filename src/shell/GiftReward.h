// What a rewarded video at the Gift placement pays, whichever screen asked for
// it: the advert configuration's amount, never the figure the network reports.
#pragma once

namespace Rillway {

class GiftReward {
public:
    // Pays the first Gift rule's reward in whole coins and prepares the coin-gain
    // dialog with the amount (the caller decides whether it opens). With no Gift
    // rule nothing is paid, and the log says why.
    static void Pay();
};

} // namespace Rillway
