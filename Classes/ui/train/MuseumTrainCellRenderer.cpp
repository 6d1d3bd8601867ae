/*
 * Draws one stand of a hall and lets the player open it or put a train in. SetData takes the
 * hall's current and openable stand ids from the hall panel and the number of trains from the
 * player, and StateOf turns them into lock, buttons and progress text. A click first asks through
 * ConfirmStep; the request goes out from the Do methods once the player has answered.
 */
#include "ui/train/MuseumTrainCellRenderer.h"

#include <cstdio>

#include "app/Globals.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/CardChrome.h"
#include "ui/common/ConfirmStep.h"
#include "ui/train/MuseumTrainPanel.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

using C = MuseumTrainCellRenderer;

// Two ints of up to 11 characters, the slash and the end mark take 24 bytes, so the buffer of 32
// holds any pair.
std::string Progress(int have, int need) {
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", have, need);
    return text;
}

MuseumTrainPanel* Hall() {
    MainPanel* root = UiRoot();
    return root != nullptr ? root->GetMuseuTrainPanel() : nullptr;
}

}  // namespace

// Stand ids grow in the order of opening, so comparing them tells done from locked. With open
// 101003, cur 101002 and need 5, stand 101002 shows 5/5, 101003 is locked with the open button,
// and 101004 is locked at 0/5. With open -1, cur 101002 and num 2, stand 101002 shows 2/5 and the
// put button, and 101001 shows 5/5.
C::State_t MuseumTrainCellRenderer::StateOf(int id, int need, int open, int cur, int num) {
    State_t s;
    if (open >= 0) {
        // Tested before the comparison with cur: the openable stand usually lies above cur and
        // would otherwise be locked without its button.
        if (id == open) {
            s.lock = s.open = true;
            s.progress = Progress(0, need);
        } else if (id > cur) {
            s.lock = true;
            s.progress = Progress(0, need);
        } else {
            s.progress = Progress(need, need);
        }
    } else if (id == cur) {
        s.put = true;
        s.progress = Progress(num, need);
    } else if (id > cur) {
        s.lock = true;
        s.progress = Progress(0, need);
    } else {
        s.progress = Progress(need, need);
    }
    return s;
}

// Reads the star level from the two digits above the last three, and the stand number from the
// last three. For 102003 that is 2 * 3 = 6 units, so 60,000,000 gold or 600 points.
long long MuseumTrainCellRenderer::OpenUnits(int id) {
    return static_cast<long long>((id / 1000) % 100) * (id % 1000);
}

void MuseumTrainCellRenderer::SetData(int index, void* item) {
    (void)index;
    m_pStand = static_cast<StaticMuseumTraintBean*>(item);
    // Cleared before the empty case returns, so the getters don't hand out parts of the card shown
    // before.
    m_pOpen = m_pPut = nullptr;
    m_pLock = nullptr;
    m_pProgress = nullptr;
    CardChrome::Begin(this);
    if (m_pStand == nullptr) {
        CardChrome::Empty(this);
        return;
    }
    CardChrome::Background(this);
    const StaticTrainBean* train = StaticMgr::GetTrain(m_pStand->TrainTypeID);
    CardChrome::TrainIcon(this, m_pStand->TrainTypeID, 0.f, -5.f);
    MyLabelTTF* name = MyLabelTTF::createL(train != nullptr ? train->Name.c_str() : "", FN_HEITI, 18,
                                           engine::Size(255.f, 20.f), 0, 1);
    name->SetColor(engine::Color3B(0, 0, 0));
    name->setPosition(0.f, 58.f);
    addChild(name, 5);

    MuseumTrainPanel* hall = Hall();
    // Stays 0 when the player has no entry for this hall.
    int num = 0;
    if (hall != nullptr && hall->GetEnterType() != nullptr && g_pGamePlayer != nullptr) {
        const auto& halls = g_pGamePlayer->GetMuseumElementMap();
        auto it = halls.find(hall->GetEnterType()->HallID);
        if (it != halls.end() && it->second != nullptr) num = it->second->GetNum();
    }
    // Without a hall panel both ids are -1, and a stand with a positive id comes out locked at
    // 0/need.
    const State_t s = StateOf(m_pStand->SlotID, m_pStand->Count, hall != nullptr ? hall->GetCanOpenMsoid() : -1,
                              hall != nullptr ? hall->GetCurMsoid() : -1, num);

    engine::Sprite* lock = engine::Sprite::createWithSpriteFrameName("museum_train_lock.png");
    // A plain node replaces a missing lock picture, so m_pLock is non-null for a filled card.
    m_pLock = lock != nullptr ? static_cast<engine::Node*>(lock) : engine::Node::create();
    m_pLock->setPosition(0.f, -5.f);
    m_pLock->setVisible(s.lock);
    addChild(m_pLock, 8);

    m_pProgress = MyLabelTTF::create("0/1", FN_HEITI, 18);
    m_pProgress->SetColor(engine::Color3B(0, 0, 0));
    m_pProgress->SetString(s.progress.c_str());
    m_pProgress->setPosition(-90.f, -55.f);
    addChild(m_pProgress, 9);

    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 10);
    m_pOpen = MyButton::create("a_goumai_up.png", "a_goumai_down.png", this, engine::handler(&C::OnClickOpen));
    m_pPut = MyButton::create("sold_up.png", "sold_down.png", this, engine::handler(&C::OnClickPut));
    // Both buttons share one place. StateOf sets at most one of open and put, so they don't cover
    // each other.
    const struct {
        MyButton* button;
        const char* caption;
        bool shown;
    } buttons[] = {{m_pOpen, "开槽", s.open}, {m_pPut, "放入", s.put}};
    for (const auto& b : buttons) {
        if (b.button == nullptr) continue;
        b.button->SetText(b.caption, FN_HAIBAO, 20, 2);
        b.button->setPosition(80.f, -50.f);
        b.button->setVisible(b.shown);
        menu->addChild(b.button);
    }
}

void MuseumTrainCellRenderer::OnClickOpen(engine::Ref* /*sender*/) {
    if (m_pStand == nullptr) return;
    SoundFactory::OnBtnClick();
    // The price is counted in long long: the largest unit count, 99 * 999 = 98,901, gives
    // 989,010,000,000 gold, too much for 32 bits.
    const long long k = OpenUnits(m_pStand->SlotID);
    char text[160];
    std::snprintf(text, sizeof text, "你是否花费：%lld金币\n或者花费：%lld点卷开启此展位。", 10000000LL * k, 100LL * k);
    ConfirmStep::Ask(this, text, &C::DoOpenGold, "金币开启", "点券开启", &C::DoOpenToken);
}

// The second argument picks the payment, 0 for gold and 1 for points. The stand is tested again
// because the answer comes later than the click.
void MuseumTrainCellRenderer::DoOpenGold(engine::Ref* /*sender*/) {
    if (m_pStand != nullptr && g_pGamePlayer != nullptr) g_pGamePlayer->ReqMuseumOpen(m_pStand->SlotID, 0);
}

void MuseumTrainCellRenderer::DoOpenToken(engine::Ref* /*sender*/) {
    if (m_pStand != nullptr && g_pGamePlayer != nullptr) g_pGamePlayer->ReqMuseumOpen(m_pStand->SlotID, 1);
}

void MuseumTrainCellRenderer::OnClickPut(engine::Ref* /*sender*/) {
    if (m_pStand == nullptr) return;
    SoundFactory::OnBtnClick();
    ConfirmStep::Ask(this, "是否要将1个机车材料放入仓库", &C::DoPut0);
}

// Sits between the question and the request: ConfirmStep::Guarded receives DoPut as the step to go
// on with.
void MuseumTrainCellRenderer::DoPut0(engine::Ref* /*sender*/) { ConfirmStep::Guarded(this, &C::DoPut); }

void MuseumTrainCellRenderer::DoPut(engine::Ref* /*sender*/) {
    if (m_pStand != nullptr && g_pGamePlayer != nullptr) g_pGamePlayer->ReqMuseumPut(m_pStand->SlotID);
}
