#pragma once
// What the player's ship may carry to act when it is put back at its start
// (controls/PlayerInput's restart), just before its upgrades are reapplied.

namespace driftwing {

// A part of the player's ship that acts when the ship is put back at its
// start, just before its upgrades are reapplied (the command line's debug
// loadout).
class RestartHook {
 public:
  virtual void BeforeUpgradesReapplied() = 0;

 protected:
  ~RestartHook() = default;
};

}  // namespace driftwing
