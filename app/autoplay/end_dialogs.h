#pragma once
// The level's end as the player sees it: the pass and fail dialogs decide
// the result (their stars and earnings), and the player answers the two
// panels that may come first: "Maybe later" on the rate-us prompt, and on
// the extra-customer offer after a narrow fail either the video (a player
// whose skill watches it) or the close button. A video that brings no
// reward leaves the offer up; the player then closes it.
#include "app/autoplay/autoplay.h"
#include "app/autoplay/session.h"

namespace ovr::autoplay {

enum class Ending { None, Passed, Failed };

class EndDialogs {
 public:
  EndDialogs(Session& session, const Skill& skill) : session_(session), skill_(skill) {}

  // True while a level-end panel or dialog is up.
  bool AnyShown() const;
  // Looks at the dialogs once and answers a panel that is up. Once the pass
  // dialog has revealed its stars, or the fail dialog stands, fills in the
  // result (passed, stars, earnings, the offer's answer) and says which.
  Ending Look(LevelResult& result);

 private:
  Session& session_;
  Skill skill_;
  bool videoTried_ = false;
};

}  // namespace ovr::autoplay
