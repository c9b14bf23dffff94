#pragma once
// The saved-progress keys: every integer the game keeps between runs.
#include <string>

namespace colossal::keys {

// Choices made in the front end.
inline constexpr const char* kDinoMode = "dino_Mode";
inline constexpr const char* kGorillaMode = "gorilla_Mode";
inline constexpr const char* kSnakeMode = "snake_Mode";
inline constexpr const char* kDemoDinoMode = "demo_dino_Mode";
inline constexpr const char* kDemoGorillaMode = "demo_gorilla_Mode";
inline constexpr const char* kDemoSnakeMode = "demo_snake_Mode";
inline constexpr const char* kEnv1 = "ENV1";
inline constexpr const char* kEnv2 = "ENV2";
inline constexpr const char* kFreeMode = "FreeMode";
inline constexpr const char* kChallengeMode = "ChallengeMode";

// Level progress (per kind: see CreatureKind) and the shared score target.
inline constexpr const char* kSuccessScore = "SuccessScore";

// Coins.
inline constexpr const char* kScore = "Score";

// Creatures owned.
inline std::string selectedHorse(int n) { return "SelectedHorse" + std::to_string(n); }
inline std::string gorillaPrice(int i) { return "Animal" + std::to_string(i); }
inline std::string snakePrice(int i) { return "Animal_Snake" + std::to_string(i); }
inline constexpr const char* kCheckLocking = "checkLocking";
inline constexpr const char* kCheckLockingTwo = "checkLocking_Two";

// Tutorial, daily reward, settings and consent.
inline constexpr const char* kFirstTime = "firsttime";
inline constexpr const char* kMyDailyReward = "MyDailyReward";
inline constexpr const char* kDayNo = "dayno";
inline constexpr const char* kSound = "Sound";
inline constexpr const char* kCameraShake = "CameraShake";  // 2: switched off, else on
inline constexpr const char* kConsent = "Consent";
inline constexpr const char* kGdprConsentAd = "GDPRConsentAd";

}  // namespace colossal::keys
