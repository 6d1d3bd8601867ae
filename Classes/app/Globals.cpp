/*
 * Null-safe shortcuts from the global root layer to its panel and message box.
 */
#include "app/Globals.h"

#include "app/Main.h"

MainPanel* UiRoot() { return g_pMain != nullptr ? g_pMain->GetMainPanel() : nullptr; }

MyMsgBox* MsgBox() { return g_pMain != nullptr ? g_pMain->GetMbx() : nullptr; }
