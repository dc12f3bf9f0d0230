#pragma once
// The rewarded video the results screen offers when the player has fewer
// than 3 lives, chosen by one draw r, uniform over 0 to 99, per showing: the
// button's caption and the lives the video adds (Adv's reward). A draw below
// 60 makes no offer and sets the reward back to 1.

namespace driftwing {

struct RewardOffer {
  int lowestDraw;  // the smallest r that makes this offer
  int lives;
  const char* english;
  const char* russian;
};

// Highest draws first.
inline constexpr RewardOffer kRewardOffers[] = {
    {99, 9, "Watch Adv - Add Lucky Cat Reward: 9 LIVES",
     "Просмотр рекламы - Награда везучего кота: 9 Жизней"},
    {91, 3, "Watch Adv - Add 3 LIVES", "Просмотр рекламы - Награда 3 Жизни"},
    {81, 2, "Watch Adv - Add 2 LIVES", "Просмотр рекламы - Награда 2 Жизни"},
    {60, 1, "Watch Adv - Add 1 LIFE", "Просмотр рекламы - Награда 1 Жизнь"},
};
inline constexpr int kRewardDrawEnd = 100;  // r is drawn from [0, 100)
inline constexpr int kRewardOfferBelowLives = 3;
inline constexpr int kNoOfferReward = 1;

// The offer for draw `r`, or nullptr for none.
constexpr const RewardOffer* RewardOfferFor(int r) {
  for (const RewardOffer& offer : kRewardOffers)
    if (r >= offer.lowestDraw) return &offer;
  return nullptr;
}

}  // namespace driftwing
