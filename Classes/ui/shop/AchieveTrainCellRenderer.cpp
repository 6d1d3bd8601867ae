/*
 * Builds a train card from a list item whose flag decides how its untyped data is read. For the
 * player's own card the data is a static row, and level and follow state are looked up in the
 * player's achievement map; for a friend's card the level comes from the element itself. SetData
 * rebuilds the whole card, and the click handlers later use the type, level and mode it stored.
 */
#include "ui/shop/AchieveTrainCellRenderer.h"

#include "app/Globals.h"
#include "app/Main.h"
#include "data/AchieveData.h"
#include "data/GamePlayer.h"
#include "data/TopListData.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/CardChrome.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

AchieveTrainCellRenderer* AchieveTrainCellRenderer::create() {
    return engine::createObject<AchieveTrainCellRenderer>();
}

void AchieveTrainCellRenderer::SetData(int /*index*/, void* item) {
    removeAllChildren();
    // The buttons were children and have just been removed, so the old pointers must not be kept;
    // on a friend's card they stay null.
    m_pFollow = nullptr;
    m_pUnfollow = nullptr;
    m_iTrainType = -1;
    m_iLevel = 0;
    m_iStars = 0;
    m_bFollowed = false;
    // Drawn before the null check, so an empty slot still shows a card background.
    CardChrome::Background(this);
    auto* data = static_cast<TopListData*>(item);
    if (data == nullptr || data->GetData() == nullptr) return;
    // Any flag other than the own one is read as a friend's element, so a new kind of item needs
    // its own branch here.
    m_bOwn = data->GetFlag() == TLDFLAG_ACHIEVE_TRAIN;
    if (m_bOwn) {
        m_iTrainType = static_cast<StaticAchieveBean*>(data->GetData())->Series;
        const AchieveData::AchieveMap* map =
            g_pGamePlayer != nullptr ? g_pGamePlayer->getAchieveData()->getAchieveMap() : nullptr;
        if (map != nullptr) {
            auto it = map->find(m_iTrainType);
            // A type missing from the map keeps the defaults set above: level 0, no stars, not
            // followed.
            if (it != map->end()) {
                m_iLevel = static_cast<unsigned char>(it->second.GetLv());
                m_bFollowed = it->second.GetIsAttention() == 1;
            }
        }
    } else {
        auto* e = static_cast<CGPlayerAchieveListElement*>(data->GetData());
        // The unsigned casts keep large type ids and levels from turning negative.
        m_iTrainType = static_cast<unsigned short>(e->GetTrainTypeID());
        m_iLevel = static_cast<unsigned char>(e->GetLv());
    }

    engine::Node* layer = engine::Node::create();
    addChild(layer, 3);
    StaticTrainBean* train = StaticMgr::GetTrain(m_iTrainType);
    MyLabelTTF* name = MyLabelTTF::create(train != nullptr ? train->Name.c_str() : "未知", FN_HEITI, 18);
    name->SetColor(engine::Color3B(0, 0, 0));
    name->SetStoke(engine::Color3B(0, 0, 0), 1, 255);
    name->setPosition(0.f, 55.f);
    layer->addChild(name);
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    layer->addChild(menu);
    if (MyButton* up = MyButton::CIBRect(this, engine::handler(&AchieveTrainCellRenderer::OnClickUpgrade), "成就属性", 24)) {
        up->setScale(0.6f);
        up->setPosition(95.f, 55.f);
        menu->addChild(up);
    }
    if (m_bOwn) {
        // Both buttons share one place and one handler; visibility picks the one that fits the
        // current state.
        m_pUnfollow = MyButton::CICRect(this, engine::handler(&AchieveTrainCellRenderer::OnClickAttention), "取消关注", 20);
        m_pFollow = MyButton::CIARect(this, engine::handler(&AchieveTrainCellRenderer::OnClickAttention), "关注", 20);
        for (MyButton* b : {m_pUnfollow, m_pFollow}) {
            b->setScale(0.6f);
            b->setPosition(-95.f, 55.f);
            menu->addChild(b);
        }
        m_pUnfollow->setVisible(m_bFollowed);
        m_pFollow->setVisible(!m_bFollowed);
        if (engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName(m_bFollowed ? "shoucang_1.png"
                                                                                          : "shoucang_2.png")) {
            mark->setPosition(-120.f, 20.f);
            layer->addChild(mark);
        }
    }
    CardChrome::TrainIcon(this, m_iTrainType, 0.f, -5.f);
    m_iStars = m_iLevel;
    // Centres the row on x 0 with a spacing of 23. Three stars start at -23 and stand at -23, 0
    // and 23; four start at -34.5. With level 0 the loop below adds nothing.
    const float first = -(m_iStars - 1) * 23.f / 2.f;
    for (int k = 0; k < m_iStars; ++k) {
        if (engine::Sprite* star = engine::Sprite::createWithSpriteFrameName("xing.png")) {
            star->setPosition(first + 23.f * k, -58.f);
            layer->addChild(star);
        }
    }
}

void AchieveTrainCellRenderer::OnClickAttention(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    // Only sends the request: the card's own follow state and buttons stay as they are until
    // SetData runs again. A card without a train has type -1 and sends nothing.
    if (g_pGamePlayer != nullptr && m_iTrainType >= 0) g_pGamePlayer->reqAchieveAttention(static_cast<short>(m_iTrainType));
}

void AchieveTrainCellRenderer::OnClickUpgrade(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    MainPanel* root = UiRoot();
    if (root == nullptr || m_iTrainType < 0) return;
    // The player's own card passes level 0 along with the own flag, while a friend's card has to
    // hand over the level it shows.
    if (m_bOwn) root->OnShowAchieveUpgradePanel(static_cast<short>(m_iTrainType), true, 0);
    else root->OnShowAchieveUpgradePanel(static_cast<short>(m_iTrainType), false, m_iLevel);
}
