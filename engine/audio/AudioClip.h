#pragma once
// AudioClip: mono 16-bit sound, synthesised from a recipe (asset kind "AudioClip") or made in code.
//
// Recipe (content/Assets/<name>.json); every key but "kind" is optional:
//   {"kind": "AudioClip",
//    "sampleRate": 22050,            // 22050 or 44100
//    "seed": 1,                      // noise seed: the same recipe and seed give the same samples
//    "gain": 1.0,                    // applied to the mix, which is then clipped to −1..1
//    "length": 0,                    // seconds; 0: until the last layer or note has faded out
//    "layers": [
//      {"type": "noise", "cutoff": 2000, "gain": 0.8,
//       "envelope": {"attack": 0.005, "decay": 0.05, "sustain": 0.3, "release": 0.1, "duration": 0.15}},
//      {"type": "tone", "wave": "square", "frequency": 220, "start": 0.05, "envelope": {...}},
//      {"type": "sweep", "wave": "sine", "frequency": 880, "to": 110, "envelope": {...}}],
//    "sequence": {"wave": "triangle", "gain": 0.4, "start": 0, "envelope": {"attack": 0.01, "release": 0.05},
//                 "notes": [{"midi": 60, "duration": 0.25}, {"frequency": 392, "duration": 0.5},
//                           {"duration": 0.25}]},          // neither midi nor frequency: a rest
//    "voices": [ <more sequences, mixed with "sequence"> ]}
//
// Layers: "noise" (white noise, or low-passed at `cutoff` Hz when > 0), "tone" (a wave at `frequency`),
// "sweep" (a wave whose frequency moves linearly from `frequency` to `to` over the layer's sound).
// Waves: "sine", "square", "saw", "triangle". A layer starts `start` seconds into the clip.
// Envelope: the level rises 0 → 1 over `attack`, falls to `sustain` over `decay`, holds until
// `duration` (the hold ends at `duration` even inside the attack or decay), then falls to 0 over
// `release`; a layer sounds for duration + release. In a sequence each note sounds for its `duration` in
// all: held for duration − release, then released, so a sequence lasts exactly the sum of its notes (a
// clean music loop); the envelope's own `duration` is not used there. MIDI note 69 is 440 Hz.
// Negative times, an unknown layer type or wave, another sample rate or a recipe with nothing to play
// are content errors.
//
// Samples are generated on first use (data(), or a device playing the clip); length() and samples()
// come from the recipe without generating.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {

enum class AudioLayerType { Noise, Tone, Sweep };
enum class Waveform { Sine, Square, Saw, Triangle };

struct AudioEnvelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.1f;
    float duration = 0.2f;

    // Level at t seconds after the start, held for `hold` seconds.
    float Level(double t, double hold) const;
    static void Reflect(RecordBuilder<AudioEnvelope>& r);
    void OnAfterDeserialize();
};

struct AudioLayer {
    AudioLayerType type = AudioLayerType::Tone;
    Waveform wave = Waveform::Sine;
    float frequency = 440.0f;
    float to = 440.0f;  // sweep: the final frequency
    float cutoff = 0.0f;
    float start = 0.0f;
    float gain = 1.0f;
    AudioEnvelope envelope;

    double end() const { return start + envelope.duration + envelope.release; }
    static void Reflect(RecordBuilder<AudioLayer>& r);
    void OnAfterDeserialize();
};

struct AudioNote {
    int midi = -1;
    float frequency = 0.0f;
    float duration = 0.25f;
    float gain = 1.0f;

    float hz() const;  // 0 for a rest
    static void Reflect(RecordBuilder<AudioNote>& r);
    void OnAfterDeserialize();
};

struct AudioSequence {
    Waveform wave = Waveform::Square;
    float gain = 0.5f;
    float start = 0.0f;
    AudioEnvelope envelope;
    std::vector<AudioNote> notes;

    double end() const;
    static void Reflect(RecordBuilder<AudioSequence>& r);
    void OnAfterDeserialize();
};

class AudioClip : public Object {
public:
    int sampleRate = 22050;
    int seed = 1;
    float gain = 1.0f;
    float fixedLength = 0.0f;  // content "length"
    std::vector<AudioLayer> layers;
    AudioSequence sequence;
    std::vector<AudioSequence> voices;

    int frequency() const { return _fromData ? _dataRate : sampleRate; }  // samples per second
    int channels() const { return 1; }
    int samples() const;   // sample count
    float length() const;  // seconds
    const std::vector<std::int16_t>& data() const;
    bool generated() const { return _generated; }

    // A clip of ready samples (tests, code-made sounds). A rate other than 22050 or 44100 logs an error
    // and is taken as 22050.
    static std::unique_ptr<AudioClip> Create(std::string name, std::vector<std::int16_t> samples, int rate);

    static void Reflect(RecordBuilder<AudioClip>& r);
    void OnAfterDeserialize();

private:
    void Generate() const;
    double RecipeLength() const;

    mutable std::vector<std::int16_t> _data;
    mutable bool _generated = false;
    bool _fromData = false;
    int _dataRate = 22050;
};

}  // namespace engine
