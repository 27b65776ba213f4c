/*
 * Composes in a fixed order: the size plan settles each instrument's body length before rendering,
 * and a finished module whose byte count differs from the plan throws.
 */
#include "compose.h"

#include "mod_writer.h"
#include "size_plan.h"
#include "song_check.h"

namespace kirna::compose {

ComposedModule ComposeModule(const Song& song, std::optional<int> target_bytes) {
  CheckSong(song);
  ComposedModule module;
  module.walk = WalkSong(song);
  module.pattern_count = PatternCount(song);
  const SizePlan plan = PlanSize(song, target_bytes);
  for (const auto& [number, in] : song.instruments) module.samples[number] = RenderInstrument(in, plan.body_bytes.at(number));
  // Has to follow rendering, since it compares the song with the actual samples.
  CheckSampleOffsets(song, module.samples);
  module.bytes = WriteModule(song, module.samples);
  if (static_cast<int>(module.bytes.size()) != plan.module_bytes)
    throw ComposeError("internal: module came out at " + std::to_string(module.bytes.size()) + " bytes, planned " +
                       std::to_string(plan.module_bytes));
  return module;
}

}  // namespace kirna::compose
