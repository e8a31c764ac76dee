/*
 * Turns a sound recipe into mono 16-bit samples, or wraps samples handed over ready-made. Loading
 * fills the public fields through Reflect, and OnAfterDeserialize then rejects bad values and
 * drops cached samples. The first data() call runs Generate, which adds every layer and sequence
 * into one float buffer sized by the recipe, applies the clip gain, clips and converts. Envelope
 * levels and sample positions go through shared helpers, so layers and notes follow the same
 * rounding.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// NaN needs its own test because `v < 0` is false for it.
void NotNegative(float v, const char* what) {
    if (v < 0.0f || std::isnan(v))
        throw ContentError(std::string(what) + " cannot be negative (" + std::to_string(v) + ")");
}

// Wave value at phase p in [0, 1).
float Wave(Waveform w, double p) {
    // The phase must already be wrapped: saw and triangle would leave −1..1 outside that range.
    // Sine starts at 0, saw at −1, while square and triangle start at 1 (triangle: 4 × 0.5 − 1)
    // and triangle reaches −1 at p = 0.5.
    switch (w) {
        case Waveform::Sine:
            return static_cast<float>(std::sin(kTwoPi * p));
        case Waveform::Square:
            return p < 0.5 ? 1.0f : -1.0f;
        case Waveform::Saw:
            return static_cast<float>(2.0 * p - 1.0);
        case Waveform::Triangle:
            return static_cast<float>(4.0 * std::fabs(p - 0.5) - 1.0);
    }
    return 0.0f;
}

// Xorshift generator. A state of 0 would stay 0 for good, so a zero seed is replaced.
struct Noise {
    std::uint32_t state;
    explicit Noise(std::uint32_t s) : state(s ? s : 0x9E3779B9u) {}
    float Next() {  // −1..1
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The top 24 bits divided by 2^23 give 0 up to just below 2, so the result can be −1 but
        // stays below 1.
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

// Nearest sample, halves going up: 0.25 s at 22050 is 5512.5 and gives 5513. Negative times give
// 0.
std::size_t SampleIndex(double seconds, int rate) {
    return static_cast<std::size_t>(std::max(0.0, std::floor(seconds * rate + 0.5)));
}

// Adds to `out` rather than overwriting it, and stops at its end, so a fixed clip length cuts off
// a longer layer.
void MixLayer(const AudioLayer& layer, std::uint32_t seed, int rate, std::vector<float>& out) {
    const double hold = layer.envelope.duration, total = hold + layer.envelope.release;
    const std::size_t first = SampleIndex(layer.start, rate);
    const std::size_t count = SampleIndex(total, rate);
    Noise noise(seed);
    // One-pole low-pass coefficient: a 2000 Hz cutoff at 22050 gives about 0.43, so each sample
    // moves 43% of the way to the new noise value. With no cutoff it is 1 and the noise passes
    // unchanged.
    const double alpha = layer.cutoff > 0.0f ? 1.0 - std::exp(-kTwoPi * layer.cutoff / rate) : 1.0;
    double filtered = 0.0, phase = 0.0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        float v;
        if (layer.type == AudioLayerType::Noise) {
            filtered += alpha * (noise.Next() - filtered);
            v = static_cast<float>(filtered);
        } else {
            double f = layer.frequency;
            // A sweep from 880 to 110 is at 495 Hz halfway through, release included.
            if (layer.type == AudioLayerType::Sweep && total > 0.0) f += (layer.to - layer.frequency) * (t / total);
            v = Wave(layer.wave, phase);
            // Phase is accumulated step by step, not computed as f × t, so a changing frequency
            // bends the wave without jumps. Taking off the floor keeps it in Wave's range.
            phase += std::max(f, 0.0) / rate;
            phase -= std::floor(phase);
        }
        out[first + i] += v * layer.gain * layer.envelope.Level(t, hold);
    }
}

void MixSequence(const AudioSequence& seq, int rate, std::vector<float>& out) {
    double at = seq.start;
    for (const AudioNote& note : seq.notes) {
        const double f = note.hz();
        // The release is taken out of the note's own duration, so a 0.25 s note with a 0.05 s
        // release is held for 0.2 s.
        const double hold = std::max(0.0, static_cast<double>(note.duration) - seq.envelope.release);
        const std::size_t first = SampleIndex(at, rate);
        // The count is the difference of two rounded positions, so neighbouring notes meet without
        // gap or overlap. Two 0.25 s notes at 22050 get 5513 and 5512 samples, 11025 together.
        const std::size_t count = SampleIndex(at + note.duration, rate) - first;
        double phase = 0.0;
        // A rest has f = 0 and skips the loop, but `at` still moves past it.
        for (std::size_t i = 0; f > 0.0 && i < count && first + i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            out[first + i] += Wave(seq.wave, phase) * seq.gain * note.gain * seq.envelope.Level(t, hold);
            phase += f / rate;
            phase -= std::floor(phase);
        }
        at += note.duration;
    }
}

}  // namespace

// The release scales whatever level was reached at `hold`, so a sound let go early does not jump.
// With attack 0.01 and hold 0.005 the release starts from 0.5, not from the sustain level.
float AudioEnvelope::Level(double t, double hold) const {
    auto shape = [this](double x) {
        if (x < attack) return attack > 0.0f ? static_cast<float>(x / attack) : 1.0f;
        x -= attack;
        if (x < decay) return static_cast<float>(1.0 + (sustain - 1.0) * (x / decay));
        return sustain;
    };
    if (t < 0.0) return 0.0f;
    if (t < hold) return shape(t);
    const double r = t - hold;
    if (release <= 0.0f || r >= release) return 0.0f;
    return static_cast<float>(shape(hold) * (1.0 - r / release));
}

void AudioEnvelope::Reflect(RecordBuilder<AudioEnvelope>& r) {
    r.Field("attack", &AudioEnvelope::attack)
        .Field("decay", &AudioEnvelope::decay)
        .Field("sustain", &AudioEnvelope::sustain)
        .Field("release", &AudioEnvelope::release)
        .Field("duration", &AudioEnvelope::duration);
}

void AudioEnvelope::OnAfterDeserialize() {
    NotNegative(attack, "attack");
    NotNegative(decay, "decay");
    NotNegative(release, "release");
    NotNegative(duration, "duration");
    NotNegative(sustain, "sustain");
}

void AudioLayer::Reflect(RecordBuilder<AudioLayer>& r) {
    r.Field("type", &AudioLayer::type)
        .Field("wave", &AudioLayer::wave)
        .Field("frequency", &AudioLayer::frequency)
        .Field("to", &AudioLayer::to)
        .Field("cutoff", &AudioLayer::cutoff)
        .Field("start", &AudioLayer::start)
        .Field("gain", &AudioLayer::gain)
        .Field("envelope", &AudioLayer::envelope);
}

void AudioLayer::OnAfterDeserialize() {
    NotNegative(start, "start");
    NotNegative(frequency, "frequency");
    NotNegative(to, "to");
    NotNegative(cutoff, "cutoff");
}

float AudioNote::hz() const {
    // An explicit frequency wins over `midi`. Note 60 gives 440 × 2^(−9/12), about 261.6 Hz.
    if (frequency > 0.0f) return frequency;
    if (midi >= 0) return 440.0f * std::pow(2.0f, (static_cast<float>(midi) - 69.0f) / 12.0f);
    return 0.0f;
}

void AudioNote::Reflect(RecordBuilder<AudioNote>& r) {
    r.Field("midi", &AudioNote::midi)
        .Field("frequency", &AudioNote::frequency)
        .Field("duration", &AudioNote::duration)
        .Field("gain", &AudioNote::gain);
}

void AudioNote::OnAfterDeserialize() {
    NotNegative(duration, "duration");
    NotNegative(frequency, "frequency");
    // Only the upper bound is checked, since a negative number means that no note is set.
    if (midi > 127) throw ContentError("midi note " + std::to_string(midi) + " is above 127");
}

double AudioSequence::end() const {
    double t = start;
    for (const AudioNote& n : notes) t += n.duration;
    return t;
}

void AudioSequence::Reflect(RecordBuilder<AudioSequence>& r) {
    r.Field("wave", &AudioSequence::wave)
        .Field("gain", &AudioSequence::gain)
        .Field("start", &AudioSequence::start)
        .Field("envelope", &AudioSequence::envelope)
        .Field("notes", &AudioSequence::notes);
}

void AudioSequence::OnAfterDeserialize() { NotNegative(start, "start"); }

double AudioClip::RecipeLength() const {
    // A fixed length replaces the computed end, whether that cuts the sound or pads it with
    // silence.
    if (fixedLength > 0.0f) return fixedLength;
    double end = 0.0;
    for (const AudioLayer& l : layers) end = std::max(end, l.end());
    // Without the notes check, an unused sequence with a late `start` would lengthen the clip.
    if (!sequence.notes.empty()) end = std::max(end, sequence.end());
    for (const AudioSequence& v : voices) end = std::max(end, v.end());
    return end;
}

int AudioClip::samples() const {
    if (_fromData || _generated) return static_cast<int>(_data.size());
    return static_cast<int>(SampleIndex(RecipeLength(), sampleRate));
}

// Derived from the whole sample count, so it can differ slightly from the recipe's seconds: 5513
// samples at 22050 last 0.25002 s.
float AudioClip::length() const { return static_cast<float>(static_cast<double>(samples()) / frequency()); }

// The samples are cached in mutable members, so recipe fields changed after the first call do not
// alter them until OnAfterDeserialize clears the cache. That also empties the vector behind
// references returned earlier.
const std::vector<std::int16_t>& AudioClip::data() const {
    if (!_fromData && !_generated) Generate();
    return _data;
}

void AudioClip::Generate() const {
    // The buffer must be sized before `_generated` is set: from then on samples() reports the size
    // of `_data`, which is still empty here.
    std::vector<float> mix(static_cast<std::size_t>(samples()), 0.0f);
    _generated = true;
    // Mixing the index into the seed gives noise layers different streams. The unsigned arithmetic
    // wraps, so it is repeatable.
    for (std::size_t i = 0; i < layers.size(); ++i)
        MixLayer(layers[i], static_cast<std::uint32_t>(seed) * 2654435761u + static_cast<std::uint32_t>(i) * 40503u,
                 sampleRate, mix);
    MixSequence(sequence, sampleRate, mix);
    for (const AudioSequence& v : voices) MixSequence(v, sampleRate, mix);
    _data.resize(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        float v = std::clamp(mix[i] * gain, -1.0f, 1.0f);
        // Scaling by 32767 keeps both extremes symmetric; −32768 is never written.
        _data[i] = static_cast<std::int16_t>(std::lrint(v * 32767.0f));
    }
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<std::int16_t> samples, int rate) {
    auto clip = std::make_unique<AudioClip>();
    clip->name = std::move(name);
    // Samples are not resampled when the rate is replaced, so 48000 samples given at 48000 would
    // last about 2.18 s instead of 1 s.
    if (rate != 22050 && rate != 44100) {
        Debug::LogErrorf("AudioClip '{}': sample rate {} is not 22050 or 44100; using 22050", clip->name, rate);
        rate = 22050;
    }
    clip->_fromData = true;
    clip->_dataRate = rate;
    clip->sampleRate = rate;
    clip->_data = std::move(samples);
    return clip;
}

void AudioClip::Reflect(RecordBuilder<AudioClip>& r) {
    r.Field("sampleRate", &AudioClip::sampleRate)
        .Field("seed", &AudioClip::seed)
        .Field("gain", &AudioClip::gain)
        .Field("length", &AudioClip::fixedLength)
        .Field("layers", &AudioClip::layers)
        .Field("sequence", &AudioClip::sequence)
        .Field("voices", &AudioClip::voices);
}

void AudioClip::OnAfterDeserialize() {
    if (sampleRate != 22050 && sampleRate != 44100)
        throw ContentError("sampleRate " + std::to_string(sampleRate) + " is not 22050 or 44100");
    NotNegative(fixedLength, "length");
    if (RecipeLength() <= 0.0) throw ContentError("the recipe has no layers or notes to play");
    _generated = false;
    _data.clear();
}

}  // namespace engine
