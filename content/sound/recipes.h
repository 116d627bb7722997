#pragma once
// How each of the game's clips is made; GameClips() lists them by name.

#include <string_view>

#include "platform/audio_synth.h"

namespace ovr::sound {

// Effects
PcmClip Click();
PcmClip Placeholder(std::string_view name);  // a short, quiet click for a name no recipe has
PcmClip Tap();
PcmClip Sparkle();
PcmClip ItemTrash();
PcmClip Refused();
PcmClip OrderComplete();
PcmClip Burn();
PcmClip OvenDone();
PcmClip Star();
PcmClip LevelPass();
PcmClip LevelFail();

// Loops
PcmClip MenuMusic();
PcmClip LevelMusic();
PcmClip OvenLoop();

}  // namespace ovr::sound
