#pragma once
// The level list (state LevelSelection). Each new copy reads the unlocked
// levels (writing 1 on a fresh install), unlocks their buttons, plays the
// unlock animation of the newest level once ("isUnlockShown") and fills the
// title. A tap on an unlocked level saves it as "levelNumber", shows the
// loading panel with one hint at random and two fills; when the loading bar
// is full (about 5 s) level play is pushed. Every tap on a level button,
// locked or not, asks for an interstitial. Back, from the screen's button or
// the device back key, returns to a fresh start screen.
//
// The fills are delayed calls by name on game time:
//   PrismFilling   `prism`       +0.01  every 0.01 s  (the title)
//   Loadingbaaaar  `LoadingBaar` +0.01  every 0.05 s  (pushes level play when full)
//   LoadingPrism   `Prism`       +0.015 every 0.01 s  (decoration)
#include <cstdint>
#include <string>
#include <vector>

#include "core/base_menu.h"
#include "platform/names.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace ovr {

class UILevelSelection : public BaseMenu {
 public:
  // Children of each level button, and the clip its "Unlock" child plays.
  static constexpr const char* kLock = "Lock";
  static constexpr const char* kUnlock = "Unlock";
  static constexpr const char* kUnlockClip = "Unlock";

  static constexpr float kFillEvery = 0.01f;
  static constexpr float kPrismStep = 0.01f;
  static constexpr float kLoadingStep = 0.01f;
  static constexpr float kLoadingEvery = 0.05f;  // about 100 steps: 5 s
  static constexpr float kLoadingPrismStep = 0.015f;
  // How long the note on a locked level stays up, in game seconds (the game
  // stands still under the interstitial that the tap asks for, so the note
  // is read after it).
  static constexpr float kLockedNoteSeconds = 2.5f;

  static inline const NameId kPrismFilling = InternName("PrismFilling");
  static inline const NameId kLoadingbaaaar = InternName("Loadingbaaaar");
  static inline const NameId kLoadingPrism = InternName("LoadingPrism");
  static inline const NameId kHideLockedNote = InternName("HideLockedNote");

  UILevelSelection();

  Handle<Element> levelsSelection;              // its n-th child is the button of level n + 1
  int32_t totalLevels = 10;                     // scene data; not used by the operations
  bool isLevelClicked = false;                  // an unlocked level was tapped; the loading has not started
  std::string HighlightedSprite, simpleSprite;  // scene data; not used by this screen
  Handle<Image> prism;                          // the title fill
  Handle<Element> LoadingPanel;
  Handle<Image> Prism;        // the loading panel's decorative fill
  Handle<Image> LoadingBaar;  // the loading bar
  std::vector<Handle<Element>> hints;
  Handle<Element> lockedNote;  // "Pass level N to open it", shown after a tap on a locked level
  Handle<Text> lockedNoteText;

  // The binding of a level button: chooses it (when the tap starts the
  // loading), then OnLevelClick with its level number.
  void OnLevelButton(Element& button);
  void OnLevelClick(int level);
  void OnNextClick();
  void OnBackBtnPress() override;
  void PrismFilling();
  void Loadingbaaaar();
  void LoadingPrism();

  void HideLockedNote();

  int32_t unlockedLevels() const { return unLockedLevels; }
  bool loadingStarted() const { return loadingStarted_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  bool Accepts(int level) const { return !loadingStarted_ && unLockedLevels >= level; }
  Element* Button(int index) const;
  void ShowLockedNote(int level);

  int32_t unLockedLevels = 0;  // "unlockedLevels" as read at start-up
  bool loadingStarted_ = false;
};

}  // namespace ovr
