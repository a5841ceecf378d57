/*
 * Plays clips through OpenAL, or into a wave file when a record path is given. Create opens the
 * device and context and makes one source per pool channel; BufferFor uploads a clip once and Play
 * attaches that buffer to the source of the channel it acquires. Later calls go from voice id to
 * pool channel to source, and do nothing once the source has stopped. AL calls act on the current
 * context, so this device's own must be made current before them.
 */
#include "engine/audio/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoicePool.h"
#include "engine/core/Log.h"

namespace sf {
namespace {

std::string Hex(int code) {
    // Enough for 0x, eight digits and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "0x%04x", static_cast<unsigned>(code));
    return text;
}

std::vector<std::int16_t> ToPcm16(std::span<const float> samples) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return pcm;
}

// Points OpenAL at its wave writer for `path`: a settings file named by the environment, read when
// the library first starts. Gone once the device is open.
std::filesystem::path RecordTo(const std::string& path) {
    // The process id keeps programs running at the same time from sharing a settings file.
    const std::filesystem::path conf =
        std::filesystem::temp_directory_path() / ("openal-wave-" + std::to_string(::getpid()) + ".conf");
    // The unnamed stream closes at the end of this statement, so the text is on file before the
    // library reads it.
    std::ofstream(conf) << "[general]\ndrivers=wave\n[wave]\nfile=" << path << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    return conf;
}

} // namespace

// Holds the AL handles. It has no destructor, so whoever drops it must first release them, as the
// device's destructor does.
struct OpenAlAudioDevice::Backend {
    struct Buffer {
        std::uint64_t clipId = 0;
        ALuint buffer = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Entry i belongs to pool channel i.
    std::vector<ALuint> sources;
    std::vector<Buffer> buffers;
    VoicePool pool;
    // One flag for all of WarnOnce's messages: after a failed buffer, a failed start is not logged
    // either.
    bool warned = false;

    explicit Backend(std::size_t channels) : pool(channels) {}

    [[nodiscard]] ALint SourceState(std::size_t channel) const {
        // A failed query leaves this value in place, so the channel counts as stopped.
        ALint state = AL_STOPPED;
        alGetSourcei(sources[channel], AL_SOURCE_STATE, &state);
        return state;
    }
    // The pointer goes into the vector and is good only until the next buffer is added; BufferFor
    // copies the value at once.
    [[nodiscard]] ALuint* FindBuffer(std::uint64_t clipId) {
        for (Buffer& b : buffers)
            if (b.clipId == clipId) return &b.buffer;
        return nullptr;
    }
    // The AL source now playing `voice` (or holding it paused), or 0.
    [[nodiscard]] ALuint Playing(VoiceId voice) const {
        const auto c = pool.Find(voice);
        if (!c) return 0;
        // The pool is not told when a clip runs out, so the source itself is asked.
        const ALint state = SourceState(*c);
        return state == AL_PLAYING || state == AL_PAUSED ? sources[*c] : 0;
    }
};

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Create(const AudioDeviceDef& def) {
    // A null name asks OpenAL for the default device.
    const char* name = def.deviceName.empty() ? nullptr : def.deviceName.c_str();
    // Must come before alcOpenDevice, which is where the settings take effect.
    const std::filesystem::path conf = def.recordPath.empty() ? std::filesystem::path{} : RecordTo(def.recordPath);
    ALCdevice* device = alcOpenDevice(name);
    if (!conf.empty()) std::filesystem::remove(conf);
    if (!device) {
        Log::Warning("audio: no sound device opens (ALC error " + Hex(alcGetError(nullptr)) + ")");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        Log::Warning("audio: the sound device gives no context (ALC error " + Hex(alcGetError(device)) + ")");
        // The context may exist and yet have failed to become current, so it is destroyed here.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    auto backend = std::make_unique<Backend>(static_cast<std::size_t>(std::max(def.voiceCount, 1)));
    backend->device = device;
    backend->context = context;
    // Sized from the pool rather than from the definition, so channel indices and sources match.
    backend->sources.resize(backend->pool.size());
    // Clears any earlier error, so the check below reports only on making the sources.
    alGetError();
    alGenSources(static_cast<ALsizei>(backend->sources.size()), backend->sources.data());
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        Log::Warning("audio: cannot make " + std::to_string(backend->sources.size()) +
                     " sound sources (AL error " + Hex(error) + ")");
        // A context has to stop being current before it is destroyed, and the device closes last.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    for (ALuint source : backend->sources) {
        // Flat sound: the source sits on the listener.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(backend)));
}

OpenAlAudioDevice::OpenAlAudioDevice(std::unique_ptr<Backend> backend) : al(std::move(backend)) {}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    MakeCurrent();
    // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
    // source.
    for (ALuint source : al->sources) alSourceStop(source);
    alDeleteSources(static_cast<ALsizei>(al->sources.size()), al->sources.data());
    for (const Backend::Buffer& b : al->buffers) alDeleteBuffers(1, &b.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(al->context);
    alcCloseDevice(al->device);
}

int OpenAlAudioDevice::voiceCount() const noexcept { return static_cast<int>(al->pool.size()); }

bool OpenAlAudioDevice::Preload(const AudioClip& clip) { return BufferFor(clip) != 0; }

unsigned OpenAlAudioDevice::BufferFor(const AudioClip& clip) {
    if (!clip.IsValid()) return 0;
    MakeCurrent();
    // A clip's id finds its earlier upload, so playing it again converts and copies nothing.
    if (const ALuint* made = al->FindBuffer(clip.id())) return *made;
    const std::vector<std::int16_t> pcm = ToPcm16(clip.samples());
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    // The size is in bytes, two per sample. OpenAL takes its own copy, so pcm may go when this
    // returns.
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip.sampleRate());
    // Covers both calls above. Deleting buffer 0 is allowed, so a failed alGenBuffers needs no
    // case of its own. A failure is not remembered, and the next play of the clip tries again.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        WarnOnce("audio: a clip's sound buffer could not be made");
        return 0;
    }
    al->buffers.push_back({clip.id(), buffer});
    return buffer;
}

VoiceId OpenAlAudioDevice::Play(const AudioClip& clip, const VoicePlayDef& def) {
    // Also makes the context current for the AL calls below.
    const ALuint buffer = BufferFor(clip);
    if (!buffer) return {};
    VoiceId id;
    const std::size_t c = al->pool.Acquire(
        [&](std::size_t i) {
            const ALint state = al->SourceState(i);
            // A paused source counts as taken, so its voice can resume; a source that never played
            // counts as free.
            return state != AL_PLAYING && state != AL_PAUSED;
        },
        id);
    const ALuint source = al->sources[c];
    alGetError();
    alSourceStop(source); // a stolen channel stops what it played
    // OpenAL rejects a new buffer on a playing or paused source, so the stop above has to come
    // first.
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_GAIN, ClampGain(def.gain));
    alSourcef(source, AL_PITCH, ClampPitch(def.pitch));
    alSourcei(source, AL_LOOPING, def.loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
    if (alGetError() != AL_NO_ERROR) {
        WarnOnce("audio: a sound could not be started");
        return {};
    }
    return id;
}

void OpenAlAudioDevice::SetGain(VoiceId voice, float gain) {
    MakeCurrent();
    if (const ALuint source = al->Playing(voice)) alSourcef(source, AL_GAIN, ClampGain(gain));
}

void OpenAlAudioDevice::SetPitch(VoiceId voice, float pitch) {
    MakeCurrent();
    if (const ALuint source = al->Playing(voice)) alSourcef(source, AL_PITCH, ClampPitch(pitch));
}

void OpenAlAudioDevice::SetPaused(VoiceId voice, bool paused) {
    MakeCurrent();
    if (const ALuint source = al->Playing(voice)) paused ? alSourcePause(source) : alSourcePlay(source);
}

void OpenAlAudioDevice::Stop(VoiceId voice) {
    MakeCurrent();
    if (const ALuint source = al->Playing(voice)) alSourceStop(source);
}

VoiceState OpenAlAudioDevice::State(VoiceId voice) const {
    MakeCurrent();
    const ALuint source = al->Playing(voice);
    if (!source) return {};
    ALint playState = AL_PLAYING;
    // Playing accepts both states, so a second query tells paused from running. If the clip ends
    // in between, the voice is reported as playing this one time.
    alGetSourcei(source, AL_SOURCE_STATE, &playState);
    VoiceState state{.playing = true, .paused = playState == AL_PAUSED};
    // Read back from the source, so these are the values in force after clamping.
    alGetSourcef(source, AL_GAIN, &state.gain);
    alGetSourcef(source, AL_PITCH, &state.pitch);
    return state;
}

// OpenAL mixes on its own thread; finished sources are found free when a channel is needed.
void OpenAlAudioDevice::Update(float) {}

// More than one device may live in a process (tests): AL calls go to the current context.
void OpenAlAudioDevice::MakeCurrent() const {
    // The current context is shared by the whole process; the test skips the switch when it is
    // already this one.
    if (alcGetCurrentContext() != al->context) alcMakeContextCurrent(al->context);
}

void OpenAlAudioDevice::WarnOnce(const char* what) {
    if (!al->warned) Log::Warning(what);
    al->warned = true;
}

} // namespace sf
