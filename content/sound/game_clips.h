#pragma once
// Every clip the game plays, by name, with the quiet click that stands in for
// a name it lacks. The app hands this table to the audio backend.

#include "platform/audio_synth.h"

namespace ovr {

const ClipTable& GameClips();

}  // namespace ovr
