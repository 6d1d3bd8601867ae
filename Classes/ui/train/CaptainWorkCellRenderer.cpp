/*
 * Draws one post of the depot and turns taps on it into requests to the player object. SetData
 * picks the layout from the item's flag and remembers the driver, which the click handlers read
 * later. Costly or lasting actions go through a confirmation first: an OnClick method asks, and
 * the matching Do method sends. No handler redraws the card after a request, so a changed state
 * shows up only when SetData runs again.
 */
#include "ui/train/CaptainWorkCellRenderer.h"

#include <algorithm>
#include <string>

#include "app/Globals.h"
#include "base/CalleeGuard.h"
#include "base/Log.h"
#include "data/CaptainData.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "data/TrainData.h"
#include "sprites/Sprite.h"
#include "ui/common/CardChrome.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/LabelLook.h"
#include "ui/common/ScreenKit.h"
#include "ui/train/CaptainCards.h"
#include "ui/train/CaptainGaragePanel.h"
#include "ui/train/CaptainSkillPanel.h"
#include "ui/train/TrainDetailPanel.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);

using C = CaptainWorkCellRenderer;
using screenkit::AddTo;
using screenkit::Fmt;

const engine::Color3B kPriceColor(255, 102, 0);

CaptainGaragePanel* Depot() {
    MainPanel* root = UiRoot();
    return root != nullptr ? root->GetCaptainGaragePanel() : nullptr;
}

// The train shown on the train card when the player still has it in service.
TrainData* CardTrain() {
    // The card's pointer is only compared with the player's trains, not read, so a train that has
    // since left the list gives null here instead of being used.
    MainPanel* root = UiRoot();
    TrainDetailPanel* card = root != nullptr ? root->GettrainDetailPanel() : nullptr;
    TrainData* train = card != nullptr ? card->getCurTrainData() : nullptr;
    if (train == nullptr || g_pGamePlayer == nullptr) return nullptr;
    const std::vector<TrainData*>& trains = g_pGamePlayer->GetTrainDataArray();
    return std::find(trains.begin(), trains.end(), train) != trains.end() ? train : nullptr;
}

}  // namespace

CaptainWorkCellRenderer* CaptainWorkCellRenderer::create() { return engine::createObject<CaptainWorkCellRenderer>(); }

void CaptainWorkCellRenderer::SetData(int index, void* item) {
    (void)index;
    CardChrome::Begin(this);
    m_pCaptain = static_cast<CaptainData*>(item);
    // Cleared before the branches because most of them make no work button; otherwise
    // GetWorkButton would still return the one from the item shown before.
    m_pWorkButton = nullptr;
    if (m_pCaptain == nullptr) {
        CardChrome::Background(this, "trainlist_empty_bg.png");
        ShowPostPrice("???????????");
        return;
    }
    switch (m_pCaptain->GetFlag()) {
        case kFlagDriver: {
            CaptainGaragePanel* depot = Depot();
            // The board mode is taken from the depot at drawing time and decides both the
            // background's tap and the set of buttons. Without a depot the card is drawn in the
            // normal mode.
            ShowDriver(depot != nullptr && depot->GetUseForCaptainBoard());
            break;
        }
        case kFlagBuy:
            // The whole background acts as the buy button here, so this card needs no menu of its
            // own.
            CardChrome::Background(this, this, &C::OnBuyCapMax, "trainlist_empty_bg.png");
            ShowPostPrice(Fmt("%lld", static_cast<long long>(Func::getCapAddSlotGold())).c_str());
            break;
        default:
            CardChrome::Empty(this);
            break;
    }
}

void CaptainWorkCellRenderer::ShowPostPrice(const char* price) {
    PlaceLabel(this, "此岗位价格", engine::Vec2(-83.f, -43.f), kText.Sized(18).Color(screenkit::kBlack));
    PlaceLabel(this, price, engine::Vec2(46.f, -42.f), kText.Sized(18).Color(kPriceColor));
}

void CaptainWorkCellRenderer::ShowDriver(bool boardMode) {
    if (boardMode)
        CardChrome::Background(this, this, &C::OnClickThis);
    else
        CardChrome::Background(this);
    const CaptainData* c = m_pCaptain;
    captaincards::AddPortrait(this, c, -103.f, 16.f);
    captaincards::AddNameLine(this, c, -53.f, 57.f, 14.f);
    captaincards::AddPair(this, "梦想机车：", captaincards::DreamName(c), -33.f, 67.f, 24.f, 14.f);
    // The train can be null for a driver without one, and its element is tested too; in both cases
    // the name stays empty and the caption is still drawn.
    TrainData* train = captaincards::TrainOf(c);
    std::string trainName;
    if (train != nullptr && train->GetTrainElement() != nullptr) trainName = train->GetTrainElement()->GetTrainName();
    captaincards::AddPair(this, "所在机车：", trainName, -33.f, 67.f, 5.f, 14.f);
    // A driver without an element gets a deadline of 0, which lies before any real server time, so
    // the card shows the unpaid wages text.
    const double workdt = c->getIec() != nullptr ? c->getIec()->GetWorkdt() : 0.0;
    MyLabelTTF* deadline = nullptr;
    // The comparison is strict: with a deadline of 5000 the driver still counts as paid at server
    // time 5000 and is on strike from 5001.
    if (workdt < static_cast<double>(Func::GetServerTm())) {
        deadline = captaincards::AddPair(this, "截止时间：", "拖欠工资，已罢工", -33.f, 67.f, -11.f, 14.f);
        if (deadline != nullptr) deadline->SetColor(screenkit::kYellow);
    } else {
        std::string text;
        Func::FmtDtDm2(static_cast<int64_t>(workdt), text);
        captaincards::AddPair(this, "截止时间：", text, -33.f, 67.f, -11.f, 14.f);
    }
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 20);
    // In board mode the card serves only to choose a driver, so "上班" shares its handler with the
    // background, and dismissal, leaving the train and wages are not offered.
    if (boardMode) {
        captaincards::AddButton(menu, "a_goumai_up.png", "a_goumai_down.png", this, engine::handler(&C::OnClickThis),
                                "上班", -90.f, -46.f);
        captaincards::AddButton(menu, "sold_up.png", "sold_down.png", this, engine::handler(&C::OnClickSkill), "技能",
                                11.f, -46.f);
        return;
    }
    // Both tests are needed. A driver may be marked as having a train that TrainOf does not find;
    // such a driver must get "下车" and not "待岗".
    if (train == nullptr && !captaincards::HasTrain(c)) {
        m_pWorkButton = captaincards::AddButton(menu, "a_goumai_up.png", "a_goumai_down.png", this,
                                                engine::handler(&C::OnClickDismiss), "待岗", -90.f, -46.f);
    } else {
        m_pWorkButton = captaincards::AddButton(menu, "sold_up.png", "sold_down.png", this,
                                                engine::handler(&C::OnClickOffTrain), "下车", -90.f, -46.f);
        // A driver cannot leave a running train. When the train was not found there is no running
        // state to go by, and the button stays enabled.
        if (m_pWorkButton != nullptr) m_pWorkButton->setEnabled(train == nullptr || !train->IsRunning());
    }
    captaincards::AddButton(menu, "sold_up.png", "sold_down.png", this, engine::handler(&C::OnClickSkill), "技能", 11.f,
                            -46.f);
    captaincards::AddButton(menu, "sold_up.png", "sold_down.png", this, engine::handler(&C::OnClickCash), "发工资",
                            91.f, -46.f);
}

void CaptainWorkCellRenderer::OnClickThis(engine::Ref*) {
    SoundFactory::OnBtnClick();
    CaptainGaragePanel* depot = Depot();
    // The mode is asked again at the tap, since the depot may have left board mode after this card
    // was drawn.
    if (depot == nullptr || m_pCaptain == nullptr || !depot->UseForCaptainBoard()) return;
    // Taken before the request and the hiding below, because the depot being hidden is the screen
    // this card belongs to.
    engine::CalleeGuard keep(this);
    TrainData* train = CardTrain();
    if (train == nullptr) {
        engine::log("CaptainWorkCellRenderer : the train card shows no train in service, no driver appointed");
    } else if (g_pGamePlayer != nullptr) {
        g_pGamePlayer->AppointCapReq(captaincards::IdOf(m_pCaptain), train->GetInBagID());
    }
    // The depot closes even when no train was found and no request went out, so a tap in board
    // mode ends the choice either way.
    if (MainPanel* root = UiRoot()) root->OnHideCaptainGaragePanel();
}

void CaptainWorkCellRenderer::OnClickSkill(engine::Ref*) {
    SoundFactory::OnBtnClick();
    captaincards::OpenSkills(m_pCaptain);
}

void CaptainWorkCellRenderer::OnClickDismiss(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (m_pCaptain == nullptr) return;
    // Only the question is put here; the request waits for DoDismiss, which checks the player and
    // driver again because the answer comes later than the tap.
    ConfirmStep::Ask(this, Fmt("你确定要让%s下岗吗？", captaincards::ClassName(m_pCaptain).c_str()), &C::DoDismiss);
}

void CaptainWorkCellRenderer::DoDismiss(engine::Ref*) {
    if (g_pGamePlayer != nullptr && m_pCaptain != nullptr)
        g_pGamePlayer->CapSetWorkReq(captaincards::IdOf(m_pCaptain), 0);
}

void CaptainWorkCellRenderer::OnClickOffTrain(engine::Ref*) {
    SoundFactory::OnBtnClick();
    // Leaving the train is sent at once with no question, unlike dismissal and wages.
    if (g_pGamePlayer != nullptr && m_pCaptain != nullptr)
        g_pGamePlayer->DispointCapReq(captaincards::IdOf(m_pCaptain));
}

void CaptainWorkCellRenderer::OnClickCash(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (m_pCaptain == nullptr) return;
    // The wage in the text is for display. DoCash sends the driver's id alone, without an amount.
    ConfirmStep::Ask(this,
                     Fmt("你确认要花费%d点卷支付%s的工资吗？", captaincards::Wage(m_pCaptain),
                         captaincards::ClassName(m_pCaptain).c_str()),
                     &C::DoCash);
}

void CaptainWorkCellRenderer::DoCash(engine::Ref*) {
    if (g_pGamePlayer != nullptr && m_pCaptain != nullptr) g_pGamePlayer->CapCashReq(captaincards::IdOf(m_pCaptain));
}

void CaptainWorkCellRenderer::OnBuyCapMax(engine::Ref* sender) {
    // The purchase itself belongs to the depot panel; the card passes the tap on and does nothing
    // when the depot is gone.
    if (CaptainGaragePanel* depot = Depot()) depot->OnBuyCapMax(sender);
}
