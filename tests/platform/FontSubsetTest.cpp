// The page's font, cut down to the game's glyphs, against the game's texts:
// every character of every string literal in the program's sources (escapes
// decoded; comments and character literals left out) that the whole font
// draws, the cut font draws too, and so do the texts of the game's tables
// in both languages. A text added later with a new character fails here if
// the cut leaves its glyph out.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "flow/PausedText.h"
#include "flow/RandomTip.h"
#include "platform/sdl/SdlLibraries.h"
#include "upgrades/UpgradeEnums.h"

namespace {

namespace fs = std::filesystem;

struct Text {
  std::string where;  // a source file, or a table
  std::string text;   // UTF-8
};

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The code points of UTF-8 text; a broken sequence is skipped a byte at a time.
std::vector<uint32_t> CodePoints(const std::string& text) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const int length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 0;
    if (length == 0 || i + length > text.size()) {
      ++i;
      continue;
    }
    uint32_t cp = length == 1 ? byte : byte & (0x7F >> length);
    for (int k = 1; k < length; ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<size_t>(length);
  }
  return out;
}

// One escape after the backslash at text[i]: appends what it stands for and
// returns the index after it.
size_t Unescape(const std::string& text, size_t i, std::string& out) {
  const char kind = text[i + 1];
  const auto hex = [&](size_t from, size_t most) {
    size_t end = from;
    while (end < text.size() && end - from < most &&
           std::isxdigit(static_cast<unsigned char>(text[end])))
      ++end;
    return std::pair{static_cast<uint32_t>(std::stoul(text.substr(from, end - from), nullptr, 16)),
                     end};
  };
  if (kind == 'u' || kind == 'U') {
    const auto [cp, end] = hex(i + 2, kind == 'u' ? 4 : 8);
    AppendUtf8(out, cp);
    return end;
  }
  if (kind == 'x') {
    const auto [value, end] = hex(i + 2, 2);
    out += static_cast<char>(value);
    return end;
  }
  if (kind >= '0' && kind <= '7') {
    size_t end = i + 1;
    while (end < text.size() && end - i <= 3 && text[end] >= '0' && text[end] <= '7') ++end;
    out += static_cast<char>(std::stoul(text.substr(i + 1, end - i - 1), nullptr, 8));
    return end;
  }
  const std::string from = "ntrabfv", to = "\n\t\r\a\b\f\v";
  const size_t simple = from.find(kind);
  out += simple == std::string::npos ? kind : to[simple];
  return i + 2;
}

// The string literals of C++ source text, decoded to UTF-8.
std::vector<std::string> Literals(const std::string& text) {
  std::vector<std::string> found;
  size_t i = 0;
  while (i < text.size()) {
    if (text.compare(i, 2, "//") == 0) {
      i = text.find('\n', i);
    } else if (text.compare(i, 2, "/*") == 0) {
      i = text.find("*/", i + 2);
      if (i != std::string::npos) i += 2;
    } else if (text[i] == '\'') {
      // A digit separator (1'000) stands alone; a character literal is skipped.
      if (i > 0 && std::isxdigit(static_cast<unsigned char>(text[i - 1]))) {
        ++i;
        continue;
      }
      for (++i; i < text.size() && text[i] != '\''; ++i)
        if (text[i] == '\\') ++i;
      ++i;
    } else if (text[i] == '"') {
      std::string literal;
      for (++i; i < text.size() && text[i] != '"';) {
        if (text[i] == '\\') {
          i = Unescape(text, i, literal);
        } else {
          literal += text[i++];
        }
      }
      ++i;
      found.push_back(literal);
    } else {
      ++i;
    }
  }
  return found;
}

// Every folder of the program (each top-level folder with its own
// CMakeLists.txt, but the tests, benchmarks and fuzzers), every literal.
std::vector<Text> SourceTexts() {
  std::vector<Text> texts;
  const fs::path root = DRIFTWING_SOURCE_DIR;
  for (const fs::directory_entry& folder : fs::directory_iterator(root)) {
    const std::string name = folder.path().filename().string();
    if (!folder.is_directory() || !fs::exists(folder.path() / "CMakeLists.txt") ||
        name == "tests" || name == "bench" || name == "fuzz")
      continue;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(folder.path())) {
      const std::string extension = file.path().extension().string();
      if (extension != ".cpp" && extension != ".h") continue;
      std::ifstream in(file.path(), std::ios::binary);
      std::stringstream content;
      content << in.rdbuf();
      for (std::string& literal : Literals(content.str()))
        texts.push_back({fs::relative(file.path(), root).string(), std::move(literal)});
    }
  }
  return texts;
}

// The texts of the game's tables, in both languages.
std::vector<Text> TableTexts() {
  std::vector<Text> texts = {{"paused", driftwing::kPausedTextEnglish},
                             {"paused", driftwing::kPausedTextRussian}};
  for (const driftwing::BilingualText& tip : driftwing::kTips)
    texts.insert(texts.end(), {{"tips", tip.english}, {"tips", tip.russian}});
  for (size_t type = 0; type < driftwing::kEnumTypeCount; ++type) {
    const driftwing::EnumInfo& info =
        driftwing::GetEnumInfo(static_cast<driftwing::ShipUpgrades::EnumType>(type));
    for (const driftwing::EnumValueInfo& value : info.values) {
      if (!value.description) continue;
      const std::string where = "upgrade " + std::string(info.name);
      texts.push_back({where, std::string(value.description->Text)});
      texts.push_back({where, std::string(value.description->TextRu)});
    }
  }
  return texts;
}

class FontSubset : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(libraries.Ok()) << libraries.Error();
    whole = TTF_OpenFont(DRIFTWING_FULL_FONT, 16);
    cut = TTF_OpenFont(DRIFTWING_WEB_FONT, 16);
    ASSERT_NE(whole, nullptr) << DRIFTWING_FULL_FONT << ": " << TTF_GetError();
    ASSERT_NE(cut, nullptr) << DRIFTWING_WEB_FONT << ": " << TTF_GetError();
  }
  void TearDown() override {
    if (whole) TTF_CloseFont(whole);
    if (cut) TTF_CloseFont(cut);
  }

  // "where: text (U+XXXX)" for each character of `texts` that the whole
  // font draws and the cut one does not.
  std::vector<std::string> Missing(const std::vector<Text>& texts) const {
    std::vector<std::string> missing;
    for (const Text& t : texts) {
      for (uint32_t cp : CodePoints(t.text)) {
        if (cp < 0x20 || !TTF_GlyphIsProvided32(whole, cp) || TTF_GlyphIsProvided32(cut, cp))
          continue;
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
        missing.push_back(t.where + ": \"" + t.text + "\" (" + code + ")");
      }
    }
    return missing;
  }

  platform::sdl::SdlLibraries libraries{false};
  TTF_Font* whole = nullptr;
  TTF_Font* cut = nullptr;
};

TEST(FontSubsetLiterals, ReadsTheGamesTextsWithTheirEscapes) {
  const std::string source =
      "int n = 1'000; // \"not this\"\n"
      "char q = '\"'; /* nor \"this\" */ const char* a = \"Играть\", *b = \"\\u2190 "
      "\\x41\\101\\n\";";
  const std::vector<std::string> literals = Literals(source);
  EXPECT_EQ(literals, (std::vector<std::string>{"Играть", "\u2190 AA\n"}));
}

TEST_F(FontSubset, DrawsEveryCharacterOfTheSources) {
  const std::vector<Text> texts = SourceTexts();
  bool sawMenu = false;
  for (const Text& t : texts) sawMenu = sawMenu || t.text == "Играть";
  EXPECT_TRUE(sawMenu) << "the main menu's texts were not among " << texts.size() << " literals";
  const std::vector<std::string> missing = Missing(texts);
  EXPECT_TRUE(missing.empty()) << missing.size()
                               << " characters missing, the first: " << missing[0];
}

TEST_F(FontSubset, DrawsEveryTextOfTheTables) {
  const std::vector<std::string> missing = Missing(TableTexts());
  EXPECT_TRUE(missing.empty()) << missing.size()
                               << " characters missing, the first: " << missing[0];
}

TEST_F(FontSubset, DrawsTheCharactersEveryNumberAndNameNeeds) {
  std::string ascii;
  for (char c = ' '; c < 0x7F; ++c) ascii += c;
  const std::vector<std::string> missing = Missing({{"printable ASCII", ascii}});
  EXPECT_TRUE(missing.empty()) << missing.size()
                               << " characters missing, the first: " << missing[0];
}

}  // namespace
