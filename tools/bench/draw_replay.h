#pragma once

struct SDL_Renderer;

namespace bench {

/// Notes every drawing call that the engine makes to SDL while it is on, so that a bare loop can make the same calls
/// again without the engine: the same textures, places, tints, clips and targets.
namespace DrawReplay {

/// Forgets what was noted and notes from now on.
void StartRecording();
void StopRecording();
/// How many calls the last recording holds.
int Count();
/// Makes the recorded calls on `renderer`. The textures that they name must still exist.
void Play(SDL_Renderer* renderer);

}  // namespace DrawReplay
}  // namespace bench
