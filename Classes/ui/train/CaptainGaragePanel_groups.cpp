// CaptainGaragePanel: the "车队" tab (a main train gains a group level for
// a deputy train of the same type, group and carriage level, or for train
// materials, plus crystals) and the "强化" tab (a main train gains carriage
// levels for a deputy of the same type and group, or for materials, plus
// points). Coupons stand in for part of the price in the coupon period.
#include <algorithm>
#include <cmath>

#include "app/Globals.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "data/TrainData.h"
#include "scene/SceneNames.h"
#include "scene/SceneTrain.h"
#include "sprites/Sprite.h"
#include "static/StaticBeans.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/LabelLook.h"
#include "ui/common/PageBar.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/ScreenKit.h"
#include "ui/common/TabGroup.h"
#include "ui/train/CaptainGaragePanel.h"
#include "ui/train/TrainGarageListUI.h"
#include "ui/train/TrainListUI.h"
#include "util/Func.h"
#include "util/FuncDefine.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);

using P = CaptainGaragePanel;
using namespace screenkit;

const int kFullCarriage = 10;
const int kStrengthPoints = 30000;
// The slot centres are shared by BuildGroupTab, which places frames and labels, and the two
// refreshes, which place the pictures; changing one use alone would pull them apart.
const float kMainX = 340.f;
const float kDeputyX = 620.f;

// A missing train or element counts as level 0, so the state checks can call this without testing
// first; Carriage does the same.
int Group(TrainData* t) {
    return t != nullptr && t->GetTrainElement() != nullptr ? U16(t->GetTrainElement()->GetGroupNum()) : 0;
}
int Carriage(TrainData* t) {
    return t != nullptr && t->GetTrainElement() != nullptr ? t->GetTrainElement()->GetCarriageNum() : 0;
}
// Returns -1 when the train or its static row is missing.
int TypeOf(TrainData* t) { return t != nullptr && t->GetStb() != nullptr ? t->GetStb()->TrainTypeID : -1; }

// The materials a compose takes without a deputy.
int ComposeMaterials(int group, int carriage) { return static_cast<int>(std::pow(2.0, group) * (carriage + 1)); }
// Doubles with each group level: level 0 takes 1, level 1 takes 2 and level 3 takes 8. Unlike a
// compose, the carriage level plays no part.
int StrengthMaterials(int group) { return static_cast<int>(std::pow(2.0, group)); }

// Null while there is no player, so each reader falls back to 0 or false.
const CGPlayerInfoNotice* Info() { return g_pGamePlayer != nullptr ? g_pGamePlayer->GetPlayerInfo() : nullptr; }

// A slot's lines: white, outlined in black.
const LabelLook kSlotLine = LabelLook(kText).Sized(20).Color(kWhite).Outline(kBlack, 2);

MyButton* Framed(MyMenu* menu, engine::Ref* target, engine::MenuHandler h, const char* text, float x, float y) {
    MyButton* b = MyButton::create("restart_up.png", "restart_down.png", target, h);
    // The null is passed on to the caller, which is why the refreshes test the action button
    // before using it.
    if (b == nullptr) return nullptr;
    b->SetText(text, FN_HAIBAO, 24, 2);
    b->setScale(1.3f);
    return AddTo(menu, b, x, y);
}

}  // namespace

// ---- building --------------------------------------------------------------------------------

void CaptainGaragePanel::BuildGroupTabs() {
    BuildGroupTab(m_combine, false);
    BuildGroupTab(m_strength, true);
    // Kept apart from both tab nodes because the two train tabs share one coupon display; ShowTab
    // switches it on for either.
    m_pCouponNode = engine::Node::create();
    m_pCouponNode->setVisible(false);
    addChild(m_pCouponNode, 20);
    if (engine::Node* icon = ScreenFrame::Picture("coupon.png")) {
        icon->setScale(0.7f);
        icon->setPosition(215.f, 55.f);
        m_pCouponNode->addChild(icon, 1);
    }
    m_pCoupon = PlaceLabel(m_pCouponNode, "0", engine::Vec2(345.f, 55.f),
                           kText.Sized(24).Color(engine::Color3B(102, 255, 102)));
}

// Lays out both train tabs from one template; the strength flag picks the handlers, icon, colour
// and button text, while the positions stay the same.
void CaptainGaragePanel::BuildGroupTab(GroupTab& tab, bool strength) {
    tab.node = engine::Node::create();
    // Hidden from the start; ShowTab reveals the node whose tab is selected.
    tab.node->setVisible(false);
    addChild(tab.node, 20);
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    tab.node->addChild(menu, 20);
    tab.rule = AddTo(menu,
                     MyButton::create("guide_uip.png", "guide_down.png", this,
                                      strength ? engine::handler(&P::OnClickStrengthRule)
                                               : engine::handler(&P::OnShowCapCombRule)),
                     650.f, 70.f);
    tab.action = Framed(menu, this,
                        strength ? engine::handler(&P::OnClickStrengthTrain) : engine::handler(&P::OnClickCombine),
                        strength ? "强化" : "合成", 725.f, 70.f);
    AddTo(menu,
          MyButton::CIBRect(this,
                            strength ? engine::handler(&P::OnClickStrengthMainTrain)
                                     : engine::handler(&P::OnClickMainTrain),
                            "选择主车", 22),
          340.f, 156.f);
    // Kept in the tab because the refreshes enable it only once a main train is chosen.
    tab.pickDeputy = AddTo(menu,
                           MyButton::CIBRect(this,
                                             strength ? engine::handler(&P::OnClickStrengthDeputyTrain)
                                                      : engine::handler(&P::OnClickDeputyTrain),
                                             "选择副车", 22),
                           625.f, 156.f);
    if (engine::Node* icon = ScreenFrame::Picture(strength ? "diangjuanicon.png" : "crystal.png")) {
        if (!strength) icon->setScale(0.6f);
        icon->setPosition(215.f, 90.f);
        tab.node->addChild(icon, 1);
    }
    // Starts at 0 and is written later by FreshToken on the strengthen tab and by FreshCrystal on
    // the compose tab.
    tab.count =
        PlaceLabel(tab.node, "0", engine::Vec2(345.f, 90.f),
                   kText.Sized(24).Color(strength ? engine::Color3B(102, 255, 255) : engine::Color3B(255, 255, 0)));
    // Loops over pointers, so the widgets land in the tab's own slots and not in copies. The
    // address also tells main from deputy when x is chosen.
    for (TrainSlot* slot : {&tab.main, &tab.deputy}) {
        const float x = slot == &tab.main ? kMainX : kDeputyX;
        if (engine::Node* frame = ScreenFrame::Picture("strengthen.png")) {
            frame->setPosition(x, 285.f);
            tab.node->addChild(frame, 1);
        }
        slot->placeholder = ScreenFrame::Picture("composeTrain.png");
        if (slot->placeholder != nullptr) {
            slot->placeholder->setPosition(x, 265.f);
            // Layers within a slot: frame at 1, placeholder and labels at 2, train picture at 3.
            tab.node->addChild(slot->placeholder, 2);
        }
        // The two level labels sit 70 to either side of the slot centre, for the main train at 270
        // and 410.
        slot->group = PlaceLabel(tab.node, "", engine::Vec2(x - 70.f, 330.f), kSlotLine);
        slot->carriage = PlaceLabel(tab.node, "", engine::Vec2(x + 70.f, 330.f), kSlotLine);
        slot->name = PlaceLabel(tab.node, "", engine::Vec2(x, 250.f), kSlotLine);
        slot->type = PlaceLabel(tab.node, "", engine::Vec2(x, 228.f), kSlotLine);
    }
    tab.state = PlaceLabel(tab.node, "", engine::Vec2(480.f, 200.f), kText.Sized(18).Color(kYellow));
}

// ---- the selection -----------------------------------------------------------------------------

TrainData* CaptainGaragePanel::MainTrain() const {
    return g_pGamePlayer != nullptr && m_iMainTrainId != InvalidID ? g_pGamePlayer->GetTrainDataByID(m_iMainTrainId)
                                                                   : nullptr;
}

// The deputy comes from the backup trains through a different lookup, so a main id and a deputy id
// cannot be swapped for one another.
TrainData* CaptainGaragePanel::DeputyTrain() const {
    return g_pGamePlayer != nullptr && m_iDeputyTrainId != InvalidID
               ? g_pGamePlayer->GetBackupTrainDataByID(m_iDeputyTrainId)
               : nullptr;
}

void CaptainGaragePanel::ClearSlot(TrainSlot& slot, bool placeholder) {
    if (slot.picture != nullptr) {
        slot.picture->removeFromParent();
        // The slot does not own the picture, and removal may destroy it, so the pointer is dropped
        // at once; otherwise the next refresh would remove it a second time.
        slot.picture = nullptr;
    }
    for (MyLabelTTF* l : {slot.group, slot.carriage, slot.name, slot.type})
        if (l != nullptr) l->SetString("");
    if (slot.placeholder != nullptr) slot.placeholder->setVisible(placeholder);
}

void CaptainGaragePanel::FillSlot(GroupTab& tab, TrainSlot& slot, TrainData* train, float x) {
    // Clearing first keeps repeated refreshes from stacking pictures in the slot. The placeholder
    // shows exactly when there is no train.
    ClearSlot(slot, train == nullptr);
    if (train == nullptr) return;
    const int group = Group(train);
    if (slot.group != nullptr) {
        slot.group->SetString(Fmt("%d级车队", group).c_str());
        Func::setTrainGroupLevelText(slot.group, group);
    }
    if (slot.carriage != nullptr) slot.carriage->SetString(Fmt("%d级车厢", Carriage(train)).c_str());
    if (slot.name != nullptr) slot.name->SetString(train->GetTrainElement()->GetTrainName().c_str());
    if (slot.type != nullptr && train->GetStb() != nullptr) slot.type->SetString(train->GetStb()->Name.c_str());
    SceneTrain* picture = SceneTrain::create(TypeOf(train), ACT_STOP, 0);
    // The labels are already written at this point, so a train without a picture still shows its
    // levels and names, and slot.picture stays null from ClearSlot.
    if (picture == nullptr) return;
    picture->SetIsIcon(true);
    picture->SetIconSize(engine::Size(258.f, 78.f));
    picture->setPosition(x, 215.f);
    tab.node->addChild(picture, 3);
    // This picture is added long after onEnter adjusted the panel's children, so it needs its own
    // adjustment.
    Func::AdjustPosChild(picture);
    slot.picture = picture;
}

// Empties the ids and the slots of both tabs together, so that no slot keeps showing a train that
// is no longer selected. The state labels and action buttons are not touched; the refresh of the
// tab rewrites them.
void CaptainGaragePanel::clearGroup() {
    m_iMainTrainId = InvalidID;
    m_iDeputyTrainId = InvalidID;
    const int tab = m_pTabs != nullptr ? m_pTabs->GetSelected() : kTabFree;
    // Depends on the toggle already being switched, which is why ShowTab selects the tab before it
    // calls ResetData.
    ClearSlot(m_combine.main, tab == kTabCombine);
    ClearSlot(m_combine.deputy, tab == kTabCombine);
    ClearSlot(m_strength.main, true);
    ClearSlot(m_strength.deputy, true);
}

void CaptainGaragePanel::FreshToken() {
    const CGPlayerInfoNotice* info = Info();
    if (m_strength.count != nullptr) m_strength.count->SetString(Fmt("%d", info != nullptr ? info->GetToken() : 0).c_str());
}

void CaptainGaragePanel::FreshCoupon() {
    const CGPlayerInfoNotice* info = Info();
    // One label serves both train tabs, and both refreshes write it.
    if (m_pCoupon != nullptr) m_pCoupon->SetString(Fmt("%d", info != nullptr ? info->GetLotteryCoupon() : 0).c_str());
}

void CaptainGaragePanel::FreshCrystal() {
    const CGPlayerInfoNotice* info = Info();
    // Not written by FreshCombine itself; Fresh calls this before it branches to a tab.
    if (m_combine.count != nullptr) m_combine.count->SetString(Fmt("%d", info != nullptr ? info->GetCrystal() : 0).c_str());
}

bool CaptainGaragePanel::isInCouponTmAndCheckTrain(int trainType) {
    const CGPlayerInfoNotice* info = Info();
    if (info == nullptr || !StaticMgr::isCouponTrain(trainType)) return false;
    const double now = static_cast<double>(Func::GetServerTm());
    // Both ends are exclusive: with a start of 1000 and an end of 2000, the times 1001 to 1999
    // count, while 1000 and 2000 do not.
    return now > info->GetCouponStartTm() && now < info->GetCouponEndTm();
}

// ---- states ------------------------------------------------------------------------------------

CaptainGaragePanel::GroupState CaptainGaragePanel::CombineState(TrainData* main, TrainData* deputy) {
    GroupState s;
    // Without a main train the shown flag stays false, so FreshCombine hides the label and this
    // text is not seen on the tab.
    if (main == nullptr) {
        s.text = "请选择合成车";
        return s;
    }
    s.shown = true;
    // The first test that fails supplies the text, and the button is enabled only when none does.
    // Without a deputy the three comparisons are skipped and the level cap alone can refuse.
    if (deputy != nullptr && TypeOf(deputy) != TypeOf(main)) {
        s.text = "车队不同";
    } else if (deputy != nullptr && Group(deputy) != Group(main)) {
        s.text = "车队等级不同";
    } else if (deputy != nullptr && Carriage(deputy) != Carriage(main)) {
        s.text = "车厢等级不同";
    } else if (Group(main) >= TRAIN_GROUP_NUM_MAX) {
        s.text = "车队已满级";
    } else {
        s.enabled = true;
        // Without a deputy the price is 2^group × (carriage + 1) materials: group 2 with carriage
        // level 3 gives 4 × 4 = 16.
        s.text = deputy != nullptr ? std::string("点击合成按钮开始合成车队")
                                   : Fmt("可用%d个材料合成车队", ComposeMaterials(Group(main), Carriage(main)));
    }
    return s;
}

CaptainGaragePanel::GroupState CaptainGaragePanel::StrengthState(TrainData* main, TrainData* deputy) {
    GroupState s;
    if (main == nullptr) {
        s.text = "请选择合成车";
        return s;
    }
    s.shown = true;
    // A train without a static row is treated like a model that takes no carriages.
    const int max = main->GetStb() != nullptr ? main->GetStb()->MaxCarriage : 0;
    if (max == 0) {
        s.text = "此型号机车无法添加车厢";
    } else if (Carriage(main) == kFullCarriage) {
        s.text = "强化已满级";
    } else if (deputy != nullptr && TypeOf(deputy) != TypeOf(main)) {
        s.text = "机车类型不同";
    } else if (deputy != nullptr && Group(deputy) != Group(main)) {
        s.text = "车队等级不同";
    } else {
        s.enabled = true;
        s.text = deputy != nullptr ? std::string("点击强化按钮开始强化")
                                   : Fmt("可用%d个机车材料强化", StrengthMaterials(Group(main)));
    }
    return s;
}

// ---- refreshes -----------------------------------------------------------------------------------

void CaptainGaragePanel::FreshCombine() {
    FreshCoupon();
    TrainData* main = MainTrain();
    TrainData* deputy = DeputyTrain();
    FillSlot(m_combine, m_combine.main, main, kMainX);
    FillSlot(m_combine, m_combine.deputy, deputy, kDeputyX);
    // A deputy can be picked only after the main train, since PickDeputy passes the main train's
    // type to the garage list.
    if (m_combine.pickDeputy != nullptr) m_combine.pickDeputy->setEnabled(main != nullptr);
    const GroupState s = CombineState(main, deputy);
    if (m_combine.state != nullptr) {
        m_combine.state->SetString(s.text.c_str());
        m_combine.state->setVisible(s.shown);
    }
    if (m_combine.action != nullptr) m_combine.action->setEnabled(s.enabled);
}

void CaptainGaragePanel::FreshStrength() {
    FreshCoupon();
    FreshToken();
    // ShowTab has hidden the bar already on a tab change; this covers a refresh that comes without
    // one.
    if (m_pBar != nullptr) m_pBar->setVisible(false);
    TrainData* main = MainTrain();
    TrainData* deputy = DeputyTrain();
    FillSlot(m_strength, m_strength.main, main, kMainX);
    FillSlot(m_strength, m_strength.deputy, deputy, kDeputyX);
    if (m_strength.pickDeputy != nullptr) m_strength.pickDeputy->setEnabled(main != nullptr);
    const GroupState s = StrengthState(main, deputy);
    if (m_strength.state != nullptr) {
        m_strength.state->SetString(s.text.c_str());
        m_strength.state->setVisible(s.shown);
    }
    // The button follows the same state as the label, while OnClickStrengthTrain runs its own
    // checks and reports a refusal by error number.
    if (m_strength.action != nullptr) m_strength.action->setEnabled(s.enabled);
}

// ---- prices ----------------------------------------------------------------------------------------

std::string CaptainGaragePanel::CombineCostText(int groupLevel, bool withDeputy, int trainType) {
    int cost = 0;
    if (withDeputy) {
        // Prices are looked up by the level the compose leads to, so callers pass the current
        // level: from level 2 the row for 3 is read. A missing row gives a price of 0.
        const StaticComposeBean* row = StaticMgr::GetCompose(groupLevel + 1);
        cost = row != nullptr ? row->CrystalPrice : 0;
    } else {
        cost = StaticMgr::GetTrainGroupComposeMaterialUseCrystal(groupLevel + 1);
    }
    // Outside the coupon period, or for another train type, the plain price is returned, even when
    // it is 0.
    if (!isInCouponTmAndCheckTrain(trainType)) return Fmt("%d红宝石", cost);
    const CGPlayerInfoNotice* info = Info();
    const int coupons = info != nullptr ? std::max(0, info->GetLotteryCoupon()) : 0;
    // One coupon replaces 10 crystals, and the division drops the rest, which stays payable in
    // crystals. A price of 125 with 50 coupons uses min(50, 12) = 12 and leaves 5; with 4 coupons
    // it uses 4 and leaves 85.
    const int used = std::min(coupons, cost / 10);
    cost -= 10 * used;
    if (used >= 1) return cost > 0 ? Fmt("%d红宝石，%d代金券", cost, used) : Fmt("%d代金券", used);
    // Reached when no coupon was used; a price of 0 then gives an empty text.
    return cost >= 1 ? Fmt("%d红宝石", cost) : std::string();
}

std::string CaptainGaragePanel::StrengthCostText(int trainType) {
    const int discount = g_pGamePlayer != nullptr ? g_pGamePlayer->GetAddCarrigeDicount() : 0;
    // The discount counts in tenths of the full price: 8 gives 8 × 3000 = 24000, and 10 would
    // equal the full 30000. Below 1 there is no discount.
    int cost = discount >= 1 ? static_cast<int>(static_cast<double>(discount) * 3000.0) : kStrengthPoints;
    if (!isInCouponTmAndCheckTrain(trainType)) return Fmt("%d点卷", cost);
    const CGPlayerInfoNotice* info = Info();
    const int coupons = info != nullptr ? std::max(0, info->GetLotteryCoupon()) : 0;
    // Here one coupon replaces 100 points. A price of 24000 with 50 coupons leaves 19000 points;
    // with 300 coupons 240 are used, nothing is left and the text names coupons alone.
    const int used = std::min(coupons, cost / 100);
    cost -= 100 * used;
    if (used > 0) return cost < 1 ? Fmt("%d代金券", used) : Fmt("%d点券，%d代金券", cost, used);
    return cost > 0 ? Fmt("%d点券", cost) : std::string();
}

// ---- actions ------------------------------------------------------------------------------------------

void CaptainGaragePanel::OnClickCombine(engine::Ref*) {
    SoundFactory::OnBtnClick();
    TrainData* main = MainTrain();
    if (main == nullptr || g_pGamePlayer == nullptr) return;
    const int group = Group(main);
    // Checked again here although CombineState disables the button at this level, so a click that
    // still arrives gets an error and not a question.
    if (group >= TRAIN_GROUP_NUM_MAX) {
        g_pGamePlayer->ShowError(4304);
        return;
    }
    TrainData* deputy = DeputyTrain();
    // Takes the current level; CombineCostText adds the 1 for the target level itself.
    const std::string cost = CombineCostText(group, deputy != nullptr, TypeOf(main));
    // Without a deputy the question also names the materials. Both forms lead to doGroupCompose,
    // which works out from the selection which request to send.
    if (deputy == nullptr)
        ConfirmStep::Ask(this,
                         Fmt("你确定要进行机车合成?\n花费：%d个机车材料\n花费：%s",
                             ComposeMaterials(group, Carriage(main)), cost.c_str()),
                         &P::doGroupCompose);
    else
        ConfirmStep::Ask(this, Fmt("你确定要进行机车合成?\n花费：%s", cost.c_str()), &P::doGroupCompose);
}

void CaptainGaragePanel::doGroupCompose(engine::Ref*) {
    // The selection is read again because it may have changed while the question was open.
    TrainData* main = MainTrain();
    if (main == nullptr || g_pGamePlayer == nullptr) return;
    // Tests the id and not the looked-up train: a chosen deputy that can no longer be found sends
    // nothing, and does not turn the compose into one paid with materials.
    if (m_iDeputyTrainId == InvalidID) {
        g_pGamePlayer->ReqTrainGroupCompose(m_iMainTrainId, 0, 0);
        return;
    }
    TrainData* deputy = DeputyTrain();
    if (deputy != nullptr && TypeOf(deputy) == TypeOf(main))
        g_pGamePlayer->ReqTrainGroupCompose(m_iMainTrainId, m_iDeputyTrainId, 1);
}

void CaptainGaragePanel::OnClickStrengthTrain(engine::Ref*) {
    SoundFactory::OnBtnClick();
    TrainData* main = MainTrain();
    if (main == nullptr || g_pGamePlayer == nullptr) return;
    const int max = main->GetStb() != nullptr ? main->GetStb()->MaxCarriage : 0;
    TrainData* deputy = DeputyTrain();
    const int carriage = Carriage(main);
    // 0 stands for no refusal. The tests run in order and the first match wins, so a model without
    // carriages is reported before a full train, and both before anything about the deputy.
    int refusal = 0;
    if (max == 0)
        refusal = 4324;
    else if (carriage >= max)
        refusal = 4321;
    else if (deputy != nullptr && carriage + Carriage(deputy) + 1 > max)
        refusal = 4320;
    else if (deputy != nullptr && Group(deputy) != Group(main))
        refusal = 4322;
    // A refusal ends here, before any price is worked out or question asked.
    if (refusal != 0) {
        g_pGamePlayer->ShowError(refusal);
        return;
    }
    const std::string cost = StrengthCostText(TypeOf(main));
    const std::string name = main->GetTrainElement()->GetTrainName();
    // With materials the train gains one level, from 3 to 4. With a deputy it gains the deputy's
    // level plus 1: main 3 and deputy 4 give 8, while main 5 and deputy 5 would give 11 and are
    // refused above when the maximum is 10.
    if (deputy == nullptr)
        ConfirmStep::Ask(this,
                         Fmt("你确定要把%s的车厢等级升级到%d级吗？\n花费：%d个机车材料\n花费：%s", name.c_str(),
                             carriage + 1, StrengthMaterials(Group(main)), cost.c_str()),
                         &P::DoStrengthTrain);
    else
        ConfirmStep::Ask(this,
                         Fmt("你确定要把%s的车厢等级升级到%d级吗？\n花费：%s", name.c_str(),
                             carriage + Carriage(deputy) + 1, cost.c_str()),
                         &P::DoStrengthTrain);
}

void CaptainGaragePanel::DoStrengthTrain(engine::Ref*) {
    if (g_pGamePlayer == nullptr || MainTrain() == nullptr) return;
    // The deputy's id is sent only when its lookup succeeds; otherwise the request carries 0 and
    // 0, the form for paying with materials.
    const bool withDeputy = DeputyTrain() != nullptr;
    g_pGamePlayer->ReqAddCarriage(m_iMainTrainId, withDeputy ? m_iDeputyTrainId : 0, withDeputy ? 1 : 0);
}

// ---- picking trains ------------------------------------------------------------------------------------

void CaptainGaragePanel::PickMain(int openType) {
    SoundFactory::OnBtnClick();
    MainPanel* root = UiRoot();
    if (root == nullptr) return;
    // Hides the panel directly and not through OnClickClose, which would clear the selection by
    // way of clearGroup.
    root->OnHideCaptainGaragePanel();
    // The open type is set before the list is shown, so the list already knows which tab the pick
    // is for.
    if (TrainListUI* list = root->GettrainList()) list->setOpenType(openType);
    root->OnShowTrainList();
}

void CaptainGaragePanel::PickDeputy(int openType) {
    SoundFactory::OnBtnClick();
    MainPanel* root = UiRoot();
    TrainData* main = MainTrain();
    if (root == nullptr || main == nullptr) return;
    // Read before the panel is hidden, so nothing after that point needs the train pointer.
    const int type = TypeOf(main);
    root->OnHideCaptainGaragePanel();
    if (TrainGarageListUI* garage = root->GetgaragePanel()) {
        garage->setOpenType(openType);
        // CombineState and StrengthState both refuse a deputy of another type, so the garage list
        // is given the main train's type before it opens.
        garage->SetTrainTypeID(type);
    }
    root->OnShowGarage();
}

// The four pick handlers differ only in the slot they fill and in the open type, which tells a
// compose from a strengthening.
void CaptainGaragePanel::OnClickMainTrain(engine::Ref*) { PickMain(TrainListOpenType_Compose); }
void CaptainGaragePanel::OnClickDeputyTrain(engine::Ref*) { PickDeputy(TrainListOpenType_Compose); }
void CaptainGaragePanel::OnClickStrengthMainTrain(engine::Ref*) { PickMain(TrainListOpenType_Strength); }
void CaptainGaragePanel::OnClickStrengthDeputyTrain(engine::Ref*) { PickDeputy(TrainListOpenType_Strength); }

void CaptainGaragePanel::OnShowCapCombRule(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowRulePanel(38);
}

void CaptainGaragePanel::OnClickStrengthRule(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowRulePanel(39);
}
