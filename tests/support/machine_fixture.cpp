#include "support/machine_fixture.h"

namespace testing_support {

void MachineTest::Boot(platform::PcConfig config) {
  platform::SetCurrentPc(nullptr);
  pc_.reset();
  pc_ = std::make_unique<platform::Pc>(std::move(config), &host_);
  platform::SetCurrentPc(pc_.get());
}

}  // namespace testing_support
