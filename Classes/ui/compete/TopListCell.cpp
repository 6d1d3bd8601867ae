/*
 * Draws one ranking row for any of the supported lists. SetData takes a list item, and its flag
 * tells Read which element class to cast to; Read copies the element into a RowText_t, so the
 * drawing code below it needs no knowledge of the classes. The row then asks the profile manager
 * for the player's profile, and OnPhileOk passes the answer to the avatar. The destructor
 * withdraws that callback. The two buttons open the player's garage or the helper alliances, whose
 * list belongs to ToplistPanel.
 */
#include "ui/compete/TopListCell.h"

#include <cstdio>
#include <string>

#include "app/Globals.h"
#include "app/Main.h"
#include "base/Log.h"
#include "data/GamePlayer.h"
#include "data/PHIData.h"
#include "data/PHIManager.h"
#include "data/TopListData.h"
#include "ui/MainPanel.h"
#include "ui/alliance/AllianceStationFightTeamPanel.h"
#include "ui/common/LabelLook.h"
#include "ui/compete/CompeteUi.h"
#include "ui/compete/LadderMath.h"
#include "ui/compete/ToplistPanel.h"
#include "util/Func.h"
#include "util/SafeNum.h"
#include "util/SoundFactory.h"
#include "zel/control/AvatarLoader.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

// What a row shows, whatever its element.
struct RowText_t {
    // The defaults suit a player row that can be visited; Read overrides them for alliance rows.
    // The caption is a bare pointer and is not copied, so it must point to text that lives on,
    // such as a literal. The head is the player whose picture is shown, which is the leader's id
    // on an alliance row. allianceId is filled only for TLDFLAG_ASF_MAIN, where it finds the
    // helpers.
    int rank = 0;
    std::string nameLine;
    std::string alias;
    std::string idLine;
    const char* caption = "";
    int64_t value = 0;
    bool visit = true;
    bool alliance = false;  // alliance rows: the alias is the alliance name
    int head = -1;
    int allianceId = 0;
};

std::string Num(int v) { return std::to_string(v); }

// The weekly rows: each list has its own element class, all read alike.
template <class E>
void Weekly(void* e, double (E::*value)() const, const char* caption, RowText_t& r) {
    // The cast is unchecked: E must be the class the element was created as, which rests entirely
    // on the item's flag.
    auto* x = static_cast<E*>(e);
    // The rank is taken as an unsigned 16-bit number, so a getter value of -1 would read as 65535.
    r.rank = static_cast<unsigned short>(x->GetWeekRank());
    r.head = x->GetPlayerID();
    r.caption = caption;
    r.value = LadderMath::Whole((x->*value)());
}

// Fills the row text from the element and returns false for a null element or an unknown flag, in
// which case the caller draws no text. Weekly and task rows break out of the switch to share the
// ending that fills in the heading and the id; the three ASF kinds fill their own text and return
// early. A new list needs a case here with the element class that its flag stands for.
bool Read(int flag, void* e, RowText_t& r) {
    if (e == nullptr) return false;
    switch (flag) {
        case TLDFLAG_WEEKLY_INCOME_TOPLIST:
            Weekly<CGWeeklyIncomeToplistElement>(e, &CGWeeklyIncomeToplistElement::GetWeekIncome, "上周收入", r);
            break;
        case TLDFLAG_WEEKLY_INCOME_TOPLIST_BEGINNER:
            Weekly<CGWeeklyIncomeToplistBeginnerElement>(e, &CGWeeklyIncomeToplistBeginnerElement::GetWeekIncome,
                                                         "上周收入", r);
            break;
        case TLDFLAG_WEEKLY_INCOME_PER_DEPART_TOPLIST:
            Weekly<CGWeeklyIncomePerDepartToplistElement>(
                e, &CGWeeklyIncomePerDepartToplistElement::GetMaxIncomePerDepart, "单次利润", r);
            break;
        case TLDFLAG_WEEKLY_INCOME_PER_DEPART_TOPLIST_BEGINNER:
            Weekly<CGWeeklyIncomePerDepartToplistBeginnerElement>(
                e, &CGWeeklyIncomePerDepartToplistBeginnerElement::GetMaxIncomePerDepart, "单次利润", r);
            break;
        case TLDFLAG_WEEKLY_CASH_TOPLIST:
            Weekly<CGWeeklyCashToplistElement>(e, &CGWeeklyCashToplistElement::GetGold, "上周现金", r);
            break;
        case TLDFLAG_WEEKLY_CASH_TOPLIST_BEGINNER:
            Weekly<CGWeeklyCashToplistBeginnerElement>(e, &CGWeeklyCashToplistBeginnerElement::GetGold, "上周现金", r);
            break;
        case TLDFLAG_TASK: {
            auto* x = static_cast<CGTaskTlsListElement*>(e);
            r.rank = x->GetRank();
            r.head = x->GetPlayerID();
            r.caption = "数量";
            r.value = x->GetNum();
            break;
        }
        case TLDFLAG_ASF_MAIN: {
            auto* x = static_cast<CGAllianceStationFightMainTlsElement*>(e);
            r.rank = SafeNum::ToInt<unsigned short>(x->GetRank());
            r.alliance = true;
            r.alias = x->GetAlliedName();
            r.head = x->GetLeaderID();
            r.allianceId = x->GetAlliedId();
            r.caption = "占领分";
            r.value = LadderMath::Whole(x->GetScore());
            // Hiding the visit button frees its place for the helper button, which SetData puts at
            // the same position.
            r.visit = false;
            return true;
        }
        case TLDFLAG_ASF_HELP: {
            auto* x = static_cast<CGAllianceStationFightHelpTlsElement*>(e);
            r.rank = SafeNum::ToInt<unsigned short>(x->GetRank());
            r.alliance = true;
            r.alias = x->GetAlliedName();
            r.head = x->GetLeaderID();
            r.caption = "占领分";
            r.value = LadderMath::Whole(x->GetScore());
            r.visit = false;
            return true;
        }
        case TLDFLAG_ASF_PLAYER: {
            auto* x = static_cast<CGAllianceStationFightAllPlayerElement*>(e);
            r.rank = x->GetRank();
            r.head = x->GetPlayerID();
            r.nameLine = x->GetRaName();
            // The id stands in the alias line at first; SetData hands that label to the avatar
            // loader for player rows.
            r.alias = Num(r.head);
            r.idLine = Num(r.head);
            r.caption = "占领分";
            r.value = LadderMath::Whole(x->GetScore());
            return true;
        }
        default:
            engine::logOnce("toplist flag " + std::to_string(flag), "TopListCell : flag %d has no row", flag);
            return false;
    }
    r.nameLine = "昵称/公司编号";
    r.alias = Num(r.head);
    r.idLine = Num(r.head);
    return true;
}

}  // namespace

TopListCell* TopListCell::create() { return engine::createObject<TopListCell>(); }

// The manager holds a pointer to this cell while a profile is awaited, so it must be removed
// before the cell goes. Removal uses playerId, hence OptPhile has to be asked with that same id,
// as SetData does.
TopListCell::~TopListCell() {
    if (m_bAsked && g_pPHIManager != nullptr) g_pPHIManager->RemoveCb(playerId, this);
}

// Builds the whole row under m_pRow. A null item, such as a gap in a cached list, leaves just the
// black card.
void TopListCell::SetData(int index, void* item) {
    m_pRow = engine::Node::create();
    addChild(m_pRow);
    MainPanel* root = UiRoot();
    ToplistPanel* panel = root != nullptr ? root->GettoplistPanel() : nullptr;
    // Without a visible ToplistPanel the row takes the weekly layout too; labels of 4 and above
    // use the list's own two columns and need no shift.
    const bool weeklyLayout = panel == nullptr || !panel->isVisible() || panel->getCurLabel() < 4;
    // The weekly lists are one column of five cells, each 268 by 91. Moving the fourth and fifth
    // up by 273, three rows, and right by 268 makes a second column: index 3 lands beside index 0,
    // index 4 beside index 1, and index 8 gives 8 % 5 = 3 again on the next page.
    if (weeklyLayout && (index % 5 == 3 || index % 5 == 4)) m_pRow->setPosition(268.f, 273.f);
    compete::Picture(m_pRow, "rank_black_card.png", engine::Vec2(0.f, 0.f));
    auto* data = static_cast<TopListData*>(item);
    if (data == nullptr) return;

    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    m_pRow->addChild(menu, 5);
    auto button = [this, menu](const char* text, engine::MenuHandler h) {
        MyButton* b = MyButton::create("upgrade_up.png", "upgrade_down.png", this, h);
        if (b == nullptr) return b;
        b->SetText(text, FN_HEITI, 23, 0);
        // Both buttons get this same position, so at most one of them should be visible on a
        // filled row.
        b->setPosition(95.f, 20.f);
        b->setScale(0.7f);
        menu->addChild(b);
        return b;
    };
    m_pVisit = button("访问", engine::handler(&TopListCell::OnClickVisit));
    m_pHelper = button("协助者", engine::handler(&TopListCell::OnClickAsfHelper));
    if (m_pHelper != nullptr) m_pHelper->setVisible(false);
    flag = data->GetFlag();

    RowText_t r;
    if (!Read(flag, data->GetData(), r)) return;
    playerId = r.head;
    PlaceBoxLabel(m_pRow, std::to_string(r.rank), engine::Vec2(-95.f, 30.f), engine::Size(40.f, 20.f), kText.Sized(18));
    PlaceBoxLabel(m_pRow, r.alliance ? "联盟名称" : r.nameLine, engine::Vec2(-5.f, 30.f), engine::Size(140.f, 20.f),
                  kText.Sized(16));
    aliasLabel = PlaceBoxLabel(m_pRow, r.alias, engine::Vec2(-5.f, 10.f), engine::Size(140.f, 20.f), kText.Sized(16));
    PlaceBoxLabel(m_pRow, r.idLine, engine::Vec2(-5.f, -10.f), engine::Size(140.f, 20.f), kText.Sized(16));
    PlaceBoxLabel(m_pRow, r.caption, engine::Vec2(-25.f, -30.f), engine::Size(60.f, 20.f), kText.Sized(16));
    std::string value;
    Func::formatToE(r.value, value);
    PlaceBoxLabel(m_pRow, value, engine::Vec2(70.f, -30.f), engine::Size(121.f, 20.f),
                  kText.Sized(16).Color(engine::Color3B(255, 0, 0)));
    if (m_pVisit != nullptr) m_pVisit->setVisible(r.visit);
    if (flag == TLDFLAG_ASF_MAIN && panel != nullptr) {
        // The panel keeps the helper list; the cell stores just a pointer to it, null when the
        // alliance has no helpers.
        assistAlliances = panel->getHelperVecByMainId(r.allianceId);
        if (m_pHelper != nullptr) m_pHelper->setVisible(assistAlliances != nullptr && !assistAlliances->empty());
    }

    avatar = AvatarLoader::create();
    avatar->Scale2(60.f, 60.f);
    avatar->setPosition(-100.f, -5.f);
    // On an alliance row the label holds the alliance name, so the avatar loader is not given it.
    if (!r.alliance) avatar->SetAliasLabel(aliasLabel);
    m_pRow->addChild(avatar, 3);
    // Asked last because OnPhileOk drops an answer that arrives while avatar is still null.
    OptPhile(playerId);
}

void TopListCell::OptPhile(int id) {
    if (g_pPHIManager == nullptr) return;
    m_bAsked = true;
    g_pPHIManager->OptPhile(id, this, &TopListCell::OnPhileOk);
}

// Receives the profile as an untyped pointer, which must be a PHIData. An answer without a profile
// leaves the avatar as it was.
void TopListCell::OnPhileOk(engine::Node* /*node*/, void* data) {
    auto* phi = static_cast<PHIData*>(data);
    if (phi == nullptr || avatar == nullptr || phi->GetPhile() == nullptr) return;
    avatar->DoLoad(phi->GetPhile()->GetPlayerID(), *phi->GetMui());
}

void TopListCell::OnClickVisit(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ShowPlayerGarage(playerId);
}

void TopListCell::OnClickAsfHelper(engine::Ref* /*sender*/) {
    if (assistAlliances == nullptr) return;
    SoundFactory::OnBtnClick();
    MainPanel* root = UiRoot();
    if (root == nullptr) return;
    // Kept: opening the team panel hides the rankings and with them this cell.
    const std::vector<CGAsfHelperElement*>* helpers = assistAlliances;
    // The vector lies in ToplistPanel's assistMap, which hiding the panel does not clear, so
    // saving the pointer is enough even if this cell is gone after the call.
    root->OnShowASFTeamPanel(1);
    if (AllianceStationFightTeamPanel* team = root->GetASFTeamPanel()) team->setTopListTeam(helpers);
}
