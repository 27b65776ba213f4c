#include "render.h"

#include <unistd.h>

#include <algorithm>
#include <bitset>

#include "music/mixer.h"
#include "music/module.h"
#include "music/player.h"
#include "platform/pc.h"
#include "platform/services.h"

namespace modrender {
namespace {

// DOS opens names in the current directory only: work from the module's folder for the
// load and come back after.
class InDirectory {
 public:
  explicit InDirectory(const std::filesystem::path& dir) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~InDirectory() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

void GiveMemoryToDos(platform::Pc& pc) {
  platform::Regs r;
  r.ax = 0x4A00;
  r.es = pc.psp_segment();
  r.bx = uint16_t(pc.stack_segment() + pc.stack_pointer() / 16 - pc.psp_segment());
  platform::Int86(0x21, r);
}

}  // namespace

RenderResult Render(const RenderRequest& request, const SampleSink& sink) {
  RenderResult result;
  platform::Host host;  // nothing to show or hear: the samples come straight from the mixer
  platform::PcConfig config;
  config.sb_port = 0;
  platform::Pc pc(config, &host);
  platform::SetCurrentPc(&pc);
  GiveMemoryToDos(pc);

  const std::filesystem::path absolute = std::filesystem::absolute(request.module);
  {
    InDirectory here(absolute.parent_path());
    kirna::moduleOffset = 0;
    kirna::LoadModule(absolute.filename().c_str());
  }
  if (kirna::loadError) {
    result.error = kirna::loadErrorReason ? kirna::loadErrorReason : "the module does not load";
    kirna::FreeModule();
    platform::SetCurrentPc(nullptr);
    return result;
  }
  result.loaded = true;

  kirna::mixRate = request.rate_hz;
  kirna::InitPlayer();
  kirna::InitMixer();
  const uint64_t wanted = request.until_end ? UINT64_MAX : uint64_t(request.seconds * request.rate_hz);
  // Rows already played, by order position and row.
  std::bitset<256 * 64> played;
  std::vector<uint8_t> tick;
  while (result.samples < wanted) {
    // One tick per request, so the song's position can be looked at after every tick.
    const kirna::PlayerRecord& s = kirna::PlayerState;
    uint16_t count = kirna::MixerState.tickSamplesLeft;
    if (count == 0) count = std::clamp<uint16_t>(s.samplesPerTick, 1, kirna::kTickBufferBytes);
    count = uint16_t(std::min<uint64_t>(count, wanted - result.samples));
    const uint32_t rowsBefore = s.rowsPlayed;
    const bool startsTick = kirna::MixerState.tickSamplesLeft == 0;
    tick.resize(count);
    kirna::GetSamples(tick.data(), count);
    result.samples += count;
    if (!sink(tick.data(), count)) break;
    if (!request.until_end || !startsTick) continue;
    // A row tick reloads the tick counter; one that read no row found the song's end.
    const bool rowTick = s.tickCounter == s.speed;
    if (rowTick && s.rowsPlayed == rowsBefore) break;
    if (s.rowsPlayed != rowsBefore) {
      const size_t key = size_t(s.playedOrderPos) * 64 + (s.playedRow & 63);
      if (played.test(key)) break;
      played.set(key);
    }
  }
  kirna::FreeModule();
  platform::SetCurrentPc(nullptr);
  return result;
}

}  // namespace modrender
