#pragma once
// Requests an interstitial ad when its scene starts: load, then show at once. Whether one appears is the
// advertising SDK's business.

#include "platform/ads/Ads.h"
#include "platform/core/Behaviour.h"

namespace ms::match {

class AdShower : public Behaviour {
public:
    Ref<InterstitialAd> adExample;

    void Fields(FieldVisitor& v) override;
    void Start() override;
};

}  // namespace ms::match
