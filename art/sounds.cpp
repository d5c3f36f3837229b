/*
 * Synthesises the game's effects, music and ambience from noise, oscillators and filters. Each
 * public function builds a Signal, shapes it and returns it through finish, which sets the peak
 * level. Noise seeds are fixed, so repeated calls give the same samples. Oscillators and noise
 * sources step forward on every call, so simultaneous tones need separate oscillators.
 */
#include "art/sounds.h"

#include "art/synth.h"

#include <cmath>

namespace qt::art {

namespace {

constexpr int kRate = 44100;
constexpr int kAmbientRate = 22050;

// A hard metallic click: a burst of filtered noise with a few inharmonic rings.
Signal click(float seconds, float pitch, std::uint64_t seed) {
    Signal s(seconds, kRate);
    Noise noise(seed);
    Oscillator a(kRate), b(kRate), c(kRate);
    s.add(0, seconds, [&](float t) {
        const float ring = 0.5f * a.sine(pitch) + 0.3f * b.sine(pitch * 1.63f) + 0.2f * c.sine(pitch * 2.71f);
        // The noise fades with a 4 ms time constant and the ring with 25 ms, so the strike is
        // noisy and the pitch is heard after it.
        return noise() * envelope(t, 0.0005f, 0.004f) + ring * envelope(t, 0.0005f, 0.025f) * 0.6f;
    });
    s.highPass(400);
    return s;
}

// Metal sliding on metal.
Signal scrape(float seconds, float centre, std::uint64_t seed) {
    Signal s(seconds, kRate);
    Noise noise(seed);
    s.add(0, seconds, [&](float t) {
        // The squared half sine is zero at both ends, so the scrape swells and dies without a
        // click.
        const float shape = std::sin(3.14159265f * t / seconds);
        return noise() * shape * shape;
    });
    s.bandPass(centre, 3);
    return s;
}

// A creature's voice: a gliding sawtooth through mouth formants, with breath.
Signal voice(float seconds, float (*pitch)(float t), float (*loudness)(float t), std::uint64_t seed) {
    Signal s(seconds, kRate);
    Oscillator osc(kRate), osc2(kRate), wobble(kRate);
    Noise noise(seed);
    s.add(0, seconds, [&](float t) {
        // Vibrato of 3% at 6.5 Hz: a 100 Hz pitch swings between 97 and 103 Hz.
        const float f = pitch(t) * (1 + 0.03f * wobble.sine(6.5f));
        return (osc.saw(f) + 0.6f * osc2.saw(f * 1.503f) + 0.5f * noise()) * loudness(t);
    });
    // Filters work in place, so each formant needs its own copy of the raw voice. Running the
    // three in series would leave little, as each would remove the others' bands.
    Signal low = s, mid = s, high = s;
    low.bandPass(420, 2.5f);
    mid.bandPass(950, 3);
    high.bandPass(2300, 4);
    Signal out(seconds, kRate);
    out.mix(low, 0, 1.0f);
    out.mix(mid, 0, 0.8f);
    out.mix(high, 0, 0.35f);
    // Clipping with a drive of 3 lifts quiet parts nearly threefold while peaks flatten below 1,
    // which adds roughness.
    out.softClip(3);
    return out;
}

// A heavy body meeting the ground.
void thud(Signal& s, float at, float weight, std::uint64_t seed) {
    Noise noise(seed);
    Oscillator low(kRate);
    Signal t(0.9f, kRate);
    t.add(0, 0.9f, [&](float x) {
        // Here x counts from the impact, not from the start of s. The tone sinks from 55 Hz to 37
        // Hz over the 0.9 s.
        return low.sine(55 - 20 * x) * envelope(x, 0.003f, 0.18f) +
               0.6f * noise() * envelope(x, 0.002f, 0.07f);
    });
    t.lowPass([](float) { return 500.0f; });
    s.mix(t, at, weight);
}

} // namespace

PcmClip rifleShot() {
    Signal s(2.2f, kRate);
    Noise noise(1);
    Oscillator body(kRate);
    // The supersonic crack, then the muzzle blast.
    Signal crack(0.02f, kRate);
    crack.add(0, 0.02f, [&](float t) { return noise() * envelope(t, 0.0002f, 0.003f); });
    crack.highPass(2000);
    Signal blast(0.8f, kRate);
    blast.add(0, 0.8f, [&](float t) {
        return noise() * envelope(t, 0.001f, 0.09f) + body.sine(80 - 30 * t) * envelope(t, 0.002f, 0.12f);
    });
    // The cutoff falls from 2800 Hz towards 200 Hz, passing about 1160 Hz after 0.05 s, so the
    // blast darkens as it fades.
    blast.lowPass([](float t) { return 200 + 2600 * std::exp(-t / 0.05f); });
    s.mix(crack, 0, 1.2f);
    s.mix(blast, 0.002f, 1.0f);
    // The valley answers.
    Signal tail = s;
    // The tail was copied before any echo was mixed in, so the three echoes below repeat the dry
    // shot and not one another.
    tail.lowPass([](float) { return 900.0f; });
    s.mix(tail, 0.38f, 0.22f);
    s.mix(tail, 0.8f, 0.12f);
    s.mix(tail, 1.25f, 0.06f);
    s.softClip(1.5f);
    return s.finish(0.95f);
}

PcmClip boltStart() {
    Signal s(0.4f, kRate);
    s.mix(click(0.1f, 2100, 2), 0, 1.0f);       // handle lifts
    // The scrape runs from 0.09 s to 0.25 s, just ahead of the click at 0.26 s.
    s.mix(scrape(0.16f, 3200, 3), 0.09f, 0.5f); // bolt drawn back
    s.mix(click(0.08f, 2600, 4), 0.26f, 0.7f);  // stops at the rear
    return s.finish(0.8f);
}

PcmClip boltEnd() {
    Signal s(0.35f, kRate);
    s.mix(scrape(0.14f, 2800, 5), 0, 0.5f);    // pushed home
    // Starts 0.01 s before the scrape ends, leaving no gap between sliding and locking.
    s.mix(click(0.12f, 1500, 6), 0.13f, 1.0f); // locks
    s.mix(click(0.06f, 2300, 7), 0.21f, 0.4f);
    return s.finish(0.8f);
}

PcmClip reloadStart() {
    Signal s(0.45f, kRate);
    s.mix(click(0.08f, 1800, 8), 0, 0.8f);      // catch pressed
    s.mix(scrape(0.22f, 1400, 9), 0.06f, 0.6f); // magazine slides out
    return s.finish(0.8f);
}

PcmClip reloadEnd() {
    Signal s(0.4f, kRate);
    s.mix(scrape(0.12f, 1200, 10), 0, 0.4f);
    Signal thunk = click(0.15f, 700, 11);
    // Takes the edge off the noise, while the ring's partials at 700, 1141 and 1897 Hz lie below
    // the cutoff and largely survive.
    thunk.lowPass([](float) { return 2500.0f; });
    s.mix(thunk, 0.1f, 1.0f);
    s.mix(click(0.06f, 2400, 12), 0.16f, 0.6f);
    return s.finish(0.8f);
}

PcmClip caseImpact(int variant) {
    Signal s(0.5f, kRate);
    // Variant 2 rings at 5000 Hz and bounces at 0.15 s and 0.25 s. Its last 0.2 s tink ends at
    // 0.45 s, inside the buffer; much larger variants would lose bounces off the end.
    const float pitch = 4100 + 450 * float(variant);
    // Brass rings high and short, and bounces twice.
    const float bounces[3][2] = {
        {0, 1.0f}, {0.11f + 0.02f * float(variant), 0.45f}, {0.19f + 0.03f * float(variant), 0.2f}};
    for (int i = 0; i < 3; ++i) {
        Oscillator a(kRate), b(kRate), c(kRate);
        Signal tink(0.2f, kRate);
        tink.add(0, 0.2f, [&](float t) {
            return (0.5f * a.sine(pitch) + 0.35f * b.sine(pitch * 1.59f) + 0.25f * c.sine(pitch * 2.23f)) *
                   envelope(t, 0.0003f, 0.035f);
        });
        s.mix(tink, bounces[i][0], bounces[i][1]);
    }
    return s.finish(0.6f);
}

PcmClip bulletHitBody() {
    Signal s(0.35f, kRate);
    Noise noise(13);
    Oscillator low(kRate);
    s.add(0, 0.35f, [&](float t) {
        // The tone drops from 130 Hz to 109 Hz and outlasts the noise, giving a dull thump under
        // the slap.
        return noise() * envelope(t, 0.001f, 0.03f) + low.sine(130 - 60 * t) * envelope(t, 0.002f, 0.06f);
    });
    s.lowPass([](float t) { return 300 + 1800 * std::exp(-t / 0.02f); });
    return s.finish(0.9f);
}

PcmClip bulletHitGround() {
    Signal s(0.6f, kRate);
    Noise noise(14);
    s.add(0, 0.6f, [&](float t) {
        // A thump, then grit settling.
        const float grit = noise() > 0.93f ? noise() * envelope(t, 0.02f, 0.15f) : 0.0f;
        // About 3.5% of the uniform draws pass the 0.93 test. A passing sample takes a fresh draw
        // for its level, so grains come in both signs.
        return noise() * envelope(t, 0.001f, 0.04f) + grit;
    });
    s.lowPass([](float t) { return 800 + 3000 * std::exp(-t / 0.03f); });
    return s.finish(0.8f);
}

PcmClip dinoRoar() {
    // Pitch starts at 85 Hz, reaches about 128 Hz at 0.8 s and sinks to about 50 Hz by the end.
    // The lambdas must not capture, since voice takes plain function pointers.
    Signal s = voice(
        2.3f, [](float t) { return 85 + 55 * std::sin(3.14159265f * std::min(t / 1.6f, 1.0f)) - 15 * t; },
        [](float t) { return envelope(t, 0.25f, 0.9f); }, 15);
    s.echo(0.21f, 0.25f, 0.5f);
    return s.finish(0.9f);
}

PcmClip dinoDeath() {
    Signal s = voice(
        2.0f, [](float t) { return 120 * std::exp(-t / 1.2f) + 40; },
        [](float t) { return envelope(t, 0.05f, 0.5f); }, 16);
    // The thud would last until 2.05 s; mix drops what passes the 2 s buffer, by then under 1% of
    // its level.
    thud(s, 1.15f, 0.9f, 17);
    return s.finish(0.9f);
}

PcmClip bigDinoDeath() {
    Signal s = voice(
        3.0f, [](float t) { return 90 * std::exp(-t / 1.5f) + 30; },
        [](float t) { return envelope(t, 0.1f, 0.9f); }, 18);
    thud(s, 1.6f, 1.4f, 19);
    thud(s, 1.85f, 0.6f, 20);
    // Comes after both thuds so that they echo along with the voice.
    s.echo(0.3f, 0.3f, 0.6f);
    return s.finish(0.95f);
}

PcmClip buttonClick() {
    Signal s(0.06f, kRate);
    Oscillator tone(kRate);
    Noise noise(21);
    s.add(0, 0.06f, [&](float t) {
        return tone.sine(1900) * envelope(t, 0.0005f, 0.012f) + 0.4f * noise() * envelope(t, 0.0002f, 0.002f);
    });
    return s.finish(0.6f);
}

PcmClip gameOverMusic() {
    // A slow falling figure in A minor over a soft pad, ending on the tonic.
    const float length = 7.5f;
    Signal s(length, kRate);
    const struct {
        float at, hz, hold;
    } melody[] = {{0.0f, 659.3f, 0.9f}, {0.9f, 587.3f, 0.9f}, {1.8f, 523.3f, 0.9f}, {2.7f, 493.9f, 0.9f},
                  {3.6f, 440.0f, 1.4f}, {5.0f, 329.6f, 0.5f}, {5.5f, 440.0f, 2.0f}};
    for (const auto& n : melody) {
        Oscillator a(kRate), b(kRate);
        const float hold = n.hold;
        // Each note is generated for a second beyond its hold, fading with a 0.2 s time constant,
        // so it rings into the next one.
        s.add(n.at, hold + 1.0f, [&, hold](float t) {
            return (a.sine(n.hz) + 0.3f * b.sine(n.hz * 2.0f)) * envelope(t, 0.01f, 0.6f) *
                   (t < hold ? 1.0f : std::exp(-(t - hold) / 0.2f));
        });
    }
    const float chords[2][3] = {{220.0f, 261.6f, 329.6f}, {174.6f, 220.0f, 261.6f}};
    for (int c = 0; c < 2; ++c) {
        Signal pad(4.0f, kRate);
        for (float hz : chords[c]) {
            Oscillator a(kRate), b(kRate);
            pad.add(0, 4.0f, [&](float t) {
                // The second saw is 0.4% sharp, so a 220 Hz pair beats slowly, a little under once
                // a second.
                return (a.saw(hz) + b.saw(hz * 1.004f)) * std::sin(3.14159265f * t / 4.0f) * 0.12f;
            });
        }
        pad.lowPass([](float) { return 900.0f; });
        // The second chord enters at 3.5 s while the first fades out until 4 s, and it ends at 7.5
        // s with the buffer.
        s.mix(pad, c == 0 ? 0.0f : 3.5f, 1.0f);
    }
    s.echo(0.33f, 0.3f, 0.5f);
    return s.finish(0.7f);
}

PcmClip ambience() {
    // Wind in the grass, rising and falling, and now and then a bird far off.
    const float length = 12.5f;
    Signal s(length, kAmbientRate);
    Noise noise(22);
    s.add(0, length,
          [&](float t) { return noise() * (0.65f + 0.35f * std::sin(t * 0.5f + std::sin(t * 1.3f))); });
    // The sum can dip to 350 - 370 = -20 Hz; lowPass holds the cutoff at 10 Hz or above.
    s.lowPass([](float t) { return 350 + 250 * std::sin(t * 0.7f) + 120 * std::sin(t * 1.9f + 1); });
    s.lowPass([](float) { return 1200.0f; });
    for (float at : {1.3f, 1.45f, 5.8f, 6.0f, 6.15f, 9.7f}) {
        Oscillator chirp(kAmbientRate);
        Signal bird(0.12f, kAmbientRate);
        bird.add(0, 0.12f,
                 [&](float t) { return chirp.sine(2600 + 9000 * t) * std::sin(3.14159265f * t / 0.12f); });
        s.mix(bird, at, 0.05f);
    }
    // Shortens the clip from 12.5 s to 12 s. The birds all fall outside the blended half seconds,
    // so none is doubled or cut.
    s.makeLoop(0.5f);
    return s.finish(0.5f);
}

} // namespace qt::art
