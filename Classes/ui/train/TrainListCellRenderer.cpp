/*
 * Draws one card of the garage list and turns taps on it into requests or changes of screen.
 * SetData clears the card, copies the item's kind into flag and builds either a train or a
 * placeholder; the tap handlers then go by that flag and by the train kept beside it. Buying a
 * garage and moving a train pass through a ConfirmStep question first, and the matching Do method
 * sends the request. While an ordinary train runs, update drives the countdown that BuildTrain has
 * set up.
 */
#include "ui/train/TrainListCellRenderer.h"

#include <algorithm>
#include <cstdio>

#include "app/Globals.h"
#include "data/CaptainData.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "data/TrainData.h"
#include "data/TrainGuide.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/common/CardChrome.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/LabelLook.h"
#include "ui/train/CaptainGaragePanel.h"
#include "ui/train/CaptainSkillPanel.h"
#include "ui/train/TrainListUI.h"
#include "util/Func.h"
#include "util/SafeNum.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/TscAni.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

std::string StationName(int id) {
    StaticStationBean* s = StaticMgr::GetStation(id);
    return s != nullptr ? s->Name : std::string();
}

// Z 4 puts the texts above the train picture at 2, yet below the menu once BuildTrain raises it to
// 6 for a driver button.
const LabelLook kLabelLook = LabelLook().Z(4);

// In these two modes a tap picks a train for the captain garage instead of opening it, and an
// ordinary card hides its button for changing garage.
bool InComposeMode(TrainListUI* list) {
    return list != nullptr && (list->getOpenType() == TrainListOpenType_Compose ||
                               list->getOpenType() == TrainListOpenType_Strength);
}

}  // namespace

bool TrainListCellRenderer::init(TrainListUI* list) {
    if (!ICellRenderer::init()) return false;
    m_pList = list;
    return true;
}

void TrainListCellRenderer::onEnter() {
    ICellRenderer::onEnter();
    scheduleUpdate();
}

void TrainListCellRenderer::update(float dt) {
    if (m_bCounting) arrivalCountdown.MyUpdate(dt);
}

void TrainListCellRenderer::SetData(int /*index*/, void* item) {
    // The clock label given to arrivalCountdown goes with the other children, so m_bCounting has
    // to drop here too; otherwise update would go on with the old card's label.
    removeAllChildren();
    train = nullptr;
    captain = nullptr;
    m_bCounting = false;
    auto* data = static_cast<ICellData*>(item);
    // A null item becomes a blank card. The flag is copied, so a later change to the item reaches
    // the card only at the next SetData.
    flag = data != nullptr ? data->GetFlag() : TrainListFlag_Blank;
    // The flag also vouches for the type: TrainListUI::ListItems sets these two on trains only,
    // while its placeholder items carry others, and the cast to TrainData rests on that. A new
    // kind of item must not reuse them.
    if (flag == TrainListFlag_Normal || flag == TrainListFlag_Idle) {
        train = static_cast<TrainData*>(data);
        BuildTrain();
    } else {
        BuildPlaceholder();
    }
}

void TrainListCellRenderer::BuildPlaceholder() {
    MyButton* card = flag == TrainListFlag_EmptySlot
                         ? MyButton::create("trainlist_empty_up.png", "trainlist_empty_up_down.png", this,
                                            engine::handler(&TrainListCellRenderer::OnClickThis))
                         : MyButton::create("trainlist_empty_bg.png", "trainlist_empty_bg_down.png", this,
                                            engine::handler(&TrainListCellRenderer::OnClickThis));
    MyMenu* menu = MyMenu::create({card});
    menu->setPosition(0.f, 0.f);
    addChild(menu, 1);
    // A free slot shows no price. The slot for sale shows what the next garage costs, and what is
    // left, such as a blank card, gets question marks.
    if (flag == TrainListFlag_EmptySlot) return;
    PlaceLabel(this, "此车库价格", engine::Vec2(0.f, 20.f), kLabelLook.Sized(20.f));
    if (flag == TrainListFlag_ForSale) {
        char price[32];
        std::snprintf(price, sizeof price, "%lld", static_cast<long long>(Func::GetNewGarageGold()));
        PlaceLabel(this, price, engine::Vec2(0.f, -15.f), kLabelLook.Sized(22.f).Color(engine::Color3B(255, 215, 0)));
    } else {
        PlaceLabel(this, "???????????", engine::Vec2(0.f, -15.f),
                   kLabelLook.Sized(22.f).Color(engine::Color3B(255, 128, 0)));
    }
}

void TrainListCellRenderer::BuildTrain() {
    CGItemListElementTrain* e = train->GetTrainElement();
    StaticTrainBean* row = train->GetStb();
    // A train without its element has nothing to show and becomes a blank card. The flag changes
    // with it, since OnClickThis would otherwise still treat the card as a train.
    if (e == nullptr) {
        flag = TrainListFlag_Blank;
        BuildPlaceholder();
        return;
    }
    if (g_pGamePlayer != nullptr) captain = g_pGamePlayer->GetCaptainDataByTrainID(train->GetInBagID());
    const bool running = train->IsRunning();

    // The background: a strip moving with the speed while running, else the
    // still platform.
    if (running) {
        TscAni* strip = TscAni::create("train_list_bg.jpg");
        // The speed is capped at 100, where the strip moves at 75. Below that the strip slows less
        // than the train: at 65 the factor is 1 - 35 / 350 = 0.9, giving 67.5, and at 0 it still
        // moves at about 53.6.
        const double speed = std::min(train->GetTrainSpeed(), 100.0);
        strip->SetSpeed(static_cast<float>(75.0 * (1.0 + (speed - 100.0) / 350.0)));
        // Stretches the strip to a width of 262: a picture 131 wide gets a scale of 2. A width of
        // 0 counts as 262, and the max keeps the divisor at 1 or more.
        strip->setScaleX(262.f / std::max(1.f, strip->getContentSize().width > 0 ? strip->getContentSize().width : 262.f));
        strip->setPosition(-131.f, -30.f);
        addChild(strip, 0);
    } else if (engine::Sprite* still = engine::Sprite::createWithSpriteFrameName("trainlist_stay_bg.png")) {
        still->setPosition(0.f, 12.f);
        addChild(still, 0);
    }

    std::vector<engine::MenuItem*> items;
    MyButton* card = MyButton::create("trainshopcard_garage.png", "trainshopcard_garage.png", this,
                                      engine::handler(&TrainListCellRenderer::OnClickThis));
    card->setName("train cell " + std::to_string(train->GetInBagID()));
    items.push_back(card);
    const bool idle = flag == TrainListFlag_Idle;
    MyButton* change = MyButton::CICRect(this, engine::handler(&TrainListCellRenderer::OnClickChangePlace), "更换车库", 26);
    change->setScale(0.6f);
    // An idle-run card has three buttons in its bottom row, so this one moves to the left end.
    change->setPosition(idle ? -85.f : 85.f, -50.f);
    // A running train cannot change garage. A stopped one can, except on an ordinary card in
    // compose or strengthen mode; an idle-run card ignores the mode.
    change->setVisible(!running && !(idle ? false : InComposeMode(m_pList)));
    items.push_back(change);
    if (idle) {
        MyButton* info = MyButton::CIARect(this, engine::handler(&TrainListCellRenderer::OnClickInfo), "车辆信息", 26);
        info->setScale(0.6f);
        info->setPosition(0.f, -50.f);
        items.push_back(info);
        MyButton* start = MyButton::CIDRect(this, engine::handler(&TrainListCellRenderer::OnClickGjStart), "挂机发车", 26);
        start->setScale(0.6f);
        start->setPosition(85.f, -50.f);
        start->setVisible(!running);
        items.push_back(start);
    }
    if (captain != nullptr) {
        const bool sends = !captain->getCwe().empty();
        MyButton* driver = MyButton::create(sends ? "restart_up.png" : "sold_up.png", sends ? "restart_down.png" : "sold_down.png",
                                            this, engine::handler(&TrainListCellRenderer::OnClickCaptain));
        driver->SetText("司机", FN_HEITI, 23, 0);
        driver->setPosition(110.f, 30.f);
        items.push_back(driver);
    }
    MyMenu* menu = MyMenu::createWithArray(items);
    menu->setPosition(0.f, 0.f);
    addChild(menu, 1);
    // The driver button above the picture and texts.
    if (captain != nullptr) menu->setZOrder(6);

    if (row != nullptr) {
        engine::Node* pic = CardChrome::TrainIcon(this, row->TrainTypeID, 0.f, 12.f, engine::Size(258.f, 78.f));
        if (pic != nullptr) pic->setZOrder(2);
    }

    char text[160];
    // The top line: an idle-run card names its station whether it runs or
    // not; a normal card counts down to the arrival while it runs.
    if (idle) {
        std::snprintf(text, sizeof text, "停靠站：%s", StationName(e->GetSrcStationID()).c_str());
        PlaceLabel(this, text, engine::Vec2(-40.f, 52.f), kLabelLook.Sized(16.f));
    } else if (running) {
        MyLabelTTF* clock = PlaceLabel(this, "00:00", engine::Vec2(-90.f, 52.f), kLabelLook.Sized(18.f));
        // The countdown needs both the label and the arrival time before m_bCounting lets update
        // run it.
        arrivalCountdown.init(1.f, SafeNum::ToTime(e->GetArriveTm()), clock);
        m_bCounting = true;
    }
    if (idle) {
        if (running) {
            std::snprintf(text, sizeof text, "%s<-->%s", StationName(e->GetSrcStationID()).c_str(),
                          StationName(e->GetGjStationId()).c_str());
            PlaceLabel(this, text, engine::Vec2(-20.f, 32.f), kLabelLook.Sized(16.f));
        } else {
            std::map<int, WayPointData>* routes = g_pGamePlayer != nullptr ? g_pGamePlayer->GetMapSaveWp() : nullptr;
            PlaceLabel(this, TrainListUI::IdleRouteText(train, routes), engine::Vec2(-20.f, 32.f),
                       kLabelLook.Sized(16.f));
        }
        // Idle-run cards end here: power, levels and name are for ordinary cards, and the buttons
        // take the place of the name.
        return;
    }
    if (running) std::snprintf(text, sizeof text, "目的地:%s", StationName(e->GetDestStationID()).c_str());
    else std::snprintf(text, sizeof text, "停靠站:%s", StationName(e->GetSrcStationID()).c_str());
    PlaceLabel(this, text, engine::Vec2(-40.f, 32.f), kLabelLook.Sized(16.f));

    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("trainlist_power_icon.png")) {
        icon->setPosition(70.f, 52.f);
        addChild(icon, 4);
    }
    std::snprintf(text, sizeof text, "%d", static_cast<int>(e->GetTrainPower()));
    PlaceLabel(this, text, engine::Vec2(100.f, 52.f), kLabelLook.Sized(16.f).Color(engine::Color3B(0, 255, 255)));
    CardChrome::GroupLevel(this, e->GetGroupNum(), -90.f, -20.f);
    if (row != nullptr && row->MaxCarriage > 0) std::snprintf(text, sizeof text, "%d级车厢", static_cast<int>(e->GetCarriageNum()));
    else std::snprintf(text, sizeof text, "无法合成车厢");
    PlaceLabel(this, text, engine::Vec2(0.f, -20.f), kLabelLook.Sized(15.f));
    // The train's own name comes first, then the name of its type, and an empty text when the type
    // has no row either.
    std::snprintf(text, sizeof text, "火车名:%s",
                  !e->GetTrainName().empty() ? e->GetTrainName().c_str() : (row != nullptr ? row->Name.c_str() : ""));
    PlaceLabel(this, text, engine::Vec2(-40.f, -50.f), kLabelLook.Sized(15.f));
}

// ---- taps ----------------------------------------------------------------------

void TrainListCellRenderer::OnClickThis(engine::Ref* /*sender*/) {
    if (flag == TrainListFlag_Idle) return;
    SoundFactory::OnBtnClick();
    MainPanel* root = UiRoot();
    GamePlayer* player = g_pGamePlayer;
    // In a special mode the tap must not fall through to the ordinary actions below. It picks an
    // ordinary train in compose or strengthen mode and does nothing otherwise.
    if (m_pList != nullptr && m_pList->getOpenType() != TrainListOpenType_Unknow) {
        if (!InComposeMode(m_pList) || flag != TrainListFlag_Normal || train == nullptr || root == nullptr) return;
        // Copied before the list is told to hide, so the steps after that need nothing from this
        // card.
        const short id = static_cast<short>(train->GetInBagID());
        root->OnHideTrainList();
        // This call reaches a panel that already exists; the one after the show call also reaches
        // a panel that is created by showing it.
        if (CaptainGaragePanel* garage = root->GetCaptainGaragePanel()) garage->setSelectTrainID1(id);
        root->OnShowCaptainGaragePanel(true);
        if (CaptainGaragePanel* garage = root->GetCaptainGaragePanel()) garage->setSelectTrainID1(id);
        return;
    }
    if (player == nullptr) return;
    switch (flag) {
        case TrainListFlag_Normal:
            if (train == nullptr) return;
            player->ClickTrain(train);
            if (player->GetGuide() != nullptr) player->GetGuide()->TryDoGuide(GuideOp_TrainIcon);
            break;
        case TrainListFlag_EmptySlot: {
            if (root != nullptr) root->OnHideTrainList();
            SceneStation* station = screens::StationView();
            if (station == nullptr || !station->isVisible()) player->ClickStation(nullptr);
            player->ReqMarketList(REQ_TYPE_NORMAL);
            break;
        }
        // The slot for sale and a blank card both end here. The price is worked out anew for the
        // question, and nothing is requested until DoBuyGarage runs.
        default: {
            char text[160];
            std::snprintf(text, sizeof text, "开启新的机车库将消耗[%lld]金，确实要开启么?",
                          static_cast<long long>(Func::GetNewGarageGold()));
            ConfirmStep::Ask(this, text, &TrainListCellRenderer::DoBuyGarage);
            break;
        }
    }
}

void TrainListCellRenderer::DoBuyGarage(engine::Ref* /*box*/) {
    if (g_pGamePlayer != nullptr) g_pGamePlayer->ReqGrarageUpgradeReq(0);
}

void TrainListCellRenderer::OnClickCaptain(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    MainPanel* root = UiRoot();
    if (root == nullptr || captain == nullptr) return;
    // A captain without its element is passed on as id 0.
    const int id = captain->getIle() != nullptr ? captain->getIle()->GetInBagID() : 0;
    root->OnShowCaptainSkillPanel();
    if (CaptainSkillPanel* skill = root->GetCaptainSkillPanel()) skill->SetCaptainID(id);
}

void TrainListCellRenderer::OnClickChangePlace(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (train == nullptr || train->GetTrainElement() == nullptr) return;
    char text[200];
    // Names the garage the train would go to, hence the opposite of the one this card belongs to.
    std::snprintf(text, sizeof text, "是否要把“%s”放入%s", train->GetTrainElement()->GetTrainName().c_str(),
                  flag == TrainListFlag_Idle ? "普通车库" : "挂机车库");
    ConfirmStep::Ask(this, text, &TrainListCellRenderer::DoChangePlace);
}

void TrainListCellRenderer::DoChangePlace(engine::Ref* /*box*/) {
    // Checked again because the answer comes later than the tap, and SetData may have cleared the
    // train by then.
    if (train == nullptr || g_pGamePlayer == nullptr) return;
    // The second argument is the target place, in the numbering TrainListUI filters by: 0 for the
    // ordinary garage, 1 for the idle-run one. An idle-run card therefore sends 0.
    g_pGamePlayer->reqPutTrainPlace(train->GetInBagID(), flag == TrainListFlag_Idle ? 0 : 1);
}

void TrainListCellRenderer::OnClickInfo(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (train != nullptr && UiRoot() != nullptr)
        UiRoot()->OnShowGjTrainInfoPanel(static_cast<short>(train->GetInBagID()));
}

void TrainListCellRenderer::OnClickGjStart(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (train == nullptr || g_pGamePlayer == nullptr) return;
    g_pGamePlayer->WillStartTrainGuaJi(train);
    if (UiRoot() != nullptr) UiRoot()->OnHideTrainList();
}
