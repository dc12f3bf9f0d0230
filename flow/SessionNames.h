#pragma once
// Names and numbers the session's code and its authored scene agree on: the
// screen groups the session switches, the buttons that the bot, the monkey,
// the page and the scripts press (menus, ship and upgrade choices, results,
// ads, the tutorial), and the counts that the builders and the session
// share. Each is written here once; builders and readers both use the
// constant.

#include <array>
#include <cstddef>

#include "combat/FightNames.h"

namespace driftwing {

// The screen groups that the session switches (the name of the final
// screen's group keeps its historical spelling).
inline constexpr const char* kMainMenuContainerName = "MainMenuContainer";
inline constexpr const char* kUpgradeMenuContainerName = "UpgradeMenuContainer";
inline constexpr const char* kWinLoseMenuContainerName = "WinLoseMenuContainer";
inline constexpr const char* kFinalScreenContainerName = "LostAllLIvesOrWonTheGameContainer";
inline constexpr const char* kSelectShipMenuContainerName = "SelectShipMenuContainer";
inline constexpr const char* kTutorialContainerName = "TutorialContainer";

// The main menu's buttons, top to bottom.
inline constexpr const char* kStartButtonName = "StartButton";
inline constexpr const char* kTutorialButtonName = "TutorialButton";
inline constexpr const char* kLanguageButtonName = "LanguageButton";
inline constexpr const char* kSoundButtonName = "SoundButton";
// Ends the program: the monkey spares it, the page hides it.
inline constexpr const char* kExitButtonName = "ExitButton";

// The choices: one button a starter ship, one an upgrade offer.
inline constexpr std::array<const char*, 4> kShipButtonNames{"Ship1Text", "Ship2Text", "Ship3Text",
                                                             "Ship4Text"};
inline constexpr std::array<const char*, 2> kUpgradeButtonNames{"Upgrade1Text", "Upgrade2Text"};
inline constexpr size_t kShipButtonCount = kShipButtonNames.size();
inline constexpr size_t kUpgradeButtonCount = kUpgradeButtonNames.size();

// The results screen's and the final screen's buttons.
inline constexpr const char* kAdvButtonName = "AdvButton";
inline constexpr const char* kContinueButtonName = "ContinueButton";
inline constexpr const char* kBackToMenuButtonName = "BackToMenuButton";

// The simulated video's skip button, on its overlay while a video shows
// (flow/SimulatedAds.h); a script may press it. Not in the list below, which
// the main scene is checked to build before any video.
inline constexpr const char* kAdSkipButtonName = "AdSkipButton";

// The tutorial: its pages, and the button that turns them.
inline constexpr size_t kTutorialPageCount = 5;
inline constexpr const char* kTutorialNextButtonName = "BtnNext";

// Every name above that code or a script looks up, for the check that the
// main scene builds each of them.
inline constexpr const char* kLookedUpNames[] = {
    kBulletsContainerName,
    kEnemiesContainerName,
    kPlayerName,
    kMainMenuContainerName,
    kUpgradeMenuContainerName,
    kWinLoseMenuContainerName,
    kFinalScreenContainerName,
    kSelectShipMenuContainerName,
    kTutorialContainerName,
    kStartButtonName,
    kTutorialButtonName,
    kLanguageButtonName,
    kSoundButtonName,
    kExitButtonName,
    kShipButtonNames[0],
    kShipButtonNames[1],
    kShipButtonNames[2],
    kShipButtonNames[3],
    kUpgradeButtonNames[0],
    kUpgradeButtonNames[1],
    kAdvButtonName,
    kContinueButtonName,
    kBackToMenuButtonName,
    kTutorialNextButtonName,
};

}  // namespace driftwing
