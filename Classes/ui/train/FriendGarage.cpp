/*
 * Shows another player's trains as a strip that slides sideways, with a details box for the chosen
 * train and a top bar for the player's id, alias and avatar. ShowTrainListPlayer starts each
 * visit: it resets the strip, copies the lists from the player's record and selects the first
 * train. The arrows then move m_iIndex and the strip together. The avatar arrives separately
 * through OnPhileOk, so the id of the player being shown ties each reply to the right visit.
 */
#include "ui/train/FriendGarage.h"

#include <algorithm>
#include <cstdio>

#include "actions/IntervalActions.h"
#include "app/Globals.h"
#include "data/PHIManager.h"
#include "data/PlayerScreens.h"
#include "data/TrainData.h"
#include "scene/SceneTrain.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/common/LabelLook.h"
#include "ui/common/ScreenKit.h"
#include "util/Func.h"
#include "util/ScreenGlobals.h"
#include "util/SoundFactory.h"
#include "zel/control/AvatarLoader.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

// The picture of train i carries the tag 100 + i, which is how ShowTrainInfo finds it again.
const int kTrainTag = 100;

}  // namespace

// The manager was given this object as the callback target, so the registration must go before the
// object does.
FriendGarage::~FriendGarage() { DropHeadCallback(); }

bool FriendGarage::init() {
    if (!engine::Node::init()) return false;
    setName("FriendGarage");
    return true;
}

void FriendGarage::onEnter() {
    engine::Node::onEnter();
    Build();
}

void FriendGarage::Build() {
    // Both onEnter and ShowTrainListPlayer call this, in whichever order they come; the flag keeps
    // the second call from adding everything twice.
    if (m_bBuilt) return;
    m_bBuilt = true;
    const float top = SCR_H - 75.f;
    engine::Sprite* left = screenkit::Picture(this, "haoyou_dingbulan_1.png", engine::Vec2(0.f, top), 2);
    if (left != nullptr) left->setAnchorPoint(engine::Vec2(0.f, 0.f));
    if (engine::Sprite* mid = screenkit::Picture(this, "haoyou_dingbulan_3.png", engine::Vec2(SCR_W2, top), 1)) {
        mid->setAnchorPoint(engine::Vec2(0.5f, 0.f));
        const float w = mid->getContentSize().width;
        // The middle piece is stretched to the full screen width and lies at z 1, beneath the two
        // end pieces at z 2 that cover its edges. A zero width is skipped to avoid dividing by it.
        if (w > 0.f) mid->setScaleX(SCR_W / w);
    }
    engine::Sprite* right = screenkit::Picture(this, "haoyou_dingbulan_2.png", engine::Vec2(SCR_W, top), 2);
    if (right != nullptr) right->setAnchorPoint(engine::Vec2(1.f, 0.f));
    m_pNumber = PlaceBoxLabel(this, "000000", engine::Vec2(SCR_W - 360.f, top + 37.f), engine::Size(110.f, 22.f),
                              kText.Sized(22).Color(engine::Color3B(255, 255, 255)));
    m_pSummary = PlaceBoxLabel(this, "000000", engine::Vec2(SCR_W - 160.f, top + 37.f), engine::Size(300.f, 22.f),
                               kText.Sized(22).Color(engine::Color3B(255, 255, 255)));
    for (MyLabelTTF* l : {m_pNumber, m_pSummary}) l->setZOrder(3);
    // The strip holds the trains and their backdrop, so moving this one node scrolls them all. The
    // bar, the details and the buttons are its siblings and stay in place.
    m_pStrip = engine::Node::create();
    addChild(m_pStrip, 0);
    if (engine::Sprite* bg = screenkit::Picture(this, "friendbg1.jpg", engine::Vec2(SCR_W2, 70.f), 4))
        bg->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_pInfo = engine::Node::create();
    addChild(m_pInfo, 5);
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 6);
    if (MyButton* back = MyButton::create("btn_ico_return_up.png", "btn_ico_return_down.png", this,
                                          engine::handler(&FriendGarage::OnClickReturn))) {
        back->setPosition(SCR_W - 60.f, 60.f);
        menu->addChild(back);
    }
    m_pPre = MyButton::create("arrow1_up.png", "arrow1_down.png", this, engine::handler(&FriendGarage::OnClickPreTrain));
    // The same arrow picture serves both directions; this one is turned by 180 degrees.
    m_pNext = MyButton::create("arrow1_up.png", "arrow1_down.png", this, engine::handler(&FriendGarage::OnClickNextTrain));
    if (m_pPre != nullptr) {
        m_pPre->setPosition(40.f, SCR_H2);
        menu->addChild(m_pPre);
    }
    if (m_pNext != nullptr) {
        m_pNext->setRotation(180.f);
        m_pNext->setPosition(SCR_W - 40.f, SCR_H2);
        menu->addChild(m_pNext);
    }
    m_pAchieveBtn = MyButton::Fang3(this, engine::handler(&FriendGarage::OnClickAchieve), "成就", nullptr, 28);
    if (m_pAchieveBtn != nullptr) {
        m_pAchieveBtn->setPosition(60.f, 60.f);
        m_pAchieveBtn->setVisible(false);
        menu->addChild(m_pAchieveBtn);
    }
}

void FriendGarage::DropHeadCallback() {
    // A negative id means no player has been shown yet, so nothing was registered.
    if (m_iPlayerId >= 0 && g_pPHIManager != nullptr) g_pPHIManager->RemoveCb(m_iPlayerId, this);
}

void FriendGarage::ShowTrainListPlayer(int playerId) {
    // The labels and the strip used below must exist even when this is called before the node
    // enters the scene.
    Build();
    char text[96];
    std::snprintf(text, sizeof text, "%d", playerId);
    m_pNumber->SetString(text);
    if (m_pAlias != nullptr) m_pAlias->removeFromParent();
    m_pAlias = PlaceBoxLabel(this, "……", engine::Vec2(200.f, SCR_H - 37.f), engine::Size(220.f, 30.f),
                             kText.Sized(22).Color(engine::Color3B(255, 255, 255)));
    m_pAlias->setZOrder(3);
    if (m_pAvatar != nullptr) m_pAvatar->removeFromParent();
    m_pAvatar = AvatarLoader::create();
    m_pAvatar->Scale2(60.f, 60.f);
    m_pAvatar->setPosition(45.f, SCR_H - 37.f);
    // The loader is given the alias label, which reads "……" until then, so the label is made
    // before the avatar.
    m_pAvatar->SetAliasLabel(m_pAlias);
    addChild(m_pAvatar, 3);
    // The callback of the player shown before no longer applies.
    DropHeadCallback();
    // The id changes only after the drop above, which needs the old id to find its registration.
    // It is also set before the request, as OnPhileOk compares the reply with it.
    m_iPlayerId = playerId;
    if (g_pPHIManager != nullptr) g_pPHIManager->OptPhile(playerId, this, &FriendGarage::OnPhileOk);

    // A slide still running would go on shifting the strip after its position is reset.
    m_pStrip->stopAllActions();
    m_pStrip->removeAllChildren();
    const GamePlayer::PlayerGarage_t* record = g_pGamePlayer != nullptr ? g_pGamePlayer->GetPlayerData(playerId) : nullptr;
    // Without a record only the bar at the top has been renewed, and the avatar request is already
    // under way.
    if (record == nullptr) return;
    std::snprintf(text, sizeof text, "%d火车\t\t%d座火车站", static_cast<int>(record->trains.size()), record->stationNum);
    m_pSummary->SetString(text);
    m_iIndex = 0;
    m_pStrip->setPosition(0.f, 0.f);
    m_vTrains.clear();
    for (const auto& t : record->trains)
        if (t != nullptr) m_vTrains.push_back(t);
    FreshArrows();
    const int count = static_cast<int>(m_vTrains.size());
    // Enough backdrops are laid to cover the last train plus a spare. If the screen is 800 wide
    // and the trains with their first offset take 1000, 1800 / 800 gives 2, and one more makes 3.
    const int screens = SCR_W > 0.f ? static_cast<int>((SCR_W + count * m_fSpacing + m_fFirstX) / SCR_W) + 1 : 1;
    for (int i = 0; i < screens; ++i) {
        if (engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("friendbg.jpg")) {
            bg->setPosition(SCR_W2 + i * SCR_W, SCR_H2);
            m_pStrip->addChild(bg, 0);
        }
    }
    // Higher type ids come first and equal ones keep the record's order. The ids are compared as
    // unsigned, so one stored as a negative short ranks above the small ones. Sorting must come
    // before the pictures are made, because their place and tag follow the index in m_vTrains.
    std::stable_sort(m_vTrains.begin(), m_vTrains.end(), [](const auto& a, const auto& b) {
        return static_cast<unsigned short>(a->GetTrainTypeID()) > static_cast<unsigned short>(b->GetTrainTypeID());
    });
    for (int i = 0; i < count; ++i) {
        SceneTrain* train = SceneTrain::create(static_cast<unsigned short>(m_vTrains[i]->GetTrainTypeID()), "stop", 1);
        // A picture that cannot be made leaves a gap in the strip; the later trains keep their own
        // places and tags.
        if (train == nullptr) continue;
        train->setPosition(m_fFirstX + m_fSpacing * i, 200.f);
        train->setTag(kTrainTag + i);
        m_pStrip->addChild(train, 10);
    }
    if (count > 0) {
        m_pAchieveBtn->setVisible(true);
        ShowTrainInfo(0);
    } else {
        m_pAchieveBtn->setVisible(false);
        // A player without trains has nothing to describe, so details left from the previous visit
        // are removed.
        m_pInfo->removeAllChildren();
    }
    m_vAchieves.clear();
    for (const auto& a : record->achieves)
        if (a != nullptr) m_vAchieves.push_back(a);
}

std::vector<CGPlayerAchieveListElement*> FriendGarage::getAchieveVec() const {
    std::vector<CGPlayerAchieveListElement*> out;
    // The returned pointers are borrowed from m_vAchieves and hold only as long as the list keeps
    // those entries; another visit or SetAchieveVec replaces them.
    for (const auto& a : m_vAchieves) out.push_back(a.get());
    return out;
}

void FriendGarage::SetAchieveVec(const std::vector<CGPlayerAchieveListElement>& list) {
    m_vAchieves.clear();
    // Each element is copied, so the caller's list may go away afterwards.
    for (const CGPlayerAchieveListElement& a : list) m_vAchieves.push_back(std::make_shared<CGPlayerAchieveListElement>(a));
}

void FriendGarage::FreshArrows() {
    const int count = static_cast<int>(m_vTrains.size());
    if (m_pPre != nullptr) m_pPre->setEnabled(m_iIndex > 0);
    // With no trains count - 1 is -1, so index 0 fails the test and both arrows are disabled.
    if (m_pNext != nullptr) m_pNext->setEnabled(m_iIndex < count - 1);
}

void FriendGarage::ShowTrainInfo(int index) {
    if (index < 0 || index >= static_cast<int>(m_vTrains.size())) {
        m_pInfo->removeAllChildren();
        return;
    }
    for (int i = 0; i < static_cast<int>(m_vTrains.size()); ++i) {
        engine::Node* pic = m_pStrip->getChildByTag(kTrainTag + i);
        if (pic == nullptr) continue;
        const bool chosen = i == index;
        // The chosen train is fully opaque and drawn above its neighbours, which are at half
        // opacity. All pictures are gone through, so the one chosen before is dimmed again.
        if (auto* layer = dynamic_cast<engine::LayerRGBA*>(pic)) layer->setOpacity(chosen ? 255 : 128);
        pic->setZOrder(chosen ? 100 : 10);
    }
    m_pInfo->removeAllChildren();
    const CGPlayerTrainListElement& t = *m_vTrains[index];
    const int type = static_cast<unsigned short>(t.GetTrainTypeID());
    // Kept for OnClickAchieve, which opens the achievements of the type last shown here.
    m_iSelectedType = type;
    StaticTrainBean* row = StaticMgr::GetTrain(type);
    // One number carries two levels: 23 stands for group level 3, its last digit, and carriage
    // level 2, the rest.
    const int cg = static_cast<unsigned short>(t.GetCarriageAndGroup());
    // The type at level 1 of every attribute, not the visited player's upgrades.
    auto* element = new CGItemListElementTrain();
    element->SetTrainTypeID(static_cast<short>(type));
    element->SetRangeLevel(1);
    element->SetSpeedLevel(1);
    element->SetWeightLevel(1);
    element->SetPowerLevel(1);
    TrainData sample(nullptr, element);
    std::string country;
    if (row != nullptr) Func::getCountryStr(country, row->Country);
    char lines[11][64];
    std::snprintf(lines[0], 64, "%s", row != nullptr ? row->Name.c_str() : "");
    std::snprintf(lines[1], 64, "%d级车队", cg % 10);
    std::snprintf(lines[2], 64, "%d级车厢", cg / 10);
    std::snprintf(lines[3], 64, "%d级进化", static_cast<int>(t.GetJinhuaLv()));
    std::snprintf(lines[4], 64, "%d", row != nullptr ? row->Comfort : 0);
    std::snprintf(lines[5], 64, "%d客 %d货", row != nullptr ? Func::getPersionSit(row) : 0,
                  row != nullptr ? Func::getCargoSit(row) : 0);
    std::snprintf(lines[6], 64, "%s", country.c_str());
    std::snprintf(lines[7], 64, "%d", sample.GetTrainSpeedLv());
    std::snprintf(lines[8], 64, "%d", sample.GetTrainPowerLv());
    std::snprintf(lines[9], 64, "%d", sample.GetTrainRangeLv());
    std::snprintf(lines[10], 64, "%d", sample.GetTrainWeightLv());
    const char* captions[11] = {"", "", "", "", "舒适度：", "座位：", "国家：", "速度：", "电量：", "距离：", "重量："};
    for (int i = 0; i < 11; ++i) {
        const float x = SCR_W2 - 300.f + 200.f * (i / 4);
        const float y = 110.f - 26.f * (i % 4);
        PlaceBoxLabel(m_pInfo, (std::string(captions[i]) + lines[i]), engine::Vec2(x, y), engine::Size(190.f, 24.f),
                      kText.Sized(20).Color(engine::Color3B(255, 255, 255)));
    }
}

void FriendGarage::OnClickPreTrain(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (m_iIndex > 0) {
        --m_iIndex;
        // Index and strip move together by one spacing, which brings the chosen train to the place
        // where the first one started. Changing one without the other would highlight a train in
        // the wrong place.
        m_pStrip->runAction(engine::MoveBy::create(0.3f, engine::Vec2(m_fSpacing, 0.f)));
        ShowTrainInfo(m_iIndex);
    }
    FreshArrows();
}

void FriendGarage::OnClickNextTrain(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    // Adding 1 to the index instead of subtracting from the unsigned size keeps the test right for
    // an empty list.
    if (m_iIndex + 1 < static_cast<int>(m_vTrains.size())) {
        ++m_iIndex;
        m_pStrip->runAction(engine::MoveBy::create(0.3f, engine::Vec2(-m_fSpacing, 0.f)));
        ShowTrainInfo(m_iIndex);
    }
    FreshArrows();
}

void FriendGarage::OnClickAchieve(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (MainPanel* root = UiRoot()) root->OnShowAchieveTrainPanel(static_cast<unsigned char>(m_iSelectedType), false);
}

void FriendGarage::OnClickReturn(engine::Ref* /*sender*/) {
    SoundFactory::OnClose();
    if (MainPanel* root = UiRoot()) root->HidePlayerGarage();
}

void FriendGarage::OnPhileOk(engine::Node* /*node*/, void* data) {
    auto* phi = static_cast<PHIData*>(data);
    // The reply may lack its data, or come before any avatar exists; the picture is then left as
    // it is.
    if (phi == nullptr || m_pAvatar == nullptr || phi->GetPhile() == nullptr) return;
    // A late reply for a player shown earlier must not load its picture into the present visit.
    if (phi->GetPhile()->GetPlayerID() != m_iPlayerId) return;
    m_pAvatar->DoLoad(m_iPlayerId, *phi->GetMui());
}
