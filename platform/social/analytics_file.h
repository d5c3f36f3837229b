#pragma once
// The social SDK's desktop stand-in: it records its initialisation, every activation and every
// app event as one JSON object per line in <data folder>/analytics.jsonl, e.g.
//   {"event":"activateApp","time":"2026-12-24T00:12:03.125Z"}
//   {"event":"TestingAppEvent","parameters":{"Time":"...","TestEvent":"Log Event"},"time":"...","value":10.0}
// Initialisation completes in the next drain of the main-thread queue, as a real SDK answers
// later. Without a data folder (or when the file cannot be written) it logs that once and
// records nothing more.

#include "platform/social/social_sdk.h"

#include <vector>

namespace qt {
class Log;
class MainThreadQueue;
} // namespace qt

namespace qt::social {

class AnalyticsFile : public SocialSdk {
  public:
    // `dataDir` empty: nothing is recorded.
    AnalyticsFile(std::string dataDir, MainThreadQueue& mainThread, Log& log);

    bool isInitialized() const override { return ready_; }
    void init(std::function<void()> onInitComplete) override;
    void activateApp() override;
    void logAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const Parameters& parameters) override;

    const std::string& path() const { return path_; }

  private:
    void record(const std::string& event, std::optional<float> value, const Parameters* parameters);
    void complete();

    std::string path_;
    MainThreadQueue& mainThread_;
    Log& log_;
    bool ready_ = false;
    bool initializing_ = false;
    std::vector<std::function<void()>> waiting_; // completion callbacks
};

} // namespace qt::social
