// The random source: all that drawing a sentence or a position takes from
// the platform (platform.h), and all a test of a draw has to script.
#pragma once

namespace pelmora {

class RandomSource {
 public:
  virtual ~RandomSource() = default;

  // Seeds the source, so that its values differ from start to start; called
  // once, before any draw.
  virtual void Seed() = 0;

  // Returns the next random value r, uniformly distributed with 0 <= r < 1.
  virtual float NextValue() = 0;
};

}  // namespace pelmora
