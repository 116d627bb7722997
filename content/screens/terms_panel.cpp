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
}  // namespace

Element* BuildTermsPanel(World& world, Element& parent, SplashManage& splash) {
  Element* panel = MakeScreenRoot(world, parent, "TermsPanel");
  MakeBackdrop(world, *panel, "BlackBG");  // nothing beneath can be pressed until the answer

  Element* dialog = MakePicture(world, *panel, "Dialog", "panel", {0, 0, 0}, {kWidth, 820});
  MakeLabel(world, *dialog, "Heading", Msg("Before you play"), {0, -320, 0}, {kTextWidth, 90}, 64);
  MakeLabel(world, *dialog, "Progress",
            Msg("Oven Rush keeps your progress (levels, stars, coins and upgrades) on this computer only."),
            {0, -205, 0}, {kTextWidth, 110}, 38);
  MakeLabel(world, *dialog, "Ads",
            Msg("The game shows ads through its built-in ad network. With your consent the ads may be personalised; "
                "without it they are not."),
            {0, -80, 0}, {kTextWidth, 110}, 38);
  MakeLabel(world, *dialog, "Later",
            Msg("You can change your answer at any time with the Privacy button on the start screen."), {0, 40, 0},
            {kTextWidth, 80}, 32);
  MakeLabel(world, *dialog, "Question", Msg("Do you agree?"), {0, 125, 0}, {kTextWidth, 70}, 48);

  MakeButton(world, *dialog, "No", "button_red", Msg("No"), {-390, 270, 0}, {280, 130},
             WeakCall(&splash, &SplashManage::OnClickNo));
  MakeButton(world, *dialog, "Policy", "button_blue", Msg("Privacy policy"), {0, 270, 0}, {460, 100},
             WeakCall(&splash, &SplashManage::OnPrivacyPolicyClick));
  MakeButton(world, *dialog, "Yes", "button_green", Msg("Yes"), {390, 270, 0}, {280, 130},
             WeakCall(&splash, &SplashManage::OnClickYes))
      ->AddComponent<FocusFirst>();

  panel->SetActive(false);
  splash.TermsPanel.reset(panel);
  splash.privacyUrl = world.settings().Get(setting::kPrivacyUrl);
  return panel;
}

}  // namespace ovr::screens
