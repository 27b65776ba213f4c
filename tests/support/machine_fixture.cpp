/*
 * Runs scheduled actions when the machine polls for input, and swaps in a new machine on the same
 * host.
 */
#include "support/machine_fixture.h"

#include <algorithm>

namespace testing_support {

void RecordingHost::PollInput(platform::Pc& pc) {
  if (pc.now_us() >= deadline_us) throw platform::HostStop{124, "the screen did not return"};
  while (!actions_.empty() && actions_.begin()->first <= pc.now_us()) {
    // Taken out of the map before it runs, so an action may schedule others and the loop still
    // picks up those already due.
    Action action = std::move(actions_.begin()->second);
    actions_.erase(actions_.begin());
    action(pc);
  }
}

uint64_t RecordingHost::next_input_us() const {
  return actions_.empty() ? deadline_us : std::min(actions_.begin()->first, deadline_us);
}

void MachineTest::Boot(platform::PcConfig config) {
  // Cleared first, so nothing is left pointing at the old machine while it is destroyed.
  platform::SetCurrentPc(nullptr);
  pc_.reset();
  pc_ = std::make_unique<platform::Pc>(std::move(config), &host_);
  platform::SetCurrentPc(pc_.get());
}

}  // namespace testing_support
