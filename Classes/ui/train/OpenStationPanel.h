#pragma once
// OpenStationPanel: the card "开通车站" of a city the player does not own,
// opened by a tap on the city on the map: its name, star row and icon, gold
// price, subordinate cities and introduction, and the two ways of opening
// it, for gold ("开通") or for points ("点卷开通", after a question).
#include "zel/control/FlyPanel.h"

namespace engine {
class Sprite;
}
class MyLabelTTF;
struct StaticStationBean;

class OpenStationPanel : public FlyPanel {
public:
    static OpenStationPanel* create() { return engine::createObject<OpenStationPanel>(); }
    OpenStationPanel() = default;
    ~OpenStationPanel() override = default;
    bool init() override;
    void onEnter() override;

    // Fills the card from the city's row (nothing without one), then flies in.
    void OnShow(StaticStationBean* station);
    void OnHide();

    void OnClickOpen(engine::Ref* sender);
    void OnClickOpenByToken(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);

    // The x of the star row's container: centred on the screen's half width
    // + 43 for the given star count (x of the last star + 25, halved).
    static float StarRowX(int stars);

    int GetStationID() const { return m_iStationID; }
    engine::Node* GetStars() const { return m_pStars; }
    engine::Sprite* GetIcon() const { return m_pIcon; }
    MyLabelTTF* GetNameLabel() const { return m_pName; }
    MyLabelTTF* GetPriceLabel() const { return m_pPrice; }

private:
    void Build();

    int m_iStationID = 0;
    bool m_bBuilt = false;
    engine::Sprite* m_pIcon = nullptr;
    MyLabelTTF* m_pName = nullptr;
    MyLabelTTF* m_pPrice = nullptr;
    MyLabelTTF* m_pCities = nullptr;
    MyLabelTTF* m_pIntro = nullptr;
    engine::Node* m_pStars = nullptr;
};
