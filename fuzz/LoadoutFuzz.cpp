// The loadout options on any text: the first line is --ship's value (none
// when it is empty), each further line one --upgrade. Either the loadout is
// taken, and applied to a ship it leaves every level within its track, or
// it is refused with a complaint that quotes the ship or one of the
// upgrades given.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PrintableText.h"
#include "engine/Scene.h"
#include "fuzz/FuzzCheck.h"
#include "upgrades/Loadout.h"
#include "upgrades/ShipUpgrades.h"
#include "upgrades/UpgradeEnums.h"

namespace {

struct Given {
  std::optional<std::string> ship;
  std::vector<std::string> upgrades;
};

Given Split(std::string_view text) {
  Given given;
  bool first = true;
  while (true) {
    const size_t end = text.find('\n');
    const std::string line(text.substr(0, end));
    if (first && !line.empty()) given.ship = line;
    if (!first) given.upgrades.push_back(line);
    first = false;
    if (end == std::string_view::npos) return given;
    text.remove_prefix(end + 1);
  }
}

bool Quotes(const std::string& complaint, const Given& given) {
  if (given.ship && complaint.find(engine::Printable(*given.ship)) != std::string::npos)
    return true;
  for (const std::string& arg : given.upgrades)
    if (complaint.find(engine::Printable(arg)) != std::string::npos) return true;
  return false;
}

void CheckApplied(const driftwing::Loadout& loadout) {
  engine::Scene scene;
  auto& upgrades = scene.CreateObject("Ship").AddComponent<driftwing::ShipUpgrades>();
  driftwing::ApplyLoadout(loadout, upgrades, 100);  // all=typical at its most picks
  for (const driftwing::ShipUpgrades::LevelField& field : driftwing::ShipUpgrades::LevelFields())
    fuzz::Check(driftwing::IsEnumValue(field.type, field.get(upgrades)),
                "a level outside its track");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Given given = Split(std::string_view(reinterpret_cast<const char*>(data), size));
  driftwing::Loadout loadout;
  const std::string complaint = driftwing::ParseLoadout(given.ship, given.upgrades, loadout);
  if (complaint.empty()) {
    CheckApplied(loadout);
    return 0;
  }
  fuzz::Check(Quotes(complaint, given), "a refusal that quotes nothing given");
  fuzz::Check(fuzz::Printable(complaint), "a refusal with control bytes");
  return 0;
}
