// make_sounds: synthesises every sound group and music playlist of the game and writes them, as
// 48 kHz OGG Vorbis, to content/audio/ together with sound-groups.json and playlists.json.
//
// Everything is built here from oscillators, envelopes, filters and a small reverb; nothing is
// sampled. The output is deterministic: noise comes from fixed seeds, never from the clock.
// After writing, every file is decoded back and checked: peak below -1 dBFS, no DC offset, quiet
// ends on effects, music clips of whole bars, and loop joins (loop to itself, intro to loop) whose
// sample-to-sample jump is below 99 % of the clip's own steps. A busy moment of the match
// (music, landing, perfect landing, coin, tap at once) is mixed to check it stays below 0 dBFS.
//
// Build and run from the repository root:
//   cmake -S tools/content -B build/content-tools -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build/content-tools -j4
//   build/content-tools/make_sounds            renders, writes content/audio/, checks it
//   build/content-tools/make_sounds --check    only decodes and checks the files there
//   --out DIR                                  writes or checks another folder
// The game's own build also builds it when configured with -DPILLARHOP_CONTENT_TOOLS=ON.
// Needs libvorbis-dev (installed by scripts/setup).

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

namespace {

// The rate is written in two types: the integer goes to the encoder and to the check on decoded
// files, the double to the arithmetic. Both have to change together, and so do the lengths given
// directly in samples, such as the reverb lines, kLead and samplesPerBeat.
constexpr int kRate = 48000;
constexpr double kRateD = 48000.0;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Mono = std::vector<double>;

// Both sides are kept equally long: the encoder takes its length from the first channel and reads
// that many samples from the other.
struct Stereo {
    Mono left;
    Mono right;
};

// Rounds to the nearest sample. A negative time becomes 0 first, since a negative number cast to
// an unsigned size would turn into a huge one. 0.055 seconds gives 2640 samples.
std::size_t Samples(double seconds) {
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kRateD));
}

double Time(std::size_t index) {
    return static_cast<double>(index) / kRateD;
}

// Equal temperament from note 69 at 440 Hz: twelve notes up double the pitch, so 81 gives 880 Hz
// and 60 gives about 261.6 Hz.
double MidiHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Amplitude decibels, 20 for a factor of ten: -12 dB gives about 0.251 and -50 dB about 0.0032.
double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

// A gain of 1e-10 or less gives a fixed -200 dB, so silence prints as a number instead of minus
// infinity.
double GainToDb(double gain) {
    return gain > 1e-10 ? 20.0 * std::log10(gain) : -200.0;
}

// A raised-cosine rise over `length` seconds: no click at a note's start.
double Rise(double t, double length) {
    // The cosine runs through half a turn, so the curve leaves 0 and meets 1 without a corner,
    // passing 0.5 at half the length. From there on the factor is exactly 1, which makes it
    // harmless to multiply into a whole note.
    return t >= length ? 1.0 : 0.5 - 0.5 * std::cos(kPi * t / length);
}

// Splitmix64: the same numbers on every compiler and standard library, unlike <random>'s
// distributions.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    // The state is a counter that steps by a fixed odd number, and the shifts and multiplications
    // scramble it into the output. All of it relies on unsigned arithmetic wrapping at 64 bits.
    std::uint64_t Next() {
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // The top 53 bits are as many as a double holds exactly, so the result lies in [0, 1) and is
    // never rounded up to 1.
    double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    // Stretches that to [-1, 1), noise centred on zero, as the filters of the percussion and
    // effects take it.
    double Bipolar() { return 2.0 * Uniform() - 1.0; }

private:
    std::uint64_t state_;
};

// Packs three small numbers into one seed. Different triples give different seeds as long as b
// stays below 1000003 and c below 1000033. The callers use a fixed a for each kind of sound, a
// take or a bar's identity for b, and a step for c, so one place in one sound gets the same noise
// on every run.
std::uint64_t Seed(std::uint64_t a, std::uint64_t b, std::uint64_t c = 0) {
    return (a * 1000003ull + b) * 1000033ull + c;
}

// Mixes a sound into out from sample `at` on, adding to what is there. When the sound reaches past
// the end, out grows with silence first, so callers can start from an empty Mono and add notes in
// any order. A 100-sample sound at 2640 in an empty out leaves 2740 samples.
void Accumulate(Mono& out, std::size_t at, const Mono& sound, double gain) {
    if (out.size() < at + sound.size()) {
        out.resize(at + sound.size(), 0.0);
    }
    for (std::size_t i = 0; i < sound.size(); ++i) {
        out[at + i] += gain * sound[i];
    }
}

// Topology-preserving state-variable filter: stable under cutoff changes, so it can sweep.
class Svf {
public:
    // k_ has to be set before SetCutoff runs, which reads it for a1_. A higher q means less
    // damping and so a narrower, stronger band output.
    Svf(double hz, double q) : k_(1.0 / q) { SetCutoff(hz); }
    // The tangent runs off to infinity at half the sample rate, so the cutoff is held to 0.45 of
    // the rate, 21600 Hz. The signal state in ic1_ and ic2_ is left alone, which lets UiPopup move
    // the cutoff at every sample without a break in the sound.
    void SetCutoff(double hz) {
        g_ = std::tan(kPi * std::min(hz, 0.45 * kRateD) / kRateD);
        a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    }
    struct Out {
        double low;
        double band;
        double high;
    };
    // Solves both integrators for this sample at once, so the feedback has no extra sample of
    // delay. v1 is the band output and v2 the low one. The high output is what remains of the
    // input: high + k_ * band + low gives back v0.
    Out Process(double v0) {
        const double a2 = g_ * a1_;
        const double a3 = g_ * a2;
        const double v3 = v0 - ic2_;
        const double v1 = a1_ * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        // The integrators' memories move on by the trapezoidal rule. This comes after v1 and v2
        // are worked out, because both need the memories of the sample before.
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return {v2, v1, v0 - k_ * v1 - v2};
    }

private:
    double k_;
    double g_ = 0.0;
    double a1_ = 0.0;
    // What the two integrators carry from sample to sample. They start at zero, so a filter object
    // belongs to one continuous signal, and a new note takes a new object.
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

// Removes DC and sub-audible rumble (a first-order high-pass near 20 Hz).
void BlockDc(Mono& signal) {
    // Comes to about 0.9974. A value nearer 1 would lower the corner frequency and let an offset
    // linger for longer.
    const double r = 1.0 - kTwoPi * 20.0 / kRateD;
    double previousIn = 0.0;
    double previousOut = 0.0;
    for (double& sample : signal) {
        // A constant input makes the difference 0, and what is left shrinks by r per sample. The
        // unfiltered value is saved before the sample is overwritten, because the next difference
        // needs it.
        const double out = sample - previousIn + r * previousOut;
        previousIn = sample;
        previousOut = out;
        sample = out;
    }
}

// A small room after Schroeder and Moorer: damped combs in parallel, allpasses in series, with
// slightly different lengths per side for width.
class Reverb {
public:
    // Size 0 gives a comb feedback of 0.70 and size 1 gives 0.95, still below 1, so the echoes die
    // out. The sizes used here, 0.45 for effects and 0.55 for music, give 0.8125 and 0.8375.
    explicit Reverb(double size) : feedback_(0.70 + 0.25 * size) {
        // Delay lengths in samples: 1215 is about 25 ms at 48 kHz. They differ so that the combs'
        // echoes do not fall on the same moments and ring as one pitch.
        constexpr std::array<std::size_t, 4> combs{1215, 1293, 1390, 1476};
        constexpr std::array<std::size_t, 2> allpasses{605, 480};
        for (int side = 0; side < 2; ++side) {
            // The right side's lines are 25 samples longer, so one mono input comes back slightly
            // different on each side.
            const std::size_t spread = side == 0 ? 0 : 25;
            for (std::size_t n : combs) {
                sides_[static_cast<std::size_t>(side)].combs.push_back({Mono(n + spread, 0.0), 0, 0.0});
            }
            for (std::size_t n : allpasses) {
                sides_[static_cast<std::size_t>(side)].allpasses.push_back({Mono(n + spread, 0.0), 0, 0.0});
            }
        }
    }

    // Returns the reverb alone, without the dry sound, and exactly as long as the input: a tail
    // that should ring out needs silence appended first, as Finish does. The delay lines keep
    // their contents after the call, so a second signal would start inside the first one's tail
    // unless it gets its own Reverb.
    Stereo Process(const Mono& in) {
        Stereo out{Mono(in.size(), 0.0), Mono(in.size(), 0.0)};
        for (std::size_t i = 0; i < in.size(); ++i) {
            out.left[i] = Step(sides_[0], in[i]);
            out.right[i] = Step(sides_[1], in[i]);
        }
        return out;
    }

private:
    struct Line {
        Mono buffer;
        std::size_t position;
        double store;
    };
    struct Side {
        std::vector<Line> combs;
        std::vector<Line> allpasses;
    };

    // Takes one sample through one side. The combs all hear the input and their outputs are added;
    // the sum then goes through the allpasses one after the other, which smear the echoes in time.
    double Step(Side& side, double input) const {
        constexpr double damp = 0.35;
        double sum = 0.0;
        for (Line& comb : side.combs) {
            // The slot holds the sample written one full round ago. It is read before it is
            // overwritten, so the delay is exactly the buffer's length.
            const double out = comb.buffer[comb.position];
            // A low-pass inside the loop: 65 % of the new output and 35 % of the stored value.
            // High tones therefore lose more on each trip round than low ones, as in a furnished
            // room.
            comb.store = out * (1.0 - damp) + comb.store * damp;
            // The small input gain leaves room for the build-up. At a feedback of 0.8125 a steady
            // input of 1 settles at 0.03 / 0.1875 = 0.16 in each comb, so the four together give
            // 0.64.
            comb.buffer[comb.position] = 0.03 * input + comb.store * feedback_;
            comb.position = (comb.position + 1) % comb.buffer.size();
            sum += out;
        }
        for (Line& allpass : side.allpasses) {
            const double delayed = allpass.buffer[allpass.position];
            // The slot has to take in the incoming sum before the sum is replaced by this stage's
            // output, which feeds the next allpass.
            allpass.buffer[allpass.position] = sum + delayed * 0.5;
            allpass.position = (allpass.position + 1) % allpass.buffer.size();
            sum = delayed - sum;
        }
        return sum;
    }

    double feedback_;
    std::array<Side, 2> sides_;
};

// ---- Instruments. Each returns one note, from its strike to the end of its tail. ----

// Soft-mallet bar: the fundamental with the bar's fourth and tenth partials, the higher ones
// dying first, as on a marimba.
Mono Marimba(double hz, double decay = 1.0, double brightness = 1.0) {
    // Lower bars ring longer. At 262 Hz the time constant is 0.42 seconds times decay; an octave
    // higher it is about 0.34.
    const double tau = 0.42 * decay * std::pow(262.0 / hz, 0.3);
    // After seven time constants about 0.1 % of the level is left, so the note can stop there
    // without a fade.
    Mono out(Samples(tau * 7.0));
    // A multiple of the note's frequency, a starting level, and the time constant in seconds.
    struct Partial {
        double ratio;
        double gain;
        double tau;
    };
    const std::array<Partial, 3> partials{
        {{1.0, 1.0, tau}, {3.99, 0.30 * brightness, tau * 0.22}, {9.9, 0.10 * brightness, tau * 0.06}}};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        double sum = 0.0;
        for (const Partial& partial : partials) {
            // A partial beyond 24 kHz would fold back as a false lower tone, so the limit drops
            // partials well before that. With its ratio of 9.9 the third one is left out for notes
            // above about 1818 Hz.
            if (hz * partial.ratio < 18000.0) {
                sum += partial.gain * std::exp(-t / partial.tau) * std::sin(kTwoPi * hz * partial.ratio * t);
            }
        }
        out[i] = sum * Rise(t, 0.0015);
    }
    return out;
}

// The sum of level[k] * sin((k + 1) x), each sine by the Chebyshev recurrence: one sine and one
// cosine per sample. When `fall` is given, every level shrinks by its factor once summed.
double HarmonicSum(double phase, std::vector<double>& level, const std::vector<double>* fall) {
    // The next sine is 2 cos(x) times the current one minus the one before. Starting from sin(0) =
    // 0 and sin(x), the first round adds the fundamental and the second gets sin(2x) without
    // another call to sin.
    const double twoCos = 2.0 * std::cos(phase);
    double previous = 0.0;
    double current = std::sin(phase);
    double sum = 0.0;
    for (std::size_t k = 0; k < level.size(); ++k) {
        sum += level[k] * current;
        if (fall != nullptr) {
            // This changes the caller's vector, so each call moves the decay on by one sample, and
            // calls have to follow the samples in order.
            level[k] *= (*fall)[k];
        }
        const double next = twoCos * current - previous;
        previous = current;
        current = next;
    }
    return sum;
}

// Plucked string: harmonics falling with their number, the upper ones dying faster, so the
// tone darkens as it rings. `hold` is when the note is let go (a quick damping after it).
Mono Pluck(double hz, double decay, double brightness, double hold) {
    // Ends at whichever comes first: a quarter second after the release, when the damping has left
    // about 0.2 %, or six decay times. A decay of 0.5 with a hold of 0.08 gives 0.33 seconds.
    const double length = std::min(hold + 0.25, decay * 6.0);
    Mono out(Samples(length));
    // As many harmonics as fit below 16 kHz, but between 1 and 14. 262 Hz has room for 61 and gets
    // 14, 2000 Hz gets 8, and a note above 16 kHz would still keep its fundamental.
    const std::size_t harmonics =
        static_cast<std::size_t>(std::max(1, std::min(14, static_cast<int>(16000.0 / hz))));
    // Each harmonic's level, and the factor that shrinks it every sample.
    std::vector<double> level(harmonics);
    std::vector<double> fall(harmonics);
    for (std::size_t k = 0; k < harmonics; ++k) {
        const double number = static_cast<double>(k + 1);
        // The fundamental starts at 1 and the others follow a power of their number. At brightness
        // 1 the exponent is -1.9, so the second harmonic starts at about 0.27; more brightness
        // flattens the slope.
        level[k] = std::pow(number, -1.3 - 0.6 / brightness);
        // Dividing by the sample rate makes this a factor per sample. The fundamental falls to 1/e
        // in decay seconds, and at brightness 1 the third harmonic falls 1.9 times as fast.
        fall[k] = std::exp(-(1.0 + 0.45 * (number - 1.0) / brightness) / (decay * kRateD));
    }
    const double step = kTwoPi * hz / kRateD;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const double sum = HarmonicSum(step * static_cast<double>(i), level, &fall);
        // At the moment of release the factor is 1, so the damping begins without a step, then
        // falls to 1/e every 40 ms.
        const double release = t > hold ? std::exp(-(t - hold) / 0.04) : 1.0;
        out[i] = sum * Rise(t, 0.003) * release;
    }
    return out;
}

// Two-operator FM: a modulator at `ratio` times the pitch whose depth falls faster than the tone,
// so the strike is bright and the ring pure (a chime or a celesta).
Mono Bell(double hz, double decay, double ratio = 2.0, double index = 1.0, double indexDecay = 0.06) {
    Mono out(Samples(decay * 7.0));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // The index is the greatest phase swing in radians. Index 0 leaves a plain decaying sine,
        // which the callers use for the high overtones they lay over a bell.
        const double modulation = index * std::exp(-t / indexDecay) * std::sin(kTwoPi * hz * ratio * t);
        out[i] = std::exp(-t / decay) * std::sin(kTwoPi * hz * t + modulation) * Rise(t, 0.001);
    }
    return out;
}

// Round bass: a sine with a touch of its second and third harmonics, a soft pluck shape that
// settles to a sustain, damped when let go.
Mono Bass(double hz, double hold) {
    // The 0.2 seconds after the release are more than six of its 30 ms time constants, so the note
    // ends close to silence.
    Mono out(Samples(hold + 0.2));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const double phase = kTwoPi * hz * t;
        const double tone = std::sin(phase) + 0.22 * std::sin(2.0 * phase) + 0.07 * std::sin(3.0 * phase);
        // Starts at 1 and settles at 0.55 while the note is held, so long notes keep sounding
        // instead of dying away.
        const double shape = 0.55 + 0.45 * std::exp(-t / 0.2);
        const double release = t > hold ? std::exp(-(t - hold) / 0.03) : 1.0;
        out[i] = tone * shape * release * Rise(t, 0.006);
    }
    return out;
}

// One voice of the pad: a soft saw (harmonics as 1/k^1.8) with a slow swell and release.
Mono PadVoice(double hz, double hold) {
    // The extra second holds the release, which is down to about 1 % by its end. RenderSong holds
    // a chord for nearly a bar, so this tail overlaps the swell of the next chord.
    Mono out(Samples(hold + 1.0));
    const std::size_t harmonics =
        static_cast<std::size_t>(std::max(1, std::min(10, static_cast<int>(12000.0 / hz))));
    std::vector<double> level(harmonics);
    for (std::size_t k = 0; k < harmonics; ++k) {
        level[k] = std::pow(static_cast<double>(k + 1), -1.8);
    }
    const double step = kTwoPi * hz / kRateD;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // Without fall factors the levels stay as they are, so the same vector serves the whole
        // note and the harmonics keep their balance.
        const double sum = HarmonicSum(step * static_cast<double>(i), level, nullptr);
        const double release = t > hold ? std::exp(-(t - hold) / 0.22) : 1.0;
        out[i] = sum * Rise(t, 0.18) * release;
    }
    return out;
}

// The pitch drops from 138 Hz towards 48 Hz. Since it moves, the phase is summed sample by sample:
// multiplying the current frequency by the time would also shift the cycles already played and
// bend the pitch wrongly. The effects below with gliding tones do the same.
Mono Kick() {
    Mono out(Samples(0.35));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        phase += kTwoPi * (48.0 + 90.0 * std::exp(-t / 0.03)) / kRateD;
        out[i] = std::sin(phase) * std::exp(-t / 0.12) * Rise(t, 0.002);
    }
    return out;
}

// A soft snap on the backbeat: band-passed noise with a little tonal body.
Mono Snap(Random& random) {
    // Takes 14400 draws from the caller's generator, one per sample, so whatever is made from that
    // generator next depends on this call.
    Mono out(Samples(0.3));
    Svf band(1900.0, 1.1);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const double noise = band.Process(random.Bipolar()).band * std::exp(-t / 0.06);
        const double body = 0.35 * std::sin(kTwoPi * 210.0 * t) * std::exp(-t / 0.035);
        out[i] = (noise + body) * Rise(t, 0.0015);
    }
    return out;
}

// High-passed noise. tau sets both the decay and the length of seven time constants: the 0.02 used
// for the music gives 0.14 seconds, or 6720 samples. Like the snap, it draws one number per sample
// from the caller's generator.
Mono Shaker(Random& random, double tau) {
    Mono out(Samples(tau * 7.0));
    Svf high(6500.0, 0.8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        out[i] = high.Process(random.Bipolar()).high * std::exp(-t / tau) * Rise(t, 0.004);
    }
    return out;
}

// ---- Sound effects ----

constexpr std::size_t kLead = 192;  // 4 ms

// The music sits about 3 dB under the effects' level, so taps and chimes read over it.
constexpr double kMusicPeakDb = -12.0;

// Reverb, DC removal, a trimmed and faded tail, and a fixed peak level.
Mono Finish(Mono raw, double peakDb, double wet) {
    // The codec smears a sharp attack a few milliseconds backwards; a short lead of silence keeps
    // that smear from starting the file off zero.
    raw.insert(raw.begin(), kLead, 0.0);
    // A wet level of 0 skips the reverb and also the 0.8 seconds of silence it needs for its tail,
    // so dry effects stay short.
    if (wet > 0.0) {
        raw.resize(raw.size() + Samples(0.8), 0.0);
        Reverb reverb(0.45);
        const Stereo tail = reverb.Process(raw);
        for (std::size_t i = 0; i < raw.size(); ++i) {
            // Both sides are averaged, because effects are mono. The dry sound is still in raw and
            // the reverb is added on top.
            raw[i] += wet * 0.5 * (tail.left[i] + tail.right[i]);
        }
    }
    // Has to come before the measuring and trimming below: removing an offset moves the peak, and
    // an offset left in the tail would count as sound and keep the trim from finding the end.
    BlockDc(raw);
    double peak = 0.0;
    for (double sample : raw) {
        peak = std::max(peak, std::abs(sample));
    }
    // 50 dB under the peak, about 0.3 % of it. Being relative, the trim comes out the same however
    // loud the raw sum is.
    const double floor = peak * DbToGain(-50.0);
    std::size_t end = raw.size();
    while (end > 0 && std::abs(raw[end - 1]) < floor) {
        --end;
    }
    const std::size_t fade = Samples(0.05);
    // Keeps up to 50 ms after the last sample above the floor, so that the fade mostly falls on
    // what is already nearly silent.
    end = std::min(raw.size(), end + fade);
    raw.resize(end);
    // Counts back from the end: the last sample is multiplied by 0, so the sound ends exactly at
    // zero. The second condition stops at the front of a sound shorter than the fade's 2400
    // samples.
    for (std::size_t i = 0; i < fade && i < end; ++i) {
        raw[end - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
    }
    // The scaling comes last, so neither reverb nor note gains change the final level: at -12 dB
    // the measured peak becomes about 0.251. The peak is the divisor, so the raw sound must not be
    // silent.
    const double gain = DbToGain(peakDb) / peak;
    for (double& sample : raw) {
        sample *= gain;
    }
    return raw;
}

// A sine blip that glides from 520 Hz up towards 806 Hz, with a puff of band-passed noise that
// dies slightly sooner. The take picks pitch, noise colour and seed, and has to lie within the
// four table entries, which is the count Groups gives for it.
Mono GameTap(int take) {
    constexpr std::array<double, 4> pitch{1.0, 1.06, 0.95, 1.11};
    constexpr std::array<double, 4> air{1300.0, 1500.0, 1150.0, 1700.0};
    const std::size_t index = static_cast<std::size_t>(take);
    Random random(Seed(1, index));
    Mono out(Samples(0.16));
    Svf band(air[index], 0.9);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        phase += kTwoPi * 520.0 * pitch[index] * (1.0 + 0.55 * (1.0 - std::exp(-t / 0.018))) / kRateD;
        const double blip = std::sin(phase) * std::exp(-t / 0.03);
        const double puff = 0.6 * band.Process(random.Bipolar()).band * std::exp(-t / 0.025);
        out[i] = (blip + puff) * Rise(t, 0.003);
    }
    return Finish(out, -12.0, 0.0);
}

// The tone slides from 780 Hz to 975 Hz within a few hundredths of a second. The knock runs at
// 2.76 times the same phase: it follows the slide, and not being a whole multiple it sounds struck
// rather than sung. It is gone long before the body.
Mono UiCharacterTap(int take) {
    constexpr std::array<double, 3> pitch{1.0, 1.08, 0.94};
    const double f0 = 780.0 * pitch[static_cast<std::size_t>(take)];
    Mono out(Samples(0.15));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        phase += kTwoPi * f0 * (1.0 + 0.25 * (1.0 - std::exp(-t / 0.01))) / kRateD;
        const double body = std::sin(phase) * std::exp(-t / 0.035);
        const double knock = 0.35 * std::sin(2.76 * phase) * std::exp(-t / 0.008);
        out[i] = (body + knock) * Rise(t, 0.0015);
    }
    return Finish(out, -12.0, 0.0);
}

// Three layers: a thump falling from 185 to 75 Hz, a tone around 392 Hz with an overtone two
// octaves up, and a very short low-passed noise for the touch. The two pitches move differently,
// so each has its own phase.
Mono GameBirdBouncing(int take) {
    constexpr std::array<double, 4> pitch{1.0, 1.035, 0.97, 1.06};
    constexpr std::array<double, 4> felt{900.0, 1000.0, 820.0, 1100.0};
    const std::size_t index = static_cast<std::size_t>(take);
    Random random(Seed(2, index));
    Mono out(Samples(0.45));
    Svf pat(felt[index], 0.7);
    double thumpPhase = 0.0;
    double tonePhase = 0.0;
    const double tone = 392.0 * pitch[index];
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        thumpPhase += kTwoPi * (75.0 + 110.0 * std::exp(-t / 0.025)) / kRateD;
        // The tone springs up into pitch, which reads as a bounce.
        tonePhase += kTwoPi * tone * (1.0 - 0.15 * std::exp(-t / 0.035)) / kRateD;
        const double thump = 0.7 * std::sin(thumpPhase) * std::exp(-t / 0.07);
        const double boing = 0.6 * (std::sin(tonePhase) * std::exp(-t / 0.16) +
                                    0.25 * std::sin(4.0 * tonePhase) * std::exp(-t / 0.04));
        const double soft = 0.25 * pat.Process(random.Bipolar()).low * std::exp(-t / 0.012);
        out[i] = (thump + boing + soft) * Rise(t, 0.002);
    }
    return Finish(out, -10.0, 0.08);
}

// One struck chime note: a bell with a marimba under it for body.
Mono ChimeNote(int note, double decay, double sparkle) {
    const double hz = MidiHz(note);
    Mono out = Bell(hz, decay, 2.0, 1.0, 0.05);
    Accumulate(out, 0, Marimba(hz, 0.8), 0.5);
    // Sparkle 0 leaves this layer out. Otherwise it is a plain sine at three times the pitch, an
    // octave and a fifth up, which rings 0.3 times as long as the note and so only brightens the
    // strike.
    if (sparkle > 0.0) {
        Accumulate(out, 0, Bell(hz * 3.0, decay * 0.3, 1.0, 0.0), sparkle);
    }
    return out;
}

Mono GamePerfectLanding(int take) {
    // Rising through the C major pentatonic with the take, so a streak climbs.
    constexpr std::array<std::pair<int, int>, 4> notes{{{79, 84}, {81, 86}, {84, 88}, {86, 91}}};
    const auto [first, second] = notes[static_cast<std::size_t>(take)];
    Mono out;
    Accumulate(out, 0, ChimeNote(first, 0.25, 0.0), 0.75);
    // The higher note enters 75 ms after the first, louder and ringing longer. Take 0 plays 79
    // then 84, take 3 plays 86 then 91.
    Accumulate(out, Samples(0.075), ChimeNote(second, 0.38, 0.15), 1.0);
    return Finish(out, -9.0, 0.18);
}

// A few high tinkles from the pentatonic scale, placed at random within a window.
void Sparkles(Mono& out, std::uint64_t seed, int count, double from, double to, double gain) {
    constexpr std::array<int, 5> pentatonic{0, 2, 4, 7, 9};
    Random random(seed);
    for (int i = 0; i < count; ++i) {
        const double at = from + (to - from) * random.Uniform();
        // The notes start from 96 and reach 105 at the top of the scale; about four in ten are
        // moved up another octave, to 117 at most.
        const int note =
            96 + pentatonic[static_cast<std::size_t>(random.Next() % 5)] + (random.Uniform() < 0.4 ? 12 : 0);
        // The loudness varies between 60 and 100 % of the given gain. The window limits where a
        // tinkle starts, not where it ends: a late one makes out longer.
        Accumulate(out, Samples(at), Bell(MidiHz(note), 0.12, 2.0, 0.6, 0.02),
                   gain * (0.6 + 0.4 * random.Uniform()));
    }
}

// Four chimes 55 ms apart. The last, at 165 ms, is louder and rings longer, so the run seems to
// arrive there, while seven tinkles are scattered from 0.15 to 0.6 seconds. Only takes 0 and 1
// have an arpeggio.
Mono GamePerfectLandingPro(int take) {
    constexpr std::array<std::array<int, 4>, 2> arpeggios{{{84, 88, 91, 96}, {84, 91, 96, 100}}};
    const auto& notes = arpeggios[static_cast<std::size_t>(take)];
    Mono out;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const bool last = i + 1 == notes.size();
        Accumulate(out, Samples(0.055 * static_cast<double>(i)), ChimeNote(notes[i], last ? 0.5 : 0.3, 0.2),
                   last ? 1.0 : 0.7);
    }
    Sparkles(out, Seed(3, static_cast<std::uint64_t>(take)), 7, 0.15, 0.6, 0.18);
    return Finish(out, -8.0, 0.25);
}

Mono GameBirdDeath(int take) {
    constexpr std::array<std::array<int, 3>, 2> falling{{{76, 72, 69}, {74, 71, 67}}};
    constexpr std::array<double, 2> whistle{700.0, 660.0};
    const std::size_t index = static_cast<std::size_t>(take);
    Mono out(Samples(1.1), 0.0);
    Svf soften(2500.0, 0.7);
    double thumpPhase = 0.0;
    double glidePhase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        thumpPhase += kTwoPi * (60.0 + 80.0 * std::exp(-t / 0.05)) / kRateD;
        // The glide takes 0.55 seconds; after that x stays at 1 and the pitch rests at its lowest,
        // apart from the wobble.
        const double x = std::min(1.0, t / 0.55);
        // x * x * (3 - 2x) eases from 0 to 1, so the fall starts and ends gently. It covers 1.3
        // octaves, from 700 Hz to about 284 Hz in the first take, with a wobble of 1.5 % seven
        // times a second.
        const double glide = whistle[index] * std::pow(2.0, -1.3 * x * x * (3.0 - 2.0 * x)) *
                             (1.0 + 0.015 * std::sin(kTwoPi * 7.0 * t));
        glidePhase += kTwoPi * glide / kRateD;
        const double tone = std::sin(glidePhase) + std::sin(3.0 * glidePhase) / 9.0;
        const double fall = 0.35 * soften.Process(tone).low * Rise(t, 0.02) * std::exp(-t / 0.35);
        const double thump = 0.6 * std::sin(thumpPhase) * std::exp(-t / 0.1) * Rise(t, 0.003);
        out[i] = fall + thump;
    }
    // Three marimba notes step down at 50, 200 and 350 ms, over the glide.
    for (std::size_t i = 0; i < falling[index].size(); ++i) {
        Accumulate(out, Samples(0.05 + 0.15 * static_cast<double>(i)),
                   Marimba(MidiHz(falling[index][i]), 1.1, 0.7), 0.45);
    }
    return Finish(out, -9.0, 0.15);
}

// The coin ding: a short grace note, then the ringing note a fourth above.
Mono CoinDing(double scale, double index, double ringDecay) {
    // The scale multiplies both notes alike, so the interval between them stays the same in every
    // take. The index sets how bright the strike is.
    Mono out = Bell(MidiHz(83) * scale, 0.05, 2.0, index, 0.03);
    const double hz = MidiHz(88) * scale;
    Mono ring = Bell(hz, ringDecay, 2.0, index, 0.05);
    // The overtone is mixed into the ring before the ring is placed, so that it moves with it to
    // 55 ms.
    Accumulate(ring, 0, Bell(hz * 3.0, 0.05, 1.0, 0.0), 0.12);
    Accumulate(out, Samples(0.055), ring, 1.0);
    return out;
}

Mono GameCoinTaken(int take) {
    constexpr std::array<double, 4> pitch{1.0, 1.02, 0.985, 1.035};
    constexpr std::array<double, 4> index{1.0, 1.2, 0.9, 1.1};
    const std::size_t i = static_cast<std::size_t>(take);
    return Finish(CoinDing(pitch[i], index[i], 0.22), -11.0, 0.12);
}

// The take has no name because the group has a single one, but the parameter must stay: the
// function has to fit Group::render. The other single-take effects do the same.
Mono GameCoinPickup(int) {
    constexpr std::array<int, 3> notes{88, 91, 96};
    Mono out;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double hz = MidiHz(notes[i]);
        Mono ding = Bell(hz, i == 2 ? 0.45 : 0.2, 2.0, 1.1, 0.05);
        Accumulate(ding, 0, Bell(hz * 3.0, 0.06, 1.0, 0.0), 0.12);
        // The notes follow each other at 70 ms and grow a little, with gains of 0.8, 0.9 and 1.0.
        Accumulate(out, Samples(0.07 * static_cast<double>(i)), ding, 0.8 + 0.1 * static_cast<double>(i));
    }
    Sparkles(out, Seed(4, 0), 5, 0.12, 0.45, 0.15);
    return Finish(out, -9.0, 0.18);
}

// Eight chimes 45 ms apart, each somewhat louder than the one before, from 0.55 up to 0.97. A note
// rings far longer than the gap, so they pile up into one shimmering chord.
Mono GameLevelEndCollectibles(int) {
    constexpr std::array<int, 8> notes{84, 86, 88, 91, 93, 96, 98, 100};
    Mono out;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        Accumulate(out, Samples(0.045 * static_cast<double>(i)), ChimeNote(notes[i], 0.35, 0.1),
                   0.55 + 0.06 * static_cast<double>(i));
    }
    Sparkles(out, Seed(5, 0), 8, 0.3, 0.9, 0.14);
    return Finish(out, -9.0, 0.25);
}

// Three short notes at 0, 90 and 180 ms lead to a chord at 270 ms, one more step of the same
// length. Chord, chime and bass share that moment, so changing the pace of the run means moving
// all of them.
Mono GameEndlessHighscore(int) {
    Mono out;
    constexpr std::array<int, 3> run{72, 76, 79};
    for (std::size_t i = 0; i < run.size(); ++i) {
        const double at = 0.09 * static_cast<double>(i);
        Accumulate(out, Samples(at), Pluck(MidiHz(run[i]), 0.5, 1.2, 0.08), 0.6);
        Accumulate(out, Samples(at), Bell(MidiHz(run[i] + 12), 0.2), 0.3);
    }
    constexpr std::array<int, 4> chord{72, 76, 79, 84};
    for (int note : chord) {
        Accumulate(out, Samples(0.27), Pluck(MidiHz(note), 0.9, 1.2, 1.0), 0.45);
    }
    Accumulate(out, Samples(0.27), ChimeNote(96, 0.7, 0.2), 0.7);
    Accumulate(out, Samples(0.27), Bass(MidiHz(48), 0.8), 0.5);
    Sparkles(out, Seed(6, 0), 9, 0.35, 1.2, 0.14);
    return Finish(out, -7.0, 0.22);
}

Mono GameVictoryJingle(int) {
    constexpr double step = 0.13;
    struct Note {
        int step;
        int note;
    };
    // Step 4 has no note, so the one at step 5 works as a pick-up to the last.
    constexpr std::array<Note, 6> melody{{{0, 79}, {1, 84}, {2, 88}, {3, 91}, {5, 88}, {6, 91}}};
    Mono out;
    for (const Note& note : melody) {
        const double at = step * note.step;
        // Step 6, at 0.78 seconds, is also where the final bass note, the chord, the chime and the
        // first possible tinkle fall. A melody that ends elsewhere needs those moved too.
        const bool last = note.step == 6;
        Accumulate(out, Samples(at), Marimba(MidiHz(note.note), last ? 1.6 : 0.8), 0.6);
        Accumulate(out, Samples(at), Bell(MidiHz(note.note), last ? 0.6 : 0.2), 0.35);
    }
    Accumulate(out, 0, Bass(MidiHz(48), step * 2.5), 0.5);
    Accumulate(out, Samples(step * 3), Bass(MidiHz(43), step * 2.5), 0.5);
    Accumulate(out, Samples(step * 6), Bass(MidiHz(48), 0.9), 0.55);
    for (int note : {72, 76, 79}) {
        Accumulate(out, Samples(step * 6), Pluck(MidiHz(note), 1.0, 1.0, 1.0), 0.35);
    }
    Accumulate(out, Samples(step * 6), ChimeNote(96, 0.7, 0.2), 0.45);
    Sparkles(out, Seed(7, 0), 6, step * 6, step * 6 + 0.8, 0.12);
    return Finish(out, -6.0, 0.2);
}

// Two chords 160 ms apart, G major and then C major, which sounds like an answer. The first is let
// go after 140 ms, so it is already being damped when the second strikes.
Mono GameChallengeCompleted(int) {
    Mono out;
    for (int note : {67, 71, 74}) {
        Accumulate(out, 0, Pluck(MidiHz(note), 0.5, 1.1, 0.14), 0.45);
    }
    Accumulate(out, 0, ChimeNote(79, 0.25, 0.0), 0.5);
    for (int note : {72, 76, 79}) {
        Accumulate(out, Samples(0.16), Pluck(MidiHz(note), 0.9, 1.1, 0.9), 0.45);
    }
    Accumulate(out, Samples(0.16), ChimeNote(84, 0.6, 0.15), 0.6);
    Accumulate(out, Samples(0.16), ChimeNote(88, 0.6, 0.15), 0.45);
    Sparkles(out, Seed(8, 0), 6, 0.2, 0.8, 0.14);
    return Finish(out, -7.0, 0.2);
}

// A gentle "nope": two muffled, slightly sagging notes going down.
Mono UiPurchaseFailed(int) {
    Mono out(Samples(0.45), 0.0);
    for (const auto& [start, hz] : {std::pair{0.0, MidiHz(64)}, std::pair{0.14, MidiHz(60)}}) {
        // Filter and phase are made anew for each note, so the second starts from zero and carries
        // nothing over from the first.
        Svf soften(1400.0, 0.7);
        double phase = 0.0;
        // Writes within the fixed 0.45 seconds and does not make out longer. t counts from this
        // note's own start, so both notes get the same attack and decay.
        for (std::size_t i = Samples(start); i < out.size(); ++i) {
            const double t = Time(i) - start;
            // The pitch sags by 3 % during the first 0.1 seconds and then stays there.
            phase += kTwoPi * hz * (1.0 - 0.03 * std::min(1.0, t / 0.1)) / kRateD;
            const double tone = std::sin(phase) + 0.3 * std::sin(3.0 * phase) + 0.12 * std::sin(5.0 * phase);
            out[i] += soften.Process(tone).low * std::exp(-t / 0.08) * Rise(t, 0.004);
        }
    }
    return Finish(out, -13.0, 0.06);
}

// A chirp from 420 to 900 Hz that covers about 95 % of its way in the first 25 ms. Takes differ in
// pitch alone: the second is 5 % higher.
Mono UiButton(int take) {
    constexpr std::array<double, 2> pitch{1.0, 1.05};
    const double scale = pitch[static_cast<std::size_t>(take)];
    Mono out(Samples(0.12));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        phase += kTwoPi * scale * (420.0 + 480.0 * (1.0 - std::exp(-t / 0.008))) / kRateD;
        out[i] = std::sin(phase) * std::exp(-t / 0.022) * Rise(t, 0.001);
    }
    return Finish(out, -12.0, 0.0);
}

// A view arriving: an airy upward whoosh, then a small bell.
Mono UiPopup(int) {
    Random random(Seed(9, 0));
    Mono out(Samples(0.3), 0.0);
    Svf sweep(600.0, 1.4);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        // Rises by equal ratios, which the ear hears as even: from 600 Hz to 3000 Hz in 0.18
        // seconds, with about 1342 Hz halfway. After that the cutoff stays put.
        sweep.SetCutoff(600.0 * std::pow(5.0, std::min(1.0, t / 0.18)));
        // The noise swells for 0.1 seconds and then dies quickly, so it is already fading when the
        // bell enters at 0.12.
        out[i] = 0.5 * sweep.Process(random.Bipolar()).band * Rise(t, 0.1) *
                 std::exp(-std::max(0.0, t - 0.1) / 0.05);
    }
    Accumulate(out, Samples(0.12), ChimeNote(91, 0.25, 0.1), 0.5);
    return Finish(out, -12.0, 0.15);
}

// ---- Music ----

// Tokens of one voice, one per step ('-' holds the previous note, '.' is silence).
std::vector<std::string> Tokens(std::string_view text) {
    // Splits at whitespace, so extra blanks between steps do not count, and an empty text gives no
    // tokens.
    std::vector<std::string> tokens;
    std::istringstream stream{std::string(text)};
    std::string token;
    while (stream >> token) {
        tokens.push_back(token);
    }
    return tokens;
}

// Turns a name into a MIDI number with C4 as 60. Bb4, for example: B is 11, the flat makes it 10,
// and 10 + 12 * (4 + 1) gives 70. A name without an octave makes at or stoi throw.
int ParseNote(const std::string& name) {
    // Indexed from the letter A, although an octave counts from C; that is why A and B, its top
    // notes, come first. The letter has to be a capital from A to G.
    constexpr std::array<int, 7> semitones{9, 11, 0, 2, 4, 5, 7};
    std::size_t at = 0;
    int note = semitones[static_cast<std::size_t>(name.at(at++) - 'A')];
    if (name.at(at) == '#') {
        ++note;
        ++at;
    } else if (name.at(at) == 'b') {
        --note;
        ++at;
    }
    return note + 12 * (std::stoi(name.substr(at)) + 1);
}

struct Chord {
    int root;  // pitch class
    bool minor;
};

Chord ParseChord(const std::string& name) {
    // ParseNote wants an octave, so a final m is cut off and a 0 added: Gm becomes G0, which is
    // 19, and 19 % 12 gives the pitch class 7. Only major and minor are told apart.
    const int note = ParseNote(name.substr(0, name.size() - (name.back() == 'm' ? 1 : 0)) + "0");
    return {note % 12, name.back() == 'm'};
}

// The chord's tones moved into [low, low + 12): close voicing, smooth between chords.
std::vector<int> Voicing(const Chord& chord, int low) {
    std::vector<int> notes;
    for (int interval : {0, chord.minor ? 3 : 4, 7}) {
        const int pitchClass = (chord.root + interval) % 12;
        // In C++ a remainder keeps the sign of a negative left side, hence the + 12 and the second
        // remainder. F major from 55 has the pitch classes 5, 9 and 0, which become 65, 57 and 60.
        notes.push_back(low + ((pitchClass - low) % 12 + 12) % 12);
    }
    // The arpeggio picks tones by position from the lowest up, so they have to be in order and not
    // root first.
    std::sort(notes.begin(), notes.end());
    return notes;
}

// Names an instrument for the arpeggio as well as for the melody; LeadNote turns the value into a
// note.
enum class Lead { Pluck, Marimba, Bell };

// One bar of a song: its chord, the lead's eight steps, and which voices play.
struct Bar {
    std::string chord;
    std::string melody;
    bool full;     // drums, lead and bass; otherwise pad, bass and arpeggio only
    int identity;  // bars sharing an identity get the same humanising and noise
};

struct Song {
    std::string playlist;
    std::string file;  // prefix of the clip files
    // The tempo is given in whole samples, so bars and loops have an exact length and nothing
    // drifts. It should divide by 4, because RenderSong places drums on sixteenths: 28800 gives
    // 7200.
    int samplesPerBeat;
    Lead lead;
    Lead arpeggio;
    std::string bass;      // eight steps: R root, 5 fifth, 8 octave
    std::string arpSteps;  // eight steps: 1-3 chord tones, 4 the root above, c the whole chord
    // The three drum patterns are read by position, from 0 to 15, in each full bar, so each must
    // have sixteen characters. A dot is a rest.
    std::string kick;      // sixteen steps each: x hit, o soft hit
    std::string snap;
    std::string shaker;
    std::vector<std::string> introChords;  // all but the intro's last bar, which is the loop's last
    std::vector<Bar> loop;
    // The gain of one pad voice. A chord has six of them, three notes with two detuned copies
    // each.
    double padGain;
};

// The patterns' eight and sixteen steps per bar are eighths and sixteenths only while this is
// four.
int BeatsPerBar() {
    return 4;
}

// A song at 28800 samples per beat has bars of 115200 samples, 2.4 seconds.
std::size_t BarSamples(const Song& song) {
    return static_cast<std::size_t>(song.samplesPerBeat * BeatsPerBar());
}

double Bpm(const Song& song) {
    return 60.0 * kRateD / song.samplesPerBeat;
}

// Gathers a song's notes in a dry stereo sum and a mono feed for the reverb, so that one reverb
// pass serves the whole song. Notes can be added in any order, but before Render, which fits the
// sums to a length and works out the result.
class MusicMix {
public:
    void Add(const Mono& sound, std::size_t at, double gain, double pan, double send) {
        // Turns a pan of -1 to 1 into an angle of 0 to 90 degrees. Cosine and sine squared add up
        // to 1, so a note keeps its power wherever it sits; in the middle both sides get about
        // 0.707.
        const double angle = (pan + 1.0) * kPi / 4.0;
        Accumulate(dry_.left, at, sound, gain * std::cos(angle));
        Accumulate(dry_.right, at, sound, gain * std::sin(angle));
        // The feed ignores the pan, since the reverb makes its own difference between the sides.
        Accumulate(send_, at, sound, gain * send);
    }
    Stereo Render(std::size_t length) {
        // Cuts tails that ring past the end or fills up with silence. The loop below reads all the
        // sums up to the same length.
        dry_.left.resize(length, 0.0);
        dry_.right.resize(length, 0.0);
        send_.resize(length, 0.0);
        Reverb reverb(0.55);
        const Stereo wet = reverb.Process(send_);
        Stereo out{Mono(length), Mono(length)};
        for (std::size_t i = 0; i < length; ++i) {
            out.left[i] = dry_.left[i] + wet.left[i];
            out.right[i] = dry_.right[i] + wet.right[i];
        }
        // Runs over the whole song before it is cut into clips, so the filter's state passes
        // through the joins too and adds no step there.
        BlockDc(out.left);
        BlockDc(out.right);
        return out;
    }

private:
    Stereo dry_;
    Mono send_;
};

// Only the pluck is damped when the hold is over. Marimba and bell have no release here: for them
// a longer hold means a slower decay, so they ring on past the written length.
Mono LeadNote(Lead lead, int note, double hold) {
    const double hz = MidiHz(note);
    switch (lead) {
        case Lead::Pluck: {
            // A quiet bell an octave up gives the soft pluck some air.
            Mono out = Pluck(hz, 0.7, 1.4, hold);
            Accumulate(out, 0, Bell(hz * 2.0, 0.25, 1.0, 0.8, 0.05), 0.12);
            return out;
        }
        case Lead::Marimba:
            return Marimba(hz, 1.0 + hold, 1.7);
        case Lead::Bell: {
            Mono out = Bell(hz, 0.3 + 0.5 * hold, 1.0, 1.3, 0.12);
            Accumulate(out, 0, Marimba(hz, 0.8), 0.4);
            return out;
        }
    }
    // Reached only with a value outside the enum.
    return {};
}

struct MusicClips {
    Stereo intro;
    Stereo loop;
};

// Renders intro, loop, loop and keeps the intro and the second loop: the second pass begins with
// the tails of the first pass's end, so the loop joins onto itself without a seam. The intro's
// last bar is the loop's last bar, so the intro hands over the same tails.
MusicClips RenderSong(const Song& song, double peakDb) {
    std::vector<Bar> bars;
    for (std::size_t i = 0; i < song.introChords.size(); ++i) {
        // Intro bars rest in the lead and play without drums. Their identities start at 100, clear
        // of the numbers the loops give their own bars.
        bars.push_back({song.introChords[i], ". . . . . . . .", false, 100 + static_cast<int>(i)});
    }
    bars.push_back(song.loop.back());
    const std::size_t introBars = bars.size();
    for (int pass = 0; pass < 2; ++pass) {
        // Both passes take the same bars with the same identities, so every note of the second
        // repeats the first exactly, down to the noise. The difference lies in the tails already
        // ringing when a pass begins.
        bars.insert(bars.end(), song.loop.begin(), song.loop.end());
    }
    // In the menu song a bar is 115200 samples, an eighth 14400 and a sixteenth 7200.
    const std::size_t bar = BarSamples(song);
    const std::size_t eighth = bar / 8;
    const std::size_t sixteenth = bar / 16;
    const double eighthSeconds = Time(eighth);
    MusicMix mix;

    // The lead, flattened over every bar so holds can cross bar lines.
    std::vector<std::string> lead;
    for (const Bar& each : bars) {
        const auto tokens = Tokens(each.melody);
        // Below, the bar of a step is found as step / 8, so one bar with seven tokens would shift
        // every later note against its chord.
        if (tokens.size() != 8) {
            throw std::runtime_error(song.playlist + ": a melody bar needs eight steps: " + each.melody);
        }
        lead.insert(lead.end(), tokens.begin(), tokens.end());
    }
    for (std::size_t step = 0; step < lead.size(); ++step) {
        // A rest has nothing to play, and a dash has already been counted by the note it prolongs.
        if (lead[step] == "-" || lead[step] == ".") {
            continue;
        }
        std::size_t length = 1;
        // G5 followed by three dashes gives a length of 4. The count goes on over the bar line
        // until a note, a rest or the end of the song.
        while (step + length < lead.size() && lead[step + length] == "-") {
            ++length;
        }
        // The bar the note starts in, even when it holds into the next one.
        const Bar& owner = bars[step / 8];
        Random random(Seed(10, static_cast<std::uint64_t>(owner.identity), step % 8));
        const double velocity = 0.9 + 0.1 * random.Uniform();
        // The note is let go 30 ms before its written end, which sets it apart from the next. Two
        // eighths in the menu song, 0.6 seconds, are held for 0.57.
        const double hold = eighthSeconds * static_cast<double>(length) - 0.03;
        mix.Add(LeadNote(song.lead, ParseNote(lead[step]), hold), step * eighth, 0.42 * velocity, 0.15, 0.35);
    }

    const auto bassSteps = Tokens(song.bass);
    const auto arpSteps = Tokens(song.arpSteps);
    for (std::size_t b = 0; b < bars.size(); ++b) {
        const Bar& each = bars[b];
        const Chord chord = ParseChord(each.chord);
        const std::size_t start = b * bar;
        const std::uint64_t identity = static_cast<std::uint64_t>(each.identity);

        for (int note : Voicing(chord, 55)) {
            const double hold = Time(bar) - 0.05;
            // The two copies lie about 6 cents above and below the note and on opposite sides. The
            // slow beating between them makes the pad sound wide.
            mix.Add(PadVoice(MidiHz(note) * 1.0035, hold), start, song.padGain, -0.55, 0.5);
            mix.Add(PadVoice(MidiHz(note) / 1.0035, hold), start, song.padGain, 0.55, 0.5);
        }

        // The bass leaves out the intro's opening bar and enters with the second. An opening bar
        // that is full would have it from the start.
        const bool bassPlays = each.full || b > 0;
        for (std::size_t s = 0; bassPlays && s < bassSteps.size(); ++s) {
            const std::string& token = bassSteps[s];
            if (token == "-" || token == ".") {
                continue;
            }
            std::size_t length = 1;
            // Unlike the lead, a bass hold stops at the end of the bar, because the next bar can
            // have another root.
            while (s + length < bassSteps.size() && bassSteps[s + length] == "-") {
                ++length;
            }
            // A fifth is 7 semitones and an octave 12; R, like other tokens that are not rests or
            // holds, plays the root.
            const int interval = token == "5" ? 7 : token == "8" ? 12 : 0;
            // 36 is a multiple of 12, so the root's pitch class is simply added to it. Am with the
            // token 5 gives 36 + 9 + 7 = 52.
            const int note = 36 + (chord.root + 12 - 36 % 12) % 12 + interval;
            mix.Add(Bass(MidiHz(note), eighthSeconds * static_cast<double>(length) - 0.04),
                    start + s * eighth, 0.38, 0.0, 0.05);
        }

        // These tones lie between 64 and 75, mostly above the pad's 55 to 66. The whole chord
        // played for c lies between, from 60 to 71.
        const std::vector<int> tones = Voicing(chord, 64);
        for (std::size_t s = 0; s < arpSteps.size(); ++s) {
            const std::string& token = arpSteps[s];
            std::vector<int> notes;
            if (token == "c") {
                notes = Voicing(chord, 60);
            } else if (token != ".") {
                const int degree = std::stoi(token);
                // Degree 4 is the lowest tone of this voicing an octave up. C major from 64 gives
                // 64, 67 and 72, so 4 plays 76.
                notes.push_back(degree == 4 ? tones[0] + 12 : tones[static_cast<std::size_t>(degree - 1)]);
            }
            // Seeded from the bar's identity and the step instead of running on through the song,
            // so changing one pattern leaves the variation of the other bars as it was.
            Random random(Seed(11, identity, s));
            // The arpeggio is louder in bars without lead and drums, where it carries more of the
            // music.
            const double gain = (each.full ? 0.16 : 0.2) * (0.85 + 0.15 * random.Uniform());
            for (int note : notes) {
                mix.Add(LeadNote(song.arpeggio, note, eighthSeconds * 0.8), start + s * eighth, gain,
                        s % 2 == 0 ? -0.35 : 0.35, 0.4);
            }
        }

        // Drums are the last thing in a bar for this reason: the others still get the pad, bass
        // and arpeggio above.
        if (!each.full) {
            continue;
        }
        for (std::size_t s = 0; s < 16; ++s) {
            const std::size_t at = start + s * sixteenth;
            // One generator serves the whole sixteenth, and the snap draws from it before the
            // shaker. Adding a snap to a step therefore also changes the noise of a shaker on that
            // step.
            Random random(Seed(12, identity, s));
            if (song.kick[s] != '.') {
                mix.Add(Kick(), at, song.kick[s] == 'x' ? 0.45 : 0.3, 0.0, 0.0);
            }
            if (song.snap[s] != '.') {
                mix.Add(Snap(random), at, song.snap[s] == 'x' ? 0.28 : 0.15, 0.1, 0.3);
            }
            if (song.shaker[s] != '.') {
                mix.Add(Shaker(random, 0.02), at, song.shaker[s] == 'x' ? 0.22 : 0.13, -0.2, 0.1);
            }
        }
    }

    // The menu song has 4 intro bars and 8 loop bars, so 460800 and 921600 samples, and 2304000
    // are rendered in all. What rings past the very end is cut off; the same tails are already at
    // the start of the second pass.
    const std::size_t introLength = introBars * bar;
    const std::size_t loopLength = song.loop.size() * bar;
    const Stereo all = mix.Render(introLength + 2 * loopLength);
    auto slice = [&all](std::size_t from, std::size_t length) {
        const auto begin = static_cast<std::ptrdiff_t>(from);
        const auto end = static_cast<std::ptrdiff_t>(from + length);
        return Stereo{Mono(all.left.begin() + begin, all.left.begin() + end),
                      Mono(all.right.begin() + begin, all.right.begin() + end)};
    };
    MusicClips clips{slice(0, introLength), slice(introLength + loopLength, loopLength)};
    double peak = 0.0;
    // The peak is taken over both clips and both sides, so the loudest sample of the whole song
    // ends at peakDb and the balance between the sides stays.
    for (const Stereo* clip : {&clips.intro, &clips.loop}) {
        for (const Mono* side : {&clip->left, &clip->right}) {
            for (double sample : *side) {
                peak = std::max(peak, std::abs(sample));
            }
        }
    }
    // One gain for both clips, so the intro and the loop match.
    const double gain = DbToGain(peakDb) / peak;
    for (Stereo* clip : {&clips.intro, &clips.loop}) {
        for (Mono* side : {&clip->left, &clip->right}) {
            for (double& sample : *side) {
                sample *= gain;
            }
        }
    }
    return clips;
}

// The order here is also that of playlists.json and of the checks. CheckMix looks up the loops of
// the second and third song by file name, so their prefixes cannot change alone. In each song the
// three intro chords and the loop's last bar make four bars that end a fifth above the loop's
// first chord, which leads into it.
std::vector<Song> Songs() {
    Song menu{
        "Main Menu Music",
        "main-menu",
        28800,  // 100 BPM
        Lead::Pluck,
        Lead::Marimba,
        "R - - - 5 - R -",
        ". 1 . 2 . 3 . 2",
        "x.......x.......",
        "....o.......x...",
        "..o...o...o...o.",
        {"F", "Bb", "Gm"},
        {
            {"F", "A4 - C5 - F5 - E5 -", true, 0},
            {"Dm", "D5 - - - A4 - . .", true, 1},
            {"Bb", "Bb4 - D5 - F5 - D5 -", true, 2},
            {"C", "E5 - D5 - C5 - . .", true, 3},
            {"F", "A4 - C5 - F5 - G5 -", true, 4},
            {"Am", "A5 - - - E5 - C5 -", true, 5},
            {"Bb", "D5 - F5 - Bb5 - A5 -", true, 6},
            {"C", "G5 - - - E5 - C5 .", true, 7},
        },
        0.05,
    };
    Song match{
        "Game Ambient Music",
        "game-ambient",
        25600,  // 112.5 BPM
        Lead::Marimba,
        Lead::Pluck,
        "R - . R 5 - R .",
        ". c . c . c . c",
        "x.......x.x.....",
        "....x.......x...",
        "o.x.o.x.o.x.o.x.",
        {"C", "F", "Am"},
        {
            {"C", "E5 - G5 - C6 - G5 -", true, 0},
            {"G", "D5 - G5 - B5 - - .", true, 1},
            {"Am", "C5 - E5 - A5 - G5 -", true, 2},
            {"F", "F5 - E5 - C5 - . .", true, 3},
            {"C", "E5 - G5 - C6 - D6 -", true, 4},
            {"G", "B5 - - - G5 - D5 -", true, 5},
            {"F", "A5 - G5 - F5 - E5 -", true, 6},
            {"G", "D5 - - - - - . .", true, 7},
            {"Am", "C5 . C5 - E5 - A5 -", true, 8},
            {"F", "A5 - G5 - F5 - A5 -", true, 9},
            {"C", "G5 - E5 - C5 - E5 -", true, 10},
            {"G", "D5 - - - G5 - . .", true, 11},
            {"F", "F5 - A5 - C6 - A5 -", true, 12},
            {"G", "B5 - D6 - G5 - B5 -", true, 13},
            {"C", "C6 - - - G5 - E5 -", true, 14},
            {"G", "D5 - G5 - B4 - D5 .", true, 15},
        },
        0.04,
    };
    Song endless{
        "Endless Music",
        "endless",
        24000,  // 120 BPM
        Lead::Bell,
        Lead::Pluck,
        "R - R 8 5 - R 5",
        "1 2 3 2 4 3 2 3",
        "x.....x.x.......",
        "....x.......x..o",
        "xoxoxoxoxoxoxoxo",
        {"G", "C", "Em"},
        {
            {"G", "B4 - D5 - G5 - F#5 -", true, 0},
            {"Em", "E5 - - - B4 - D5 -", true, 1},
            {"C", "E5 - G5 - C6 - B5 -", true, 2},
            {"D", "A5 - - - F#5 - D5 -", true, 3},
            {"G", "B5 - A5 - G5 - D5 -", true, 4},
            {"Em", "E5 - G5 - B5 - - .", true, 5},
            {"C", "C6 - B5 - A5 - G5 -", true, 6},
            {"D", "A5 - - - - - . .", true, 7},
            {"Em", "G5 . G5 - B5 - E6 -", true, 8},
            {"C", "D6 - C6 - G5 - E5 -", true, 9},
            {"G", "D5 - G5 - B5 - D6 -", true, 10},
            {"D", "C6 - B5 - A5 - . .", true, 11},
            {"C", "E5 - G5 - C6 - E6 -", true, 12},
            {"D", "D6 - A5 - F#5 - A5 -", true, 13},
            {"G", "G5 - B5 - D6 - - -", true, 14},
            {"D", "C6 - A5 - F#5 - D5 .", true, 15},
        },
        0.035,
    };
    return {menu, match, endless};
}

// ---- The catalogue ----

struct Group {
    std::string name;
    std::string bus;
    double volume;
    // The pitch range goes into sound-groups.json and has no part in rendering. Two values of
    // exactly 1.0 leave the entry out.
    double pitchMin;
    double pitchMax;
    // The render function gets the numbers from 0 to takes - 1, so the tables it looks up need at
    // least that many entries.
    int takes;
    std::function<Mono(int)> render;
};

// The names do double duty: they are the ids in the JSON and, through FileStem, the file names.
// CheckMix looks up four effects by those file names, so renaming one of them, Game Tap for
// instance, makes it throw. The effects that play a tune have a fixed pitch of 1.0, which keeps
// their notes in key.
std::vector<Group> Groups() {
    const std::string match = "Match Sounds";
    const std::string ui = "UI Sounds";
    return {
        {"Game Tap", match, 1.0, 0.97, 1.03, 4, GameTap},
        {"UI Character Tap", ui, 1.0, 0.97, 1.03, 3, UiCharacterTap},
        {"Game Bird Bouncing", match, 1.0, 0.97, 1.03, 4, GameBirdBouncing},
        {"Game Perfect Landing", match, 1.0, 1.0, 1.0, 4, GamePerfectLanding},
        {"Game Perfect Landing Pro", match, 1.0, 1.0, 1.0, 2, GamePerfectLandingPro},
        {"Game Bird Death", match, 1.0, 1.0, 1.0, 2, GameBirdDeath},
        {"Game Coin Taken", match, 1.0, 0.99, 1.01, 4, GameCoinTaken},
        {"Game Coin Pickup", match, 1.0, 1.0, 1.0, 1, GameCoinPickup},
        {"Game Level End Collectibles", match, 1.0, 1.0, 1.0, 1, GameLevelEndCollectibles},
        {"Game Endless Highscore", match, 1.0, 1.0, 1.0, 1, GameEndlessHighscore},
        {"Game Victory Jingle", match, 1.0, 1.0, 1.0, 1, GameVictoryJingle},
        {"Game Challenge Completed", match, 1.0, 1.0, 1.0, 1, GameChallengeCompleted},
        {"UI Purchase Failed", ui, 1.0, 1.0, 1.0, 1, UiPurchaseFailed},
        {"UI Button", ui, 1.0, 0.98, 1.02, 2, UiButton},
        {"UI Popup", ui, 1.0, 1.0, 1.0, 1, UiPopup},
    };
}

// Game Tap becomes game-tap. The cast to unsigned char is needed because tolower is undefined for
// negative values, which a plain char can have.
std::string FileStem(const std::string& name) {
    std::string stem;
    for (char c : name) {
        stem += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return stem;
}

// Takes count from 0 in the code and from 1 in file names: take 0 of Game Tap is game-tap-1.ogg.
// Rendering, checking and the catalogue all get the name here, so they agree.
std::string TakeFile(const Group& group, int take) {
    return FileStem(group.name) + "-" + std::to_string(take + 1) + ".ogg";
}

// ---- OGG Vorbis ----

class VorbisEncoder {
public:
    VorbisEncoder(int channels, float quality) {
        vorbis_info_init(&info_);
        if (vorbis_encode_init_vbr(&info_, channels, kRate, quality) != 0) {
            // The destructor does not run for an object whose constructor throws, so what has been
            // set up so far is released here.
            vorbis_info_clear(&info_);
            throw std::runtime_error("vorbis: the encoder refused the settings");
        }
        vorbis_comment_init(&comment_);
        // The order matters: the analysis state needs the settings in info_, and the block needs
        // the analysis state. The destructor takes them down the other way round.
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
    }
    ~VorbisEncoder() {
        // stream_ starts zeroed, so this also works when Encode was not called.
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    VorbisEncoder(const VorbisEncoder&) = delete;
    VorbisEncoder& operator=(const VorbisEncoder&) = delete;

    // The stream serial is derived from the file name so the bytes are the same on every run.
    std::string Encode(const std::vector<const Mono*>& channels, int serial, const std::string& title) {
        // Encode sets up the stream, adds the title and in the end closes the analysis, so one
        // encoder serves one file.
        ogg_stream_init(&stream_, serial);
        std::string title_tag = "TITLE=" + title;
        vorbis_comment_add(&comment_, title_tag.c_str());
        ogg_packet header;
        ogg_packet commentHeader;
        ogg_packet codeHeader;
        // Vorbis needs these three packets first, in this order: identification, comments and
        // codebooks. A decoder cannot start without them.
        vorbis_analysis_headerout(&dsp_, &comment_, &header, &commentHeader, &codeHeader);
        ogg_stream_packetin(&stream_, &header);
        ogg_stream_packetin(&stream_, &commentHeader);
        ogg_stream_packetin(&stream_, &codeHeader);
        std::string bytes;
        ogg_page page;
        // A flush gives out pages even when they are not full. That puts the headers on pages of
        // their own, so the audio begins on a new one, as Vorbis in Ogg demands.
        while (ogg_stream_flush(&stream_, &page) != 0) {
            Append(bytes, page);
        }
        // The first channel decides the length, and the others are read just as far.
        const std::size_t length = channels.front()->size();
        constexpr std::size_t chunk = 4096;
        for (std::size_t at = 0; at < length; at += chunk) {
            const std::size_t count = std::min(chunk, length - at);
            // The buffer belongs to libvorbis and is asked for anew for each chunk. The last chunk
            // can be shorter than 4096 samples.
            float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(count));
            for (std::size_t c = 0; c < channels.size(); ++c) {
                for (std::size_t i = 0; i < count; ++i) {
                    buffer[c][i] = static_cast<float>((*channels[c])[at + i]);
                }
            }
            vorbis_analysis_wrote(&dsp_, static_cast<int>(count));
            Drain(bytes);
        }
        // Writing 0 samples tells the encoder that the sound is over. The last Drain then gets the
        // remaining blocks and the final page, which records the exact length; CheckSong depends
        // on it when it counts whole bars.
        vorbis_analysis_wrote(&dsp_, 0);
        Drain(bytes);
        return bytes;
    }

private:
    // A page only points into memory of the stream, so its bytes are copied before the next page
    // is asked for.
    static void Append(std::string& bytes, const ogg_page& page) {
        bytes.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
        bytes.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
    }

    // Takes whatever the encoder has ready through its stages: a block is analysed, handed to the
    // bitrate management, fetched as packets, and gathered into pages. Packets that do not fill a
    // page yet wait in stream_ for a later call, and a call too early for a block simply adds
    // nothing.
    void Drain(std::string& bytes) {
        ogg_packet packet;
        ogg_page page;
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) != 0) {
                ogg_stream_packetin(&stream_, &packet);
                while (ogg_stream_pageout(&stream_, &page) != 0) {
                    Append(bytes, page);
                }
            }
        }
    }

    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state stream_{};
};

// The 32-bit FNV-1a hash of the name, with multiplication that wraps. The mask clears the top bit,
// so the int is not negative.
int Serial(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return static_cast<int>(hash & 0x7FFFFFFFu);
}

// Title and serial come from the file name without its folder, so a file gets the same bytes when
// it is written elsewhere with --out.
void WriteOgg(const std::filesystem::path& path, const std::vector<const Mono*>& channels, float quality) {
    VorbisEncoder encoder(static_cast<int>(channels.size()), quality);
    const std::string name = path.filename().string();
    const std::string bytes = encoder.Encode(channels, Serial(name), name);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

struct Decoded {
    std::vector<Mono> channels;
    // The decoder fills all channels together, so the first one speaks for the others.
    std::size_t Length() const { return channels.empty() ? 0 : channels.front().size(); }
};

class VorbisDecoder {
public:
    explicit VorbisDecoder(const std::filesystem::path& path) {
        if (ov_fopen(path.string().c_str(), &file_) != 0) {
            throw std::runtime_error("cannot decode " + path.string());
        }
        open_ = true;
    }
    ~VorbisDecoder() {
        if (open_) {
            ov_clear(&file_);
        }
    }
    VorbisDecoder(const VorbisDecoder&) = delete;
    VorbisDecoder& operator=(const VorbisDecoder&) = delete;

    Decoded Read(long& rate) {
        const vorbis_info* info = ov_info(&file_, -1);
        rate = info->rate;
        Decoded out;
        out.channels.resize(static_cast<std::size_t>(info->channels));
        float** pcm = nullptr;
        int section = 0;
        for (;;) {
            // This can return fewer samples than asked for, and pcm points into the decoder's own
            // memory, so the samples are copied out before the next call.
            const long count = ov_read_float(&file_, &pcm, 4096, &section);
            // 0 is the end of the stream and a negative count an error; either way the caller gets
            // what has been decoded so far.
            if (count <= 0) {
                break;
            }
            for (std::size_t c = 0; c < out.channels.size(); ++c) {
                for (long i = 0; i < count; ++i) {
                    out.channels[c].push_back(static_cast<double>(pcm[c][i]));
                }
            }
        }
        return out;
    }

private:
    OggVorbis_File file_{};
    bool open_ = false;
};

// A wrong rate is printed and clears ok, so the run goes on; a file that cannot be opened throws.
// ok is not set to true here, so one flag can collect the results of many files.
Decoded Decode(const std::filesystem::path& path, bool& ok) {
    VorbisDecoder decoder(path);
    long rate = 0;
    Decoded decoded = decoder.Read(rate);
    if (rate != kRate) {
        std::cout << "FAIL " << path.filename().string() << ": rate " << rate << "\n";
        ok = false;
    }
    return decoded;
}

// ---- Checks ----

struct Level {
    double peak = 0.0;
    double rms = 0.0;
    // The mean of the worse side as a magnitude. Taken per side, opposite offsets on the left and
    // right cannot cancel out.
    double worstDc = 0.0;
};

Level Measure(const Decoded& sound) {
    Level level;
    double square = 0.0;
    for (const Mono& side : sound.channels) {
        double sum = 0.0;
        for (double sample : side) {
            level.peak = std::max(level.peak, std::abs(sample));
            square += sample * sample;
            sum += sample;
        }
        level.worstDc = std::max(level.worstDc, std::abs(sum / static_cast<double>(side.size())));
    }
    level.rms = std::sqrt(square / static_cast<double>(sound.Length() * sound.channels.size()));
    return level;
}

// The jump between neighbouring samples that 99 % of the clip stays under.
double TypicalJump(const Decoded& sound) {
    std::vector<double> jumps;
    for (const Mono& side : sound.channels) {
        for (std::size_t i = 1; i < side.size(); ++i) {
            jumps.push_back(std::abs(side[i] - side[i - 1]));
        }
    }
    // With 1000 jumps this is index 990, which leaves 9 at or above it. nth_element puts the right
    // value there without sorting the rest, which pays off with nearly two million jumps in a
    // stereo loop.
    const auto at = jumps.begin() + static_cast<std::ptrdiff_t>(static_cast<double>(jumps.size()) * 0.99);
    std::nth_element(jumps.begin(), at, jumps.end());
    return *at;
}

// The step that is heard when one clip follows the other directly, for the worse of the channels.
// The same clip given twice measures how it joins onto itself.
double JoinJump(const Decoded& before, const Decoded& after) {
    double jump = 0.0;
    for (std::size_t c = 0; c < before.channels.size(); ++c) {
        jump = std::max(jump, std::abs(after.channels[c].front() - before.channels[c].back()));
    }
    return jump;
}

// Decodes the files one by one, prints a line for each and remembers whether something failed. A
// failed check does not stop the run, so a single run shows all of them. The effects and songs
// have to go first, because CheckMix works on the sounds kept from them.
class Checker {
public:
    explicit Checker(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The returned reference points into decodedFiles_, and the next call can move that vector's
    // contents. CheckSong therefore copies both clips.
    const Decoded& Check(const std::string& file, std::size_t channels, bool effect) {
        const std::filesystem::path path = folder_ / file;
        Decoded decoded = Decode(path, ok_);
        const Level level = Measure(decoded);
        const auto bytes = std::filesystem::file_size(path);
        std::vector<std::string> problems;
        if (decoded.channels.size() != channels) {
            problems.push_back("channels");
        }
        if (GainToDb(level.peak) >= -1.0) {
            problems.push_back("peak not below -1 dBFS");
        }
        // A mean of 0.001 is 60 dB below full scale.
        if (level.worstDc > 1e-3) {
            problems.push_back("DC offset");
        }
        if (effect) {
            if (bytes >= 30 * 1024) {
                problems.push_back("larger than 30 KB");
            }
            // An effect starts and ends near silence, so it never clicks on or off.
            double edges = 0.0;
            for (const Mono& side : decoded.channels) {
                edges = std::max({edges, std::abs(side.front()), std::abs(side.back())});
            }
            // 0.01 is -40 dBFS. Finish begins with silence and fades to zero, so what remains at
            // the ends comes from the codec's smearing.
            if (edges > 0.01) {
                problems.push_back("loud first or last sample");
            }
        }
        char line[256];
        std::snprintf(line, sizeof line,
                      "%-34s %s %7.3f s %8zu samples  peak %6.1f dBFS  rms %6.1f dBFS  dc %.5f  %5.1f KB",
                      file.c_str(), channels == 1 ? "mono  " : "stereo", Time(decoded.Length()),
                      decoded.Length(), GainToDb(level.peak), GainToDb(level.rms), level.worstDc,
                      static_cast<double>(bytes) / 1024.0);
        Report(line, problems);
        decodedFiles_.emplace_back(file, std::move(decoded));
        return decodedFiles_.back().second;
    }

    void CheckSong(const Song& song) {
        const Decoded intro = Check(song.file + "-intro.ogg", 2, false);
        const Decoded loop = Check(song.file + "-loop.ogg", 2, false);
        const std::size_t bar = BarSamples(song);
        std::vector<std::string> problems;
        // The lengths are those after decoding, so this also covers what the codec does to them. A
        // single extra sample would put the loop off the beat a little more on each round.
        if (intro.Length() % bar != 0 || loop.Length() % bar != 0) {
            problems.push_back("not whole bars");
        }
        if (loop.Length() != song.loop.size() * bar) {
            problems.push_back("loop length");
        }
        // The joins are judged by the loop's own steps: a bright, loud clip can take a larger jump
        // unnoticed than a soft one. The join from the intro uses the same yardstick, since it
        // lands in the loop.
        const double typical = TypicalJump(loop);
        const double selfJoin = JoinJump(loop, loop);
        const double introJoin = JoinJump(intro, loop);
        if (selfJoin > typical || introJoin > typical) {
            problems.push_back("a join jumps more than 99 % of the clip's steps");
        }
        char line[256];
        std::snprintf(line, sizeof line,
                      "  %s: %.1f BPM, bar %zu samples, intro %zu bars, loop %zu bars; joins loop>loop %.4f, "
                      "intro>loop %.4f, typical step %.4f",
                      song.playlist.c_str(), Bpm(song), bar, intro.Length() / bar, loop.Length() / bar,
                      selfJoin, introJoin, typical);
        Report(line, problems);
    }

    // The busiest moment of a match: a landing, its perfect chime a few frames later, a coin and
    // the next tap, over the match music, slid along the whole loop.
    void CheckMix() {
        for (const char* song : {"game-ambient-loop.ogg", "endless-loop.ogg"}) {
            const Decoded& music = Find(song);
            // The mono effects are put together once and then added equally to both sides of the
            // music. They play at full level, as their groups have a volume of 1.0.
            Mono burst;
            Accumulate(burst, 0, Find("game-bird-bouncing-1.ogg").channels[0], 1.0);
            Accumulate(burst, Samples(0.1), Find("game-perfect-landing-pro-2.ogg").channels[0], 1.0);
            Accumulate(burst, Samples(0.12), Find("game-coin-taken-1.ogg").channels[0], 1.0);
            Accumulate(burst, Samples(0.13), Find("game-tap-1.ogg").channels[0], 1.0);
            double peak = 0.0;
            const std::size_t length = music.Length();
            // Moves on by 960 samples each time, which is fine enough to meet the beats and keeps
            // the work within bounds: every offset goes through the whole burst.
            for (std::size_t offset = 0; offset < length; offset += Samples(0.02)) {
                for (std::size_t i = 0; i < burst.size(); ++i) {
                    for (const Mono& side : music.channels) {
                        // The remainder wraps round to the loop's start, as in play, so a burst
                        // across the join is covered as well.
                        peak = std::max(peak, std::abs(side[(offset + i) % length] + burst[i]));
                    }
                }
            }
            char line[160];
            std::snprintf(line, sizeof line, "busy mix over %s: peak %.1f dBFS", song, GainToDb(peak));
            Report(line, GainToDb(peak) < 0.0 ? std::vector<std::string>{}
                                              : std::vector<std::string>{"the mix reaches 0 dBFS"});
        }
    }

    bool Ok() const { return ok_; }

private:
    // Throws for a name that has not been checked, which happens when CheckMix runs too early or a
    // sound is renamed without it.
    const Decoded& Find(const std::string& file) const {
        for (const auto& [name, decoded] : decodedFiles_) {
            if (name == file) {
                return decoded;
            }
        }
        throw std::runtime_error("not checked yet: " + file);
    }

    void Report(const std::string& line, const std::vector<std::string>& problems) {
        std::cout << (problems.empty() ? "ok   " : "FAIL ") << line;
        for (const std::string& problem : problems) {
            std::cout << "  [" << problem << "]";
        }
        std::cout << "\n";
        // Once false it stays false, so a later success cannot hide an earlier failure.
        ok_ = ok_ && problems.empty();
    }

    std::filesystem::path folder_;
    // Holds the full samples of every checked file, in the order of checking, until the checker
    // goes.
    std::vector<std::pair<std::string, Decoded>> decodedFiles_;
    bool ok_ = true;
};

// Two decimals, so a finer difference in volume or pitch would be lost in the JSON. The program
// sets no locale, so the decimal mark stays a point.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::trunc);
    file << text;
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// The engine's content format (engine/audio/SoundGroup.hpp, Playlist.hpp): arrays of assets, paths
// relative to the content folder.
void WriteCatalogue(const std::filesystem::path& folder, const std::vector<Group>& groups,
                    const std::vector<Song>& songs) {
    std::string text = "[\n";
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const Group& group = groups[g];
        // Names go in as they are, without escaping, so they must not contain quotes or
        // backslashes.
        text.append("  {\"type\": \"SoundGroup\", \"id\": \"")
            .append(group.name)
            .append("\", \"bus\": \"")
            .append(group.bus)
            .append("\", \"volume\": ")
            .append(Number(group.volume));
        if (group.pitchMin != 1.0 || group.pitchMax != 1.0) {
            text.append(", \"pitch\": {\"min\": ")
                .append(Number(group.pitchMin))
                .append(", \"max\": ")
                .append(Number(group.pitchMax))
                .append("}");
        }
        text.append(",\n   \"variations\": [");
        for (int take = 0; take < group.takes; ++take) {
            text.append(take > 0 ? ", \"audio/" : "\"audio/").append(TakeFile(group, take)).append("\"");
        }
        // JSON allows no comma after the last element, so the last group ends without one.
        text.append(g + 1 < groups.size() ? "]},\n" : "]}\n");
    }
    text.append("]\n");
    WriteText(folder / "sound-groups.json", text);

    text = "[\n";
    for (std::size_t s = 0; s < songs.size(); ++s) {
        // The clip names are put together here just as in Render and CheckSong; all three have to
        // change together.
        text.append("  {\"type\": \"Playlist\", \"id\": \"")
            .append(songs[s].playlist)
            .append("\", \"loop\": true, \"loopLast\": true, \"crossfade\": 1.00,\n   \"clips\": [\"audio/")
            .append(songs[s].file)
            .append("-intro.ogg\", \"audio/")
            .append(songs[s].file)
            .append("-loop.ogg\"]}")
            .append(s + 1 < songs.size() ? ",\n" : "\n");
    }
    text.append("]\n");
    WriteText(folder / "playlists.json", text);
}

void Render(const std::filesystem::path& folder, const std::vector<Group>& groups,
            const std::vector<Song>& songs) {
    // Files already there are overwritten by name, but not removed: a sound that has left the
    // lists stays until someone deletes it.
    std::filesystem::create_directories(folder);
    for (const Group& group : groups) {
        for (int take = 0; take < group.takes; ++take) {
            const Mono sound = group.render(take);
            // The last argument is libvorbis's quality for a variable bitrate, on its scale from
            // -0.1 to 1.0.
            WriteOgg(folder / TakeFile(group, take), {&sound}, 0.4f);
        }
    }
    for (const Song& song : songs) {
        const MusicClips clips = RenderSong(song, kMusicPeakDb);
        WriteOgg(folder / (song.file + "-intro.ogg"), {&clips.intro.left, &clips.intro.right}, 0.4f);
        WriteOgg(folder / (song.file + "-loop.ogg"), {&clips.loop.left, &clips.loop.right}, 0.4f);
    }
    // The catalogue comes last, so when rendering throws, the JSON files are not yet touched.
    WriteCatalogue(folder, groups, songs);
}

bool Check(const std::filesystem::path& folder, const std::vector<Group>& groups,
           const std::vector<Song>& songs) {
    Checker checker(folder);
    for (const Group& group : groups) {
        for (int take = 0; take < group.takes; ++take) {
            checker.Check(TakeFile(group, take), 1, true);
        }
    }
    for (const Song& song : songs) {
        checker.CheckSong(song);
    }
    // Has to follow both loops, which decode the sounds it mixes.
    checker.CheckMix();
    return checker.Ok();
}

}  // namespace

// Returns 0 when all checks pass, 1 when one fails or an exception ends the run, and 2 for
// arguments it does not know, so a script can tell them apart.
int main(int argc, char** argv) {
    try {
        std::filesystem::path folder = PILLARHOP_AUDIO_DIR;
        bool checkOnly = false;
        for (int i = 1; i < argc; ++i) {
            const std::string_view argument = argv[i];
            if (argument == "--check") {
                checkOnly = true;
            } else if (argument == "--out" && i + 1 < argc) {
                // Also steps over the folder's name, so that it is not read as an option. An --out
                // at the very end has no folder and gets the usage text.
                folder = argv[++i];
            } else {
                std::cerr << "usage: make_sounds [--check] [--out DIR]\n";
                return 2;
            }
        }
        const auto groups = Groups();
        const auto songs = Songs();
        const auto start = std::chrono::steady_clock::now();
        if (!checkOnly) {
            Render(folder, groups, songs);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            std::cout << "rendered and encoded in " << Number(took.count()) << " s to " << folder.string()
                      << "\n";
        }
        // Runs after rendering too and reads the files back from disk, so it judges what the game
        // will load and not the samples in memory.
        const bool ok = Check(folder, groups, songs);
        std::cout << (ok ? "all checks passed\n" : "some checks failed\n");
        return ok ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "make_sounds: " << error.what() << "\n";
        return 1;
    }
}
