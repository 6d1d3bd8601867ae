#pragma once
// The design size every screen is laid out in, chosen at launch.

// Design width and height, in design points.
extern float SCR_W;
extern float SCR_H;
// Their halves.
extern float SCR_W2;
extern float SCR_H2;
// 1, or less than 1 when the design is wider than 1.775 : 1.
extern float SCR_SCALE;

// Sets all five globals from a design size: the halves, and the reduced
// scale for very wide designs. The globals alone: see SetScreenSize.
void SetScreenGlobals(float width, float height);

// The one way to choose the screen size: the engine's design size (shown
// whole) and the globals above, from the same numbers.
void SetScreenSize(float width, float height);
