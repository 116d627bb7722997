/*
 * Builds the consent dialog over a full backdrop, with a normal and a large-text layout for each
 * text and button. Its three answers go to the SplashManage passed in, which also receives the
 * panel's handle and the policy address. The splash scene and the start screen each call this with
 * their own SplashManage, so each has its own panel.
 */
#include "content/screens/terms_panel.h"

#include "content/screens/widgets.h"
#include "platform/key_target.h"
#include "platform/setting_keys.h"
#include "platform/ui.h"
#include "platform/weak_call.h"

namespace ovr::screens {

namespace {
constexpr float kWidth = 1230;
constexpr float kTextWidth = 1060;
// At large text the panel takes nearly the whole canvas, so that the
// paragraphs keep their full size on two or three lines each.
constexpr Vec2 kLargeSize{1760, 1040};
// Leaves 80 each side of the 1760 panel, close to the 85 that 1060 leaves in 1230.
constexpr float kLargeTextWidth = 1600;
// No and Yes are 130 high, so they end at 245 + 65 = 310; the policy button, 100 high, starts at
// 375 - 50 = 325.
constexpr float kLargeButtonsY = 245;  // No and Yes; the policy button below them
constexpr float kLargePolicyY = 375;
}  // namespace

Element* BuildTermsPanel(World& world, Element& parent, SplashManage& splash) {
  Element* panel = MakeScreenRoot(world, parent, "TermsPanel");
  MakeBackdrop(world, *panel, "BlackBG");  // nothing beneath can be pressed until the answer

  Element* dialog = AtLargeText(MakePicture(world, *panel, "Dialog", "panel", {0, 0, 0}, {kWidth, 820}), kLargeSize);
  AtLargeText(MakeLabel(world, *dialog, "Heading", Msg("Before you play"), {0, -320, 0}, {kTextWidth, 90}, 64),
              {kLargeTextWidth, LargeLines(64, 1)}, {0, -430, 0});
  AtLargeText(MakeLabel(world, *dialog, "Progress",
                        Msg("Oven Rush keeps your progress (levels, stars, coins and upgrades) on this computer only."),
                        {0, -205, 0}, {kTextWidth, 110}, 38),
              {kLargeTextWidth, LargeLines(38, 2)}, {0, -305, 0});
  AtLargeText(
      MakeLabel(
          world, *dialog, "Ads",
          Msg("The game shows ads through its built-in ad network. With your consent the ads may be personalised; "
              "without it they are not."),
          {0, -80, 0}, {kTextWidth, 110}, 38),
      {kLargeTextWidth, LargeLines(38, 3)}, {0, -140, 0});
  AtLargeText(MakeLabel(world, *dialog, "Later",
                        Msg("You can change your answer at any time with the Privacy button on the start screen."),
                        {0, 40, 0}, {kTextWidth, 80}, 32),
              {kLargeTextWidth, LargeLines(32, 2)}, {0, 20, 0});
  AtLargeText(MakeLabel(world, *dialog, "Question", Msg("Do you agree?"), {0, 125, 0}, {kTextWidth, 70}, 48),
              {kLargeTextWidth, LargeLines(48, 1)}, {0, 125, 0});

  // At normal size the three buttons fill the text width of 1060 exactly: No spans -530 to -250,
  // Policy -230 to 230 and Yes 250 to 530.
  ButtonAtLargeText(MakeButton(world, *dialog, "No", "button_red", Msg("No"), {-390, 270, 0}, {280, 130},
                               WeakCall(&splash, &SplashManage::OnClickNo)),
                    {300, 130}, {-300, kLargeButtonsY, 0});
  // At large text it is 1040 wide and would run under No and Yes in the same row, hence its own
  // row.
  ButtonAtLargeText(MakeButton(world, *dialog, "Policy", "button_blue", Msg("Privacy policy"), {0, 270, 0}, {460, 100},
                               WeakCall(&splash, &SplashManage::OnPrivacyPolicyClick)),
                    {1040, 100}, {0, kLargePolicyY, 0});
  ButtonAtLargeText(MakeButton(world, *dialog, "Yes", "button_green", Msg("Yes"), {390, 270, 0}, {280, 130},
                               WeakCall(&splash, &SplashManage::OnClickYes)),
                    {300, 130}, {300, kLargeButtonsY, 0})
      ->AddComponent<FocusFirst>();

  // Built hidden; showing it is left to the holder of the handle set next.
  panel->SetActive(false);
  splash.TermsPanel.reset(panel);
  // Read once here, so a later change of the setting does not reach a panel already built.
  splash.privacyUrl = world.settings().Get(setting::kPrivacyUrl);
  return panel;
}

}  // namespace ovr::screens
