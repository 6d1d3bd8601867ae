// The HUD's train controls: departure, speed-up, captain auto-departure,
// goods refresh and unload, the goods display mode, map tools, return to a
// station and route editing.
#include <string>
#include <vector>

#include "app/Globals.h"
#include "data/CaptainData.h"
#include "data/GamePlayer.h"
#include "data/GoodsData.h"
#include "data/NewbieGuideMgr.h"
#include "data/PlayerScreens.h"
#include "data/StationData.h"
#include "data/TrainData.h"
#include "data/TrainGuide.h"
#include "ui/GuidePanel.h"
#include "ui/MainPanel.h"
#include "ui/TitleInfoPanel.h"
#include "ui/train/TrainListUI.h"
#include "ui/train/WayPointPanel.h"
#include "util/Func.h"
#include "util/FuncDefine.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Asked before a train leaves with nothing aboard. The test behind it is the load count in
// IsEmpty, not income or fuel cost.
const char* const kEmptyWarning =
    "注意老板！赔钱哦！本趟火车收入还不够火车的燃料费！\n如何避免赔钱买卖：\n不要让火车车厢有空载并把货物运往正确的车站.";

GamePlayer* Player() { return g_pGamePlayer; }
// Null when there is no player and possibly also when he has no train selected, so callers test
// the result before using it.
TrainData* CurTrain() { return g_pGamePlayer != nullptr ? g_pGamePlayer->GetTrainData() : nullptr; }
// Gives 0 while the player or his info is not there. Such a player is treated as a beginner: he
// gets the empty-train question, and OnSpeedUp shows him the free text.
int Level() {
    const CGPlayerInfoNotice* info = g_pGamePlayer != nullptr ? g_pGamePlayer->GetPlayerInfo() : nullptr;
    return info != nullptr ? info->GetLevel() : 0;
}
void Guide(int op) {
    if (g_pGamePlayer != nullptr && g_pGamePlayer->GetGuide() != nullptr) g_pGamePlayer->GetGuide()->TryDoGuide(op);
}
// Needs a non-null train. Cargo and passengers count together: 0 cargo and 3 passengers make 3, so
// that train is not empty.
bool IsEmpty(TrainData* train) { return train->GetCurCargo() + train->GetCurPerson() == 0; }
// A train without an element reports place 0, which OnExit accepts as standing idle.
int TrainPlace(TrainData* train) {
    return train->GetTrainElement() != nullptr ? train->GetTrainElement()->GetTrainPlace() : 0;
}
// The cast keeps station ids within 0 to 65535, so the -1 for a missing element can never equal a
// station id.
int SrcStation(TrainData* train) {
    return train->GetTrainElement() != nullptr ? static_cast<unsigned short>(train->GetTrainElement()->GetSrcStationID())
                                               : -1;
}
// Captain id 0 means that no captain is assigned. A non-null result also proves that the player,
// the train and its element exist, and callers use those without testing them again.
CaptainData* CaptainOf(TrainData* train) {
    if (g_pGamePlayer == nullptr || train == nullptr || train->GetTrainElement() == nullptr) return nullptr;
    const short id = static_cast<short>(train->GetTrainElement()->GetCaptainID());
    return id != 0 ? g_pGamePlayer->getCaptainDataByCapID(id) : nullptr;
}

}  // namespace

// ---- departure --------------------------------------------------------------------

bool TitleInfoPanel::ShowEmptyWarning(engine::MenuHandler onYes) {
    // Only "是" has a handler; "否" has none, so the train stays. When no message box is available
    // nothing is asked and onYes never runs, so the departure does not happen either.
    MyMsgBox* box = MsgBox();
    if (box == nullptr) return false;
    box->YesOrNo(this, kEmptyWarning, onYes, nullptr, "是", "否", nullptr);
    return true;
}

// Departure takes two stages with one button. On the station panel a click leads to
// WillStartTrain; on the other panels it leads to DoStartTrain, which sends the actual start
// request.
void TitleInfoPanel::OnClickDeportTrain(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    GamePlayer* player = Player();
    if (player == nullptr) return;
    TrainData* train = CurTrain();
    if (m_iCurPanel == CUR_PANEL_STATION) {
        // Until the guide is passed, the click skips both the train test and the empty-train
        // question, so the guide's departure step cannot be held up by a dialog.
        if (player->IsPassGuide() == 0) {
            player->WillStartTrain();
            Guide(GuideOp_StationDepartButton);
            return;
        }
        if (train == nullptr) return;
        // A loaded train goes on at once, and so does an empty one from level 6 up. At level 5 an
        // empty train brings up the question first.
        if (!IsEmpty(train) || Level() > 5) {
            DoWillStartTrain(nullptr);
        } else {
            ShowEmptyWarning(engine::handler(&TitleInfoPanel::DoWillStartTrain));
        }
        return;
    }
    if (train == nullptr) return;
    // Level gives no exemption at this stage: an empty train is asked about even at level 30.
    if (!IsEmpty(train)) {
        DoStartTrain(nullptr);
    } else {
        ShowEmptyWarning(engine::handler(&TitleInfoPanel::DoStartTrain));
    }
}

// Runs directly from the button code with a null sender, or later as the "是" handler. The player
// is looked up again because the answer may come well after the click.
void TitleInfoPanel::DoWillStartTrain(engine::Ref* /*sender*/) {
    if (GamePlayer* player = Player()) player->WillStartTrain();
}

// Takes the map out of its route-editing use before sending the start request. The train is looked
// up afresh after the request instead of being handed over from the click, so it is tested here
// again.
void TitleInfoPanel::DoStartTrain(engine::Ref* /*sender*/) {
    GamePlayer* player = Player();
    if (player == nullptr) return;
    if (ChinaMap* map = screens::Map()) map->SetUsetage(CHINA_MAP_USETAGE_NORMAL);
    player->ReqStartTrain(-1);
    if (TrainData* train = CurTrain()) train->UpdateWayData();
}

// ---- speed-up -------------------------------------------------------------------------

void TitleInfoPanel::OnSpeedUp(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    GamePlayer* player = Player();
    if (player == nullptr) return;
    Guide(GuideOp_DirectArriveButton);
    std::string text;
    // Level 40 still gets the free text, while level 41 is told a price. The amount serves the
    // question only: DoSpeedUp sends the train's bag id and no price.
    if (Level() > 40) {
        TrainData* train = CurTrain();
        if (train == nullptr) return;
        text = "本次加速需要花费" + std::to_string(static_cast<long long>(Func::GetTrainAccToken(train))) + "点卷.";
    } else {
        text = "40级之前加速免费！！！";
    }
    MyMsgBox* box = MsgBox();
    // While the guide is unfinished its own message box is preferred. The shared box remains the
    // fallback when the guide panel or its box does not exist.
    if (player->IsPassGuide() == 0) {
        GuidePanel* guide = UiRoot() != nullptr ? UiRoot()->GetguidePanel() : nullptr;
        if (guide != nullptr && guide->GetMbx() != nullptr) box = guide->GetMbx();
    }
    if (box != nullptr) box->YesOrNo(this, text.c_str(), engine::handler(&TitleInfoPanel::DoSpeedUp), nullptr, "是", "否",
                                     nullptr);
}

// Reports the guide step before looking for the train, so the guide is told even if no train is
// left to speed up. The train is read at answer time and named by its bag id.
void TitleInfoPanel::DoSpeedUp(engine::Ref* /*sender*/) {
    Guide(GuideOp_DirectArrive);
    TrainData* train = CurTrain();
    if (Player() != nullptr && train != nullptr) Player()->ReqDirectArrival(train->GetInBagID());
}

// ---- captain auto-departure -----------------------------------------------------------

void TitleInfoPanel::OnClickAutoDeportTrain(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    TrainData* train = CurTrain();
    if (train == nullptr || Player() == nullptr) return;
    // Auto-departure is requested for an empty train only. With a single passenger aboard the
    // player is told to unload, and no request goes out.
    if (IsEmpty(train)) {
        Player()->CapSetWPReq(-1);
    } else if (MyMsgBox* box = MsgBox()) {
        box->Ok(nullptr, "请卸下车上的客货，自动发车只能在空车状态下使用。", nullptr, "确定", nullptr, 0.f);
    }
}

void TitleInfoPanel::OnClickStopAutoDeportTrain(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    // The captain is looked up purely as a test: once he is found, the player, train and element
    // used in the next line must exist. The request names the captain, not the train.
    if (CaptainData* captain = CaptainOf(CurTrain())) {
        Player()->CapStopAutoSendReq(static_cast<short>(CurTrain()->GetTrainElement()->GetCaptainID()));
        (void)captain;
    }
}

// Shows the auto-departure button when the current train's captain either passes IsDream or has
// the AutoSend skill. No train, or no captain on it, hides the button.
void TitleInfoPanel::IsShowCapSendBtn() {
    MyButton* autoBtn = m_aBtn[kBtnAutoDepart];
    if (autoBtn == nullptr) return;
    TrainData* train = CurTrain();
    CaptainData* captain = CaptainOf(train);
    if (train == nullptr) {
        autoBtn->setVisible(false);
    } else if (captain != nullptr) {
        // The element needs no test of its own here, since CaptainOf returns null without one.
        const short id = static_cast<short>(train->GetTrainElement()->GetCaptainID());
        const bool qualifies = Func::IsDream(id) || Func::IsCaptainHasSkill(captain, CaptainSkill_AutoSend);
        autoBtn->setVisible(qualifies);
        // EnableDeportTrainBtn writes the enabled state of this same button, so whichever of the
        // two methods ran last decides it.
        autoBtn->setEnabled(qualifies);
    } else {
        autoBtn->setVisible(false);
    }
    // Comes last because the stop button copies the visibility just settled for the auto-departure
    // button. If that button is missing, the early return leaves the stop button as it was.
    if (m_aBtn[kBtnStopAuto] != nullptr) m_aBtn[kBtnStopAuto]->setVisible(autoBtn->isVisible());
}

// The argument is used for the note alone, with -1 standing for null. The button update reads the
// player's current train, so a new train must be made current before this call.
void TitleInfoPanel::ShowCurTrain(TrainData* train) {
    Note(Format("ShowCurTrain", train != nullptr ? static_cast<long long>(train->GetInBagID()) : -1LL));
    IsShowCapSendBtn();
}

void TitleInfoPanel::EnableDeportTrainBtn(bool enable) {
    Note(Format("EnableDeportTrainBtn", enable ? 1LL : 0LL));
    // The flag is kept even when the buttons do not exist yet. The newbie guide is told the same
    // value below.
    m_bDeportEnabled = enable;
    if (m_pBtnDepart != nullptr) m_pBtnDepart->setEnabled(enable);
    if (m_aBtn[kBtnAutoDepart] != nullptr) m_aBtn[kBtnAutoDepart]->setEnabled(enable);
    if (g_pGamePlayer != nullptr && g_pGamePlayer->GetNewbieGuideMgr() != nullptr)
        g_pGamePlayer->GetNewbieGuideMgr()->CSGTargetStation(enable);
}

void TitleInfoPanel::EnabledTrainInfoBtn(bool enable) {
    if (m_aBtn[kBtnPerformance] != nullptr) m_aBtn[kBtnPerformance]->setEnabled(enable);
}

// ---- goods ----------------------------------------------------------------------------

void TitleInfoPanel::OnClickRefreshGoods(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    GamePlayer* player = Player();
    StationData* station = player != nullptr ? player->GetCurSrcStationData() : nullptr;
    if (station == nullptr) return;  // no station, nothing to refresh
    std::string text;
    // With one free refresh left the player is asked about using it; at 0 he is told the price for
    // this station. Both questions lead to DoForceRefreshGoods and the same request, which does
    // not say which question was shown.
    if (player->GetGoodsRefreshFreeTimes() < 1) {
        text = "强制刷新客货列表需要花费" + std::to_string(Func::GetFreshTokenUse(station->GetStationID())) +
               "点卷\n确实要刷新么？";
    } else {
        text = "是否使用免费旅客刷新？";
    }
    if (MyMsgBox* box = MsgBox())
        box->YesOrNo(this, text.c_str(), engine::handler(&TitleInfoPanel::DoForceRefreshGoods), nullptr, "是", "否",
                     nullptr);
}

void TitleInfoPanel::DoForceRefreshGoods(engine::Ref* /*sender*/) {
    if (GamePlayer* player = Player()) player->ReqSrcStationGoodsList(REQ_TYPE_FORCE);
}

void TitleInfoPanel::OnClickUnLoadAllGoods(engine::Ref* /*sender*/) {
    TrainData* train = CurTrain();
    if (train != nullptr && Player() != nullptr) {
        // Looping over a copy keeps the iteration valid even if UnloadGoods changes the train's
        // own list.
        const std::vector<GoodsData*> batches = train->GetVecLoadGoodsData();
        int off = 0;
        for (GoodsData* batch : batches) {
            // The first batch that cannot be unloaded ends the loop, and the batches before it
            // stay unloaded. With five batches and a 0 from the third, off is 2 and the last two
            // are not tried.
            if (Player()->UnloadGoods(batch, false) <= 0) break;
            ++off;
        }
        // The station view and the player are refreshed once for the whole run, and not at all
        // when nothing came off.
        if (off > 0) {
            if (SceneStation* view = screens::StationView()) view->RefreshData();
            Player()->UnloadGoodsRefsh();
        }
    }
    SoundFactory::OnBtnClick();
}

void TitleInfoPanel::checkUnLoadAllGoodsBtn() {
    Note("checkUnLoadAllGoodsBtn");
    FreshUnloadBtn();
}

void TitleInfoPanel::FreshUnloadBtn() {
    MyButton* btn = m_aBtn[kBtnUnload];
    if (btn == nullptr) return;
    TrainData* train = CurTrain();
    StationData* station = Player() != nullptr ? Player()->GetCurSrcStationData() : nullptr;
    // Unloading needs both a loaded train and a current source station whose train list is not
    // empty; otherwise the button is hidden.
    btn->setVisible(train != nullptr && !train->GetVecLoadGoodsData().empty() && station != nullptr &&
                    !station->GetTrainVec().empty());
}

void TitleInfoPanel::OnClickShowGoodsMode(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    // Steps through modes 0 to 4 and wraps: from 4, 5 % 5 gives 0. The mode moves on even when no
    // station view is there to receive it.
    m_iGoodsMode = (m_iGoodsMode + 1) % 5;
    if (SceneStation* view = screens::StationView()) view->SetShowGoodsMode(m_iGoodsMode);
    FreshShowGoodsModeBtn();
}

void TitleInfoPanel::FreshShowGoodsModeBtn() {
    // Indexed directly by m_iGoodsMode without a range test, so the entries must keep the order of
    // the modes and their number must match the modulus in OnClickShowGoodsMode.
    static const char* const kCaptions[] = {"显示\n全部", "显示\n中转", "显示\n特殊", "显示\n点卷", "显示\n任务"};
    if (m_pBtnGoodsMode != nullptr) m_pBtnGoodsMode->SetText(kCaptions[m_iGoodsMode], FN_HAIBAO, 20, 0);
}

// ---- map tools ----------------------------------------------------------------------------

void TitleInfoPanel::OnZoomUp(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (ChinaMap* map = screens::Map()) map->OnZoomUp();
}

void TitleInfoPanel::OnZoomDown(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (ChinaMap* map = screens::Map()) map->OnZoomDown();
}

void TitleInfoPanel::OnClickShowTrain(engine::Ref* /*sender*/) {
    m_bShowTrain = !m_bShowTrain;
    if (ChinaMap* map = screens::Map()) map->SetTrainShow(m_bShowTrain);
    // The caption offers what the next click will do: while trains are shown it reads "隐藏", and
    // while they are hidden "显示".
    if (m_pBtnShowTrain != nullptr)
        m_pBtnShowTrain->SetText(m_bShowTrain ? "隐藏\n机车" : "显示\n机车", FN_HAIBAO, 20, 0);
}

void TitleInfoPanel::OnClickNextTrain(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (GamePlayer* player = Player()) player->NextTrain();
}

// ---- return to a station ----------------------------------------------------------------

void TitleInfoPanel::OnExit(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    GamePlayer* player = Player();
    if (player == nullptr) return;
    // Collects the trains that are not running and stand at place 0, in the order of the player's
    // train array. The first of them is the fallback in the cases below.
    std::vector<TrainData*> idle;
    for (TrainData* t : player->GetTrainDataArray())
        if (t != nullptr && !t->IsRunning() && TrainPlace(t) == 0) idle.push_back(t);
    TrainData* train = CurTrain();
    // Without a current train, or with one at another place, the first idle train takes over. If
    // there is none, ClickStation is called instead of a switch.
    if (train == nullptr || TrainPlace(train) != 0) {
        if (idle.empty()) player->ClickStation(nullptr);
        else player->SwitchTrain(idle.front());
        return;
    }
    // While the current train is under way, an idle train with the same source station is
    // preferred. If the source is 7 and the idle trains have 3, 7 and 9, the second is chosen;
    // without a match the first one is.
    if (train->IsRunning()) {
        const int src = SrcStation(train);
        for (TrainData* t : idle) {
            if (SrcStation(t) == src) {
                player->SwitchTrain(t);
                return;
            }
        }
        if (idle.empty()) player->ClickStation(nullptr);
        else player->SwitchTrain(idle.front());
        return;
    }
    // The current train is itself idle at place 0, so it is the one switched to, even when other
    // idle trains precede it in the array.
    player->SwitchTrain(train);
}

// Brings the goods mode caption in line with m_iGoodsMode, then leaves the choice of train or
// station to OnExit.
void TitleInfoPanel::OnRuning2Station(engine::Ref* sender) {
    FreshShowGoodsModeBtn();
    OnExit(sender);
}

void TitleInfoPanel::checkGotoStationBtnEnable() {
    Note("checkGotoStationBtnEnable");
    FreshReturnBtn();
}

// The button is usable once the player has at least one station, whatever his trains are doing.
void TitleInfoPanel::FreshReturnBtn() {
    if (m_aBtn[kBtnReturn] != nullptr)
        m_aBtn[kBtnReturn]->setEnabled(Player() != nullptr && !Player()->GetStationDataVec().empty());
}

void TitleInfoPanel::DoShowMap() {
    Note("DoShowMap");
    // Puts the map back to normal use before it is shown, so it does not open in a route-editing
    // use set earlier.
    if (ChinaMap* map = screens::Map()) map->SetUsetage(CHINA_MAP_USETAGE_NORMAL);
    if (GameSceneLayer* scenes = screens::Scenes()) scenes->ShowMap();
    if (MainPanel* root = UiRoot()) root->GotoMap();
}

// ---- route editing ----------------------------------------------------------------------

void TitleInfoPanel::OnRollBack(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    const int use = screens::MapUsage();
    // Steps of a route can be taken back only in the two departure uses of the map; in any other
    // use the click just makes its sound.
    if (use != CHINA_MAP_USETAGE_START_TRAIN && use != CHINA_MAP_USETAGE_START_TRAIN_GUAJI) return;
    if (ChinaMap* map = screens::Map()) map->RollBack();
    // The saved-route button depends on the number of transfer stations, so it is worked out again
    // after the route has been changed.
    FreshWayPointStartTrainBtn();
}

void TitleInfoPanel::OnClear(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (ChinaMap* map = screens::Map()) map->ClearWayPoint();
    FreshWayPointStartTrainBtn();
}

void TitleInfoPanel::OnGoBackStation(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    GamePlayer* player = Player();
    // Done before the player test, so the map leaves route editing even when there is no player.
    if (ChinaMap* map = screens::Map()) map->SetUsetage(CHINA_MAP_USETAGE_NORMAL);
    if (player == nullptr) return;
    // Restores what belongs to the normal screen, the departure button and the train list, and
    // clears the GuaJi train. As long as that train is set, FreshWayPointStartTrainBtn leaves its
    // button alone.
    if (player->GetTrainDataGuaJi() != nullptr) {
        if (m_aBtn[kBtnDepart] != nullptr) m_aBtn[kBtnDepart]->setVisible(true);
        player->ClearTrainDataGuaJi();
        if (MainPanel* root = UiRoot())
            if (TrainListUI* list = root->GettrainList()) list->setVisible(true);
    }
    // Type 2 goes back through OnExit, which picks a train to switch to. The other types enter the
    // station directly and then show its scene.
    if (player->GetOpenGuaJiStartTrainType() == 2) {
        OnExit(nullptr);
        return;
    }
    FreshShowGoodsModeBtn();
    player->EnterStation();
    if (GameSceneLayer* scenes = screens::Scenes()) scenes->ShowStation();
}

void TitleInfoPanel::OnStartLinePanel(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowWayPointPanel();
}

namespace {

WayPointPanel* SavedRoutes() {
    MainPanel* root = UiRoot();
    return root != nullptr ? root->GetWayPointPanel() : nullptr;
}

// Saved-route id x 10 + 1 when the captain can drive it, 0 when no saved
// route can be used (or the saved-route screen is not there).
int CanUseWpType() {
    WayPointPanel* routes = SavedRoutes();
    return routes != nullptr ? routes->GetCanUseWpType() : 0;
}

}  // namespace

void TitleInfoPanel::FreshWayPointStartTrainBtn() {
    Note("FreshWayPointStartTrainBtn");
    MyButton* btn = m_aBtn[kBtnSavedRoute];
    TrainData* train = CurTrain();
    if (btn == nullptr || train == nullptr) return;
    // While a GuaJi train is set, the button keeps its present caption and visibility.
    if (Player() != nullptr && Player()->GetTrainDataGuaJi() != nullptr) return;
    // From two transfer stations on, the player has a route of his own under way and the saved
    // route is no longer offered. With none or one the check goes on.
    if (train->GetTransferStationArray().size() >= 2) {
        btn->setVisible(false);
        return;
    }
    const int w = CanUseWpType();
    if (w == 0) {
        btn->setVisible(false);
        return;
    }
    // Splits the combined value: 31 gives route 3 and "自动", while 30 gives route 3 and "手动".
    const std::string caption = "线" + std::to_string(w / 10) + "\n" + (w % 10 == 1 ? "自动" : "手动");
    btn->SetText(caption.c_str(), FN_HAIBAO, 39, 0);
    btn->setVisible(true);
}

void TitleInfoPanel::OnGoStartLine(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    // Worked out anew at the click instead of being read from the caption, so a route that has
    // become unusable since then starts nothing.
    const int w = CanUseWpType();
    WayPointPanel* routes = SavedRoutes();
    if (w == 0 || routes == nullptr) return;
    // Uses the same split as the caption: 31 calls onAutoTrainStart with 3, and 30 calls OnNormal
    // with 3.
    if (w % 10 == 1) {
        routes->onAutoTrainStart(w / 10);
    } else {
        routes->OnNormal(w / 10);
    }
}

// ---- openers ------------------------------------------------------------------------------

void TitleInfoPanel::OnClickTrainInfo(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    TrainData* train = CurTrain();
    if (train != nullptr && UiRoot() != nullptr) UiRoot()->OnShowTrainDetailPanel(train);
}

void TitleInfoPanel::OnShowTrainList(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    // The guide step is reported before the list opens, and also when there is no main panel to
    // open it.
    Guide(GuideOp_TrainListButton);
    if (MainPanel* root = UiRoot()) root->OnShowTrainList();
}
