// AllianceDetailPanel: the donation tab (three kinds, at most five
// donations a day over them) and the alliance shop (trains for gold and
// honour by shop level, a stock per good, a name search and the train
// properties beside a card).
#include <cstdint>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/alliance/AllianceDetailPanel.h"
#include "ui/alliance/AllianceScreens.h"
#include "ui/alliance/AllianceShopCellRenderer.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/LabelLook.h"
#include "ui/common/PageBar.h"
#include "ui/common/PropPopup.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/SearchBox.h"
#include "util/Func.h"
#include "util/SafeNum.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);

using P = AllianceDetailPanel;
using namespace alliancescreens;

// Kinds count from 1, and the same value goes to the static table and to the donation request. The
// arrays of labels, buttons and counts count from 0, so they are indexed with kind - 1.
enum Kind { kGold = 1, kPoints = 2, kRedGems = 3 };
// One x per kind: the button sits on it and the labels 40 to its right.
const float kColumnX[3] = {250.f, 480.f, 710.f};

// Wraps the out-parameter form so that the text can be used inside an expression.
std::string FormatE(int64_t v) {
    std::string s;
    Func::formatToE(v, s);
    return s;
}

// The cost of a donation row in the kind's currency.
int64_t CostOf(int kind, const StaticAllianceDonateBean& row) {
    // Gold rows hold the amount in units of ten thousand: an Amount of 5 costs 50000 gold, while
    // for the other kinds it costs 5. The cast comes before the multiplication, so an Amount of
    // 300000 gives 3000000000, which a 32-bit int could not hold.
    return kind == kGold ? static_cast<int64_t>(row.Amount) * 10000 : row.Amount;
}

}  // namespace

// ---- building ------------------------------------------------------------------------------------

void AllianceDetailPanel::BuildDonateTab() {
    engine::Node* node = engine::Node::create();
    addChild(node, 5);
    m_aNodes[kTabDonate] = node;
    // The picture is optional: without it the labels and buttons are still built.
    if (engine::Sprite* pic = ScreenFrame::Picture("pic/donate.png")) {
        pic->setPosition(480.f, 290.f);
        node->addChild(pic, 0);
    }
    m_pRemainingLabel = PlaceBoxLabel(node, "剩余捐献次数：0", engine::Vec2(260.f, 430.f), engine::Size(200.f, 30.f),
                                      kText.Sized(20).Color(kBlack));
    m_pActivityLabel = PlaceBoxLabel(node, "联盟活跃度：0", engine::Vec2(500.f, 430.f), engine::Size(200.f, 30.f),
                                     kText.Sized(20).Color(kBlack));
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    node->addChild(menu, 30);
    // The order must follow the kinds, since index k is also the column and belongs to kind k + 1.
    // Swapping two entries would make a button donate another currency than its column shows.
    const engine::MenuHandler donate[3] = {engine::handler(&P::OnClickDonateGold),
                                           engine::handler(&P::OnClickDonateToken),
                                           engine::handler(&P::OnClickDonateCrystal)};
    for (int k = 0; k < 3; ++k) {
        m_aDonateRewardLabels[k][0] =
            PlaceLabel(node, "0", engine::Vec2(kColumnX[k] + 40.f, 300.f), kText.Sized(20).Color(kBlack));
        m_aDonateRewardLabels[k][1] =
            PlaceLabel(node, "0", engine::Vec2(kColumnX[k] + 40.f, 265.f), kText.Sized(20).Color(kBlack));
        m_aDonateCostLabels[k] =
            PlaceLabel(node, "0", engine::Vec2(kColumnX[k] + 40.f, 230.f), kText.Sized(20).Color(kBlack));
        m_aDonateButtons[k] = AddTo(menu, MyButton::CIARect(this, donate[k], "捐献", 24), kColumnX[k], 175.f);
        // Stays disabled until setAllianceActiveAndCount brings the day's counts; until then
        // neither the remaining number nor the row to charge is known.
        if (m_aDonateButtons[k] != nullptr) m_aDonateButtons[k]->setEnabled(false);
    }
    AddTo(menu, MyButton::CIARect(this, engine::handler(&P::OnClickDonateRule), "捐献规则", 24), 780.f, 430.f);
}

// Builds the empty frame of the shop. Honour, level and goods stay at their placeholders until
// setAlliedStore fills them, and the search box only reports to OnClickFind, which does the
// filtering.
void AllianceDetailPanel::BuildShopTab() {
    engine::Node* node = engine::Node::create();
    addChild(node, 5);
    m_aNodes[kTabShop] = node;
    MyLabelTTF* honour = MyLabelTTF::createR("我的荣誉值：", FN_HEITI, 18, engine::Size(120.f, 30.f), 2, 1);
    honour->SetColor(kBlack);
    honour->setPosition(180.f, 440.f);
    node->addChild(honour, 2);
    m_pHonourLabel =
        PlaceBoxLabel(node, "0", engine::Vec2(300.f, 440.f), engine::Size(120.f, 30.f), kText.Sized(18).Color(kBlack));
    MyLabelTTF* level = MyLabelTTF::createR("商店等级：", FN_HEITI, 18, engine::Size(120.f, 30.f), 2, 1);
    level->SetColor(kBlack);
    level->setPosition(180.f, 410.f);
    node->addChild(level, 2);
    m_pStoreLevelLabel =
        PlaceBoxLabel(node, "0", engine::Vec2(300.f, 410.f), engine::Size(120.f, 30.f), kText.Sized(18).Color(kBlack));

    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    node->addChild(menu, 30);
    menu->SetTouchMenuSelector(this, engine::handler(&P::OnClickMenu));
    AddTo(menu, MyButton::CIARect(this, engine::handler(&P::OnClickShopRule), "商城介绍", 24), 820.f, 440.f);
    m_pSearch = SearchBox::create("请输入机车类型", 20, engine::Vec2(520.f, 425.f), engine::Vec2(700.f, 425.f),
                                  engine::Size(250.f, 30.f), 250.f);
    m_pSearch->SetOnSearch(this, &P::OnClickFind);
    if (m_pSearch->GetButton() != nullptr) m_pSearch->GetButton()->setScale(0.7f);
    // The search box has a menu of its own, so it gets the same touch handler as the tab's menu;
    // otherwise touches on it would not reach OnClickMenu.
    if (m_pSearch->GetMenu() != nullptr) m_pSearch->GetMenu()->SetTouchMenuSelector(this, engine::handler(&P::OnClickMenu));
    node->addChild(m_pSearch, 30);

    // Two rows of two cells, 268 by 147 each, so the grid measures 536 by 294. From the corner
    // (212, 110) its centre is (480, 257), the point given to the pop-up below. A change of cell
    // size, grid or position must be carried over to SetListCentre.
    m_pShopList = MyPageList::Create(2, 2, engine::Size(268.f, 147.f), &m_shopCells, true, nullptr, nullptr);
    if (m_pShopList != nullptr) {
        m_pShopList->setPosition(212.f, 110.f);
        node->addChild(m_pShopList, 5);
    }
    m_pTrainInfoPop = PropPopup::create();
    m_pTrainInfoPop->SetListCentre(engine::Vec2(480.f, 257.f));
    node->addChild(m_pTrainInfoPop, 20);
}

// Takes the kind from 1 to 3 and the reward line as 0 or 1; anything else gives null rather than a
// read past the array.
MyLabelTTF* AllianceDetailPanel::GetDonateRewardLabel(int kind, int reward) const {
    return kind >= 1 && kind <= 3 && reward >= 0 && reward <= 1 ? m_aDonateRewardLabels[kind - 1][reward] : nullptr;
}
MyLabelTTF* AllianceDetailPanel::GetDonateCostLabel(int kind) const {
    return kind >= 1 && kind <= 3 ? m_aDonateCostLabels[kind - 1] : nullptr;
}
MyButton* AllianceDetailPanel::GetDonateButton(int kind) const {
    return kind >= 1 && kind <= 3 ? m_aDonateButtons[kind - 1] : nullptr;
}

// ---- donations ---------------------------------------------------------------------------------------

void AllianceDetailPanel::setAllianceActiveAndCount(int active, int count) {
    m_iAllianceActivity = active;
    // The counts arrive packed as three decimal digits, gold first. 210 means two gold donations,
    // one of points and none of red gems; with a limit of 5 that leaves 2.
    m_aDonations[0] = count / 100;
    m_aDonations[1] = count / 10 % 10;
    m_aDonations[2] = count % 10;
    SetText(m_pActivityLabel, Fmt("联盟活跃度：%d", active));
    const int remaining = m_iDonateLimit - m_aDonations[0] - m_aDonations[1] - m_aDonations[2];
    SetText(m_pRemainingLabel, Fmt("剩余捐献次数：%d", remaining));
    for (int k = 0; k < 3; ++k) {
        // The limit is shared by the three kinds, so the buttons go on and off together.
        if (m_aDonateButtons[k] != nullptr) m_aDonateButtons[k]->setEnabled(remaining >= 1);
        // The table is keyed by the number of the donation within its kind, so the labels show the
        // terms of the next one: after two gold donations the row is (1, 3). Where the table has
        // no such row, all three labels fall back to 0.
        StaticAllianceDonateBean* row = StaticMgr::GetAllianceDonateBean(k + 1, m_aDonations[k] + 1);
        SetText(m_aDonateRewardLabels[k][0], row != nullptr ? Fmt("%d", row->Gain1) : "0");
        SetText(m_aDonateRewardLabels[k][1], row != nullptr ? Fmt("%d", row->Gain2) : "0");
        SetText(m_aDonateCostLabels[k], row != nullptr ? FormatE(CostOf(k + 1, *row)) : "0");
    }
}

// First half of a donation: finds the price, checks the balance and asks for confirmation. Nothing
// is sent here; the request goes out from the DoDonate method handed to ConfirmStep.
void AllianceDetailPanel::AskDonate(int kind) {
    SoundFactory::OnBtnClick();
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr || player->GetPlayerInfo() == nullptr || kind < 1 || kind > 3) return;
    // The same lookup as in setAllianceActiveAndCount, so the price asked is the one on the label.
    // Both depend on m_aDonations being current.
    StaticAllianceDonateBean* row = StaticMgr::GetAllianceDonateBean(kind, m_aDonations[kind - 1] + 1);
    if (row == nullptr) {
        engine::log("AllianceDetailPanel: no donation row %d/%d", kind, m_aDonations[kind - 1] + 1);
        return;
    }
    const CGPlayerInfoNotice* info = player->GetPlayerInfo();
    const int64_t cost = CostOf(kind, *row);
    switch (kind) {
        case kGold:
            // The balance is compared as a 64-bit number because CostOf can exceed the int range.
            // A balance equal to the cost is enough.
            if (SafeNum::ToInt<int64_t>(info->GetGold()) < cost) {
                player->ShowError(100);
                return;
            }
            ConfirmStep::Ask(this, Fmt("你确定向联盟捐献%s金币吗？", FormatE(cost).c_str()), &P::DoDonateGold);
            return;
        case kPoints:
            if (info->GetToken() < cost) {
                player->ShowError(101);
                return;
            }
            ConfirmStep::Ask(this, Fmt("你确定向联盟捐献%lld点卷吗？", static_cast<long long>(cost)), &P::DoDonateToken);
            return;
        // Only red gems can get here, as the range check above has turned away every kind outside
        // 1 to 3.
        default:
            if (info->GetCrystal() < cost) {
                player->ShowError(109);
                return;
            }
            ConfirmStep::Ask(this, Fmt("你确定向联盟捐献%lld红宝石吗？", static_cast<long long>(cost)),
                             &P::DoDonateCrystal);
            return;
    }
}

// A menu handler receives only the sender, so each button needs its own method to supply the kind.
void AllianceDetailPanel::OnClickDonateGold(engine::Ref*) { AskDonate(kGold); }
void AllianceDetailPanel::OnClickDonateToken(engine::Ref*) { AskDonate(kPoints); }
void AllianceDetailPanel::OnClickDonateCrystal(engine::Ref*) { AskDonate(kRedGems); }
// Runs after the confirmation, at a later moment than AskDonate, so the player is looked up and
// tested again. Only the kind is sent, not the cost that was shown.
void AllianceDetailPanel::DoDonateGold(engine::Ref*) {
    if (g_pGamePlayer != nullptr) g_pGamePlayer->reqAllianceMemberDonate(kGold);
}
void AllianceDetailPanel::DoDonateToken(engine::Ref*) {
    if (g_pGamePlayer != nullptr) g_pGamePlayer->reqAllianceMemberDonate(kPoints);
}
void AllianceDetailPanel::DoDonateCrystal(engine::Ref*) {
    if (g_pGamePlayer != nullptr) g_pGamePlayer->reqAllianceMemberDonate(kRedGems);
}

void AllianceDetailPanel::OnClickDonateRule(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowAllianceDonateRulePanel();
}

// ---- the shop ----------------------------------------------------------------------------------------------

void AllianceDetailPanel::OnClickShopRule(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowAllianceShopRulePanel();
}

// A good that is not in the last stock answer counts as having none left.
int AllianceDetailPanel::getGoodsNum(int goodsId) const {
    auto it = m_mapStockByGoods.find(goodsId);
    return it != m_mapStockByGoods.end() ? it->second : 0;
}

// Takes over a full shop answer. Honour, level and stock are replaced, not merged, and the list is
// rebuilt last because freshStoreList filters by the level stored here.
void AllianceDetailPanel::setAlliedStore(CGAllianceStoreGoodsRes* res) {
    if (res == nullptr) return;
    m_iHonour = res->GetHonorNum();
    m_iStoreLevel = U16(res->GetStoreLv());
    SetText(m_pHonourLabel, Fmt("%d", m_iHonour));
    SetText(m_pStoreLevelLabel, Fmt("%d", m_iStoreLevel));
    // Without this, goods left out of the new answer would keep their old stock instead of reading
    // as 0.
    m_mapStockByGoods.clear();
    for (int i = 0; i < res->GetListLen() && res->GetPList() != nullptr; ++i) {
        const CGAllianceStoreGoodsElement* e = res->GetPList()[i];
        // Keys pass through U16, so getGoodsNum must be asked with the id in that form. If an id
        // occurs twice, the later entry wins.
        if (e != nullptr) m_mapStockByGoods[U16(e->GetGoodsID())] = U16(e->GetGoodsNum());
    }
    freshStoreList();
}

// Rebuilds the goods on offer from the static table, by shop level and then by search text. The
// stock plays no part, so sold-out goods stay in the list.
void AllianceDetailPanel::freshStoreList() {
    m_vShopItems.clear();
    // A level below 1 counts as 1, so the goods of the first level are listed even before an
    // answer has set the level.
    const int level = m_iStoreLevel < 1 ? 1 : m_iStoreLevel;
    const bool searching = m_pSearch != nullptr && m_pSearch->IsActive();
    const std::string text = m_pSearch != nullptr ? m_pSearch->GetText() : std::string();
    if (const KeyVector<StaticAllianceStationFightStoreBean>* rows = StaticMgr::GetAllianceStationFightStoreKV()) {
        for (StaticAllianceStationFightStoreBean* row : rows->GetVec()) {
            if (row == nullptr || row->Level > level) continue;
            // Typed text alone does not filter; the search must have been switched on by
            // OnClickFind. Once it is on, each rebuild uses the text the box holds at that time.
            if (searching && !text.empty()) {
                StaticTrainBean* train = AllianceShopCellRenderer::TrainOf(row);
                // A good without a train has no name to compare, so it drops out during a search
                // but is listed otherwise.
                if (train == nullptr || !SearchBox::Match(text, train->Name)) continue;
            }
            m_vShopItems.push_back(row);
        }
    }
    // The list takes untyped pointers, while m_vShopItems keeps the typed ones for buyOkFreshStore
    // to hand over again.
    if (m_pShopList != nullptr) m_pShopList->SetData(std::vector<void*>(m_vShopItems.begin(), m_vShopItems.end()));
    RefreshArrowBtnStatus();
}

void AllianceDetailPanel::OnClickFind() {
    // Searching with an empty box switches the filter off, which brings the whole shop back.
    if (m_pSearch != nullptr) m_pSearch->SetActive(!m_pSearch->GetText().empty());
    freshStoreList();
}

// Applies a purchase locally instead of waiting for a new shop answer: the price comes from the
// static row, and the stock drops by one per call.
void AllianceDetailPanel::buyOkFreshStore(int goodsId) {
    const KeyVector<StaticAllianceStationFightStoreBean>* rows = StaticMgr::GetAllianceStationFightStoreKV();
    StaticAllianceStationFightStoreBean* row = rows != nullptr ? rows->Get(goodsId) : nullptr;
    if (row == nullptr) {
        // A good the static data does not know: nothing to apply.
        engine::log("AllianceDetailPanel: bought unknown good %d", goodsId);
        return;
    }
    m_iHonour -= row->HonourPrice;
    SetText(m_pHonourLabel, Fmt("%d", m_iHonour));
    auto it = m_mapStockByGoods.find(goodsId);
    // The test keeps the stock from going below zero, and a good missing from the map is not added
    // to it.
    if (it != m_mapStockByGoods.end() && it->second > 0) --it->second;
    // A purchase changes neither level nor search, so the goods chosen by the last freshStoreList
    // are passed on as they are.
    if (m_pShopList != nullptr && m_pCurrentPageList == m_pShopList)
        m_pShopList->SetDataCurPage(std::vector<void*>(m_vShopItems.begin(), m_vShopItems.end()));
    RefreshArrowBtnStatus();
}

// Shows the properties of a train beside its card. The pop-up adds nothing about the grid itself,
// so the conversion here must agree with the centre set in BuildShopTab.
void AllianceDetailPanel::ShowTrainPropInfo(StaticTrainBean* train, float x, float y) {
    if (m_pTrainInfoPop == nullptr || m_pShopList == nullptr) return;
    // Cells lie on the list's grid from its corner; the pop-up wants them
    // relative to the grid's centre.
    const float cx = x - m_pShopList->GetColumnCount() * m_pShopList->GetColumnWidth() / 2.f;
    // With two columns of 268 and two rows of 147, the half sizes are 268 and 147, so a point at
    // (134, 73.5) becomes (-134, -73.5), left of and below the centre.
    const float cy = y - m_pShopList->GetRowCount() * m_pShopList->GetRowHeight() / 2.f;
    m_pTrainInfoPop->ShowTrainPropInfo(train, cx, cy, false);
}
