/*
 * Queues the card's sound on an SDL device and measures how much is still unplayed. Open stores
 * what the device granted in spec_, and Push and queued_ms convert and count by it. Push also
 * stamps the virtual time, by which playing tells Watch whether an empty queue matters.
 */
#include "host/sdl/audio_sink.h"

#include <vector>

#ifdef KIRNA_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace host {
namespace {

#ifdef KIRNA_HAVE_ALSA
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

}  // namespace

AudioSink::~AudioSink() {
  if (stream_) SDL_FreeAudioStream(stream_);
  if (device_) SDL_CloseAudioDevice(device_);
}

bool AudioSink::Open(std::string* why) {
#ifdef KIRNA_HAVE_ALSA
  snd_lib_error_set_handler(QuietAlsa);
#endif
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *why = SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;  // about 10 ms a callback period at 48 kHz
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (!device_) {
    *why = SDL_GetError();
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioSink::Push(const uint8_t* bytes, size_t count, uint32_t rate_hz, uint64_t time_us) {
  if (!device_ || count == 0) return;
  // A stream converts from one fixed rate, so a new rate needs a new stream. If creating it fails,
  // stream_ stays null and the next Push tries again.
  if (!stream_ || rate_hz != stream_rate_hz_) {
    if (stream_) SDL_FreeAudioStream(stream_);
    stream_ = SDL_NewAudioStream(AUDIO_U8, 1, int(rate_hz), spec_.format, spec_.channels, spec_.freq);
    stream_rate_hz_ = rate_hz;
    if (!stream_) return;
  }
  SDL_AudioStreamPut(stream_, bytes, int(count));
  const int available = SDL_AudioStreamAvailable(stream_);
  if (available > 0) {
    std::vector<uint8_t> converted(static_cast<size_t>(available));
    const int got = SDL_AudioStreamGet(stream_, converted.data(), available);
    if (got > 0) SDL_QueueAudio(device_, converted.data(), uint32_t(got));
  }
  last_sound_us_ = time_us;
  received_ += count;
}

double AudioSink::queued_ms() const {
  if (!device_) return 0;
  // At 48000 Hz, mono and 16 bits this is 96 bytes, so 4800 queued bytes are 50 ms.
  const double bytes_per_ms = spec_.freq * spec_.channels * (SDL_AUDIO_BITSIZE(spec_.format) / 8) / 1000.0;
  return SDL_GetQueuedAudioSize(device_) / bytes_per_ms;
}

void AudioSink::Watch(uint64_t now_us) {
  if (!playing(now_us)) {
    was_empty_ = true;
    return;
  }
  const bool empty = SDL_GetQueuedAudioSize(device_) == 0;
  // Only the change from filled to empty counts, so one long gap is one under-run however often
  // this is called.
  if (empty && !was_empty_) ++underruns_;
  was_empty_ = empty;
}

}  // namespace host
