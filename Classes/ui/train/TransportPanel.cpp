/*
 * Builds the event window once, then redraws it from the event state in the player's info notice,
 * the static transport tables and the carried amounts kept from the last refresh(). OnShow
 * requests new amounts, decides which tabs are available and picks one. OnShow, refresh() and a
 * tab change all end in refreshShow(), which reads the selected tab and fills either the mission
 * node or the word node. Mission values are thrown away and recreated on each redraw, while the
 * eight word labels stay and only get new text.
 */
#include "ui/train/TransportPanel.h"

#include <cstdio>
#include <string>

#include "app/Globals.h"
#include "data/PlayerScreens.h"
#include "scene/SceneTrain.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/common/LabelLook.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/TabGroup.h"
#include "util/Func.h"
#include "util/FuncDefine.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

// Gives 0 while there is no player or no info notice; both tests below then say that nothing runs.
int EventState() {
    CGPlayerInfoNotice* info = g_pGamePlayer != nullptr ? g_pGamePlayer->GetPlayerInfo() : nullptr;
    return info != nullptr ? info->GetTransportAndWord() : 0;
}
// The tens digit 1 stands for the missions whatever the units digit is: 10 runs the missions
// alone, 11 runs them together with the words.
bool MissionsRun(int state) { return state >= 10 && state <= 19; }
// Only the units digit counts here, so 1, 11 and 21 all run the word collection and 10 does not.
bool WordsRun(int state) { return state % 10 == 1; }
// A table row whose TrainTypeID is 0 counts as no mission, just like a missing row, and its tab
// stays hidden.
bool MissionPresent(int key) {
    StaticTransportBean* row = StaticMgr::GetTransport(key);
    return row != nullptr && row->TrainTypeID > 0;
}
// An unknown id gives an empty name, so the caller writes a blank instead of failing.
std::string StationName(int id) {
    StaticStationBean* row = StaticMgr::GetStation(id);
    return row != nullptr ? row->Name : std::string();
}

}  // namespace

bool TransportPanel::init() {
    if (!FlyPanel::init()) return false;
    setName("TransportPanel");
    return true;
}

void TransportPanel::onEnter() {
    FlyPanel::onEnter();
    Build();
}

// Called from onEnter, OnShow and refreshShow, so whichever runs first creates the nodes and
// labels that the others use without a null check. The flag makes later calls do nothing.
void TransportPanel::Build() {
    if (m_bBuilt) return;
    m_bBuilt = true;
    engine::Node* content = engine::Node::create();
    addChild(content);
    ScreenFrame* frame = ScreenFrame::create("限时活动", engine::Vec2(793.f, 535.f));
    frame->SetOnClose(this, &TransportPanel::OnClickClose);
    content->addChild(frame, -1);

    m_pMission = engine::Node::create();
    content->addChild(m_pMission, 1);
    PlaceBoxLabel(m_pMission, "使用指定车型，在指定城市之间运输客货，达到指定数量，可领取对应奖励。",
                  engine::Vec2(340.f, 410.f), engine::Size(350.f, 60.f), kText.Sized(18));
    const char* captions[] = {"城市：", "车型：", "已运："};
    for (int i = 0; i < 3; ++i)
        PlaceBoxLabel(m_pMission, captions[i], engine::Vec2(200.f, 360.f - 30.f * i), engine::Size(70.f, 24.f),
                      kText.Sized(18).Align(2));
    // The values get a node of their own because refreshShow removes all its children; the text
    // and captions placed directly on m_pMission survive that.
    m_pValues = engine::Node::create();
    m_pMission->addChild(m_pValues, 1);

    m_pWords = engine::Node::create();
    content->addChild(m_pWords, 1);
    if (engine::Sprite* bg = ScreenFrame::Picture("pic/newyearword_bg.png")) {
        bg->setPosition(480.f, 260.f);
        m_pWords->addChild(bg);
    }
    const float xs[4] = {280.f, 414.f, 546.f, 680.f};
    // Two rows of four: i % 4 picks the column and i < 4 the upper row, so label 5 stands at x
    // 414, y 153.
    for (int i = 0; i < 8; ++i) {
        m_pWordLabel[i] = PlaceLabel(m_pWords, "000", engine::Vec2(xs[i % 4], i < 4 ? 312.f : 153.f), kText.Sized(18));
        m_pWordLabel[i]->setZOrder(2);
    }
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    if (MyButton* rule = MyButton::CIBRect(this, engine::handler(&TransportPanel::OnClickRule), "规则", 22)) {
        rule->setPosition(760.f, 90.f);
        menu->addChild(rule);
    }
    m_pWords->addChild(menu, 5);

    m_pTabs = TabGroup::create(TabGroup::kRadio1A);
    m_pTabs->Add("点卷火车", engine::Vec2(255.f, 477.f));
    m_pTabs->Add("高级火车", engine::Vec2(349.f, 477.f));
    m_pTabs->Add("集字活动", engine::Vec2(443.f, 477.f));
    m_pTabs->SetOnSelect(this, &TransportPanel::OnTab);
    content->addChild(m_pTabs, 5);
    Func::AdjustPos(content, false);
}

void TransportPanel::OnShow() {
    Build();
    // The redraw at the end of this method does not wait for an answer: it uses the amounts of the
    // last refresh(), or 0 before the first one.
    if (g_pGamePlayer != nullptr) g_pGamePlayer->reqTransportNum();
    // Calling this on an open window skips the fly-in but still sets the tabs again, so a changed
    // event state shows.
    if (!IsShow()) {
        FlyIn(1, kSideLeft);
        SetShow(true);
    }
    const int state = EventState();
    const bool missions = MissionsRun(state);
    // The word tab also needs the count notice, since refreshShow has nothing to write into the
    // labels without it.
    const bool words = WordsRun(state) && g_pGamePlayer != nullptr && g_pGamePlayer->GetWordNumNotice() != nullptr;
    m_pTabs->SetTabShown(kTabMission1, missions && MissionPresent(1));
    m_pTabs->SetTabShown(kTabMission2, missions && MissionPresent(2));
    m_pTabs->SetTabShown(kTabWords, words);
    // The old choice is dropped first, because its tab may just have been hidden.
    m_pTabs->Unselect();
    // Missions go before words: state 11 opens on a mission tab, the first if row 1 names a train,
    // else the second.
    if (missions) {
        m_pTabs->Select(MissionPresent(1) ? kTabMission1 : kTabMission2, false);
    } else if (words) {
        m_pTabs->Select(kTabWords, false);
    }
    refreshShow();
}

void TransportPanel::OnHide() {
    SetShow(false);
    FlyOut(1, kSideRight);
}

// The amounts are stored, not just drawn, so that a later tab change can redraw either mission
// without a new request.
void TransportPanel::refresh(int carried1, int carried2) {
    m_iCarried1 = carried1;
    m_iCarried2 = carried2;
    refreshShow();
}

// The index is not needed: refreshShow reads the selection from the tab group itself.
void TransportPanel::OnTab(int /*tab*/) { refreshShow(); }

// For amount 50 and a group of 20 tokens and 5 red gems the result is "50：20点卷，5红宝石". An unknown
// group leaves just "50：".
std::string TransportPanel::AwardLine(int amount, int awardGroup) {
    char text[96];
    std::snprintf(text, sizeof text, "%d：", amount);
    std::string line = text;
    const KeyVector<StaticAwardBean>* awards = StaticMgr::GetAwardVecByGroupId(awardGroup);
    bool first = true;
    if (awards == nullptr) return line;
    for (StaticAwardBean* a : awards->GetVec()) {
        if (a == nullptr) continue;
        // Emptied for each award, so that a bag type without a case below leaves it empty and is
        // skipped, instead of repeating the previous award's text.
        text[0] = '\0';
        switch (a->BagType) {
            case BagType_Token:
                std::snprintf(text, sizeof text, "%d点卷", a->MinNum);
                break;
            case BagType_Train: {
                StaticTrainBean* train = StaticMgr::GetTrain(a->ItemTypeID);
                // A train type without a static row is still listed, with an empty name: "×2".
                std::snprintf(text, sizeof text, "%s×%d", train != nullptr ? train->Name.c_str() : "", a->MinNum);
                break;
            }
            case BagType_Crystal0:
                std::snprintf(text, sizeof text, "%d红宝石", a->MinNum);
                break;
            case BagType_MoneyScore:
                std::snprintf(text, sizeof text, "%d购物券", a->MinNum);
                break;
            default:
                break;  // word pictures and the rest are not written
        }
        if (text[0] == '\0') continue;
        if (!first) line += "，";
        line += text;
        // Cleared only after something was written, so skipped awards at the front do not leave a
        // leading "，".
        first = false;
    }
    return line;
}

void TransportPanel::refreshShow() {
    Build();
    const int tab = m_pTabs->GetSelected();
    // Whatever is not a mission tab, no selection included, shows the word node.
    const bool mission = tab == kTabMission1 || tab == kTabMission2;
    m_pMission->setVisible(mission);
    m_pWords->setVisible(!mission);
    if (!mission) {
        CGWordNumNotice* words = g_pGamePlayer != nullptr ? g_pGamePlayer->GetWordNumNotice() : nullptr;
        // Without a notice the labels keep what they last showed, "000" after Build.
        if (words == nullptr) return;
        const int counts[8] = {words->GetNum0(), words->GetNum1(), words->GetNum2(), words->GetNum3(),
                               words->GetNum4(), words->GetNum5(), words->GetNum6(), words->GetNum7()};
        // The mask reads each count as an unsigned 16-bit number: a stored -1 would show as 65535.
        for (int i = 0; i < 8; ++i) m_pWordLabel[i]->SetString(std::to_string(counts[i] & 0xFFFF).c_str());
        return;
    }
    const int key = tab == kTabMission2 ? 2 : 1;
    const int carried = key == 2 ? m_iCarried2 : m_iCarried1;
    // Cleared before the row is checked, so a missing row leaves the fields blank instead of
    // showing the other mission's values.
    m_pValues->removeAllChildren();
    StaticTransportBean* row = StaticMgr::GetTransport(key);
    if (row == nullptr) return;
    const std::string cities = StationName(row->StartStationID) + "、" + StationName(row->EndStationID);
    StaticTrainBean* train = StaticMgr::GetTrain(row->TrainTypeID);
    PlaceBoxLabel(m_pValues, cities, engine::Vec2(340.f, 360.f), engine::Size(200.f, 24.f), kText.Sized(18));
    PlaceBoxLabel(m_pValues, train != nullptr ? train->Name.c_str() : "", engine::Vec2(340.f, 330.f),
                  engine::Size(200.f, 24.f), kText.Sized(18));
    PlaceBoxLabel(m_pValues, std::to_string(carried), engine::Vec2(340.f, 300.f), engine::Size(200.f, 24.f),
                  kText.Sized(18));
    if (SceneTrain* icon = SceneTrain::create(row->TrainTypeID, "stop", 1)) {
        const engine::Size size = icon->getContentSize();
        // A zero size would divide by zero below. The smaller ratio fits the picture into 206.4 by
        // 74.4 without distortion: 412.8 by 74.4 gives min(0.5, 1), so it is halved.
        if (size.width > 0.f && size.height > 0.f)
            icon->setScale(std::min(206.4f / size.width, 74.4f / size.height));
        icon->setPosition(300.f, 230.f);
        m_pValues->addChild(icon);
    }
    if (train != nullptr) {
        char text[64];
        // Passenger and cargo places are added into one figure: 3 and 2 give "5仓".
        std::snprintf(text, sizeof text, "%d仓", Func::getPersionSit(train) + Func::getCargoSit(train));
        const std::string lines[5] = {text, "速度：" + std::to_string(train->Speed), "重量：" + std::to_string(train->Weight),
                                      "距离：" + std::to_string(train->Range), "电量：" + std::to_string(train->Power)};
        for (int i = 0; i < 5; ++i)
            PlaceBoxLabel(m_pValues, lines[i], engine::Vec2(300.f, 180.f - 20.f * i), engine::Size(200.f, 20.f),
                          kText.Sized(16));
    }
    const KeyVector<StaticTransportAwardBean>* awards = StaticMgr::GetTransportAwardKV(key);
    if (awards == nullptr) return;
    int i = 0;
    for (StaticTransportAwardBean* a : awards->GetVec()) {
        if (a == nullptr) continue;
        // i grows only for rows that are drawn, so null entries leave no gap: the lines stand at
        // 320, 295, 270 and so on.
        const float y = 320.f - 25.f * i++;
        // The state is worked out from the carried amount alone, and reaching Col1 exactly is
        // enough: 100 carried against 100 is shown as "已领取".
        const bool got = carried >= a->Col1;
        MyLabelTTF* line =
            PlaceBoxLabel(m_pValues, AwardLine(a->Col1, a->Col3), engine::Vec2(640.f, y), engine::Size(300.f, 22.f),
                          kText.Sized(16).Color(got ? engine::Color3B(0, 255, 0) : engine::Color3B(0, 0, 0)));
        if (got) line->SetStoke(engine::Color3B(30, 30, 30), 1, 255);
        PlaceBoxLabel(m_pValues, got ? "已领取" : "(未领取)", engine::Vec2(830.f, y), engine::Size(80.f, 22.f),
                      kText.Sized(16).Color(got ? engine::Color3B(0, 255, 0) : engine::Color3B(170, 170, 170)));
    }
}

void TransportPanel::OnClickRule(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowWordNumRulePanel();
}

void TransportPanel::OnClickClose(engine::Ref* /*sender*/) {
    // The frame's close button has played the close sound.
    if (MainPanel* root = UiRoot()) root->OnHideTransportPanel();
}
