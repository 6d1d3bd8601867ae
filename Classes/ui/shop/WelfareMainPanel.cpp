/*
 * Runs a welfare panel whose tabs cover sign-in, VIP gifts, a daily recharge shop, month and week
 * cards and the first recharge. Choosing a tab hides the content and sends that tab's request; the
 * setters store the server's answers, and reFresh builds or shows the node of the current tab and
 * fills it. m_iCurrentTab decides what an answer redraws, and m_bRequestPending holds back tab
 * changes from the request until that redraw. The two shop lists work on raw pointers to items
 * owned by this panel, so an item must outlive its place in a list.
 */
#include "ui/shop/WelfareMainPanel.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/Globals.h"
#include "app/Main.h"
#include "app/MyDownLoader.h"
#include "base/CalleeGuard.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "data/TopListData.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/CardChrome.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/LabelLook.h"
#include "ui/common/PageBar.h"
#include "ui/common/PropPopup.h"
#include "ui/common/ScreenFrame.h"
#include "ui/shop/GiftShopCellRenderer.h"
#include "util/Func.h"
#include "util/SafeNum.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

const engine::Color3B kBlack(0, 0, 0);
const char* const kTabCaptions[WelfareMainPanel::kTabCount] = {"签到", "VIP", "日充好礼", "优惠", "首充"};
const int kMonthCard = 250;
const int kWeekCard = 251;
const int kNoGemsError = 102;
// The cap limits only the number shown. The "/100" is written out in both week texts of
// initVipNode, so a new cap has to be changed there as well.
const int kWeekCap = 100;
// Centre of both shop lists. The page arrows take their height from it, and the prop pop-up starts
// out with it as its list centre.
const engine::Vec2 kShopList(480.f, 250.f);

// Stamp and text places of the seven days on the sign-in background.
struct Day_t {
    engine::Vec2 stamp;
    engine::Vec2 text;
    const char* pattern;  // null: a name
};
// Indexed by day - 1. Days 3 and 7 have no pattern because BuildSignDays writes the name of the
// awarded part or train there instead of an amount.
const Day_t kDays[7] = {
    {{365.f, 370.f}, {320.f, 390.f}, "金币+%d"},  {{540.f, 370.f}, {510.f, 390.f}, "点卷+%d"},
    {{705.f, 300.f}, {660.f, 310.f}, nullptr},    {{365.f, 300.f}, {320.f, 300.f}, "红宝石+%d"},
    {{540.f, 300.f}, {500.f, 300.f}, "电池+%d"},  {{330.f, 160.f}, {272.f, 180.f}, "点卷+%d"},
    {{420.f, 170.f}, {650.f, 245.f}, nullptr},
};

// Longer text is cut to 127 bytes, since snprintf keeps the last place of the buffer for the
// ending zero.
std::string Printf(const char* pattern, long long a) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, a);
    return text;
}

const LabelLook kLabelLook = LabelLook().Color(kBlack).Z(3);

// The menu stands at its parent's origin, so its buttons can be placed in the same coordinates as
// the parent's other children.
MyMenu* Menu(engine::Node* parent, int z = 5) {
    MyMenu* m = MyMenu::create();
    m->setPosition(0.f, 0.f);
    parent->addChild(m, z);
    return m;
}

// Takes over a received message for longer than its dispatch. Clearing deleteAfterDispatch leaves
// the slot as the only owner, and reset frees the message held until now, so pointers into the old
// one end here.
template <class M>
void Keep(std::unique_ptr<M>& slot, M* msg) {
    // Resetting a unique_ptr to the pointer it already holds would delete the message and leave
    // the slot dangling.
    if (msg == slot.get()) return;
    msg->deleteAfterDispatch = false;
    slot.reset(msg);
}

}  // namespace

// The day's award: the first row of the sign-in row's award group.
StaticAwardBean* WelfareMainPanel::getStaticAward(int group) {
    const KeyVector<StaticAwardBean>* rows = StaticMgr::GetAwardVecByGroupId(group);
    return rows != nullptr ? rows->At(0) : nullptr;
}

void WelfareMainPanel::OnClickMenu(engine::Ref*) {
    if (m_pProp != nullptr) m_pProp->Hide();
}

// Menus registered here report their touches to OnClickMenu, which puts the prop pop-up away.
// Every menu this panel makes is passed through, including those of the page bars.
void WelfareMainPanel::WatchMenu(MyMenu* menu) {
    if (menu != nullptr) menu->SetTouchMenuSelector(this, engine::handler(&WelfareMainPanel::OnClickMenu));
}

WelfareMainPanel* WelfareMainPanel::create() { return engine::createObject<WelfareMainPanel>(); }

// The item vectors are destroyed after this body, and the base class with its child nodes only
// after them. Emptying the lists first means no cell is left with a pointer to a freed item.
WelfareMainPanel::~WelfareMainPanel() {
    // The lists let go of their cells before the items go.
    if (m_pVipList != nullptr) m_pVipList->SetData({});
    if (m_pDailyList != nullptr) m_pDailyList->SetData({});
}

bool WelfareMainPanel::init() {
    if (!FlyPanel::init()) return false;
    setName("WelfareMainPanel");
    return true;
}

void WelfareMainPanel::onEnter() {
    FlyPanel::onEnter();
    // OnShow may have built the panel before it entered the scene, so both places test the same
    // flag.
    if (!m_bBuiltOnce) Build();
}

void WelfareMainPanel::Build() {
    m_bBuiltOnce = true;
    for (const char* frame : {"background.png", "background_1.png"}) {
        if (engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName(frame)) {
            bg->setPosition(480.f, 320.f);
            addChild(bg, -1);
        }
    }
    ScreenFrame::TwoLayerTitle(this, "福利", engine::Vec2(478.f, 539.f), 48.f);
    m_pProp = PropPopup::create();
    m_pProp->SetListCentre(kShopList);
    addChild(m_pProp, 30);
    MyMenu* menu = Menu(this, 20);
    m_pClose = MyButton::CIClose(this, engine::handler(&WelfareMainPanel::OnClickClose));
    if (m_pClose != nullptr) {
        m_pClose->setScale(1.2f);
        m_pClose->setPosition(890.f, 560.f);
        menu->addChild(m_pClose);
    }
    m_pRecharge = MyButton::CIARect(this, engine::handler(&WelfareMainPanel::OnClickRecharge), "去充值", 24);
    m_pRecharge->setPosition(800.f, 90.f);
    m_pRecharge->setVisible(false);
    menu->addChild(m_pRecharge);
    using H = WelfareMainPanel;
    // Captions, handlers and m_aTabs share the tab number as index, so their order must stay the
    // same. Headers stand 130 apart from x 200 on: tab 0 at 200, tab 4 at 720.
    void (H::*handlers[kTabCount])(engine::Ref*) = {&H::OnClickTopSign, &H::OnClickTopVip, &H::OnClickTopDailyGem,
                                                    &H::OnClickTopCard, &H::OnClickTopFirstGem};
    for (int t = 0; t < kTabCount; ++t)
        m_aTabs[t].Build(menu, kTabCaptions[t], engine::Vec2(200.f + 130.f * t, 478.f), this, handlers[t],
                         t == kSign ? 1 : 0);
    // The first-recharge header stays hidden until setTotalAndVipNotice learns that nothing has
    // been recharged yet.
    m_aTabs[kFirstRecharge].SetVisible(false);
    WatchMenu(menu);
    Func::AdjustPos(this, true);
}

// Card and shop end times are compared with the server's clock, so a wrong clock on the device
// does not open or close them.
int64_t WelfareMainPanel::Now() const { return Func::GetServerTm(); }

// ---- opening, tabs and their requests --------------------------------------------------------

void WelfareMainPanel::OnShow() {
    if (IsShow()) return;
    if (!m_bBuiltOnce) Build();
    FlyIn(1, kSideLeft);
    SetShow(true);
    // The tab is set before SendMsg, which picks the request by it.
    m_iCurrentTab = kSign;
    SendMsg();
    // SendMsg has just put every header back to 0 through Unselected, so this one can be lit only
    // now.
    m_aTabs[kSign].SetIndex(1);
    // The answer decides whether the first-recharge header appears. It does not redraw the panel
    // while the sign-in tab is current.
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqTotalNumAndVip();
}

void WelfareMainPanel::OnHide() {
    FlyOut(1, kSideRight);
    SetShow(false);
}

void WelfareMainPanel::OnClickTopSign(engine::Ref* s) { OnTopTab(kSign, s); }
void WelfareMainPanel::OnClickTopVip(engine::Ref* s) { OnTopTab(kVip, s); }
void WelfareMainPanel::OnClickTopDailyGem(engine::Ref* s) { OnTopTab(kDailyRecharge, s); }
void WelfareMainPanel::OnClickTopCard(engine::Ref* s) { OnTopTab(kCards, s); }
void WelfareMainPanel::OnClickTopFirstGem(engine::Ref* s) { OnTopTab(kFirstRecharge, s); }

// A click on an unlit header flips it from 0 to 1 and sends the request of its tab. A click on the
// lit one flips it from 1 to 0, so nothing is sent and the last line lights it again. While an
// answer is awaited, the clicked header goes to 0 and the current tab stays.
void WelfareMainPanel::OnTopTab(int tab, engine::Ref* sender) {
    TabToggle& toggle = m_aTabs[tab];
    if (sender != nullptr) toggle.Flip();
    if (m_bRequestPending) {
        toggle.SetIndex(0);
        return;
    }
    if (toggle.GetIndex() == 1) {
        m_iCurrentTab = tab;
        SendMsg();
        SoundFactory::OnTab();
    }
    // Needed in both cases: SendMsg has cleared all headers, and a second click on the lit header
    // has just turned it off.
    toggle.SetIndex(1);
}

// Built nodes are only hidden, not removed, so initNode can show them again without building. Tabs
// that were never opened have a null entry.
void WelfareMainPanel::Unselected() {
    for (TabToggle& t : m_aTabs) t.SetIndex(0);
    if (m_pRecharge != nullptr) m_pRecharge->setVisible(false);
    for (engine::Node* node : m_aNodes)
        if (node != nullptr) node->setVisible(false);
}

void WelfareMainPanel::SendMsg() {
    m_bRequestPending = true;
    Unselected();
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr || !player->HasLiveSocket()) {
        // Nothing can answer: the headers stay free.
        engine::log("WelfareMainPanel : tab %d asked without a game connection", m_iCurrentTab);
        m_bRequestPending = false;
        return;
    }
    switch (m_iCurrentTab) {
    case kSign: player->ReqSevenDays(); break;
    // Two requests go out for this tab, and the setters for both answers call reFresh. Whichever
    // comes first draws the tab and ends the wait; the other one draws it again with its own
    // numbers.
    case kVip:
        player->ReqTotalNumAndVip();
        player->reqVipGiftNum();
        break;
    case kDailyRecharge: player->reqRechargeDailyBuyNum(); break;
    case kCards: player->ReqMonthAndWeekCard(); break;
    default: player->ReqTotalNumAndVip(); break;
    }
}

// Draws the current tab, whichever answer called it, so an init method can run before its own
// message has arrived and must manage with zero values. Build must have run, because it makes the
// recharge button used here.
void WelfareMainPanel::reFresh() {
    switch (m_iCurrentTab) {
    case kSign: initSignNode(); break;
    case kVip:
        initVipNode();
        m_pRecharge->setVisible(true);
        break;
    case kDailyRecharge:
        initDailyGemNode();
        m_pRecharge->setVisible(true);
        break;
    case kCards: initCardNode(); break;
    default:
        initFirstNode();
        m_pRecharge->setVisible(true);
        break;
    }
    // Only now do the headers accept another tab.
    m_bRequestPending = false;
}

// Afterwards the entry is set in either case, so a caller has to test m_aNodes[tab] before this
// call to know whether it still has to build the content.
engine::Node* WelfareMainPanel::initNode(int tab) {
    if (m_aNodes[tab] != nullptr) {
        m_aNodes[tab]->setVisible(true);
        return m_aNodes[tab];
    }
    engine::Node* node = engine::Node::create();
    node->setAnchorPoint(engine::Vec2(0.f, 0.f));
    node->setPosition(0.f, 0.f);
    addChild(node, 10);
    // The node is empty here and its content is built into it afterwards:
    // the node itself takes the shift to the screen that AdjustPos would
    // give each of its children, so a tab's content stands in its window
    // on a screen wider than the design too.
    Func::AdjustPosChild(node);
    m_aNodes[tab] = node;
    return node;
}

// ---- server answers ----------------------------------------------------------------------------

void WelfareMainPanel::setSignNotice(CGSevenDaysNotice* notice) {
    if (notice == nullptr) return;
    // Compared before Keep, which frees the old notice. The first notice counts as a new round
    // too.
    const bool newRound = m_pSignNotice == nullptr || m_pSignNotice->GetRound() != notice->GetRound();
    Keep(m_pSignNotice, notice);
    if (newRound) m_mapDayTexts.clear();
    if (newRound && m_aNodes[kSign] != nullptr) BuildSignDays();
    reFresh();
}

void WelfareMainPanel::setCardNotice(CGMonthAndWeekCardNotice* notice) {
    if (notice == nullptr) return;
    Keep(m_pCardNotice, notice);
    reFresh();
}

void WelfareMainPanel::setTotalAndVipNotice(CGTotalNumAndVipNotice* notice) {
    if (notice == nullptr) return;
    Keep(m_pTotalNotice, notice);
    // A first recharge can be offered only while the total is zero; the header goes away with the
    // first notice that reports more.
    m_aTabs[kFirstRecharge].SetVisible(m_pTotalNotice->GetTotalNum() <= 0.0);
    // OnShow asks for this notice along with the sign-in data. Redrawing here on the sign-in tab
    // would end the wait before the sign-in answer is in.
    if (m_iCurrentTab != kSign) reFresh();
}

void WelfareMainPanel::setVipGiftNum(CGVipGiftNumRes* res) {
    if (res == nullptr) return;
    m_iVipGiftWeek = res->GetWeek();
    // The answer replaces all the counts. Goods it does not list read as 0 through getVipGiftNum.
    m_mapVipCounts.clear();
    // Goods ids are read as unsigned 16-bit numbers: an id that arrives as -5536 is stored under
    // 60000.
    for (int i = 0; i < res->GetListLen() && res->GetPList() != nullptr; ++i)
        if (CGVipGiftNumListElement* e = res->GetPList()[i])
            m_mapVipCounts[static_cast<unsigned short>(e->GetGoodsId())] = SafeNum::ToInt<unsigned short>(e->GetNum());
    freshVipGoodsList();
    reFresh();
}

void WelfareMainPanel::setRechargeDailyBuyNum(CGRechargeDailyBuyNumRes* res) {
    if (res == nullptr) return;
    m_iTodayRechargeScore = res->GetScore();
    m_llDailyBuyEndTm = SafeNum::ToTime(res->GetBuyEndTm());
    // The round, 0 to 255 after the cast, selects the rows of the daily shop by the thousands of
    // their ID.
    m_iDailyShopRound = static_cast<unsigned char>(res->GetWeek());
    m_mapDailyCounts.clear();
    for (int i = 0; i < res->GetListLen() && res->GetPList() != nullptr; ++i)
        if (auto* e = res->GetPList()[i])
            m_mapDailyCounts[e->GetGoodsId()] = SafeNum::ToInt<unsigned short>(e->GetNum());
    // reFresh comes first because it may build the daily list. freshRechargeDailyGoodsList returns
    // at once without a list, and initDailyGemNode does not fill it, so in the other order the
    // shop would open empty.
    reFresh();
    freshRechargeDailyGoodsList();
}

// Counts a purchase without asking the server again. If goods 5 was bought twice in week 10,
// another purchase in week 10 makes it 3, while one reported for week 11 drops all counts and sets
// goods 5 to 1.
void WelfareMainPanel::onBuyVipGift(int goodsId, int week) {
    if (week == m_iVipGiftWeek) {
        m_mapVipCounts[goodsId] += 1;
    } else {
        m_mapVipCounts.clear();
        m_iVipGiftWeek = week;
        m_mapVipCounts[goodsId] = 1;
    }
    freshVipGoodsList();
}

void WelfareMainPanel::onBuyRechargeDailyGift(int goodsId) {
    // A missing entry starts at 0, so the first purchase gives 1.
    m_mapDailyCounts[goodsId] += 1;
    freshRechargeDailyGoodsList();
}

int WelfareMainPanel::getVipLv() const {
    // The level is read as an unsigned byte, 0 to 255, and is 0 until the first notice.
    return m_pTotalNotice != nullptr ? static_cast<unsigned char>(m_pTotalNotice->GetVipLv()) : 0;
}

int WelfareMainPanel::getVipGiftNum(int goodsId) const {
    auto it = m_mapVipCounts.find(goodsId);
    return it != m_mapVipCounts.end() ? it->second : 0;
}

int WelfareMainPanel::getRechargeDailyGiftNum(int goodsId) const {
    auto it = m_mapDailyCounts.find(goodsId);
    return it != m_mapDailyCounts.end() ? it->second : 0;
}

// Both conditions must hold. With a need of 100, a score of 100 is enough, but a purchase in the
// very second of the end time is already too late.
bool WelfareMainPanel::checkRechargeDailyGoodsCanBuy(int need) const {
    if (m_iTodayRechargeScore < need) return false;
    return Now() < m_llDailyBuyEndTm;
}

void WelfareMainPanel::ShowTrainPropInfo(StaticTrainBean* train, float cardX, float cardY, bool /*flag*/) {
    if (m_pProp == nullptr) return;
    // The pop-up is placed relative to the list in which the card was touched. If that list is not
    // built, the previous centre stays. The flag is not passed on; the pop-up receives false.
    MyPageList* list = m_iCurrentTab == kVip ? m_pVipList : m_pDailyList;
    if (list != nullptr) m_pProp->SetListCentre(list->getPosition());
    m_pProp->ShowTrainPropInfo(train, cardX, cardY, false);
}

// ---- sign-in ----------------------------------------------------------------------------------

void WelfareMainPanel::initSignNode() {
    const bool fresh = m_aNodes[kSign] == nullptr;
    engine::Node* node = initNode(kSign);
    if (fresh) {
        if (engine::Sprite* bg = MyDownLoader::Shared()->CreateMdlSprite("pic/sign_bg.png")) {
            bg->setPosition(480.f, 290.f);
            node->addChild(bg, -1);
        }
        for (int day = 1; day <= 7; ++day) {
            if (engine::Sprite* stamp = engine::Sprite::createWithSpriteFrameName("invest_get.png")) {
                stamp->setPosition(kDays[day - 1].stamp);
                stamp->setVisible(false);
                node->addChild(stamp, 5);
                // Stamps are kept by day, 1 to 7. A picture that could not be made has no entry,
                // so the loop at the end of this method passes over it.
                m_mapStamps[day] = stamp;
            }
        }
        // The bottom row: the note, the price with its gem beside it, then
        // the two buttons, right of the day-7 attributes' column.
        PlaceLabel(node, Printf("补签：%lld", kFillSignPrice), engine::Vec2(480.f, 125.f), kLabelLook.Sized(18));
        if (engine::Sprite* gem = engine::Sprite::createWithSpriteFrameName("56baoshi.png")) {
            gem->setPosition(552.f, 125.f);
            node->addChild(gem, 3);
        }
        PlaceLabel(node, "注：每周日0点重置", engine::Vec2(260.f, 125.f), kLabelLook.Sized(18));
        MyMenu* menu = Menu(node);
        m_pSign = MyButton::CIBRect(this, engine::handler(&WelfareMainPanel::OnClickSign), "签到", 24);
        m_pSign->setPosition(798.f, 125.f);
        menu->addChild(m_pSign);
        m_pFillSign = MyButton::CIBRect(this, engine::handler(&WelfareMainPanel::OnClickFillSign), "补签", 24);
        m_pFillSign->setPosition(678.f, 125.f);
        menu->addChild(m_pFillSign);
        WatchMenu(menu);
        // A notice that came before the node existed could not place its days; they are placed
        // here.
        BuildSignDays();
    }
    const CGSevenDaysNotice* n = m_pSignNotice.get();
    // Without a notice all three counts are 0 and both buttons stay off.
    const int cur = n != nullptr ? static_cast<unsigned char>(n->GetCurDay()) : 0;
    const int signNum = n != nullptr ? static_cast<unsigned char>(n->GetSignNum()) : 0;
    const int notSign = n != nullptr ? static_cast<unsigned char>(n->GetNotSignNum()) : 0;
    m_pFillSign->setEnabled(n != nullptr && notSign != 0);
    // Signed and missed days together are the days dealt with. On day 4 with 2 signed and 1
    // missed, 3 differs from 4 and today can be signed; after signing, 3 + 1 equals 4 and the
    // button goes off.
    m_pSign->setEnabled(n != nullptr && cur != signNum + notSign);
    if (signNum > 7) engine::log("WelfareMainPanel : %d days signed, only 7 stamps", signNum);
    // Stamps fill up from day 1 by number and do not tell which days were missed: 3 signed days
    // show stamps 1, 2 and 3.
    for (auto& entry : m_mapStamps) entry.second->setVisible(entry.first <= signNum);
}

void WelfareMainPanel::BuildSignDays() {
    engine::Node* node = m_aNodes[kSign];
    if (node == nullptr) return;
    for (auto& entry : m_mapDayTexts) entry.second->removeFromParent();
    m_mapDayTexts.clear();
    // The day-7 attributes are not in m_mapDayTexts; their node is found again by its name alone.
    if (engine::Node* old = node->getChildByName("day7")) old->removeFromParent();
    if (m_pSignNotice == nullptr) return;
    const KeyVector<StaticSevenDaysBean>* rows = StaticMgr::GetSevenDaysVec(m_pSignNotice->GetRound());
    if (rows == nullptr) return;
    for (size_t i = 0; i < rows->Size(); ++i) {
        StaticSevenDaysBean* row = rows->At(i);
        // A null row counts as day 0 and is dropped by the range check, which also keeps day - 1
        // within kDays.
        const int day = row != nullptr ? row->Col1 : 0;
        if (day < 1 || day > 7) continue;
        StaticAwardBean* award = getStaticAward(row->Col2);
        if (award == nullptr) {
            engine::log("WelfareMainPanel : sign-in day %d has no award row", day);
            continue;
        }
        std::string text;
        // Days 3 and 7 must be caught before the last branch, since their pattern is null and
        // cannot be printed.
        if (day == 3) {
            StaticPartBean* part = StaticMgr::GetPart(award->ItemTypeID);
            text = part != nullptr ? part->Name : "未知";
        } else if (day == 7) {
            StaticTrainBean* train = StaticMgr::GetTrain(award->ItemTypeID);
            text = train != nullptr ? train->Name : "未知";
            // Without the train's row only the name label appears, reading "未知"; the attributes
            // and the icon need the row.
            if (train != nullptr) {
                engine::Node* info = engine::Node::create();
                info->setName("day7");
                node->addChild(info, 4);
                const std::string lines[] = {Printf("重量：%lld", train->Weight), Printf("距离：%lld", train->Range),
                                             Printf("速度：%lld", train->Speed), Printf("电力：%lld", train->Power),
                                             Printf("%lld仓", Func::getPersionSit(train) + Func::getCargoSit(train))};
                // The five lines run down from y 270 in steps of 24, the last one at 174.
                for (int k = 0; k < 5; ++k)
                    PlaceBoxLabel(info, lines[k], engine::Vec2(780.f, 270.f - 24.f * k), engine::Size(100.f, 24.f),
                                  kLabelLook.Sized(18));
                // Below the train's name, between the day-7 stamp and the
                // attributes (the icon stands above its point).
                CardChrome::TrainIcon(info, train->TrainTypeID, 600.f, 140.f, engine::Size(230.f, 150.f));
            }
        } else {
            text = Printf(kDays[day - 1].pattern, award->MaxNum);
        }
        MyLabelTTF* label = MyLabelTTF::create(text.c_str(), FN_HEITI, 18);
        label->SetStoke(kBlack, 2, 255);
        label->setPosition(kDays[day - 1].text);
        node->addChild(label, 4);
        m_mapDayTexts[day] = label;
    }
}

// Gives an empty string for a day that has no label, as before the first notice.
std::string WelfareMainPanel::GetDayText(int day) const {
    auto it = m_mapDayTexts.find(day);
    return it != m_mapDayTexts.end() && it->second->GetString() != nullptr ? it->second->GetString() : "";
}

engine::Node* WelfareMainPanel::GetStamp(int day) const {
    auto it = m_mapStamps.find(day);
    return it != m_mapStamps.end() ? it->second : nullptr;
}

void WelfareMainPanel::OnClickSign(engine::Ref* /*sender*/) {
    // A second click while the first is still waiting for its answer ends here.
    if (m_pSign == nullptr || !m_pSign->isEnabled()) return;
    // Off until the sign-in notice that answers it.
    m_pSign->setEnabled(false);
    // 0 asks for today's sign-in, while doFillSign sends 1 to make up a missed day.
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqSevenDaysGetAward(0);
    SoundFactory::OnBtnClick();
}

void WelfareMainPanel::OnClickFillSign(engine::Ref* /*sender*/) {
    if (m_pFillSign == nullptr || !m_pFillSign->isEnabled()) return;
    SoundFactory::OnBtnClick();
    // The button stays on while the question is open, because the player may decline. doFillSign
    // turns it off once the request goes out.
    ConfirmStep::Ask(this, Printf("您确定花费%lld宝石进行补签吗？", kFillSignPrice), &WelfareMainPanel::doFillSign);
}

void WelfareMainPanel::doFillSign(engine::Ref* /*sender*/) {
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr) return;
    const CGPlayerInfoNotice* info = player->GetPlayerInfo();
    // For whole amounts this asks for at least the price: with a price of 20, 20 gems pass and 19
    // do not. Missing player info is treated like too few gems.
    if (info != nullptr && info->GetRmb() > kFillSignPrice - 1) {
        if (m_pFillSign != nullptr) m_pFillSign->setEnabled(false);
        player->ReqSevenDaysGetAward(1);
        return;
    }
    // The root may let go of this panel while hiding it, and this method is still running then;
    // the guard spans the rest of it.
    engine::CalleeGuard keep(this);
    player->ShowError(kNoGemsError);
    if (MainPanel* root = UiRoot()) root->OnHideWelfarePanel();
}

// ---- VIP and daily recharge shops ---------------------------------------------------------------

MyPageList* WelfareMainPanel::ShopList(engine::Node* node, PageBar** bar, engine::MenuHandler log,
                                       engine::MenuHandler rule, MyLabelTTF** topLabel, const char* topText,
                                       const engine::Size& topBox) {
    *topLabel = PlaceBoxLabel(node, topText, engine::Vec2(300.f, 420.f), topBox, kLabelLook.Sized(20));
    // Both shops get the same layout from here. What differs comes in as arguments, and the page
    // bar and the top label go back through the pointers for the caller to keep.
    MyMenu* menu = Menu(node);
    MyButton* logBtn = MyButton::CIBRect(this, log, "记录", 24);
    logBtn->setPosition(800.f, 420.f);
    menu->addChild(logBtn);
    if (MyButton* ruleBtn = MyButton::create("guide_uip.png", "guide_down.png", this, rule)) {
        ruleBtn->setPosition(723.f, 420.f);
        menu->addChild(ruleBtn);
    }
    WatchMenu(menu);
    *bar = PageBar::create(2, engine::Vec2(161.f, kShopList.y), engine::Vec2(800.f, kShopList.y),
                           engine::Vec2(480.f, 90.f));
    node->addChild(*bar, 5);
    WatchMenu((*bar)->GetMenu());
    // Each page holds two by two cards. The bar has to exist first, because the list takes its two
    // arrow buttons here; Bind then gives the bar the list in return.
    MyPageList* list =
        MyPageList::Create(2, 2, engine::Size(CardChrome::kWidth, CardChrome::kHeight), this, true, (*bar)->GetPre(),
                           (*bar)->GetNext());
    // Centred on its place, as the train pop-up beside a card reckons.
    list->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    list->setPosition(kShopList);
    node->addChild(list, 4);
    (*bar)->Bind(list);
    (*bar)->SetClickSound(true);
    return list;
}

void WelfareMainPanel::initVipNode() {
    const bool fresh = m_aNodes[kVip] == nullptr;
    engine::Node* node = initNode(kVip);
    if (fresh) {
        m_pVipList = ShopList(node, &m_pVipBar, engine::handler(&WelfareMainPanel::OnClickVipLog),
                              engine::handler(&WelfareMainPanel::OnClickVipRule), &m_pVipLevel, "VIP:0",
                              engine::Size(242.f, 30.f));
        m_pVipWeek = PlaceBoxLabel(node, "周累计：0/100", engine::Vec2(540.f, 420.f), engine::Size(242.f, 30.f),
                                   kLabelLook.Sized(20));
        // Calls to freshVipGoodsList before this point returned without a list, so the first fill
        // is done here.
        freshVipGoodsList();
    }
    const CGTotalNumAndVipNotice* n = m_pTotalNotice.get();
    const int level = n != nullptr ? static_cast<unsigned char>(n->GetVipLv()) : 0;
    const long long total = n != nullptr ? SafeNum::ToInt<long long>(n->GetTotalNum()) : 0;
    char text[96];
    // No row for the next level means the highest one is reached. At level 3 with 500 recharged
    // and 1000 needed for level 4 the text is "VIP:3 (500/1000)".
    if (StaticVipBean* next = StaticMgr::GetVip(level + 1))
        std::snprintf(text, sizeof text, "VIP:%d (%lld/%d)", level, total, next->NextRecharge);
    else
        std::snprintf(text, sizeof text, "VIP:%d 已满级", level);
    m_pVipLevel->SetString(text);
    // A week sum of 250 is shown as 100/100.
    const int week = n != nullptr ? std::min(n->GetWeekNum(), kWeekCap) : 0;
    m_pVipWeek->SetString(Printf("周累计：%lld/100", week).c_str());
}

void WelfareMainPanel::freshVipGoodsList() {
    if (m_pVipList == nullptr) return;  // drawn when the node is built
    // The new items are collected in local vectors, so the old ones stay alive while the list
    // still refers to them.
    std::vector<std::unique_ptr<TopListData>> items;
    std::vector<void*> pointers;
    if (const KeyVector<StaticVipGiftBean>* rows = StaticMgr::GetVipGiftKv()) {
        for (size_t i = 0; i < rows->Size(); ++i) {
            auto item = std::make_unique<TopListData>();
            item->SetFlg(TLDFLAG_VIPGIFT_SHOP);
            item->SetData(rows->At(i));
            // The unique_ptrs may move when the vector grows or is handed over, but the items
            // themselves stay in place, so this raw pointer remains valid.
            pointers.push_back(item.get());
            items.push_back(std::move(item));
        }
    }
    // The list must switch to the new pointers before the next line frees the old items. The other
    // way round, its cells would for a moment point to freed memory.
    m_pVipList->SetDataCurPage(std::move(pointers));
    m_vVipItems = std::move(items);
    // The number of rows may have changed, so the page bar is brought up to date last.
    m_pVipBar->Refresh();
}

void WelfareMainPanel::initDailyGemNode() {
    const bool fresh = m_aNodes[kDailyRecharge] == nullptr;
    engine::Node* node = initNode(kDailyRecharge);
    if (fresh) {
        // Only the empty list is made here. setRechargeDailyBuyNum fills it right after the
        // redraw.
        m_pDailyList = ShopList(node, &m_pDailyBar, engine::handler(&WelfareMainPanel::OnClickDailyLog),
                                engine::handler(&WelfareMainPanel::OnClickDailyRule), &m_pTodayRecharge, "",
                                engine::Size(255.f, 30.f));
    }
    std::string score;
    Func::formatToE(m_iTodayRechargeScore, score);
    m_pTodayRecharge->SetString(("今日充值：" + score).c_str());
}

void WelfareMainPanel::freshRechargeDailyGoodsList() {
    if (m_pDailyList == nullptr) return;
    std::vector<std::unique_ptr<TopListData>> items;
    std::vector<void*> pointers;
    if (const KeyVector<StaticRechargeDailyShopBean>* rows = StaticMgr::GetRechargeDailyShopKv()) {
        for (size_t i = 0; i < rows->Size(); ++i) {
            StaticRechargeDailyShopBean* row = rows->At(i);
            // The thousands of an ID name its round: row 3012 belongs to round 3 and is left out
            // in any other round.
            if (row == nullptr || row->ID / 1000 != m_iDailyShopRound) continue;
            auto item = std::make_unique<TopListData>();
            item->SetFlg(TLDFLAG_RECHARGEDAILYGIFT_SHOP);
            item->SetData(row);
            pointers.push_back(item.get());
            items.push_back(std::move(item));
        }
    }
    // As in the VIP shop, the list gets the new pointers before the old items are freed.
    m_pDailyList->SetDataCurPage(std::move(pointers));
    m_vDailyItems = std::move(items);
    m_pDailyBar->Refresh();
}

void WelfareMainPanel::OnClickVipLog(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowGiftLogPanel(GIFTLOG_TYPE_VIP);
}
void WelfareMainPanel::OnClickVipRule(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowRulePanel(29);
}
void WelfareMainPanel::OnClickDailyLog(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowGiftLogPanel(GIFTLOG_TYPE_RECHARGEDAILY);
}
void WelfareMainPanel::OnClickDailyRule(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowRulePanel(30);
}

// ---- cards and first recharge ---------------------------------------------------------------------

void WelfareMainPanel::initCardNode() {
    const bool fresh = m_aNodes[kCards] == nullptr;
    engine::Node* node = initNode(kCards);
    if (fresh) {
        const char* pics[] = {"pic/month_card.png", "pic/week_card.png"};
        for (int k = 0; k < 2; ++k) {
            if (engine::Sprite* pic = MyDownLoader::Shared()->CreateMdlSprite(pics[k])) {
                pic->setPosition(k == 0 ? 300.f : 660.f, 300.f);
                node->addChild(pic, 1);
            }
        }
        MyMenu* menu = Menu(node);
        using H = WelfareMainPanel;
        void (H::*buy[2])(engine::Ref*) = {&H::OnClickBuyMonthCard, &H::OnClickBuyWeekCard};
        void (H::*get[2])(engine::Ref*) = {&H::OnClickGetMonth, &H::OnClickGetWeek};
        // Index 0 is the month card and 1 the week card, in the pictures, in both handler arrays
        // and in m_iCardKind.
        for (int k = 0; k < 2; ++k) {
            const float x = k == 0 ? 240.f : 600.f;
            if (MyButton* b = MyButton::create("openstation_place_btn.png", "openstation_place_btn_down.png", this,
                                               engine::handler(buy[k]))) {
                b->SetText("购买", FN_HAIBAO, 24, 0);
                b->setPosition(x, 150.f);
                menu->addChild(b);
            }
            MyButton* g = MyButton::create("jiashuui_b_up.png", "jiashuui_b_down.png", this, engine::handler(get[k]));
            if (g != nullptr) {
                g->SetText("领取", FN_HAIBAO, 24, 0);
                g->setPosition(x + 120.f, 150.f);
                menu->addChild(g);
            }
            (k == 0 ? m_pMonthGet : m_pWeekGet) = g;
        }
        WatchMenu(menu);
        m_pMonthEnd =
            PlaceBoxLabel(node, "", engine::Vec2(480.f, 110.f), engine::Size(255.f, 30.f), kLabelLook.Sized(18));
        m_pWeekEnd =
            PlaceBoxLabel(node, "", engine::Vec2(480.f, 80.f), engine::Size(255.f, 30.f), kLabelLook.Sized(18));
    }
    // Without a notice all four times are 0, so no end date is written and both collect buttons
    // are off.
    const CGMonthAndWeekCardNotice* n = m_pCardNotice.get();
    const int64_t now = Now();
    const int64_t end = n != nullptr ? SafeNum::ToTime(n->GetEndTm()) : 0;
    const int64_t get = n != nullptr ? SafeNum::ToTime(n->GetGetTm()) : 0;
    const int64_t wend = n != nullptr ? SafeNum::ToTime(n->GetWEndTm()) : 0;
    const int64_t wget = n != nullptr ? SafeNum::ToTime(n->GetWGetTm()) : 0;
    std::string date;
    if (end > now) {
        Func::FmtDtD(end, date);
        m_pMonthEnd->SetString(("月卡到期时间" + date).c_str());
    }
    if (wend > now) {
        Func::FmtDtD(wend, date);
        m_pWeekEnd->SetString(("周卡到期时间" + date).c_str());
    }
    // Collecting needs a running card and a collect time that has been reached. With an end of 200
    // and a collect time of 100, the button is off at 99, on from 100 and off again at 200.
    if (m_pMonthGet != nullptr) m_pMonthGet->setEnabled(end > now && get <= now);
    if (m_pWeekGet != nullptr) m_pWeekGet->setEnabled(wend > now && wget <= now);
}

void WelfareMainPanel::OnClickBuyMonthCard(engine::Ref*) {
    SoundFactory::OnBtnClick();
    // The purchase happens only after the question is confirmed, and doBuyCard learns from this
    // field which card was meant.
    m_iCardKind = 0;
    StaticCommodityBean* row = StaticMgr::GetCommodity(kMonthCard);
    ConfirmStep::Ask(this, Printf("你确定花费%lld宝石购买月卡么？", row != nullptr ? row->Price : 0),
                     &WelfareMainPanel::doBuyCard);
}

void WelfareMainPanel::OnClickBuyWeekCard(engine::Ref*) {
    SoundFactory::OnBtnClick();
    m_iCardKind = 1;
    StaticCommodityBean* row = StaticMgr::GetCommodity(kWeekCard);
    ConfirmStep::Ask(this, Printf("你确定花费%lld宝石购买周卡么？", row != nullptr ? row->Price : 0),
                     &WelfareMainPanel::doBuyCard);
}

void WelfareMainPanel::doBuyCard(engine::Ref*) {
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqThirdBuy(m_iCardKind == 0 ? kMonthCard : kWeekCard, 1);
}

void WelfareMainPanel::OnClickGetMonth(engine::Ref*) {
    SoundFactory::OnBtnClick();
    m_iCardKind = 0;
    // Off until the card notice that answers it.
    if (m_pMonthGet != nullptr) m_pMonthGet->setEnabled(false);
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqGetMonthAndWeekAward(m_iCardKind);
}

void WelfareMainPanel::OnClickGetWeek(engine::Ref*) {
    SoundFactory::OnBtnClick();
    m_iCardKind = 1;
    // Off until the next card notice, whose redraw works out the state again.
    if (m_pWeekGet != nullptr) m_pWeekGet->setEnabled(false);
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqGetMonthAndWeekAward(m_iCardKind);
}

void WelfareMainPanel::initFirstNode() {
    const bool fresh = m_aNodes[kFirstRecharge] == nullptr;
    engine::Node* node = initNode(kFirstRecharge);
    // The content is fixed, so once built there is nothing to fill in on later visits.
    if (!fresh) return;
    if (engine::Sprite* pic = MyDownLoader::Shared()->CreateMdlSprite("pic/first_recharge.png")) {
        pic->setPosition(480.f, 290.f);
        node->addChild(pic, 1);
    }
    const char* lines[] = {"首次充值即可获得", "高级司机+1", "点卷+200", "神州客货型"};
    for (int k = 0; k < 4; ++k) PlaceLabel(node, lines[k], engine::Vec2(640.f, 380.f - 50.f * k), kLabelLook.Sized(24));
}

// ---- closing --------------------------------------------------------------------------------------

void WelfareMainPanel::OnClickClose(engine::Ref*) {
    // The guard covers the calls after the hiding, which run while the root may already have let
    // go of the panel.
    engine::CalleeGuard keep(this);
    if (MainPanel* root = UiRoot()) root->OnHideWelfarePanel();
    if (g_pGamePlayer != nullptr) g_pGamePlayer->checkOpenUI(3);
    SoundFactory::OnClose();
}

void WelfareMainPanel::OnClickRecharge(engine::Ref*) {
    engine::CalleeGuard keep(this);
    SoundFactory::OnBtnClick();
    // The root is fetched before the panel is hidden, so opening the gem shop afterwards needs no
    // member of this panel.
    MainPanel* root = UiRoot();
    if (root == nullptr) return;
    root->OnHideWelfarePanel();
    root->OnShowBuyGoldPanel(BG_PANEL_TYPE_GEM, 0);
}

// Both shop lists take their cells from here; the flag set on each item tells VIP gifts and daily
// goods apart.
ICellRenderer* WelfareMainPanel::Create() { return GiftShopCellRenderer::create(); }
