/*
 * Filters the player's achievement bonuses by five on/off switches and shows the survivors as a
 * sorted, paged list. A click flips a box, copies its state to the matching static switch and
 * calls Fresh, which runs every bonus through Passes, sorts the result and hands it to the list.
 * The static switches are the lasting state; the boxes only mirror them and are reloaded at each
 * onShow. Build has to run before anything is shown, so both onEnter and onShow call it when the
 * list is still null.
 */
#include "ui/shop/AchieveEffPanel.h"

#include <algorithm>

#include "app/Globals.h"
#include "app/Main.h"
#include "data/AchieveData.h"
#include "data/GamePlayer.h"
#include "ui/MainPanel.h"
#include "ui/common/PageBar.h"
#include "ui/common/ScreenFrame.h"
#include "ui/shop/AchieveEffCellRenderer.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

int AchieveEffPanel::m_selectXingHao = 1;
int AchieveEffPanel::m_selectCountry0 = 1;
int AchieveEffPanel::m_selectCountry1 = 1;
int AchieveEffPanel::m_selectCountry2 = 1;
int AchieveEffPanel::m_selectCountry3 = 1;

namespace {
const char* const kCaptions[5] = {"型号加成", "全国籍加成", "中国加成", "日韩加成", "欧美加成"};
// Index k means the same switch here, in the captions, in the boxes and in Build's handlers and
// places, so a reordering must be made in all of them.
int* const kSwitches[5] = {&AchieveEffPanel::m_selectXingHao, &AchieveEffPanel::m_selectCountry0,
                           &AchieveEffPanel::m_selectCountry1, &AchieveEffPanel::m_selectCountry2,
                           &AchieveEffPanel::m_selectCountry3};
}  // namespace

void AchieveEffPanel::ResetFilters() {
    for (int* s : kSwitches) *s = 1;
}

// Ids 4 to 11 depend on the model switch alone and ignore the type. Ids up to 3 follow the first
// country switch whatever their type, while ids from 12 up are split by type 0 to 3. For example,
// id 12 with type 2 passes only through m_selectCountry2, and id 12 with type 4 passes through
// none.
bool AchieveEffPanel::Passes(int effId, int type) {
    if (m_selectXingHao == 1 && effId >= 4 && effId <= 11) return true;
    if (m_selectCountry0 == 1 && (effId <= 3 || (effId > 11 && type == 0))) return true;
    if (effId > 11) {
        if (m_selectCountry1 == 1 && type == 1) return true;
        if (m_selectCountry2 == 1 && type == 2) return true;
        if (m_selectCountry3 == 1 && type == 3) return true;
    }
    return false;
}

AchieveEffPanel* AchieveEffPanel::create() { return engine::createObject<AchieveEffPanel>(); }

AchieveEffPanel::~AchieveEffPanel() = default;

bool AchieveEffPanel::init() {
    if (!FlyPanel::init()) return false;
    setName("AchieveEffPanel");
    return true;
}

void AchieveEffPanel::onEnter() {
    FlyPanel::onEnter();
    if (m_pList == nullptr) Build();
}

void AchieveEffPanel::Build() {
    ScreenFrame* frame = ScreenFrame::create("成就加成", engine::Vec2(890.f, 560.f));
    frame->SetOnClose(this, &AchieveEffPanel::OnClickClose);
    addChild(frame, -1);
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 5);
    using H = AchieveEffPanel;
    void (H::*handlers[5])(engine::Ref*) = {&H::OnClickXingHao, &H::OnClickCountry0, &H::OnClickCountry1,
                                            &H::OnClickCountry2, &H::OnClickCountry3};
    const engine::Vec2 places[5] = {{200.f, 480.f}, {370.f, 480.f}, {540.f, 480.f}, {200.f, 445.f}, {370.f, 445.f}};
    for (int k = 0; k < 5; ++k) {
        m_aBoxes[k].BuildFrames(menu, "set_up_fuxuan_frame.png", "set_up_fuxuan.png", places[k], this, handlers[k], 1);
        MyLabelTTF* caption = MyLabelTTF::create(kCaptions[k], FN_HAIBAO, 18);
        caption->SetColor(engine::Color3B(0, 0, 0));
        caption->setPosition(places[k].x + 70.f, places[k].y);
        addChild(caption, 5);
    }
    // The bar comes first because the list needs its two arrow buttons; the bar is then bound to
    // the finished list.
    m_pBar = PageBar::create(2, engine::Vec2(161.f, 250.f), engine::Vec2(800.f, 250.f), engine::Vec2(480.f, 70.f));
    addChild(m_pBar, 5);
    m_pList = MyPageList::Create(16, 1, engine::Size(540.f, 20.f), this, true, m_pBar->GetPre(), m_pBar->GetNext());
    m_pList->setAnchorPoint(engine::Vec2(0.5f, 0.5f));  // centred on its place
    m_pList->setPosition(480.f, 250.f);
    addChild(m_pList, 4);
    m_pBar->Bind(m_pList);
    m_pBar->SetClickSound(true);
    Func::AdjustPos(this, true);
}

void AchieveEffPanel::onShow() {
    if (m_pList == nullptr) Build();
    // Showing an already visible panel skips the flight but still reloads the boxes and the list.
    if (!IsShow()) {
        SetShow(true);
        FlyIn(1, kSideLeft);
    }
    for (int k = 0; k < 5; ++k) m_aBoxes[k].SetIndex(*kSwitches[k]);
    Fresh();
}

void AchieveEffPanel::onHide() {
    SetShow(false);
    FlyOut(1, kSideRight);
}

void AchieveEffPanel::Fresh() {
    if (m_pList == nullptr) return;
    m_vShown.clear();
    const AchieveData::EffMap* map =
        g_pGamePlayer != nullptr ? g_pGamePlayer->getAchieveData()->getAchieveEffMap() : nullptr;
    if (map != nullptr) {
        for (const auto& entry : *map) {
            // The vector keeps addresses inside the player's map, not copies, so they are good
            // only while those entries exist. The cast drops const because the list takes plain
            // void pointers.
            auto* e = const_cast<CGAchieveEffListElement*>(&entry.second);
            if (Passes(static_cast<unsigned char>(e->GetEffId()), e->GetType())) m_vShown.push_back(e);
        }
    }
    // Orders by id, then by type: (3,1), (12,0), (12,2). Comparing as unsigned puts id 200 after
    // 12 even where it is held in a signed char.
    std::stable_sort(m_vShown.begin(), m_vShown.end(), [](CGAchieveEffListElement* a, CGAchieveEffListElement* b) {
        const int ea = static_cast<unsigned char>(a->GetEffId());
        const int eb = static_cast<unsigned char>(b->GetEffId());
        return ea != eb ? ea < eb : a->GetType() < b->GetType();
    });
    m_pList->SetData(std::vector<void*>(m_vShown.begin(), m_vShown.end()));
    m_pBar->Refresh();
}

void AchieveEffPanel::OnSwitch(int k, engine::Ref* sender) {
    // A null sender leaves the box as it is and only reapplies it. The static must be written
    // before Fresh, since Passes reads the statics and not the boxes.
    if (sender != nullptr) m_aBoxes[k].Flip();
    *kSwitches[k] = m_aBoxes[k].GetIndex();
    Fresh();
    SoundFactory::OnTab();
}

void AchieveEffPanel::OnClickXingHao(engine::Ref* s) { OnSwitch(0, s); }
void AchieveEffPanel::OnClickCountry0(engine::Ref* s) { OnSwitch(1, s); }
void AchieveEffPanel::OnClickCountry1(engine::Ref* s) { OnSwitch(2, s); }
void AchieveEffPanel::OnClickCountry2(engine::Ref* s) { OnSwitch(3, s); }
void AchieveEffPanel::OnClickCountry3(engine::Ref* s) { OnSwitch(4, s); }

void AchieveEffPanel::OnClickClose(engine::Ref* /*sender*/) {
    MainPanel* root = UiRoot();
    // Closing goes through the main panel instead of calling onHide here; without a main panel the
    // click does nothing.
    if (root != nullptr) root->OnHideAchieveEffPanel();
}

ICellRenderer* AchieveEffPanel::Create() { return AchieveEffCellRenderer::create(); }
