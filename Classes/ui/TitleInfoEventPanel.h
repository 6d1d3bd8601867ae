#pragma once
// TitleInfoEventPanel: short news under the HUD's top bar and the long bar
// of a running station event. Short toasts (a train arrived, new goods at
// the stations, a station upgrade finished) are queued and shown one after
// another, each flying in from the top for 3 s, standing for its time and
// flying out again; a new one is taken only once the last has gone, so they
// never overlap. The long bar shows one station event with its countdown
// and a speed-up or details button. The HUD drives it once a second of
// server time (OnMyUpdate).
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "scene/Layer.h"

class EventData;
class FlyPanel;
class MyButton;
class MyLabelTTF;

class TitleInfoEventPanel : public engine::Layer {
public:
    static TitleInfoEventPanel* create();
    void onEnter() override;

    struct Short_t {
        std::string title;
        std::string body;
        int64_t ms = 0;
    };
    // Appends a short toast (texts copied).
    void ShowEventShort(const char* title, const char* body, int64_t ms);
    // Appends an event to the long queue (not owned).
    void ShowEventLong(EventData* event);
    // The event is going away: forgotten when shown, and every queue entry
    // holding it removed (the others keep their order).
    void OnDeleteEd(EventData* event);
    void SetEventLongVis(bool visible);
    // The once-a-second work at server time now.
    void OnMyUpdate(int64_t now);

    void OnClickCloseShort(engine::Ref* sender);
    void OnClickSpeedUp(engine::Ref* sender);
    void OnClickDetail(engine::Ref* sender);

    // The toasts waiting, first to show first.
    const std::deque<Short_t>& GetShortQueue() const { return m_qShort; }
    // Every toast ever queued, in order (what the HUD was told).
    const std::vector<Short_t>& GetShortLog() const { return m_vShortLog; }
    const std::deque<EventData*>& GetLongQueue() const { return m_qLong; }
    EventData* GetShownEvent() const { return m_pShownEvent; }
    const std::string& GetPrefix() const { return m_sPrefix; }
    FlyPanel* GetShortPanel() const { return m_pShort; }
    FlyPanel* GetLongPanel() const { return m_pLong; }
    MyLabelTTF* GetShortTitle() const { return m_pShortTitle; }
    MyLabelTTF* GetShortBody() const { return m_pShortBody; }
    MyLabelTTF* GetLongTitle() const { return m_pLongTitle; }
    MyLabelTTF* GetLongCountdown() const { return m_pLongCountdown; }
    MyButton* GetLongButton() const { return m_pLongBtn; }

private:
    void Build();
    void DoShowEventShort(const Short_t& toast, int64_t now);
    void DoShowEventLong(EventData* event);
    void OnHideShort();
    void OnFlyOutDoneShort(engine::Node* node);

    std::deque<Short_t> m_qShort;
    std::vector<Short_t> m_vShortLog;
    std::deque<EventData*> m_qLong;
    FlyPanel* m_pShort = nullptr;
    FlyPanel* m_pLong = nullptr;
    int64_t m_lShortEnd = 0;
    int64_t m_lLongEnd = 0;
    EventData* m_pShownEvent = nullptr;
    std::string m_sPrefix;
    int64_t m_lNextRefreshToast = 0;
    MyLabelTTF* m_pShortTitle = nullptr;
    MyLabelTTF* m_pShortBody = nullptr;
    MyLabelTTF* m_pLongTitle = nullptr;
    MyLabelTTF* m_pLongCountdown = nullptr;
    MyButton* m_pLongBtn = nullptr;
    bool m_bBuilt = false;
};
