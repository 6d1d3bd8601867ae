#pragma once
// One reset of every global and singleton the system and the engine keep,
// so each test starts from the same empty state: the player (released) and
// its retired predecessors, the running scene with its actions, schedules,
// touch handlers and queued work, held touches, the in-memory connection
// switch, the sounds, the test clock, the screen size (960 x 640), the
// sprite-frame, animation and texture caches, positions, part pictures,
// the gate and the glyphs (drawn from the font again), the purchases, the
// host's retry flag and the splash's globals; then the placeholder art is
// put back (PlaceholderArt.h): its folder searched after the test's root,
// the start-up sheets' frames and the animations cached. Static tables and
// resource roots belong to the resource root a test makes
// (utiltest::TempResourceRoot).
namespace testkit {

void ResetGlobals();

}  // namespace testkit
