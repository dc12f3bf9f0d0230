#pragma once
// What a run has shown, noted frame by frame for the headless report: every
// screen group shown at some frame, and every level on which gameplay was
// shown. A soak reads it to prove which screens and levels it played.

#include <set>
#include <string>
#include <vector>

namespace driftwing {

class SessionCoverage {
 public:
  // Notes what the session controller shows now; nothing without one.
  void Note();
  // The screens seen, as the dump names them, in the groups' order and
  // "GamePlay" last.
  std::vector<std::string> Screens() const;
  // The levels played, as shown (1 to 100), ascending.
  std::vector<int> Levels() const { return {levels.begin(), levels.end()}; }

 private:
  std::set<std::string, std::less<>> screens;
  std::set<int> levels;
};

}  // namespace driftwing
