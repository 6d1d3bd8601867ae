#pragma once
// The root layer's objects as the screens and the game state reach them,
// through the global g_pMain: each is null before the root layer exists (and
// after it is gone), and callers skip their work then. Include the class's
// own header to call it.
class MainPanel;
class MyMsgBox;

// The UI root: the layer that opens and closes the game's panels.
MainPanel* UiRoot();
// The message box on the root layer.
MyMsgBox* MsgBox();
