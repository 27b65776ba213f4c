/*
 * Plays a script's input into the machine as virtual time reaches each event, and ends the run
 * once the script is used up. PollInput does both: it delivers what is due and leaves by throwing
 * platform::HostStop. Sound takes its own path, through OnSound to the recorder. Pictures and
 * recording must both be finished at the end, by PollInput or, when the run ends earlier, by the
 * owner.
 */
#include "host/exit_status.h"
#include "host/headless/headless_host.h"

#include <algorithm>
#include <cstdio>

#include "host/common/screen_dump.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/pc.h"

namespace host {

HeadlessHost::HeadlessHost(Script script, std::string out_dir)
    : script_(std::move(script)), out_dir_(std::move(out_dir)) {}

bool HeadlessHost::RecordSound(const std::string& path, std::string* error) { return wav_.Open(path, error); }

uint64_t HeadlessHost::next_input_us() const {
  // After the last event the script's end is the next thing that happens.
  return next_ < script_.events.size() ? script_.events[next_].time_us : script_.end_us;
}

void HeadlessHost::PollInput(platform::Pc& pc) {
  virtual_now_us_ = pc.now_us();
  // Several events may fall due between two polls; they go out in time order. next_ moves on
  // before the event is handled, so a shot that throws is not taken again.
  while (next_ < script_.events.size() && script_.events[next_].time_us <= pc.now_us()) {
    const ScriptEvent& e = script_.events[next_++];
    switch (e.kind) {
      case ScriptEvent::Kind::kPress: pc.keyboard().Press(e.code); break;
      case ScriptEvent::Kind::kRelease: pc.keyboard().Release(e.code); break;
      case ScriptEvent::Kind::kRawByte: pc.keyboard().SendByte(uint8_t(e.code)); break;
      case ScriptEvent::Kind::kMouseMove: pc.mouse().Move(e.dx, e.dy); break;
      case ScriptEvent::Kind::kButtons: pc.mouse().SetButtons(uint8_t(e.code)); break;
      case ScriptEvent::Kind::kShot: {
        std::string error;
        // Pictures are written in the background, so the failure of an earlier one can surface
        // here, at a later shot.
        if (!WriteShotText(pc, out_dir_, e.name, &error) || !pngs_.NoneFailed(&error))
          throw platform::HostStop{kExitIoError, "kirna: " + error};
        platform::Frame frame;
        pc.vga().Render(&frame);
        pngs_.Add(out_dir_ + "/" + e.name + ".png", std::move(frame));
        break;
      }
    }
  }
  // Checked after the loop, so an event at the very end still plays: a lone key line at time 0 has
  // its release at 40,000 us, which is also end_us.
  if (next_ >= script_.events.size() && pc.now_us() >= script_.end_us) {
    std::string error;
    // Outputs are finished first, so a failed write ends the run with status 74 rather than 124.
    if (!FinishShots(&error) || !FinishRecording(&error)) throw platform::HostStop{kExitIoError, "kirna: " + error};
    throw platform::HostStop{kExitScriptEnded, "script ended before the program"};
  }
}

void HeadlessHost::OnSound(const uint8_t* bytes, size_t count, uint32_t rate_hz, uint64_t time_us) {
  sound_bytes_ += count;
  // The clock for StatsLine must not step back when a block carries a time before the last poll.
  virtual_now_us_ = std::max(virtual_now_us_, time_us);
  wav_.RecordOrStop(bytes, count, rate_hz);
}

void HeadlessHost::Pace(platform::Pc& pc) { virtual_now_us_ = pc.now_us(); }

void HeadlessHost::OnVerticalRetrace(platform::Pc& pc) {
  ++retraces_;
  virtual_now_us_ = pc.now_us();
}

std::string HeadlessHost::StatsLine() const {
  char line[160];
  std::snprintf(line, sizeof line, "%.1f s of virtual time; %llu retraces; %llu bytes from the sound card",
                virtual_now_us_ / 1e6, (unsigned long long)retraces_, (unsigned long long)sound_bytes_);
  return line;
}

bool HeadlessHost::FinishRecording(std::string* error) { return wav_.Finish(error); }

bool HeadlessHost::FinishShots(std::string* error) { return pngs_.Finish(error); }

}  // namespace host
