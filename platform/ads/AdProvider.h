#pragma once
// Where interstitial ads come from. A phone build plugs in its advertising SDK here; the desktop provider
// logs each request and shows nothing, so desktops and tests never wait on an ad.

#include <string>

namespace ms {

class Log;

class AdProvider {
public:
    virtual ~AdProvider() = default;
    /// Starts loading an interstitial for the ad unit; the SDK reports readiness on its own time.
    virtual void LoadInterstitial(const std::string& adUnit) = 0;
    /// Shows the interstitial if one is loaded; otherwise nothing happens.
    virtual void ShowInterstitial(const std::string& adUnit) = 0;
    virtual bool IsInterstitialLoaded(const std::string& adUnit) const = 0;
};

/// Logs "Ads: load interstitial <unit> (desktop: no ads are shown)" and the like; never has an ad.
class DesktopAdProvider final : public AdProvider {
public:
    explicit DesktopAdProvider(Log& log) : log_(log) {}
    void LoadInterstitial(const std::string& adUnit) override;
    void ShowInterstitial(const std::string& adUnit) override;
    bool IsInterstitialLoaded(const std::string&) const override { return false; }
    int loadRequests() const { return loads_; }
    int showRequests() const { return shows_; }

private:
    Log& log_;
    int loads_ = 0;
    int shows_ = 0;
};

}  // namespace ms
