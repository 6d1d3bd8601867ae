/*
 * Fills one card from a TopListData, whose flag tells which of two bean types hides behind its
 * untyped data pointer. SetData throws the old card away, builds picture, name and button again
 * and keeps the item. A later click reads the same item and flag, then either opens the hall's
 * panel or asks the player object for the room's achievements.
 */
#include "ui/train/MuseumCellRenderer.h"

#include <string>

#include "app/Globals.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "data/TopListData.h"
#include "sprites/Sprite.h"
#include "static/StaticBeans.h"
#include "ui/MainPanel.h"
#include "ui/common/CardChrome.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"

void MuseumCellRenderer::SetData(int index, void* item) {
    (void)index;
    m_pItem = static_cast<TopListData*>(item);
    // The old button goes with the children, so its pointer is dropped too; a card without data
    // returns below with no button.
    m_pEnter = nullptr;
    removeAllChildren();
    if (m_pItem == nullptr || m_pItem->GetData() == nullptr) return;
    std::string picture, name;
    // The cast must match the flag set when the row was made: reading a room as a hall would
    // misread its fields. Whatever isn't a hall is taken as a room.
    if (m_pItem->GetFlag() == TLDFLAG_MUSEUM) {
        const auto* hall = static_cast<StaticMuseumClientBean*>(m_pItem->GetData());
        picture = hall->Text;
        name = hall->Name;
    } else {
        const auto* room = static_cast<StaticAchieveRoomBean*>(m_pItem->GetData());
        picture = room->Text2;
        name = room->Text1;
    }
    // A hall without a picture shows only its button; a room always has
    // its name.
    const bool hall = m_pItem->GetFlag() == TLDFLAG_MUSEUM;
    if (!picture.empty()) {
        if (engine::Sprite* pic = engine::Sprite::createWithSpriteFrameName(picture.c_str())) addChild(pic, 0);
    }
    if (!picture.empty() || !hall) {
        MyLabelTTF* label = MyLabelTTF::createL(name.c_str(), FN_HEITI, 20, engine::Size(180.f, 30.f), 0, 1);
        label->SetColor(engine::Color3B(0, 0, 0));
        label->setPosition(-30.f, -52.f);
        addChild(label, 5);
    }
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 10);
    m_pEnter = MyButton::create("sold_up.png", "sold_down.png", this, engine::handler(&MuseumCellRenderer::OnClickEnter));
    if (m_pEnter != nullptr) {
        m_pEnter->SetText("进入", FN_HAIBAO, 20, 2);
        m_pEnter->setPosition(85.f, -50.f);
        menu->addChild(m_pEnter);
    }
}

void MuseumCellRenderer::OnClickEnter(engine::Ref* /*sender*/) {
    if (m_pItem == nullptr || m_pItem->GetData() == nullptr) return;
    SoundFactory::OnBtnClick();
    if (m_pItem->GetFlag() == TLDFLAG_MUSEUM) {
        if (MainPanel* root = UiRoot())
            root->OnShowMuseumTrainPanel(static_cast<StaticMuseumClientBean*>(m_pItem->GetData()));
    } else if (g_pGamePlayer != nullptr) {
        const auto* room = static_cast<StaticAchieveRoomBean*>(m_pItem->GetData());
        // The request takes the room id as one byte, so ids have to stay within 0 to 255.
        g_pGamePlayer->reqAchieveInfo(static_cast<unsigned char>(room->RoomID), true);
    }
}
