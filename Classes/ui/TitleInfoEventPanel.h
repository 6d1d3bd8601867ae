#pragma once
// TitleInfoEventPanel: the HUD's event toasts (short news) and the long bar
// of a station event. This form queues what it is given.
#include <string>
#include <vector>

#include "scene/Layer.h"

class EventData;

class TitleInfoEventPanel : public engine::Layer {
public:
    static TitleInfoEventPanel* create();

    struct Short_t {
        std::string title;
        std::string body;
        int ms = 0;
    };
    // Appends a short toast (texts copied).
    void ShowEventShort(const char* title, const char* body, int ms);
    // Appends an event to the long queue.
    void ShowEventLong(EventData* event) { m_vLong.push_back(event); }

    const std::vector<Short_t>& GetShortQueue() const { return m_vShort; }
    const std::vector<EventData*>& GetLongQueue() const { return m_vLong; }

private:
    std::vector<Short_t> m_vShort;
    std::vector<EventData*> m_vLong;
};
