/*
 * Checks that sounds survive the loss of the sound device: their positions run on in silence, and
 * once a device can be opened again the playing ones are handed to it where they have got to. A
 * fake card stands in for the hardware. The audio system gets its devices from a function that the
 * fixture supplies, which returns none while the card is unplugged. Each device writes its play
 * calls into the shared card, so the test can tell which device was given which clip, and from
 * what offset.
 */
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace qt {
namespace {

// A sound card that can be unplugged and plugged back: each opening while it is plugged in gives
// a device that records what it is told to play and reports itself lost once unplugged.
struct Card {
    bool pluggedIn = true;
    // Counts only successful openings and doubles as the id of the device opened last.
    int openings = 0;
    struct Play {
        int device;
        // Kept for comparing identity only; the clip is owned elsewhere.
        const PcmClip* clip;
        float offset;
    };
    std::vector<Play> plays;
};

class CardDevice : public SoundDevice {
  public:
    CardDevice(Card& card, int id) : card_(card), id_(id) {}
    // Reads the shared card, so a device already handed out finds itself lost as soon as the card
    // is unplugged.
    bool connected() const override { return card_.pluggedIn; }
    std::uint32_t takeChannel() override { return ++channels_; }
    void releaseChannel(std::uint32_t) override {}
    void play(std::uint32_t channel, const AudioClip& clip, float offset) override {
        card_.plays.push_back({id_, clip.get(), offset});
        offsets_[channel] = offset;
    }
    void pause(std::uint32_t) override {}
    void configure(std::uint32_t, const Settings&) override {}
    // Reports the offset the sound was started at, so positions stand still on this device and
    // grow only while the output is silent. A channel that was not played makes at() throw.
    bool playing(std::uint32_t channel, float& seconds) const override {
        seconds = offsets_.at(channel);
        return true;
    }
    void placeListener(const Vec3&, const Vec3&, const Vec3&) override {}

  private:
    Card& card_;
    int id_;
    std::uint32_t channels_ = 0;
    std::map<std::uint32_t, float> offsets_;
};

// A minute of silence: far longer than the few seconds the test plays, so neither sound reaches
// its end or wraps.
AudioClip longClip() {
    auto pcm = std::make_shared<PcmClip>();
    pcm->sampleRate = 22050;
    pcm->samples.assign(22050 * 60, 0);
    return pcm;
}

class DeviceReopenTest : public ::testing::Test {
  protected:
    DeviceReopenTest() {
        engine.log.setSink([this](bool, const std::string& line) { lines.push_back(line); });
        // Called for the first opening and again for each later attempt; quiet marks those that
        // should not log a failure, and adding the bool counts them.
        audio = &engine.addSystem<AudioSystem>([this](Log&, bool quiet) -> std::unique_ptr<SoundDevice> {
            quietOpenings += quiet;
            if (!card.pluggedIn) return nullptr;
            return std::make_unique<CardDevice>(card, ++card.openings);
        });
        music = engine.createObject("music")->add<AudioSource>();
        music->setClip(clip);
        music->loop = true;
        roar = engine.createObject("roar")->add<AudioSource>();
        roar->setClip(clip);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.runFrame(0.1);
    }
    int linesWith(const std::string& text) const {
        return int(std::count_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }

    // Declared before the engine, so that they outlive it: its devices hold a reference to the
    // card and its log sink writes to lines.
    Card card;
    int quietOpenings = 0;
    std::vector<std::string> lines;
    Engine engine;
    AudioSystem* audio = nullptr;
    AudioClip clip = longClip();
    AudioSource* music = nullptr;
    AudioSource* roar = nullptr;
};

TEST_F(DeviceReopenTest, ALostDeviceIsOpenedAgainOnceBackAndTheSoundsCarryOnOnIt) {
    ASSERT_TRUE(audio->hasDevice());
    music->play();
    roar->play();
    frames(1);
    // Both sounds go to the first device within one frame.
    ASSERT_EQ(card.plays.size(), 2u);

    card.pluggedIn = false;
    frames(30); // three seconds unplugged: silent, the sounds' clocks running on
    EXPECT_FALSE(audio->hasDevice());
    EXPECT_EQ(linesWith("was lost"), 1);
    EXPECT_GE(quietOpenings, 2) << "tried again while it was away, without a line each time";
    EXPECT_EQ(lines.size(), 1u) << lines.back();
    EXPECT_TRUE(music->isPlaying());
    roar->pause(); // paused while silent: it keeps its place
    const float roarPausedAt = roar->time();
    const float playedSilently = music->time();
    EXPECT_GT(playedSilently, 2.5f);
    const std::size_t playsBefore = card.plays.size();

    card.pluggedIn = true;
    // 1.1 s, so the next attempt has to come within about a second of the card's return.
    frames(11);
    ASSERT_TRUE(audio->hasDevice());
    EXPECT_EQ(linesWith("the sound device is back"), 1);
    ASSERT_EQ(card.plays.size(), playsBefore + 1) << "only the playing sound goes on the new device";
    const Card::Play& resumed = card.plays.back();
    EXPECT_EQ(resumed.device, card.openings);
    EXPECT_EQ(resumed.clip, clip.get());
    // Not an exact match, because the music played on silently for some frames before the device
    // was reopened.
    EXPECT_GE(resumed.offset, playedSilently) << "from where it had got to, not from the start";
    EXPECT_TRUE(roar->isPaused());

    roar->unPause();
    frames(1);
    EXPECT_EQ(card.plays.back().device, card.openings);
    // Exact, because the paused position must not move: not during the silence after the pause,
    // and not on the new device.
    EXPECT_EQ(card.plays.back().offset, roarPausedAt);
    EXPECT_GT(roarPausedAt, 2.5f);
}

} // namespace
} // namespace qt
