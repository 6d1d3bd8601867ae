/*
 * Queues short toasts and long station events and shows them on two fly panels. ShowEventShort and
 * ShowEventLong only append; OnMyUpdate takes entries out, so nothing appears until the next tick.
 * A short toast passes through two flags: SetShow says whether it should stand, and the node's
 * visibility says whether it is still on screen while flying out. Events are held as plain
 * pointers, so OnDeleteEd must run before an event is destroyed. The widgets are built at the
 * first onEnter, and the methods test for a panel that could not be made.
 */
#include "ui/TitleInfoEventPanel.h"

#include <algorithm>

#include "app/Globals.h"
#include "data/EventData.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "data/StationData.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/common/LabelLook.h"
#include "util/Func.h"
#include "util/SafeNum.h"
#include "util/ScreenGlobals.h"
#include "util/SoundFactory.h"
#include "zel/control/FlyPanel.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Counted from the tick that shows the toast, so the flight in is part of these 8 seconds.
const int64_t kToastMs = 8000;

// The toasts' lines, outlined in black; a colour set afterwards leaves the
// outlined picture as it was drawn.
const LabelLook kEventLook = LabelLook(16).Outline(engine::Color3B(0, 0, 0), 2).Z(5);

// A missing background frame still gives a usable panel, only without its picture; null means the
// panel itself could not be made.
FlyPanel* Bare(const char* background) {
    FlyPanel* panel = FlyPanel::create();
    if (panel == nullptr) return nullptr;
    if (engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName(background)) panel->addChild(bg);
    return panel;
}

}  // namespace

TitleInfoEventPanel* TitleInfoEventPanel::create() { return engine::createObject<TitleInfoEventPanel>(); }

void TitleInfoEventPanel::onEnter() {
    engine::Layer::onEnter();
    // onEnter runs again whenever the layer re-enters a scene; the flag keeps a second set of
    // children from being added.
    if (!m_bBuilt) Build();
}

void TitleInfoEventPanel::Build() {
    m_bBuilt = true;
    using P = TitleInfoEventPanel;
    m_pShort = Bare("EventUI.png");
    if (m_pShort != nullptr) {
        m_pShort->setPosition(SCR_W2, -79.f);
        addChild(m_pShort, 50);
        m_pShort->setVisible(false);
        if (MyButton* close = MyButton::Fang2(this, engine::handler(&P::OnClickCloseShort), "关闭", nullptr, 24)) {
            close->setPosition(125.f, 0.5f);
            close->setScale(0.85f);
            MyMenu* menu = MyMenu::create({close});
            menu->setPosition(0.f, 0.f);
            m_pShort->addChild(menu, 6);
        }
        // The sample texts here are never seen on the short panel: it stays hidden until
        // DoShowEventShort has been called, and that sets both lines.
        m_pShortTitle = PlaceBoxLabel(m_pShort, "东风4b客货两用型火车已经到达廊坊车站", engine::Vec2(-22.f, 12.f),
                                      engine::Size(238, 35), kEventLook);
        m_pShortBody = PlaceBoxLabel(m_pShort, "收入547金币", engine::Vec2(-22.f, -15.f), engine::Size(238, 20),
                                     kEventLook.Sized(18).Font(FN_HAIBAO));
        if (m_pShortBody != nullptr) m_pShortBody->SetColor(engine::Color3B(255, 255, 0));
        // The end of the flight is what hides the panel, and OnMyUpdate takes the next toast only
        // while it is hidden. Without this handler the queue would stall after the first toast.
        m_pShort->SetFlyOutEndHandler(this, &P::OnFlyOutDoneShort);
    }
    m_pLong = Bare("EventUI2.png");
    if (m_pLong != nullptr) {
        m_pLong->setPosition(SCR_W2, -76.f);
        addChild(m_pLong, 100);
        m_pLong->setVisible(false);
        m_pLongBtn = MyButton::Fang2(this, engine::handler(&P::OnClickDetail), "详情", nullptr, 24);
        if (m_pLongBtn != nullptr) {
            m_pLongBtn->setPosition(63.f, 0.f);
            m_pLongBtn->setScale(0.8f);
            MyMenu* menu = MyMenu::create({m_pLongBtn});
            menu->setPosition(0.f, 0.f);
            m_pLong->addChild(menu, 6);
        }
        m_pLongTitle = PlaceLabel(m_pLong, "开启节日", engine::Vec2(-27.f, 12.f), kEventLook);
        m_pLongCountdown = PlaceLabel(m_pLong, "剩余06小时56分", engine::Vec2(-27.f, -12.f), kEventLook);
        for (MyLabelTTF* l : {m_pLongTitle, m_pLongCountdown})
            if (l != nullptr) l->SetColor(engine::Color3B(255, 255, 0));
    }
}

// ---- queues --------------------------------------------------------------------------

void TitleInfoEventPanel::ShowEventShort(const char* title, const char* body, int64_t ms) {
    Short_t toast{title != nullptr ? title : "", body != nullptr ? body : "", ms};
    // Copied into the queue first and moved into the log second; the other way round the queue
    // would get emptied strings.
    m_qShort.push_back(toast);
    m_vShortLog.push_back(std::move(toast));
}

void TitleInfoEventPanel::ShowEventLong(EventData* event) {
    if (event != nullptr) m_qLong.push_back(event);
}

void TitleInfoEventPanel::OnDeleteEd(EventData* event) {
    if (event == nullptr) return;
    // The bar itself may stay up until its end time; with no event the countdown stops and both
    // button handlers do nothing.
    if (m_pShownEvent == event) m_pShownEvent = nullptr;
    // An event can be queued more than once, and all its entries go: A, B, A without A leaves B.
    m_qLong.erase(std::remove(m_qLong.begin(), m_qLong.end(), event), m_qLong.end());
}

// Changes only the visibility. The show flag stays, so a bar hidden by another HUD mode can come
// back later, while one that has ended stays hidden.
void TitleInfoEventPanel::SetEventLongVis(bool visible) {
    if (m_pLong == nullptr) return;
    if (!visible) {
        m_pLong->setVisible(false);
    } else if (m_pLong->IsShow()) {
        m_pLong->setVisible(true);
        // Brings the countdown up to date at once instead of at the next tick. It is the full
        // tick, so it may also take entries from the queues.
        if (g_pGamePlayer != nullptr) OnMyUpdate(g_pGamePlayer->GetSvrTm());
    }
}

// ---- the once-a-second work --------------------------------------------------------------

void TitleInfoEventPanel::OnMyUpdate(int64_t now) {
    // The long bar's countdown.
    if (!m_sPrefix.empty() && m_pLong != nullptr && m_pLong->isVisible() && m_pShownEvent != nullptr &&
        m_pShownEvent->IsValid(now) && m_pLongCountdown != nullptr) {
        const int64_t end = SafeNum::ToTime(m_pShownEvent->GetEn()->GetEndTime());
        // Held at 0, so a tick at or after the end never formats a negative time.
        const int64_t remain = std::max<int64_t>(0, end - now);
        const int cls = m_pShownEvent->GetEventClass();
        std::string text;
        if (cls == EVENT_CLASS_AD || cls == EVENT_CLASS_TARGET_STATION_AD) Func::FmtCDMSM(remain, text);
        else Func::FmtCDMS(remain, text);
        m_pLongCountdown->SetString((m_sPrefix + text).c_str());
    }
    // New passengers and goods at every half-hour boundary.
    if (now > m_lNextRefreshToast) {
        // Rounds up to the next multiple of the space: with a space of 1000, now 2300 gives 3000,
        // and exactly 3000 gives 4000. The field starts at 0, so the first tick with a positive
        // time queues this toast too.
        m_lNextRefreshToast = now + FRESH_GOODS_TIME_SPACE - now % FRESH_GOODS_TIME_SPACE;
        ShowEventShort("车站已刷新一批新旅客及货物", "", kToastMs);
    }
    // Finished station upgrades.
    if (g_pGamePlayer != nullptr) {
        std::vector<EventData*> ended;
        g_pGamePlayer->GetEndEvent(now, ended);
        for (EventData* event : ended) {
            if (event == nullptr || event->GetEventClass() != EVENT_CLASS_STATION_UPGRADE) continue;
            // An event without its element counts as station 0; when no row is found, the text
            // simply starts without a name.
            const int stationId = event->GetEn() != nullptr ? event->GetEn()->GetStationID() : 0;
            StaticStationBean* row = StaticMgr::GetStation(stationId);
            const std::string body = std::string(row != nullptr ? row->Name : "") + "车站候车厅扩建完成！";
            ShowEventShort("车站升级完成", body.c_str(), kToastMs);
        }
    }
    // The queues above are filled even while the layer is hidden; only the showing waits.
    if (!isVisible()) return;
    // With a toast shown at 10000 for 8000 ms, the first tick after 18000 starts the flight out
    // and clears the show flag. Later ticks find the panel visible but not shown and do nothing,
    // until the flight ends and the next toast may start.
    if (now > m_lShortEnd && m_pShort != nullptr) {
        if (!m_qShort.empty() && !m_pShort->isVisible()) {
            const Short_t toast = m_qShort.front();
            m_qShort.pop_front();
            DoShowEventShort(toast, now);
        } else if (m_pShort->IsShow()) {
            OnHideShort();
        }
    }
    // One event per tick, without waiting for the shown one to end: with A and B queued, B
    // replaces A a tick later.
    if (!m_qLong.empty()) {
        EventData* event = m_qLong.front();
        m_qLong.pop_front();
        DoShowEventLong(event);
    }
    // Comes after the queue, so an event already past its end is hidden again in the same tick.
    if (now > m_lLongEnd) DoShowEventLong(nullptr);
}

// The caller must have checked m_pShort; it is used here without a test.
void TitleInfoEventPanel::DoShowEventShort(const Short_t& toast, int64_t now) {
    m_pShort->setVisible(true);
    m_lShortEnd = now + toast.ms;
    if (m_pShortTitle != nullptr) m_pShortTitle->SetString(toast.title.c_str());
    if (m_pShortBody != nullptr) m_pShortBody->SetString(toast.body.c_str());
    m_pShort->FlyIn(3, FlyPanel::kSideTop);
    m_pShort->SetShow(true);
}

void TitleInfoEventPanel::OnHideShort() {
    if (m_pShort == nullptr) return;
    m_pShort->FlyOut(3, FlyPanel::kSideTop);
    // The panel stays visible during the flight. Clearing the flag now keeps the next tick from
    // starting the flight again.
    m_pShort->SetShow(false);
}

void TitleInfoEventPanel::OnFlyOutDoneShort(engine::Node* /*node*/) {
    if (m_pShort != nullptr) m_pShort->setVisible(false);
}

// Null takes the bar down but leaves m_pShownEvent and the end time as they were.
void TitleInfoEventPanel::DoShowEventLong(EventData* event) {
    if (m_pLong == nullptr) return;
    if (event == nullptr) {
        m_pLong->setVisible(false);
        m_pLong->SetShow(false);
        return;
    }
    m_pLong->setVisible(true);
    m_pLong->SetShow(true);
    // Without an element the end is 0, so the check at the end of OnMyUpdate takes the bar down at
    // once.
    m_lLongEnd = event->GetEn() != nullptr ? SafeNum::ToTime(event->GetEn()->GetEndTime()) : 0;
    m_pShownEvent = event;
    StaticEventBean* row = event->GetSe();
    if (m_pLongTitle != nullptr) m_pLongTitle->SetString(row != nullptr ? row->Text2.c_str() : "");
    const int cls = event->GetEventClass();
    // One button serves both kinds of event, so text and handler are set together at every
    // showing; otherwise the last event's action would remain.
    if (m_pLongBtn != nullptr) {
        if (cls == EVENT_CLASS_STATION_UPGRADE) {
            m_pLongBtn->SetText("加速", FN_HAIBAO, 25, 0);
            m_pLongBtn->setTarget(this, &TitleInfoEventPanel::OnClickSpeedUp);
        } else {
            m_pLongBtn->SetText("详情", FN_HAIBAO, 25, 0);
            m_pLongBtn->setTarget(this, &TitleInfoEventPanel::OnClickDetail);
        }
    }
    if (cls == EVENT_CLASS_STATION_UPGRADE) m_sPrefix = "工期";
    else if (cls == EVENT_CLASS_AD || cls == EVENT_CLASS_TARGET_STATION_AD) m_sPrefix = "剩余";
}

// ---- buttons ----------------------------------------------------------------------------

void TitleInfoEventPanel::OnClickCloseShort(engine::Ref* /*sender*/) {
    // The end time is left alone: after an early close the next toast still waits until the old
    // one's time has passed.
    OnHideShort();
    SoundFactory::OnBtnClick();
}

void TitleInfoEventPanel::OnClickSpeedUp(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    // The event may have been forgotten while the bar stands: nothing then.
    if (m_pShownEvent == nullptr || m_pShownEvent->GetEn() == nullptr || g_pGamePlayer == nullptr) return;
    g_pGamePlayer->ReqDirectStationUpgrade(m_pShownEvent->GetEn()->GetStationID());
}

void TitleInfoEventPanel::OnClickDetail(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    if (m_pShownEvent == nullptr || m_pShownEvent->GetSe() == nullptr) return;
    if (MyMsgBox* box = MsgBox())
        box->Ok(nullptr, m_pShownEvent->GetSe()->Text4.c_str(), nullptr, "确定", nullptr, 0.f);
}
