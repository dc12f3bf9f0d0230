// The command line read on its own: each argv is run with its options, or
// answered (help, version) or refused with a message and the usage, with
// the texts returned rather than printed.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/ProgramOptions.h"
#include "app/Recording.h"
#include "drive/Script.h"
#include "drive/ScriptRecorder.h"

namespace {

// Takes the list by value, so putting the program's name in front changes only this copy; a case
// lists just what follows argv[0], and an empty list becomes an argc of 1.
app::ParsedArguments Parse(std::vector<const char*> words) {
  words.insert(words.begin(), "driftwing");
  return app::ParseArguments(static_cast<int>(words.size()), words.data());
}

// One row of the table: a command line and the whole answer due to it. Rows that do not run exit
// with 0 when the text was asked for and with 2 when the line is refused.
struct Case {
  std::vector<const char*> words;
  bool run;
  int exitCode;
  const char* out;  // a text that stdout must hold; "" for none
  const char* err;  // the complaint that stderr must start with; "" for none
};

TEST(ProgramOptionsTest, EachCommandLineRunsOrExitsWithItsText) {
  // The bell byte and the "e" after it are two literals because a hex escape takes in every hex
  // digit that follows: "\x07e" in one piece would be the single byte 0x7e. The "[" after \x1b is
  // no hex digit, so that text needs no split.
  const Case cases[] = {
      {{}, true, 0, "", ""},
      {{"--headless", "--bot", "--frames", "30"}, true, 0, "", ""},
      {{"--help"}, false, 0, "--headless", ""},
      {{"--help"}, false, 0, "--immortal", ""},
      {{"--headless", "--immortal", "--start-level", "100"}, true, 0, "", ""},
      {{"--version"}, false, 0, DRIFTWING_VERSION, ""},
      {{"--frames", "0x10"}, false, 2, "", "driftwing: --frames: '0x10' is not a whole number"},
      {{"--no-such-option"}, false, 2, "", "driftwing: "},
      {{"--monkey"}, false, 2, "", "driftwing: --monkey requires --headless"},
      {{"--headless", "--ship", "Nobody"}, false, 2, "", "driftwing: "},
      {{"--headless", "--script", "-x"}, false, 2, "", "driftwing: --script"},
      {{"--start-level", "101"}, false, 2, "", "driftwing: --start-level: '101' is out of range"},
      // Outside words in the complaint, ours or CLI11's, never as control bytes.
      {{"--headless", "--ship", "N\x1b[2J"}, false, 2, "", "driftwing: unknown ship \"N\\x1b[2J\""},
      {{"--lang",
        "d\x07"
        "e"},
       false,
       2,
       "",
       "driftwing: --lang: d\\x07e not in {ru,en}"},
      {{"--headless", "x\ny"},
       false,
       2,
       "",
       "driftwing: The following argument was not expected: x\\x0ay"},
      // "-" is standard output.
      {{"--screenshot", "-"}, true, 0, "", ""},
  };
  for (const Case& c : cases) {
    const app::ParsedArguments parsed = Parse(c.words);
    SCOPED_TRACE(c.words.empty() ? "(none)" : c.words.front());
    EXPECT_EQ(parsed.run, c.run);
    EXPECT_EQ(parsed.exitCode, c.exitCode);
    EXPECT_NE(parsed.out.find(c.out), std::string::npos) << parsed.out;
    // Finding "" succeeds in any text, so the check above cannot fail for a row that expects no
    // output; this one makes such a row demand an empty text.
    EXPECT_EQ(parsed.out.empty(), std::string(c.out).empty());
    // Searching backwards from position 0 can match only at the very start: 0 means the complaint
    // opens the text, npos that it is missing or comes later.
    EXPECT_EQ(parsed.err.rfind(c.err, 0), 0u) << parsed.err;
    EXPECT_EQ(parsed.err.empty(), std::string(c.err).empty());
    if (!parsed.err.empty()) {
      EXPECT_NE(parsed.err.find("\nusage: driftwing"), std::string::npos);
    }
  }
}

TEST(ProgramOptionsTest, TheValuesReachTheOptions) {
  const app::ParsedArguments parsed =
      Parse({"--headless", "--monkey", "--monkey-seed", "07", "--seed", "18446744073709551615",
             "--start-level", "100", "--lang", "en", "--upgrade", "hull=1"});
  ASSERT_TRUE(parsed.run) << parsed.err;
  const app::ProgramOptions& o = parsed.options;
  EXPECT_TRUE(o.headless && o.monkey && o.english);
  EXPECT_EQ(o.monkeySeed, 7u);
  // The largest 64-bit unsigned value, 2^64 - 1: a seed that went through a signed or a floating
  // type on its way would not come back intact.
  EXPECT_EQ(o.seed, 18446744073709551615u);
  EXPECT_EQ(o.startLevel, 100);
  // No --frames was given, so the default must still be there.
  EXPECT_EQ(o.frames, app::kDefaultFrames);
  EXPECT_EQ(o.loadout.levels.size(), 1u);
  EXPECT_FALSE(o.loadout.immortal);
  EXPECT_TRUE(Parse({"--immortal"}).options.loadout.immortal);
  const app::ParsedArguments shot = Parse({"--screenshot", "s.png", "--size", "0100x200"});
  ASSERT_TRUE(shot.run) << shot.err;
  EXPECT_EQ(shot.options.screenshot, "s.png");
  // A leading zero does not mean octal: "0100" is 100, where base 8 would give 64.
  EXPECT_EQ(shot.options.width, 100);
  EXPECT_EQ(shot.options.height, 200);
}

// What a recording's head gives a replay: every setting that changes the
// game, from the command line or from the page's own options (?immortal,
// and ?perf, which also means level 100 with every upgrade at its top).
TEST(ProgramOptionsTest, ARecordingsHeadGivesTheReplayTheRecordedGame) {
  struct Recorded {
    const char* what;
    std::vector<const char*> words;
    app::PageOptions page;
  } cases[] = {
      {"--immortal", {"--immortal", "--start-level", "100", "--bot"}, {}},
      {"a loadout", {"--ship", "Gunner", "--upgrade", "all=max", "--seed", "9"}, {}},
      {"?immortal", {}, {true, 0}},
      {"?perf", {}, {false, 5}},
      {"?perf with a ship", {"--ship", "Bomber", "--upgrade", "shield=2"}, {false, 5}},
  };
  for (const Recorded& c : cases) {
    SCOPED_TRACE(c.what);
    const app::ParsedArguments recorded = Parse(c.words);
    ASSERT_TRUE(recorded.run) << recorded.err;
    // The expected side is the merged result, not the parsed command line: in the rows without
    // words, only the page's options set the game apart from the defaults.
    const app::ProgramOptions run = app::WithPageOptions(recorded.options, c.page);
    std::ostringstream head;
    driftwing::ScriptRecorder(head).WriteSettings(app::RecordedSettings(run));
    // WriteSettings gives only the head, so the closing "end" line is added by hand to parse it as
    // a script with no input in it.
    const driftwing::Script script = driftwing::Script::Parse(head.str() + "end\n");
    ASSERT_TRUE(script.Ok()) << script.error << "\n" << head.str();

    // The replay's own command line names no seed, level, ship or upgrade, so whatever matches
    // below beyond the defaults came through the script's settings. Those are taken from the text
    // parsed above, not from r.txt.
    app::ParsedArguments replay = Parse({"--headless", "--script", "r.txt"});
    // Fills the options in place and returns a complaint, empty when every setting was accepted.
    ASSERT_EQ(app::TakeScriptSettings(script.settings, replay.options), "");
    const app::ProgramOptions& got = replay.options;
    EXPECT_EQ(got.seed, run.seed);
    EXPECT_EQ(got.startLevel, run.startLevel);
    EXPECT_EQ(got.english, run.english);
    EXPECT_EQ(got.loadout.immortal, run.loadout.immortal) << head.str();
    EXPECT_EQ(got.loadout.ship, run.loadout.ship);
    // Must stop the test on a mismatch, since the loop below indexes both lists by the recorded
    // one's length.
    ASSERT_EQ(got.loadout.levels.size(), run.loadout.levels.size()) << head.str();
    for (size_t k = 0; k < run.loadout.levels.size(); ++k) {
      // Compared place by place, so the upgrades must come back in their recorded order, not
      // merely as the same set.
      EXPECT_EQ(got.loadout.levels[k].field, run.loadout.levels[k].field);
      EXPECT_EQ(got.loadout.levels[k].value, run.loadout.levels[k].value);
      EXPECT_EQ(got.loadout.levels[k].typical, run.loadout.levels[k].typical);
    }
  }
}

}  // namespace
