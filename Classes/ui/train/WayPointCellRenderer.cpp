/*
 * Draws one saved route as a list cell and handles its buttons. SetData rebuilds the cell for the
 * row it is given and asks the panel whether its train can run the route; the answer fixes which
 * start buttons are enabled until the next SetData. Saving and the manual and automatic starts go
 * to the panel with the route id, while the idle start is requested from the player object here.
 */
#include "ui/train/WayPointCellRenderer.h"

#include "sprites/Sprite.h"
#include "ui/common/LabelLook.h"
#include "ui/common/ScreenKit.h"
#include "zel/net/msg/CGMsgs.h"
#include <cstdio>

#include "data/GamePlayer.h"
#include "data/TrainData.h"
#include "data/WayPointData.h"
#include "static/StaticMgr.h"
#include "ui/train/WayPointPanel.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/PageItems.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

std::string StationName(int id) {
    StaticStationBean* row = StaticMgr::GetStation(id);
    return row != nullptr ? row->Name : std::string();
}

}  // namespace

bool WayPointCellRenderer::init(WayPointPanel* panel) {
    if (!ICellRenderer::init()) return false;
    m_pPanel = panel;
    return true;
}

// Gives -1 for a cell without a route, because 0 can be a real id: it is the one titled "自动路线1".
int WayPointCellRenderer::GetRouteId() const { return m_pRoute != nullptr ? m_pRoute->getWpid() : -1; }

void WayPointCellRenderer::SetData(int /*index*/, void* item) {
    // Done before the null check, so a cell that gets no route ends up blank and a reused one does
    // not stack new labels on old ones.
    removeAllChildren();
    m_pRoute = PageItems<WayPointData>::Of(item);
    if (m_pRoute == nullptr || m_pPanel == nullptr) return;
    screenkit::Picture(this, "gostartpanelBg.png", engine::Vec2(0.f, 0.f));
    char text[96];
    std::snprintf(text, sizeof text, "自动路线%d", m_pRoute->getWpid() + 1);
    PlaceBoxLabel(this, text, engine::Vec2(-150.f, 35.f), engine::Size(220.f, 30.f), kText.Sized(24));
    const std::vector<short>& stations = m_pRoute->getVec();
    // A route with fewer than two stations, or with 0 in second place, counts as not set, and both
    // ends read "无": {5, 0} does not show station 5.
    const bool named = stations.size() >= 2 && stations[1] >= 1;
    const std::string from = named ? StationName(static_cast<unsigned short>(stations.front())) : "无";
    const std::string to = named ? StationName(static_cast<unsigned short>(stations.back())) : "无";
    PlaceBoxLabel(this, ("始发站：" + from), engine::Vec2(-150.f, 0.f), engine::Size(220.f, 26.f), kText.Sized(20));
    PlaceBoxLabel(this, ("终点站：" + to), engine::Vec2(-150.f, -32.f), engine::Size(220.f, 26.f), kText.Sized(20));

    const int id = m_pRoute->getWpid();
    // Asked once, because the check walks the whole route and more than one button may need the
    // result.
    const bool passes = m_pPanel->CheckStation(id);
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 5);
    // Slots 0, 1 and 2 lie at x 60, 145 and 230; a button that could not be created is left out.
    auto add = [&](MyButton* b, int slot, bool enabled) {
        if (b == nullptr) return;
        b->setPosition(60.f + 85.f * slot, 0.f);
        b->setEnabled(enabled);
        menu->addChild(b);
    };
    // A train waiting for an idle run swaps the button set: the manual and automatic starts go
    // away, and slot 0 stays empty.
    const bool idle = g_pGamePlayer != nullptr && g_pGamePlayer->GetTrainDataGuaJi() != nullptr;
    if (idle) {
        add(MyButton::Fang5(this, engine::handler(&WayPointCellRenderer::OnClickSave), "保存\n路线", nullptr, 20), 1, true);
        add(MyButton::Fang5(this, engine::handler(&WayPointCellRenderer::OnClickGj), "挂机\n发车", nullptr, 20), 2, passes);
        return;
    }
    add(MyButton::Fang3(this, engine::handler(&WayPointCellRenderer::OnClickSave), "保存\n路线", nullptr, 20), 0, true);
    add(MyButton::Fang3(this, engine::handler(&WayPointCellRenderer::OnClickNormal), "手动\n发车", nullptr, 20), 1, passes);
    // The automatic start needs a usable route and the panel's own flag, which Fresh() sets before
    // it hands the rows to the list.
    add(MyButton::Fang3(this, engine::handler(&WayPointCellRenderer::OnClickAuto), "自动\n发车", nullptr, 20), 2,
        passes && m_pPanel->GetCanAuto());
}

// No click sound here or in the next two handlers: the panel's methods play it.
void WayPointCellRenderer::OnClickSave(engine::Ref* /*sender*/) {
    if (m_pRoute != nullptr && m_pPanel != nullptr) m_pPanel->OnSave(m_pRoute->getWpid());
}

void WayPointCellRenderer::OnClickNormal(engine::Ref* /*sender*/) {
    if (m_pRoute != nullptr && m_pPanel != nullptr) m_pPanel->OnNormal(m_pRoute->getWpid());
}

void WayPointCellRenderer::OnClickAuto(engine::Ref* /*sender*/) {
    if (m_pRoute != nullptr && m_pPanel != nullptr) m_pPanel->onAutoTrainStart(m_pRoute->getWpid());
}

void WayPointCellRenderer::OnClickGj(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    GamePlayer* player = g_pGamePlayer;
    // The idle train is looked up again at the click, since it may have changed or gone after the
    // cell was drawn.
    TrainData* train = player != nullptr ? player->GetTrainDataGuaJi() : nullptr;
    if (train != nullptr && m_pRoute != nullptr) player->reqGjStart(train->GetInBagID(), m_pRoute->getWpid());
}
