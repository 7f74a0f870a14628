/*
 * Keeps one ad provider per engine and lets scene components ask it for interstitials. A component
 * call goes through the engine to AdsSystem and on to its current provider, here one that counts
 * and logs the request. InstallAds must run before a component's calls can find the subsystem.
 */
#include "platform/ads/Ads.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"

namespace ms {

void DesktopAdProvider::LoadInterstitial(const std::string& adUnit) {
    ++loads_;
    log_.Write("Ads: load interstitial \"" + adUnit + "\" (desktop: no ads are shown)");
}

void DesktopAdProvider::ShowInterstitial(const std::string& adUnit) {
    ++shows_;
    log_.Write("Ads: show interstitial \"" + adUnit + "\" (desktop: nothing loaded, nothing shown)");
}

AdsSystem::AdsSystem(Engine& engine)
    : Subsystem(engine), provider_(std::make_unique<DesktopAdProvider>(engine.log())) {}

void InterstitialAd::Fields(FieldVisitor& v) { v.Field("adUnit", adUnit); }

// The provider is looked up on each call, so one given to SetProvider later serves the next call.
void InterstitialAd::Load() { engine().Get<AdsSystem>().provider().LoadInterstitial(adUnit); }

void InterstitialAd::Show() { engine().Get<AdsSystem>().provider().ShowInterstitial(adUnit); }

bool InterstitialAd::IsLoaded() const { return engine().Get<AdsSystem>().provider().IsInterstitialLoaded(adUnit); }

void InstallAds(Engine& engine) {
    engine.AddSubsystem<AdsSystem>();
    engine.types().Register<InterstitialAd>("InterstitialAd");
}

}  // namespace ms
