#pragma once
// A random hint on an object with a text label: each time it is enabled it
// shows one of ten tips, drawn anew from the game's random source, in the
// language of that moment.

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/TextLabel.h"
#include "flow/BilingualText.h"

namespace driftwing {

// The ten tips, index by index; the Russian ones are no word-for-word
// translations, and the pilots' skill names stay English in both.
inline constexpr BilingualText kTips[] = {
    {"Random tip: \n Shields begin to recharge when you are not attacked for a while",
     "Подсказка: \n Щиты начинают перезаряжаться, если Вы не получали урон некоторое время"},
    {"Random tip: \n Ship Upgrades are available after levels 1,3,5...99",
     "Подсказка: \n Улучшения корабля доступны после 1,3,5...99 Уровней"},
    {"Random tip: \n The total number of levels is 100", "Подсказка: \n Всего уровней 100"},
    {"Random tip: \n You must destroy the enemy base at levels 10,20...100",
     "Подсказка: \n На уровнях 10,20,30...100 ваша цель - Уничтожить базу противников"},
    {"Random tip: \n Fully upgraded Laser is incredibly powerful",
     "Подсказка: \n По началу Лазер может показаться слабым, но полностью улучшенный лазер "
     "является очень мощным оружием"},
    {"Random tip: \n High Speed without Maneurability is dangerous",
     "Подсказка: \n Высокая скорость без маневренности очень опасна"},
    {"Random tip: \n Enemies respawn near their base",
     "Подсказка: \n Противники будут появляться вокруг их базы снова и снова"},
    {"Random tip: \n You don't really need Speed/Acceleration/Maneurability at the beggining, but "
     "you will not survive without them at high levels",
     "Подсказка: \n На начальных уровнях Вам не очень то и нужны скорость и маневренность, но на "
     "более высоких уровнях без них не победить"},
    {"Random tip: \n Enemies skill levels: Bronze, Silver, Gold, Diamond, Champion",
     "Подсказка: \n Уровни противников: Bronze, Silver, Gold, Diamond, Champion"},
    {"Random tip: \n Enemies from level Diamond cannot shoot their allies",
     "Подсказка: \n Противники с уровня Diamond не могут подстрелить своих союзников и стреляют "
     "только по Вам"},
};

class RandomTip : public engine::Behaviour {
 public:
  RandomTip();

  // Takes the text label of its object, which it requires.
  void OnCreate() override;
  // Draws a tip.
  void OnEnable() override;

 private:
  engine::Ref<engine::TextLabel> label;
  std::vector<std::string> tips;    // English
  std::vector<std::string> tipsRu;  // Russian
};

}  // namespace driftwing
