/*
 * Replaces the inherited back action with a log line, leaving the stack untouched.
 */
#include "core/dummy_scene.h"

#include "platform/world.h"

namespace ovr {

void DummyScene::OnBackBtnPress() { world().log().Info("Custom Back Button Implementation"); }

}  // namespace ovr
