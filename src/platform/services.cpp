#include "platform/services.h"

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {
Pc* current = nullptr;
}

Pc& pc() {
  if (!current) {
    std::fputs("kirna: the program ran before its machine was set up\n", stderr);
    std::abort();
  }
  return *current;
}

void SetCurrentPc(Pc* machine) { current = machine; }

}  // namespace platform
