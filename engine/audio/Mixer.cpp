/*
 * Turns queued commands into mixed stereo samples. The game's side takes a voice, numbers its
 * commands with NextSerial and queues them with Send; Render drains the queue through Apply, then
 * works block by block: voices add into their group's buffer, MixGroups folds the groups down into
 * the output, and Limit holds the peaks. After the last block, Render publishes the voices' states
 * and the clock for other threads to read. Positions and start times are counted in sample frames
 * from the mixer's first.
 */
#include "engine/audio/Mixer.hpp"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// The gain a fader ramp starts from or heads to when one end is silence: 10^(-80/20).
constexpr float RampFloorGain = 1.0e-4f;

// Numbers each mixer of the process, so a clip can tell which ones hold its samples.
std::atomic<std::uint64_t> mixerCount{0};

// Levels at or below SilenceDb give exactly 0, not a tiny gain; -20 dB gives 0.1.
float DbToGain(float db) {
    return db <= Mixer::SilenceDb ? 0.0f : std::pow(10.0f, db / 20.0f);
}

}  // namespace

// Group 0 is in use from the start because the other groups end up in it. limiterRelease_ is the
// share of the remaining gap closed per sample, so after LimiterReleaseSeconds about 37% of the
// gap is left. Ids start at 1, so a token of 0 matches no mixer.
Mixer::Mixer()
    : queue_(QueueCapacity),
      groupBuffers_(static_cast<std::size_t>(MaxGroups * BlockFrames * Channels)),
      limiterRelease_(1.0 - std::exp(-1.0 / (LimiterReleaseSeconds * SampleRate))),
      id_(++mixerCount) {
    retained_.reserve(256);
    groups_[0].used = true;
    freeVoices_.reserve(MaxVoices);
    // Pushed from the highest down, so TakeVoice, which pops from the back, hands out voice 0
    // first.
    for (int voice = MaxVoices - 1; voice >= 0; --voice) {
        freeVoices_.push_back(voice);
    }
}

Mixer::~Mixer() = default;

// Returns -1 when every voice is taken; the caller has to check for it before using the number as
// an index.
int Mixer::TakeVoice() {
    if (freeVoices_.empty()) {
        return -1;
    }
    const int voice = freeVoices_.back();
    freeVoices_.pop_back();
    return voice;
}

// The stop is queued before the number is free again, so it comes ahead of the commands of the
// voice's next owner and cannot silence them.
void Mixer::ReleaseVoice(int voice) {
    MixerCommand stop;
    stop.kind = MixerCommand::Kind::Stop;
    stop.target = static_cast<std::uint16_t>(voice);
    stop.serial = NextSerial(voice);
    Send(stop);
    freeVoices_.push_back(voice);
}

// Apply copies the serial into the voice and Publish shows it, so a sender can compare it with its
// last one and tell whether that command has been applied.
std::uint32_t Mixer::NextSerial(int voice) {
    return ++serials_[static_cast<std::size_t>(voice)];
}

// Commands and voices hold a bare pointer to the samples, so this shared pointer keeps them alive.
// The token remembers the last mixer that retained them, which saves adding them again on each
// play.
void Mixer::Retain(const std::shared_ptr<const std::vector<float>>& samples, std::uint64_t& token) {
    if (token != id_) {
        retained_.push_back(samples);
        token = id_;
    }
}

bool Mixer::Send(const MixerCommand& command) {
    if (queue_.TryPush(command)) {
        return true;
    }
    // The queue is full: the command is lost, not retried, and the count lets AudioSystem warn
    // about it.
    ++dropped_;
    return false;
}

// Reads a consistent snapshot without a lock. An odd sequence means Publish is halfway through; a
// sequence that changed during the read means the fields may be mixed from two publishes. Either
// way the read starts again.
Mixer::VoiceView Mixer::ReadVoice(int voice) const {
    const Published& published = published_[static_cast<std::size_t>(voice)];
    for (;;) {
        const std::uint32_t before = published.sequence.load(std::memory_order_acquire);
        if ((before & 1U) != 0) {
            continue;
        }
        VoiceView view;
        view.serial = published.serial.load(std::memory_order_relaxed);
        view.state = static_cast<VoiceState>(published.state.load(std::memory_order_relaxed));
        view.position = published.position.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (published.sequence.load(std::memory_order_relaxed) == before) {
            return view;
        }
    }
}

// The writing half of ReadVoice's protocol: a sequence of 4 becomes 5 while the fields change and
// 6 when they are whole. The fence keeps the odd value ahead of the fields. It relies on one
// writer at a time, as the sequence is loaded and stored in separate steps.
void Mixer::Publish(int index) {
    const Voice& voice = voices_[static_cast<std::size_t>(index)];
    Published& published = published_[static_cast<std::size_t>(index)];
    const std::uint32_t sequence = published.sequence.load(std::memory_order_relaxed);
    published.sequence.store(sequence + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    published.serial.store(voice.serial, std::memory_order_relaxed);
    published.state.store(static_cast<std::uint8_t>(voice.state), std::memory_order_relaxed);
    published.position.store(voice.position, std::memory_order_relaxed);
    published.sequence.store(sequence + 2, std::memory_order_release);
}

void Mixer::Apply(const MixerCommand& command) {
    using Kind = MixerCommand::Kind;
    if (command.kind == Kind::GroupGain || command.kind == Kind::GroupParent) {
        if (command.target >= MaxGroups) {
            return;
        }
        Group& group = groups_[command.target];
        if (command.kind == Kind::GroupParent) {
            group.used = true;
            // A parent must have a lower index than its child, because MixGroups runs from the
            // highest index down: group 3 asking for parent 5 gets 2. Group 0 is its own parent.
            group.parent = command.target == 0 ? 0 : std::min<int>(command.group, command.target - 1);
            return;
        }
        // In mid-ramp, db still holds the level the ramp started from, so it is worked out again
        // from the gain reached. The new ramp then starts without a jump.
        if (group.ramp > 0 && group.gain > 0.0f) {
            group.db = 20.0f * std::log10(group.gain);
        }
        group.targetDb = std::clamp(command.value, SilenceDb, 20.0f);
        if (command.ramp <= 0) {
            group.db = group.targetDb;
            group.gain = DbToGain(group.db);
            group.ramp = 0;
            return;
        }
        // The ramp multiplies the gain by a fixed ratio per sample, which could neither leave nor
        // reach 0, hence the floor at both ends. Going from gain 1 to 0.1 in 2 samples gives a
        // ratio of about 0.316: 1, 0.316, 0.1.
        group.gain = std::max(DbToGain(group.db), RampFloorGain);
        const float endGain = std::max(DbToGain(group.targetDb), RampFloorGain);
        group.ratio = static_cast<float>(
            std::pow(static_cast<double>(endGain / group.gain), 1.0 / static_cast<double>(command.ramp)));
        group.ramp = command.ramp;
        return;
    }
    if (command.target >= MaxVoices) {
        return;
    }
    Voice& voice = voices_[command.target];
    // Taken over even when the command changes nothing, such as a Pause on an idle voice, so the
    // sender still sees it as applied.
    voice.serial = command.serial;
    switch (command.kind) {
        case Kind::Play:
            voice.samples = command.samples;
            voice.frames = command.frames;
            voice.channels = command.channels;
            // A position equal to the length is allowed here: RenderVoice ends such a voice at
            // once, or wraps it to 0 when it loops.
            voice.position =
                std::clamp<std::int64_t>(command.position, 0, std::max<std::int64_t>(0, command.frames));
            voice.fraction = 0.0;
            // A negative time means as soon as possible, which is the next sample to be rendered.
            voice.start = command.time < 0 ? renderedSamples_ : command.time;
            voice.end = command.end;
            voice.pitch = command.pitch;
            voice.loop = command.flag;
            // A new play drops the voice's mute and any volume ramp, so a mute meant to hold must
            // be sent after the Play.
            voice.mute = false;
            voice.volume = voice.volumeTarget = command.value;
            voice.volumeRamp = 0;
            voice.group = std::min<int>(command.group, MaxGroups - 1);
            // Without samples the voice goes idle, which also keeps a length of 0 away from the
            // modulo that wraps loops.
            voice.state =
                voice.samples != nullptr && voice.frames > 0 ? VoiceState::Scheduled : VoiceState::Idle;
            break;
        case Kind::Stop:
            voice.state = VoiceState::Idle;
            voice.end = -1;
            break;
        case Kind::Pause:
            if (voice.state == VoiceState::Playing || voice.state == VoiceState::Scheduled) {
                voice.state = VoiceState::Paused;
            }
            break;
        case Kind::UnPause:
            if (voice.state == VoiceState::Paused) {
                // Goes back through Scheduled with a start of now, so RenderVoice picks it up at
                // the block's first sample. The position is untouched, and an original start time
                // still ahead is given up.
                voice.state = VoiceState::Scheduled;
                voice.start = renderedSamples_;
            }
            break;
        case Kind::SetVolume:
            voice.volumeTarget = command.value;
            if (command.ramp <= 0) {
                voice.volume = command.value;
                voice.volumeRamp = 0;
            } else {
                // The step is a fixed amount per sample: 1 to 0.5 over 1000 samples is -0.0005.
                // RenderVoice moves it on while it writes samples, so the ramp stands still while
                // the voice is paused or waiting.
                voice.volumeStep = (command.value - voice.volume) / static_cast<float>(command.ramp);
                voice.volumeRamp = command.ramp;
            }
            break;
        case Kind::SetPitch:
            voice.pitch = command.value;
            break;
        case Kind::SetLoop:
            voice.loop = command.flag;
            break;
        case Kind::SetMute:
            voice.mute = command.flag;
            break;
        case Kind::SetGroup:
            voice.group = std::min<int>(command.group, MaxGroups - 1);
            break;
        case Kind::SetEnd:
            voice.end = command.time;
            break;
        case Kind::SetPosition:
            // Unlike Play, this stops at the last sample, so a seek past the end still leaves one
            // sample to sound.
            voice.position =
                std::clamp<std::int64_t>(command.position, 0, std::max<std::int64_t>(0, voice.frames - 1));
            voice.fraction = 0.0;
            break;
        // Handled before the switch; listed so that it names every kind.
        case Kind::GroupGain:
        case Kind::GroupParent:
            break;
    }
}

// Moves the voice on as if it had played the frames, in clip samples: 101 frames at pitch 1.5 from
// the start make 151.5, so position 151 and fraction 0.5. A loop of 100 samples wraps that to 51;
// without a loop the voice has ended.
void Mixer::AdvanceSilently(Voice& voice, std::int64_t frames) {
    const double total = voice.fraction + static_cast<double>(frames) * static_cast<double>(voice.pitch);
    const double whole = std::floor(total);
    voice.fraction = total - whole;
    voice.position += static_cast<std::int64_t>(whole);
    if (voice.position >= voice.frames) {
        if (voice.loop) {
            voice.position %= voice.frames;
        } else {
            voice.state = VoiceState::Idle;
        }
    }
}

// Adds one block of the voice to the buffer, which the caller has cleared. Samples before first
// and from last on are left alone, which is how starts and ends land inside a block.
void Mixer::RenderVoice(Voice& voice, float* buffer, std::int64_t blockStart, int frames) {
    const std::int64_t blockEnd = blockStart + frames;
    int first = 0;
    if (voice.state == VoiceState::Scheduled) {
        if (voice.start >= blockEnd) {
            return;
        }
        if (voice.start >= blockStart) {
            // With a block starting at 1000 and a start at 1100, the first 100 frames stay silent.
            first = static_cast<int>(voice.start - blockStart);
        } else {
            // A start already past: the audio it missed is skipped, so it sounds where it would have.
            AdvanceSilently(voice, blockStart - voice.start);
            if (voice.state == VoiceState::Idle) {
                return;
            }
        }
        voice.state = VoiceState::Playing;
    }
    int last = frames;
    if (voice.end >= 0) {
        // The end is not after the first sample to play, so there is nothing to sound.
        if (voice.end <= blockStart + first) {
            voice.state = VoiceState::Idle;
            return;
        }
        if (voice.end < blockEnd) {
            last = static_cast<int>(voice.end - blockStart);
        }
    }
    const float* samples = voice.samples;
    const std::int64_t length = voice.frames;
    const bool stereo = voice.channels == 2;
    // At normal speed and on a whole sample the clip is copied without interpolation. A fraction
    // left over from another pitch keeps the voice on the interpolating path even at pitch 1.
    const bool exact = voice.pitch == 1.0f && voice.fraction == 0.0;
    const float silence = voice.mute ? 0.0f : 1.0f;
    for (int i = first; i < last; ++i) {
        if (voice.position >= length) {
            if (!voice.loop) {
                voice.state = VoiceState::Idle;
                return;
            }
            // The modulo keeps the overshoot, so a pitched loop stays in time: position 101 in a
            // clip of 100 goes on at 1.
            voice.position %= length;
        }
        const std::int64_t at = voice.position;
        float left = stereo ? samples[at * 2] : samples[at];
        float right = stereo ? samples[at * 2 + 1] : left;
        if (!exact) {
            std::int64_t next = at + 1;
            // The last sample blends into the first when looping; otherwise it blends with itself,
            // which avoids reading past the clip.
            if (next >= length) {
                next = voice.loop ? 0 : at;
            }
            const auto t = static_cast<float>(voice.fraction);
            const float nextLeft = stereo ? samples[next * 2] : samples[next];
            const float nextRight = stereo ? samples[next * 2 + 1] : nextLeft;
            left += (nextLeft - left) * t;
            right += (nextRight - right) * t;
        }
        const float gain = voice.volume * silence;
        buffer[i * 2] += left * gain;
        buffer[i * 2 + 1] += right * gain;
        if (voice.volumeRamp > 0) {
            voice.volume += voice.volumeStep;
            if (--voice.volumeRamp == 0) {
                // Lands on the exact target, dropping the rounding error the steps have added up.
                voice.volume = voice.volumeTarget;
            }
        }
        if (exact) {
            ++voice.position;
        } else {
            voice.fraction += static_cast<double>(voice.pitch);
            // Whole samples go to the position and the rest stays: a fraction of 0.5 at pitch 1.75
            // makes 2.25, so the position moves by 2 and 0.25 remains.
            const double whole = std::floor(voice.fraction);
            voice.fraction -= whole;
            voice.position += static_cast<std::int64_t>(whole);
        }
    }
    // A clip whose last sample fell on the block's end goes idle now, so the state published after
    // this render already shows it as ended.
    if (voice.position >= length && !voice.loop) {
        voice.state = VoiceState::Idle;
    }
    if (last < frames) {
        voice.state = VoiceState::Idle;
        voice.end = -1;
    }
}

// Going from the highest index down means a group has received its children before it is mixed
// into its own parent. Group 0 comes last and overwrites the output, so the caller need not clear
// it.
void Mixer::MixGroups(float* out, int frames) {
    const int values = frames * Channels;
    for (int index = MaxGroups - 1; index >= 0; --index) {
        Group& group = groups_[static_cast<std::size_t>(index)];
        if (!group.used) {
            continue;
        }
        const float* source =
            groupBuffers_.data() + static_cast<std::ptrdiff_t>(index) * BlockFrames * Channels;
        float* destination = index == 0 ? out
                                        : groupBuffers_.data() + static_cast<std::ptrdiff_t>(group.parent) *
                                                                     BlockFrames * Channels;
        const bool add = index != 0;
        for (int i = 0; i < values; i += 2) {
            const float left = source[i] * group.gain;
            const float right = source[i + 1] * group.gain;
            destination[i] = add ? destination[i] + left : left;
            destination[i + 1] = add ? destination[i + 1] + right : right;
            if (group.ramp > 0) {
                group.gain *= group.ratio;
                if (--group.ramp == 0) {
                    // The exact target replaces the multiplied gain, which also brings a fade to
                    // silence from the floor down to a true 0.
                    group.db = group.targetDb;
                    group.gain = DbToGain(group.db);
                }
            }
        }
    }
}

// Gain drops at once on a peak and recovers gradually, so no sample waits for the limiter to
// react. Both channels share one gain, which keeps the stereo balance. A peak of twice the ceiling
// gives a gain of 0.5.
void Mixer::Limit(float* out, int frames) {
    // In double: near 1 a float gain would stop rising before it is home.
    double gain = limiterGain_;
    for (int i = 0; i < frames * Channels; i += 2) {
        const float peak = std::max(std::fabs(out[i]), std::fabs(out[i + 1]));
        // The gain that keeps this sample at the ceiling; NaN (a broken clip) counts as no sample.
        const double wanted = peak > LimiterCeiling ? static_cast<double>(LimiterCeiling / peak) : 1.0;
        if (wanted < gain) {
            gain = wanted;
        } else if (gain < 1.0) {
            gain += (wanted - gain) * limiterRelease_;
            // Close enough is home: the mix passes bit for bit again.
            if (gain > 0.99999 && wanted == 1.0) {
                gain = 1.0;
            }
        }
        if (gain < 1.0) {
            out[i] = static_cast<float>(out[i] * gain);
            out[i + 1] = static_cast<float>(out[i + 1] * gain);
        }
    }
    // Carried over to the next block, so recovery runs on smoothly across block borders.
    limiterGain_ = gain;
}

void Mixer::Render(float* out, int frames) {
    MixerCommand command;
    // Commands are applied before any sample of this call, so an untimed change takes effect from
    // its first sample; timed starts and ends are placed by RenderVoice.
    while (queue_.TryPop(command)) {
        Apply(command);
    }
    int done = 0;
    while (done < frames) {
        const int count = std::min(BlockFrames, frames - done);
        for (int index = 0; index < MaxGroups; ++index) {
            if (groups_[static_cast<std::size_t>(index)].used) {
                float* buffer =
                    groupBuffers_.data() + static_cast<std::ptrdiff_t>(index) * BlockFrames * Channels;
                std::fill(buffer, buffer + count * Channels, 0.0f);
            }
        }
        for (Voice& voice : voices_) {
            if (voice.state == VoiceState::Scheduled || voice.state == VoiceState::Playing) {
                // The buffer of an unused group is neither cleared nor mixed, so a voice pointing
                // at one plays through group 0.
                const int group = groups_[static_cast<std::size_t>(voice.group)].used ? voice.group : 0;
                float* buffer =
                    groupBuffers_.data() + static_cast<std::ptrdiff_t>(group) * BlockFrames * Channels;
                RenderVoice(voice, buffer, renderedSamples_, count);
            }
        }
        MixGroups(out + static_cast<std::ptrdiff_t>(done) * Channels, count);
        Limit(out + static_cast<std::ptrdiff_t>(done) * Channels, count);
        // Moved on after each block, since it is the start time RenderVoice gets for the next one.
        renderedSamples_ += count;
        done += count;
    }
    for (int voice = 0; voice < MaxVoices; ++voice) {
        Publish(voice);
    }
    limiterGainShown_.store(static_cast<float>(limiterGain_), std::memory_order_relaxed);
    // Stored last with release order, so a thread that acquires the new clock value also sees the
    // voices published above.
    dspSamples_.store(renderedSamples_, std::memory_order_release);
}

}  // namespace Engine
