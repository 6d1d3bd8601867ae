#pragma once
// OpenStationSucceedPanel: the newspaper page shown when a station has
// been opened: "<name>晚报" over the page, with the stamp of its star
// level (none for one star, "oss_2.gif" for two, "oss_3.gif" above).
#include "zel/control/FlyPanel.h"

namespace engine {
class Sprite;
}
class MyLabelTTF;

class OpenStationSucceedPanel : public FlyPanel {
public:
    static OpenStationSucceedPanel* create() { return engine::createObject<OpenStationSucceedPanel>(); }
    OpenStationSucceedPanel() = default;
    ~OpenStationSucceedPanel() override = default;
    bool init() override;
    void onEnter() override;

    void OnShow();
    void OnHide();
    void SetStationID(int id);
    void OnClickClose(engine::Ref* sender);

    // The stamp frame of a star level; empty for none.
    static const char* StampFrame(int stars);

    engine::Sprite* GetStamp() const { return m_pStamp; }
    MyLabelTTF* GetHeadline() const { return m_pHeadline; }

private:
    void Build();

    engine::Sprite* m_pStamp = nullptr;
    MyLabelTTF* m_pHeadline = nullptr;
};
