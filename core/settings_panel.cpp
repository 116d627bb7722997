/*
 * Turns row presses into saved settings and repaints the rows from what the settings then hold.
 * Change works out the next value, saves it and calls Refresh, which reads each value back through
 * Shown and words it through ValueWords. Update compares the settings' version with the one last
 * painted, so changes made elsewhere reach the labels too. The page methods switch elements on and
 * off, and Back reads those same active flags to decide what to close, so no separate page state
 * is kept.
 */
#include "core/settings_panel.h"

#include <algorithm>
#include <cmath>

#include "core/progress_reset.h"
#include "core/sound_manager.h"
#include "platform/log_line.h"
#include "platform/setting_keys.h"
#include "platform/world.h"

namespace ovr {
namespace {

bool IsVolume(std::string_view key) { return key == setting::kMusicVolume || key == setting::kSoundVolume; }

// The values of a choice setting, in their table's order.
std::vector<std::string_view> Choices(std::string_view key) {
  std::vector<std::string_view> out;
  const SettingSpec* spec = FindSetting(key);
  if (!spec || spec->kind != SettingKind::Choice) return out;
  std::string_view rest = spec->choices;
  while (!rest.empty()) {
    // With no bar left, find gives npos and substr takes the whole remainder, which is the last
    // choice.
    const std::size_t bar = rest.find('|');
    out.push_back(rest.substr(0, bar));
    if (bar == std::string_view::npos) break;
    rest.remove_prefix(bar + 1);
  }
  return out;
}

void SetShown(const Handle<Element>& e, bool shown) {
  if (Element* el = e.get()) el->SetActive(shown);
}

bool IsShown(const Handle<Element>& e) {
  const Element* el = e.get();
  return el && el->activeFlag();
}

}  // namespace

SettingsPanel::SettingsPanel() { WantUpdate(); }

TextMessage SettingsPanel::ValueWords(std::string_view key, std::string_view value) {
  if (!IsVolume(key)) {
    if (value == setting::kOn) return Msg("On");
    if (value == setting::kOff) return Msg("Off");
    if (value == setting::kTextNormal) return Msg("Normal");
    if (value == setting::kTextLarge) return Msg("Large");
    if (value == setting::kAdsSimulated) return Msg("Simulated");
  }
  return TextMessage{std::string(value), {}, 0, {}};  // a number, as it stands
}

std::string SettingsPanel::Shown(std::string_view key) const {
  const Settings& settings = world().settings();
  // The saved ads choice can differ from the running one until the next launch, so both the label
  // and the next press start from the saved value.
  if (key == setting::kAds) return settings.NextLaunchValue(key);
  if (IsVolume(key)) return std::to_string(static_cast<int>(std::lround(settings.GetNumber(key))));
  // "auto" is what a headless run starts with: English there (the window
  // starts with the system's language in its place).
  if (key == setting::kLanguage && settings.Get(key) == setting::kLanguageAuto) return std::string(kEnglish);
  return settings.Get(key);
}

void SettingsPanel::Start() { Refresh(); }

void SettingsPanel::Update() {
  if (world().settings().version() != seenVersion_) Refresh();
}

void SettingsPanel::Refresh() {
  seenVersion_ = world().settings().version();
  for (const Row& row : rows) {
    const std::string value = Shown(row.key);
    Text* label = row.value.get();
    // Each language is named in its own words, whatever the language in use.
    if (const LanguageInfo* language = row.key == setting::kLanguage ? FindLanguage(value) : nullptr) {
      if (label) label->setText(std::string(language->name));
    } else if (label) {
      // A language value that FindLanguage does not know also ends up here and is shown as it
      // stands.
      label->setMessage(ValueWords(row.key, value));
    }
    if (Image* bar = row.bar.get())
      bar->setFillAmount(static_cast<float>(world().settings().GetNumber(row.key) / 100.0));
  }
}

void SettingsPanel::Change(std::string_view key, int direction) {
  PlayButtonClick();
  Settings& settings = world().settings();
  std::string value;
  if (IsVolume(key)) {
    // Stepping down rounds up to the grid first, so an exact multiple still moves a full step:
    // from 40, (40 + 9) / 10 - 1 = 3, which gives 30.
    const int now = static_cast<int>(std::lround(settings.GetNumber(key)));
    // Back onto the grid of steps first, so 35 goes to 40 or 30.
    const int stepped = direction > 0 ? (now / kVolumeStep + 1) * kVolumeStep
                                      : ((now + kVolumeStep - 1) / kVolumeStep - 1) * kVolumeStep;
    // From 100 upwards the step gives 110 and from 0 downwards it gives -10; the clamp holds both
    // at the ends.
    value = std::to_string(std::clamp(stepped, 0, 100));
  } else {
    std::vector<std::string_view> choices = Choices(key);
    // The row goes round the languages; "auto" is for settings.ini.
    if (key == setting::kLanguage) std::erase(choices, setting::kLanguageAuto);
    if (choices.empty()) return;
    const std::string current = Shown(key);
    const auto it = std::find(choices.begin(), choices.end(), current);
    const int n = static_cast<int>(choices.size());
    // A current value that is not among the choices counts as the first one, so +1 then picks the
    // second.
    const int at = it == choices.end() ? 0 : static_cast<int>(it - choices.begin());
    // Adding n keeps the index from going negative: with three choices, going back from index 0
    // gives (-1 % 3 + 3) % 3 = 2, the last one.
    value = std::string(choices[static_cast<std::size_t>(((at + direction) % n + n) % n)]);
  }
  // The ad service is chosen once, at launch: the row says so.
  const Outcome saved = key == setting::kAds ? settings.SaveForNextLaunch(key, value, world().log())
                                             : settings.Save(key, value, world().log());
  if (!saved) LogWarning(world().log(), "Settings", saved.reason());
  // Runs after a failed save as well, so the row shows what the settings really hold and not the
  // value that was asked for.
  Refresh();
}

void SettingsPanel::ShowHowToPlay() {
  PlayButtonClick();
  SetShown(mainPage, false);
  SetShown(howToPlayPage, true);
}

void SettingsPanel::ShowCredits() {
  PlayButtonClick();
  SetShown(mainPage, false);
  SetShown(creditsPage, true);
}

void SettingsPanel::AskReset() {
  PlayButtonClick();
  SetShown(resetConfirm, true);
}

void SettingsPanel::OnResetYes() {
  PlayButtonClick();
  ResetProgress(world());
  SetShown(resetConfirm, false);
  if (Text* done = resetDone.get()) done->element().SetActive(true);
}

void SettingsPanel::OnResetNo() {
  PlayButtonClick();
  SetShown(resetConfirm, false);
}

// Plays no click of its own, because Back has already played one before calling it.
void SettingsPanel::ShowMain() {
  SetShown(howToPlayPage, false);
  SetShown(creditsPage, false);
  SetShown(resetConfirm, false);
  SetShown(mainPage, true);
}

void SettingsPanel::Back() {
  // The confirmation is tested before the pages and the panel, so one press closes only that.
  // OnResetNo plays the click itself, which keeps it to one click on each path.
  if (IsShown(resetConfirm)) return OnResetNo();
  if (IsShown(howToPlayPage) || IsShown(creditsPage)) {
    PlayButtonClick();
    return ShowMain();
  }
  PlayButtonClick();
  if (onClose) onClose();
}

}  // namespace ovr
