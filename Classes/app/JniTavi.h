#pragma once
// The calls from the game into the Java host. This form logs each call
// and does nothing else until the host bridge is built.

// The player entered the game server: player id, level, gems.
void JniTavi_onVxEnterServer(int playerId, int level, int gems);
