#pragma once
// The ads module: one provider for the whole game and the interstitial component that scenes carry.

#include <memory>
#include <string>

#include "platform/ads/AdProvider.h"
#include "platform/core/Component.h"
#include "platform/core/Subsystem.h"

namespace ms {

/// Holds the provider; the desktop provider unless the platform layer installs another.
class AdsSystem final : public Subsystem {
public:
    explicit AdsSystem(Engine& engine);
    AdProvider& provider() { return *provider_; }
    void SetProvider(std::unique_ptr<AdProvider> provider) { provider_ = std::move(provider); }

private:
    std::unique_ptr<AdProvider> provider_;
};

/// An interstitial ad slot of a scene: load, then show.
class InterstitialAd final : public Component {
public:
    /// The ad unit as the advertising account names it; a setting of the scene.
    std::string adUnit = "interstitial";

    void Fields(FieldVisitor& v) override;
    void Load();
    void Show();
    bool IsLoaded() const;
};

void InstallAds(Engine& engine);

}  // namespace ms
