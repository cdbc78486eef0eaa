#pragma once
// Where the director reads the time: the real steady clock, or a virtual one
// that tests move by hand.

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds from an arbitrary origin; never goes backwards.
  virtual double now() const = 0;
};

class RealClock final : public Clock {
 public:
  double now() const override;
};

class VirtualClock final : public Clock {
 public:
  double now() const override { return now_; }
  void advance(double seconds) { now_ += seconds > 0 ? seconds : 0; }

 private:
  double now_ = 0;
};

}  // namespace engine
