#pragma once
// The screens the game state refreshes, reached through the root layer's
// getters; each is null while it does not exist, and callers skip it then.
#include "app/Globals.h"
#include "app/Main.h"
#include "scene/ChinaMap.h"
#include "scene/GameSceneLayer.h"
#include "scene/RunScene.h"
#include "scene/SceneStation.h"
#include "ui/MainPanel.h"
#include "ui/TitleInfoEventPanel.h"
#include "ui/TitleInfoPanel.h"
#include "zel/control/MyMsgBox.h"

namespace screens {

inline GameSceneLayer* Scenes() { return g_pMain != nullptr ? g_pMain->GetSceneLayer() : nullptr; }
inline ChinaMap* Map() { return Scenes() != nullptr ? dynamic_cast<ChinaMap*>(Scenes()->GetMapLayer()) : nullptr; }
inline SceneStation* StationView() {
    return Scenes() != nullptr ? dynamic_cast<SceneStation*>(Scenes()->GetStationScene()) : nullptr;
}
inline RunScene* RunView() { return Scenes() != nullptr ? dynamic_cast<RunScene*>(Scenes()->GetRunScene()) : nullptr; }
inline TitleInfoPanel* Hud() { return g_pTitleInfoPanel; }
inline TitleInfoEventPanel* EventBar() { return Hud() != nullptr ? Hud()->GetEventPannel() : nullptr; }
inline void HudTxt(const char* text) {
    if (g_pMain != nullptr) g_pMain->ShowHudTxt(text);
}
inline void WaitBox() {
    if (MyMsgBox* box = MsgBox()) box->NonClose("请稍候……");
}
inline void OkBox(const char* text) {
    if (MyMsgBox* box = MsgBox()) box->Ok(nullptr, text, nullptr, "确定", nullptr, 24);
}
// The map's use; normal without a map.
inline int MapUsage() { return Map() != nullptr ? Map()->GetUsetage() : CHINA_MAP_USETAGE_NORMAL; }

}  // namespace screens
