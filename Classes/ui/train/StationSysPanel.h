#pragma once
// StationSysPanel: the management "车站管理" of the current station: its
// name, stars, level and transit, the passenger-flow switch "关闭车站客流",
// and the sale, upgrade and the two kinds of advertising.
#include "scene/Layer.h"

class MyButton;
class MyLabelTTF;

class StationSysPanel : public engine::Layer {
public:
    static StationSysPanel* create() { return engine::createObject<StationSysPanel>(); }
    StationSysPanel() = default;
    ~StationSysPanel() override = default;
    bool init() override;
    void onEnter() override;

    // Reads the current source station; nothing without one.
    void OnShow();
    // The flow box was tapped: it flips and the request goes out.
    void OnToggleChg(engine::Ref* sender);
    // The server refused the switch: the box flips back. A panel that has
    // left the UI root meanwhile ignores it.
    void onSetFailed(engine::Ref* sender);

    void OnClickSale(engine::Ref* sender);
    void OnClickUpgrade(engine::Ref* sender);
    void OnClickAd(engine::Ref* sender);
    void OnClickTargetAd(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);

    // Checked: the passenger flow is closed.
    bool IsFlowClosed() const { return m_bChecked; }
    // The box as it shows now (the frame, or the ticked frame).
    MyButton* GetFlowBox() const;

private:
    void Build();
    void SetChecked(bool on);

    bool m_bBuilt = false;
    bool m_bChecked = false;
    MyButton* m_pBoxOff = nullptr;
    MyButton* m_pBoxOn = nullptr;
    MyLabelTTF* m_pName = nullptr;
    MyLabelTTF* m_pStars = nullptr;
    MyLabelTTF* m_pLevel = nullptr;
    MyLabelTTF* m_pTransit = nullptr;
};
