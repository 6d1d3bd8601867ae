/*
 * Shows one train's overload and evolution on two tabs that share a row of five step buttons. A
 * tap on a step works out how many levels the player's gold, or crystals and materials, would pay
 * for and asks for confirmation; the confirmed request carries just the train id and the step, not
 * the planned result. The train is kept as a bag id and looked up again for each use, so OnShow
 * has to store the id before anything is refreshed. A tab change or a new train goes through
 * fresh, which redraws the page in front from the player's data.
 */
#include "ui/train/TrainUpgradePanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "app/Globals.h"
#include "data/AchieveData.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "data/TrainData.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/LabelLook.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/TabGroup.h"
#include "util/Func.h"
#include "util/FuncDefine.h"
#include "util/SafeNum.h"
#include "util/ScreenGlobals.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

const int kRuleId = 34;
// Indexed by step, like kStepSize and the button tags; the two tables have to keep the same order.
const char* const kStepCaption[TrainUpgradePanel::kStepCount] = {"升满级", "升1级", "升10级", "升100级", "升1000级"};
// For kStepMax the planners take the level cap as the size instead of reading this table.
const int kStepSize[TrainUpgradePanel::kStepCount] = {0, 1, 10, 100, 1000};
// Kind 0 is the one-key overload box; 1..4 the score kinds.
const char* const kBoxText[5] = {"加入一键满级", "本车业绩分", "本车联盟贡献分", "本车联盟占领分", "本车天梯比分"};
const char* const kPlanText[5] = {"", "业绩分", "联盟贡献分", "联盟占领分", "天梯比分"};
// Price of one evolution level in crystals: 170 crystals pay for 170 / 50 = 3 levels.
const int kCrystalPerLevel = 50;

// The format has to hold exactly one %lld, because the value is passed as long long whatever the
// caller had.
std::string Fmt(const char* format, long long v) {
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

// A server's double as whole units; NaN and values beyond the range give
// the nearest bound rather than an undefined conversion.
int64_t Whole(double v) { return SafeNum::ToInt<int64_t>(v); }

// Kind 0 is a switch without a level of its own, so it falls to the default and gives 0.
int Level(const CGTrainChaoZaiListElement& e, int kind) {
    switch (kind) {
        case 1: return e.GetLv1();
        case 2: return e.GetLv2();
        case 3: return e.GetLv3();
        case 4: return e.GetLv4();
        default: return 0;
    }
}

bool Chosen(const CGTrainChaoZaiListElement& e, int kind) {
    switch (kind) {
        case 0: return e.GetAutoMax() != 0;
        case 1: return e.GetAuto1() != 0;
        case 2: return e.GetAuto2() != 0;
        case 3: return e.GetAuto3() != 0;
        case 4: return e.GetAuto4() != 0;
        default: return false;
    }
}

AchieveData* Achieve() { return g_pGamePlayer != nullptr ? g_pGamePlayer->getAchieveData() : nullptr; }

const LabelLook kLabelLook = LabelLook().Z(5);

}  // namespace

bool TrainUpgradePanel::init() {
    if (!FlyPanel::init()) return false;
    setName("TrainUpgradePanel");
    return true;
}

void TrainUpgradePanel::onEnter() {
    FlyPanel::onEnter();
    Build();
}

void TrainUpgradePanel::Build() {
    // onEnter, OnShow and the refreshes all call this, and whichever comes first does the work.
    // The flag is set before the layout starts, so a call that comes back here on the way returns
    // at once.
    if (built) return;
    built = true;
    for (const char* name : {"background.png", "background_1.png"}) {
        if (engine::Sprite* bg = ScreenFrame::Picture(name)) {
            bg->setPosition(480.f, 320.f);
            addChild(bg, -1);
        }
    }
    ScreenFrame::TwoLayerTitle(this, "超载进化", engine::Vec2(478.f, 539.f), 48.f);

    std::vector<engine::MenuItem*> items;
    m_pClose = MyButton::CIClose(this, engine::handler(&TrainUpgradePanel::OnClickClose));
    m_pClose->setScale(1.2f);
    m_pClose->setPosition(860.f, 560.f);
    items.push_back(m_pClose);
    for (int s = 0; s < kStepCount; ++s) {
        m_aStep[s] = MyButton::CIBRect(this, engine::handler(&TrainUpgradePanel::OnClickStep), kStepCaption[s], 24);
        // OnClickStep reads the tag back as the step index.
        m_aStep[s]->setTag(s);
        // The five buttons stand at x 180, 330, 480, 630 and 780, centred on 480.
        m_aStep[s]->setPosition(180.f + 150.f * static_cast<float>(s), 90.f);
        items.push_back(m_aStep[s]);
    }
    MyMenu* menu = MyMenu::createWithArray(items);
    menu->setPosition(0.f, 0.f);
    addChild(menu, 6);

    // Overload: the maximum, four kind rows and the one-key box.
    overloadNode = engine::Node::create();
    addChild(overloadNode, 2);
    PlaceLabel(overloadNode, "超载等级上限", engine::Vec2(250.f, 420.f), kLabelLook.Sized(22.f));
    m_pChaoZaiMax = PlaceLabel(overloadNode, "0级", engine::Vec2(380.f, 420.f), kLabelLook.Sized(22.f));
    m_pChaoZaiBonus = PlaceLabel(overloadNode, "+0级", engine::Vec2(460.f, 420.f),
                                 kLabelLook.Sized(22.f).Color(engine::Color3B(0, 255, 0)));
    std::vector<engine::MenuItem*> boxes;
    for (int kind = 0; kind < 5; ++kind) {
        // Kind rows from the top, the one-key box below them.
        const float y = kind == 0 ? 150.f : 410.f - 55.f * static_cast<float>(kind);
        // Each tick box is a pair of buttons in the same place, an empty frame and a tick. They
        // share tag and handler, so a tap on either arrives as the same kind, and ShowAuto decides
        // which one is visible.
        m_aAutoOff[kind] = MyButton::create("set_up_fuxuan_frame.png", "set_up_fuxuan_frame.png", this,
                                            engine::handler(&TrainUpgradePanel::OnClickAuto));
        m_aAutoOn[kind] = MyButton::create("set_up_fuxuan.png", "set_up_fuxuan.png", this,
                                           engine::handler(&TrainUpgradePanel::OnClickAuto));
        for (MyButton* b : {m_aAutoOff[kind], m_aAutoOn[kind]}) {
            b->setTag(kind);
            b->setPosition(200.f, y);
            boxes.push_back(b);
        }
        PlaceLabel(overloadNode, kBoxText[kind], engine::Vec2(320.f, y), kLabelLook.Sized(22.f));
        if (kind > 0) {
            m_aLevel[kind] = PlaceLabel(overloadNode, "0级", engine::Vec2(520.f, y), kLabelLook.Sized(22.f));
            m_aMut[kind] = PlaceLabel(overloadNode, "+0.00%", engine::Vec2(650.f, y),
                                      kLabelLook.Sized(22.f).Color(engine::Color3B(0, 255, 0)));
        }
        ShowAuto(kind, false);
    }
    m_pRule = MyButton::create("guide_uip.png", "guide_down.png", this, engine::handler(&TrainUpgradePanel::OnClickRule));
    m_pRule->setPosition(820.f, 420.f);
    boxes.push_back(m_pRule);
    MyMenu* boxMenu = MyMenu::createWithArray(boxes);
    boxMenu->setPosition(0.f, 0.f);
    overloadNode->addChild(boxMenu, 6);

    // Evolution.
    evolutionNode = engine::Node::create();
    addChild(evolutionNode, 2);
    PlaceLabel(evolutionNode, "进化等级上限", engine::Vec2(330.f, 380.f), kLabelLook.Sized(22.f));
    m_pJinHuaMax = PlaceLabel(evolutionNode, "0级", engine::Vec2(470.f, 380.f), kLabelLook.Sized(22.f));
    m_pJinHuaBonus = PlaceLabel(evolutionNode, "+0级", engine::Vec2(550.f, 380.f),
                                kLabelLook.Sized(22.f).Color(engine::Color3B(0, 255, 0)));
    PlaceLabel(evolutionNode, "当前进化等级", engine::Vec2(330.f, 310.f), kLabelLook.Sized(22.f));
    m_pJinHuaLevel = PlaceLabel(evolutionNode, "0级", engine::Vec2(470.f, 310.f), kLabelLook.Sized(22.f));
    PlaceLabel(evolutionNode, "机车收益", engine::Vec2(330.f, 240.f), kLabelLook.Sized(22.f));
    m_pJinHuaMut = PlaceLabel(evolutionNode, "+0.00%", engine::Vec2(470.f, 240.f),
                              kLabelLook.Sized(22.f).Color(engine::Color3B(0, 255, 0)));

    m_pTabs = TabGroup::create(TabGroup::kRadio1A);
    m_pTabs->Add("超载", engine::Vec2(300.f, 477.f), overloadNode);
    m_pTabs->Add("进化", engine::Vec2(440.f, 477.f), evolutionNode);
    // OnTab stores the index it gets and fresh compares it with kTabChaoZai, so the overload page
    // must keep the index of that constant.
    m_pTabs->SetOnSelect(this, &TrainUpgradePanel::OnTab);
    addChild(m_pTabs, 6);
    m_pTabs->Select(tab, false);
    // Laid out on the design canvas, then moved to the screen once.
    Func::AdjustPos(this, true);
}

// ---- showing --------------------------------------------------------------------------

TrainData* TrainUpgradePanel::Train() const {
    // Looked up anew on each call, so a train that has left the player's list is not reached
    // through an old pointer. The id goes in as an unsigned short: -1 would be looked up as 65535.
    return g_pGamePlayer != nullptr ? g_pGamePlayer->GetTrainDataByID(static_cast<unsigned short>(trainId)) : nullptr;
}

// Guards the three requests of this panel. A true result also proves that g_pGamePlayer is set,
// since Train gives null without a player; the callers rely on that and use the pointer unchecked.
bool TrainUpgradePanel::Serves() const {
    TrainData* t = Train();
    return t != nullptr && t->GetTrainElement() != nullptr && t->GetTrainElement()->GetInService() == TRAIN_IN_SERVICE;
}

// May be called while the panel is open: it then skips the fly-in and just switches to the other
// train. The id must be stored before Train is called, as the lookup reads it.
void TrainUpgradePanel::OnShow(short trainBagId) {
    Build();
    if (!IsShow()) {
        FlyIn(1, kSideLeft);
        SetShow(true);
    }
    trainId = trainBagId;
    train = Train();
    fresh();
}

void TrainUpgradePanel::OnHide() {
    SetShow(false);
    FlyOut(1, kSideRight);
}

void TrainUpgradePanel::FreshLayer() {
    Build();
    m_pTabs->Select(tab, false);
}

void TrainUpgradePanel::fresh() {
    FreshLayer();
    if (tab == kTabChaoZai)
        refreshChaoZai();
    else
        refreshJinHua();
}

void TrainUpgradePanel::OnTab(int index) {
    // fresh selects the stored tab again, so a selection reported back from there carries the same
    // index and ends here instead of looping.
    if (index == tab) return;
    tab = index;
    fresh();
}

// The fixed cap plus the achievement bonus for the train's series and country. Without a static
// row or achievement data the bonus is 0 and the fixed cap stands alone.
int TrainUpgradePanel::ChaoZaiMax() const {
    TrainData* t = Train();
    StaticTrainBean* row = t != nullptr ? t->GetStb() : nullptr;
    AchieveData* achieve = Achieve();
    const int bonus = row != nullptr && achieve != nullptr
                          ? achieve->getChaoZai(static_cast<int>(row->AchieveSeries), static_cast<int>(row->Country))
                          : 0;
    return TRAIN_CHAOZAI_MAX_LEVEL_TRAIN + bonus;
}

int TrainUpgradePanel::JinHuaMax() const {
    TrainData* t = Train();
    StaticTrainBean* row = t != nullptr ? t->GetStb() : nullptr;
    CGItemListElementTrain* e = t != nullptr ? t->GetTrainElement() : nullptr;
    AchieveData* achieve = Achieve();
    const int carriages = e != nullptr ? e->GetCarriageNum() : 0;
    // The base cap depends on the number of carriages; with none, the table is not asked and the
    // base is 0, though the achievement bonus is still added.
    const int base = carriages > 0 ? StaticMgr::GetJinhuaMaxLv(carriages) : 0;
    const int bonus = row != nullptr && achieve != nullptr
                          ? achieve->getJinHua(static_cast<int>(row->AchieveSeries), static_cast<int>(row->Country))
                          : 0;
    return base + bonus;
}

// Hands out a copy, or a default element when the player has no record for this train, so callers
// need no null check.
void TrainUpgradePanel::ReadChaoZai(CGTrainChaoZaiListElement& out) const {
    CGTrainChaoZaiListElement* kept = g_pGamePlayer != nullptr ? g_pGamePlayer->getChaoZai(trainId) : nullptr;
    if (kept == nullptr) {
        out = CGTrainChaoZaiListElement();
        return;
    }
    // An ended overload counts as none: its levels are cleared where they
    // are kept.
    if (Func::GetServerTm() >= Whole(kept->GetEndDt())) {
        kept->SetLv1(0);
        kept->SetLv2(0);
        kept->SetLv3(0);
        kept->SetLv4(0);
    }
    out = *kept;
}

// Turns a fraction into a percentage with two decimals, cutting off the rest: 0.125 becomes 1250
// and then "12.50%".
std::string TrainUpgradePanel::getMutStr(double mut) {
    const double scaled = mut * 10000;
    // The range test comes before the cast because converting NaN or a value too large for long
    // long is undefined; such input shows as 0.00%.
    const long long p = std::isfinite(scaled) && scaled > -9.2e18 && scaled < 9.2e18 ? static_cast<long long>(scaled) : 0;
    char text[64];
    std::snprintf(text, sizeof text, "%lld.%02lld%%", p / 100, (p < 0 ? -p : p) % 100);
    return text;
}

// Changes only the picture and the local flag; telling the server is left to OnClickAuto.
void TrainUpgradePanel::ShowAuto(int kind, bool on) {
    if (kind < 0 || kind > 4) return;
    m_aAuto[kind] = on;
    if (m_aAutoOn[kind] != nullptr) m_aAutoOn[kind]->setVisible(on);
    if (m_aAutoOff[kind] != nullptr) m_aAutoOff[kind]->setVisible(!on);
}

// Gives the button of the pair that is visible at the moment, so the result changes with the tick.
MyButton* TrainUpgradePanel::GetAutoBox(int kind) const {
    if (kind < 0 || kind > 4) return nullptr;
    return m_aAuto[kind] ? m_aAutoOn[kind] : m_aAutoOff[kind];
}

bool TrainUpgradePanel::IsAutoTicked(int kind) const { return kind >= 0 && kind <= 4 && m_aAuto[kind]; }

void TrainUpgradePanel::refreshChaoZai() {
    Build();
    train = Train();
    CGTrainChaoZaiListElement state;
    ReadChaoZai(state);
    m_pChaoZaiMax->SetString(Fmt("%lld级", TRAIN_CHAOZAI_MAX_LEVEL_TRAIN).c_str());
    m_pChaoZaiBonus->SetString(Fmt("+%lld级", ChaoZaiMax() - TRAIN_CHAOZAI_MAX_LEVEL_TRAIN).c_str());
    for (int kind = 0; kind < 5; ++kind) {
        // The ticks are taken from the player's record again, so one set by OnClickAuto lasts past
        // this point only if the record has it too.
        ShowAuto(kind, Chosen(state, kind));
        // Kind 0 has no level or bonus label; Build leaves those two entries unset.
        if (kind == 0) continue;
        const int level = Level(state, kind);
        m_aLevel[kind]->SetString(Fmt("%lld级", level).c_str());
        m_aMut[kind]->SetString(("+" + getMutStr(Func::getChaoZaiMut(level))).c_str());
    }
}

void TrainUpgradePanel::refreshJinHua() {
    Build();
    train = Train();
    CGItemListElementTrain* e = train != nullptr ? train->GetTrainElement() : nullptr;
    const int carriages = e != nullptr ? e->GetCarriageNum() : 0;
    // Same rule as the base in JinHuaMax. The two have to agree, or the difference shown as the
    // bonus below would be off.
    const int base = carriages > 0 ? StaticMgr::GetJinhuaMaxLv(carriages) : 0;
    const int level = e != nullptr ? e->GetJinHuaLv() : 0;
    m_pJinHuaMax->SetString(Fmt("%lld级", base).c_str());
    m_pJinHuaBonus->SetString(Fmt("+%lld级", JinHuaMax() - base).c_str());
    m_pJinHuaLevel->SetString(Fmt("%lld级", level).c_str());
    m_pJinHuaMut->SetString(("+" + getMutStr(Func::getJinHuaMut(level))).c_str());
}

// ---- plans -------------------------------------------------------------------------------

void TrainUpgradePanel::chaoZaiTip(int step) {
    if (step < 0 || step >= kStepCount) return;
    overloadStep = static_cast<uint8_t>(step);
    CGTrainChaoZaiListElement state;
    ReadChaoZai(state);
    // The one-key tick does not count here: at least one of the four score kinds must be chosen,
    // or the player gets an error and no request is sent.
    if (!Chosen(state, 1) && !Chosen(state, 2) && !Chosen(state, 3) && !Chosen(state, 4)) {
        if (g_pGamePlayer != nullptr) g_pGamePlayer->ShowError(4211);
        return;
    }
    CGPlayerInfoNotice* info = g_pGamePlayer != nullptr ? g_pGamePlayer->GetPlayerInfo() : nullptr;
    const int64_t gold = info != nullptr ? Whole(info->GetGold()) : 0;
    plannedGold = 0;
    const int max = ChaoZaiMax();
    const int64_t size = step == kStepMax ? max : kStepSize[step];
    TrainData* t = Train();
    StaticTrainBean* row = t != nullptr ? t->GetStb() : nullptr;
    AchieveData* achieve = Achieve();
    // The price of a level grows out of the seat total, which includes the extra seats from
    // achievements.
    const int seats = Func::getPersionSit(row) + Func::getCargoSit(row) +
                      (row != nullptr && achieve != nullptr ? achieve->getSit(static_cast<int>(row->AchieveSeries)) : 0);
    std::string lines;
    for (int kind = 1; kind <= 4; ++kind) {
        if (!Chosen(state, kind)) continue;
        const int from = Level(state, kind);
        // Added in 64 bits and cut at the cap: from level 95 a step of 10 with a cap of 100 aims
        // at 100. At or above the cap the loop below does not run.
        const int64_t to = std::min<int64_t>(static_cast<int64_t>(from) + size, max);
        int reached = from;
        int64_t sum = 0;
        // Each level has its own price, so they are bought one by one until the first that the
        // remaining gold cannot cover. With 1000 gold and prices of 300, 400 and 500, two levels
        // are reached for 700, and 300 is left for the next kind.
        for (int64_t n = static_cast<int64_t>(from) + 1; n <= to; ++n) {
            const int64_t cost = Func::getChaoZaiCost(seats, static_cast<int>(n));
            if (gold - plannedGold < cost) break;
            plannedGold += cost;
            sum += cost;
            reached = static_cast<int>(n);
        }
        // A kind that gains nothing gets no line in the box, but the kinds after it are still
        // tried with the gold that is left.
        if (reached == from) continue;
        std::string amount;
        Func::formatToE(sum, amount);
        char line[256];
        std::snprintf(line, sizeof line, "%s%d级->%d级，花费%s金币", kPlanText[kind], from, reached, amount.c_str());
        if (!lines.empty()) lines += "\n";
        lines += line;
    }
    // Ticked kinds that are already at the cap leave the text empty as well and take the same way.
    if (lines.empty()) {
        // Nothing affordable: the server answers with the reason.
        DoChaoZai(nullptr);
        return;
    }
    MyLabelTTF* body = MyLabelTTF::createLT(lines.c_str(), FN_HEITI, 18.f, engine::Size(423.f, 160.f), 0, 0);
    body->SetColor(engine::Color3B::black());
    ConfirmStep::AskBody(this, body, &TrainUpgradePanel::DoChaoZai, "确定", "取消");
}

// Service is checked at this moment, not when the plan was made, because the train's state may
// change while the box is open. The argument is unused, which is why chaoZaiTip can call this with
// null.
void TrainUpgradePanel::DoChaoZai(engine::Ref* /*box*/) {
    if (Serves()) g_pGamePlayer->reqTrainChaoZaiLvUp(trainId, overloadStep);
}

// Finds how many levels can be gained as the smallest of four limits: crystals, materials, the
// step and the room below the cap.
void TrainUpgradePanel::tipJinHua(int step) {
    if (step < 0 || step >= kStepCount) return;
    evolutionStep = static_cast<uint8_t>(step);
    TrainData* t = Train();
    CGItemListElementTrain* e = t != nullptr ? t->GetTrainElement() : nullptr;
    StaticTrainBean* row = t != nullptr ? t->GetStb() : nullptr;
    const int64_t a = e != nullptr ? e->GetJinHuaLv() : 0;
    const int64_t max = JinHuaMax();
    const int64_t size = step == kStepMax ? max : kStepSize[step];
    CGPlayerInfoNotice* info = g_pGamePlayer != nullptr ? g_pGamePlayer->GetPlayerInfo() : nullptr;
    int64_t d = info != nullptr ? info->GetCrystal() / kCrystalPerLevel : 0;
    const int materials = g_pGamePlayer != nullptr && row != nullptr ? g_pGamePlayer->getMaterialNum(row->TrainTypeID) : 0;
    // Each level also takes one material of this train's type, so 6 levels' worth of crystals with
    // 4 materials gives 4.
    d = std::min<int64_t>(d, materials);
    // At level 8 with a cap of 12, a step of 10 would reach 18, so the gain is held to 4 even if 6
    // could be paid for. A level above the cap makes the result negative, which the next test
    // catches.
    d = a + size > max ? std::min(d, max - a) : std::min(d, size);
    // With nothing to gain there is no plan to confirm, so the request goes out without a box and
    // the server decides.
    if (d <= 0) {
        DoJinHua(nullptr);
        return;
    }
    char text[320];
    // A gain of 4 levels is listed as 4 materials and 200 crystals. The buffer bounds the text, so
    // a very long train name cuts off its end.
    std::snprintf(text, sizeof text, "是否要超载机车“%s”从%d级提升到%d级\n花费：%d个机车材料，%d红宝石。",
                  row != nullptr ? row->Name.c_str() : "", static_cast<int>(a), static_cast<int>(a + d),
                  static_cast<int>(d), static_cast<int>(d * kCrystalPerLevel));
    ConfirmStep::Ask(this, text, &TrainUpgradePanel::DoJinHua);
}

void TrainUpgradePanel::DoJinHua(engine::Ref* /*box*/) {
    if (Serves()) g_pGamePlayer->reqTrainJinHuaLvUp(trainId, evolutionStep);
}

// ---- buttons ---------------------------------------------------------------------------

void TrainUpgradePanel::OnClickAuto(engine::Ref* sender) {
    auto* button = static_cast<engine::Node*>(sender);
    // A null sender becomes -1, which the range test turns away before the arrays are indexed.
    const int kind = button != nullptr ? button->getTag() : -1;
    if (kind < 0 || kind > 4) return;
    SoundFactory::OnTab();
    // A train out of service gets no request, and its box stays as stored.
    if (!Serves()) return;
    // The new state comes from the stored flag, not from which button of the pair was tapped. The
    // tick changes at once, without waiting for an answer, and the request carries the same value.
    const bool on = !m_aAuto[kind];
    ShowAuto(kind, on);
    g_pGamePlayer->reqTrainChaoZaiSet(trainId, kind, on ? 1 : 0);
}

void TrainUpgradePanel::OnClickStep(engine::Ref* sender) {
    SoundFactory::OnBtnClick();
    auto* button = static_cast<engine::Node*>(sender);
    // The -1 of a null sender is rejected by the range check at the top of either planner.
    const int step = button != nullptr ? button->getTag() : -1;
    if (tab == kTabChaoZai)
        chaoZaiTip(step);
    else
        tipJinHua(step);
}

void TrainUpgradePanel::OnClickClose(engine::Ref* /*sender*/) {
    SoundFactory::OnClose();
    // Closing goes through the root panel instead of calling OnHide here; without a root the tap
    // only plays its sound.
    if (MainPanel* root = UiRoot()) root->OnHideTrainUpgradePanel();
}

void TrainUpgradePanel::OnClickRule(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    // The rule page belongs to overload alone, so the tab is checked although the button already
    // sits on that tab's node.
    if (tab == kTabChaoZai && UiRoot() != nullptr) UiRoot()->OnShowRulePanel(kRuleId);
}
